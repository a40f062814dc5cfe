/*
 * The clerk's choice of week, plate or voucher becomes one Consulta_Pagos value, which is checked
 * before anything is read. The rows found for it are stored together with a heading, and four
 * grids are then bound to views of that stored answer, one per kind of item. Printing works from
 * the stored answer too, not from the controls, so changing the selection has no effect on it
 * until the query is applied again. The list of weeks is loaded on the first activation after the
 * form loads, and semanas_ keeps it in step with the rows of the week grid.
 */
#include "collection/Frm_Consulta_pagos.h"

#include "collection/Cajas_de_Ingreso.h"
#include "collection/Comprobantes.h"
#include "core/Adaptador_Recordset.h"
#include "core/Con_Cristal.h"
#include "core/Listas.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "platform/basic/Format.h"
#include "platform/basic/Text.h"
#include "platform/data/Recordset.h"
#include "registry/Reglas_de_Ingreso.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace collection {

namespace {

using forms::MsgBoxStyle;

// Longest resolution number in characters. The box itself takes 8 because certificate numbers
// share it, so Seleccion checks this limit apart.
constexpr int kMayorResolucion = 6;

constexpr const char* kNota =
    "NOTA: Esta selección resulta útil para verificar aquellos comprobantes que fueran incluidos "
    "en una Declaración Jurada. *Verificar la deuda impaga que fuera generada en el periodo "
    "seleccionado. *También para ver el estado de los Pagos, y Remitos respondidos de la semana "
    "actual";

// One text serves the four help buttons, since the column it explains appears in the four grids.
constexpr const char* kAyuda =
    "-Los mensajes en la Columna <Ubicado en> significan:\r\n"
    "  DEUDA: Cuotas o Multa generada e impaga\r\n"
    "  PAGADO: Se ha ingresado el pago, pero aún no se ha rendido en DDJJ\r\n"
    "  X FAX: Certificados o Can. Planes cargados ya sea por fax, como originales sin deuda\r\n"
    "  REMITO: Certificados o Can. Planes recibidos por Remito (ver Nº en columna Comentarios)\r\n"
    "  DDJJ: Declarado en Declaración Jurada (ver Periodo en columna Comentarios)";

// How a column of the answer is shown.
enum class Clase { Texto, Numero, Importe, Fecha, Negativa };

// The name serves both as the heading and as the field looked up in the view, so it must match the
// field exactly, quotes included, as in 'Pagado?'. The width is in characters.
struct Columna {
    std::string nombre;
    Clase clase;
    int ancho;
};

// The columns of each view, in order.
const std::vector<Columna> kCuotas = {{"Dominio", Clase::Texto, 9},
                                      {"Anio", Clase::Numero, 5},
                                      {"Cuota", Clase::Numero, 5},
                                      {"'Pagado?'", Clase::Texto, 9},
                                      {"Ubicado_en", Clase::Texto, 10},
                                      {"COMENTARIOS", Clase::Texto, 14},
                                      {"Importe", Clase::Importe, 12},
                                      {"interes", Clase::Importe, 11},
                                      {"Interes_Plan_Cuotas", Clase::Importe, 19},
                                      {"FechaVto1", Clase::Fecha, 10},
                                      {"FechaVto2", Clase::Fecha, 10},
                                      {"FechaPago", Clase::Fecha, 10},
                                      {"Negativa_pago", Clase::Negativa, 13}};
// Fines are listed without a year or interest columns.
const std::vector<Columna> kMultas = {
    {"Dominio", Clase::Texto, 9},      {"Cuota", Clase::Numero, 5},
    {"'Pagado?'", Clase::Texto, 9},    {"Ubicado_en", Clase::Texto, 10},
    {"COMENTARIOS", Clase::Texto, 14}, {"Importe", Clase::Importe, 12},
    {"FechaPago", Clase::Fecha, 10},   {"Negativa_pago", Clase::Negativa, 13}};
// Certificates are identified by voucher number, where the other three lists have an instalment
// number.
const std::vector<Columna> kCertificados = {
    {"Dominio", Clase::Texto, 9},      {"Nro_Comprobante", Clase::Numero, 10},
    {"'Pagado?'", Clase::Texto, 9},    {"Ubicado_en", Clase::Texto, 10},
    {"COMENTARIOS", Clase::Texto, 14}, {"Importe", Clase::Importe, 12},
    {"Interes", Clase::Importe, 11},   {"Fecha_Vto", Clase::Fecha, 10},
    {"FechaPago", Clase::Fecha, 10},   {"Negativa_pago", Clase::Negativa, 13}};
// Plan cancellations need resolution, year and instalment to tell one row from another, and they
// show late interest and plan interest apart.
const std::vector<Columna> kPlanes = {{"Dominio", Clase::Texto, 9},
                                      {"Resol", Clase::Numero, 8},
                                      {"Año", Clase::Numero, 5},
                                      {"Cuota", Clase::Numero, 5},
                                      {"'Pagado?'", Clase::Texto, 9},
                                      {"Ubicado_en", Clase::Texto, 10},
                                      {"COMENTARIOS", Clase::Texto, 14},
                                      {"Importe", Clase::Importe, 12},
                                      {"Interes_Fuera_Termino", Clase::Importe, 21},
                                      {"Interes_Plan_Cuotas", Clase::Importe, 19},
                                      {"Fecha_Vto", Clase::Fecha, 10},
                                      {"FechaPago", Clase::Fecha, 10},
                                      {"Negativa_pago", Clase::Negativa, 13}};

// The column format of a class: amounts as "$ 1.234,50", dates day/month/year, a refused payment
// as "Negativa Pago"; the rest as stored.
std::function<std::string(const std::string&)> Formato(Clase clase) {
    switch (clase) {
    case Clase::Importe:
        return
            [](const std::string& guardado) { return core::Formato_Importe(guardado, "Currency"); };
    case Clase::Fecha:
        return core::Texto_Fecha;
    case Clase::Negativa:
        return [](const std::string& guardado) {
            // An empty value or "0" shows as a blank cell; another stored value, such as "1" or
            // "-1", shows as the text.
            return guardado.empty() || guardado == "0" ? std::string() : "Negativa Pago";
        };
    case Clase::Texto:
    case Clase::Numero:
        break;
    }
    // An empty function stands for no conversion at all.
    return {};
}

// Binds the grid to the rows of the view, read afresh, with its columns.
void Ligar_Grilla(core::Program& program, forms::Grid& grilla, const char* vista,
                  const std::vector<Columna>& columnas) {
    // The column list is translated into grid columns first; the view is then run again, so that
    // the grid shows what was last stored and not an earlier reading.
    std::vector<forms::GridColumn> formato;
    for (const Columna& c : columnas) {
        // Amounts and plain numbers line up on the right so that their digits can be compared down
        // the column; text, dates and refusals go on the left.
        const bool aDerecha = c.clase == Clase::Importe || c.clase == Clase::Numero;
        formato.push_back(
            {.caption = c.nombre,
             .field = c.nombre,
             .widthChars = c.ancho,
             .format = Formato(c.clase),
             .alignment = aDerecha ? forms::Alignment::Right : forms::Alignment::Left});
    }
    core::Ligar_Grilla(grilla, core::Reejecutar(program, vista));
    grilla.SetColumns(std::move(formato));
}

} // namespace

