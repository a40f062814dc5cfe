/*
 * Seeds the test database with the few parent rows the fax and payment screens look up, and stops
 * the clock at noon of a chosen day. A case adds its certificates, plans, answers, payments or
 * declarations with the row helpers, shows a form through Mostrar, and then reads the outcome from
 * the tables, the messages or the printed texts. The row helpers insert straight into the tables,
 * so no rule of the program has checked what they store. The clerk's script has to be registered
 * before the form is shown modally, an order Mostrar keeps.
 */
#pragma once
// A program context for the screens of certificates and plan cancellations received by fax and
// their payments: the guarded clock on a chosen day, the document types, and helpers that insert
// just the rows a case needs.

#include "support/ProgramFixture.h"

#include "platform/basic/Date.h"
#include "platform/forms/Forms.h"
#include "platform/forms/UserActions.h"
#include "platform/reports/Document.h"

#include <cmath>
#include <string>
#include <vector>

namespace faxtest {

namespace ft = forms::user;
using forms::MsgBoxResult;

class FaxTest : public testsupport::ProgramTest {
protected:
    FaxTest() {
        // The inserts into DOCUMENTOS and RNAMarMod name no columns, so their values must match
        // the tables' column order and count. The vehicle comes last because it refers to the
        // contributor 24/20111222 and to make 101, model 7.
        Db().ExecuteScript(R"(
            INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES
              (4, 'D', '01/01/1990', 'Ultima fecha'), (14, 'H', '00:00:00', 'Ultima hora');
            INSERT INTO DOCUMENTOS VALUES (20, 'C.U.I.T. 20', 'CUIT'), (24, 'D.N.I.', 'DNI'),
              (30, 'C.U.I.T. 30', 'CUIT');
            INSERT INTO RNARegistro (CodRA, NombreRegistro, NroAgVehiculos, Nombre)
              VALUES ('1', 'REGISTRO SECCIONAL 1', 4321, 'AGENTE PRUEBA');
            INSERT INTO RNAMarMod VALUES (101, 0, 'EJEMPLAR AUTOMOTORES', 0, '', 0, '', 0);
            INSERT INTO RNAMarMod VALUES (101, 7, 'SEDAN PRUEBA 1.6', 4, 'A', 1, '0', 1150);
            INSERT INTO RNAContribDG (CodDoc, NroDoc, nombre) VALUES (24, 20111222, 'PEREZ JUAN');
            INSERT INTO RNAVehiculos (Dominio, Nuevodom, CodEstado, CodDoc, NroDoc, codmar, codmod,
                                      modanio)
              VALUES ('ABC123', 'A000AA01', 'A', 24, 20111222, 101, 7, 2001);
        )");
        // Has to follow the script: it updates the row of parameter 4, which does not exist
        // before.
        Hoy_Es(basic::DateSerial(2025, 11, 14));
    }

    // Puts the stored last date back to 1990 and makes the clock forget what it holds, so a case
    // can also move to an earlier day than the one before. A whole serial is one day, so the added
    // 0.5 is noon.
    void Hoy_Es(basic::Date dia) {
        Db().Execute("UPDATE Parametros SET Valor = '01/01/1990' WHERE CodParametro = 4");
        program().Reloj().Olvidar();
        clock.now = basic::Date(dia.Serial() + 0.5);
    }
    static basic::Date Dia(int anio, int mes, int dia) { return basic::DateSerial(anio, mes, dia); }
    // Drops the half day: noon of 14/11/2025 gives plain 14/11/2025, which compares equal to a
    // date from Dia.
    basic::Date Hoy() const { return basic::Date(std::floor(clock.now.Serial())); }

    // Table and condition are pasted into the SQL as they stand, so text values need their own
    // quotes. The default condition holds for every row.
    std::int64_t Contar(const std::string& tabla, const std::string& donde = "1 = 1") {
        return Valor("SELECT COUNT(*) FROM " + tabla + " WHERE " + donde).AsInt64();
    }
    // The first column of the first row of a query (Null when it gives no row).
    data::Value Valor(const std::string& sql, const std::vector<data::Value>& params = {}) {
        const data::QueryResult r = Db().Query(sql, params);
        return r.Empty() ? data::Value::Null() : r.rows.front().front();
    }

