// The sample database reaches the main roads of the deregistration screen and of the transfers in
// progress: the held deregistration of BAJ001 comes back with its engine number and dates and
// waits for its fine; each query lists the transfer in progress; the transfer of TRF321 is
// finalised from its screen, and the late transfer of MUE456 waits for its fine.

#include "core/DatosDeEjemplo.h"
#include "support/ProgramFixture.h"
#include "support/TempDatabase.h"
#include "transfers/Controlar_Deuda_Dominio.h"
#include "transfers/Frm_Bajas.h"
#include "transfers/Frm_Transferencia1.h"
#include "transfers/Frm_Transferencia2.h"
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

    // The stored transfer of the plate opened as a clerk opens it, its plate typed in the plate
    // entry; `durante` plays the clerk on the transfer screen.
    void
    Consultar_Transferencia(const std::string& dominio,
                            const std::function<void(transfers::Frm_Transferencia2&)>& durante) {
        host.WhenShown("Frm_Transferencia2", [&durante](forms::Form& form) {
            auto& f = dynamic_cast<transfers::Frm_Transferencia2&>(form);
            durante(f);
            if (f.IsVisible()) {
                f.Unload();
            }
        });
        Mostrar<transfers::Frm_Transferencia1>([&dominio](transfers::Frm_Transferencia1& e) {
            ft::Type(e.txtDominioNvo, dominio);
            ft::PressEnter(e);
        });
    }

    long long Contar(const std::string& sql) {
        return program_->DataEnvironment1().OpenConnection().Query(sql).rows.at(0).at(0).AsInt64();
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
    // No request of the plate in a remittance, nothing known of its debt: offered again.
    host.ExpectMessage("¿Deséa crear una solicitud de deuda", forms::MsgBoxResult::No);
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

// TRF321, presented on time and answered by the tax office with no debt, is finalised from its
// screen: the vehicle enters the roll under its new owner, the transfer is logged with the
// verdict of a proof of no debt.
TEST_F(Bajas_MuestraTest, TheTransferOfTRF321IsFinalisedFromItsScreen) {
    bool finalizada = false;
    Consultar_Transferencia("TRF321", [&](transfers::Frm_Transferencia2& f) {
        host.ExpectMessage("dar por finalizado este trámite", forms::MsgBoxResult::Yes);
        host.ExpectMessage("Trámite Finalizado");
        ft::Click(f.Cmd_Final_tramite);
        finalizada = !f.IsLoaded();
    });
    EXPECT_TRUE(finalizada);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Transferencias_en_tramite WHERE Dominio = 'TRF321'"), 0);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM RNAVehiculos WHERE Dominio = 'TRF321' AND "
                     "CodEstado = 'T' AND NroDoc = 30123456"),
              1);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM RNAOperaciones_Transferencias WHERE "
                     "Dominio = 'TRF321' AND Marca_Finalizado = 'L'"),
              1);
}

// MUE456 was presented 40 days after its signatures were certified: its finalisation stops at its
// unpaid fine, and the transfer stays as it was.
TEST_F(Bajas_MuestraTest, TheLateTransferOfMUE456WaitsForItsFine) {
    host.ExpectMessage("Vehículo ya registrado");
    Consultar_Transferencia("MUE456", [&](transfers::Frm_Transferencia2& f) {
        host.ExpectMessage(transfers::kMultaImpaga);
        ft::Click(f.Cmd_Final_tramite);
        EXPECT_TRUE(f.IsVisible());
    });
    EXPECT_EQ(host.Messages().back().text, transfers::kMultaImpaga);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Transferencias_en_tramite WHERE Dominio = 'MUE456'"), 1);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM RNAOperaciones_Transferencias"), 0);
}

} // namespace
