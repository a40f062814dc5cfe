// The one shape of a clerk's action: its moment read once, its writes in one transaction that
// stamps the clock first, its messages held until the commit, and after a failed write nothing
// left behind: no row, no stamp, no message but the error, no recordset showing undone rows.

#include "core/Accion.h"

#include "core/ShellFixture.h"
#include "support/Commits.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using basic::DateSerial;
using basic::DateTime;
using basic::TimeSerial;

class AccionTest : public shelltest::ShellTest {
protected:
    AccionTest() {
        AddClockRows("20/12/2006", "18:00:00");
        Db().Execute("INSERT INTO Cambios_de_Motor VALUES ('2006-12-20 00:00:00', "
                     "'1899-12-30 17:00:00', 'AAA111', 'M-1')");
        g().Iniciando = false;
        clock.now = DateTime(2006, 12, 21, 8, 0, 0);
    }

    data::Recordset& Abrir(const char* comando) { return core::Reejecutar(program(), comando); }
    // An engine change written through the recordset, dated with the action's moment.
    static void Anotar_Motor(data::Recordset& rs, const core::Accion& accion, const char* dominio) {
        rs.AddNew();
        rs.Fields("Fecha") = accion.Fecha();
        rs.Fields("hora") = accion.Hora();
        rs.Fields("Dominio") = std::string(dominio);
        rs.Fields("NroMotor") = std::string("M-2");
        rs.Update();
    }
    long Filas(const char* tabla) {
        return Db().Query(std::string("SELECT COUNT(*) FROM ") + tabla).rows.at(0).at(0).AsLong();
    }
};

TEST_F(AccionTest, StampsItsMomentInTheCommitOfItsWritesThenShowsWhatItHeld) {
    testsupport::Commits commits(Db());
    {
        core::Accion accion(program());
        EXPECT_EQ(accion.Fecha(), DateSerial(2006, 12, 21));
        EXPECT_EQ(accion.Hora(), TimeSerial(8, 0, 0));
        // The clerk passes midnight: the action's day is still the one it began on.
        clock.now = DateTime(2006, 12, 22, 0, 0, 5);
        EXPECT_EQ(program().Today(), DateSerial(2006, 12, 21));
        host.ExpectMessage("Corresponde MULTA");
        host.ExpectMessage("Segundo");
        accion.Grabar([&] {
            host.MsgBox("Corresponde MULTA");
            Anotar_Motor(Abrir("C_Cambios_de_Motor"), accion, "BBB222");
            host.MsgBox("Segundo");
            EXPECT_TRUE(host.Messages().empty()) << "no box while the transaction is open";
            EXPECT_EQ(Db().TransactionLevel(), 1);
        });
    }
    EXPECT_EQ(commits.Hechos(), 1);
    EXPECT_EQ(Parametro(4), "21/12/2006");
    EXPECT_EQ(Parametro(14), "08:00:00");
    EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"Corresponde MULTA", "Segundo"}));
    EXPECT_EQ(Db().Query("SELECT Fecha, hora FROM Cambios_de_Motor WHERE Dominio = 'BBB222'").rows,
              (std::vector<std::vector<data::Value>>{
                  {data::Value(DateSerial(2006, 12, 21)), data::Value(TimeSerial(8, 0, 0))}}));
    // Over, the program's today is the clock's again.
    EXPECT_EQ(program().Today(), DateSerial(2006, 12, 22));
}

TEST_F(AccionTest, AFailedWriteLeavesNothingAndShowsTheErrorAlone) {
    data::Recordset& motores = Abrir("C_Cambios_de_Motor"); // a grid of the form beneath
    ASSERT_EQ(motores.RecordCount(), 1);
    data::Recordset& parametros = Abrir("C_Parametros"); // open, not touched by the action
    parametros.MoveLast();
    const std::uint64_t revision = parametros.Revision();

    core::Accion accion(program());
    host.ExpectMessage("disco lleno");
    host.Guard([&] {
        accion.Grabar([&] {
            host.MsgBox("La baja no puede finalizarse hasta que se registre el pago de la multa");
            Anotar_Motor(motores, accion, "BBB222");
            data::Recordset& operaciones = Abrir("C_Operaciones_Vehiculos");
            operaciones.AddNew();
            operaciones.Fields("Dominio") = std::string("BBB222");
            operaciones.Update();
            throw std::runtime_error("disco lleno");
        });
    });
    ASSERT_EQ(host.Messages().size(), 1U);
    EXPECT_EQ(Db().TransactionLevel(), 0);
    EXPECT_EQ(Filas("Cambios_de_Motor"), 1);
    EXPECT_EQ(Filas("RNAOperaciones_Vehiculos"), 0);
    EXPECT_EQ(Parametro(4), "20/12/2006");
    EXPECT_EQ(Parametro(14), "18:00:00");
    // Written through: read again, it shows what the database holds; opened by the action:
    // closed; untouched: as it was.
    ASSERT_TRUE(motores.IsOpen());
    EXPECT_EQ(motores.RecordCount(), 1);
    EXPECT_EQ(motores.Fields("Dominio").AsText(), "AAA111");
    EXPECT_FALSE(program().DataEnvironment1().rs("C_Operaciones_Vehiculos").IsOpen());
    EXPECT_TRUE(parametros.IsOpen());
    EXPECT_EQ(parametros.Revision(), revision);
    EXPECT_TRUE(parametros.Eof() == false);

    // The clerk's retry writes once.
    host.ExpectMessage("Corresponde MULTA");
    accion.Grabar([&] {
        host.MsgBox("Corresponde MULTA");
        Anotar_Motor(motores, accion, "BBB222");
    });
    EXPECT_EQ(Filas("Cambios_de_Motor"), 2);
    EXPECT_EQ(Parametro(14), "08:00:00");
}

// A clock set back refuses the action's moment before anything is written; the action reads
// again until the clock is corrected.
TEST_F(AccionTest, TheMomentIsReadThroughTheGuard) {
    clock.script = [this] {
        return host.Messages().empty() ? DateTime(2006, 12, 20, 17, 0, 0)
                                       : DateTime(2006, 12, 20, 18, 30, 0);
    };
    host.ExpectMessage(core::kMensajeHoraAtrasada);
    core::Accion accion(program());
    EXPECT_EQ(accion.Hora(), TimeSerial(18, 30, 0));
    EXPECT_EQ(Parametro(14), "18:00:00");
}

} // namespace
