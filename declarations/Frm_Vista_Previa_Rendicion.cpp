/*
 * Builds the preview form and turns its two buttons into one answer. The caller loads it, fills
 * the totals, clears `Rendicion_Aceptada`, calls `Mostrar_Vista_Previa` to bind the grid and shows
 * it modally. Either button's path ends in `Unload`, after which the caller reads the answer from
 * the global. The form itself neither stores nor deletes declaration rows.
 */
#include "declarations/Frm_Vista_Previa_Rendicion.h"

#include "core/Adaptador_Recordset.h"
#include "platform/data/Recordset.h"

namespace declarations {

namespace {

constexpr const char* kPregunta = "¿Está seguro de que los datos son correctos?\r\n"
                                  "¿Que no faltan pagos?\r\n"
                                  "¿Que la cantidad de comprobantes concuerda?";

} // namespace

Frm_Vista_Previa_Rendicion::Frm_Vista_Previa_Rendicion(core::Program& program)
    : Form(program.Host(), "Frm_Vista_Previa_Rendicion", "Vista Previa de la Rendicion"),
      program_(program) {
    // Without the control box the window offers no way out that would bypass the two handlers and
    // their answer.
    SetControlBox(false);
    SetResizable(false);
    Label3.SetCaption("Verifique los datos antes de Aceptar.\r\n"
                      "Si tiene dudas, o faltan ingresar pagos,  cancele");
    Label3.SetFontBold(true);
    Label3.SetWordWrap(true);
    Label3.Place(0, 0, 1, 4);
    // The second text of each column is the field it reads from the preview query, so it must
    // match that query's names.
    DataGrid1.SetColumns({{"ID", "ID", 5},
                          {"Nº", "Nro", 5},
                          {"Dominio", "Dominio", 10},
                          {"Nº Cert", "Nro_Cert", 14},
                          {"C / A", "Cuota_Anio", 14},
                          {"Recaudacion", "Recaudacion", 13, {}, forms::Alignment::Right}});
    DataGrid1.SetWidthChars(80);
    DataGrid1.Place(1, 0, 1, 4);
    Label2.SetCaption("Total:");
    Label2.SetFontBold(true);
    Label2.SetFontSize(12);
    Label2.Place(2, 2);
    Lbl_total.SetAlignment(forms::Alignment::Right);
    Lbl_total.Place(2, 3);
    Label5.SetCaption("Const. PAGADAS:");
    Label5.SetFontBold(true);
    Label5.SetAlignment(forms::Alignment::Right);
    Label5.Place(3, 0);
    Lbl_cant_pagadas.SetAlignment(forms::Alignment::Right);
    Lbl_cant_pagadas.Place(3, 1);
    Label4.SetCaption("Const. Vencidas - No PAGADAS:");
    Label4.SetFontBold(true);
    Label4.SetAlignment(forms::Alignment::Right);
    Label4.Place(4, 0);
    Lbl_vencidas.SetAlignment(forms::Alignment::Right);
    Lbl_vencidas.Place(4, 1);
    Label7.SetCaption("Total Constancias a Adjuntar:");
    Label7.SetFontBold(true);
    Label7.SetAlignment(forms::Alignment::Right);
    Label7.Place(5, 0);
    lbl_adjuntar.SetAlignment(forms::Alignment::Right);
    lbl_adjuntar.Place(5, 1);
    Fra_abm.SetBorder(false);
    Fra_abm.Place(3, 2, 3, 2);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetToolTipText("Aceptar");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(0, 1);
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    // Marked as the form's cancel button, so a cancel takes the same refusing path as a click.
    Cmd_Cancelar.SetCancel(true);
    Cmd_Cancelar.Click = [this] { Cmd_Cancelar_Click(); };
}

void Frm_Vista_Previa_Rendicion::Mostrar_Vista_Previa() {
    // The query is run again on each call, because the gathering has just rewritten the table
    // behind it; earlier results would show another declaration's rows.
    core::Ligar_Grilla(DataGrid1, core::Reejecutar(program_, "C_Vista_Previa_DDJJ"));
}

void Frm_Vista_Previa_Rendicion::Cmd_Aceptar_Click() {
    // The second button, No, is the default, so a hasty Enter does not close the declaration. On
    // No the preview stays open and the answer is untouched.
    if (MsgBox(kPregunta,
               forms::MsgBoxStyle::YesNo | forms::MsgBoxStyle::Question |
                   forms::MsgBoxStyle::DefaultButton2,
               "¿Cerrar DDJJ?") == forms::MsgBoxResult::Yes) {
        // Set before unloading, because the caller reads it as soon as the modal form has gone.
        program_.Globales().Rendicion_Aceptada = true;
        Unload();
    }
}

void Frm_Vista_Previa_Rendicion::Cmd_Cancelar_Click() {
    // Written explicitly, so a refusal holds whatever value the global had before.
    program_.Globales().Rendicion_Aceptada = false;
    Unload();
}

} // namespace declarations