Frm_Consulta_pagos::Frm_Consulta_pagos(core::Program& program)
    : Form(program.Host(), "Frm_Consulta_pagos",
           "Consulta de Cuotas, Multas, Certificados y Can. Planes"),
      program_(program) {
    SetControlBox(false);
    SetResizable(false);
    // Has to run before the handlers are attached: it creates the four print and four help buttons
    // that the loop below looks up by index.
    Disponer();

    Opt_x_Semana.Click = [this] {
        // The panel changes only if the option is on at the time of the click, so an option that
        // has been switched off cannot bring its own panel back.
        if (Opt_x_Semana.Value()) {
            Mostrar_Marco(Fra_x_Semana);
        }
    };
    Opt_x_Dominio.Click = [this] {
        if (Opt_x_Dominio.Value()) {
            Mostrar_Marco(Fra_x_Dominio);
            txtDominio.SetFocus();
        }
    };
    Opt_x_Tipo_Comprobante.Click = [this] {
        if (Opt_x_Tipo_Comprobante.Value()) {
            Mostrar_Marco(Fra_x_tipo);
            Cbo_Tipo_comprob.SetFocus();
        }
    };
    Cbo_Tipo_comprob.Click = [this] { Cbo_Tipo_comprob_Click(); };
    Cmd_Semana_Actual.Click = [this] { Cmd_Semana_Actual_Click(); };
    Cmd_Aplicar.SetRunsOnEnter(true);
    Cmd_Aplicar.Click = [this] { Cmd_Aplicar_Click(); };
    // The four pages share one print action and one help action, so the handlers do not need the
    // index of the button.
    for (int i = 0; i < 4; ++i) {
        Command1(i).Click = [this] { Command1_Click(); };
        Cmd_Help(i).Click = [this] { Cmd_Help_Click(); };
    }
    // Leaving goes through this button, as the form has no control box.
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };

    // Capitals for the plate and digits for the numbers are dealt with while typing; Seleccion
    // still checks the numbers when the query is applied.
    registry::Filtro_Mayusculas(txtDominio);
    registry::Filtro_Solo_Digitos(Txt_nro);
    registry::Filtro_Solo_Digitos(Txt_Anio);
    registry::Regla_Anio(program_, Txt_Anio, {.vacioEsAnioActual = true});
}

