/*
 * Lets a test prepare remittance tables, run a form and inspect the result. Rows go in through the
 * insert helpers, Mostrar opens the form with a script in the clerk's place, and the query and
 * file helpers return plain values to compare. The constructor sets a first date, and a test may
 * move it with Hoy_Es before opening a form. Helpers share one database, so rows must be added
 * before the code that reads them runs.
 */
#pragma once
// A program context for the remittances and dossiers: the guarded clock on a day the test
// chooses, the agent's record (agent 1234), a diskette folder, and helpers that add just the rows
// a case needs and read back what was written.

#include "support/ProgramFixture.h"
#include "support/TempDatabase.h"

#include "platform/basic/Date.h"
#include "platform/forms/Forms.h"
#include "platform/forms/UserActions.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace remitostest {

namespace ft = forms::user;
using basic::Date;
using basic::DateSerial;

// The constructor adds no counter row and no remittance; a case that needs them calls Contador and
// Remito.
class RemitosTest : public testsupport::ProgramTest {
protected:
    RemitosTest() {
        // Parameter 4 must exist before Hoy_Es runs, since its UPDATE would otherwise touch no
        // row.
        Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES "
                     "(4, 'D', '01/01/1990', 'Ultima fecha'), (14, 'H', '00:00:00', 'Hora')");
        Db().Execute("INSERT INTO RNARegistro (CodRA, NombreRegistro, NroAgVehiculos, CodDoc, "
                     "NroDoc, Nombre) VALUES ('1', 'Registro de Prueba', 1234, 30, 20123456789, "
                     "'ANA PEREZ')");
        std::filesystem::create_directories(Diskette());
        Hoy_Es(DateSerial(2005, 12, 20)); // a Tuesday
    }

    // Sets today's date; the guard's memory of the last date is reset so a case may move back.
    void Hoy_Es(Date dia) {
        Db().Execute("UPDATE Parametros SET Valor = '01/01/1990' WHERE CodParametro = 4");
        program().Reloj().Olvidar();
        // A day counts as 1 in the serial, so adding 0.5 sets noon: 20/12/2005 becomes 20/12/2005
        // 12:00.
        clock.now = Date(dia.Serial() + 0.5);
    }
    // Drops the noon fraction, so the result can equal a date made by DateSerial.
    Date Hoy() const { return Date(clock.now.DatePart()); }

    // Inserts and never updates, so call it once in a test; the value is text, which allows one
    // that is not a number.
    void Contador(const std::string& valor) {
        Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES "
                     "(9, 'E', ?, 'Ultimo nro de remito utilizado')",
                     {valor});
    }
    // The marker text tells a missing row from a row whose value is blank.
    std::string ValorContador() {
        const data::QueryResult r =
            Db().Query("SELECT Valor FROM Parametros WHERE CodParametro = 9");
        return r.Empty() ? std::string("(sin fila)") : r.Get(0, "Valor").AsText();
    }

    // An omitted date is stored as NULL. The values follow the table's column order, because the
    // INSERT names no columns.
    void Remito(int nro, Date fecha, std::optional<Date> impreso = std::nullopt,
                std::optional<Date> respondido = std::nullopt) {
        Db().Execute("INSERT INTO Cab_Remitos_Solicitudes VALUES (?, ?, ?, ?)",
                     {nro, fecha, impreso ? data::Value(*impreso) : data::Value(),
                      respondido ? data::Value(*respondido) : data::Value()});
    }
    void Solicitud(int nro, int orden, const std::string& dominio, const std::string& tipo = "A",
                   bool inexistencia = false, std::optional<Date> baja = std::nullopt) {
        Db().Execute(
            "INSERT INTO Solicitudes_Deuda VALUES (?, ?, ?, ?, ?, ?)",
            {nro, orden, dominio, tipo, inexistencia, baja ? data::Value(*baja) : data::Value()});
    }
    // The lookup rows are inserted only when absent, so several plates can be added in one test.
    void Transferencia(const std::string& dominio) {
        Db().Execute("INSERT INTO DOCUMENTOS (CodDoc, NombreL, NombreC) SELECT 21, 'DNI', 'DNI' "
                     "WHERE NOT EXISTS (SELECT 1 FROM DOCUMENTOS WHERE CodDoc = 21)");
        Db().Execute("INSERT INTO RNAMarMod (CodMar, CodMod, Nombre) SELECT 1, 0, 'MARCA' WHERE "
                     "NOT EXISTS (SELECT 1 FROM RNAMarMod WHERE CodMar = 1 AND CodMod = 0)");
        Db().Execute("INSERT INTO RNAMarMod (CodMar, CodMod, Nombre) SELECT 1, 1, 'MODELO' WHERE "
                     "NOT EXISTS (SELECT 1 FROM RNAMarMod WHERE CodMar = 1 AND CodMod = 1)");
        Db().Execute("INSERT INTO Transferencias_en_tramite (Dominio, CodDoc, NroDoc, codmar, "
                     "codmod) VALUES (?, 21, 1, 1, 1)",
                     {dominio});
    }

    // "nro:orden:dominio:tipo" of the remittance's requests, in order.
    std::vector<std::string> Solicitudes(int nro) {
        // A request added with Solicitud(1, 1, "ABC123") comes back as "1:ABC123:A".
        std::vector<std::string> v;
        for (const auto& f : Db().Query("SELECT Nro_Orden, Dominio, Tipo_Solicitud FROM "
                                        "Solicitudes_Deuda WHERE Nro_Remito = ? ORDER BY Nro_Orden",
                                        {nro})
                                 .rows) {
            v.push_back(f[0].AsText() + ":" + f[1].AsText() + ":" + f[2].AsText());
        }
        return v;
    }
    data::QueryResult Cabecera(int nro) {
        return Db().Query("SELECT * FROM Cab_Remitos_Solicitudes WHERE Nro_Remito = ?", {nro});
    }

    std::filesystem::path Diskette() const { return WorkFolder() / "diskette"; }
    std::string Leer(const std::filesystem::path& archivo) const {
        return testsupport::FileBytes(archivo);
    }
    void Escribir(const std::filesystem::path& archivo, const std::string& bytes) const {
        // Binary mode keeps line ends exactly as given, and an existing file is replaced.
        std::ofstream out(archivo, std::ios::binary);
        out << bytes;
    }

    // Shows a form modally as the menu would; `clerk` plays the person and is expected to close
    // it.
    template <class F, class Script> void Mostrar(F& form, Script clerk) {
        // Registered before ShowModal, which returns only once the form is closed. Capturing clerk
        // by reference is enough, because Mostrar is still running while the script does.
        host.WhenShown(form.Name(),
                       [&clerk](forms::Form& shown) { clerk(dynamic_cast<F&>(shown)); });
        host.Guard([&form] { form.ShowModal(); });
    }
};

} // namespace remitostest
