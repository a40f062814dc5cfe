#pragma once
// The voucher number under which a certificate or a plan cancellation travels through payments
// (`RNAPagos`), weekly declarations (`RNA_DDJJ_Detalle`) and the tax office's answers
// (`Remitos_Respondidos`): a certificate's number, or for a plan cancellation the resolution year
// followed by the resolution number as one whole number (2004 and 123 give 2004123, the form the
// undo of a payment splits back), its kind (999, 900, 901) travelling in `Cuota`.
//
// Payments keep the voucher as a number; declarations and answers keep it as text, which is read
// as a whole number ("00123" is voucher 123). The lookups narrow inside the database.

#include "core/Program.h"
#include "platform/data/Recordset.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace collection {

// The voucher of a plan cancellation; nothing when it does not fit the 32-bit voucher field.
std::optional<std::int32_t> Comprobante_Cancelacion_Plan(std::int64_t resolAnio,
                                                         std::int64_t resolNro);

// A voucher typed in a box: digits only (blanks around ignored) and within 32 bits.
std::optional<std::int32_t> Leer_Comprobante(std::string_view texto);

// The payments not yet declared (`C_Pagos`), of any kind, with the voucher.
data::Recordset& Pagos_del_Comprobante(core::Program& program, std::int32_t comprobante);
// The declared rows with the voucher, of any week, rectification or kind.
data::Recordset& Declarados_del_Comprobante(core::Program& program, std::int32_t comprobante);
// The tax office's answers with the voucher, of any kind, by remittance and item; updatable.
data::Recordset& Respuestas_del_Comprobante(core::Program& program, std::int32_t comprobante);

} // namespace collection
