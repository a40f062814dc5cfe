#pragma once
// Attaches the fee slip, the payment entry, the fee query, the weekly fee declaration and the
// weekly fee file to their items of the main window's menu ("Tasas", "Rendiciones").

namespace core {
class Frm_Principal;
}

namespace fees {

void Conectar_Menu_Tasas(core::Frm_Principal& principal);

} // namespace fees
