/*
 * Takes a plate and decides with Examinar_Dominio what may be done with it: open the registered
 * vehicle, offer to register a new one, or go no further. The vehicle screen is told its task
 * through the program's globals, Opcion_Actual (1 to consult, 2 to register) and Dominio_Actual,
 * which are set before the factory makes it. It runs modally, so the code after it continues once
 * it has closed.
 */
#include "registry/Frm_Ingreso_Dominio2.h"

#include "core/Program.h"
#include "platform/basic/Text.h"
#include "registry/Padron.h"
#include "registry/Reglas_de_Ingreso.h"

namespace registry {

Frm_Ingreso_Dominio2::Frm_Ingreso_Dominio2(core::Program& program,
                                           core::Fabrica_de_Formulario pantallaVehiculo)
    : Form(program.Host(), "Frm_Ingreso_Dominio2", "Administración de Vehículos"),
      program_(program), pantallaVehiculo_(std::move(pantallaVehiculo)) {
    SetControlBox(false);
    SetResizable(false);

    Label1.SetCaption("Ingrese Dominio:");
    Label1.SetFontBold(true);
    Label1.SetAlignment(forms::Alignment::Center);
    Label1.Place(0, 0, 1, 3);
    lblFieldLabel.Add(*this, 0).SetCaption("Dominio :");
    lblFieldLabel(0).Place(1, 0);
    txtDominio.SetMaxLength(8);
    txtDominio.Place(1, 1, 1, 2).SetWidthChars(12);
    Cmd_Alta_Modificación.SetCaption("Continuar >>>");
    Cmd_Alta_Modificación.Place(2, 1);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(2, 2);

    Filtro_Mayusculas(txtDominio);
    Cmd_Alta_Modificación.SetRunsOnEnter(true);
    Cmd_Alta_Modificación.Click = [this] { Cmd_Alta_Modificación_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_Ingreso_Dominio2::Form_Load() {
    core::Reejecutar(program_, "C_MarMod");
    core::Reejecutar(program_, "C_Vehiculos");
}

void Frm_Ingreso_Dominio2::Form_Activate() {
    txtDominio.SetFocus();
}

void Frm_Ingreso_Dominio2::Cmd_Alta_Modificación_Click() {
    const std::string dominio = basic::Trim(txtDominio.Text());
    switch (Examinar_Dominio(program_, dominio)) {
    case Dominio_Examinado::Rechazado:
        return;
    case Dominio_Examinado::En_Padron: {
        // Copied out of the current C_Vehiculos row before the vehicle screen opens, as that
        // screen may move the shared recordset. This key can differ from the plate typed.
        const std::string clave =
            program_.DataEnvironment1().rs("C_Vehiculos").Fields("Dominio").AsText();
        Abrir_Pantalla_Vehiculo(1, clave);
        // Run again after the screen closes, so the next plate is looked up in fresh rows.
        core::Reejecutar(program_, "C_Vehiculos");
        return;
    }
    case Dominio_Examinado::No_Registrado:
        break;
    }
    // No is the default button, so a plain Enter registers nothing.
    const forms::MsgBoxResult respuesta =
        MsgBox(std::string(kNoRegistrado) + "\r\n" + kDeseaDarloDeAlta,
               forms::MsgBoxStyle::YesNo | forms::MsgBoxStyle::Question |
                   forms::MsgBoxStyle::DefaultButton2,
               "Dominio no encontrado");
    if (respuesta == forms::MsgBoxResult::Yes) {
        Abrir_Pantalla_Vehiculo(2, dominio);
    }
}

void Frm_Ingreso_Dominio2::Abrir_Pantalla_Vehiculo(std::int16_t opcion,
                                                   const std::string& dominio) {
    // An empty factory is caught before the globals are changed and the form hidden, so the clerk
    // stays here with the plate still typed.
    if (!pantallaVehiculo_) {
        MsgBox(kPantallaNoDisponible, forms::MsgBoxStyle::Information);
        return;
    }
    core::Variables_globales& g = program_.Globales();
    g.Opcion_Actual = opcion;
    g.Dominio_Actual = dominio;
    Hide();
    std::unique_ptr<forms::Form> pantalla = pantallaVehiculo_(program_);
    pantalla->ShowModal();
    txtDominio.SetText("");
}

} // namespace registry
