#pragma once
// Attaches the weekly vehicle declaration to its item of the main window's menu ("Planillas,
// Rendiciones y Diskettes Semanales").

namespace core {
class Frm_Principal;
}

namespace declarations {

void Conectar_Menu_Declaraciones(core::Frm_Principal& principal);

} // namespace declarations
