/*
 * Fills a read-only grid of transfers and narrows it by plate or by a range of operation dates.
 * The first activation loads the unfiltered rows and selects the first filter. Choosing an entry
 * in the combo only swaps the criteria panel; the grid changes when Aplicar is clicked, which
 * checks the criteria and hands a condition with its values to Mostrar. Mostrar runs the query
 * again, so each display reflects the stored data at that moment. The column builder is a free
 * function because the screen of finalisable transfers uses it too.
 */
#include "transfers/Frm_Transferencias_Consulta.h"

#include "core/Adaptador_Recordset.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"
#include "stamps/Listas.h"

namespace transfers {

namespace {

using forms::MsgBoxStyle;

constexpr const char* kComando = "C_Transferencias_Consulta";

} // namespace

// Array order is display order. With conPresentacion the grid gets all 13 columns; without it, the
// 12 that remain after Fecha_Presentacion is skipped.
std::vector<forms::GridColumn> Columnas_Transferencias(bool conPresentacion) {
    struct Columna {
        const char* nombre;
        int ancho;
        bool fecha;
    };
    const Columna columnas[] = {{"Dominio", 9, false},
                                {"Otro_Dominio", 12, false},
                                {"Fecha_operacion", 15, true},
                                {"Fecha_Ultima_Certificacion_Firma", 31, true},
                                {"Fecha_Presentacion", 18, true},
                                {"CodMar", 7, false},
                                {"CodMod", 7, false},
                                {"Marca", 12, false},
                                {"Modelo", 16, false},
                                {"CodDoc", 7, false},
                                {"NombreC", 8, false},
                                {"NroDoc", 10, false},
                                {"Nombre_Nuevo_Duenio", 26, false}};
    std::vector<forms::GridColumn> grilla;
    for (const Columna& c : columnas) {
        // The string_view makes this a comparison of text; two const char* would compare
        // addresses.
        if (!conPresentacion && std::string_view(c.nombre) == "Fecha_Presentacion") {
            continue;
        }
        // The same string is both heading and field name, so rewording a heading here would also
        // change the field the column reads.
        forms::GridColumn g{.caption = c.nombre, .field = c.nombre, .widthChars = c.ancho};
        if (c.fecha) {
            g.format = stamps::Mostrar_Fecha;
        }
        grilla.push_back(std::move(g));
    }
    return grilla;
}

Frm_Transferencias_Consulta::Frm_Transferencias_Consulta(core::Program& program)
    : Form(program.Host(), "Frm_Transferencias_Consulta", "Consulta de Transferencias en trámite"),
      program_(program) {
    SetControlBox(false);
    SetResizable(false);
    Disponer();
    registry::Filtro_Mayusculas(Txt_Dominio);
    Txt_Dominio.LostFocus = [this] { Txt_Dominio_LostFocus(); };
    Cbo_Filtrar.Click = [this] { Cbo_Filtrar_Click(); };
    Cmd_Aplicar.Click = [this] { Cmd_Aplicar_Click(); };
    // With the control box removed, this button is the way out, and SetCancel lets Escape press it
    // as well.
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

// Accepts 0 to 2 only and does no check of its own, so callers must test a combo index first.
forms::Frame& Frm_Transferencias_Consulta::Fra_Filtrar(int i) {
    forms::Frame* marcos[] = {&Fra_Filtrar0, &Fra_Filtrar1, &Fra_Filtrar2};
    return *marcos[i];
}

void Frm_Transferencias_Consulta::Disponer() {
    DBG_Transferencias.SetColumns(Columnas_Transferencias(false));
    DBG_Transferencias.SetWidthChars(forms::kWidestGridChars);
    DBG_Transferencias.Place(0, 0, 1, 4);

    Cbo_Filtrar.SetStyle(forms::ComboStyle::DropdownList);
    // The position of each item is its meaning: it picks the panel in Cbo_Filtrar_Click and the
    // case in Cmd_Aplicar_Click. Reordering the items means changing both.
    for (const char* item : {"Todos", "Buscar Dominio", "Filtar por Fecha de Operación"}) {
        Cbo_Filtrar.AddItem(item);
    }
    Cbo_Filtrar.Place(1, 0).SetWidthChars(30);
    // The three panels share one cell, so no more than one may be visible at a time.
    for (int i = 0; i < 3; ++i) {
        Fra_Filtrar(i).SetBorder(false);
        Fra_Filtrar(i).Place(1, 1);
        Fra_Filtrar(i).SetVisible(i == 0);
    }
    Lbl_Todos.SetCaption("Todos");
    Lbl_Todos.Place(0, 0);
    Lbl_Dominio.SetCaption("Dominio:");
    Lbl_Dominio.Place(0, 0);
    Txt_Dominio.SetMaxLength(8);
    Txt_Dominio.Place(0, 1).SetWidthChars(10);
    Lbl_Desde.SetCaption("Fecha Operación Desde:");
    Lbl_Desde.Place(0, 0);
    DTP_Fecha_Operacion_Desde.Place(0, 1).SetWidthChars(12);
    Lbl_Hasta.SetCaption("Fecha Operación Hasta");
    Lbl_Hasta.Place(0, 2);
    DTP_Fecha_Operacion_Hasta.Place(0, 3).SetWidthChars(12);

    Cmd_Aplicar.SetCaption("Aplicar");
    Cmd_Aplicar.Place(1, 2);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(1, 3);
}

// Every opening starts with every transfer and the filter "Todos".
void Frm_Transferencias_Consulta::Form_Activate() {
    // Later activations stop here and keep the filter, dates and rows the user already has.
    if (!IsFirstActivation()) {
        return;
    }
    Mostrar();
    const basic::Date hoy = core::Fecha_Hoy(program_);
    DTP_Fecha_Operacion_Desde.SetValue(hoy);
    DTP_Fecha_Operacion_Hasta.SetValue(hoy);
    // Choosing the item from code shows its panel, as a click does.
    Cbo_Filtrar.SetListIndex(0);
}

// Values replace the question marks of the filter in order, so their number must match. The filter
// is set on every call, which keeps the criteria of an earlier search from lingering.
void Frm_Transferencias_Consulta::Mostrar(const char* filtro, std::vector<data::Value> valores) {
    data::Recordset& rs = core::Reejecutar(program_, kComando);
    rs.SetFilter(filtro, std::move(valores));
    core::Ligar_Grilla(DBG_Transferencias, rs);
}

void Frm_Transferencias_Consulta::Cbo_Filtrar_Click() {
    for (int i = 0; i < 3; ++i) {
        Fra_Filtrar(i).SetVisible(false);
    }
    // The index is -1 when nothing is selected; all panels then stay hidden.
    const int elegido = Cbo_Filtrar.ListIndex();
    if (elegido >= 0 && elegido < 3) {
        Fra_Filtrar(elegido).SetVisible(true);
    }
}

void Frm_Transferencias_Consulta::Cmd_Aplicar_Click() {
    switch (Cbo_Filtrar.ListIndex()) {
    case 0:
        Mostrar();
        break;
    case 1:
        // Only an empty plate is refused here; its form is checked when the box loses focus.
        if (Txt_Dominio.Text().empty()) {
            MsgBox("Debe ingresar un dominio", MsgBoxStyle::Critical);
            Txt_Dominio.SetFocus();
            return;
        }
        Mostrar("Dominio = ?", {Txt_Dominio.Text()});
        break;
    case 2: {
        // Dropping the time lets a one-day range pass whatever hours the pickers hold. For 10 to
        // 12 March the filter becomes from 10 March up to, but not including, 13 March, so an
        // operation on the 12th at 18:00 is found.
        const basic::Date desde = DTP_Fecha_Operacion_Desde.ShownDate().DatePart();
        const basic::Date hasta = DTP_Fecha_Operacion_Hasta.ShownDate().DatePart();
        if (desde > hasta) {
            MsgBox("La fecha desde debe ser anterior o igual a la fecha hasta",
                   MsgBoxStyle::Critical);
            DTP_Fecha_Operacion_Desde.SetFocus();
            return;
        }
        // Whole days: the last day is included whatever time an operation date carries.
        Mostrar("Fecha_operacion >= ? and Fecha_operacion < ?",
                {desde, basic::DateAdd("d", 1, hasta)});
        break;
    }
    default:
        break;
    }
}

void Frm_Transferencias_Consulta::Txt_Dominio_LostFocus() {
    // An empty box may be left freely, so the user can move to another filter; a plate of
    // unrecognised form brings the focus back.
    if (!Txt_Dominio.Text().empty() && core::Tipo_Dominio(Txt_Dominio.Text()) == 0) {
        MsgBox("El dominio ingresado es incorrecto", MsgBoxStyle::Critical, "Error");
        Txt_Dominio.SetFocus();
    }
}

} // namespace transfers
