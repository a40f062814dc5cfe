/*
 * Lets the clerk pick one of three criteria, runs the query and spreads its result over three
 * grids. Cmd_Aplicar_Click turns the chosen option into a Criterio_Consulta,
 * Llenar_Consulta_Sellos runs with it, and Mostrar_Resultados then reruns one command per grid.
 * The option buttons only switch which input frame is visible. The weeks in semanas_ stand in the
 * same order as the rows of the week grid, which is how a selected row becomes a date range.
 * Printing uses a command of its own, not the grid of the tab where the button is pressed.
 */
#include "stamps/Frm_Consulta_pagos_sellos.h"

#include "core/Adaptador_Recordset.h"
#include "core/Con_Cristal.h"
#include "core/Listas.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "registry/Reglas_de_Ingreso.h"
#include "stamps/Consulta_Sellos.h"
#include "stamps/Listas.h"
#include "stamps/Sellos.h"

#include <optional>
#include <string>

namespace stamps {

namespace {

using forms::MsgBoxStyle;

// The grids' columns, in order; each column's heading is the name of the field it shows.
enum class Lista { No_Pagados, Pagados, En_DDJJ };

// Builds the columns with four small makers, for dates, money, right-aligned numbers and plain
// text, so a field's look follows from the maker used for it. Only the week column and the two
// declaration columns depend on lista; the rest is common to the three grids.
std::vector<forms::GridColumn> Columnas(Lista lista) {
    const auto fecha = [](const char* campo) {
        return forms::GridColumn{
            .caption = campo, .field = campo, .widthChars = 11, .format = Mostrar_Fecha};
    };
    const auto importe = [](const char* campo) {
        return forms::GridColumn{.caption = campo,
                                 .field = campo,
                                 .widthChars = 12,
                                 .format = Mostrar_Importe,
                                 .alignment = forms::Alignment::Right};
    };
    const auto numero = [](const char* campo, int ancho) {
        return forms::GridColumn{.caption = campo,
                                 .field = campo,
                                 .widthChars = ancho,
                                 .alignment = forms::Alignment::Right};
    };
    const auto texto = [](const char* campo, int ancho) {
        return forms::GridColumn{.caption = campo, .field = campo, .widthChars = ancho};
    };
    std::vector<forms::GridColumn> columnas{
        numero("Nro_Boleta", 10),
        texto("Dominio", 9),
        numero("Mod_Año", 8),
        texto("Marca_y_Modelo", 30),
        texto("Tipo_Sello", 22),
        importe("Tasacion"),
        importe("Pactado"),
        fecha("Fecha_Pago"),
        fecha("Fecha_otorgamiento"),
        texto("Con_Sello_a_Cuenta", 20),
        fecha("Fecha_otorg_sello_a_cuenta"),
    };
    // Appended here, between the two common blocks, so that the week stands right after the dates.
    // The declared list goes without it.
    if (lista != Lista::En_DDJJ) {
        columnas.push_back(texto("Nro_sem_anio", 10));
    }
    // The common columns that must follow the optional week, which is why they are not part of the
    // initial list.
    for (forms::GridColumn c : {numero("Nro_orden_diferencia", 8), importe("Imp_sello_Calculado"),
                                importe("Importe_fojas"), importe("Interes"),
                                importe("Interes_sello_a_Cuenta"), importe("Imp_Total_a_Pagar"),
                                numero("Nro_Caja_sello_a_cuenta", 8), texto("Nro_Recibo", 14)}) {
        columnas.push_back(std::move(c));
    }
    // Only declared rows show their declaration and their order number in it; both go before the
    // associated voucher, which closes each of the three lists.
    if (lista == Lista::En_DDJJ) {
        columnas.push_back(texto("En_DDJJ", 14));
        columnas.push_back(numero("Nro_Orden", 8));
    }
    columnas.push_back(texto("Comprobante_Asociado", 22));
    return columnas;
}

// Binds a grid to the rows of its command, run afresh.
void Ligar_Grilla(core::Program& program, forms::Grid& grid, const char* comando, Lista lista) {
    // The command is rerun because the rows behind it change with each query; a recordset left
    // open from the query before would not be relied on. The columns are set again after binding.
    core::Ligar_Grilla(grid, core::Reejecutar(program, comando));
    grid.SetColumns(Columnas(lista));
}

} // namespace

Frm_Consulta_pagos_sellos::Frm_Consulta_pagos_sellos(core::Program& program)
    : Form(program.Host(), "Frm_Consulta_pagos_sellos", "Consulta de Sellos"), program_(program) {
    SetControlBox(false);
    SetResizable(false);

    Tabs_Consulta.Place(0, 0, 1, 5);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(1, 4);

    // "Selección": the week list on the left, the plate and the act on the right.
    Opt_x_Semana.SetCaption("Por Periodo");
    Opt_x_Semana.Place(0, 0);
    Opt_x_Dominio.SetCaption("Por Dominio");
    Opt_x_Dominio.Place(0, 1);
    Fra_x_Semana.SetBorder(false);
    Fra_x_Semana.Place(1, 0, 4, 1);
    Fra_x_Dominio.SetBorder(false);
    Fra_x_Dominio.Place(1, 1);
    Opt_Tipo_acto.SetCaption("Tipo de Acto");
    Opt_Tipo_acto.Place(2, 1);
    Fra_x_tipo.SetBorder(false);
    Fra_x_tipo.Place(3, 1);
    Cmd_Aplicar.SetPicture("aceptar");
    Cmd_Aplicar.SetToolTipText("Aplicar Seleccion");
    Cmd_Aplicar.Place(4, 1);

    Dbg_Periodos.SetCaption("Seleccione la Semana");
    diskettes::Mostrar_Semanas(Dbg_Periodos, {});
    Dbg_Periodos.Place(0, 0).SetWidthChars(40);
    Cmd_Semana_Actual.SetCaption("Ir a Semana Actual");
    Cmd_Semana_Actual.Place(1, 0);
    Lbl_Nota.SetCaption("NOTA: Esta selección resulta útil para verificar aquellos sellos que "
                        "fueran incluidos en una Declaración Jurada. y ver los pagos ingresados "
                        "en la semana actual (antes de generar la DDJJ)");
    Lbl_Nota.SetWordWrap(true);
    Lbl_Nota.Place(2, 0).SetWidthChars(40);

    Lbl_Ingrese_Dominio.SetCaption("Ingrese Dominio (Nuevo o viejo)");
    Lbl_Ingrese_Dominio.SetFontBold(true);
    Lbl_Ingrese_Dominio.SetAlignment(forms::Alignment::Center);
    Lbl_Ingrese_Dominio.Place(0, 0, 1, 2);
    Lbl_Dominio.SetCaption("Dominio :");
    Lbl_Dominio.SetAlignment(forms::Alignment::Right);
    Lbl_Dominio.Place(1, 0);
    txtDominio.SetMaxLength(8);
    txtDominio.Place(1, 1).SetWidthChars(10);
    registry::Filtro_Mayusculas(txtDominio);
    Fra_x_Dominio.SetVisible(false);

    DbC_Tipos_Actos.Place(0, 0).SetWidthChars(40);
    Fra_x_tipo.SetVisible(false);

    // The two arrays run in parallel: index i gives the list, its grid and, as i + 1, its tab,
    // because page 0 is the selection tab. For example i = 2 is the declared list on page 3. A
    // change of order in one array needs the same change in the other and in the tabs.
    const Lista listas[] = {Lista::No_Pagados, Lista::Pagados, Lista::En_DDJJ};
    forms::Grid* grillas[] = {&Dbg_No_Pagos_sellos, &Dbg_En_Pagos_sellos, &Dbg_En_ddjj_sellos};
    for (int i = 0; i < 3; ++i) {
        forms::Grid& grid = *grillas[i];
        grid.Place(0, 0, 1, 6).SetWidthChars(110);
        // Gives the empty grids their headings before any query has run.
        grid.SetColumns(Columnas(listas[i]));
        forms::CommandButton& imprimir = Command1.Add(Tabs_Consulta.Page(i + 1), i);
        imprimir.SetCaption("Imprimir");
        imprimir.SetPicture("imprimir");
        imprimir.SetToolTipText("Imprimir  Consulta");
        imprimir.Place(1, 0);
        // The three print buttons share one handler without an index, since the report covers the
        // whole query and not one tab.
        imprimir.Click = [this] { Imprimir(); };
        forms::CommandButton& ayuda = Cmd_Help.Add(Tabs_Consulta.Page(i + 1), i);
        ayuda.SetCaption("?");
        ayuda.SetFontBold(true);
        ayuda.SetFontSize(24);
        // The help text speaks only of the unpaid list, so its button is visible on that tab
        // alone.
        ayuda.SetVisible(i == 0);
        ayuda.Place(1, 1);
        ayuda.Click = [this] {
            MsgBox("-Los sellos que figuran en <Sellos aún no pagados> \r\n  se mostrarán "
                   "independientes de la semana seleccionada",
                   MsgBoxStyle::OKOnly, "Ayuda");
        };
    }

    // The value is set before the Click handlers are attached, so this first choice does not
    // depend on Elegir_Modo; the frames were already put in the matching state above, with the
    // plate and act frames hidden.
    Opt_x_Semana.SetValue(true);
    Opt_x_Semana.Click = [this] { Elegir_Modo(); };
    Opt_x_Dominio.Click = [this] { Elegir_Modo(); };
    Opt_Tipo_acto.Click = [this] { Elegir_Modo(); };
    Cmd_Semana_Actual.Click = [this] {
        // The current week is the last row, as the list holds only weeks already begun and relies
        // on the order C_Periodos gives them. With 10 weeks this selects row 9.
        Dbg_Periodos.SetRow(static_cast<int>(semanas_.size()) - 1);
    };
    Cmd_Aplicar.Click = [this] { Cmd_Aplicar_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_Consulta_pagos_sellos::Form_Activate() {
    // Coming back to the form must not reload the weeks or wipe the results on show, so the set-up
    // below runs once per opening.
    if (!IsFirstActivation()) {
        return;
    }
    // The weeks begun by today, the one begun most recently current.
    data::Recordset& periodos = core::Reejecutar(program_, "C_Periodos");
    // A week beginning today is kept and one beginning tomorrow is not. semanas_ is read through
    // this filter and the grid is filled from semanas_, so a grid row can index the vector
    // directly.
    periodos.SetFilter("Fecha_Desde <= ?", {data::Value(core::Fecha_Hoy(program_))});
    semanas_ = diskettes::Leer_Semanas(periodos);
    diskettes::Mostrar_Semanas(Dbg_Periodos, semanas_);
    vacia_tabla(program_);
    Tabs_Consulta.SetTab(0);
    core::Ligar_Lista(DbC_Tipos_Actos,
                      core::Filas_de_Comando(program_, "C_Tipos_Sellos", {"Nro_Sello", "Acto"}),
                      "Acto", "Nro_Sello");
    // Preselects the act whose Nro_Sello is 1, so that the act mode starts with a choice when the
    // list has that act.
    DbC_Tipos_Actos.SetBoundText("1");
}

// Shows the frame of the chosen option, hides the other two and puts the focus on the field to
// fill in. The week mode leaves the focus where it is.
void Frm_Consulta_pagos_sellos::Elegir_Modo() {
    Fra_x_Semana.SetVisible(Opt_x_Semana.Value());
    Fra_x_Dominio.SetVisible(Opt_x_Dominio.Value());
    Fra_x_tipo.SetVisible(Opt_Tipo_acto.Value());
    if (Opt_x_Dominio.Value()) {
        txtDominio.SetFocus();
    } else if (Opt_Tipo_acto.Value()) {
        DbC_Tipos_Actos.SetFocus();
    }
}

// Turns the chosen mode into a criterion, and ends with a message before the query runs if the
// input for that mode is unusable. Past the branches criterio always holds a value, which is what
// allows it to be dereferenced below.
void Frm_Consulta_pagos_sellos::Cmd_Aplicar_Click() {
    std::optional<Criterio_Consulta> criterio;
    if (Opt_x_Dominio.Value()) {
        const std::optional<std::string> dominio = Dominio_de_Consulta(txtDominio.Text());
        if (!dominio) {
            // Nothing of an earlier query stays listed or printable under a wrong plate.
            vacia_tabla(program_);
            Vaciar_Resultados();
            MsgBox("El dominio es incorrecto", MsgBoxStyle::Critical, "Error");
            return;
        }
        criterio = Criterio_Consulta::Por_Dominio(*dominio);
    } else if (Opt_Tipo_acto.Value()) {
        // Text that matches no entry of the list counts as no choice, whatever key the combo is
        // bound to; a matched key must still read as a whole number.
        const std::optional<std::int32_t> acto = DbC_Tipos_Actos.MatchedWithList()
                                                     ? Leer_Entero(DbC_Tipos_Actos.BoundText())
                                                     : std::nullopt;
        if (!acto) {
            MsgBox("Debe seleccionar un tipo de acto", MsgBoxStyle::Critical, "Error");
            return;
        }
        criterio = Criterio_Consulta::Por_Tipo_Acto(*acto);
    } else {
        const int fila = Dbg_Periodos.Row();
        // Rejects a grid without a current row and a row past the list before the cast below,
        // where -1 would turn into a huge index.
        if (fila < 0 || fila >= static_cast<int>(semanas_.size())) {
            MsgBox("Debe seleccionar una semana", MsgBoxStyle::Critical, "Error");
            return;
        }
        const diskettes::Semana& s = semanas_[static_cast<std::size_t>(fila)];
        criterio = Criterio_Consulta::Por_Periodo(s.Fecha_Desde, s.Fecha_Hasta);
    }
    // The query has to run before the grids are bound, because their commands read what it leaves.
    // The first result tab is then brought forward, even if its list is empty.
    Llenar_Consulta_Sellos(program_, *criterio);
    Mostrar_Resultados();
    Tabs_Consulta.SetTab(1);
}

void Frm_Consulta_pagos_sellos::Mostrar_Resultados() {
    Ligar_Grilla(program_, Dbg_No_Pagos_sellos, "C_Tmp_Consulta_Sellos_No_pagados",
                 Lista::No_Pagados);
    Ligar_Grilla(program_, Dbg_En_Pagos_sellos, "C_Tmp_Consulta_Sellos_Pagados", Lista::Pagados);
    Ligar_Grilla(program_, Dbg_En_ddjj_sellos, "C_Tmp_Consulta_Sellos_en_DDJJ", Lista::En_DDJJ);
}

void Frm_Consulta_pagos_sellos::Vaciar_Resultados() {
    for (forms::Grid* grid : {&Dbg_No_Pagos_sellos, &Dbg_En_Pagos_sellos, &Dbg_En_ddjj_sellos}) {
        // The row source is detached before clearing, so the grid no longer hangs on the recordset
        // of the earlier query.
        grid->SetRowSource(nullptr);
        grid->Clear();
    }
}

void Frm_Consulta_pagos_sellos::Imprimir() {
    data::Recordset& rs = program_.DataEnvironment1().rs("C_Tmp_Consulta_Sellos");
    if (rs.IsOpen()) {
        // A filter left on the recordset would make the count below miss rows, so it is lifted
        // first.
        rs.SetFilter("");
    }
    // The open check comes first so that RecordCount is asked only of an open recordset; a query
    // not yet opened and an empty one get the same message.
    if (!rs.IsOpen() || rs.RecordCount() == 0) {
        MsgBox("No hay nada que imprimir", MsgBoxStyle::Information);
        return;
    }
    core::Imprimir_Reporte(program_, {.reporte = "Consulta_Sellos.rpt",
                                      .titulo = "Impresión de la Consulta Visualizada"});
}

} // namespace stamps
