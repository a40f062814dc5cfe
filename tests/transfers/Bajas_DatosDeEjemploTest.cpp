// The sample database reaches the main roads of the deregistration screen and of the queries of
// transfers in progress: the held deregistration of BAJ001 comes back with its engine number and
// dates and waits for its fine; each query lists the transfer in progress.

#include "core/DatosDeEjemplo.h"
#include "support/ProgramFixture.h"
#include "support/TempDatabase.h"
#include "transfers/Controlar_Deuda_Dominio.h"
#include "transfers/Frm_Bajas.h"
#include "transfers/Frm_Transferencias_Consulta.h"
#include "transfers/Frm_Transferencias_Finalizables.h"

#include "platform/forms/UserActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

namespace ft = forms::user;
using basic::Date;
using basic::DateSerial;

class Bajas_MuestraTest : public ::testing::Test {
protected:
    static constexpr const char* kClave = "clave-de-ejemplo";

    Bajas_MuestraTest() {
        core::CrearBaseDeEjemplo(folder_.File("Brelox.db"), kClave, hoy_);
        clock.now = Date(hoy_.Serial() + 10.0 / 24.0);
        basic::InstallationSettings settings;
        settings.DB_PASSWORD = kClave;
        program_ = std::make_unique<core::Program>(
            host, viewer, clock, core::Program::Folders{folder_.Path(), TRUMANE_BINARY_DIR},
            settings);
    }
    void TearDown() override { host.Verify(); }

    template <class Pantalla> void Mostrar(const std::function<void(Pantalla&)>& durante) {
        Pantalla pantalla(*program_);
        host.WhenShown(pantalla.Name(), [&durante](forms::Form& form) {
            auto& p = dynamic_cast<Pantalla&>(form);
            durante(p);
            if (p.IsVisible()) {
                p.Unload();
            }
        });
        host.Guard([&pantalla] { pantalla.ShowModal(); });
    }

    const Date hoy_ = DateSerial(2026, 12, 17);
    testsupport::TestHost host;
    testsupport::RecordingViewer viewer;
    testsupport::FixedClock clock;
    testsupport::TempFolder folder_;
    std::unique_ptr<core::Program> program_;
};

TEST_F(Bajas_MuestraTest, TheHeldDeregistrationWaitsForItsFine) {
    host.ExpectMessage(transfers::kMultaImpaga);
    Mostrar<transfers::Frm_Bajas>([&](transfers::Frm_Bajas& f) {
        ft::Type(f.txtDominio, "BAJ001");
        ft::Click(f.Cmd_Continuar);
        EXPECT_FALSE(f.txtNroMotor.Text().empty());
        EXPECT_EQ(f.DTP_Fecha_Operacion.ShownDate(), basic::DateAdd("d", -60, hoy_));
        EXPECT_EQ(f.Lbl_Cartel.Caption(), "Dominio No Registrado");
        ft::Click(f.Cmd_Aceptar);
    });
}

TEST_F(Bajas_MuestraTest, BothQueriesListTheTransferInProgress) {
    Mostrar<transfers::Frm_Transferencias_Consulta>([](transfers::Frm_Transferencias_Consulta& f) {
        EXPECT_GE(f.DBG_Transferencias.RowCount(), 1);
    });
    Mostrar<transfers::Frm_Transferencias_Finalizables>(
        [](transfers::Frm_Transferencias_Finalizables& f) {
            EXPECT_GE(f.DataGrid1.RowCount(), 1);
        });
}

} // namespace