    // The period is fixed, from instalment 1 of 2020 to instalment 6 of 2021.
    void Certificado(std::int32_t nro, const std::string& dominio, double impuesto, double interes,
                     basic::Date vto) {
        Db().Execute("INSERT INTO RNACertificados (Dominio, Nro_Certificado, Anio_desde, "
                     "Anio_hasta, Cuota_Desde, Cuota_hasta, Impuesto, interes, Fecha_vto) "
                     "VALUES (?, ?, 2020, 2021, 1, 6, ?, ?, ?)",
                     {dominio, nro, impuesto, interes, vto});
    }
    // The due date is bound twice, so the plan counts as paid on the day it fell due; a case that
    // needs the two apart must update the row.
    void Cancelacion(int anio, int nro, int cuota, const std::string& dominio, double importe,
                     double financiacion, double fueraTermino, basic::Date vto) {
        Db().Execute("INSERT INTO RNACanPlanes (Dominio, Resolanio, Resolnro, Cuota, \"Año1\", "
                     "\"Año2\", Cuota1, Cuota2, Importe, Interes_Financiacion, "
                     "Interes_fuera_termino, Fecha_vto, Fecha_Pago, CodDoc, NroDoc, nombre) "
                     "VALUES (?, ?, ?, ?, 2019, 2020, 1, 12, ?, ?, ?, ?, ?, 24, 20111222, "
                     "'PEREZ JUAN')",
                     {dominio, anio, nro, cuota, importe, financiacion, fueraTermino, vto, vto});
    }
    // The values are bound in the order of the column list, not of the parameters: the due date
    // goes before the amounts.
    void Respuesta(int remito, int orden, const std::string& tipo, const std::string& comprobante,
                   const std::string& dominio, double impuesto, double financiacion,
                   double fueraTermino, basic::Date vto, int cuota) {
        Db().Execute("INSERT INTO Remitos_Respondidos (Nro_Remito, nro_orden, Tipo_Respuesta, "
                     "NroComprobante, Dominio, FechaVto, Impuesto, Interes_Plan_Cuotas, "
                     "Interes_fuera_termino, Inexistencia_Deuda, Cuota) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)",
                     {remito, orden, tipo, comprobante, dominio, vto, impuesto, financiacion,
                      fueraTermino, cuota});
    }
    // The plate is ZZZ999, not the seeded ABC123, so kind, voucher number and instalment are what
    // can tie the payment to a certificate or plan.
    void Pago(const std::string& tipo, std::int32_t comprobante, int cuota) {
        Db().Execute("INSERT INTO RNAPagos (TipoPago, Dominio, anio, Cuota, NroComprobante, "
                     "origen) VALUES (?, 'ZZZ999', 0, ?, ?, 'A')",
                     {tipo, cuota, comprobante});
    }
    // The voucher is text here and a number in Pago.
    void Declarado(const std::string& tipo, const std::string& comprobante, int cuota) {
        Db().Execute("INSERT INTO RNA_DDJJ_Detalle (Nro_Semana, Dominio, anio, Cuota, "
                     "Tipo_Deuda, NroComprobante) VALUES (1, 'ZZZ999', 0, ?, ?, ?)",
                     {cuota, tipo, comprobante});
    }
    // A database failure on the next insert into the table.
    void Fallar_al_Insertar(const std::string& tabla) {
        // ABORT undoes the failing statement but leaves an open transaction open, so earlier
        // writes stay unless the code under test rolls back. The trigger is named after its table:
        // a second call for the same table fails.
        Db().ExecuteScript("CREATE TRIGGER Falla_" + tabla + " BEFORE INSERT ON " + tabla +
                           " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;");
    }

    // Shows a form modally as its menu item does; `clerk` plays the person and closes it.
    template <class F, class Script> void Mostrar(F& form, Script clerk) {
        host.WhenShown(form.Name(), [&clerk](forms::Form& shown) {
            // The cast to a reference throws if the form shown under this name is of another
            // class.
            F& f = dynamic_cast<F&>(shown);
            clerk(f);
            // The clerk may already have closed the form with its own button.
            if (f.IsLoaded()) {
                f.Unload();
            }
        });
        host.Guard([&form] { form.ShowModal(); });
    }

    // The last message shown: text, title and icon.
    const forms::ScriptedHost::Message& Ultimo() const { return host.Messages().back(); }

    static std::vector<std::string> Textos(const reports::Document& documento) {
        std::vector<std::string> textos;
        for (const reports::Page& pagina : documento.pages) {
            for (const reports::TextItem* t : pagina.Texts()) {
                textos.push_back(t->text);
            }
        }
        return textos;
    }
};

} // namespace faxtest
