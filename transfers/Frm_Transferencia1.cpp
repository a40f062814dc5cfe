/*
 * Asks for the plate of a transfer and opens Frm_Transferencia2 on it, once the plate has an
 * accepted form and is not deregistered. The two screens are joined by the program's globals:
 * Opcion_Actual is 1 when a transfer of the plate is already stored and 2 when the clerk agrees to
 * start one, and Dominio_Actual holds the plate. Both must be set before the second screen is
 * built, and this form unloads when that one closes.
 */
#include "transfers/Frm_Transferencia1.h"

#include "core/Program.h"
#include "core/Validaciones.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"
#include "transfers/Frm_Transferencia2.h"

namespace transfers {

using forms::MsgBoxResult;
using forms::MsgBoxStyle;

Frm_Transferencia1::Frm_Transferencia1(core::Program& program)
    : Form(program.Host(), "Frm_Transferencia1", "Transferencias Y Radicaciones a otras Pcias."),
      program_(program) {
    SetControlBox(false);
    SetResizable(false);

    lblDominioNvo.SetCaption("Dominio Nuevo :");
    lblDominioNvo.Place(0, 0);
    txtDominioNvo.SetMaxLength(8);
    txtDominioNvo.Place(0, 1, 1, 2).SetWidthChars(12);
    Cmd_continuar.SetCaption("Continuar >>>");
    Cmd_continuar.Place(1, 1);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(1, 2);

    registry::Filtro_Mayusculas(txtDominioNvo);
    Cmd_continuar.SetRunsOnEnter(true);
    Cmd_continuar.Click = [this] { Cmd_continuar_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_Transferencia1::Cmd_continuar_Click() {
    // Trimmed, and in capitals also when it was pasted.
    txtDominioNvo.SetText(basic::UCase(basic::Trim(txtDominioNvo.Text())));
    const std::string dominio = txtDominioNvo.Text();
    // Tested ahead of the form check so that an empty box gets its own message.
    if (dominio.empty()) {
        MsgBox(kDominioObligatorio, MsgBoxStyle::Critical, "Error");
        txtDominioNvo.SetFocus();
        return;
    }
    const int tipo = core::Tipo_Dominio(dominio);
    if (tipo == 0) {
        MsgBox(kDominioIncorrecto, MsgBoxStyle::Critical, "Error");
        txtDominioNvo.SetFocus();
        return;
    }
    // Kind 1 is accepted only after a confirmation; Cancel returns with the plate still in the
    // box.
    if (tipo == 1 && MsgBox(kDominioFormaVieja, MsgBoxStyle::OKCancel | MsgBoxStyle::Question,
                            "Dominio Viejo") != MsgBoxResult::OK) {
        return;
    }
    if (core::Dominio_Dado_de_Baja(program_, dominio)) {
        MsgBox(kDadoDeBaja, MsgBoxStyle::Information, "Dominio dado de baja");
        return;
    }
    core::Variables_globales& g = program_.Globales();
    data::Recordset& rs = core::Reejecutar(program_, "C_Transferencias");
    rs.SetFilter("Dominio = ?", {data::Value(dominio)});
    if (!rs.Eof()) {
        g.Opcion_Actual = 1;
    } else if (MsgBox(kNuevaTransferencia,
                      MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
                      "Confirmar nueva Tranferencia") == MsgBoxResult::Yes) {
        g.Opcion_Actual = 2;
    } else {
        return;
    }
    g.Dominio_Actual = dominio;
    {
        // The inner block destroys the second screen before this form unloads.
        Frm_Transferencia2 pantalla(program_);
        pantalla.ShowModal();
    }
    Unload();
}

} // namespace transfers
