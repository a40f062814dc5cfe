#pragma once
// The plate entry, the clerk's door to the roll: a typed plate of the roll opens its vehicle in
// the vehicle screen for consultation (found by either of its plates, always under its key
// plate); an unregistered plate of the current form may be registered there as a new vehicle;
// deregistered plates and unregistered plates of the old form are refused.
//
// The vehicle screen is made by the factory given (tests give a stand-in). While it is up the
// plate entry is hidden; when it closes the plate box is empty again.

#include "core/Frm_Principal.h"
#include "platform/forms/Forms.h"
#include "registry/Padron.h"

namespace core {
class Program;
}

namespace registry {

inline constexpr const char* kDeseaDarloDeAlta = " ¿Desea darlo de Alta? ";
inline constexpr const char* kPantallaNoDisponible =
    "La pantalla de vehículos no está disponible en esta versión del programa";

class Frm_Ingreso_Dominio2 : public forms::Form {
public:
    // `pantallaVehiculo` makes the vehicle screen `Frm_Adm_vehiculos2`.
    Frm_Ingreso_Dominio2(core::Program& program, core::Fabrica_de_Formulario pantallaVehiculo);

    forms::Label Label1{*this, "Label1"};
    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};
    forms::TextBox txtDominio{*this, "txtDominio"};
    forms::CommandButton Cmd_Alta_Modificación{*this, "Cmd_Alta_Modificación"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Cmd_Alta_Modificación_Click();
    void Abrir_Pantalla_Vehiculo(std::int16_t opcion, const std::string& dominio);

    core::Program& program_;
    core::Fabrica_de_Formulario pantallaVehiculo_;
};

} // namespace registry
