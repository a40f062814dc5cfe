// The weekly fee declaration and the weekly fee file open from their items of the main window's
// menu ("Tasas", "Rendiciones"), as the program wires them.

#include "app/Ventana_Principal.h"
#include "core/Configuracion_Regional.h"
#include "core/Frm_Inicio.h"
#include "core/Frm_Principal.h"
#include "core/ShellFixture.h"
#include "fees/Frm_Tasas_Diskette.h"
#include "fees/Frm_Tasas_Rendicion.h"
#include "platform/forms/UserActions.h"

#include <gtest/gtest.h>

namespace {

using basic::DateSerial;
using basic::DateTime;
namespace ft = forms::user;

class MenuRendicionTasasTest : public shelltest::ShellTest {
protected:
    // The clock stands at 08/02/2005 10:00, later than the 07/02/2005 18:30 stored in the clock
    // rows, so time runs forward when the program starts.
    MenuRendicionTasasTest() {
        clock.now = DateTime(2005, 2, 8, 10, 0, 0);
        AddClockRows("07/02/2005", "18:30:00");
        AddRegistro("RA01", "REGISTRO SECCIONAL Nº 3", 1234);
        AddParametro(3, "3.0 m", "S");
        for (int n = 1; n <= 8; ++n) {
            // Week n starts 7 * (n - 1) days after Monday 03/01/2005 and ends six days later. Week
            // 6 starts 35 days on, so it runs from 07/02 to 13/02 and holds the clock's day.
            const basic::Date desde =
                basic::DateAdd(basic::Interval::Day, 7 * (n - 1), DateSerial(2005, 1, 3));
            Db().Execute(
                "INSERT INTO Periodos (Nro_semana, Fecha_Desde, Fecha_Hasta) VALUES (?, ?, ?)",
                {n, desde, basic::DateAdd(basic::Interval::Day, 6, desde)});
        }
    }
    core::Configuracion_Regional_Fija regional{"%d/%m/%y", ","};
};

TEST_F(MenuRendicionTasasTest, BothScreensOpenFromTheirMenuItems) {
    const std::unique_ptr<core::Frm_Principal> ventana =
        app::Crear_Ventana_Principal(program(), regional);
    core::Frm_Principal& principal = *ventana;
    // Registered before Show, because the start form comes up while the main window is being
    // shown. The timer is ticked by hand, so no real time has to pass.
    host.WhenShown("Frm_Inicio", [](forms::Form& form) {
        auto& inicio = dynamic_cast<core::Frm_Inicio&>(form);
        for (int tick = 0; tick < 6; ++tick) {
            ft::Tick(inicio.Timer1);
        }
        ft::Click(inicio.Cmd_continuar);
    });
    host.Guard([&] { principal.Show(); });

    EXPECT_TRUE(principal.mnuGeneracionDDJJ.Enabled());
    // Set in the handler and checked after the click: if the item opened nothing, the handler's
    // expectations would simply not run.
    bool rendicion = false;
    host.WhenShown("Frm_Tasas_Rendicion", [&](forms::Form& form) {
        auto& f = dynamic_cast<fees::Frm_Tasas_Rendicion&>(form);
        rendicion = true;
        EXPECT_EQ(f.Caption(), "Rendicion Pagos de Tasas");
        EXPECT_EQ(f.Lbl_Semana.Caption(), "6");
        // One step back from week 6, still running on 08/02, lands on week 5, which ended on
        // 06/02; there the generate button must show.
        ft::Click(f.Cmd_Semana_anterior);
        EXPECT_TRUE(f.Cmd_Generar.Visible());
        ft::Click(f.Cmd_Salir);
    });
    ft::Click(principal.mnuGeneracionDDJJ);
    EXPECT_TRUE(rendicion);

    EXPECT_TRUE(principal.mnuExportarInformacion.Enabled());
    bool diskette = false;
    host.WhenShown("Frm_Tasas_Diskette", [&](forms::Form& form) {
        auto& f = dynamic_cast<fees::Frm_Tasas_Diskette&>(form);
        diskette = true;
        EXPECT_EQ(f.Caption(), "Exportar información");
        // The file screen starts on the week already ended, not on week 6 as the declaration does.
        EXPECT_EQ(f.Lbl_nro.Caption(), "5 - 2005");
        ft::Click(f.Cmd_Salir);
    });
    ft::Click(principal.mnuExportarInformacion);
    EXPECT_TRUE(diskette);
}

} // namespace
