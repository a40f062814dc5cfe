/*
 * Sets up a database and a clock on which weekly declarations can be made from start to finish
 * through the real screen. A test first sets the day and inserts payments, certificates, plans or
 * answers, then presses a button with Generar or Rectificar, and lastly compares the stored rows
 * or the copied preview. The answer to the preview has to be registered before the click that
 * opens it, which those two methods see to. The screen is made on first use and kept, so the clock
 * and the weeks should be set before it is asked for.
 */
#pragma once
// A program context for the vehicle declaration's tests: the guarded clock, the agent's record,
// the weeks of early 2005, and helpers that insert what the payment screens, the fax screens and
// the remittance answers would have written, read back the declarations and play the preview.

#include "support/CurrencyPrinter.h"
#include "support/PrintedForms.h"
#include "support/ProgramFixture.h"

#include "declarations/Frm_Rendicion_Cuotas_etc.h"
#include "declarations/Frm_Vista_Previa_Rendicion.h"
#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/data/Connection.h"

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ddjjtest {

using basic::Currency;
using basic::Date;
using basic::DateSerial;
using data::Value;
using Fila = std::map<std::string, Value>;

inline Currency Pesos(double monto) {
    return Currency::FromDouble(monto);
}

class DeclaracionTest : public testsupport::ProgramTest {
protected:
    // The agent number stored in the record RNARegistro, kept as a constant so that tests can
    // build expected values from it.
    static constexpr int kAgente = 1234;

    DeclaracionTest() {
        // Parameters 4 and 14 keep the last date and hour of the clock guard. They start in 1990,
        // before any day used here, and must exist because Hoy_Es only updates them.
        Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES "
                     "(4, 'D', '01/01/1990', 'Ultima fecha'), "
                     "(14, 'H', '00:00:00', 'Ultima hora')");
        Db().Execute("INSERT INTO RNARegistro (CodRA, NombreRegistro, NroAgVehiculos, CodDoc, "
                     "NroDoc, Nombre) VALUES ('A1', 'Registro de Prueba', ?, 20, 12345678, "
                     "'GOMEZ, ANA')",
                     {kAgente});
        // Weeks 1 to 8 of 2005 (Monday to Sunday) and the last week of 2004.
        Semana(52, DateSerial(2004, 12, 27), DateSerial(2005, 1, 2));
        for (int n = 1; n <= 8; ++n) {
            // Week n begins 7 * (n - 1) days after Monday 03/01/2005: week 2 on 10/01 and week 8,
            // 49 days on, on 21/02.
            const Date desde =
                basic::DateAdd(basic::Interval::Day, 7 * (n - 1), DateSerial(2005, 1, 3));
            Semana(n, desde, basic::DateAdd(basic::Interval::Day, 6, desde));
        }
        // Monday 17/01/2005: week 2 (10/01 to 16/01) has ended and falls due today.
        Hoy_Es(DateSerial(2005, 1, 17), 10);
    }

    // Today and the hour of the clock; the guard's memory is reset so a case may go back.
    void Hoy_Es(Date dia, int hora = 10, int minuto = 0) {
        // Both the stored date and hour and the guard's own memory have to go back; with either
        // left as it was, an earlier day could still be measured against a later one.
        Db().Execute("UPDATE Parametros SET Valor = '01/01/1990' WHERE CodParametro = 4");
        Db().Execute("UPDATE Parametros SET Valor = '00:00:00' WHERE CodParametro = 14");
        program().Reloj().Olvidar();
        // A date's serial counts days, so the time is a fraction of 1440 minutes: 10:00 is 600 /
        // 1440, about 0.4167.
        clock.now = Date(dia.Serial() + (hora * 60 + minuto) / 1440.0);
    }

    // Inside the class this name hides the type of the same name, which is why Semana2 writes
    // declarations::Semana in full.
    void Semana(int numero, Date desde, Date hasta) {
        Db().Execute("INSERT INTO Periodos (Nro_semana, Fecha_Desde, Fecha_Hasta) VALUES (?, ?, ?)",
                     {numero, desde, hasta});
    }

    // Week 2 of 2005: 10/01 to 16/01, due on Monday 17/01.
    declarations::Semana Semana2() { return {2, DateSerial(2005, 1, 10), DateSerial(2005, 1, 16)}; }

    // Gives every month of 2005 the same rate, with 28 days for February. The constructor does not
    // call it, so a test that needs rates must.
    void Tasas_2005(double tasa = 0.1) {
        static const int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int mes = 1; mes <= 12; ++mes) {
            Db().Execute("INSERT INTO Tasas (Anio, Mes, Tasa, diasmes) VALUES (2005, ?, ?, ?)",
                         {mes, tasa, kDias[mes - 1]});
        }
    }

    // The defaults make a complete payment inside week 2, so a test sets only what matters to it.
    // The members of type Value can also be Null.
    struct Pago {
        std::string tipo = "D";
        std::string dominio = "ABC123";
        int anio = 2005;
        int cuota = 1;
        Value impuesto{100.0};
        Value interesPlan{0.0};
        Value interesFuera{0.0};
        Date fechaPago = DateSerial(2005, 1, 11);
        Value comprobante{};
        Value negativa{false};
    };
    // The payment date serves as operation date too, and the due date is fixed at 05/01/2005,
    // before the default payment date.
    void Pagar(const Pago& p) {
        Db().Execute("INSERT INTO RNAPagos (Fechaoperacion, TipoPago, Dominio, anio, Cuota, "
                     "Impuesto, Interes_Plan_Cuotas, Interes_fuera_termino, FechaPago, FechaVto, "
                     "NroComprobante, origen, Negativa_Pago) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?)",
                     {p.fechaPago, p.tipo, p.dominio, p.anio, p.cuota, p.impuesto, p.interesPlan,
                      p.interesFuera, p.fechaPago, DateSerial(2005, 1, 5), p.comprobante,
                      p.negativa});
    }
    void Cuota_Pagada(const std::string& dominio, int anio, int cuota, double impuesto,
                      Date fecha = DateSerial(2005, 1, 11)) {
        Pago p;
        p.dominio = dominio;
        p.anio = anio;
        p.cuota = cuota;
        p.impuesto = Value(impuesto);
        p.fechaPago = fecha;
        Pagar(p);
    }
    void Certificado(const std::string& dominio, int numero, double impuesto, double interes,
                     Date vto = DateSerial(2005, 1, 12)) {
        Db().Execute("INSERT INTO RNACertificados (Dominio, Nro_Certificado, Impuesto, interes, "
                     "Fecha_vto, Fecha_Emision) VALUES (?, ?, ?, ?, ?, ?)",
                     {dominio, numero, impuesto, interes, vto, DateSerial(2004, 12, 20)});
    }
    // The two interests are fixed at 1 and 2, apart from the amount given, so expected totals must
    // take them into account. By default the due date is in week 2 while the payment date stays at
    // 01/12/2004.
    void Plan(const std::string& dominio, int resolanio, int resolnro, int cuota, double importe,
              Date vto = DateSerial(2005, 1, 13)) {
        Db().Execute("INSERT INTO RNACanPlanes (Dominio, Resolanio, Resolnro, Cuota, Importe, "
                     "Interes_Financiacion, Interes_fuera_termino, Fecha_vto, Fecha_Pago) "
                     "VALUES (?, ?, ?, ?, ?, 1, 2, ?, ?)",
                     {dominio, resolanio, resolnro, cuota, importe, vto, DateSerial(2004, 12, 1)});
    }
    // Each answer goes in as order 1 of remittance 7 with instalment 999, so several in one test
    // differ only by what is passed in.
    void Respuesta(const std::string& tipo, const std::string& dominio,
                   const std::string& comprobante, double impuesto, bool sinDeuda,
                   Date vto = DateSerial(2005, 1, 14)) {
        Db().Execute("INSERT INTO Remitos_Respondidos (Nro_Remito, nro_orden, Tipo_Respuesta, "
                     "NroComprobante, Dominio, FechaVto, Impuesto, Interes_Plan_Cuotas, "
                     "Interes_fuera_termino, Inexistencia_Deuda, Cuota) "
                     "VALUES (7, 1, ?, ?, ?, ?, ?, 0, 0, ?, 999)",
                     {tipo, comprobante, dominio, vto, impuesto, sinDeuda});
    }

    // Turns each result row into a map by column name. If a query gives two columns the same name,
    // the later one replaces the earlier.
    std::vector<Fila> Filas(const std::string& sql, const std::vector<Value>& params = {}) {
        const data::QueryResult r = Db().Query(sql, params);
        std::vector<Fila> filas;
        for (const auto& row : r.rows) {
            Fila f;
            for (std::size_t i = 0; i < r.columns.size(); ++i) {
                f[r.columns[i]] = row[i];
            }
            filas.push_back(std::move(f));
        }
        return filas;
    }
    // The table and the condition become part of the statement; only the values in params are
    // bound.
    long long Contar(const std::string& tabla, const std::string& condicion = "1 = 1",
                     const std::vector<Value>& params = {}) {
        return Db()
            .Query("SELECT COUNT(*) FROM " + tabla + " WHERE " + condicion, params)
            .rows[0][0]
            .AsInt64();
    }
    // Gives an empty text while parameter 6 has no row, which tells a counter never stored from
    // one at 0.
    std::string Contador_Boletas() {
        const auto r = Db().Query("SELECT Valor FROM Parametros WHERE CodParametro = 6");
        return r.rows.empty() ? "" : r.rows[0][0].AsText();
    }
    // The preview lines as "Nro|Negativa|Dominio|Nro_Cert|Cuota_Anio|Monto|Recaudacion".
    static std::string Renglon(const Fila& f) {
        // Looks the column up with at, so a misspelt name throws instead of adding an empty value.
        // A Null Monto is written as a hyphen to keep it apart from an amount of 0.
        const auto t = [&f](const char* c) { return f.at(c).AsText(); };
        return t("Nro") + "|" + t("Negativa_Pago") + "|" + t("Dominio") + "|" + t("Nro_Cert") +
               "|" + t("Cuota_Anio") + "|" +
               (f.at("Monto").IsNull() ? std::string("-") : f.at("Monto").AsCurrency().ToString()) +
               "|" + t("Recaudacion");
    }

    // The screen on week 2, moved there from the week of today.
    declarations::Frm_Rendicion_Cuotas_etc& Semana_2() {
        // Goes back one week from the one on screen, so it holds for a screen still on week 3, as
        // with the clock at 17/01. A second call would land on week 1 and fail the check below.
        Pantalla().UserClick(Pantalla().Cmd_Semana_anterior);
        EXPECT_EQ(Pantalla().Lbl_Semana.Caption(), "2");
        return Pantalla();
    }

    // The screen, opened as the menu item opens it.
    declarations::Frm_Rendicion_Cuotas_etc& Pantalla() {
        if (!pantalla_) {
            pantalla_ = std::make_unique<declarations::Frm_Rendicion_Cuotas_etc>(program());
            pantalla_->Show();
        }
        return *pantalla_;
    }

    // What the preview showed, copied while it was open.
    struct Vista {
        std::vector<std::string> lineas;
        std::string total, pagadas, vencidas, adjuntar;
    };
    // One entry for each preview answered, in order; cancelled ones are included.
    std::vector<Vista> vistas;

    // The clerk's answer in the preview: Aceptar and Yes, or Cancelar; `luego`, a message the
    // closing shows once the preview is answered.
    void Responder_Vista(bool aceptar, std::optional<std::string> luego = std::nullopt) {
        // Only registers what to do; the body runs later, when the preview opens. The answer and
        // the message are captured by copy because this call has ended by then.
        host.WhenShown("Frm_Vista_Previa_Rendicion", [this, aceptar, luego](forms::Form& f) {
            auto& v = dynamic_cast<declarations::Frm_Vista_Previa_Rendicion&>(f);
            // The gathering has committed and the hourglass is gone while the clerk reads.
            EXPECT_EQ(Db().TransactionLevel(), 0);
            EXPECT_FALSE(host.Busy());
            Vista vista;
            for (const Fila& fila : Filas("SELECT * FROM Vista_previa_DDJJ ORDER BY ID")) {
                vista.lineas.push_back(Renglon(fila));
            }
            // The grid must show as many rows as the work table holds, so the lines copied from
            // the table stand for what the clerk sees.
            EXPECT_EQ(v.DataGrid1.RowCount(), static_cast<int>(vista.lineas.size()));
            vista.total = v.Lbl_total.Caption();
            vista.pagadas = v.Lbl_cant_pagadas.Caption();
            vista.vencidas = v.Lbl_vencidas.Caption();
            vista.adjuntar = v.lbl_adjuntar.Caption();
            vistas.push_back(vista);
            // Comes last because it ends the preview: the lines and captions have to be copied
            // before that.
            testsupport::AnswerPreview(host, v, aceptar, luego);
        });
    }

    // Generates the week's first declaration (the screen must show the week) and answers.
    void Generar(bool aceptar = true) {
        Responder_Vista(aceptar);
        Pantalla().UserClick(Pantalla().Cmd_Generar);
    }
    void Rectificar(bool aceptar = true) {
        Responder_Vista(aceptar);
        Pantalla().UserClick(Pantalla().Cmd_Generar_Rectificativa);
    }

    // The week number sorts first, so week 52 of 2004 comes after the weeks of 2005. Within a week
    // the first declaration, with rectification 0, precedes its rectifications.
    std::vector<Fila> Cabeceras() {
        return Filas("SELECT * FROM RNA_DDJJ_Cabecera ORDER BY Nro_Semana, Fecha_Desde, "
                     "Rectificativa");
    }
    std::vector<Fila> Detalle(const std::string& condicion = "1 = 1") {
        return Filas("SELECT * FROM RNA_DDJJ_Detalle WHERE " + condicion +
                     " ORDER BY Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle");
    }

private:
    // Destroyed before the members of the base class, so the screen is gone before the program it
    // was built on.
    std::unique_ptr<declarations::Frm_Rendicion_Cuotas_etc> pantalla_;
};

} // namespace ddjjtest
