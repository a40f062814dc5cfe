/*
 * Runs the weekly stamp-duty declaration on the shared Marco_Rendicion screen: the frame supplies
 * the selected week and the header on show, and the overrides here do the stamp-specific work.
 * Generating, whether first or rectified, goes through Generar_DDJJ_Sellos, whose result is handed
 * to Tras_Vista_Previa. Printing A1322 keeps a fixed order: payment date, interest, barcode check,
 * database writes, then the report. Printing A1323 refills a work table before its report is
 * opened. Both print handlers work on a copy of the shown header and do nothing when there is
 * none.
 */
#include "stamps/Frm_Rendicion_Sellos.h"

#include "core/Con_Cristal.h"
#include "core/Procedimientos_globales.h"
#include "declarations/Codigo_Barras_Boleta.h"
#include "declarations/Fecha_Pago_Boleta.h"
#include "engine/Intereses.h"
#include "engine/Transaccion.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "stamps/DDJJ_Sellos.h"

namespace stamps {

namespace {

using basic::Currency;
using data::Value;
using declarations::Cabecera_DDJJ;

// The initialisers are positional and mostly neighbouring string literals, so their order must
// follow the fields of Config_Rendicion; two swapped texts could still compile.
declarations::Config_Rendicion Configuracion() {
    return {"Frm_Rendicion_Sellos",
            "Rendicion de pagos de Sellos",
            "C_DDJJ_Sellos_Cab",
            "C_Monto_hasta_Rect_Sellos",
            {"cant_pagos"},
            "Imprimir Formulario DGR A1322",
            "Imprimir Formulario DGR A1323"};
}

// A null column becomes 0, so AsLong is not reached for an agent without a stored stamp number.
std::int32_t Numero(const Value& v) {
    return v.IsNull() ? 0 : v.AsLong();
}

} // namespace

Frm_Rendicion_Sellos::Frm_Rendicion_Sellos(core::Program& program)
    : Marco_Rendicion(program, Configuracion()) {
    Label5.SetCaption("Cant. de Sellos a adjuntar:");
}

// ---------------------------------------------------------------------------------------------
// First declaration and rectification

void Frm_Rendicion_Sellos::Cmd_Generar_Click() {
    // The `false` asks for the first declaration of the week; the rectification handler makes the
    // same call with `true`.
    Tras_Vista_Previa(
        Generar_DDJJ_Sellos(program_, Semana_Seleccionada(), false, Fecha_Hoy_Rendicion()));
}

void Frm_Rendicion_Sellos::Cmd_Generar_Rectificativa_Click() {
    Tras_Vista_Previa(
        Generar_DDJJ_Sellos(program_, Semana_Seleccionada(), true, Fecha_Hoy_Rendicion()));
}

// ---------------------------------------------------------------------------------------------
// Deposit slip A1322

void Frm_Rendicion_Sellos::Cmd_Imprimir_Click() {
    const Cabecera_DDJJ* mostrada = Cabecera_Mostrada();
    if (!mostrada) {
        return;
    }
    // Copied by value, so the later steps keep the same figures whatever happens to the frame's
    // own header while the date dialog is open.
    const Cabecera_DDJJ cabecera = *mostrada;
    const declarations::Semana& semana = Semana_Seleccionada();
    const std::optional<basic::Date> eleccion = declarations::Fecha_Pago_Boleta(
        program_, cabecera, Fecha_Hoy_Rendicion(), "Impresion del Formulario DGR A1322");
    // Without a chosen date the handler ends here, before any calculation or write.
    if (!eleccion) {
        return;
    }
    const basic::Date fechaPago = *eleccion;
    // Interest on the declared amount between its due date and the chosen payment date. This one
    // figure goes to the barcode data, the header row and the slip, so the three agree.
    const Currency intereses =
        engine::Calcular_Intereses(program_, cabecera.vencimiento, fechaPago, cabecera.importe);
    const Boleta_A1322 boleta = Boleta_Deposito_Sellos(
        semana, Numero(Datos_Agente_Sellos(program_).nroAgSellos), cabecera.nroBoleta,
        cabecera.rectificativa, cabecera.importe, intereses);
    // Tested before anything is drawn or stored, so an invalid code leaves the header's payment
    // date and interest as they were.
    if (!declarations::Codigo_Barras_Valido(boleta.codigo)) {
        MsgBox(declarations::kCodigoBarrasInvalido, forms::MsgBoxStyle::Critical, "Error");
        return;
    }
    if (!Llenar_Formulario_A1322(cabecera, fechaPago, intereses, boleta.letras, boleta.codigo)) {
        return;
    }
    // Opened only after the writes have succeeded; a failed barcode drawing returns above and
    // prints nothing.
    core::Imprimir_Reporte(program_,
                           {.reporte = "FA1322.rpt",
                            .titulo = "Impresión de la Declaración Jurada - Boleta de Depósito"});
    Tiene_Rendicion();
}

// Draws the barcode first and writes afterwards, so a failed drawing changes no table. The header
// update and the slip row share one En_Transaccion call, which keeps the stored date and interest
// in step with the printed slip.
bool Frm_Rendicion_Sellos::Llenar_Formulario_A1322(const Cabecera_DDJJ& cabecera,
                                                   basic::Date fechaPago, Currency intereses,
                                                   const std::string& letras,
                                                   const std::string& codigo) {
    // A slip whose barcode could not be drawn: its message has been shown, nothing is stored.
    const std::optional<std::filesystem::path> dibujo =
        declarations::Dibujar_Codigo_Boleta(program_, codigo);
    if (!dibujo) {
        return false;
    }
    const declarations::Semana& semana = Semana_Seleccionada();
    const Agente_Sellos agente = Datos_Agente_Sellos(program_);
    core::Cursor_de_Espera espera(program_);
    engine::En_Transaccion(program_, [&] {
        data::Connection& cn = program_.DataEnvironment1().OpenConnection();
        // Week number, start date and rectification number together select the header, so the
        // week's other rectifications keep their own values. Printing again with another date
        // overwrites both columns.
        cn.Execute("UPDATE RNA_DDJJ_Sellos_Cab SET Fecha_Pago = ?, Intereses = ? "
                   "WHERE Nro_Semana = ? AND Fecha_Desde = ? AND Rectificativa = ?",
                   {Value(fechaPago), Value(intereses), Value(semana.numero), Value(semana.desde),
                    Value(cabecera.rectificativa)});
        declarations::Grabar_Boleta_Deposito(
            program_,
            {letras, std::to_string(semana.numero), declarations::Texto_Fecha(semana.desde),
             declarations::Texto_Fecha(semana.hasta), agente.codDoc, agente.nroDoc,
             std::to_string(cabecera.nroBoleta), std::to_string(cabecera.rectificativa),
             cabecera.importe, intereses},
            *dibujo);
    });
    return true;
}

// ---------------------------------------------------------------------------------------------
// Detail form A1323

void Frm_Rendicion_Sellos::Cmd_Imprimir_f1126_Click() {
    const Cabecera_DDJJ* mostrada = Cabecera_Mostrada();
    if (!mostrada) {
        return;
    }
    const Cabecera_DDJJ cabecera = *mostrada;
    {
        // The inner block ends the life of the wait cursor before the report is opened.
        core::Cursor_de_Espera espera(program_);
        Llenar_Formulario_A1323(cabecera);
    }
    core::Imprimir_Reporte(program_,
                           {.reporte = "FA1323.rpt",
                            .titulo = "Impresión de la Declaración Jurada de Sellos - Detalle"});
}

// Rebuilds Tmp_F1323A for one declaration. The values common to the whole form are repeated on
// every row, and only Nro_Detalle comes from the detail table: three detail rows give three work
// rows that differ in that column alone.
void Frm_Rendicion_Sellos::Llenar_Formulario_A1323(const Cabecera_DDJJ& cabecera) {
    const declarations::Semana& semana = Semana_Seleccionada();
    const Agente_Sellos agente = Datos_Agente_Sellos(program_);
    const Currency total =
        Sumatoria_de_Otros_Pagos(semana.numero, semana.desde, cabecera.rectificativa);
    engine::En_Transaccion(program_, [&] {
        data::Connection& cn = program_.DataEnvironment1().OpenConnection();
        // Empties the whole table, not just this week; otherwise rows of an earlier print would
        // mix with the new ones.
        cn.Execute("DELETE FROM Tmp_F1323A");
        // Parameters are matched by position: the first nine fill the select list, the last three
        // the WHERE clause. Week, start date and rectification therefore appear twice, and a new
        // column needs its value at the same place in the list.
        cn.Execute("INSERT INTO Tmp_F1323A (Nro_Semana, FECHA_DESDE, FECHA_HASTA, "
                   "Cant_Constancias_Adjuntadas, Total_Recaudado, CodDoc, NroDoc, Nro_Boleta, "
                   "rectificativa, Nro_Detalle) "
                   "SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, Nro_Detalle FROM RNA_DDJJ_Sellos_Det "
                   "WHERE Nro_Semana = ? AND Fecha_Desde = ? AND Rectificativa = ? "
                   "ORDER BY Nro_Detalle",
                   {Value(semana.numero), Value(semana.desde), Value(semana.hasta),
                    Value(cabecera.cantPagos), Value(total), agente.codDoc, agente.nroDoc,
                    Value(cabecera.nroBoleta), Value(cabecera.rectificativa), Value(semana.numero),
                    Value(semana.desde), Value(cabecera.rectificativa)});
    });
}

} // namespace stamps
