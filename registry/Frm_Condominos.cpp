/*
 * Lists the co-owners of one vehicle in a grid and lets the clerk add a row, change its part or
 * delete it. refrescar fills the grid's rows in memory from tabla_.consulta, while the edits go
 * through tabla_.filas, filtered by plate, document type and number. The form has two faces, the
 * list and the entry, and agregando_ tells Cmd_Aceptar_Click whether the entry is a new row or a
 * change. The plate comes from the opening screen at the first activation, before the list is
 * read. Outside a consultation, Cmd_Salir_Click lets the clerk out when the listed parts add up to
 * 100 or no co-owner is listed.
 */
#include "registry/Frm_Condominos.h"

#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Text.h"
#include "registry/Padron.h"
#include "registry/Reglas_de_Ingreso.h"

namespace registry {

namespace {

using forms::MsgBoxResult;
using forms::MsgBoxStyle;

// A part as the grid and the part box show it: with the decimal comma, no needless decimals.
std::string Texto_Parte(float parte) {
    return basic::Format(parte);
}

} // namespace

// Blanks around the text are dropped first. The range is not tested here: "150" comes back as 150,
// and txtParte_LostFocus is where it is held against the limits.
std::optional<float> Leer_Parte(const std::string& texto) {
    const std::string limpio = basic::Trim(texto);
    // IsNumeric has to come before CSng, because the handler below catches an overflow and no
    // other conversion error.
    if (limpio.empty() || !basic::IsNumeric(limpio)) {
        return std::nullopt;
    }
    try {
        return basic::CSng(limpio);
    } catch (const basic::OverflowError&) {
        // A number no part can hold (a pasted "1e39") is no part either.
        return std::nullopt;
    }
}

// The boxes handed to titular_ are declared before it in the class, so they are already built when
// it receives them. vehiculo_ holds references to the opening screen's boxes, which must outlive
// this form; tabla_ is a copy, though the texts it points to are not.
Frm_Condominos::Frm_Condominos(core::Program& program, Vehiculo_del_Editor vehiculo,
                               const Tabla_Condominos& tabla)
    : Form(program.Host(), tabla.formulario, tabla.titulo), program_(program), vehiculo_(vehiculo),
      tabla_(tabla), titular_(program, {TxtCoddoc,
                                        Dcbo_Documentos,
                                        txtNroDoc,
                                        txtNombre,
                                        Tipo_Invalido::Vaciar,
                                        {20, 23, 27, 30, 33},
                                        Control_CUIT::Verificar_y_Avisar,
                                        nullptr}),
      filas_(std::make_shared<forms::MemoryRows>(
          std::vector<std::string>{"Dominio", "CodDoc", "NroDoc", "Nombre", "Parte", "Titular"})) {
    // With no control box the clerk leaves through Salir, where the total of the parts is checked.
    SetControlBox(false);
    SetResizable(false);
    Disponer();

    Filtro_Solo_Digitos(TxtCoddoc);
    Filtro_Solo_Digitos(txtNroDoc);
    Filtro_Decimal(txtParte);
    txtParte.LostFocus = [this] { txtParte_LostFocus(); };
    Chk_Sin_Condominos.Click = [this] { Chk_Sin_Condominos_Click(); };
    Cmd_Agregar.Click = [this] { Cmd_Agregar_Click(); };
    Cmd_Modificar.Click = [this] { Cmd_Modificar_Click(); };
    Cmd_Eliminar.Click = [this] { Cmd_Eliminar_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    // Drops the entry: nothing typed has been written yet, so rereading the rows and showing the
    // list is enough.
    Cmd_Cancelar.Click = [this] {
        refrescar();
        Mostrar_Lista(true);
    };
    // Escape presses Salir by default; CancelButton() puts Cmd_Cancelar in its place while an
    // entry is open.
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Cmd_Salir_Click(); };
}

// Labels are numbered in the order they are created by the one counter `siguiente`. It is local,
// so the callback given to titular_.Disponer is good just for the length of that call.
void Frm_Condominos::Disponer() {
    int siguiente = 0;
    auto rotulo = [this, &siguiente](forms::Container& donde, const char* texto, int fila,
                                     int columna) {
        forms::Label& l = lblFieldLabel.Add(donde, siguiente++);
        l.SetCaption(texto);
        l.Place(fila, columna);
    };
    Chk_Sin_Condominos.SetCaption("Sin Condominos");
    Chk_Sin_Condominos.Place(0, 0);
    // The columns are named as those of filas_, and the handlers read the cells by position: 1 is
    // CodDoc, 2 NroDoc and 3 Nombre. A change of order has to be made in filas_, in refrescar and
    // in those handlers too.
    DataGrid1.SetColumns({{"Dominio", "Dominio", 9},
                          {"CodDoc", "CodDoc", 6},
                          {"NroDoc", "NroDoc", 11},
                          {"Nombre", "Nombre", 30},
                          {"Parte", "Parte", 9, {}, forms::Alignment::Right},
                          {"Titular", "Titular", 9}});
    DataGrid1.SetRowSource(filas_);
    DataGrid1.SetWidthChars(84);
    DataGrid1.Place(1, 0, 1, 4);
    Cmd_Agregar.SetCaption("Agregar");
    Cmd_Agregar.Place(2, 0);
    Cmd_Eliminar.SetCaption("Eliminar");
    Cmd_Eliminar.Place(2, 1);
    Cmd_Modificar.SetCaption("Modificar Parte");
    Cmd_Modificar.Place(2, 2);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(2, 3);

    Fra_Datos.Place(3, 0, 1, 4);
    Fra_Datos.SetVisible(false);
    titular_.Disponer(
        [&](const char* texto, int fila, int columna) { rotulo(Fra_Datos, texto, fila, columna); });
    rotulo(Fra_Datos, "Parte:", 3, 0);
    // Five characters hold "12,55" or "100", but not "100,00".
    txtParte.SetMaxLength(5);
    txtParte.Place(3, 1).SetWidthChars(7);
    rotulo(Fra_Datos, "%", 3, 2);
    Fra_aceptar_cancelar.SetBorder(false);
    Fra_aceptar_cancelar.SetVisible(false);
    Fra_aceptar_cancelar.Place(4, 0, 1, 4);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetToolTipText("Aceptar");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(0, 1);
}

// Arms the first activation. Later activations of the same load must not read the plate and the
// tick again, or they would undo what the clerk has ticked meanwhile.
void Frm_Condominos::Form_Load() {
    primeraActivacion_ = true;
}

void Frm_Condominos::Form_Activate() {
    if (!primeraActivacion_) {
        return;
    }
    primeraActivacion_ = false;
    dominio_ = vehiculo_.txtDominioNvo.Text();
    Chk_Sin_Condominos.SetValue(vehiculo_.Chk_Sin_Condominos.Value());
    // Option 1 is the consultation, so the list comes without its three edit buttons.
    if (program_.Globales().Opcion_Actual == 1) {
        Mostrar_Lista(false);
    } else {
        Mostrar_Lista(true);
    }
    // Last, because with no rows refrescar hides Modificar and Eliminar, and Mostrar_Lista(true)
    // after it would show them again.
    refrescar();
}

// Both the type and the number must match. The opening screen's boxes are read at each call, so
// the answer follows what they hold at that moment.
bool Frm_Condominos::Es_Titular(const data::Value& codDoc, const data::Value& nroDoc) const {
    return codDoc == Numero_o_Nulo(vehiculo_.TxtCoddoc) &&
           nroDoc == Numero_o_Nulo(vehiculo_.txtNroDoc);
}

// The name a co-owner row is listed under: the screen's owner's as typed there, any other's as
// the owner register holds it; a row of a person the register lacks is not listed.
std::optional<std::string> Frm_Condominos::Nombre_Listado(data::Recordset& rs) const {
    // Tested before the null name: the screen's owner may not be in the register until the screen
    // is saved, and his row would otherwise drop out of the list.
    if (Es_Titular(rs["CodDoc"].Get(), rs["NroDoc"].Get())) {
        return vehiculo_.txtNombre.Text();
    }
    if (rs["Nombre"].IsNull()) {
        return std::nullopt;
    }
    return rs["Nombre"].AsText();
}

// Rebuilds the list from nothing, so it can be called after any edit. Rows without a name from
// Nombre_Listado are skipped here and in the total of Cmd_Salir_Click, which keeps the sum equal
// to what the clerk sees.
void Frm_Condominos::refrescar() {
    data::Recordset& rs = Filas_del_Dominio(program_, tabla_.consulta, dominio_);
    filas_->Clear();
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::optional<std::string> nombre = Nombre_Listado(rs);
        if (!nombre) {
            continue;
        }
        // The cells follow the column order of filas_. The part is rounded to two decimals and
        // gets " %" for display, which is why Cmd_Modificar_Click takes it from the stored row and
        // not from this text.
        filas_->AddRow({rs["Dominio"].AsText(), rs["CodDoc"].AsText(), rs["NroDoc"].AsText(),
                        *nombre, basic::Format(rs["Parte"].AsSingle(), "0.00") + " %",
                        basic::Format(rs["Titular"].AsBool())});
    }
    // This hides the two buttons that need a row; bringing them back is left to Mostrar_Lista.
    if (filas_->RowCount() == 0) {
        Cmd_Modificar.SetVisible(false);
        Cmd_Eliminar.SetVisible(false);
    }
}

