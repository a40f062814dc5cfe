#pragma once
// The main window's menu items of the collection screens, each attached to its screen.

namespace core {
class Frm_Principal;
}

namespace collection {

void Conectar_Menu_Cobranza(core::Frm_Principal& principal);

} // namespace collection
