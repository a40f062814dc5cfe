#pragma once
// Writes of the debt engine that stand or fall together: they run in one transaction of the
// data environment's connection. Should one fail, everything is rolled back, the recordsets that
// took part are closed (they could still show rows that were rolled back) and the error goes on
// to the caller's handler. No message box is shown while the transaction is open.

#include "core/Program.h"
#include "platform/data/Connection.h"

#include <initializer_list>
#include <string_view>

namespace engine {

template <class Escrituras>
void En_Transaccion(core::Program& program, std::initializer_list<std::string_view> comandos,
                    Escrituras escrituras) {
    data::DataEnvironment& env = program.DataEnvironment1();
    data::Transaction transaccion(env.OpenConnection());
    try {
        escrituras();
        transaccion.Commit();
    } catch (...) {
        for (const std::string_view comando : comandos) {
            data::Recordset& rs = env.rs(comando);
            if (rs.IsOpen()) {
                if (rs.GetEditMode() != data::Recordset::EditMode::None) {
                    rs.CancelUpdate();
                }
                rs.Close();
            }
        }
        throw;
    }
}

} // namespace engine
