#include "fees/Menu_Tasas.h"

#include "core/Frm_Principal.h"
#include "fees/Frm_Tasas_Consulta_Pagos.h"
#include "fees/Frm_Tasas_Diskette.h"
#include "fees/Frm_Tasas_Ingreso_del_Pago.h"
#include "fees/Frm_Tasas_Pagos.h"
#include "fees/Frm_Tasas_Rendicion.h"

#include <memory>

namespace fees {

void Conectar_Menu_Tasas(core::Frm_Principal& principal) {
    principal.Conectar(principal.mnuFormularioPagos,
                       [](core::Program& p) { return std::make_unique<Frm_Tasas_Pagos>(p); });
    principal.Conectar(principal.mnuIngresoPago, [](core::Program& p) {
        return std::make_unique<Frm_Tasas_Ingreso_del_Pago>(p);
    });
    principal.Conectar(principal.mnuConsultas, [](core::Program& p) {
        return std::make_unique<Frm_Tasas_Consulta_Pagos>(p);
    });
    principal.Conectar(principal.mnuGeneracionDDJJ,
                       [](core::Program& p) { return std::make_unique<Frm_Tasas_Rendicion>(p); });
    principal.Conectar(principal.mnuExportarInformacion,
                       [](core::Program& p) { return std::make_unique<Frm_Tasas_Diskette>(p); });
}

} // namespace fees
