#pragma once
// Attaches the fee slip, the payment entry and the fee query to their items of the main
// window's "Tasas" menu.

#include "fees/Frm_Tasas_Pagos.h"

namespace core {
class Frm_Principal;
}

namespace fees {

void Conectar_Menu_Tasas(core::Frm_Principal& principal,
                         Elegir_Marca_Modelo elegir = Chooser_del_Programa());

} // namespace fees
