// The debt request offered by the transfer and deregistration screens.

#include "remittances/RemitosFixture.h"

#include "remittances/Remitos.h"
#include "transfers/Solicitud_Deuda.h"

#include "support/TrazaDeSentencias.h"

namespace {

using forms::MsgBoxResult;
using transfers::Resultado_Solicitud;

// Scripts the clerk's answers on the host, calls crea_solicitud_deuda, then reads the counter,
// remittance headers and requests back from the database. The counter holds the last remittance
// number used, so a new remittance takes that number plus one. The fixture's today is 20/12/2005,
// which the expected messages spell out.
class Solicitud_DeudaTest : public remitostest::RemitosTest {
protected:
    forms::Form pantalla{host, "Frm_Transferencia2"};
};

TEST_F(Solicitud_DeudaTest, YesFilesTheRequestInTodaysRemittanceAndSaysWhich) {
    Contador("41");
    // Remittance 41 is dated and printed the day before, so the request cannot join it and opens
    // 42.
    Remito(41, remitostest::DateSerial(2005, 12, 19), remitostest::DateSerial(2005, 12, 19));
    host.ExpectMessage("que se agrega al remito de hoy", MsgBoxResult::Yes);
    host.ExpectMessage("La solicitud de deuda se agregó al remito Nº 42 del 20/12/2005.");
    EXPECT_EQ(transfers::crea_solicitud_deuda(pantalla, program(), {"ABC123", "", 'T'}),
              Resultado_Solicitud::Agregada);

    // The question comes first and the notice second, so the indexes below follow that order.
    ASSERT_EQ(host.Messages().size(), 2U);
    EXPECT_EQ(host.Messages()[0].title, "Solicitud de deuda");
    EXPECT_EQ(host.Messages()[0].buttons, forms::MsgBoxButtons::YesNo);
    EXPECT_EQ(host.Messages()[0].icon, forms::MsgBoxIcon::Question);
    EXPECT_EQ(host.Messages()[0].defaultButton, 0);
    EXPECT_EQ(host.Messages()[1].buttons, forms::MsgBoxButtons::OKOnly);
    EXPECT_EQ(host.Messages()[1].icon, forms::MsgBoxIcon::Information);
    EXPECT_EQ(ValorContador(), "42");
    EXPECT_EQ(Cabecera(42).Get(0, "Fecha_Emision_Remito").AsDate(), Hoy());
    // The text joins the position in the remittance, the plate and the letter passed in the call.
    EXPECT_EQ(Solicitudes(42), std::vector<std::string>{"1:ABC123:T"});
    // Remittance 41 was stored without requests, so row 0 of this unfiltered query is the new one.
    const auto fila = Db().Query("SELECT Inexistencia_Deuda, Fecha_Baja FROM Solicitudes_Deuda");
    EXPECT_TRUE(fila.Get(0, "Inexistencia_Deuda").AsBool());
    EXPECT_TRUE(fila.Get(0, "Fecha_Baja").IsNull());
}

TEST_F(Solicitud_DeudaTest, TodaysPrintedRemittanceStillAsksTheTodayQuestion) {
    Contador("7");
    // Same date as today but already printed: the request goes to number 8, while the question
    // still speaks of today's remittance.
    Remito(7, Hoy(), Hoy());
    host.ExpectMessage("¿Deséa crear una solicitud de deuda (que se agrega al remito de hoy) para "
                       "este Vehículo?",
                       MsgBoxResult::Yes);
    host.ExpectMessage("se agregó al remito Nº 8 del 20/12/2005");
    transfers::crea_solicitud_deuda(pantalla, program(), {"XYZ987", "", 'B'});
    EXPECT_EQ(Solicitudes(8), std::vector<std::string>{"1:XYZ987:B"});
}

TEST_F(Solicitud_DeudaTest, NoWritesNothing) {
    Contador("41");
    host.ExpectMessage("solicitud de deuda", MsgBoxResult::No);
    EXPECT_EQ(transfers::crea_solicitud_deuda(pantalla, program(), {"ABC123", "", 'T'}),
              Resultado_Solicitud::Rechazada);
    // An unchanged counter shows that refusing does not use up a number.
    EXPECT_EQ(ValorContador(), "41");
    EXPECT_TRUE(Db().Query("SELECT * FROM Cab_Remitos_Solicitudes").Empty());
    // The expectation above matches a looser fragment, so the wording about today is checked here.
    EXPECT_TRUE(host.Messages()[0].text.find("remito de hoy") != std::string::npos);
    EXPECT_TRUE(Db().Query("SELECT * FROM Solicitudes_Deuda").Empty());
}

// A plate waits while a request for it, or for its other plate, stands in a remittance whose
// answer has not been loaded, whatever the remittance's date or state; then nothing is asked or
// added and the clerk is told where it waits. An answered remittance holds none that waits.
TEST_F(Solicitud_DeudaTest, APlateWhoseRequestWaitsIsNotQueuedAgain) {
    // Nineteen days before the fixture's today, so a waiting request is found in an old remittance
    // too.
    const basic::Date antes = remitostest::DateSerial(2005, 12, 1);
    const struct {
        const char* nombre;
        const char* guardado; // the plate of the stored request
        std::optional<basic::Date> impreso;
        // An answer date is what ends the wait; a print date alone does not, as the second and
        // fourth cases show.
        std::optional<basic::Date> respondido;
        bool espera;
    } casos[] = {
        {"sin_imprimir", "ABC123", std::nullopt, std::nullopt, true},
        {"impreso_sin_respuesta", "ABC123", antes, std::nullopt, true},
        {"otra_placa", "M 123456", antes, std::nullopt, true},
        {"respondido", "ABC123", antes, antes, false},
        {"otro_vehiculo", "XYZ987", std::nullopt, std::nullopt, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The rounds share one database and reuse remittance 30, so rows and messages from the
        // previous round must go first or the counts and Messages()[0] would mix.
        Db().ExecuteScript("DELETE FROM Cab_Remitos_Solicitudes; DELETE FROM Solicitudes_Deuda;"
                           "DELETE FROM Parametros WHERE CodParametro = 9;");
        host.ClearMessages();
        Contador("30");
        Remito(30, antes, c.impreso, c.respondido);
        Solicitud(30, 1, c.guardado, "T", true);
        // A waiting plate gets one notice and no question; otherwise the counter at 30 leads to
        // remittance 31.
        if (c.espera) {
            host.ExpectMessage("Este Vehículo ya tiene una solicitud de deuda en el remito Nº 30 "
                               "del 01/12/2005, que aún no fue respondido. No se agrega otra.");
        } else {
            host.ExpectMessage("que se agrega al remito de hoy", MsgBoxResult::Yes);
            host.ExpectMessage("se agregó al remito Nº 31 del 20/12/2005");
        }
        // Both plates are passed in every round, so the third case matches through the second
        // plate, M 123456.
        EXPECT_EQ(transfers::crea_solicitud_deuda(pantalla, program(), {"ABC123", "M 123456", 'T'}),
                  c.espera ? Resultado_Solicitud::En_Espera : Resultado_Solicitud::Agregada);
        // Checked inside the loop so that a missing message is reported under its own case name.
        EXPECT_TRUE(host.Verify());
        // The stored request alone when it waits, or that one plus the new one.
        EXPECT_EQ(Db().Query("SELECT * FROM Solicitudes_Deuda").rows.size(), c.espera ? 1U : 2U);
        if (c.espera) {
            EXPECT_EQ(host.Messages()[0].buttons, forms::MsgBoxButtons::OKOnly);
        }
    }
}

// The look for a waiting request finds its rows through the requests' plate index and the
// headers' number index, never by reading either table whole.
TEST_F(Solicitud_DeudaTest, TheWaitingRequestIsFoundThroughAnIndex) {
    std::vector<std::string> sentencias;
    {
        // The trace lives in this block so that the EXPLAIN statements below are not recorded; the
        // SQL is copied out before it ends.
        testsupport::TrazaDeSentencias traza(Db());
        remittances::Remito_en_Espera(program(), "ABC123", "M 123456");
        for (const auto& e : traza.ejecuciones) {
            sentencias.push_back(e.sql);
        }
    }
    // With no statement captured the loop would check nothing and still pass.
    ASSERT_FALSE(sentencias.empty());
    for (const std::string& sql : sentencias) {
        data::Statement plan = Db().Prepare("EXPLAIN QUERY PLAN " + sql);
        while (plan.Step()) {
            // Column 3 is SQLite's description of the step, which starts with SCAN for a pass over
            // a whole table or index and with SEARCH for a lookup.
            const std::string paso = plan.Column(3).AsText();
            // Searching back from position 0 tests the prefix only: "SCAN ..." gives 0 and fails,
            // "SEARCH ..." gives npos and passes.
            EXPECT_NE(paso.rfind("SCAN", 0), 0U) << paso << "  <-  " << sql;
        }
    }
}

} // namespace
