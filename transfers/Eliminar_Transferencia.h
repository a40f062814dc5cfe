#pragma once
// Eliminar of the transfer screen: the transfer in progress leaves with its co-owners and, when
// its recording raised a fine that is still owed, with that fine, withdrawn as a modification
// withdraws one. The debt requests already queued for the plate stay.

#include "platform/basic/Date.h"

#include <cstdint>
#include <optional>
#include <string>

namespace core {
class Accion;
class Program;
} // namespace core
namespace data {
class Recordset;
}

namespace transfers {

// A fine of the plate: its year and number.
struct Clave_Multa {
    std::int16_t anio = 0;
    std::int16_t cuota = 0;
};

// The owed transfer fine ("T") that the plate's transfer in progress raised: the plate's latest
// transfer fine still owed, provided no fine of the plate numbered after it, up to this year, was
// raised, paid or declared since (this transfer's fine, once paid, cannot be told from an earlier
// transfer's, so an older fine still owed is left alone). Nothing when there is none.
std::optional<Clave_Multa> Multa_de_la_Transferencia(core::Program& program,
                                                     const std::string& dominio, basic::Date hoy);

// Deletes the transfer on the current row of `fila` with the plate's co-owners and, when the
// row says it was fined, withdraws its owed fine (logged "B" in the debt journal with the
// action's moment), all in the action's one transaction. The fine withdrawn; nothing when none
// was.
std::optional<Clave_Multa> Eliminar_Transferencia(core::Program& program, core::Accion& accion,
                                                  data::Recordset& fila,
                                                  const std::string& dominio);

// What the clerk is told of the fine withdrawn with the transfer.
std::string Aviso_Multa_Retirada(const Clave_Multa& multa);

} // namespace transfers
