/*
 * Lets the clerk choose a make and model from a grid bound to the shared C_MarMod recordset, and
 * leaves the choice in the program's MarMod globals. The filter buttons change the recordset's
 * filter, and the grid follows because it shows that same recordset. Accepting fills the globals
 * and cancelling empties the two codes, which is how Elegir_Marca_y_Modelo tells the outcomes
 * apart. Describir_Marca_Modelo goes the other way, from codes already in the boxes to their
 * description.
 */
#include "registry/Frm_MarMod.h"

#include "core/Adaptador_Recordset.h"
#include "core/Consultas.h"
#include "core/Listas.h"
#include "core/Program.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"

#include <string>

namespace registry {

namespace {

// These are both the field names and the headings of the grid, and Disponer pairs them by position
// with its widths.
const std::vector<std::string> kColumnasMarMod = {"CodMar",  "CodMod",    "Nombre", "Tipo",
                                                  "SubTipo", "Categoria", "SubCat", "Peso"};

// A code typed in a filter box, compared as a number; a text that is not one (pasted) is bound as
// it is and matches no row.
data::Value Valor_Codigo(const std::string& texto) {
    const std::optional<std::int64_t> valor = Leer_Entero(texto);
    return valor ? data::Value(static_cast<long long>(*valor)) : data::Value(texto);
}

} // namespace

Frm_MarMod::Frm_MarMod(core::Program& program)
    : Form(program.Host(), "Frm_MarMod", "Marca y Modelo"), program_(program) {
    // Without a control box the form is left by Aceptar or Cancelar, and each of them leaves the
    // globals in a state the caller can read.
    SetControlBox(false);
    Disponer();

    Filtro_Solo_Digitos(Txt_codmar);
    Filtro_Solo_Digitos(txt_codmod);
    Cmd_ir2.Click = [this] { Cmd_ir2_Click(); };
    Cmd_ir3.Click = [this] { Cmd_ir3_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    // A double click on a row, or Enter on it, accepts it as Aceptar does (a make's own row is
    // refused).
    DbG_MarMod.DblClick = [this] { Cmd_Aceptar_Click(); };
    DbG_MarMod.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == forms::vbKeyReturn) {
            // The key is consumed before the row is accepted, since accepting may unload the form.
            KeyAscii = 0;
            Cmd_Aceptar_Click();
        }
    };
    Cmd_Cancelar.SetCancel(true);
    Cmd_Cancelar.Click = [this] { Cmd_Cancelar_Click(); };
}

