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

#include <memory>

namespace collection {

namespace {

template <class Pantalla> core::Fabrica_de_Formulario Fabrica() {
    return [](core::Program& program) { return std::make_unique<Pantalla>(program); };
}

} // namespace

void Conectar_Menu_Cobranza(core::Frm_Principal& principal) {
    principal.Conectar(principal.mnu_reimpresion, Fabrica<Frm_re_impresion_recibo>());
    principal.Conectar(principal.mnu_multa_deberes_formales, Fabrica<Frm_Multa_deberes_formales>());
    principal.Conectar(principal.Mnu_Pagos_Multas, Fabrica<Frm_Pagos_Multas_Cuotas>());
    principal.Conectar(principal.Mnu_Pagos_Recibos_Cuotas, Fabrica<Frm_Pagos_Recibos_Cuotas>());
    principal.Conectar(principal.MNU_ABMCertificados, Fabrica<Frm_abm_Certificados>());
    principal.Conectar(principal.Mnu_Can_Planes, Fabrica<Frm_can_planes>());
    principal.Conectar(principal.Mnu_Pagos_CanPlanes, Fabrica<Frm_Pagos_CanPlanes>());
    principal.Conectar(principal.Mnu_Pagos_Certificados, Fabrica<Frm_Pagos_Certificados>());
    principal.Conectar(principal.deshacer_pago, Fabrica<Frm_Deshacer_pagos>());
    principal.Conectar(principal.mnu_Pagos_otra_jurisdiccion, Fabrica<Frm_Baja_Cuotas>());
    principal.Conectar(principal.mnuConsulta_pagos_y_otros, Fabrica<Frm_Consulta_pagos>());
}

} // namespace collection
