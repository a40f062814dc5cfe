// The vehicle screen, the co-owner editor and the search by owner drawn by the Qt view,
// offscreen, as a clerk sees them: screenshots in build/screenshots.

#include "registry/Frm_Adm_vehiculos2.h"
#include "registry/Frm_Cambio_Motor.h"
#include "registry/Frm_Condominos.h"
#include "registry/Frm_Corregir_Contribuyente.h"
#include "registry/Frm_buscar_vehiculos.h"
#include "registry/Frm_cambio_Dominio.h"
#include "registry/Frm_cambio_datos_Generacion.h"

#include "VehiculoFixture.h"
#include "VistaQt.h"
#include "platform/qt/Look.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace registrytest;

// Takes the vehicle screens through the states a clerk meets, drawing them on the way, and then
// checks what real closing gestures do to the vehicle screen. A script given to Mostrar plays the
// clerk while the form is up and ends by clicking the form's own way out. The last test builds its
// view by hand instead of through Dibujar, because it needs an active window that can receive keys
// and be closed.
class PantallasVehiculoQtTest : public VistaQt<VehiculoTest> {};

TEST_F(PantallasVehiculoQtTest, TheVehicleScreenItsCoOwnersAndTheSearchAreDrawn) {
    Vehiculo_Guardado(true);
    Db().Execute("UPDATE RNAVehiculos SET Tarifa_especial = 0");
    g().Opcion_Actual = 1;
    g().Dominio_Actual = "AAA111";
    auto pantalla = Pantalla();
    // Registered before the click that opens the co-owner editor. It unloads the editor once
    // drawn, so the script can go on to Salir.
    host.WhenShown("Frm_Condominos", [&](forms::Form& editor) {
        Dibujar(editor, "Frm_Condominos");
        editor.Unload();
    });
    Mostrar(*pantalla, [&](registry::Frm_Adm_vehiculos2& f) {
        {
            const auto view = Dibujar(f, "Frm_Adm_vehiculos2");
            auto* tabs = view->findChild<QTabWidget*>(QStringLiteral("Tabs_Vehiculos"));
            ASSERT_NE(tabs, nullptr);
            EXPECT_EQ(tabs->count(), 4);
            EXPECT_EQ(view->windowTitle(), QStringLiteral("ABM y Consulta de Vehículos"));
        }
        // Tab 0 was drawn above, so the loop covers tabs 1 to 3, with the tab number at the end of
        // the drawing's name.
        for (int tab = 1; tab < 4; ++tab) {
            ft::SelectTab(f.Tabs_Vehiculos, tab);
            Dibujar(f, "Frm_Adm_vehiculos2_" + std::to_string(tab));
        }
        // The loop leaves tab 3 selected, so tab 1 is chosen again before the co-owners button is
        // clicked.
        ft::SelectTab(f.Tabs_Vehiculos, 1);
        ft::Click(f.Cmd_Condominos);
        ft::Click(f.Cmd_Salir);
    });

    registry::Frm_buscar_vehiculos buscar(program());
    buscar.Show();
    Dibujar(buscar, "Frm_buscar_vehiculos");
}

TEST_F(PantallasVehiculoQtTest, TheCorrectionScreensAreDrawn) {
    Vehiculo_Guardado();
    registry::Frm_cambio_datos_Generacion datos(program(), nullptr);
    Mostrar(datos, [&](registry::Frm_cambio_datos_Generacion& f) {
        // The form is drawn twice: while it still waits for a plate, and after the plate has been
        // accepted.
        Dibujar(f, "Frm_cambio_datos_Generacion_Dominio");
        ft::Type(f.txtDominio, "AAA111");
        ft::Click(f.Cmd_Alta_Modificación);
        const auto view = Dibujar(f, "Frm_cambio_datos_Generacion");
        EXPECT_EQ(view->windowTitle(),
                  QStringLiteral("Cambio de Marca, Modelo, Modelo-Año y/o Fecha de Alta"));
        ft::Click(f.Cmd_Cancelar);
    });

    registry::Frm_cambio_Dominio dominio(program());
    dominio.Show();
    Dibujar(dominio, "Frm_cambio_Dominio");

    registry::Frm_Cambio_Motor motor(program());
    motor.Show();
    Dibujar(motor, "Frm_Cambio_Motor");

    registry::Frm_Corregir_Contribuyente contribuyente(program());
    Mostrar(contribuyente, [&](registry::Frm_Corregir_Contribuyente& f) {
        Dibujar(f, "Frm_Corregir_Contribuyente_Busqueda");
        f.TxtCoddoc.SetText("24");
        f.txtNroDoc.SetText("20111222");
        ft::Click(f.Cmd_Buscar);
        Dibujar(f, "Frm_Corregir_Contribuyente");
        ft::Click(f.Cmd_Salir);
    });
}

// Escape pressed in the vehicle screen, as a real key in its window.
void Escape(QWidget& window) {
    // A real key goes to the widget that has the focus. The focus is that of the whole
    // application, so the caller must have made its window active first; the window itself gets
    // the key when nothing is focused.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &window, Qt::Key_Escape);
}

// Escape and the close box leave a consultation by Salir, but never a registration being
// entered: its Cancelar would delete the co-owners loaded for the new plate and close.
TEST_F(PantallasVehiculoQtTest, EscapeAndTheCloseBoxLeaveAConsultationButNotARegistration) {
    Vehiculo_Guardado();
    // The co-owner already loaded for the new plate. It must still be there after both attempts to
    // leave.
    Db().Execute("INSERT INTO Condominos VALUES ('NUE001', 24, 20111222, 100, 1)");
    Abrir(2, "NUE001", [&](registry::Frm_Adm_vehiculos2& f) {
        qtview::KnownFrame frame;
        qtview::FormView view(f, frame);
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        // Both gestures are tried on the same form, since neither may close it.
        Escape(view);
        view.close();
        EXPECT_TRUE(f.IsVisible());
        EXPECT_TRUE(view.isVisible());
        EXPECT_EQ(f.Lbl_Cartel.Caption(), registry::kCartelAgregando);
        EXPECT_EQ(Contar("Condominos", "Dominio = 'NUE001'"), 1);
    });

    for (bool porEscape : {true, false}) {
        // Set inside the script, while the form can still be asked. If the script stops early at
        // its assertion, this stays false and the check after Abrir fails as well.
        bool cerrada = false;
        Abrir(1, "AAA111", [&](registry::Frm_Adm_vehiculos2& f) {
            qtview::KnownFrame frame;
            qtview::FormView view(f, frame);
            view.show();
            view.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
            if (porEscape) {
                Escape(view);
            } else {
                view.close();
            }
            cerrada = !f.IsLoaded();
        });
        EXPECT_TRUE(cerrada) << porEscape;
    }
}

} // namespace