void Frm_Consulta_pagos::Disponer() {
    Tabs_Consulta.Place(0, 0);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(1, 0);

    Opt_x_Semana.SetCaption("Por Periodo");
    Opt_x_Semana.SetValue(true);
    Opt_x_Semana.Place(0, 0);
    Opt_x_Dominio.SetCaption("Por Dominio");
    Opt_x_Dominio.Place(0, 1);
    Opt_x_Tipo_Comprobante.SetCaption("Por Comprobante");
    Opt_x_Tipo_Comprobante.Place(0, 2);
    // The screen opens on the kind of query, not on Salir, which a first Enter would press.
    Opt_x_Semana.SetTabIndex(Cmd_Salir.TabIndex());

    // The three panels lie in the same cell of the page, so no more than one should be visible at
    // a time. Mostrar_Marco keeps to this afterwards.
    for (forms::Frame* marco : {&Fra_x_Semana, &Fra_x_Dominio, &Fra_x_tipo}) {
        marco->SetBorder(false);
        marco->Place(1, 0, 1, 3);
    }
    // Hidden by hand here, because the option handlers are not attached yet when the first option
    // is set above.
    Fra_x_Dominio.SetVisible(false);
    Fra_x_tipo.SetVisible(false);

    Dbg_Periodos.SetCaption("Seleccione la Semana");
    Dbg_Periodos.Place(0, 0, 1, 2).SetWidthChars(36);
    Cmd_Semana_Actual.SetCaption("Ir a Semana Actual");
    Cmd_Semana_Actual.Place(1, 0);
    Label4.SetCaption(kNota);
    Label4.SetWordWrap(true);
    Label4.Place(2, 0, 1, 2).SetWidthChars(60);

    Label1.SetCaption("Ingrese Dominio (Nuevo o viejo)");
    Label1.Place(0, 0, 1, 2);
    Label2.SetCaption("Dominio :");
    Label2.SetAlignment(forms::Alignment::Right);
    Label2.Place(1, 0);
    txtDominio.SetMaxLength(8);
    txtDominio.Place(1, 1).SetWidthChars(10);

    Label3.SetCaption("Ingrese Tipo Comprobante");
    Label3.Place(0, 0, 1, 2);
    // A closed list: the clerk picks one of the two entries and cannot type another.
    Cbo_Tipo_comprob.SetStyle(forms::ComboStyle::DropdownList);
    // The order matters: Es_Plan takes position 0 as the certificate and position 1 as the plan
    // cancellation.
    Cbo_Tipo_comprob.AddItem("Certificado");
    Cbo_Tipo_comprob.AddItem("Cancelación de Planes");
    Cbo_Tipo_comprob.Place(1, 0, 1, 2).SetWidthChars(24);
    lbl_Comprobante.SetCaption("Nº Certificado");
    lbl_Comprobante.SetAlignment(forms::Alignment::Right);
    lbl_Comprobante.Place(2, 0);
    Txt_nro.SetMaxLength(8);
    Txt_nro.Place(2, 1).SetWidthChars(10);
    Lbl_anio.SetCaption("Año");
    Lbl_anio.SetAlignment(forms::Alignment::Right);
    Lbl_anio.Place(3, 0);
    Txt_Anio.SetMaxLength(4);
    Txt_Anio.Place(3, 1).SetWidthChars(6);

    Cmd_Aplicar.SetPicture("aceptar");
    Cmd_Aplicar.SetToolTipText("Aplicar Seleccion");
    Cmd_Aplicar.Place(2, 2);

    Disponer_Resultados();
}

