/*
 * Builds a separate recordset from a named command's query and executes it before any filter is
 * applied. The caller owns the result; with an empty filter, `valores` is ignored.
 */
#include "core/Consultas.h"

#include "core/Program.h"

namespace core {

std::unique_ptr<data::Recordset> Leer_Comando(Program& program, std::string_view comando,
                                              std::string_view filtro,
                                              std::vector<data::Value> valores) {
    data::DataEnvironment& env = program.DataEnvironment1();
    auto rs = std::make_unique<data::Recordset>(env.OpenConnection(), env.Commands().Get(comando));
    rs->Execute();
    if (!filtro.empty()) {
        rs->SetFilter(filtro, std::move(valores));
    }
    return rs;
}

} // namespace core
