// The sample database reaches the fee declaration's main roads: the last week ended waits to be
// declared with its paid fee slips, the week before it shows its declaration, and once the
// last week is declared its weekly fee file is written.

#include "core/DatosDeEjemplo.h"
#include "fees/Frm_Tasas_Diskette.h"
#include "fees/Frm_Tasas_Rendicion.h"
#include "stamps/Frm_Vista_Previa_Rendicion_Sellos.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using basic::Date;
using basic::DateSerial;

TEST(DatosDeEjemploTasas, LastWeekIsDeclaredAndWrittenAndTheWeekBeforeShowsItsDeclaration) {
    testsupport::TempFolder carpeta;
    const Date hoy = DateSerial(2026, 3, 4); // a Wednesday
    core::CrearBaseDeEjemplo(carpeta.File("Brelox.db"), "clave", hoy);
    testsupport::TestHost host;
    testsupport::RecordingViewer viewer;
    testsupport::FixedClock clock;
    clock.now = Date(hoy.Serial() + 10.0 / 24.0);
    basic::InstallationSettings settings;
    settings.DB_PASSWORD = "clave";
    settings.DISKETTE_DIR = carpeta.Path() / "diskette";
    std::filesystem::create_directories(settings.DISKETTE_DIR);
    core::Program program(host, viewer, clock, {carpeta.Path(), TRUMANE_BINARY_DIR}, settings);

    fees::Frm_Tasas_Rendicion pantalla(program);
    pantalla.Show();
    pantalla.UserClick(pantalla.Cmd_Semana_anterior);
    EXPECT_EQ(pantalla.Lbl_desde.Caption(), "23/02/2026");
    ASSERT_TRUE(pantalla.Cmd_Generar.Visible());
    pantalla.UserClick(pantalla.Cmd_Semana_anterior);
    EXPECT_EQ(pantalla.Lbl_DDJJ.Caption(), " Nº de Boleta Depósito = 1 ");
    EXPECT_EQ(pantalla.Lbl_importe.Caption(), "8500,00");
    EXPECT_EQ(pantalla.Lbl_Cant.Caption(), "2");
    pantalla.UserClick(pantalla.Cmd_Semana_Siguiente);

    // The file of the last week is refused until it is declared.
    fees::Frm_Tasas_Diskette archivo(program);
    archivo.Show();
    EXPECT_EQ(archivo.Lbl_nro.Caption(), "8 - 2026");
    host.ExpectMessage("Aún no ha generado la DDJJ de la Semána seleccionada");
    archivo.UserClick(archivo.Cmd_Generar);

    std::string total;
    host.WhenShown("Frm_Vista_Previa_Rendicion_Sellos", [&](forms::Form& f) {
        auto& vista = dynamic_cast<stamps::Frm_Vista_Previa_Rendicion_Sellos&>(f);
        EXPECT_EQ(vista.DataGrid1.RowCount(), 3);
        total = vista.Lbl_total.Caption();
        host.ExpectMessage("¿Está seguro", forms::MsgBoxResult::Yes);
        vista.UserClick(vista.Cmd_Aceptar);
    });
    pantalla.UserClick(pantalla.Cmd_Generar);
    EXPECT_EQ(total, "20750,00");
    EXPECT_EQ(pantalla.Lbl_DDJJ.Caption(), " Nº de Boleta Depósito = 2 ");

    host.QueueSaveFile((settings.DISKETTE_DIR / "x.txt").string());
    host.ExpectMessage("Se generó en forma exitosa el archivo de exportación");
    archivo.UserClick(archivo.Cmd_Generar);
    EXPECT_TRUE(std::filesystem::exists(settings.DISKETTE_DIR /
                                        "Diskette_Agente_Tasas_990001_Sem_8-2026.txt"));
    EXPECT_EQ(viewer.shown.size(), 1u);
    host.Verify();
}

} // namespace
