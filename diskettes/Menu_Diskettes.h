#pragma once
// Attaches the daily and the weekly diskette of the vehicle roll to their items of the main
// window's menu.

namespace core {
class Frm_Principal;
}

namespace diskettes {

void Conectar_Menu_Diskettes(core::Frm_Principal& principal);

} // namespace diskettes
