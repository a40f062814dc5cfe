/*
 * Makes the main window on the heap, passes it by reference to the connecting function of each
 * subsystem in turn, and hands sole ownership to the caller. Only the vehicle menu also receives a
 * factory for a form of another subsystem.
 */
#include "app/Ventana_Principal.h"

#include "collection/Frm_re_impresion_recibo.h"
#include "collection/Menu_Cobranza.h"
#include "declarations/Menu_Declaraciones.h"
#include "diskettes/Menu_Diskettes.h"
#include "fees/Menu_Tasas.h"
#include "registry/Menu_Vehiculos.h"
#include "remittances/Menu_Remitos.h"
#include "stamps/Menu_Sellos.h"
#include "transfers/Menu_Transferencias.h"

namespace app {

std::unique_ptr<core::Frm_Principal>
Crear_Ventana_Principal(core::Program& program, const core::Configuracion_Regional& regional) {
    auto principal = std::make_unique<core::Frm_Principal>(program, regional);
    // Captures nothing and takes the program as its argument, so it holds no reference to this
    // function's locals; each call makes a new receipt form.
    const core::Fabrica_de_Formulario recibo = [](core::Program& p) {
        return std::make_unique<collection::Frm_re_impresion_recibo>(p);
    };
    registry::Conectar_Menu_Vehiculos(*principal, recibo);
    transfers::Conectar_Menu_Transferencias(*principal);
    remittances::Conectar_Menu_Remitos(*principal);
    collection::Conectar_Menu_Cobranza(*principal);
    diskettes::Conectar_Menu_Diskettes(*principal);
    declarations::Conectar_Menu_Declaraciones(*principal);
    stamps::Conectar_Menu_Sellos(*principal);
    fees::Conectar_Menu_Tasas(*principal);
    return principal;
}

} // namespace app
