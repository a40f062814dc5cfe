/*
 * Drives one screen from two pieces of state: the selected week, and the list of its declaration
 * headers with an index to the one shown. The week buttons set the week through Seleccionar, the
 * rectification buttons set a browsing flag and a number, and both then go through
 * Tiene_Rendicion. That method reads the headers again and hands over to Mostrar or
 * Sin_Declaracion, which fill the labels and decide which buttons appear. So the week has to be
 * set before Tiene_Rendicion runs, and button changes special to browsing come after it.
 */
#include "declarations/Marco_Rendicion.h"

#include "core/Reloj.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Format.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <algorithm>

namespace declarations {

namespace {

using data::Value;

// A null amount counts as 0, so one empty column does not stop a header from being read or summed.
basic::Currency Monto(const data::Field& campo) {
    return campo.IsNull() ? basic::Currency(0) : campo.AsCurrency();
}

basic::Date Fecha(const data::Field& campo) {
    return campo.IsNull() ? basic::Date() : campo.AsDate();
}

std::int32_t Entero(const data::Field& campo) {
    return campo.IsNull() ? 0 : campo.AsLong();
}

} // namespace

// The 0 before the point keeps one whole digit for amounts under 1: a half shows as "0,50", not
// ",50".
std::string Texto_Monto(basic::Currency monto) {
    return basic::Format(monto, "#####0.00");
}

std::string Texto_Fecha(basic::Date fecha) {
    return basic::Format(fecha, "dd/mm/yyyy");
}

// The base Form is built first, so it reads the name and title from config before config is moved
// into config_.
Marco_Rendicion::Marco_Rendicion(core::Program& program, Config_Rendicion config,
                                 Montos_Rendicion montos)
    : Form(program.Host(), config.nombre, config.titulo), program_(program),
      config_(std::move(config)), montos_(std::move(montos)) {
    SetControlBox(false);
    SetResizable(false);
    Disponer();
    Cmd_Semana_anterior.Click = [this] { Cmd_Semana_anterior_Click(); };
    Cmd_Semana_Siguiente.Click = [this] { Cmd_Semana_Siguiente_Click(); };
    Cmd_semana_actual.Click = [this] { Cmd_semana_actual_Click(); };
    Cmd_rectificativa_ant.Click = [this] { Cmd_rectificativa_Click(false); };
    Cmd_rectificativa_sig.Click = [this] { Cmd_rectificativa_Click(true); };
    // The generate and print handlers are pure virtual here. The lambdas call them at click time,
    // when the derived screen is fully built; calling them from this constructor would not reach
    // it.
    Cmd_Generar.Click = [this] { Cmd_Generar_Click(); };
    Cmd_Generar_Rectificativa.Click = [this] { Cmd_Generar_Rectificativa_Click(); };
    Cmd_Imprimir.Click = [this] { Cmd_Imprimir_Click(); };
    Cmd_Imprimir_f1126.Click = [this] { Cmd_Imprimir_f1126_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

// Place takes row and column inside the parent, then optional row and column spans: Fra_datos
// spans rows 1 to 3, beside the three buttons of column 1.
void Marco_Rendicion::Disponer() {
    Fra_Semanas.SetCaption("Semanas");
    Fra_Semanas.Place(0, 0, 1, 2);
    Cmd_Semana_anterior.SetCaption("<<");
    Cmd_Semana_anterior.Place(0, 0);
    Label1.SetCaption("Semana:");
    Label1.Place(0, 1);
    Lbl_Semana.SetFontBold(true);
    Lbl_Semana.Place(0, 2);
    Label2.SetCaption("Desde:");
    Label2.Place(0, 3);
    Lbl_desde.SetFontBold(true);
    Lbl_desde.Place(0, 4);
    Label3.SetCaption("Hasta:");
    Label3.Place(0, 5);
    Lbl_hasta.SetFontBold(true);
    Lbl_hasta.Place(0, 6);
    Cmd_Semana_Siguiente.SetCaption(">>");
    Cmd_Semana_Siguiente.Place(0, 7);
    Cmd_semana_actual.SetCaption("Sem. Actual");
    Cmd_semana_actual.Place(0, 8);

    Fra_datos.SetCaption("Declaración Jurada");
    Fra_datos.Place(1, 0, 3, 1);
    Lbl_DDJJ.SetFontBold(true);
    Lbl_DDJJ.SetAlignment(forms::Alignment::Center);
    Lbl_DDJJ.Place(0, 0, 1, 2);
    Fra_Rectificativa.SetCaption("");
    Fra_Rectificativa.Place(1, 0, 1, 2);
    Cmd_rectificativa_ant.SetCaption("Rectificativa\r\n<< anterior");
    Cmd_rectificativa_ant.Place(0, 0);
    Label4.SetCaption("Rectificativa Nº ");
    Label4.Place(0, 1);
    Lbl_Rectificativa.SetFontBold(true);
    Lbl_Rectificativa.Place(0, 2);
    Cmd_rectificativa_sig.SetCaption("Rectificativa\r\nSiguiente >>");
    Cmd_rectificativa_sig.Place(0, 3);
    // The caption labels and value labels are matched with textos by index, so both lists need the
    // same length and order. Rows start at 2 because the slip number and the rectification frame
    // take rows 0 and 1: Label8, at index 3, gets "Importe:" and row 5.
    const std::vector<std::pair<forms::Label*, forms::Label*>> pares{
        {&Label5, &Lbl_Cant},    {&Label6, &Lbl_Vto},         {&Label7, &Lbl_Fecha_Pago},
        {&Label8, &Lbl_importe}, {&Label9, &Lbl_Otros_Pagos}, {&Label10, &Lbl_Intereses},
        {&Label11, &Lbl_Total}};
    const std::vector<std::string> textos{
        montos_.textoCantidad, "Vencimiento:", "Fecha de Pago:",    "Importe:",
        "Otros Pagos:",        "Intereses:",   "Total a depositar:"};
    for (std::size_t i = 0; i < pares.size(); ++i) {
        pares[i].first->SetCaption(textos[i]);
        pares[i].first->Place(static_cast<int>(i) + 2, 0);
        pares[i].second->SetAlignment(forms::Alignment::Right);
        pares[i].second->Place(static_cast<int>(i) + 2, 1);
    }
    Label11.SetFontBold(true);
    Lbl_Total.SetFontBold(true);
    Lbl_Total.SetFontSize(12);

    Fra_imprimir.SetCaption("Impresión");
    Fra_imprimir.Place(4, 0);
    Cmd_Imprimir.SetCaption(config_.imprimirBoleta);
    Cmd_Imprimir.SetToolTipText("Imprimir  boleta de pago");
    Cmd_Imprimir.Place(0, 0);
    Cmd_Imprimir_f1126.SetCaption(config_.imprimirDetalle);
    Cmd_Imprimir_f1126.SetToolTipText("Imprimir  DDJJ");
    Cmd_Imprimir_f1126.Place(0, 1);

    Cmd_Generar.SetCaption("Generar Rendición para la semana seleccionada");
    Cmd_Generar.Place(1, 1);
    Cmd_Generar_Rectificativa.SetCaption("Generar Rectificativa");
    Cmd_Generar_Rectificativa.SetVisible(false);
    Cmd_Generar_Rectificativa.Place(2, 1);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(3, 1);
    Fra_datos.SetVisible(false);
    Fra_imprimir.SetVisible(false);
}

void Marco_Rendicion::Form_Load() {
    // The reference date is taken once at load. The current-week button and the test for offering
    // a generation both use this stored value.
    fechaHoyRendicion_ = Dia_de_Referencia(core::Fecha_Hoy(program_));
    const std::vector<Semana> semanas = Semanas_que_Contienen(fechaHoyRendicion_);
    if (semanas.empty()) {
        MsgBox("Falta actualizar tabla de periodos", forms::MsgBoxStyle::Critical, "Error");
        GetHost().End();
    }
    // Weeks that overlap: the first of them in the order of the periods.
    Seleccionar(semanas.front());
    Navegando_Rectificativas = false;
    Tiene_Rendicion();
}

std::vector<Semana> Marco_Rendicion::Semanas_que_Contienen(basic::Date fecha) {
    data::Recordset& rs = core::Reejecutar(program_, "C_Periodos");
    // Both ends are inclusive, so a day that closes one period and opens another matches both.
    // Callers have to expect none, one or several weeks.
    rs.SetFilter("Fecha_Desde <= ? and Fecha_Hasta >= ?", {Value(fecha), Value(fecha)});
    std::vector<Semana> semanas;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        semanas.push_back(
            {rs["Nro_semana"].AsInteger(), rs["Fecha_Desde"].AsDate(), rs["Fecha_Hasta"].AsDate()});
    }
    rs.Close();
    return semanas;
}

// Changes the week and its labels but not cabeceras_, which still holds the former week's headers
// until Tiene_Rendicion is called.
void Marco_Rendicion::Seleccionar(const Semana& semana) {
    semana_ = semana;
    Lbl_Semana.SetCaption(std::to_string(semana.numero));
    Lbl_desde.SetCaption(Texto_Fecha(semana.desde));
    Lbl_hasta.SetCaption(Texto_Fecha(semana.hasta));
}

std::vector<Cabecera_DDJJ> Marco_Rendicion::Leer_Cabeceras() {
    data::Recordset& rs = core::Reejecutar(program_, config_.comandoCabecera);
    // Headers are matched by the week's two dates, not by its number.
    rs.SetFilter("Fecha_Desde = ? and Fecha_Hasta = ?",
                 {Value(semana_.desde), Value(semana_.hasta)});
    std::vector<Cabecera_DDJJ> cabeceras;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Cabecera_DDJJ c;
        c.rectificativa = static_cast<std::int16_t>(Entero(rs["Rectificativa"]));
        c.nroBoleta = Entero(rs["Nro_Boleta"]);
        c.importe = Monto(rs["Importe_Recaudado"]);
        c.otros = Monto(rs["Otros_Pagos"]);
        c.intereses = Monto(rs["Intereses"]);
        c.vencimiento = Fecha(rs["Fecha_vto"]);
        c.fechaPago = Fecha(rs["Fecha_Pago"]);
        c.fechaGeneracion = Fecha(rs["Fecha_Generacion"]);
        c.horaGeneracion = Fecha(rs["Hora_Generacion"]);
        // The configured count columns are added up with nulls as 0: counts of 3, null and 2 give
        // 5 documents.
        for (const std::string& campo : config_.camposDocumentos) {
            c.documentos += Entero(rs[campo]);
        }
        c.cantPagos = Entero(rs["cant_pagos"]);
        c.noCobradas = Entero(rs["Cant_no_Cobradas"]);
        cabeceras.push_back(c);
    }
    rs.Close();
    // Tiene_Rendicion takes the last element as the latest header, so the list must be in
    // ascending order. Headers with equal numbers keep the order they were read in.
    std::stable_sort(cabeceras.begin(), cabeceras.end(),
                     [](const Cabecera_DDJJ& a, const Cabecera_DDJJ& b) {
                         return a.rectificativa < b.rectificativa;
                     });
    return cabeceras;
}

// The pointer goes into cabeceras_, so it must not be kept across a call to Tiene_Rendicion, which
// replaces that list.
const Cabecera_DDJJ* Marco_Rendicion::Cabecera_Mostrada() const {
    return mostrada_ ? &cabeceras_[*mostrada_] : nullptr;
}

bool Marco_Rendicion::Mostrando_Ultima() const {
    return mostrada_ && *mostrada_ + 1 == cabeceras_.size();
}

void Marco_Rendicion::Tiene_Rendicion() {
    cabeceras_ = Leer_Cabeceras();
    // The index belonged to the previous list, so it is dropped before the new one is used; an
    // empty week leaves it unset.
    mostrada_.reset();
    if (cabeceras_.empty()) {
        Sin_Declaracion();
        return;
    }
    // The latest header is the default. While browsing, the header with the selected number
    // replaces it, and if that number is no longer there the latest stays.
    mostrada_ = cabeceras_.size() - 1;
    if (Navegando_Rectificativas) {
        for (std::size_t i = 0; i < cabeceras_.size(); ++i) {
            if (cabeceras_[i].rectificativa == seleccionada_) {
                mostrada_ = i;
                break;
            }
        }
    }
    Mostrar(cabeceras_[*mostrada_]);
}

void Marco_Rendicion::Tras_Vista_Previa(bool cerrada) {
    Tiene_Rendicion();
    // A declaration that could not be numbered is not shown: the slip's button is hidden then.
    if (cerrada && Cmd_Imprimir.CanHaveFocus()) {
        Cmd_Imprimir.SetFocus();
    }
}

void Marco_Rendicion::Mostrar(const Cabecera_DDJJ& c) {
    Lbl_DDJJ.SetCaption(" Nº de Boleta Depósito = " + std::to_string(c.nroBoleta) + " ");
    Lbl_Rectificativa.SetCaption(std::to_string(c.rectificativa));
    Fra_Rectificativa.SetVisible(cabeceras_.size() > 1 || Navegando_Rectificativas);
    // This is the week's sum up to this declaration, not c.importe, which goes into the total to
    // deposit. If header 0 has amount 100 and header 1 carries 100 and adds 30, header 1 shows 130
    // here and 100 as other payments.
    const basic::Currency importe =
        Sumatoria_de_Otros_Pagos(semana_.numero, semana_.desde, c.rectificativa);
    // Without accumulated amounts, the other payments are the week's sum up to the rectification
    // before this one. For rectification 0 the query is asked up to -1, and no rows give 0.
    const basic::Currency otros =
        montos_.otrosAcumulados
            ? c.otros
            : Sumatoria_de_Otros_Pagos(semana_.numero, semana_.desde,
                                       static_cast<std::int16_t>(c.rectificativa - 1));
    Lbl_importe.SetCaption(Texto_Monto(importe));
    Lbl_Otros_Pagos.SetCaption(Texto_Monto(otros));
    Lbl_Vto.SetCaption(Texto_Fecha(c.vencimiento));
    Lbl_Cant.SetCaption(std::to_string(c.documentos));
    Mostrar_Pago_y_Total(c);
    fechaGeneracion_ = c.fechaGeneracion;
    horaGeneracion_ = c.horaGeneracion;
    Cmd_Generar.SetVisible(false);
    Cmd_Generar_Rectificativa.SetVisible(true);
    Fra_datos.SetVisible(true);
    Fra_imprimir.SetVisible(true);
    // While browsing, this button is left to Cmd_rectificativa_Click, which knows whether a later
    // rectification exists.
    if (!Navegando_Rectificativas) {
        Cmd_Imprimir_f1126.SetVisible(true);
    }
}

void Marco_Rendicion::Sin_Declaracion() {
    Cmd_Generar_Rectificativa.SetVisible(false);
    Lbl_DDJJ.SetCaption("");
    // A week can be generated from its last day on, or from its first day if the setting allows
    // the week in progress. For a week from the 10th to the 16th, the button is hidden on the 9th,
    // depends on the setting on the 12th and shows on the 16th.
    const bool empezada = semana_.desde <= fechaHoyRendicion_;
    const bool terminada = semana_.hasta <= fechaHoyRendicion_;
    Cmd_Generar.SetVisible(empezada &&
                           (terminada || program_.Globales().Semana_En_Curso_Habilitada));
    Fra_datos.SetVisible(false);
    Fra_imprimir.SetVisible(false);
    // Cleared so that the public getters do not return the dates of the declaration shown before.
    fechaGeneracion_ = basic::Date();
    horaGeneracion_ = basic::Date();
}

// Updates the header held in memory and the labels without reading the table again; the next
// Tiene_Rendicion takes both values from the table. Does nothing when no header is shown.
void Marco_Rendicion::Mostrar_Pago(basic::Date fechaPago, basic::Currency intereses) {
    if (!mostrada_) {
        return;
    }
    Cabecera_DDJJ& c = cabeceras_[*mostrada_];
    c.fechaPago = fechaPago;
    c.intereses = intereses;
    Mostrar_Pago_y_Total(c);
}

void Marco_Rendicion::Mostrar_Pago_y_Total(const Cabecera_DDJJ& c) {
    Lbl_Fecha_Pago.SetCaption(Texto_Fecha(c.fechaPago));
    Lbl_Intereses.SetCaption(Texto_Monto(basic::RoundToCent(c.intereses)));
    Lbl_Total.SetCaption(Texto_Monto(Total_Boleta(c.importe, c.intereses)));
}

basic::Currency Marco_Rendicion::Sumatoria_de_Otros_Pagos(std::int16_t vN_Semana,
                                                          basic::Date V_FDesde,
                                                          std::int16_t V_N_Rect) {
    // Nothing here sorts the rows, so the configured command has to return them in order for the
    // last one to be the right one.
    data::Recordset& rs = core::Reejecutar(program_, config_.comandoMonto,
                                           {Value(vN_Semana), Value(V_FDesde), Value(V_N_Rect)});
    basic::Currency otros(0);
    basic::Currency ultimo(0);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Rows come in Rectificativa order: the last one is the rectification asked for.
        otros =
            montos_.otrosAcumulados ? Monto(rs["Otros_Pagos"]) : otros + Monto(rs["Otros_Pagos"]);
        ultimo = Monto(rs["Importe_Recaudado"]);
    }
    rs.Close();
    return otros + ultimo;
}

