/*
 * Looks vehicles up by their owner's document type, document number or name through one recordset,
 * `Cvehiculos_deuda`, which the program holds and the grid shows. Loading the form executes it
 * unfiltered and binds it; Aplicar turns the ticked boxes into a filter, executes it again and
 * binds it afresh; unloading detaches the grid and closes it. The ticks, not the enabled state of
 * the inputs, decide what is filtered.
 */
#include "registry/Frm_buscar_vehiculos.h"

#include "core/Adaptador_Recordset.h"
#include "core/Listas.h"
#include "core/Program.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"

#include <string>
#include <vector>

namespace registry {

namespace {

// Each name serves as both texts of its column in Disponer, where the widths in `anchos` are
// matched to it by position. Adding, removing or moving a name here needs the same change there:
// ten names, ten widths.
const std::vector<std::string> kColumnasBusqueda = {
    "Dominio", "Otro_Dominio", "Tipo_Doc",          "Nro_Documento", "Nombre_y_Apellido",
    "Marca",   "Modelo",       "Desc_Marca_Modelo", "CodEstado",     "CodDoc"};

} // namespace

Frm_buscar_vehiculos::Frm_buscar_vehiculos(core::Program& program)
    : Form(program.Host(), "Frm_buscar_vehiculos", "Consulta de Vehículos x Contribuyente"),
      program_(program) {
    SetControlBox(false);
    SetResizable(false);
    Disponer();
    core::Ligar_Lista(Dbc_Documentos,
                      core::Filas_de_Comando(program_, "C_Documentos", {"CodDoc", "NombreC"}),
                      "NombreC", "CodDoc");
    Filtro_Solo_Digitos(Txt_Nrodoc);
    // Unticking disables the input but does not clear it; Cmd_Aplicar_Click ignores what is left
    // there, since it asks each box for its tick first.
    Chk_CodDoc.Click = [this] { Dbc_Documentos.SetEnabled(Chk_CodDoc.Checked()); };
    Chk_NroDoc.Click = [this] { Txt_Nrodoc.SetEnabled(Chk_NroDoc.Checked()); };
    Chk_Nombre.Click = [this] { Txt_NyApellido.SetEnabled(Chk_Nombre.Checked()); };
    Txt_NyApellido.LostFocus = [this] { Txt_NyApellido_LostFocus(); };
    Cmd_ayuda.Click = [this] { Cmd_ayuda_Click(); };
    Cmd_Aplicar.Click = [this] { Cmd_Aplicar_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_buscar_vehiculos::Disponer() {
    std::vector<forms::GridColumn> columnas;
    const int anchos[] = {9, 12, 9, 14, 30, 6, 7, 26, 10, 7};
    for (std::size_t i = 0; i < kColumnasBusqueda.size(); ++i) {
        columnas.push_back({kColumnasBusqueda[i], kColumnasBusqueda[i], anchos[i]});
    }
    DbG_Vehiculos.SetColumns(std::move(columnas));
    DbG_Vehiculos.SetWidthChars(forms::kWidestGridChars);
    DbG_Vehiculos.Place(0, 0, 1, 6);
    Chk_CodDoc.SetCaption("Tipo Doc:");
    Chk_CodDoc.Place(1, 0);
    Dbc_Documentos.Place(1, 1).SetWidthChars(12);
    Chk_NroDoc.SetCaption("Nro. Doc.:");
    Chk_NroDoc.Place(1, 2);
    Txt_Nrodoc.SetMaxLength(9);
    Txt_Nrodoc.SetEnabled(false);
    Txt_Nrodoc.Place(1, 3).SetWidthChars(11);
    Chk_Nombre.SetCaption("Apellido y Nombre:");
    Chk_Nombre.Place(2, 0);
    Txt_NyApellido.SetEnabled(false);
    Txt_NyApellido.Place(2, 1, 1, 3).SetWidthChars(30);
    Cmd_ayuda.SetCaption("?");
    Cmd_ayuda.Place(2, 4);
    Cmd_Aplicar.SetCaption("Aplicar");
    Cmd_Aplicar.Place(1, 4);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(1, 5, 2, 1);
}

void Frm_buscar_vehiculos::Form_Load() {
    core::Reejecutar(program_, "Cvehiculos_deuda");
    Mostrar_Filas();
}

void Frm_buscar_vehiculos::Mostrar_Filas() {
    core::Ligar_Grilla(DbG_Vehiculos, program_.DataEnvironment1().rs("Cvehiculos_deuda"));
}

// The whole roll is read in pages while the grid shows it; closed when the clerk leaves, it is
// not read to its end before the next write of the program (nothing else reads it without
// executing it again).
void Frm_buscar_vehiculos::Form_Unload(bool& /*Cancel*/) {
    // The grid lets go of the rows before the recordset under it is closed.
    DbG_Vehiculos.SetRowSource(nullptr);
    program_.DataEnvironment1().rs("Cvehiculos_deuda").Close();
}

void Frm_buscar_vehiculos::Cmd_Aplicar_Click() {
    // A box ticked without its value would narrow on nothing: the clerk is told, the list stays.
    if (Chk_CodDoc.Checked() && Dbc_Documentos.BoundText().empty()) {
        MsgBox(kElegirTipoDocumento, forms::MsgBoxStyle::Critical, "Error");
        return;
    }
    if (Chk_NroDoc.Checked() && basic::Trim(Txt_Nrodoc.Text()).empty()) {
        MsgBox(kIngresarNroDocumento, forms::MsgBoxStyle::Critical, "Error");
        return;
    }
    std::string filtro;
    std::vector<data::Value> valores;
    // Adds a condition and its value together, so that the n-th `?` keeps meeting the n-th value.
    // Type 1 and the name Pere* give `CodDoc = ? and Nombre_y_Apellido like ?` with the values 1
    // and Pere*.
    auto condicion = [&](const char* texto, data::Value valor) {
        filtro += (filtro.empty() ? "" : " and ") + std::string(texto);
        valores.push_back(std::move(valor));
    };
    if (Chk_CodDoc.Checked()) {
        condicion("CodDoc = ?",
                  static_cast<long long>(Leer_Entero(Dbc_Documentos.BoundText()).value_or(0)));
    }
    if (Chk_NroDoc.Checked()) {
        // Blank text was refused above; this catches text that does not read as a whole number.
        // Returning here leaves the list as it was, because the command is executed again only
        // once the whole filter is built.
        const std::optional<std::int64_t> numero = Leer_Entero(Txt_Nrodoc.Text());
        if (!numero) {
            MsgBox(kIngresarNroDocumento, forms::MsgBoxStyle::Critical, "Error");
            return;
        }
        condicion("Nro_Documento = ?", static_cast<long long>(*numero));
    }
    if (Chk_Nombre.Checked()) {
        condicion("Nombre_y_Apellido like ?", Txt_NyApellido.Text());
    }
    // Executed afresh and narrowed before anything is read: SQLite selects the rows, read once.
    data::Recordset& rs = core::Reejecutar(program_, "Cvehiculos_deuda");
    if (!filtro.empty()) {
        rs.SetFilter(filtro, std::move(valores));
    }
    Mostrar_Filas();
}

void Frm_buscar_vehiculos::Txt_NyApellido_LostFocus() {
    const std::string texto = Txt_NyApellido.Text();
    const std::int64_t largo = basic::Len(texto);
    bool mal = false;
    // Positions count from 1, and the first and last are skipped because an asterisk may stand
    // there. In *ana* (length 5) positions 2 to 4 are a, n, a and pass; in Pe*ez position 3 is
    // refused. Texts of one or two characters never enter the loop.
    for (std::int64_t i = 2; i < largo; ++i) {
        if (basic::Mid(texto, i, 1) == "*") {
            MsgBox(kComodinesMalUbicados, forms::MsgBoxStyle::Critical, "Error");
            mal = true;
        }
    }
    if (mal) {
        Txt_NyApellido.SetFocus();
    }
}

// Both patterns given as examples pass the check in Txt_NyApellido_LostFocus; a change to that
// rule needs this text changed too.
void Frm_buscar_vehiculos::Cmd_ayuda_Click() {
    MsgBox("En la casilla Apellido y Nombre puede usar el comodín * (asterisco)\r\n"
           "x Ej. Pere* busca todos los que comienzan con Pere, como ser Perez y Pereyra\r\n"
           "      *ana* busca aquellos que tengan la palabra ana en alguna posicion del nombre, "
           "como ser Ana, Juliana, Analía.",
           forms::MsgBoxStyle::Information, "Ayuda");
}

} // namespace registry
