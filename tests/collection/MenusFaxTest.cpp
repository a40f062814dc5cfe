// The certificate and plan-cancellation screens opened from their menu items on the sample
// database, each along its main road: a faxed certificate and cancellation found and printed, and
// the answers of the sample remittance paid.

#include "collection/Frm_Pagos_CanPlanes.h"
#include "collection/Frm_Pagos_Certificados.h"
#include "collection/Frm_abm_Certificados.h"
#include "collection/Frm_can_planes.h"

#include "app/Ventana_Principal.h"
#include "core/Configuracion_Regional.h"
#include "core/DatosDeEjemplo.h"
#include "core/Frm_Principal.h"
#include "support/ProgramFixture.h"
#include "support/TempDatabase.h"

#include "platform/forms/UserActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

namespace ft = forms::user;

// Fixture that runs the whole program on a sample database in a temporary folder: the constructor
// writes the base, fixes the clock, builds the program and loads its main window. Abrir then takes
// each screen through its menu item. Members are destroyed in reverse order, so the window goes
// before the program, and the program before the folder with its files.
class MenusFaxTest : public ::testing::Test {
protected:
    // The key that encrypts the sample base is also the one given in the settings; the two must be
    // the same or the program cannot open the file.
    static constexpr const char* kClave = "clave-de-ejemplo";

    MenusFaxTest() {
        core::CrearBaseDeEjemplo(folder_.File("Brelox.db"), kClave, hoy_);
        // Dates count in days, so 10.0 / 24.0 adds ten hours: the clock stands at 10:00 on the
        // very day the sample data was made for.
        clock.now = basic::Date(hoy_.Serial() + 10.0 / 24.0);
        basic::InstallationSettings settings;
        settings.DB_PASSWORD = kClave;
        program_ = std::make_unique<core::Program>(
            host, viewer, clock, core::Program::Folders{folder_.Path(), TRUMANE_BINARY_DIR},
            settings);
        principal_ = app::Crear_Ventana_Principal(*program_, regional_);
        principal_->Load();
    }
    // Runs while the program and the window are still alive, as members are destroyed only after
    // TearDown.
    void TearDown() override { host.Verify(); }

    // Opens the item's screen; `durante` plays the clerk, then the screen is left.
    template <class Pantalla>
    void Abrir(forms::MenuItem& item, const std::function<void(Pantalla&)>& durante) {
        EXPECT_TRUE(item.Enabled()) << item.Name();
        bool mostrada = false;
        // A throwaway Pantalla is built just to read its form name, which ties the callback to the
        // right screen. The callback holds references to locals of Abrir, so it has to run within
        // the click below.
        host.WhenShown(Pantalla(*program_).Name(), [&](forms::Form& form) {
            mostrada = true;
            // A cast to a reference throws if the item opened another kind of form, so a wrong
            // menu wiring cannot pass unnoticed.
            auto& p = dynamic_cast<Pantalla&>(form);
            durante(p);
            // `durante` may already have closed the screen; it is unloaded here only if it is
            // still open.
            if (p.IsLoaded()) {
                p.Unload();
            }
        });
        ft::Click(item);
        // Without this check a menu item that opened nothing would skip all the expectations
        // inside `durante` and the test would pass.
        EXPECT_TRUE(mostrada) << item.Name();
    }
    // Meant for COUNT queries, which give one row even when nothing matches; it reads the first
    // column of the first row.
    std::int64_t Contar(const std::string& sql) {
        return program_->DataEnvironment1().OpenConnection().Query(sql).rows.at(0).at(0).AsInt64();
    }

    // One fixed day feeds both the sample data and the clock, so the results do not depend on the
    // day the tests run.
    const basic::Date hoy_ = basic::DateSerial(2026, 12, 17);
    testsupport::TestHost host;
    testsupport::RecordingViewer viewer;
    testsupport::FixedClock clock;
    core::Frm_Principal& Principal() { return *principal_; }

private:
    testsupport::TempFolder folder_;
    std::unique_ptr<core::Program> program_;
    core::Configuracion_Regional_Fija regional_{"%d/%m/%y", ","};
    std::unique_ptr<core::Frm_Principal> principal_;
};

// The four screens share one database and one viewer, so their order counts: the first two print a
// slip each, the last two record payments that the closing queries look for.
TEST_F(MenusFaxTest, FaxedItemsArePrintedAndAnswersPaid) {
    Abrir<collection::Frm_abm_Certificados>(Principal().MNU_ABMCertificados,
                                            [](collection::Frm_abm_Certificados& f) {
                                                EXPECT_EQ(f.Caption(), "ABM de Certificados");
                                                ft::Type(f.txtDominio(0), "pru001");
                                                ft::Type(f.txtNro_Certificado, "1001");
                                                ft::Click(f.Cmd_Ir);
                                                ft::Click(f.Cmd_Imprimir);
                                            });
    Abrir<collection::Frm_can_planes>(Principal().Mnu_Can_Planes,
                                      [](collection::Frm_can_planes& f) {
                                          EXPECT_EQ(f.Caption(), "Cancelación de Planes");
                                          ft::Type(f.txtDominio, "PRU001");
                                          f.txtResolNro.SetText("101");
                                          ft::Choose(f.Cbo_plan, 0);
                                          ft::Click(f.Cmd_Ir);
                                          ft::Click(f.Cmd_Imprimir);
                                      });
    // Stops the test here if a slip is lacking, as the next line reads index 1: the certificate's
    // slip is 0 and the cancellation's is 1.
    ASSERT_EQ(viewer.shown.size(), 2U);
    EXPECT_EQ(viewer.shown[1].title,
              "Impresión de la Boleta de Pago de Cancelación de Plan de Cuotas");

    Abrir<collection::Frm_Pagos_Certificados>(Principal().Mnu_Pagos_Certificados,
                                              [](collection::Frm_Pagos_Certificados& f) {
                                                  // Both certificates are paid in one visit, so the
                                                  // screen must stay open and ready for another search
                                                  // after the first Cmd_Aceptar.
                                                  for (const char* nro : {"1003", "1001"}) {
                                                      ft::Type(f.txtCertificado, nro);
                                                      ft::Click(f.Cmd_Buscar);
                                                      // A failed ASSERT leaves only this lambda: nothing
                                                      // is accepted, Abrir still unloads the screen and
                                                      // the test goes on to the next one.
                                                      ASSERT_TRUE(f.Comprobante_Encontrado) << nro;
                                                      ft::Click(f.Cmd_Aceptar);
                                                  }
                                              });
    Abrir<collection::Frm_Pagos_CanPlanes>(Principal().Mnu_Pagos_CanPlanes,
                                           [](collection::Frm_Pagos_CanPlanes& f) {
                                               ft::Type(f.txt_ResolNro, "103");
                                               ft::Type(f.Txt_Cuota, "999");
                                               ft::Click(f.Cmd_Buscar);
                                               ASSERT_TRUE(f.Desde_Remito);
                                               ft::Click(f.Cmd_Aceptar);
                                           });
    // The sample week to declare holds payments and an answer of its own (another remittance).
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM RNAPagos WHERE origen = 'R1' OR (origen = 'C' AND "
                     "NroComprobante = 1001)"),
              3);
    // Holds only once both payment screens have done their part: no answer of remittance 1 may be
    // left waiting.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Remitos_Respondidos WHERE Nro_Remito = 1"), 0);
}

} // namespace
