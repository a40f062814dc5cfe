#pragma once
// The instalment receipt of a vehicle: every unpaid instalment (1 to 6) of the plate laid into
// the work table `Tmp_recibo`, up to three instalments of one tax year to a line, each with its
// two due dates and the amount payable at each; an instalment overdue at the interest date also
// carries its interest (reduced inside the moratorium), the discount and the total, and that date
// is written back into its `RNADeuda.FechaPago`. The receipt is printed with the report "Recibo"
// and its preview kept in `Ventana_Recibo`.

#include "core/Program.h"
#include "platform/basic/Date.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
// `ademas`, for a caller that writes more with the receipt: its writes, given the receipt's
// overdue instalments, run in the same transaction, after the receipt's own.
//
// An overdue instalment of the receipt, whose `FechaPago` takes the interest date.
struct Cuota_Vencida {
    std::int16_t anio = 0;
    std::int16_t cuota = 0;
};
using Escrituras_con_el_Recibo = std::function<void(const std::vector<Cuota_Vencida>& vencidas)>;
bool Imprimir_Recibo_Cuotas(core::Program& program, const std::string& dominio,
                            basic::Date fechaIntereses,
                            const Escrituras_con_el_Recibo& ademas = nullptr);

// The preview's caption and the template of the receipt.
inline constexpr const char* kTituloRecibo = "Impresión del Recibo de Cuotas";
inline constexpr const char* kReporteRecibo = "Recibo.rpt";

} // namespace engine
