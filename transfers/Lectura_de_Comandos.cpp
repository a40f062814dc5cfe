/*
 * Runs the command again, then sets the filter and its values on the resulting recordset and
 * returns that same object by reference.
 */
#include "transfers/Lectura_de_Comandos.h"

#include <utility>

namespace transfers {

data::Recordset& Filas(core::Program& program, const char* comando, const char* filtro,
                       std::vector<data::Value> valores) {
    data::Recordset& rs = core::Reejecutar(program, comando);
    rs.SetFilter(filtro, std::move(valores));
    return rs;
}

} // namespace transfers