void Frm_Consulta_pagos::Disponer_Resultados() {
    // The order follows the tabs: instalments, fines, certificates, plan cancellations. Moving a
    // grid here would put it on the wrong page.
    forms::Grid* grillas[] = {&Dbg_cuotas, &Dbg_multas, &Dbg_cert, &Dbg_canplanes};
    for (int i = 0; i < 4; ++i) {
        // Page 0 holds the selection, so the grid at index 0 goes to page 1 and the one at index 3
        // to page 4.
        forms::Container& pagina = Tabs_Consulta.Page(i + 1);
        grillas[i]->Place(0, 0, 1, 2).SetWidthChars(forms::kWidestGridChars);
        // The index given here is the one the constructor uses to attach the click handler.
        forms::CommandButton& imprimir = Command1.Add(pagina, i);
        imprimir.SetCaption("Imprimir");
        imprimir.SetPicture("imprimir");
        imprimir.SetToolTipText("Imprimir  Consulta");
        imprimir.Place(1, 0);
        forms::CommandButton& ayuda = Cmd_Help.Add(pagina, i);
        ayuda.SetCaption("?");
        ayuda.SetFontBold(true);
        ayuda.SetFontSize(14);
        ayuda.Place(1, 1);
    }
}

void Frm_Consulta_pagos::Mostrar_Marco(forms::Frame& marco) {
    for (forms::Frame* m : {&Fra_x_Semana, &Fra_x_Dominio, &Fra_x_tipo}) {
        // Frames are compared by address, so the argument has to be one of these three; with
        // another frame the three would be hidden.
        m->SetVisible(m == &marco);
    }
}

void Frm_Consulta_pagos::Form_Load() {
    // Loading sets the flag again, so a form that is loaded anew also fills its lists anew.
    primeraActivacion_ = true;
}

void Frm_Consulta_pagos::Form_Activate() {
    // Coming back from another window keeps the chosen week, the selection and the answer on the
    // screen.
    if (!primeraActivacion_) {
        return;
    }
    primeraActivacion_ = false;

    // The weeks already begun, the grid on the latest.
    data::Recordset& periodos = core::Reejecutar(program_, "C_Periodos");
    // Weeks that start after today are left out. The last row is then the current week, provided
    // that C_Periodos comes in date order.
    periodos.SetFilter("Fecha_Desde <= ?", {data::Value(core::Fecha_Hoy(program_))});
    auto filas = std::make_shared<forms::MemoryRows>(
        std::vector<std::string>{"Nro_semana", "Fecha_Desde", "Fecha_Hasta"});
    // From here semanas_ and the grid rows grow together, one entry each per period, so a row
    // number in the grid is also an index into semanas_.
    semanas_.clear();
    for (; !periodos.Eof(); periodos.MoveNext()) {
        const Semana_Consulta semana{periodos.Fields("Nro_semana").AsInteger(),
                                     periodos.Fields("Fecha_Desde").AsDate(),
                                     periodos.Fields("Fecha_Hasta").AsDate()};
        semanas_.push_back(semana);
        // The grid gets text, while semanas_ keeps the real dates for the query.
        filas->AddRow({std::to_string(semana.Nro_semana),
                       basic::Format(semana.Fecha_Desde, "dd/mm/yyyy"),
                       basic::Format(semana.Fecha_Hasta, "dd/mm/yyyy")});
    }
    Dbg_Periodos.SetRowSource(filas);
    Dbg_Periodos.SetColumns({
        {.caption = "Nº Semana",
         .field = "Nro_semana",
         .widthChars = 9,
         .alignment = forms::Alignment::Right},
        {.caption = "Fecha_Desde", .field = "Fecha_Desde", .widthChars = 11},
        {.caption = "Fecha_Hasta", .field = "Fecha_Hasta", .widthChars = 11},
    });
    // Called once the rows are in the grid, since it selects the last of them.
    Cmd_Semana_Actual_Click();

    Cbo_Tipo_comprob.SetListIndex(0);
    vacia_tabla(program_);
    Tabs_Consulta.SetTab(0);
}

