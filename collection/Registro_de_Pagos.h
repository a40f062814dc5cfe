#pragma once
// What the payment screens write when the clerk accepts: one row of `RNAPagos` per item paid and
// the removal of that item from the unpaid debt (`RNADeuda`), all in one transaction. An item no
// longer owed (paid meanwhile, a list left on screen) cancels the whole acceptance: nothing is
// written, so accepting the same list twice records it once. A hand-made fine, never stored as
// debt, is recorded without removing anything.
//
// The moratorium write-off of fines removes them without any payment row.

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/data/Recordset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {
class Program;
}

namespace collection {

// One payment as it is recorded. `Fechaoperacion` is today's, taken once for the acceptance.
struct Pago_a_Registrar {
    std::string TipoPago;
    std::string Dominio;
    std::int16_t anio = 0;
    std::int16_t Cuota = 0;
    basic::Currency Impuesto;
    basic::Currency Interes_fuera_termino;
    basic::Date FechaPago;
    std::optional<basic::Date> FechaVto;
    std::string origen;
    bool Negativa_Pago = false;
    // The paid item is taken out of `RNADeuda` (every payment but a hand-made fine's).
    bool quitar_deuda = true;
};

// A debt item (plate, year, instalment or fine number) that was not found.
struct Deuda_No_Encontrada {
    std::int16_t Anio = 0;
    std::int16_t Cuota = 0;
};

// The plate's unpaid debt row of a year and an instalment or fine number (`C_Pagar_Recibos` read
// again, the row current); at its end when the plate does not owe it. The plate is matched as
// given.
data::Recordset& Deuda_de(core::Program& program, const std::string& dominio, std::int16_t anio,
                          std::int16_t cuota);

// Records the payments in one transaction. Nothing when all were recorded; otherwise the first
// item no longer owed, and nothing at all was written. A database error rolls everything back
// and goes on to the caller.
std::optional<Deuda_No_Encontrada> Registrar_Pagos(core::Program& program,
                                                   const std::vector<Pago_a_Registrar>& pagos);

// Removes the plate's debt items in one transaction; those not found are skipped and returned.
std::vector<Deuda_No_Encontrada> Quitar_Deudas(core::Program& program, const std::string& dominio,
                                               const std::vector<Deuda_No_Encontrada>& items);

// "No se encontro registro de deuda, no se pudo dar de baja la cuota <c> año <a>" (critical,
// "Error"), with the line "No se registró el pago" when a payment was refused for it.
void Avisar_Deuda_No_Encontrada(core::Program& program, const Deuda_No_Encontrada& item,
                                bool pagoNoRegistrado);

} // namespace collection
