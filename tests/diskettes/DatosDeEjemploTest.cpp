// The sample database leads both diskette screens along their main paths: the daily file holds
// yesterday's news, the weekly file the declaration of the last week ended.

#include "core/DatosDeEjemplo.h"
#include "DiskettesFixture.h"
#include "diskettes/Frm_Diskette_Diario.h"
#include "diskettes/Frm_Diskette_Semanal.h"

#include <gtest/gtest.h>

namespace {

// One Program over a single temporary database serves both forms in turn, so host, viewer and
// output folder carry over from the daily run to the weekly one. The sample data is built for the
// same day the clock shows, which puts its news on 14/12/2005.
TEST(DatosDeEjemplo, BothDiskettesAreWrittenFromTheSampleDatabase) {
    testsupport::TempFolder carpeta;
    const basic::Date hoy = basic::DateSerial(2005, 12, 15); // a Thursday
    core::CrearBaseDeEjemplo(carpeta.File(core::kDatabaseFileName), "clave", hoy);
    std::filesystem::create_directories(carpeta.File("diskette"));
    testsupport::TestHost host;
    testsupport::RecordingViewer viewer;
    testsupport::FixedClock clock;
    clock.now = basic::DateTime(2005, 12, 15, 12, 0, 0);
    basic::InstallationSettings settings;
    settings.DB_PASSWORD = "clave";
    settings.DISKETTE_DIR = carpeta.File("diskette");
    core::Program program(host, viewer, clock, {carpeta.Path(), TRUMANE_BINARY_DIR}, settings);
    diskettetest::Medidor_Simulado medidor;

    diskettes::Frm_Diskette_Diario diario(program);
    diario.Medidor = &medidor;
    diario.Show();
    ASSERT_EQ(diario.DataGrid1.RowCount(), 1);
    // The dialog answers x.txt, yet the file is then looked for under the form's own name: the
    // choice supplies the folder.
    host.QueueSaveFile(carpeta.File("diskette/x.txt").string());
    host.ExpectMessage("Se generó 1 diskette. ");
    diario.UserClick(diario.Cmd_Generar);
    const std::string nombre = "Diskette_Diario_Agente_Vehiculos_";
    bool hay = false;
    for (const auto& archivo : std::filesystem::directory_iterator(carpeta.File("diskette"))) {
        const std::string n = archivo.path().filename().string();
        if (n.rfind(nombre, 0) == 0) {
            std::ifstream in(archivo.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            // This record may open the file, so no line break is asked for before it; the next two
            // must follow a CRLF, which the binary read keeps intact.
            EXPECT_NE(bytes.find("1@14/12/2005@10:15:00@M@PRU002@"), std::string::npos) << bytes;
            EXPECT_NE(bytes.find("\r\nA@14/12/2005@10:15:00@PRU002@"), std::string::npos);
            EXPECT_NE(bytes.find("\r\n6@14/12/2005@11:30:00@MUE456@"), std::string::npos);
            // Without this flag the test would pass when no file matched and no check ran.
            hay = true;
        }
    }
    EXPECT_TRUE(hay);
    diario.Unload();

    diskettes::Frm_Diskette_Semanal semanal(program);
    semanal.Medidor = &medidor;
    semanal.Show();
    host.QueueSaveFile(carpeta.File("diskette/x.txt").string());
    host.ExpectMessage("Se procede a la impresión del Informe");
    semanal.UserClick(semanal.Cmd_Generar);
    EXPECT_EQ(viewer.shown.size(), 1u);
    EXPECT_NE(semanal.Lbl_nro.Caption(), "");
    bool semanalHay = false;
    for (const auto& archivo : std::filesystem::directory_iterator(carpeta.File("diskette"))) {
        // The daily file cannot satisfy this prefix, because its name continues with "Diario_"
        // after "Diskette_".
        semanalHay |=
            archivo.path().filename().string().rfind("Diskette_Agente_Vehiculos_", 0) == 0;
    }
    EXPECT_TRUE(semanalHay);
}

} // namespace
