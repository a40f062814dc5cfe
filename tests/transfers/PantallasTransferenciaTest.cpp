// The plate entry and the transfer screen opened from their menu item of the main window, as the
// program wires it, and drawn by the Qt view offscreen as a clerk sees them (build/screenshots).

#include "transfers/Frm_Transferencia1.h"

#include "TransferenciaFixture.h"
#include "app/Ventana_Principal.h"
#include "core/Configuracion_Regional.h"
#include "core/Frm_Principal.h"
#include "platform/qt/FormView.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace transferstest;

// Takes one transfer from the menu click to the exit button through handlers keyed by form name on
// the host, saving a picture of the screens on the way. Rows are written before the main window is
// created, and the handlers for the plate entry and the transfer screen are in place before the
// click that leads to them.
class PantallasTransferenciaTest : public TransferenciaTest {
protected:
    // Draws the form as shown and writes build/screenshots/<archivo>.png.
    std::unique_ptr<qtview::FormView> Dibujar(forms::Form& form, const std::string& archivo) {
        // The returned view lets a caller inspect widgets; callers that want just the picture drop
        // it at once.
        return testsupport::ScreenshotFitted(form, archivo);
    }

    core::Configuracion_Regional_Fija regional{"%d/%m/%Y", ","};
};

TEST_F(PantallasTransferenciaTest, TheMenuOpensThePlateEntryAndTheTransferScreenIsDrawn) {
    Transferencia("ABC123");
    Db().Execute("UPDATE Transferencias_en_tramite SET CodPostal2 = 9000, codloc2 = 24, "
                 "CodSubLoc2 = 0, CodBarrio2 = 3, CodCalle2 = 12, NroCalle2 = 45, Piso2 = '2', "
                 "Dpto2 = 'A', Direccion2 = 'SAN MARTIN Nº 45', Telefono2 = '4223311', "
                 "NombreBarrio2 = 'CENTRO'");
    // Two holders at 50 make up 100 percent; the first alone passes true.
    Condomino("ABC123", 24, 20111222, 50, true);
    Condomino("ABC123", 24, 30111222, 50);
    const std::unique_ptr<core::Frm_Principal> ventana =
        app::Crear_Ventana_Principal(program(), regional);
    core::Frm_Principal& principal = *ventana;
    EXPECT_TRUE(principal.Mnu_Tranferencias.Enabled());

    // Set at the end of the transfer screen's handler, so a run in which that screen never opens,
    // or leaves early, fails.
    bool dibujada = false;
    host.WhenShown("Frm_Transferencia1", [&](forms::Form& form) {
        auto& entrada = dynamic_cast<transfers::Frm_Transferencia1&>(form);
        ft::Type(entrada.txtDominioNvo, "abc123");
        Dibujar(entrada, "Frm_Transferencia1");
        ft::Click(entrada.Cmd_continuar);
    });
    host.WhenShown("Frm_Transferencia2", [&](forms::Form& form) {
        auto& f = dynamic_cast<Frm_Transferencia2&>(form);
        {
            // The block destroys this view before the loop draws the same form again.
            const auto view = Dibujar(f, "Frm_Transferencia2");
            auto* tabs = view->findChild<QTabWidget*>(QStringLiteral("Tabs_Vehiculos"));
            // A failed assertion returns from this lambda alone, so the flag stays false and the
            // last check fails too.
            ASSERT_NE(tabs, nullptr);
            EXPECT_EQ(tabs->count(), 5);
            EXPECT_EQ(tabs->tabText(3), QStringLiteral("Domincilio Fiscal (obligatorio)"));
        }
        // Tab 0 was drawn above, so the loop writes pictures _1 to _4.
        for (int tab = 1; tab < 5; ++tab) {
            ft::SelectTab(f.Tabs_Vehiculos, tab);
            Dibujar(f, "Frm_Transferencia2_" + std::to_string(tab));
        }
        // Registered before the click on Cmd_Condominos, which shows this editor.
        host.WhenShown(transfers::kCondominosTransferencia.formulario, [&](forms::Form& editor) {
            Dibujar(editor, "Frm_Condominos_transferencias");
            editor.Unload();
        });
        // The loop left tab 4 selected.
        ft::SelectTab(f.Tabs_Vehiculos, 2);
        ft::Click(f.Cmd_Condominos);
        dibujada = true;
        ft::Click(f.Cmd_Salir);
    });
    // The item's action, as a click on it runs it.
    host.Guard([&] { principal.Mnu_Tranferencias.Click(); });
    EXPECT_TRUE(dibujada);
}

} // namespace