void Frm_Condominos::Mostrar_Lista(bool conBotones) {
    DataGrid1.SetVisible(true);
    Fra_Datos.SetVisible(false);
    Fra_aceptar_cancelar.SetVisible(false);
    Cmd_Agregar.SetVisible(conBotones);
    Cmd_Modificar.SetVisible(conBotones);
    Cmd_Eliminar.SetVisible(conBotones);
}

void Frm_Condominos::Mostrar_Entrada() {
    DataGrid1.SetVisible(false);
    Fra_Datos.SetVisible(true);
    Fra_aceptar_cancelar.SetVisible(true);
}

// The visibility of the Aceptar/Cancelar frame is the sign that an entry is open, so whatever
// shows or hides Fra_Datos must do the same with that frame.
forms::CommandButton* Frm_Condominos::CancelButton() {
    return Fra_aceptar_cancelar.Visible() ? &Cmd_Cancelar : Form::CancelButton();
}

// Shows the message first and then moves the focus to the box at fault. It does not stop the
// caller, which has to return by itself.
void Frm_Condominos::Error(const char* mensaje, forms::Control& foco, const char* titulo) {
    MsgBox(mensaje, MsgBoxStyle::Critical, titulo);
    foco.SetFocus();
}

void Frm_Condominos::Chk_Sin_Condominos_Click() {
    if (!Chk_Sin_Condominos.Checked()) {
        Cmd_Agregar.SetVisible(true);
        return;
    }
    // The rows are read again before counting, so the tick is judged on what the table holds now.
    // With rows left the box goes back to unticked; with none, Agregar is hidden, as a co-owner
    // would contradict the tick.
    refrescar();
    if (filas_->RowCount() > 0) {
        MsgBox(kPrimeroElimineTodos, MsgBoxStyle::Critical, "Error");
        Chk_Sin_Condominos.SetValue(forms::vbUnchecked);
    } else {
        Cmd_Agregar.SetVisible(false);
    }
}

