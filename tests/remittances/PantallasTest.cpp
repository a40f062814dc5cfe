// The four screens opened from their menu items of the main window, as the program wires them,
// and rendered by the Qt view offscreen (build/screenshots); the printed remittance as PDF.

#include "app/Ventana_Principal.h"
#include "core/Configuracion_Regional.h"
#include "core/Frm_Inicio.h"
#include "core/Frm_Principal.h"
#include "core/ShellFixture.h"
#include "platform/forms/UserActions.h"
#include "platform/qt/ReportPdf.h"
#include "remittances/Frm_Devolucion_Legajos.h"
#include "remittances/Frm_Envio_Legajos.h"
#include "remittances/Frm_Recepcion_Legajos.h"
#include "remittances/Frm_Solicitudes_Deuda.h"
#include "support/Screenshot.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using basic::DateSerial;
using basic::DateTime;
namespace ft = forms::user;

// The constructor fills the database and program folder before the main window exists, because the
// test opens the screens through it and they read what is stored. The helpers it calls come from
// ShellTest, as do the clock, host and viewer.
class PantallasTest : public shelltest::ShellTest {
protected:
    PantallasTest() {
        // The clock rows hold 18:30 of the day before, so the time set here is later than the last
        // one recorded.
        clock.now = DateTime(2005, 12, 20, 10, 0, 0);
        AddClockRows("19/12/2005", "18:30:00");
        AddRegistro("RA01", "REGISTRO SECCIONAL Nº 3", 1234);
        AddParametro(3, "3.0 m", "S");
        AddParametro(17, "5", "E");
        // Remittance 1 is dated today and its two NULL dates leave it neither printed nor
        // answered.
        Db().Execute("INSERT INTO Cab_Remitos_Solicitudes VALUES (1, ?, NULL, NULL)",
                     {DateSerial(2005, 12, 20)});
        Db().Execute("INSERT INTO Solicitudes_Deuda VALUES (1, 1, 'ABC123', 'A', 0, NULL), "
                     "(1, 2, 'DEF456', 'B', 1, ?), (1, 3, 'GHI789', 'O', 1, NULL)",
                     {DateSerial(2005, 12, 2)});
        // The counter agrees with the remittance added above: number 1 is the last one used.
        Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES "
                     "(9, 'E', '1', 'Ultimo nro de remito utilizado')");
        // The printed remittance's template in the program folder.
        std::filesystem::create_directories(ProgramFolder() / "reports");
        // copy_file throws if the target exists, so the program folder must not hold this template
        // yet.
        std::filesystem::copy_file(TRUMANE_BINARY_DIR "/reports/FA1124.json",
                                   ProgramFolder() / "reports" / "FA1124.json");
    }

    static std::filesystem::path Carpeta() {
        const std::filesystem::path carpeta = TRUMANE_BINARY_DIR "/screenshots";
        std::filesystem::create_directories(carpeta);
        return carpeta;
    }

    core::Configuracion_Regional_Fija regional{"%d/%m/%y", ","};
};

// Scripts and answers are registered before the click that needs them, since the form runs its
// script while the click is still in progress.
TEST_F(PantallasTest, LasCuatroPantallasAbrenDesdeSuMenuYSeDibujan) {
    const std::unique_ptr<core::Frm_Principal> ventana =
        app::Crear_Ventana_Principal(program(), regional);
    core::Frm_Principal& principal = *ventana;
    host.WhenShown("Frm_Inicio", [](forms::Form& form) {
        auto& inicio = dynamic_cast<core::Frm_Inicio&>(form);
        // The timer is fired by hand, so the start form advances without real waiting.
        for (int tick = 0; tick < 6; ++tick) {
            ft::Tick(inicio.Timer1);
        }
        ft::Click(inicio.Cmd_continuar);
    });
    host.Guard([&] { principal.Show(); });

    // Set inside the script, so the test fails if the menu item opens no form at all.
    bool remito = false;
    host.WhenShown("Frm_Solicitudes_Deuda", [&](forms::Form& form) {
        auto& f = dynamic_cast<remittances::Frm_Solicitudes_Deuda&>(form);
        remito = true;
        EXPECT_EQ(f.Dbg_Visor.RowCount(), 3);
        testsupport::Screenshot(form);
        // Adding is entered only for its picture and is cancelled before the remittance is
        // printed.
        ft::Click(f.Cmd_Agregar_Solicitud);
        ft::Click(f.Option_baja);
        testsupport::Screenshot(form, form.Name() + "_Agregando");
        ft::Click(f.Cmd_Cancelar);
        // The question, the save dialog and the closing notice all come from the one click on
        // Cmd_re_impresion, so their answers are queued ahead of it.
        host.ExpectMessage("¿Está seguro de querer generar el Diskette e Imprimir?",
                           forms::MsgBoxResult::Yes);
        host.QueueSaveFile((std::filesystem::path(settings.DISKETTE_DIR) / "x.txt").string());
        host.ExpectMessage("Diskette Generado");
        std::filesystem::create_directories(settings.DISKETTE_DIR);
        ft::Click(f.Cmd_re_impresion);
        ft::Click(f.Cmd_Salir);
    });
    ft::Click(principal.mnu_Remito_Solicitud_Deuda);
    EXPECT_TRUE(remito);
    // ASSERT stops the test here, because shown[0] is read below.
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(program().Cry_Impresion().CopiesToPrinter(), 1);
    const std::string pdf = (Carpeta() / "FA1124.pdf").string();
    ASSERT_TRUE(qtview::WriteReportPdf(*viewer.shown[0].document, QString::fromStdString(pdf)));
    // The exit code is 0 only if pdfinfo is installed and can read the file, so this check needs
    // that tool on the path.
    EXPECT_EQ(std::system(("pdfinfo '" + pdf + "' > /dev/null 2>&1").c_str()), 0);

    for (forms::MenuItem* item : {&principal.Mnu_Envio_Legajos, &principal.Mnu_Recepcion_Legajos,
                                  &principal.Mnu_Devolucion_Legajos}) {
        EXPECT_TRUE(item->Enabled());
        bool visto = false;
        // The expected form is picked by comparing the item's address with the window's own menu
        // items.
        const std::string forma = item == &principal.Mnu_Envio_Legajos ? "Frm_Envio_Legajos"
                                  : item == &principal.Mnu_Recepcion_Legajos
                                      ? "Frm_Recepcion_Legajos"
                                      : "Frm_Devolucion_Legajos";
        host.WhenShown(forma, [&](forms::Form& form) {
            // One script serves the three forms through their common base; any other type makes
            // the cast throw.
            auto& f = dynamic_cast<remittances::Frm_Legajos&>(form);
            visto = true;
            ft::Type(f.txtDominio, "ABC123");
            ft::Click(f.Cmd_Continuar);
            ft::Click(f.Opt_otra_Pcia);
            testsupport::Screenshot(form);
            ft::Click(f.Cmd_Salir);
        });
        ft::Click(*item);
        EXPECT_TRUE(visto) << forma;
    }
}

} // namespace