// Searches from the day before the selected week and takes the latest start up to that day, so a
// gap between periods is jumped.
void Marco_Rendicion::Cmd_Semana_anterior_Click() {
    Ir_a_Semana("SELECT Nro_semana, Fecha_Desde, Fecha_Hasta FROM Periodos WHERE Fecha_Desde <= ? "
                "ORDER BY Fecha_Desde DESC, Nro_semana DESC LIMIT 1",
                basic::DateAdd(basic::Interval::Day, -1, semana_.desde));
}

// The week found must end after the selected one: from a week ending on the 16th the search day is
// the 17th, and a week from the 20th to the 26th is found across the gap.
void Marco_Rendicion::Cmd_Semana_Siguiente_Click() {
    Ir_a_Semana("SELECT Nro_semana, Fecha_Desde, Fecha_Hasta FROM Periodos WHERE Fecha_Hasta >= ? "
                "ORDER BY Fecha_Desde, Nro_semana LIMIT 1",
                basic::DateAdd(basic::Interval::Day, 1, semana_.hasta));
}

// The week the query finds from the day is selected (none found: the week stays) and its
// declaration shown.
void Marco_Rendicion::Ir_a_Semana(const char* consulta, basic::Date dia) {
    const data::QueryResult filas =
        program_.DataEnvironment1().OpenConnection().Query(consulta, {Value(dia)});
    if (!filas.Empty()) {
        Seleccionar({filas.Get(0, "Nro_semana").AsInteger(), filas.Get(0, "Fecha_Desde").AsDate(),
                     filas.Get(0, "Fecha_Hasta").AsDate()});
    }
    // Done even when no week was found: at either end of the periods, the click brings the same
    // week back to its latest header.
    Navegando_Rectificativas = false;
    Tiene_Rendicion();
}

