#pragma once
// "Baja de Vehículos": the deregistration of a vehicle, definitive or by theft, on the roll or
// not. The clerk types the plate (and the engine number to check it, which identifies a vehicle
// that is not on the roll) and goes on; then sets the deregistration and presentation dates and
// the kind, and accepts. A deregistration presented more than 30 days late raises its fine and
// is held in `Bajas_No_Finalizadas` until the fine is paid; the press that raises the fine ends
// after the debt clearance, and a later press completes it. Completing it logs the
// deregistration (movement "V"), a theft in `Bajas_x_Robo`, and removes the vehicle with its
// address, postal address and co-owners from the roll, in one transaction.

#include "platform/forms/Forms.h"

#include <cstdint>
#include <string>

namespace core {
class Accion;
class Program;
} // namespace core

namespace transfers {

// The fine and its hold are stored, the debt request is not; the next press offers it again.
inline constexpr const char* kSolicitudNoGrabadaBaja =
    "La multa de la baja quedó registrada, pero no se pudo crear la solicitud de deuda. Para "
    "pedirla nuevamente, presione Aceptar otra vez.";

class Frm_Bajas : public forms::Form {
public:
    explicit Frm_Bajas(core::Program& program);

    forms::Label Lbl_Encabezado{*this, "Lbl_Encabezado"};
    forms::Label Lbl_Dominio{*this, "Lbl_Dominio"};
    forms::TextBox txtDominio{*this, "txtDominio"};
    forms::Label Lbl_NroMotor{*this, "Lbl_NroMotor"};
    forms::TextBox txtNroMotor{*this, "txtNroMotor"};
    forms::Label Lbl_Corroborar{*this, "Lbl_Corroborar"};
    forms::Label Lbl_Cartel{*this, "Lbl_Cartel"};
    forms::Label Lbl_Fecha_Baja{*this, "Lbl_Fecha_Baja"};
    forms::DatePicker DTP_Fecha_Operacion{*this, "DTP_Fecha_Operacion"};
    forms::Label Lbl_Fecha_Presentacion{*this, "Lbl_Fecha_Presentacion"};
    forms::DatePicker DTP_fecha_presentacion{*this, "DTP_fecha_presentacion"};
    forms::OptionButton Opt_definitiva{*this, "Opt_definitiva"};
    forms::OptionButton Opt_Robo{*this, "Opt_Robo"};
    forms::CommandButton Cmd_Continuar{*this, "Cmd_Continuar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};
    forms::CommandButton Cmd_Aceptar{*this, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{*this, "Cmd_Cancelar"};

    // What the plate stage found.
    bool Baja_Registrado = false;
    std::string Baja_Nuevodom = "X";
    std::int16_t Baja_CodDoc = 0;
    std::int32_t Baja_NroDoc = 0;
    std::int16_t Baja_codmar = 0;
    std::int16_t Baja_codmod = 0;
    std::int16_t Baja_modanio = 0;
    std::string Baja_nombre;

protected:
    void Form_Load() override;
    // Escape leaves by the way out the stage shows: Salir, then Cancelar once the plate is checked.
    forms::CommandButton* CancelButton() override;

private:
    void Disponer();
    // The plate of the box, without the blanks around it: every lookup, row and deletion uses it.
    std::string Dominio() const;
    void txtDominio_LostFocus();
    void Cmd_Continuar_Click();
    void Cmd_Aceptar_Click();
    void Error(const char* texto);
    // The late deregistration's fine and held row; false when the press ends here.
    bool Multar_y_Retener(const std::string& dominio, core::Accion& momento);
    // The owner of a registered vehicle's roll row, for the fine; "" when the row is missing.
    std::string Nombre_Titular();
    void Completar(const std::string& dominio, core::Accion& momento);

    core::Program& program_;
};

} // namespace transfers
