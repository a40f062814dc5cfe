/*
 * Fills the test database when the fixture is built, then lets a case add its own slips, headers
 * and detail rows before it opens the declaration screen. The screen is created on first use and
 * kept for the rest of the case, so the date and the rows it needs on opening must be set before
 * that. Generating or rectifying first registers the clerk's answer to the preview and then clicks
 * the button. The outcome is read back from the tables, and what each preview showed is kept in a
 * list in the order the previews opened.
 */
#pragma once
// A program context for the fee declaration's tests: the guarded clock, the agent's record, the
// weeks of early 2005 and the week that crosses into 2009, the fee type 19, and helpers that
// insert fee slips and declarations, open the declaration screen and play the preview.

#include "support/CurrencyPrinter.h"
#include "support/OnScreen.h"
#include "support/ProgramFixture.h"
#include "support/Screenshot.h"

#include "fees/Frm_Tasas_Rendicion.h"
#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/data/Connection.h"
#include "stamps/Frm_Vista_Previa_Rendicion_Sellos.h"

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tasastest {

using basic::Currency;
using basic::Date;
using basic::DateSerial;
using data::Value;
using Fila = std::map<std::string, Value>;

inline Currency Pesos(double monto) {
    return Currency::FromDouble(monto);
}

class RendicionTest : public testsupport::ProgramTest {
protected:
    // One number serves as both vehicle agent and fee agent in the agent's record, and is written
    // into the declaration headers too.
    static constexpr int kAgente = 123;

    RendicionTest() {
        // Both rows must exist before Hoy_Es is called: it only updates them, and an UPDATE of a
        // missing row changes nothing and raises no error.
        Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES "
                     "(4, 'D', '01/01/1990', 'Ultima fecha'), "
                     "(14, 'H', '00:00:00', 'Ultima hora')");
        Db().Execute("INSERT INTO RNARegistro (CodRA, NombreRegistro, NroAgVehiculos, NroAgTasas, "
                     "CodDoc, NroDoc, Nombre) VALUES ('A1', 'Registro de Prueba', ?, ?, 20, "
                     "12345678, 'GOMEZ, ANA')",
                     {kAgente, kAgente});
        // The value 0.5 is a percentage: a price of 100000 gives a fee of 500. The slip and detail
        // helpers keep to it by storing 200 times the fee as the price.
        Db().Execute("INSERT INTO Tasas_Tipos (Tasa, Acto, Desc_Corta, Clase, Valor, "
                     "Modo_Calculo) VALUES (19, '0 Km con FACTURA', '0KM Factura', 'A', 0.5, "
                     "'T')");
        // Weeks 1 to 8 of 2005, Monday to Sunday; week 5 runs from 31/01 to 06/02.
        for (int n = 1; n <= 8; ++n) {
            // Both ends belong to the week, hence six days and not seven. Week 8 runs from 21/02
            // to 27/02/2005.
            const Date desde =
                basic::DateAdd(basic::Interval::Day, 7 * (n - 1), DateSerial(2005, 1, 3));
            Semana(n, desde, basic::DateAdd(basic::Interval::Day, 6, desde));
        }
        // This week is filed as 53 and the next day opens week 1 of 2009. Between 27/02/2005 and
        // 29/12/2008 no week is stored, so a case set in that gap has to add its own.
        Semana(53, DateSerial(2008, 12, 29), DateSerial(2009, 1, 4));
        Semana(1, DateSerial(2009, 1, 5), DateSerial(2009, 1, 11));
        // Monday 07/02/2005: week 5 has ended and falls due today.
        Hoy_Es(DateSerial(2005, 2, 7));
    }

    // Today and the hour of the clock; the guard's memory is reset so a case may go back.
    void Hoy_Es(Date dia, int hora = 10, int minuto = 0) {
        Db().Execute("UPDATE Parametros SET Valor = '01/01/1990' WHERE CodParametro = 4");
        Db().Execute("UPDATE Parametros SET Valor = '00:00:00' WHERE CodParametro = 14");
        // The stored date and hour go back to their starting values together with the clock's
        // memory; resetting just one of them would leave a later time to compare against.
        program().Reloj().Olvidar();
        // A date is a day count whose fraction is the time of day: 10:00 is 600 / 1440, about
        // 0.4167. The divisor is a double because integer division would turn each hour into
        // midnight.
        clock.now = Date(dia.Serial() + (hora * 60 + minuto) / 1440.0);
    }

    void Semana(int numero, Date desde, Date hasta) {
        Db().Execute("INSERT INTO Periodos (Nro_semana, Fecha_Desde, Fecha_Hasta) VALUES (?, ?, ?)",
                     {numero, desde, hasta});
    }

    // Gives the twelve months of one year the same rate and a 30-day month, February included, so
    // that expected interest can be worked out by hand. The constructor adds no rates: a case that
    // needs interest calls this for each year involved.
    void Tasas_de_Interes(int anio, double tasa = 0.1) {
        for (int mes = 1; mes <= 12; ++mes) {
            Db().Execute("INSERT INTO Tasas (Anio, Mes, Tasa, diasmes) VALUES (?, ?, ?, 30)",
                         {anio, mes, tasa});
        }
    }

    // A fee slip of week key `clave` ("5-2005"), paid on `pago`; unpaid ones carry " ".
    void Boleta(int numero, double importe, const std::string& clave = "5-2005", bool pagado = true,
                Date pago = DateSerial(2005, 2, 1)) {
        // Slip 7 with a fee of 500 gets plate AB107CD, price 100000 and document 20000007, so
        // slips can be told apart by number. An unpaid slip still carries the payment date; what
        // marks it are the Pagado flag and the blank week key.
        Db().Execute("INSERT INTO Tasas_Pagos (Nro_Boleta, Dominio, ModAnio, Tasa, Des_Mar_mod, "
                     "Tasacion, Pactado, Imp_a_Pagar, Fecha_Pago, Fecha_otorgamiento, Nro_Recibo, "
                     "Exento, Factura_0km, CodDoc_vendedor, NroDoc_vendedor, Pagado, "
                     "Fecha_Pago_inicial, Nro_sem_anio, CodDoc, NroDoc) VALUES (?, ?, 2005, 19, "
                     "'FIAT PALIO', 0, ?, ?, ?, ?, 'R9', 0, 'F-0001', 30, 111, ?, ?, ?, 20, ?)",
                     {numero, "AB" + std::to_string(100 + numero) + "CD", importe * 200, importe,
                      pago, DateSerial(2005, 1, 30), pagado, pago, pagado ? clave : " ",
                      20000000 + numero});
    }

    // A declaration header of week 5 (or of the week given).
    void Cabecera(int rect, int boleta, double importe, double otros, double intereses = 0,
                  int semana = 5, Date desde = DateSerial(2005, 1, 31),
                  Date hasta = DateSerial(2005, 2, 6), Date pago = DateSerial(2005, 2, 7)) {
        // The hour grows with the rectification number, 09:00 for 0 and 11:00 for 2, so later
        // versions also sort later in time. Due date and generation date stay at 07/02/2005
        // whatever week is given, and the payment count is stored as 0 without looking at the
        // details.
        Db().Execute("INSERT INTO Tasas_DDJJ_Cabecera (Nro_Semana, Fecha_Desde, Rectificativa, "
                     "Fecha_Hasta, Nro_Boleta, NroAgTasa, Cant_Pagos, Importe_Recaudado, "
                     "Marca_Cerrada, Otros_Pagos, Intereses, Fecha_Vto, Fecha_Pago, "
                     "Cant_Anuladas, Cant_no_Cobradas, Fecha_Generacion, Hora_Generacion) "
                     "VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, ?, ?, ?, ?, 0, 0, ?, ?)",
                     {semana, desde, rect, hasta, boleta, kAgente, importe, otros, intereses,
                      DateSerial(2005, 2, 7), pago, DateSerial(2005, 2, 7),
                      basic::TimeSerial(9 + rect, 0, 0)});
    }
    // A declared detail row of week 5.
    void Detalle(int rect, int nro, int boleta, double importe, int slip) {
        // `boleta` is the number of the declaration's own slip, as in the header, while `slip` is
        // the fee slip being declared, also stored as receipt text. Week and start date are fixed,
        // so these rows belong only to headers of the week starting 31/01/2005.
        Db().Execute("INSERT INTO Tasas_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, "
                     "Nro_Detalle, Nro_Boleta, Dominio, ModAnio, Tasa, Des_Mar_mod, Tasacion, "
                     "Pactado, Imp_Pagado, Fecha_Pago, Fecha_otorgamiento, Nro_Recibo, Exento, "
                     "Factura_0km, CodDoc_vendedor, NroDoc_vendedor, Nro_Boleta_Tasa, "
                     "Nro_sem_anio, CodDoc, NroDoc) VALUES (5, ?, ?, ?, ?, 'AA000AA', 2005, 19, "
                     "'FIAT PALIO', 0, ?, ?, ?, ?, ?, 0, 'F-0001', 30, 111, ?, '5-2005', 20, 1)",
                     {DateSerial(2005, 1, 31), rect, nro, boleta, importe * 200, importe,
                      DateSerial(2005, 2, 1), DateSerial(2005, 1, 30), std::to_string(slip), slip});
    }

    // Turns each row into a map from column name to value. If a query returns two columns of the
    // same name the later one wins, so joins need aliases.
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
    // Table and condition are pasted into the SQL, so values belong in `params`, in the order of
    // their question marks. COUNT(*) without grouping gives exactly one row, which is why the
    // first cell is read without a check.
    long long Contar(const std::string& tabla, const std::string& condicion = "1 = 1",
                     const std::vector<Value>& params = {}) {
        return Db()
            .Query("SELECT COUNT(*) FROM " + tabla + " WHERE " + condicion, params)
            .rows[0][0]
            .AsInt64();
    }
    // The constructor does not insert parameter 19, so an empty text here means that the row does
    // not exist yet.
    std::string Contador() {
        const auto r = Db().Query("SELECT Valor FROM Parametros WHERE CodParametro = 19");
        return r.rows.empty() ? "" : r.rows[0][0].AsText();
    }
    std::vector<Fila> Cabeceras() {
        return Filas("SELECT * FROM Tasas_DDJJ_Cabecera ORDER BY Nro_Semana, Fecha_Desde, "
                     "Rectificativa");
    }
    std::vector<Fila> Detalles(const std::string& condicion = "1 = 1") {
        return Filas("SELECT * FROM Tasas_DDJJ_Detalle WHERE " + condicion +
                     " ORDER BY Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle");
    }
    // Everything a cancelled declaration must leave as it was.
    std::string Estado() {
        // With counter 12, slips 1 and 2, one header and one detail line the text is
        // "12|1,2,|1|5/0/1,". It holds keys and counts, not amounts; compare a copy taken before
        // the action with one taken after.
        std::string e = Contador() + "|";
        for (const Fila& f : Filas("SELECT * FROM Tasas_Pagos ORDER BY Nro_Boleta")) {
            e += f.at("Nro_Boleta").AsText() + ",";
        }
        e += "|" + std::to_string(Cabeceras().size()) + "|";
        for (const Fila& f : Detalles()) {
            e += f.at("Nro_Semana").AsText() + "/" + f.at("Rectificativa").AsText() + "/" +
                 f.at("Nro_Detalle").AsText() + ",";
        }
        return e;
    }

    // The screen, opened as the menu item opens it, on the week of today.
    fees::Frm_Tasas_Rendicion& Pantalla() {
        // Later calls return the same screen with the week it has reached, so steps taken through
        // it add up.
        if (!pantalla_) {
            pantalla_ = std::make_unique<fees::Frm_Tasas_Rendicion>(program());
            pantalla_->Show();
        }
        return *pantalla_;
    }
    // The screen moved to week 5 from the week of Monday 07/02/2005.
    fees::Frm_Tasas_Rendicion& Semana5() {
        // The step is relative to the week on show: call this once, on a freshly opened screen
        // with today in week 6. A second call would go to week 4 and fail the check.
        Pantalla().UserClick(Pantalla().Cmd_Semana_anterior);
        EXPECT_EQ(Pantalla().Lbl_Semana.Caption(), "5");
        return Pantalla();
    }

    // What the preview showed while it was open.
    struct Vista {
        // Copies of captions and rows, so they can be checked after the preview has closed.
        std::string titulo, total, cantidad;
        std::vector<Fila> filas;
    };
    std::vector<Vista> vistas;

    // The clerk's answer in the preview: Aceptar and Yes, or Cancelar.
    // `foto`: the preview is also drawn, as build/screenshots/<foto>.png.
    void Responder_Vista(bool aceptar, const std::string& foto = {}) {
        // Captures by value because the handler runs after this method has returned, when
        // references to its parameters would be dangling.
        host.WhenShown("Frm_Vista_Previa_Rendicion_Sellos", [this, aceptar, foto](forms::Form& f) {
            auto& v = dynamic_cast<stamps::Frm_Vista_Previa_Rendicion_Sellos&>(f);
            if (!foto.empty()) {
                EXPECT_TRUE(testsupport::ShownWithoutScrolling(*testsupport::Screenshot(f, foto)));
            }
            // The preview waits for a person, so no transaction may be open while it is on the
            // screen.
            EXPECT_EQ(Db().TransactionLevel(), 0);
            // The rows are read from the preview table while the form is still open, before either
            // answer can change them; the grid must then show as many rows as the table holds.
            Vista vista{v.Caption(), v.Lbl_total.Caption(), v.Lbl_cant_pagadas.Caption(),
                        Filas("SELECT * FROM Vista_previa_DDJJ_Sellos ORDER BY NRO_DE_ORDEN")};
            EXPECT_EQ(v.DataGrid1.RowCount(), static_cast<int>(vista.filas.size()));
            vistas.push_back(vista);
            if (aceptar) {
                // Queued before the click that raises the question. Cancelling asks nothing, so
                // the other branch queues no answer.
                host.ExpectMessage("¿Está seguro de que los datos son correctos?",
                                   forms::MsgBoxResult::Yes);
                v.UserClick(v.Cmd_Aceptar);
            } else {
                v.UserClick(v.Cmd_Cancelar);
            }
        });
    }
    void Generar(bool aceptar = true) {
        // The handler has to be in place before the click, because the preview opens during it.
        // The click acts on the week the screen is showing, so a case about week 5 calls Semana5
        // first.
        Responder_Vista(aceptar);
        Pantalla().UserClick(Pantalla().Cmd_Generar);
    }
    void Rectificar(bool aceptar = true) {
        Responder_Vista(aceptar);
        Pantalla().UserClick(Pantalla().Cmd_Generar_Rectificativa);
    }

private:
    // Being a member of the derived class, the screen is destroyed before the base fixture, and so
    // before the program context it was built on.
    std::unique_ptr<fees::Frm_Tasas_Rendicion> pantalla_;
};

} // namespace tasastest
