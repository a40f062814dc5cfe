#pragma once
// Attaches the transfer (its plate entry), the deregistrations and the two queries of transfers in
// progress to their items of the main window's menu ("Administración de Vehículos").

namespace core {
class Frm_Principal;
}

namespace transfers {

void Conectar_Menu_Transferencias(core::Frm_Principal& principal);

} // namespace transfers