void Frm_Condominos::Cmd_Agregar_Click() {
    Mostrar_Entrada();
    agregando_ = true;
    for (forms::TextBox* caja : {&TxtCoddoc, &txtNroDoc, &txtNombre, &txtParte}) {
        caja->SetText("");
    }
    // Cmd_Modificar_Click disables these four controls, so a new entry after a change has to open
    // them again.
    for (forms::Control* control : std::initializer_list<forms::Control*>{
             &txtNombre, &Dcbo_Documentos, &TxtCoddoc, &txtNroDoc}) {
        control->SetEnabled(true);
    }
    Dcbo_Documentos.SetBoundText("-1");
}

void Frm_Condominos::Cmd_Modificar_Click() {
    const int fila = DataGrid1.Row();
    if (fila >= 0) {
        TxtCoddoc.SetText(filas_->Text(fila, 1));
        Dcbo_Documentos.SetBoundText(filas_->Text(fila, 1));
        txtNroDoc.SetText(filas_->Text(fila, 2));
        txtNombre.SetText(filas_->Text(fila, 3));
        // The part as stored, with the decimal comma.
        data::Recordset& rs = core::Reejecutar(program_, tabla_.filas);
        // The three values are the key of a row: the plate kept by the form, and the type and
        // number turned back from the grid's text into numbers.
        rs.SetFilter("Dominio = ? and CodDoc = ? and NroDoc = ?",
                     {data::Value(dominio_),
                      data::Value(Leer_Entero(filas_->Text(fila, 1)).value_or(0)),
                      data::Value(Leer_Entero(filas_->Text(fila, 2)).value_or(0))});
        // If the row is gone by now the part box is left empty, and Cmd_Aceptar_Click refuses the
        // entry until a part is typed.
        txtParte.SetText(rs.Eof() ? std::string() : Texto_Parte(rs["Parte"].AsSingle()));
        // The key and the name are closed, leaving the part to be changed; with the key fixed,
        // Cmd_Aceptar_Click finds the same row again.
        for (forms::Control* control : std::initializer_list<forms::Control*>{
                 &Dcbo_Documentos, &TxtCoddoc, &txtNroDoc, &txtNombre}) {
            control->SetEnabled(false);
        }
    }
    Mostrar_Entrada();
    agregando_ = false;
}

