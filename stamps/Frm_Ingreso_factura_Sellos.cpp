/*
 * Asks for the seller's invoice number and document, and leaves the answer as text in two program
 * globals. Loading first writes "0" to both, so only a completed Aceptar changes them. Aceptar
 * checks for blanks, then the type against the list, then the check digit of CUIT types, and stops
 * at the first failure with the dialog still open. The caller reads the globals once the dialog
 * has closed.
 */
#include "stamps/Frm_Ingreso_factura_Sellos.h"

#include "core/Program.h"
#include "core/Validaciones.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"

#include <string>

namespace stamps {

namespace {

using forms::MsgBoxStyle;

// The document types whose code and number form a CUIT with a check digit.
const std::set<int> kTiposCuit = {20, 23, 27, 30, 33, 34};

} // namespace

Frm_Ingreso_factura_Sellos::Frm_Ingreso_factura_Sellos(core::Program& program)
    : Form(program.Host(), "Frm_Ingreso_factura_Sellos", "Datos de la Compra"), program_(program) {
    SetResizable(false);
    // The boxes are laid out first; the document rule and the digit filters are then attached to
    // them, and the button handlers come last.
    Disponer();
    // No name box here: the owner register is not looked up.
    documento_.emplace(
        program_, registry::Parametros_Titular{TxtCoddoc, Dcbo_Documentos, txtNroDoc, txtNroDoc,
                                               registry::Tipo_Invalido::Avisar, kTiposCuit,
                                               registry::Control_CUIT::Validar, nullptr, false});
    registry::Filtro_Solo_Digitos(Txt_Nro_Factura);
    registry::Filtro_Solo_Digitos(TxtCoddoc);
    registry::Filtro_Solo_Digitos(txtNroDoc);
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.SetCancel(true);
    Cmd_Cancelar.Click = [this] { Cmd_Cancelar_Click(); };
}

void Frm_Ingreso_factura_Sellos::Disponer() {
    Lbl_Nro_Factura.SetCaption("Nº de Factura:");
    Lbl_Nro_Factura.Place(0, 0);
    Txt_Nro_Factura.SetMaxLength(12);
    Txt_Nro_Factura.SetAlignment(forms::Alignment::Right);
    Txt_Nro_Factura.Place(0, 1).SetWidthChars(14);
    Lbl_Cuit.SetCaption("CUIT del Vendedor:");
    Lbl_Cuit.Place(1, 0);
    Dcbo_Documentos.Place(1, 1).SetWidthChars(28);
    Lbl_Codigo.SetCaption("o Código:");
    Lbl_Codigo.Place(1, 2);
    TxtCoddoc.SetMaxLength(2);
    TxtCoddoc.Place(1, 3).SetWidthChars(3);
    txtNroDoc.SetMaxLength(9);
    txtNroDoc.SetAlignment(forms::Alignment::Right);
    txtNroDoc.Place(1, 4).SetWidthChars(11);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetCaption("Aceptar");
    Cmd_Aceptar.Place(2, 3);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetCaption("Cancelar");
    Cmd_Cancelar.Place(2, 4);
}

void Frm_Ingreso_factura_Sellos::Form_Load() {
    // Until Aceptar the answer is a cancellation, whatever way the dialog is closed.
    core::Variables_globales& g = program_.Globales();
    g.Factura_Vendedor = "0";
    g.Cuit_Vendedor = "0";
}

void Frm_Ingreso_factura_Sellos::Form_Activate() {
    // The focus is put in the invoice box only the first time, so coming back from a message or
    // another window leaves the clerk in the box being filled.
    if (IsFirstActivation()) {
        Txt_Nro_Factura.SetFocus();
    }
}

void Frm_Ingreso_factura_Sellos::Error(const char* texto, forms::TextBox& foco) {
    MsgBox(texto, MsgBoxStyle::Critical, "Error");
    foco.SetFocus();
}

void Frm_Ingreso_factura_Sellos::Cmd_Aceptar_Click() {
    if (basic::Trim(Txt_Nro_Factura.Text()).empty()) {
        return Error("No ha ingresado el Nº de factura", Txt_Nro_Factura);
    }
    // Both parts are required, and a missing number also sends the focus to the type code, where
    // the document starts.
    if (basic::Trim(TxtCoddoc.Text()).empty() || basic::Trim(txtNroDoc.Text()).empty()) {
        return Error("No ha completado el CUIT", TxtCoddoc);
    }
    // The slip splits the answer after two characters: only a listed type (two digits) is taken,
    // and a CUIT is checked again in case the number box was never left.
    const std::optional<std::int64_t> codigo = registry::Leer_Entero(TxtCoddoc.Text());
    // A code that cannot be read as a number is passed as an empty key. The uses of *codigo
    // further down rely on the list reporting no match for it, since this is the only guard before
    // the value is read.
    Dcbo_Documentos.SetBoundText(codigo ? std::to_string(*codigo) : std::string());
    if (!Dcbo_Documentos.MatchedWithList()) {
        return Error(registry::kTipoInvalido, TxtCoddoc);
    }
    // Only the six codes in kTiposCuit go through the check digit; another type that is in the
    // list is accepted without it. On failure the dialog stays open with the focus on the number.
    if (kTiposCuit.count(static_cast<int>(*codigo)) != 0 &&
        !core::Validar_CUIT(program_, registry::Titular_por_Documento::Armar_CUIT(
                                          TxtCoddoc.Text(), basic::Trim(txtNroDoc.Text())))) {
        txtNroDoc.SetFocus();
        return;
    }
    core::Variables_globales& g = program_.Globales();
    g.Factura_Vendedor = Txt_Nro_Factura.Text();
    g.Cuit_Vendedor = TxtCoddoc.Text() + txtNroDoc.Text();
    Unload();
}

void Frm_Ingreso_factura_Sellos::Cmd_Cancelar_Click() {
    core::Variables_globales& g = program_.Globales();
    g.Factura_Vendedor = "0";
    g.Cuit_Vendedor = "0";
    Unload();
}

} // namespace stamps
