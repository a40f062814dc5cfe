#pragma once
// Attaches the remittance and dossier screens of this folder to their items of the main window's
// menu.

namespace core {
class Frm_Principal;
}

namespace remittances {

void Conectar_Menu_Remitos(core::Frm_Principal& principal);

} // namespace remittances
