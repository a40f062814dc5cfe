#pragma once
// Attaches the weekly fee declaration and the weekly fee file to their items of the main
// window's menu ("Tasas", "Rendiciones").

namespace core {
class Frm_Principal;
}

namespace fees {

void Conectar_Menu_Rendicion_Tasas(core::Frm_Principal& principal);

} // namespace fees
