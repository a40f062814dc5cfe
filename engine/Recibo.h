#pragma once
// The instalment receipt of a vehicle: every unpaid instalment (1 to 6) of the plate laid into
// the work table `Tmp_recibo`, up to three instalments of one tax year to a line, each with its
// two due dates and the amount payable at each; an instalment overdue at the interest date also
// carries its interest (reduced inside the moratorium), the discount and the total, and that date
// is written back into its `RNADeuda.FechaPago`. The receipt is printed with the report "Recibo"
// and its preview kept in `Ventana_Recibo`.

#include "core/Program.h"
#include "platform/basic/Date.h"

#include <optional>
#include <string>

namespace engine {

// Prints the receipt of the plate (as registered, `RNAVehiculos.Dominio`) with the interest
// computed up to `fechaIntereses`. True when the receipt was printed.
//
// Not printed, after an error box that says why:
// - no unpaid instalment: "No se encontró deuda para el Dominio ingresado" (title "ERROR");
//   `Ventana_Multa` becomes 0 and `Tmp_recibo` keeps its rows;
// - unpaid instalments whose vehicle, owner, make, model, address, locality, postal code,
//   province or due dates are missing: the message names what is missing; `Tmp_recibo` is
//   left empty;
// - a report that could not be made (the report control's message).
// The work table and the interest dates are written together, after the walk and its messages,
// before the printout. The caller shows the hourglass.
//
// `diario`, for the receipt of a debt just generated: the date and time of the journal of that
// operation. Its copies of the overdue instalments (`RNAOperaciones_Deuda`, same plate, date and
// time, not withdrawn) take the interest date too, with the instalments, as the daily news file
// reports them.
bool Imprimir_Recibo_Cuotas(core::Program& program, const std::string& dominio,
                            basic::Date fechaIntereses,
                            const std::optional<core::Momento_Operacion>& diario = std::nullopt);

// The preview's caption and the template of the receipt.
inline constexpr const char* kTituloRecibo = "Impresión del Recibo de Cuotas";
inline constexpr const char* kReporteRecibo = "Recibo.rpt";

} // namespace engine