void Frm_MarMod::Disponer() {
    Label1.SetCaption(
        "Seleccione marca y modelo (Puede ayudarse filtrando mediante los casilleros de abajo)");
    Label1.SetFontBold(true);
    Label1.Place(0, 0, 1, 2);

    // Widths in characters, in the order of kColumnasMarMod: the names wide enough to be read
    // whole.
    const int anchos[] = {8, 8, 28, 6, 8, 10, 8, 8};
    std::vector<forms::GridColumn> columnas;
    // The loop runs over the names and indexes the widths, so a ninth column needs a ninth width
    // or the read goes past the end of the array.
    for (std::size_t i = 0; i < kColumnasMarMod.size(); ++i) {
        forms::GridColumn c{kColumnasMarMod[i], kColumnasMarMod[i]};
        c.widthChars = anchos[i];
        columnas.push_back(c);
    }
    DbG_MarMod.SetColumns(std::move(columnas));
    DbG_MarMod.SetWidthChars(100);
    DbG_MarMod.Place(1, 0, 1, 2);

    Frame1.SetCaption("Filtrar");
    Frame1.Place(2, 0, 1, 2);
    lblCodMar.SetCaption("Cod. Marca:");
    lblCodMar.Place(0, 0);
    Txt_codmar.SetMaxLength(3);
    Txt_codmar.Place(0, 1).SetWidthChars(5);
    lblCodMod.SetCaption("Cod. Modelo:");
    lblCodMod.Place(0, 2);
    txt_codmod.SetMaxLength(4);
    txt_codmod.Place(0, 3).SetWidthChars(6);
    Cmd_ir2.SetCaption("Ir...");
    Cmd_ir2.Place(0, 4);
    lblNombre.SetCaption("Nombre del modelo: (x Ej Duna):");
    lblNombre.Place(1, 0, 1, 2);
    Txt_Nombre.SetMaxLength(20);
    Txt_Nombre.Place(1, 2, 1, 2).SetWidthChars(22);
    Cmd_ir3.SetCaption("Ir...");
    Cmd_ir3.SetToolTipText("Muestra sólo aquellos en donde la palabra esté incluida en el nombre");
    Cmd_ir3.Place(1, 4);

    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetToolTipText("Aceptar");
    Cmd_Aceptar.Place(3, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(3, 1);
}

// Cmd_Aceptar_Click leaves the shared recordset filtered on the chosen model, so each opening runs
// the command again and sets a filter of its own.
void Frm_MarMod::Form_Load() {
    core::Ligar_Grilla(DbG_MarMod, core::Reejecutar(program_, "C_MarMod"));
    // Every row passes, the makes' own rows (model 0) included.
    Filtrar("CodMod <> -1 ");
}

// The values take the place of the question marks in order. Each call replaces the filter before
// it: the code search and the name search do not add up.
void Frm_MarMod::Filtrar(std::string_view filtro, std::vector<data::Value> valores) {
    data::Recordset& rs = program_.DataEnvironment1().rs("C_MarMod");
    rs.SetFilter(filtro, std::move(valores));
}

// A blank box sets no condition: make 12 with model 5 asks for both, make 12 alone lists all its
// models, and two blank boxes lift the filter.
void Frm_MarMod::Cmd_ir2_Click() {
    const std::string marca = basic::Trim(Txt_codmar.Text());
    const std::string modelo = basic::Trim(txt_codmod.Text());
    if (!marca.empty() && !modelo.empty()) {
        Filtrar("CodMar = ? and CodMod = ?", {Valor_Codigo(marca), Valor_Codigo(modelo)});
    } else if (!marca.empty()) {
        Filtrar("CodMar = ?", {Valor_Codigo(marca)});
    } else if (!modelo.empty()) {
        Filtrar("CodMod = ?", {Valor_Codigo(modelo)});
    } else {
        Filtrar("");
    }
}

// "Duna" becomes "*Duna*" and so matches anywhere in the name. The code boxes are not looked at
// here.
void Frm_MarMod::Cmd_ir3_Click() {
    const std::string palabra = basic::Trim(Txt_Nombre.Text());
    if (palabra.empty()) {
        Filtrar("");
        return;
    }
    // The word is a bound value between the pattern's two ends: "*", "%", "_" and quotes in it
    // are plain characters.
    Filtrar("Nombre like ?", {data::Value("*" + palabra + "*")});
}

void Frm_MarMod::Cmd_Aceptar_Click() {
    // The grid's current row is the recordset's.
    if (DbG_MarMod.Row() < 0) {
        return;
    }
    data::Recordset& rs = program_.DataEnvironment1().rs("C_MarMod");
    auto campo = [&rs](const char* nombre) { return rs.Fields(nombre).AsText(); };
    // Model 0 is the make's own row and no model. A code that cannot be read as a number gives an
    // empty optional, which does not equal 0, so it is not taken for a make.
    if (Leer_Entero(campo("CodMod")) == 0) {
        MsgBox(kNoSePuedeElegirMarca, forms::MsgBoxStyle::Critical, "Error");
        return;
    }

    core::Variables_globales& g = program_.Globales();
    const std::string modelo = campo("Nombre");
    g.MarMod_CodMar = campo("CodMar");
    g.MarMod_CodMod = campo("CodMod");
    g.MarMod_Tipo = campo("Tipo");
    // Four fields run together, for example "A", "1", "B" and "2" into "A1B2".
    // Elegir_Marca_y_Modelo cuts them apart again one character at a time, so each field has to be
    // exactly one character long.
    g.MarMod_Clase = campo("Tipo") + campo("SubTipo") + campo("Categoria") + campo("SubCat");

    // The make's own row gives the make's name. Without it the model's name stands alone, and no
    // name of an earlier choice is left behind.
    const auto marca = core::Leer_Comando(program_, "C_MarMod", "CodMar = ? and CodMod = 0",
                                          {Valor_Codigo(g.MarMod_CodMar)});
    g.MarMod_Modelo = modelo;
    if (!marca->Eof()) {
        g.MarMod_Marca = marca->Fields("Nombre").AsText();
        g.MarMod_Descripcion = g.MarMod_Marca + " " + modelo;
    } else {
        g.MarMod_Marca.clear();
        g.MarMod_Descripcion = modelo;
    }

    // The shared recordset is left on the chosen model, for the callers that read it.
    program_.DataEnvironment1()
        .rs("C_MarMod")
        .SetFilter("CodMar = ? and CodMod = ?",
                   {Valor_Codigo(g.MarMod_CodMar), Valor_Codigo(g.MarMod_CodMod)});
    Unload();
}

// The empty codes are the sign of a cancelled choice. The make, model, description and class of an
// earlier choice stay in the globals, so callers should read those only after a choice was made.
void Frm_MarMod::Cmd_Cancelar_Click() {
    core::Variables_globales& g = program_.Globales();
    g.MarMod_CodMar.clear();
    g.MarMod_CodMod.clear();
    g.MarMod_Tipo.clear();
    Unload();
}

// ShowModal returns once the chooser has closed, so the globals already hold the outcome when they
// are read.
bool Elegir_Marca_y_Modelo(core::Program& program) {
    Frm_MarMod chooser(program);
    chooser.ShowModal();
    const core::Variables_globales& g = program.Globales();
    return !g.MarMod_CodMar.empty() && !g.MarMod_CodMod.empty();
}

// The boxes are written after a choice; a cancelled one leaves them as they were.
bool Elegir_Marca_y_Modelo(core::Program& program, const Cajas_Marca_Modelo& cajas) {
    if (!Elegir_Marca_y_Modelo(program)) {
        return false;
    }
    const core::Variables_globales& g = program.Globales();
    cajas.codMar.SetText(g.MarMod_CodMar);
    cajas.codMod.SetText(g.MarMod_CodMod);
    cajas.descripcion.SetCaption(g.MarMod_Descripcion);
    for (int i = 0; i < 4; ++i) {
        // Mid counts from 1, hence i + 1: with "A1B2", i = 2 takes "B".
        cajas.clase[i]->SetText(basic::Mid(g.MarMod_Clase, i + 1, 1));
    }
    return true;
}

// The class comes from the caller and not from the model's row, so a vehicle can be shown with the
// class recorded for it.
void Describir_Marca_Modelo(core::Program& program, const Cajas_Marca_Modelo& cajas,
                            const std::array<std::string, 4>& clase) {
    const std::optional<std::int64_t> marca = Leer_Entero(cajas.codMar.Text());
    const std::optional<std::int64_t> modelo = Leer_Entero(cajas.codMod.Text());
    // With a code missing or unreadable nothing is looked up, and the description and class boxes
    // keep what they show.
    if (!marca || !modelo) {
        return;
    }
    data::Recordset& mm = core::Reejecutar(program, "C_MarMod");
    mm.SetFilter("CodMar = ? and codmod = 0", {static_cast<long long>(*marca)});
    // Copied into a string before the next filter moves the same recordset to the model's row. A
    // make without a row of its own gives an empty name.
    const std::string nombreMarca = mm.Eof() ? "" : mm["nombre"].AsText();
    mm.SetFilter("CodMar = ? and codmod = ?",
                 {static_cast<long long>(*marca), static_cast<long long>(*modelo)});
    // An unknown model clears the description, so no earlier one stays beside the new codes; the
    // class boxes are left alone.
    if (mm.Eof()) {
        cajas.descripcion.SetCaption("");
        return;
    }
    cajas.descripcion.SetCaption(nombreMarca + " " + mm["nombre"].AsText());
    for (int i = 0; i < 4; ++i) {
        cajas.clase[i]->SetText(clase[i]);
    }
}

} // namespace registry
