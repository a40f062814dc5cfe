#pragma once
// Attaches the stamp-duty screens of this folder to their items of the main window's menu.

#include "stamps/Frm_Pagos_Sellos.h"

namespace core {
class Frm_Principal;
}

namespace stamps {

void Conectar_Menu_Sellos(core::Frm_Principal& principal,
                          Formularios_Sellos formularios = Formularios_del_Programa());

} // namespace stamps
