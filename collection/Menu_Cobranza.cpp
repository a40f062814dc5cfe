/*
 * Ties the menu items of the main window to the forms they open, one call for each item.
 */
#include "collection/Menu_Cobranza.h"

#include "collection/Frm_Baja_Cuotas.h"
#include "collection/Frm_Consulta_pagos.h"
#include "collection/Frm_Deshacer_pagos.h"
#include "collection/Frm_Multa_deberes_formales.h"
#include "collection/Frm_Pagos_CanPlanes.h"
#include "collection/Frm_Pagos_Certificados.h"
#include "collection/Frm_Pagos_Multas_Cuotas.h"
#include "collection/Frm_Pagos_Recibos_Cuotas.h"
#include "collection/Frm_abm_Certificados.h"
#include "collection/Frm_can_planes.h"
#include "collection/Frm_re_impresion_recibo.h"
#include "core/Frm_Principal.h"

namespace collection {

void Conectar_Menu_Cobranza(core::Frm_Principal& principal) {
    // What is handed over is a factory for the form's type, not a form built here. A new screen
    // needs its include above and a line in this list.
    principal.Conectar(principal.mnu_reimpresion, core::Fabrica<Frm_re_impresion_recibo>());
    principal.Conectar(principal.mnu_multa_deberes_formales,
                       core::Fabrica<Frm_Multa_deberes_formales>());
    principal.Conectar(principal.Mnu_Pagos_Multas, core::Fabrica<Frm_Pagos_Multas_Cuotas>());
    principal.Conectar(principal.Mnu_Pagos_Recibos_Cuotas,
                       core::Fabrica<Frm_Pagos_Recibos_Cuotas>());
    principal.Conectar(principal.MNU_ABMCertificados, core::Fabrica<Frm_abm_Certificados>());
    // Easily confused with the item after it: this one opens the form where the cancellations
    // themselves are entered, modified and deleted.
    principal.Conectar(principal.Mnu_Can_Planes, core::Fabrica<Frm_can_planes>());
    principal.Conectar(principal.Mnu_Pagos_CanPlanes, core::Fabrica<Frm_Pagos_CanPlanes>());
    principal.Conectar(principal.Mnu_Pagos_Certificados, core::Fabrica<Frm_Pagos_Certificados>());
    principal.Conectar(principal.deshacer_pago, core::Fabrica<Frm_Deshacer_pagos>());
    // The names of the item and of the form do not match here; the form opened is
    // `Frm_Baja_Cuotas`.
    principal.Conectar(principal.mnu_Pagos_otra_jurisdiccion, core::Fabrica<Frm_Baja_Cuotas>());
    principal.Conectar(principal.mnuConsulta_pagos_y_otros, core::Fabrica<Frm_Consulta_pagos>());
}

} // namespace collection
