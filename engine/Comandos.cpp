/*
 * Gives a command's rows afresh, closing its recordset if open before executing the command again.
 */
#include "engine/Comandos.h"

namespace engine {

data::Recordset& Reabrir(core::Program& program, std::string_view comando) {
    data::DataEnvironment& env = program.DataEnvironment1();
    data::Recordset& rs = env.rs(comando);
    if (rs.IsOpen()) {
        rs.Close();
    }
    return env.Command(comando).Execute();
}

} // namespace engine
