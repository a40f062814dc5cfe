#pragma once
// Attaches the plate entry (and the vehicle screen it opens), the search by owner, the three
// corrections after a wrong registration and the engine-change report to their items of the main
// window's menu ("Administración de Vehículos").

#include "core/Frm_Principal.h"

namespace registry {

// `recibo` makes the receipt form, shown after a debt generation by the vehicle screen and by the
// correction of make and model.
void Conectar_Menu_Vehiculos(core::Frm_Principal& principal, core::Fabrica_de_Formulario recibo);

} // namespace registry