void Frm_Condominos::Cmd_Eliminar_Click() {
    const int fila = DataGrid1.Row();
    if (fila < 0) {
        MsgBox(kSeleccionarNuevamente, MsgBoxStyle::Critical, "");
    } else {
        const data::Value codDoc(Leer_Entero(filas_->Text(fila, 1)).value_or(0));
        const data::Value nroDoc(Leer_Entero(filas_->Text(fila, 2)).value_or(0));
        // The second button is the default, so a plain Enter answers No and the row stays.
        if (MsgBox(kConfirmaEliminarCondomino,
                   MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
                   "Confiramar") == MsgBoxResult::Yes) {
            data::Recordset& rs = core::Reejecutar(program_, tabla_.filas);
            rs.SetFilter("Dominio = ? and CodDoc = ? and NroDoc = ?",
                         {data::Value(dominio_), codDoc, nroDoc});
            // Each deletion lowers the count under the filter, so the cursor is put back on the
            // first remaining row until none is left. If the same key were stored twice, both rows
            // would go.
            while (rs.RecordCount() > 0) {
                rs.MoveFirst();
                rs.Delete();
            }
        }
    }
    refrescar();
}

// The checks run in order and the first that fails ends the method, so nothing is written until
// the type, number, part, name and key have all passed.
void Frm_Condominos::Cmd_Aceptar_Click() {
    const std::optional<std::int64_t> codigo = Leer_Entero(TxtCoddoc.Text());
    if (!codigo) {
        Error(kCodigoIncorrecto, TxtCoddoc);
        return;
    }
    // A type code beginning with 3, such as 30, is taken as a company's. A company that is the
    // owner may not be its own co-owner, while an owner with code 20 passes this check and may
    // hold a part.
    if (basic::Left(TxtCoddoc.Text(), 1) == "3" && TxtCoddoc.Text() == vehiculo_.TxtCoddoc.Text() &&
        txtNroDoc.Text() == vehiculo_.txtNroDoc.Text()) {
        Error(kEmpresaComoCondomino, TxtCoddoc, "Error");
        return;
    }
    const std::optional<std::int64_t> numero = Leer_Entero(txtNroDoc.Text());
    if (!numero) {
        Error(kNroIncorrecto, txtNroDoc);
        return;
    }
    const std::optional<float> parte = Leer_Parte(txtParte.Text());
    if (!parte) {
        Error(kParteIncorrecta, txtParte);
        return;
    }
    // Trimmed to see whether anything but blanks was typed.
    const std::string nombre = basic::Trim(txtNombre.Text());
    if (nombre.empty()) {
        Error(kSinNombre, txtNombre);
        return;
    }

    const data::Value codDoc(static_cast<long long>(*codigo));
    const data::Value nroDoc(static_cast<long long>(*numero));
    data::Recordset& rs = core::Reejecutar(program_, tabla_.filas);
    rs.SetFilter("Dominio = ? and CodDoc = ? and NroDoc = ?",
                 {data::Value(dominio_), codDoc, nroDoc});
    const long filas = rs.RecordCount();
    // Adding needs the key to be free, so one match is refused. A change needs exactly one match:
    // with two it would be unclear which row to write, and with none there is nothing to change.
    if ((agregando_ && filas > 0) || (!agregando_ && filas > 1)) {
        MsgBox(kClaveRepetida);
        return;
    }
    if (!agregando_ && filas == 0) {
        MsgBox(kRegistroNoEncontrado);
        return;
    }
    // AddNew makes the new row the current one; in a change the current row is the single one the
    // filter found. The assignments below serve both.
    if (agregando_) {
        rs.AddNew();
    }
    rs["Dominio"] = dominio_;
    rs["CodDoc"] = codDoc;
    rs["NroDoc"] = nroDoc;
    rs["Parte"] = *parte;
    rs.Update();

    // The co-owner in the owner register, added or renamed; the screen's owner is written there by
    // the screen's save, under the name typed on the screen.
    if (!Es_Titular(codDoc, nroDoc)) {
        Registrar_Condomino(codDoc, nroDoc);
    }

    // After Registrar_Condomino, because the list takes the names from the owner register: a
    // person new to it would not be listed if the rows were read earlier.
    refrescar();
    Mostrar_Lista(true);
    agregando_ = false;
}

