#pragma once
// The undo of a payment not yet declared: the payment's row of `RNAPagos` is deleted and the item
// it paid is put back where the payment took it from, by the first letter of its origin
// (`origen`): "D" the unpaid debt (`RNADeuda`), "C" a certificate received by fax
// (`RNACertificados`), "P" a plan cancellation received by fax (`RNACanPlanes`), "R" followed by
// a remittance number an answer of that remittance (`Remitos_Respondidos`); "A", a payment typed
// from a paper document, is only deleted. The undo writes no journal row.

#include "core/Program.h"
#include "platform/basic/Date.h"
#include "platform/data/Recordset.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The payment to undo, by the values that identify it in `RNAPagos`. The values are bound to the
// search, never written into it as text.
struct Pago_a_Deshacer {
    std::string dominio;
    std::optional<std::int16_t> anio;
    std::optional<std::int16_t> cuota;
    std::optional<std::int64_t> nroComprobante;

    // An instalment or a fine: plate, year and instalment (fine) number.
    static Pago_a_Deshacer Cuota_o_Multa(std::string dominio, std::int16_t anio,
                                         std::int16_t cuota);
    // A certificate: plate and certificate number.
    static Pago_a_Deshacer Certificado(std::string dominio, std::int64_t nroCertificado);
    // A plan cancellation: plate, the resolution's year and number (paid as one number, the
    // digits of the year followed by those of the number: 2004 and 123 give 2004123) and the
    // cancellation's code (999, 900 or 901).
    static Pago_a_Deshacer Cancelacion_Plan(std::string dominio, std::int16_t resolAnio,
                                            std::int32_t resolNro, std::int16_t cuota);

    // The search as the clerk reads it in a message: "Dominio = 'ABC123' and Anio = 2004 and
    // Cuota = 3".
    std::string Descripcion() const;
};

// The payments `pago` selects, in the order they were recorded: the recordset of `C_Pagos`
// executed anew and filtered, standing on the first of them (the one `Revertir_Pago` undoes).
data::Recordset& Buscar_Pago(core::Program& program, const Pago_a_Deshacer& pago);

// Undoes the first payment (in the order the payments were recorded) that `pago` selects and
// returns true. `origen` is the origin the caller expects; it only appears in the message of an
// unknown origin. With `sin_mensajes` the information messages are left out; the two failures
// are always shown, and nothing changes:
// - no payment selected: "no se encotro pago a deshacer";
// - an origin whose first letter is none of A, D, C, P, R (or "R" without a remittance number):
//   "error en el origen del pago: " with the search and the expected origin.
// The rebuilt item and the deletion of the payment are written together, before any message;
// an instalment or fine given back to the debt is dated `hoy` (the undo's date, which the caller
// passes from its action's moment).
bool Revertir_Pago(core::Program& program, basic::Date hoy, const Pago_a_Deshacer& pago,
                   const std::string& origen, bool sin_mensajes);

} // namespace engine
