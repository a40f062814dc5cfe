#pragma once
// Writes that stand or fall together: they run in one transaction of the data environment's
// connection. Should one fail, everything is rolled back, the recordsets the writes touched are
// brought back to what the database holds (the data environment records which) and the error
// goes on to the caller's handler. No message box is shown while the transaction is open. A
// clerk's whole action runs through core::Accion, which also stamps the clock and holds the
// messages.

#include "core/Accion.h"
#include "core/Program.h"

namespace engine {

template <class Escrituras> void En_Transaccion(core::Program& program, Escrituras escrituras) {
    core::En_Una_Transaccion(program, escrituras);
}

} // namespace engine