bool Frm_Consulta_pagos::Es_Plan() const {
    // With nothing chosen the index is below zero, which counts as a certificate.
    return Cbo_Tipo_comprob.ListIndex() > 0;
}

void Frm_Consulta_pagos::Cbo_Tipo_comprob_Click() {
    const bool plan = Es_Plan();
    // The year belongs to a resolution, so its label and box are hidden for a certificate.
    Lbl_anio.SetVisible(plan);
    Txt_Anio.SetVisible(plan);
    if (plan) {
        // Choosing the plan again puts the current year back over whatever had been typed.
        Txt_Anio.SetText(std::to_string(basic::Year(core::Fecha_Hoy(program_))));
    }
    lbl_Comprobante.SetCaption(plan ? "Nº Resolución" : "Nº Certificado");
    // The number typed so far belonged to the other kind of voucher, so it is not carried over.
    Txt_nro.SetText("");
}

void Frm_Consulta_pagos::Cmd_Semana_Actual_Click() {
    if (!semanas_.empty()) {
        // Rows count from zero: with 30 weeks listed, row 29 is selected. An empty list leaves the
        // grid alone.
        Dbg_Periodos.SetRow(static_cast<int>(semanas_.size()) - 1);
    }
}

std::optional<Semana_Consulta> Frm_Consulta_pagos::Semana_Elegida() const {
    const int fila = Dbg_Periodos.Row();
    // A grid without a selected row, or with a row beyond the list, gives nothing instead of
    // reading outside the vector.
    if (fila < 0 || fila >= static_cast<int>(semanas_.size())) {
        return std::nullopt;
    }
    return semanas_[static_cast<std::size_t>(fila)];
}

