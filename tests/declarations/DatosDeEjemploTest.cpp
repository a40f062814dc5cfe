// The sample database reaches the declaration screen's main roads: the last week ended shows its
// declaration, and the week before it waits to be declared with payments of every origin.

#include "core/DatosDeEjemplo.h"
#include "core/Frm_Fecha_Pago.h"
#include "declarations/Frm_Rendicion_Cuotas_etc.h"
#include "declarations/Frm_Vista_Previa_Rendicion.h"
#include "platform/basic/Format.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

namespace {

using basic::Date;
using basic::DateSerial;

// The sample database made on a Wednesday, and the declaration screen open on it.
class DatosDeEjemploDDJJ : public ::testing::Test {
protected:
    DatosDeEjemploDDJJ() { pantalla.Show(); }

    bool Preparar() {
        core::CrearBaseDeEjemplo(carpeta.File("Brelox.db"), "clave", hoy);
        clock.now = Date(hoy.Serial() + 10.0 / 24.0);
        settings.DB_PASSWORD = "clave";
        return true;
    }

    testsupport::TempFolder carpeta;
    const Date hoy = DateSerial(2026, 3, 4); // a Wednesday
    testsupport::TestHost host;
    testsupport::RecordingViewer viewer;
    testsupport::FixedClock clock;
    basic::InstallationSettings settings;
    const bool preparada = Preparar();
    core::Program program{host, viewer, clock, {carpeta.Path(), TRUMANE_BINARY_DIR}, settings};
    declarations::Frm_Rendicion_Cuotas_etc pantalla{program};
};

TEST_F(DatosDeEjemploDDJJ, LastWeekShowsItsDeclarationAndTheWeekBeforeIsDeclared) {
    pantalla.UserClick(pantalla.Cmd_Semana_anterior);
    EXPECT_EQ(pantalla.Lbl_desde.Caption(), "23/02/2026");
    EXPECT_EQ(pantalla.Lbl_DDJJ.Caption(), " Nº de Boleta Depósito = 1 ");
    EXPECT_EQ(pantalla.Lbl_importe.Caption(), "245,50");
    pantalla.UserClick(pantalla.Cmd_Semana_anterior);
    EXPECT_EQ(pantalla.Lbl_desde.Caption(), "16/02/2026");
    ASSERT_TRUE(pantalla.Cmd_Generar.Visible());
    int lineas = 0;
    host.WhenShown("Frm_Vista_Previa_Rendicion", [&](forms::Form& f) {
        auto& vista = dynamic_cast<declarations::Frm_Vista_Previa_Rendicion&>(f);
        lineas = vista.DataGrid1.RowCount();
        EXPECT_EQ(vista.lbl_adjuntar.Caption(), "10");
        EXPECT_EQ(vista.Lbl_vencidas.Caption(), "4");
        host.ExpectMessage("¿Está seguro", forms::MsgBoxResult::Yes);
        vista.UserClick(vista.Cmd_Aceptar);
    });
    pantalla.UserClick(pantalla.Cmd_Generar);
    EXPECT_EQ(lineas, 9); // instalments 1 and 2 of one plate share a line
    EXPECT_EQ(pantalla.Lbl_DDJJ.Caption(), " Nº de Boleta Depósito = 2 ");
    host.Verify();
}

// The first "Imprimir Formulario DGR A1125" of the last week's declaration proposes a payment
// date that the print accepts as it is.
TEST_F(DatosDeEjemploDDJJ, TheFirstPrintOfTheDepositSlipAcceptsTheProposedDate) {
    pantalla.UserClick(pantalla.Cmd_Semana_anterior);
    ASSERT_EQ(pantalla.Lbl_DDJJ.Caption(), " Nº de Boleta Depósito = 1 ");
    Date propuesta;
    host.WhenShown("Frm_Fecha_Pago", [&propuesta](forms::Form& f) {
        auto& dialogo = dynamic_cast<core::Frm_Fecha_Pago&>(f);
        propuesta = dialogo.DTP_FechaPago.Value().value_or(Date());
        dialogo.UserClick(dialogo.Cmd_Aceptar);
    });
    pantalla.UserClick(pantalla.Cmd_Imprimir);
    EXPECT_FALSE(propuesta.IsZero());
    EXPECT_EQ(pantalla.Lbl_Fecha_Pago.Caption(), basic::Format(propuesta, "dd/mm/yyyy"));
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].title, "Impresión de la Declaración Jurada - Boleta de Depósito");
    host.Verify();
}

} // namespace
