#include "diskettes/Menu_Diskettes.h"

#include "core/Frm_Principal.h"
#include "diskettes/Frm_Diskette_Diario.h"
#include "diskettes/Frm_Diskette_Semanal.h"

#include <memory>

namespace diskettes {

void Conectar_Menu_Diskettes(core::Frm_Principal& principal) {
    principal.Conectar(principal.MnuDisk_Diario,
                       [](core::Program& p) { return std::make_unique<Frm_Diskette_Diario>(p); });
    principal.Conectar(principal.Mnu_Diskette_Semanal,
                       [](core::Program& p) { return std::make_unique<Frm_Diskette_Semanal>(p); });
}

} // namespace diskettes
