/*
 * Builds a two-box form that takes a plate and a new engine number and records the change. Leaving
 * the plate box checks only the plate's form; accepting looks the plate up on the roll, requires
 * an engine number, then writes a log row and the vehicle's row inside one `Accion`. A refused
 * entry leaves the form open with nothing written.
 */
#include "registry/Frm_Cambio_Motor.h"

#include "core/Accion.h"
#include "core/Program.h"
#include "core/Validaciones.h"
#include "platform/basic/Text.h"
#include "registry/Padron.h"
#include "registry/Reglas_de_Ingreso.h"

namespace registry {

using forms::MsgBoxStyle;

Frm_Cambio_Motor::Frm_Cambio_Motor(core::Program& program)
    : Form(program.Host(), "Frm_Cambio_Motor", "Denuncia del Cambio del Nº de Motor"),
      program_(program) {
    SetResizable(false);
    lblFieldLabel.Add(*this, 0).SetCaption("Dominio :");
    lblFieldLabel.Add(*this, 4).SetCaption("Nuevo Nº Motor:");
    int fila = 0;
    // The indexes are label numbers, not rows: `fila` counts separately, so label 0 goes to row 0
    // and label 4 to row 1, beside their boxes.
    for (int i : {0, 4}) {
        lblFieldLabel(i).SetFontBold(true);
        lblFieldLabel(i).SetAlignment(forms::Alignment::Right);
        lblFieldLabel(i).Place(fila++, 0);
    }
    txtDominio.SetMaxLength(8);
    txtDominio.Place(0, 1).SetWidthChars(12);
    txtNroMotor.SetMaxLength(22);
    txtNroMotor.Place(1, 1).SetWidthChars(24);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetToolTipText("Aceptar");
    Cmd_Aceptar.Place(2, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(2, 1);

    Filtro_Mayusculas(txtDominio);
    txtDominio.LostFocus = [this] { txtDominio_LostFocus(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    // Cancelar only closes the form: Escape does it, as the close box does.
    Cmd_Cancelar.SetCancel(true);
    Cmd_Cancelar.Click = [this] { Unload(); };
}

// An empty plate passes here, so the box can be left blank; `Cmd_Aceptar_Click` refuses it later.
void Frm_Cambio_Motor::txtDominio_LostFocus() {
    if (!txtDominio.Text().empty() && core::Tipo_Dominio(txtDominio.Text()) == 0) {
        MsgBox("El dominio no tiene forma correcta", MsgBoxStyle::Critical, "Error");
        txtDominio.SetFocus();
    }
}

void Frm_Cambio_Motor::Cmd_Aceptar_Click() {
    // A report is only taken for a vehicle on the roll, under its plate, with an engine number.
    const std::string dominio = basic::Trim(txtDominio.Text());
    // This reference must stay on the row found, because the save below writes the new number
    // through it without searching again.
    data::Recordset& vehiculos = Filas_del_Dominio(program_, "C_Vehiculos", dominio);
    if (dominio.empty() || vehiculos.Eof()) {
        MsgBox("El Dominio ingresado no se encuentra registrado", MsgBoxStyle::Critical,
               "Dominio incorrecto");
        return;
    }
    // Trimming serves only the emptiness test: three blanks are refused, but " A12" is stored with
    // its leading blank.
    const std::string motor = txtNroMotor.Text();
    if (basic::Trim(motor).empty()) {
        MsgBox("El Nro de motor no puede ser vacio", MsgBoxStyle::Critical, "Error");
        txtNroMotor.SetFocus();
        return;
    }
    core::Accion accion(program_);
    accion.Grabar([&] {
        // Narrowed to the plate: the log is not read whole to add a row.
        data::Recordset& cambios = Filas_del_Dominio(program_, "C_Cambios_de_Motor", dominio);
        cambios.AddNew();
        cambios["Fecha"] = accion.Fecha();
        cambios["hora"] = accion.Hora();
        cambios["Dominio"] = dominio;
        cambios["NroMotor"] = motor;
        cambios.Update();
        vehiculos["NroMotor"] = motor;
        vehiculos.Update();
    });
    MsgBox("Operación Completada", MsgBoxStyle::Information, "");
    Unload();
}

} // namespace registry
