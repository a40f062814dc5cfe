#pragma once
// Attaches the stamp-duty screens of this folder to their items of the main window's menu.

namespace core {
class Frm_Principal;
}

namespace stamps {

void Conectar_Menu_Sellos(core::Frm_Principal& principal);

} // namespace stamps
