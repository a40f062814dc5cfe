/*
 * Hands the main window one factory per fee item of the menu. Conectar_Menu_Rendicion_Tasas
 * connects mnuGeneracionDDJJ and mnuExportarInformacion to the same two forms, so a change of form
 * for either item belongs in both functions.
 */
#include "fees/Menu_Tasas.h"

#include "core/Frm_Principal.h"
#include "fees/Frm_Tasas_Consulta_Pagos.h"
#include "fees/Frm_Tasas_Diskette.h"
#include "fees/Frm_Tasas_Ingreso_del_Pago.h"
#include "fees/Frm_Tasas_Pagos.h"
#include "fees/Frm_Tasas_Rendicion.h"

namespace fees {

void Conectar_Menu_Tasas(core::Frm_Principal& principal) {
    principal.Conectar(principal.mnuFormularioPagos, core::Fabrica<Frm_Tasas_Pagos>());
    principal.Conectar(principal.mnuIngresoPago, core::Fabrica<Frm_Tasas_Ingreso_del_Pago>());
    principal.Conectar(principal.mnuConsultas, core::Fabrica<Frm_Tasas_Consulta_Pagos>());
    principal.Conectar(principal.mnuGeneracionDDJJ, core::Fabrica<Frm_Tasas_Rendicion>());
    principal.Conectar(principal.mnuExportarInformacion, core::Fabrica<Frm_Tasas_Diskette>());
}

} // namespace fees