// Adds the person when the register has no row for this type and number, and otherwise writes just
// when the name differs from the box, so an unchanged name costs no update. The register holds the
// name for the whole program, so a rename here shows wherever that person is listed.
void Frm_Condominos::Registrar_Condomino(const data::Value& codDoc, const data::Value& nroDoc) {
    data::Recordset& contrib = core::Reejecutar(program_, "C_Contrib");
    contrib.SetFilter("CodDoc = ? and NroDoc = ?", {codDoc, nroDoc});
    if (contrib.Eof()) {
        contrib.AddNew();
        contrib["CodDoc"] = codDoc;
        contrib["NroDoc"] = nroDoc;
        contrib["nombre"] = txtNombre.Text();
        contrib.Update();
    } else if (contrib["nombre"].AsText() != txtNombre.Text()) {
        contrib["nombre"] = txtNombre.Text();
        contrib.Update();
    }
}

void Frm_Condominos::Cmd_Salir_Click() {
    // A consultation changes nothing: the editor always lets the clerk out.
    if (program_.Globales().Opcion_Actual == 1) {
        Unload();
        return;
    }
    data::Recordset& rs = Filas_del_Dominio(program_, tabla_.consulta, dominio_);
    // Added as the single-precision numbers they are, row after row.
    float suma = 0.0F;
    long filas = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        // A row left out of the list counts neither in the sum nor in the number of rows.
        if (Nombre_Listado(rs)) {
            suma += rs["Parte"].AsSingle();
            ++filas;
        }
    }
    // Co-owners and the tick exclude each other, so this comes before the sum, even when the parts
    // make 100. With quitarPrimero false the message opens with kCondominosYCasilla, with true it
    // opens with kQuiteCondominos.
    if (filas > 0 && Chk_Sin_Condominos.Checked()) {
        const std::string primera = tabla_.quitarPrimero ? kQuiteCondominos : kCondominosYCasilla;
        const std::string segunda = tabla_.quitarPrimero ? kCondominosYCasilla : kQuiteCondominos;
        MsgBox(primera + "\r\n" + segunda, MsgBoxStyle::Critical, "Error");
        refrescar();
        return;
    }
    // Parts of 62,5 and 37,5 let the clerk out; 60 and 30 add up to 90 and are refused below.
    if (filas > 0 && suma == 100.0F) {
        Unload();
        return;
    }
    if (filas > 0) {
        MsgBox(kSumaDebeSer100, MsgBoxStyle::Critical, "error");
        refrescar();
        return;
    }
    // Reached when no co-owner is listed: the tick, set or not, goes back to the opening screen.
    vehiculo_.Chk_Sin_Condominos.SetValue(Chk_Sin_Condominos.Value());
    core::Cursor_Normal(program_);
    Unload();
}

void Frm_Condominos::txtParte_LostFocus() {
    // An empty box is let through, so the clerk can leave it without having typed a part;
    // Cmd_Aceptar_Click still asks for one.
    if (txtParte.Text().empty()) {
        return;
    }
    const std::optional<float> parte = Leer_Parte(txtParte.Text());
    // A missing value is tested first, since reading *parte without one is undefined. 0 is refused
    // and 100 is accepted; after a refusal the box is emptied and takes the focus back.
    if (!parte || !(*parte > 0.0F) || *parte > 100.0F) {
        MsgBox(kParteFueraDeRango, MsgBoxStyle::Critical, "error");
        txtParte.SetText("");
        txtParte.SetFocus();
    }
}

} // namespace registry
