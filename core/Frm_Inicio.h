#pragma once
// The splash shown over the main window when the program starts: it refuses a workstation whose
// regional setting is not the Spanish one (ending the program), shows today's date and lets the
// clerk go on only after a five-second countdown, so that the date is read before working.

#include "platform/forms/Forms.h"

namespace core {

class Configuracion_Regional;
class Program;

class Frm_Inicio : public forms::Form {
public:
    Frm_Inicio(Program& program, const Configuracion_Regional& regional);

    forms::Label Lbl_Bienvenidos{*this, "Lbl_Bienvenidos"};
    forms::Label Lbl_Fecha{*this, "Lbl_Fecha"};
    forms::Label Lbl_Control_Fecha{*this, "Lbl_Control_Fecha"};
    forms::Label Lbl_Forma_Fecha{*this, "Lbl_Forma_Fecha"};
    forms::Label Lbl_tiempo{*this, "Lbl_tiempo"};
    forms::CommandButton Cmd_continuar{*this, "Cmd_continuar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};
    forms::Timer Timer1{*this, "Timer1"};

protected:
    void Form_Load() override;

private:
    void Controlar_Configuracion_Regional();
    void Timer1_Timer();
    void Cmd_continuar_Click();
    void Cmd_Salir_Click();

    Program& program_;
    const Configuracion_Regional& regional_;
};

// The texts of the two regional refusals and their title.
inline constexpr const char* kMensajeFormatoFecha =
    "La configuración regional de su sistema no muestra la fecha de la forma 'Día/Mes/Año'.\r\n"
    "   !!! Débe corregirla !!! ";
inline constexpr const char* kMensajeComaDecimal =
    "La configuración regional de su sistema no usa la coma como separador decimal'.\r\n"
    "   !!! Débe corregirla !!! ";
inline constexpr const char* kTituloFormatoFecha = "Error el el formato de fecha";

} // namespace core
