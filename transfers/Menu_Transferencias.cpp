#include "transfers/Menu_Transferencias.h"

#include "core/Frm_Principal.h"
#include "transfers/Frm_Bajas.h"
#include "transfers/Frm_Transferencia1.h"
#include "transfers/Frm_Transferencias_Consulta.h"
#include "transfers/Frm_Transferencias_Finalizables.h"

#include <memory>

namespace transfers {

void Conectar_Menu_Transferencias(core::Frm_Principal& principal) {
    principal.Conectar(principal.Mnu_Tranferencias,
                       [](core::Program& p) { return std::make_unique<Frm_Transferencia1>(p); });
    principal.Conectar(principal.MnuBaja_Vehiculos,
                       [](core::Program& p) { return std::make_unique<Frm_Bajas>(p); });
    principal.Conectar(principal.Mnu_Consulta_transf_Tramite, [](core::Program& p) {
        return std::make_unique<Frm_Transferencias_Consulta>(p);
    });
    principal.Conectar(principal.MnuTransf_con_Pagos, [](core::Program& p) {
        return std::make_unique<Frm_Transferencias_Finalizables>(p);
    });
}

} // namespace transfers
