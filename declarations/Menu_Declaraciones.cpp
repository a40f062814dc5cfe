#include "declarations/Menu_Declaraciones.h"

#include "core/Frm_Principal.h"
#include "declarations/Frm_Rendicion_Cuotas_etc.h"

#include <memory>

namespace declarations {

void Conectar_Menu_Declaraciones(core::Frm_Principal& principal) {
    principal.Conectar(principal.Mnu_Cuotas_etc, [](core::Program& p) {
        return std::make_unique<Frm_Rendicion_Cuotas_etc>(p);
    });
}

} // namespace declarations
