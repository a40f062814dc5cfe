/*
 * Links vehicle menu items to factories that build their forms when given the program. Forms
 * needing nothing else use the generic factory; the two that lead to a receipt get a lambda
 * holding its own copy of the receipt factory, so it outlasts this call.
 */
#include "registry/Menu_Vehiculos.h"

#include "registry/Frm_Adm_vehiculos2.h"
#include "registry/Frm_Cambio_Motor.h"
#include "registry/Frm_Corregir_Contribuyente.h"
#include "registry/Frm_Ingreso_Dominio2.h"
#include "registry/Frm_buscar_vehiculos.h"
#include "registry/Frm_cambio_Dominio.h"
#include "registry/Frm_cambio_datos_Generacion.h"

#include <memory>

namespace registry {

void Conectar_Menu_Vehiculos(core::Frm_Principal& principal, core::Fabrica_de_Formulario recibo) {
    principal.Conectar(principal.Mnu_ABM_Vehiculos2, [recibo](core::Program& p) {
        // The plate form receives a second factory, so the vehicle screen is built by that form
        // and not by the menu.
        return std::make_unique<Frm_Ingreso_Dominio2>(p, [recibo](core::Program& q) {
            return std::make_unique<Frm_Adm_vehiculos2>(q, recibo);
        });
    });
    principal.Conectar(principal.Mnu_Buscar_vehiculos, core::Fabrica<Frm_buscar_vehiculos>());
    principal.Conectar(principal.Mnu_cambio_datos_Generacion, [recibo](core::Program& p) {
        return std::make_unique<Frm_cambio_datos_Generacion>(p, recibo);
    });
    principal.Conectar(principal.Mnu_Cambio_Dominio, core::Fabrica<Frm_cambio_Dominio>());
    principal.Conectar(principal.Correccion_Contribuyente,
                       core::Fabrica<Frm_Corregir_Contribuyente>());
    principal.Conectar(principal.Mnu_Cambio_motor, core::Fabrica<Frm_Cambio_Motor>());
}

} // namespace registry
