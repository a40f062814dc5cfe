/*
 * Pairs four menu items of the main window with the form types behind them, handing
 * principal.Conectar one core::Fabrica per type. A further screen of this folder would need its
 * own header and its own Conectar call here.
 */
#include "remittances/Menu_Remitos.h"

#include "core/Frm_Principal.h"
#include "remittances/Frm_Devolucion_Legajos.h"
#include "remittances/Frm_Envio_Legajos.h"
#include "remittances/Frm_Recepcion_Legajos.h"
#include "remittances/Frm_Solicitudes_Deuda.h"

namespace remittances {

void Conectar_Menu_Remitos(core::Frm_Principal& principal) {
    principal.Conectar(principal.mnu_Remito_Solicitud_Deuda,
                       core::Fabrica<Frm_Solicitudes_Deuda>());
    principal.Conectar(principal.Mnu_Envio_Legajos, core::Fabrica<Frm_Envio_Legajos>());
    principal.Conectar(principal.Mnu_Recepcion_Legajos, core::Fabrica<Frm_Recepcion_Legajos>());
    principal.Conectar(principal.Mnu_Devolucion_Legajos, core::Fabrica<Frm_Devolucion_Legajos>());
}

} // namespace remittances
