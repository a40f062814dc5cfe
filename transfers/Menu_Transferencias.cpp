/*
 * Ties four menu items of the main window to one form type each, handing over a factory for the
 * type and no form object. A further screen needs its header included here and one more Conectar
 * call.
 */
#include "transfers/Menu_Transferencias.h"

#include "core/Frm_Principal.h"
#include "transfers/Frm_Bajas.h"
#include "transfers/Frm_Transferencia1.h"
#include "transfers/Frm_Transferencias_Consulta.h"
#include "transfers/Frm_Transferencias_Finalizables.h"

namespace transfers {

void Conectar_Menu_Transferencias(core::Frm_Principal& principal) {
    principal.Conectar(principal.Mnu_Tranferencias, core::Fabrica<Frm_Transferencia1>());
    principal.Conectar(principal.MnuBaja_Vehiculos, core::Fabrica<Frm_Bajas>());
    principal.Conectar(principal.Mnu_Consulta_transf_Tramite,
                       core::Fabrica<Frm_Transferencias_Consulta>());
    principal.Conectar(principal.MnuTransf_con_Pagos,
                       core::Fabrica<Frm_Transferencias_Finalizables>());
}

} // namespace transfers
