// The debt request offered by the transfer and deregistration screens.

#include "remittances/RemitosFixture.h"

#include "transfers/Solicitud_Deuda.h"

namespace {

using forms::MsgBoxResult;

class Solicitud_DeudaTest : public remitostest::RemitosTest {
protected:
    forms::Form pantalla{host, "Frm_Transferencia2"};
};

TEST_F(Solicitud_DeudaTest, YesFilesTheRequestInTodaysRemittanceAskingForNoDebt) {
    Contador("41");
    Remito(41, remitostest::DateSerial(2005, 12, 19), remitostest::DateSerial(2005, 12, 19));
    host.ExpectMessage("que se agrega al remito de hoy", MsgBoxResult::Yes);
    transfers::crea_solicitud_deuda(pantalla, program(), "ABC123", 'T');

    ASSERT_EQ(host.Messages().size(), 1U);
    EXPECT_EQ(host.Messages()[0].title, "Solicitud de deuda");
    EXPECT_EQ(host.Messages()[0].buttons, forms::MsgBoxButtons::YesNo);
    EXPECT_EQ(host.Messages()[0].icon, forms::MsgBoxIcon::Question);
    EXPECT_EQ(host.Messages()[0].defaultButton, 0);
    EXPECT_EQ(ValorContador(), "42");
    EXPECT_EQ(Cabecera(42).Get(0, "Fecha_Emision_Remito").AsDate(), Hoy());
    EXPECT_EQ(Solicitudes(42), std::vector<std::string>{"1:ABC123:T"});
    const auto fila = Db().Query("SELECT Inexistencia_Deuda, Fecha_Baja FROM Solicitudes_Deuda");
    EXPECT_TRUE(fila.Get(0, "Inexistencia_Deuda").AsBool());
    EXPECT_TRUE(fila.Get(0, "Fecha_Baja").IsNull());
}

TEST_F(Solicitud_DeudaTest, TodaysPrintedRemittanceStillAsksTheTodayQuestion) {
    Contador("7");
    Remito(7, Hoy(), Hoy());
    host.ExpectMessage("¿Deséa crear una solicitud de deuda (que se agrega al remito de hoy) para "
                       "este Vehículo?",
                       MsgBoxResult::Yes);
    transfers::crea_solicitud_deuda(pantalla, program(), "XYZ987", 'B');
    EXPECT_EQ(Solicitudes(8), std::vector<std::string>{"1:XYZ987:B"});
}

TEST_F(Solicitud_DeudaTest, NoWritesNothing) {
    Contador("41");
    host.ExpectMessage("solicitud de deuda", MsgBoxResult::No);
    transfers::crea_solicitud_deuda(pantalla, program(), "ABC123", 'T');
    EXPECT_EQ(ValorContador(), "41");
    EXPECT_TRUE(Db().Query("SELECT * FROM Cab_Remitos_Solicitudes").Empty());
    EXPECT_TRUE(host.Messages()[0].text.find("remito de hoy") != std::string::npos);
    EXPECT_TRUE(Db().Query("SELECT * FROM Solicitudes_Deuda").Empty());
}

} // namespace
