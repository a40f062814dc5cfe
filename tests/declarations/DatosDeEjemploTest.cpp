// The sample database reaches the declaration screen's main roads: the last week ended shows its
// declaration, and the week before it waits to be declared with payments of every origin.

#include "core/DatosDeEjemplo.h"
#include "declarations/Frm_Rendicion_Cuotas_etc.h"
#include "declarations/Frm_Vista_Previa_Rendicion.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

namespace {

using basic::Date;
using basic::DateSerial;

TEST(DatosDeEjemploDDJJ, LastWeekShowsItsDeclarationAndTheWeekBeforeIsDeclared) {
    testsupport::TempFolder carpeta;
    const Date hoy = DateSerial(2026, 3, 4); // a Wednesday
    core::CrearBaseDeEjemplo(carpeta.File("Brelox.db"), "clave", hoy);
    testsupport::TestHost host;
    testsupport::RecordingViewer viewer;
    testsupport::FixedClock clock;
    clock.now = Date(hoy.Serial() + 10.0 / 24.0);
    basic::InstallationSettings settings;
    settings.DB_PASSWORD = "clave";
    core::Program program(host, viewer, clock, {carpeta.Path(), TRUMANE_BINARY_DIR}, settings);

    declarations::Frm_Rendicion_Cuotas_etc pantalla(program);
    pantalla.Show();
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

} // namespace
