/*
 * Hands the main window a factory for each of two menu items. A factory builds a new form from the
 * Program it receives, and its caller owns the form.
 */
#include "fees/Menu_Rendicion_Tasas.h"

#include "core/Frm_Principal.h"
#include "fees/Frm_Tasas_Diskette.h"
#include "fees/Frm_Tasas_Rendicion.h"

#include <memory>

namespace fees {

void Conectar_Menu_Rendicion_Tasas(core::Frm_Principal& principal) {
    principal.Conectar(principal.mnuGeneracionDDJJ,
                       [](core::Program& p) { return std::make_unique<Frm_Tasas_Rendicion>(p); });
    principal.Conectar(principal.mnuExportarInformacion,
                       [](core::Program& p) { return std::make_unique<Frm_Tasas_Diskette>(p); });
}

} // namespace fees
