// The deregistration screen and the two queries of transfers in progress opened from their menu
// items of the main window, as the program wires them, and drawn by the Qt view offscreen
// (build/screenshots/<Form>.png).

#include "CierreFixture.h"

#include "app/Ventana_Principal.h"
#include "core/Configuracion_Regional.h"
#include "core/Frm_Principal.h"
#include "support/Screenshot.h"
#include "transfers/Frm_Bajas.h"
#include "transfers/Frm_Transferencias_Consulta.h"
#include "transfers/Frm_Transferencias_Finalizables.h"

#include <QPushButton>

#include <memory>

namespace {

using namespace cierretest;

// Two transfers are stored before the main window loads, and the tests count on them: AAA111 is
// also on the roll, BBB222 is not but has a payment. The window members are initialised before the
// constructor body, so the body can load principal_.
class Bajas_y_ConsultasQtTest : public CierreTest {
protected:
    Bajas_y_ConsultasQtTest() {
        Vehiculo("AAA111", std::string("M0123456"));
        Transferencia t = Tramite();
        t.viejo = "M0123456";
        Guardar(t);
        t.dominio = "BBB222";
        // The same object is stored again, so the old plate of the first transfer must be cleared
        // or BBB222 would carry it too.
        t.viejo.reset();
        t.nombre = "RODRIGUEZ DE LA FUENTE, MARIA ESTELA";
        Guardar(t);
        Pago("BBB222", Hoy());
        host.Guard([this] { principal_.Load(); });
    }

    // Clicks the item; `durante` plays the clerk on the screen it shows, which is then drawn.
    template <class Pantalla>
    void Abrir(forms::MenuItem& item, const std::function<void(Pantalla&)>& durante) {
        EXPECT_TRUE(item.Enabled()) << item.Name();
        bool mostrada = false;
        // The temporary screen exists only to give its name. The handler holds references to
        // locals, which is sound because it runs inside the click below, before Abrir returns.
        host.WhenShown(Pantalla(program()).Name(), [&](forms::Form& form) {
            auto& p = dynamic_cast<Pantalla&>(form);
            mostrada = true;
            durante(p);
            {
                // The inner block destroys the view before the form it draws is unloaded.
                const std::unique_ptr<qtview::FormView> vista = testsupport::Screenshot(p);
                EXPECT_TRUE(vista->findChild<QPushButton*>("Cmd_Salir") != nullptr);
            }
            p.Unload();
        });
        ft::Click(item);
        // Catches an item that is wired to nothing: the handler would then not run, and its checks
        // would be skipped silently.
        EXPECT_TRUE(mostrada) << item.Name();
    }

    // Declared before the window built from it, so it is destroyed after it.
    core::Configuracion_Regional_Fija regional_{"%d/%m/%y", ","};
    // The program's main window.
    std::unique_ptr<core::Frm_Principal> ventana_ =
        app::Crear_Ventana_Principal(program(), regional_);
    core::Frm_Principal& principal_ = *ventana_;
};

TEST_F(Bajas_y_ConsultasQtTest, TheDeregistrationOpensFromItsItem) {
    Abrir<transfers::Frm_Bajas>(principal_.MnuBaja_Vehiculos, [](transfers::Frm_Bajas& f) {
        EXPECT_EQ(f.Caption(), "Baja de Vehículos");
        ft::Type(f.txtDominio, "AAA111");
        ft::Click(f.Cmd_Continuar);
        EXPECT_EQ(f.Lbl_Cartel.Caption(), "Dominio Registrado");
    });
}

TEST_F(Bajas_y_ConsultasQtTest, TheQueriesOpenFromTheirItems) {
    Abrir<transfers::Frm_Transferencias_Consulta>(principal_.Mnu_Consulta_transf_Tramite,
                                                  [](transfers::Frm_Transferencias_Consulta& f) {
                                                      EXPECT_EQ(f.DBG_Transferencias.RowCount(), 2);
                                                  });
    Abrir<transfers::Frm_Transferencias_Finalizables>(
        principal_.MnuTransf_con_Pagos, [](transfers::Frm_Transferencias_Finalizables& f) {
            // Only BBB222 has a payment, so one of the two stored transfers is expected here.
            EXPECT_EQ(f.DataGrid1.RowCount(), 1);
        });
}

} // namespace
