#include "remittances/Menu_Remitos.h"

#include "core/Frm_Principal.h"
#include "remittances/Frm_Devolucion_Legajos.h"
#include "remittances/Frm_Envio_Legajos.h"
#include "remittances/Frm_Recepcion_Legajos.h"
#include "remittances/Frm_Solicitudes_Deuda.h"

#include <memory>

namespace remittances {

void Conectar_Menu_Remitos(core::Frm_Principal& principal) {
    principal.Conectar(principal.mnu_Remito_Solicitud_Deuda,
                       [](core::Program& p) { return std::make_unique<Frm_Solicitudes_Deuda>(p); });
    principal.Conectar(principal.Mnu_Envio_Legajos,
                       [](core::Program& p) { return std::make_unique<Frm_Envio_Legajos>(p); });
    principal.Conectar(principal.Mnu_Recepcion_Legajos,
                       [](core::Program& p) { return std::make_unique<Frm_Recepcion_Legajos>(p); });
    principal.Conectar(principal.Mnu_Devolucion_Legajos, [](core::Program& p) {
        return std::make_unique<Frm_Devolucion_Legajos>(p);
    });
}

} // namespace remittances
