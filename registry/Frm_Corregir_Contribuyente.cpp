/*
 * Corrects the name stored for a taxpayer, in two states: first the document is typed and
 * searched, then the name found is edited. Cmd_Buscar_Click leaves the shared C_Contrib recordset
 * filtered on the taxpayer's row, and Cmd_Aceptar_Click writes to that same current row without
 * searching again. Nothing may therefore move, filter or rerun C_Contrib between the two. Saving
 * or cancelling returns the form to the search state.
 */
#include "registry/Frm_Corregir_Contribuyente.h"

#include "core/Accion.h"
#include "core/Program.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"

namespace registry {

using forms::MsgBoxStyle;

Frm_Corregir_Contribuyente::Frm_Corregir_Contribuyente(core::Program& program)
    : Form(program.Host(), "Frm_Corregir_Contribuyente", "Corrección del Nombre del Contribuyente"),
      program_(program), titular_(program, {TxtCoddoc,
                                            Dcbo_Documentos,
                                            txtNroDoc,
                                            txtNombre,
                                            Tipo_Invalido::Avisar,
                                            {20, 23, 27, 30, 33, 34},
                                            Control_CUIT::Validar,
                                            nullptr,
                                            false}) {
    Disponer();
    Filtro_Solo_Digitos(TxtCoddoc);
    Filtro_Solo_Digitos(txtNroDoc);
    Cmd_Buscar.SetRunsOnEnter(true);
    Cmd_Buscar.Click = [this] { Cmd_Buscar_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    // Goes back to the search without writing; the document typed stays in its boxes, ready to be
    // amended.
    Cmd_Cancelar.Click = [this] { Estado_Busqueda(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
    // The constructor ends in the search state, so the name and its buttons are hidden before the
    // form is first shown.
    Estado_Busqueda();
}

void Frm_Corregir_Contribuyente::Disponer() {
    SetResizable(false);
    Fra_CodyNro.SetBorder(false);
    Fra_CodyNro.Place(0, 0, 1, 2);
    // The index given to Add is the label's key and not its position: 41, 17 and 5 are used later
    // to reach the same labels.
    lblFieldLabel.Add(Fra_CodyNro, 41).SetCaption("Tipo de Documento:");
    lblFieldLabel(41).SetAlignment(forms::Alignment::Right);
    lblFieldLabel(41).Place(0, 0);
    Dcbo_Documentos.Place(0, 1).SetWidthChars(30);
    Label7.SetCaption("o código:");
    Label7.Place(0, 2);
    TxtCoddoc.SetMaxLength(2);
    TxtCoddoc.Place(0, 3).SetWidthChars(4);
    lblFieldLabel.Add(Fra_CodyNro, 17).SetCaption("Nro de Documento / CUIT:");
    lblFieldLabel(17).SetAlignment(forms::Alignment::Right);
    lblFieldLabel(17).Place(1, 0);
    // A CUIT without its two-digit prefix is eight digits and the check digit, nine characters in
    // all.
    txtNroDoc.SetMaxLength(9);
    txtNroDoc.Place(1, 1).SetWidthChars(12);
    Label4.SetCaption("Si ingresa un CUIT, no ingrese ni el prefijo (20, 27, etc) ni guiones o "
                      "barras. Sólo el Nº con el dígito verificador");
    Label4.Place(2, 0, 1, 4);
    Cmd_Buscar.SetCaption("Buscar");
    Cmd_Buscar.Place(1, 0);

    Fra_Nombre.SetBorder(false);
    Fra_Nombre.Place(2, 0, 1, 2);
    lblFieldLabel.Add(Fra_Nombre, 5).SetCaption("Nombre y Apellido:");
    lblFieldLabel(5).SetAlignment(forms::Alignment::Right);
    lblFieldLabel(5).Place(0, 0);
    txtNombre.SetMaxLength(40);
    txtNombre.Place(0, 1).SetWidthChars(40);

    Fra_abm.SetBorder(false);
    Fra_abm.Place(3, 0);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetToolTipText("Aceptar");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(0, 1);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(3, 1);
}

void Frm_Corregir_Contribuyente::Estado_Busqueda() {
    Fra_abm.SetVisible(false);
    Fra_Nombre.SetVisible(false);
    Fra_CodyNro.SetEnabled(true);
    Cmd_Buscar.SetVisible(true);
}

// Closing the document frame keeps the boxes in step with the row found: if they could be retyped
// now, the name would be saved on a taxpayer other than the one displayed.
void Frm_Corregir_Contribuyente::Estado_Nombre() {
    Fra_abm.SetVisible(true);
    Fra_Nombre.SetVisible(true);
    Fra_CodyNro.SetEnabled(false);
    Cmd_Buscar.SetVisible(false);
}

// Both boxes must hold more than blanks before the register is queried. A failed search leaves the
// form in the search state with what was typed.
void Frm_Corregir_Contribuyente::Cmd_Buscar_Click() {
    if (basic::Trim(TxtCoddoc.Text()).empty()) {
        MsgBox("El Código de Documento no puede ser vacío", MsgBoxStyle::Critical, "Error");
        return;
    }
    if (basic::Trim(txtNroDoc.Text()).empty()) {
        MsgBox("El Nº de Documento no puede ser vacío", MsgBoxStyle::Critical, "Error");
        return;
    }
    const std::optional<std::int64_t> codigo = Leer_Entero(basic::Trim(TxtCoddoc.Text()));
    const std::optional<std::int64_t> numero = Leer_Entero(basic::Trim(txtNroDoc.Text()));
    data::Recordset& contrib = core::Reejecutar(program_, "C_Contrib");
    // A text that Leer_Entero cannot read is searched as -1, a number the digit filters keep from
    // being typed, so it takes the same path as a document that is not found.
    contrib.SetFilter("CodDoc = ? and NroDoc = ?",
                      {data::Value(static_cast<long long>(codigo.value_or(-1))),
                       data::Value(static_cast<long long>(numero.value_or(-1)))});
    if (contrib.Eof()) {
        MsgBox("Contribuyente no encontrado", MsgBoxStyle::Critical);
        return;
    }
    // A row without a name opens with an empty box, so that a missing name can be filled in here
    // too.
    txtNombre.SetText(contrib["nombre"].IsNull() ? std::string() : contrib["nombre"].AsText());
    Estado_Nombre();
}

void Frm_Corregir_Contribuyente::Cmd_Aceptar_Click() {
    // Taken as Cmd_Buscar_Click left it. The command is not run again, since the row found there
    // is the one to be written.
    data::Recordset& contrib = program_.DataEnvironment1().rs("C_Contrib");
    const std::string nuevo = basic::Trim(txtNombre.Text());
    const std::string guardado =
        basic::Trim(contrib["nombre"].IsNull() ? std::string() : contrib["nombre"].AsText());
    // Before the comparison: when the stored name is missing and the box is blank the two are
    // equal, and the clerk is told that the name is empty rather than unchanged.
    if (nuevo.empty()) {
        MsgBox("El nombre no puede ser vacio", MsgBoxStyle::Critical);
        return;
    }
    // Both sides are trimmed, so blanks added at the ends do not count as a change.
    if (nuevo == guardado) {
        MsgBox(kNombreSinCambios, MsgBoxStyle::Critical);
        return;
    }
    // One clerk's action: the clock's stamp in the name's commit.
    core::Accion accion(program_);
    accion.Grabar([&] {
        contrib["nombre"] = nuevo;
        contrib.Update();
    });
    // Reached after the write has returned; if it throws, the document and the name stay on the
    // screen.
    TxtCoddoc.SetText("");
    txtNroDoc.SetText("");
    Estado_Busqueda();
}

} // namespace registry
