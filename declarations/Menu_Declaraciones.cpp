/*
 * Pairs the main window's menu item with the form type that serves it, through one Conectar call.
 */
#include "declarations/Menu_Declaraciones.h"

#include "core/Frm_Principal.h"
#include "declarations/Frm_Rendicion_Cuotas_etc.h"

namespace declarations {

void Conectar_Menu_Declaraciones(core::Frm_Principal& principal) {
    principal.Conectar(principal.Mnu_Cuotas_etc, core::Fabrica<Frm_Rendicion_Cuotas_etc>());
}

} // namespace declarations
