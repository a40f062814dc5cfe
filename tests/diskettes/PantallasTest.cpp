// Both diskette screens opened from their menu items of the main window, as the program wires
// them, and rendered by the Qt view offscreen: the screenshots go to build/screenshots.

#include "app/Ventana_Principal.h"
#include "core/Configuracion_Regional.h"
#include "core/Frm_Inicio.h"
#include "core/Frm_Principal.h"
#include "core/ShellFixture.h"
#include "diskettes/Frm_Diskette_Diario.h"
#include "diskettes/Frm_Diskette_Semanal.h"
#include "platform/forms/UserActions.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using basic::DateSerial;
using basic::DateTime;
using basic::TimeSerial;
namespace ft = forms::user;

// Starts the main window as the program builds it, passes the start form, then opens the daily and
// the weekly screen by clicking their menu items. Handlers registered with the host act on a form
// when it is shown: they check it, render it through Qt and leave by its exit button. The
// constructor must have stored the agent, the clock rows, the daily windows and the weeks before
// the window is created. Flags set inside the handlers prove that both screens really appeared.
class PantallasTest : public shelltest::ShellTest {
protected:
    PantallasTest() {
        clock.now = DateTime(2005, 12, 15, 10, 0, 0);
        AddClockRows("14/12/2005", "18:30:00");
        AddRegistro("RA01", "REGISTRO SECCIONAL Nº 3", 123);
        AddParametro(3, "3.0 m", "S");
        for (int i = 0; i < 3; ++i) {
            // Each window starts where the previous one ended: the first closes on 12/12 at
            // 17:00:01 and the second opens at that same second.
            Db().Execute("INSERT INTO Diskettes_Diarios (FECHA_DESDE, Hora_desde, FECHA_HASTA, "
                         "Hora_Hasta) VALUES (?, ?, ?, ?)",
                         {DateSerial(2005, 12, 11 + i), TimeSerial(17, 0, i),
                          DateSerial(2005, 12, 12 + i), TimeSerial(17, 0, i + 1)});
        }
        for (int w = 0; w < 4; ++w) {
            // Days past the end of November roll into December: for w = 2, day 35 of November is
            // 05/12/2005, the start of week 49.
            const basic::Date desde = DateSerial(2005, 11, 21 + 7 * w);
            Db().Execute("INSERT INTO Periodos VALUES (?, ?, ?)",
                         {47 + w, desde, basic::Date(desde.Serial() + 6)});
        }
    }

    // Renders the form as the program shows it and writes its screenshot.
    static void Fotografiar(forms::Form& form) {
        // Keeps the returned view alive while its children are searched; finding a table view
        // shows that the grid was really turned into a widget.
        const auto view = testsupport::Screenshot(form);
        EXPECT_NE(view->findChild<QTableView*>(), nullptr);
    }

    core::Configuracion_Regional_Fija regional{"%d/%m/%y", ","};
};

TEST_F(PantallasTest, BothScreensOpenFromTheirMenuItemsAndAreRendered) {
    const std::unique_ptr<core::Frm_Principal> ventana =
        app::Crear_Ventana_Principal(program(), regional);
    core::Frm_Principal& principal = *ventana;
    // Registered before principal.Show because the start form appears while that call is running.
    host.WhenShown("Frm_Inicio", [](forms::Form& form) {
        // Casting to a reference throws if a form of another class arrives under this name, so a
        // wrong form cannot pass unnoticed.
        auto& inicio = dynamic_cast<core::Frm_Inicio&>(form);
        for (int tick = 0; tick < 6; ++tick) {
            ft::Tick(inicio.Timer1);
        }
        ft::Click(inicio.Cmd_continuar);
    });
    host.Guard([&] { principal.Show(); });
    EXPECT_TRUE(principal.MnuDisk_Diario.Enabled());
    EXPECT_TRUE(principal.Mnu_Diskette_Semanal.Enabled());

    bool diario = false;
    // The handler is set before the click that opens the form. Without the flag, a menu item that
    // opened nothing would skip the checks inside and the test would still pass.
    host.WhenShown("Frm_Diskette_Diario", [&](forms::Form& form) {
        auto& f = dynamic_cast<diskettes::Frm_Diskette_Diario&>(form);
        diario = true;
        EXPECT_EQ(f.DataGrid1.RowCount(), 3);
        EXPECT_TRUE(f.Cmd_Generar.Visible());
        Fotografiar(form);
        ft::Click(f.Cmd_Salir);
    });
    ft::Click(principal.MnuDisk_Diario);
    EXPECT_TRUE(diario);

    bool semanal = false;
    host.WhenShown("Frm_Diskette_Semanal", [&](forms::Form& form) {
        auto& f = dynamic_cast<diskettes::Frm_Diskette_Semanal&>(form);
        semanal = true;
        // Today is 15/12/2005, inside week 50, so the last week ended is 49 even though week 50 is
        // stored too.
        EXPECT_EQ(f.Lbl_nro.Caption(), "49 - 2005");
        Fotografiar(form);
        ft::Click(f.Cmd_Salir);
    });
    ft::Click(principal.Mnu_Diskette_Semanal);
    EXPECT_TRUE(semanal);
}

} // namespace
