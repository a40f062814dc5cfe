#pragma once
// The whole program's main window: the window of the shell with every item of its menu attached
// to the screen it shows, each subsystem attaching its own. The screens one subsystem shows from
// another's (the receipt form after a debt generation) are handed over here, so that no subsystem
// needs to know another.

#include "core/Frm_Principal.h"

#include <memory>

namespace core {
class Configuracion_Regional;
class Program;
} // namespace core

namespace app {

// The main window, not yet loaded: loading or showing it runs the start-up sequence.
std::unique_ptr<core::Frm_Principal>
Crear_Ventana_Principal(core::Program& program, const core::Configuracion_Regional& regional);

} // namespace app