void Marco_Rendicion::Cmd_semana_actual_Click() {
    const std::vector<Semana> semanas = Semanas_que_Contienen(fechaHoyRendicion_);
    // Stricter than Form_Load, which takes the first of several overlapping weeks: here none or
    // several give the message, and the selected week stays.
    if (semanas.size() == 1) {
        Seleccionar(semanas.front());
    } else {
        MsgBox("no se pudo localizar la semana actual", forms::MsgBoxStyle::Critical);
    }
    Navegando_Rectificativas = false;
    Tiene_Rendicion();
}

void Marco_Rendicion::Cmd_rectificativa_Click(bool siguiente) {
    const std::int16_t actual = mostrada_ ? cabeceras_[*mostrada_].rectificativa : 0;
    // Going back stops at 0, so from rectification 0 the same header is shown again. The step is
    // by number, not by position: with headers 0 and 2, going forward from 0 looks for 1 and does
    // nothing.
    const std::int16_t n = siguiente ? static_cast<std::int16_t>(actual + 1)
                                     : static_cast<std::int16_t>(std::max(0, actual - 1));
    const auto existe = [this](std::int16_t rect) {
        return std::any_of(cabeceras_.begin(), cabeceras_.end(),
                           [rect](const Cabecera_DDJJ& c) { return c.rectificativa == rect; });
    };
    if (!existe(n)) {
        return;
    }
    // Tiene_Rendicion reads the flag and the number, so both are set before the call.
    Navegando_Rectificativas = true;
    seleccionada_ = n;
    Tiene_Rendicion();
    if (siguiente) {
        Cmd_Imprimir_f1126.SetVisible(true);
    } else {
        Cmd_Generar_Rectificativa.SetVisible(true);
    }
    // Runs after the reload because Mostrar has just made the rectification button visible. With
    // headers 0, 1 and 2, going back to 1 hides both buttons since 2 exists, and going on to 2
    // leaves them visible.
    if (existe(static_cast<std::int16_t>(n + 1))) {
        Cmd_Generar_Rectificativa.SetVisible(false);
        Cmd_Imprimir_f1126.SetVisible(false);
    }
    // Browsing lasts for this one reload, so a later Tiene_Rendicion, such as the one after a
    // preview, returns to the latest header.
    Navegando_Rectificativas = false;
}

} // namespace declarations