std::optional<Consulta_Pagos> Frm_Consulta_pagos::Seleccion() {
    Consulta_Pagos c;
    // Filled in for the three ways of asking, but its absence is an error only for a query by
    // period.
    c.semana = Semana_Elegida();
    if (Opt_x_Tipo_Comprobante.Value()) {
        c.modo = Consulta_Pagos::Modo::Comprobante;
        const bool plan = Es_Plan();
        // Length is checked before the value: "1234567" is refused as a resolution but goes on to
        // the number check as a certificate.
        if (plan && Txt_nro.Text().size() > kMayorResolucion) {
            MsgBox("El Nº de Resolución es demasiado grande", MsgBoxStyle::Critical, "Error");
            Txt_nro.SetFocus();
            return std::nullopt;
        }
        const std::optional<std::int32_t> numero = Leer_Comprobante(Txt_nro.Text());
        if (!numero) {
            MsgBox(std::string("El ") + (plan ? "de Resolución" : "de Comprobante") +
                   " es inválido");
            return std::nullopt;
        }
        // Comes before the conversion below, because std::stoi throws on text that does not begin
        // with a number.
        if (plan && !Es_Numero(Txt_Anio.Text())) {
            MsgBox("El año de Resolución es inválido");
            return std::nullopt;
        }
        c.numero = *numero;
        if (plan) {
            c.comprobante = Consulta_Pagos::Comprobante::Cancelacion_Plan;
            // The box takes four characters, so the value fits in 16 bits.
            c.anio = static_cast<std::int16_t>(std::stoi(basic::Trim(Txt_Anio.Text())));
            // The heading repeats the text as typed: 123 and 2004 give "Cancelacion de Plan Nº
            // 123-2004".
            c.encabezado = "Cancelacion de Plan Nº " + Txt_nro.Text() + "-" + Txt_Anio.Text();
        } else {
            c.encabezado = "Certificado Nº " + Txt_nro.Text();
        }
        return c;
    }
    if (Opt_x_Dominio.Value()) {
        c.modo = Consulta_Pagos::Modo::Dominio;
        // The plate as a plain value, without the blanks around it.
        c.dominio = basic::Trim(txtDominio.Text());
        c.encabezado = "Dominio: " + c.dominio;
        // A plate that has been deregistered ends the query here with a notice, so the previous
        // answer stays in the grids.
        if (core::Dominio_Dado_de_Baja(program_, c.dominio)) {
            MsgBox("El Vehículo ingresado ha sido Dado de Baja", MsgBoxStyle::Information,
                   "Dominio dado de baja");
            return std::nullopt;
        }
        return c;
    }
    c.modo = Consulta_Pagos::Modo::Periodo;
    // No week can be chosen when the table of periods has none that has begun, and the message
    // points the clerk to that table.
    if (!c.semana) {
        MsgBox("Falta actualizar tabla de periodos", MsgBoxStyle::Critical, "Error");
        return std::nullopt;
    }
    // The year is that of the first day: a week from 29/12/2003 to 04/01/2004 is headed with 2003.
    c.encabezado = "Periodo: " + std::to_string(c.semana->Nro_semana) + " - " +
                   std::to_string(basic::Year(c.semana->Fecha_Desde));
    return c;
}

void Frm_Consulta_pagos::Cmd_Aplicar_Click() {
    const std::optional<Consulta_Pagos> consulta = Seleccion();
    // A refused selection has already shown its message; the stored answer and the current tab
    // stay as they were.
    if (!consulta) {
        return;
    }
    {
        // The inner block limits the life of the wait cursor to reading, storing and binding; it
        // ends before the tab changes.
        const core::Cursor_de_Espera espera(program_);
        const std::vector<Fila_Consulta> filas = Leer_Consulta(program_, *consulta);
        // Storing comes before showing, because the grids read the stored answer through their
        // views and not this vector.
        Grabar_Consulta(program_, filas, consulta->encabezado);
        Mostrar_Resultados();
    }
    Tabs_Consulta.SetTab(1);
}

void Frm_Consulta_pagos::Mostrar_Resultados() {
    // The four grids are bound again whatever was asked, so a tab without matches comes out empty
    // instead of keeping rows from the query before.
    Ligar_Grilla(program_, Dbg_cuotas, "C_Tmp_Consulta_deuda", kCuotas);
    Ligar_Grilla(program_, Dbg_multas, "C_Tmp_Consulta_Multa", kMultas);
    Ligar_Grilla(program_, Dbg_cert, "C_Tmp_Consulta_Cert", kCertificados);
    Ligar_Grilla(program_, Dbg_canplanes, "C_Tmp_Consulta_CanPlan", kPlanes);
}

void Frm_Consulta_pagos::Command1_Click() {
    data::Recordset& rs = program_.DataEnvironment1().rs("C_Tmp_Consulta");
    if (rs.IsOpen()) {
        // A filter left on the recordset would make the count below cover just part of the answer.
        // It is removed only when the recordset is open.
        rs.SetFilter("");
    }
    // The open check goes first, so RecordCount is not asked of a closed recordset, as happens
    // when nothing has opened it yet.
    if (!rs.IsOpen() || rs.RecordCount() == 0) {
        MsgBox("No hay nada que imprimir", MsgBoxStyle::Information);
        return;
    }
    core::Imprimir_Reporte(
        program_, {.reporte = "Consulta.rpt", .titulo = "Impresión de la Consulta Visualizada"});
}

void Frm_Consulta_pagos::Cmd_Help_Click() {
    MsgBox(kAyuda, MsgBoxStyle::OKOnly, "Ayuda");
}

} // namespace collection
