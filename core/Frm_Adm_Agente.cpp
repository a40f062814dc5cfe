/*
 * Fills a form with the fields of the open agent record and with the lists that turn its codes
 * into names. The constructor lays out the controls and connects the handlers; Form_Load then
 * binds the lists and calls Mostrar_Registro, which copies the fields into the boxes. Changes of
 * street, house number or neighbourhood lead to Componer_Direccion, which rebuilds the address
 * line, and cargando_ holds that back while the stored fields are being copied. No handler writes
 * to the recordset, so leaving the form is a plain Unload.
 */
#include "core/Frm_Adm_Agente.h"

#include "core/Listas.h"
#include "core/Program.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"

#include <string>
#include <vector>

namespace core {

Frm_Adm_Agente::Frm_Adm_Agente(Program& program)
    : Form(program.Host(), "Frm_Adm_Agente", "Administración de Datos Personales del Agente"),
      program_(program) {
    SetControlBox(false);
    SetResizable(false);
    Disponer();

    Cmd_Salir.SetPicture("salir");
    Cmd_Aceptar.SetToolTipText("Aceptar Cambios y Salir");
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetVisible(false);
    Cmd_Cancelar.SetToolTipText("Cancelar Cambios  y Salir");
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetVisible(false);

    // A read-only view: no field takes a change.
    for (forms::Control* control : std::vector<forms::Control*>{
             &DCbo_Documentos, &txtNroDoc, &txtNombre, &txtNombreRegistro, &txtNroAgVehiculos,
             &txtNroAgTasas, &txtNroAgSellos, &txtTelefono, &TxtDireccion, &Fra_Direccion}) {
        // Fra_Direccion stands in this list for the boxes inside it, which are not disabled one by
        // one.
        control->SetEnabled(false);
    }
    txtCodSubLoc.SetVisible(false);
    txtNroCalle.SetMaxLength(5);
    txtNombreBarrio.SetMaxLength(15);
    TxtPiso.SetMaxLength(2);
    TxtDpto.SetMaxLength(4);
    TxtDireccion.SetMaxLength(40);
    for (forms::TextBox* number : {&txtNroAgVehiculos, &txtNroAgTasas, &txtNroAgSellos}) {
        number->SetFontBold(true);
    }
    Fra_Numeros.SetCaption("Números");
    Fra_Direccion.SetCaption("Dirección");
    // The frame serves only to show or hide the street and neighbourhood lists together, so it is
    // drawn without a border.
    Fra_marvento.SetBorder(false);

    // These also run when the program itself sets the text, which is how the list handlers and
    // Mostrar_Registro get the address rebuilt.
    TxtCalle.Change = [this] { Componer_Direccion(); };
    txtNroCalle.Change = [this] { Componer_Direccion(); };
    txtNombreBarrio.Change = [this] { Componer_Direccion(); };
    DCbo_Localidades.Click = [this] { DCbo_Localidades_Click(); };
    DCbo_Calles.Click = [this] { DCbo_Calles_Click(); };
    DCbo_Barrios.Click = [this] { DCbo_Barrios_Click(); };
    // Nothing of the agent's row is ever left pending, so there is nothing to save or discard.
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
    Cmd_Aceptar.Click = [this] { Unload(); };
    Cmd_Cancelar.Click = [this] { Unload(); };
}

// The captions and the grid of the form.
void Frm_Adm_Agente::Disponer() {
    int next = 1;
    // Adds the next label of the array and places it. The counter has already moved on when the
    // label is looked up again, hence next - 1: the first caption is added as 1 and placed as 1,
    // leaving next at 2.
    auto caption = [this, &next](forms::Container& parent, const char* text, int row, int column) {
        Label1.Add(parent, next++).SetCaption(text);
        Label1(next - 1).Place(row, column);
    };
    caption(*this, "Tipo Documento:", 0, 0);
    DCbo_Documentos.Place(0, 1).SetWidthChars(12);
    caption(*this, "Nº de Documento:", 0, 2);
    txtNroDoc.Place(0, 3).SetWidthChars(14);
    caption(*this, "Nombre:", 1, 0);
    txtNombre.Place(1, 1, 1, 3);
    caption(*this, "NombreRegistro:", 2, 0);
    txtNombreRegistro.Place(2, 1, 1, 3);
    caption(*this, "Teléfono:", 3, 0);
    txtTelefono.Place(3, 1);

    Fra_Numeros.Place(4, 0, 1, 4);
    caption(Fra_Numeros, "Nº Ag. Vehículos:", 0, 0);
    txtNroAgVehiculos.Place(0, 1).SetWidthChars(8);
    caption(Fra_Numeros, "Nº Ag. de Tasas:", 0, 2);
    txtNroAgTasas.Place(0, 3).SetWidthChars(8);
    caption(Fra_Numeros, "Nº Ag. de Sellos:", 0, 4);
    txtNroAgSellos.Place(0, 5).SetWidthChars(8);

    Fra_Direccion.Place(5, 0, 1, 4);
    caption(Fra_Direccion, "Localidad:", 0, 0);
    DCbo_Localidades.Place(0, 1).SetWidthChars(20);
    caption(Fra_Direccion, "CodPostal:", 0, 2);
    txtCodPostal.Place(0, 3).SetWidthChars(6);
    caption(Fra_Direccion, "CP. Nuevo:", 0, 4);
    txtCodPosNuevo.Place(0, 5).SetWidthChars(8);
    txtCodSubLoc.Place(0, 6);

    // Takes rows 1 and 2 and columns 0 to 2 of the address frame, so the street and neighbourhood
    // boxes that share those rows start at column 3 and stay in place when this frame is hidden.
    Fra_marvento.Place(1, 0, 2, 3);
    caption(Fra_marvento, "Calle:", 0, 0);
    DCbo_Calles.Place(0, 1).SetWidthChars(20);
    caption(Fra_marvento, "o si no figura , ", 0, 2);
    caption(Fra_marvento, "Barrio:", 1, 0);
    DCbo_Barrios.Place(1, 1).SetWidthChars(20);
    caption(Fra_marvento, "o si no figura , ", 1, 2);
    caption(Fra_Direccion, "Calle:", 1, 3);
    TxtCalle.Place(1, 4, 1, 2);
    caption(Fra_Direccion, "Nombre Barrio:", 2, 3);
    txtNombreBarrio.Place(2, 4, 1, 2);
    caption(Fra_Direccion, "Casa Nro:", 3, 0);
    txtNroCalle.Place(3, 1).SetWidthChars(6);
    caption(Fra_Direccion, "Piso:", 3, 2);
    TxtPiso.Place(3, 3).SetWidthChars(3);
    caption(Fra_Direccion, "Dpto:", 3, 4);
    TxtDpto.Place(3, 5).SetWidthChars(5);

    caption(*this, "Direccion:", 6, 0);
    TxtDireccion.Place(6, 1, 1, 3);
    Cmd_Salir.Place(7, 3);
    Cmd_Aceptar.Place(7, 1);
    Cmd_Cancelar.Place(7, 2);
}

void Frm_Adm_Agente::Form_Load() {
    data::Recordset& registro = program_.DataEnvironment1().rs("C_Registro");
    // Without a current row there is nothing to read, and the form closes before any field is
    // asked for.
    if (!registro.IsOpen() || registro.Eof()) {
        MsgBox("No se encuentran los datos del agente (tabla RNARegistro).",
               forms::MsgBoxStyle::Critical, "Error");
        Unload();
        return;
    }
    Ligar_Lista(DCbo_Documentos, Filas_de_Comando(program_, "C_Documentos", {"CodDoc", "NombreC"}),
                "NombreC", "CodDoc");
    // Kept in the form, unlike the other lists, because DCbo_Localidades_Click looks up the postal
    // code and the sublocality in it. The lists are all bound before Mostrar_Registro selects
    // entries in them by code.
    localidades_ =
        Filas_de_Comando(program_, "C_Localidad", {"CodLoc", "Nombre", "CodPostal", "CodSubLoc"});
    Ligar_Lista(DCbo_Localidades, localidades_, "Nombre", "CodLoc");
    Ligar_Lista(DCbo_Calles, Filas_de_Comando(program_, "C_Calles", {"CodCalle", "Nombre"}),
                "Nombre", "CodCalle");
    Ligar_Lista(DCbo_Barrios, Filas_de_Comando(program_, "C_Barrios", {"CodBarrio", "Nombre"}),
                "Nombre", "CodBarrio");
    Mostrar_Registro();
}

void Frm_Adm_Agente::Mostrar_Registro() {
    data::Recordset& registro = program_.DataEnvironment1().rs("C_Registro");
    auto field = [&registro](const char* name) { return registro.Fields(name).AsText(); };

    // The fields as stored; the address is composed only once the street box is set below.
    cargando_ = true;
    DCbo_Documentos.SetBoundText(field("CodDoc"));
    txtNroDoc.SetText(field("NroDoc"));
    txtNombre.SetText(field("Nombre"));
    txtNombreRegistro.SetText(field("NombreRegistro"));
    txtNroAgVehiculos.SetText(field("NroAgVehiculos"));
    txtNroAgTasas.SetText(field("NroAgTasas"));
    txtNroAgSellos.SetText(field("NroAgSellos"));
    txtTelefono.SetText(field("Telefono"));
    DCbo_Localidades.SetBoundText(field("CodLoc"));
    txtCodPostal.SetText(field("CodPostal"));
    txtCodPosNuevo.SetText(field("CodPosNuevo"));
    txtCodSubLoc.SetText(field("CodSubLoc"));
    DCbo_Calles.SetBoundText(field("CodCalle"));
    DCbo_Barrios.SetBoundText(field("CodBarrio"));
    txtNroCalle.SetText(field("NroCalle"));
    txtNombreBarrio.SetText(field("NombreBarrio"));
    TxtPiso.SetText(field("Piso"));
    TxtDpto.SetText(field("Dpto"));
    const std::string direccion = field("Direccion");
    TxtDireccion.SetText(direccion);
    // From here on a change composes the address again. The flag must be lowered before TxtCalle
    // is set below, or that change would be ignored.
    cargando_ = false;

    Fra_marvento.SetVisible(field("codloc") == kCodLocCapital);
    // The street is what the stored address holds before its "Nº".
    const std::int64_t marker = basic::InStr(direccion, "Nº", basic::Compare::Text);
    // InStr counts from 1 and gives 0 when the mark is absent, which leaves the street empty. For
    // "SAN MARTIN Nº 123" the marker is 12, Left keeps 11 characters and RTrim drops the last
    // space, giving "SAN MARTIN"; with 123 as house number the composed address is the stored one
    // again.
    TxtCalle.SetText(marker > 0 ? basic::RTrim(basic::Left(direccion, marker - 1)) : "");
}

// The address: the street, then " Nº " and the house number, or " s/n" without one.
void Frm_Adm_Agente::Componer_Direccion() {
    // While the record is being copied, the boxes hold a mixture of old and new values, and
    // composing would use a half-filled form.
    if (cargando_) {
        return;
    }
    const std::string number = txtNroCalle.Text();
    // The test is on the numeric value but the text goes in as it stands: street "MITRE" with
    // "450" gives "MITRE Nº 450", and with "0" it gives "MITRE s/n".
    TxtDireccion.SetText(TxtCalle.Text() +
                         (basic::Val(number) == 0 ? std::string(" s/n") : " Nº " + number));
}

void Frm_Adm_Agente::DCbo_Localidades_Click() {
    const std::string code = DCbo_Localidades.BoundText();
    // No locality is selected, so the boxes keep what they show.
    if (code.empty()) {
        return;
    }
    const bool capital = code == kCodLocCapital;
    Fra_marvento.SetVisible(capital);
    // Outside the capital the neighbourhood list is hidden, so its selection goes back to code 0
    // and does not keep a neighbourhood of the capital.
    if (!capital) {
        DCbo_Barrios.SetBoundText("0");
    }
    const int codLoc = localidades_->ColumnIndex("CodLoc");
    // The first row with the code wins; if no row has it, the postal code and sublocality boxes
    // stay unchanged.
    for (int row = 0; row < localidades_->RowCount(); ++row) {
        if (localidades_->Text(row, codLoc) == code) {
            txtCodPostal.SetText(localidades_->Text(row, localidades_->ColumnIndex("CodPostal")));
            txtCodSubLoc.SetText(localidades_->Text(row, localidades_->ColumnIndex("CodSubLoc")));
            break;
        }
    }
}

void Frm_Adm_Agente::DCbo_Calles_Click() {
    // The entry "NO IDENTIFICADA" is not copied, so a street already in the box survives it. The
    // address is composed in every case, even when the box was left alone.
    if (DCbo_Localidades.BoundText() == kCodLocCapital && DCbo_Calles.Text() != "NO IDENTIFICADA") {
        TxtCalle.SetText(DCbo_Calles.Text());
    }
    Componer_Direccion();
}

void Frm_Adm_Agente::DCbo_Barrios_Click() {
    // The same rule for neighbourhoods, though here the locality is recognised by its displayed
    // name and not by its code.
    if (DCbo_Localidades.Text() == "MARVENTO" && DCbo_Barrios.Text() != "NO IDENTIFICADO") {
        txtNombreBarrio.SetText(DCbo_Barrios.Text());
    }
    Componer_Direccion();
}

} // namespace core
