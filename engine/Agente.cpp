/*
 * Reads the agent's number from the current row of C_Registro, opening it first if needed, and
 * gives Null without a row.
 */
#include "engine/Agente.h"

#include "engine/Comandos.h"

namespace engine {

data::Value Nro_Agente_Vehiculos(core::Program& program) {
    data::Recordset& registro = program.DataEnvironment1().rs("C_Registro");
    if (!registro.IsOpen()) {
        Reabrir(program, "C_Registro");
    }
    if (registro.Bof() || registro.Eof()) {
        return data::Value::Null();
    }
    return registro.Fields("NroAgVehiculos").Get();
}

} // namespace engine
