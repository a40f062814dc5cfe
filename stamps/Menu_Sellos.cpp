/*
 * Ties eight items of the main window's menu to the stamp-duty screens they open. Each call pairs
 * an item with a factory for one form type, so no form object is built by name here. The form
 * headers are included because each type is a template argument of core::Fabrica.
 */
#include "stamps/Menu_Sellos.h"

#include "core/Frm_Principal.h"
#include "stamps/Frm_Cons_tipos_Sellos.h"
#include "stamps/Frm_Consulta_pagos_sellos.h"
#include "stamps/Frm_Deshacer_Pagos_sellos.h"
#include "stamps/Frm_Diskette_Semanal_Sellos.h"
#include "stamps/Frm_Ingreso_del_Pago_Sellos.h"
#include "stamps/Frm_Pagos_Sellos.h"
#include "stamps/Frm_Reimpresion_boleta_sellos.h"
#include "stamps/Frm_Rendicion_Sellos.h"

namespace stamps {

// A new screen needs its header above and one more call here; the menu item itself must already be
// a member of Frm_Principal.
void Conectar_Menu_Sellos(core::Frm_Principal& principal) {
    principal.Conectar(principal.mnu_Pagos_sellos, core::Fabrica<Frm_Pagos_Sellos>());
    principal.Conectar(principal.mnu_Ingresar_Pagos_sellos,
                       core::Fabrica<Frm_Ingreso_del_Pago_Sellos>());
    principal.Conectar(principal.MnuReimpresion_Boleta_sellos,
                       core::Fabrica<Frm_Reimpresion_boleta_sellos>());
    principal.Conectar(principal.Mnu_Deshacer_Pago_de_Sello,
                       core::Fabrica<Frm_Deshacer_Pagos_sellos>());
    principal.Conectar(principal.mnu_Generacion_DDJJ_Sellos, core::Fabrica<Frm_Rendicion_Sellos>());
    principal.Conectar(principal.Mnu_Diskette_semanal_sellos,
                       core::Fabrica<Frm_Diskette_Semanal_Sellos>());
    principal.Conectar(principal.Mnu_Consulta_Sello, core::Fabrica<Frm_Consulta_pagos_sellos>());
    principal.Conectar(principal.mnu_tipos_sellos, core::Fabrica<Frm_Cons_tipos_Sellos>());
}

} // namespace stamps
