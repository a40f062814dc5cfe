#pragma once
// A stamp-duty slip (`RNAPagos_Sellos`) by its number, and storing a new slip under the next slip
// number: the number is taken and the row added in one transaction, so a slip that cannot be
// stored consumes no number and a number is never given to two slips. A field left unset stays
// Null.

#include "platform/data/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core {
class Program;
}

namespace data {
class Recordset;
}

namespace stamps {

// The slip's fields by name, in the order they are written; Nro_Boleta is added by the store.
using Campos_Boleta = std::vector<std::pair<std::string, data::Value>>;

// `C_Pagos_sellos` executed afresh and narrowed to the slip of that number (at its end when
// there is none).
data::Recordset& Buscar_Boleta(core::Program& program, std::int32_t nro_boleta);

// The same, for a slip still to be paid; nothing after "El Nº de Comprobante ingresado no se
// encuentra" or "Ya ha ingresado este sello como PAGADO" (critical, "Error").
data::Recordset* Boleta_Impaga(core::Program& program, std::int32_t nro_boleta);

// Stores the slip; its number, or nothing when the counter could not give one (its message has
// been shown and nothing was stored). A database error rolls everything back and goes on to the
// caller.
std::optional<std::int32_t> Grabar_Boleta_Sello(core::Program& program,
                                                const Campos_Boleta& campos);

} // namespace stamps
