/*
 * Hands the main window a factory for each diskette screen; a further screen would need its own
 * Conectar line here.
 */
#include "diskettes/Menu_Diskettes.h"

#include "core/Frm_Principal.h"
#include "diskettes/Frm_Diskette_Diario.h"
#include "diskettes/Frm_Diskette_Semanal.h"

namespace diskettes {

void Conectar_Menu_Diskettes(core::Frm_Principal& principal) {
    principal.Conectar(principal.MnuDisk_Diario, core::Fabrica<Frm_Diskette_Diario>());
    principal.Conectar(principal.Mnu_Diskette_Semanal, core::Fabrica<Frm_Diskette_Semanal>());
}

} // namespace diskettes
