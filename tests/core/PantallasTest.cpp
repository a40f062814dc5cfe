// The shell's screens as a clerk sees them: drawn by the Qt view (offscreen) over the sample
// database and saved under build/screenshots/ for a person to look at, with what a clerk relies
// on checked: data in fields that cannot be edited is readable, the focused button is the one
// Enter presses, picture buttons say what they do, windows without a control box have no close
// button, and the main window shows its picture once and can be made smaller.

#include "core/BackupFixture.h"
#include "core/Configuracion_Regional.h"
#include "core/Frm_Actualizando_Base.h"
#include "core/Frm_Adm_Agente.h"
#include "core/Frm_Backup.h"
#include "core/Frm_Fecha_Pago.h"
#include "core/Frm_Inicio.h"
#include "core/Frm_Principal.h"
#include "core/frmAbout.h"
#include "platform/forms/UserActions.h"
#include "platform/qt/Look.h"
#include "support/Screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace ft = forms::user;

class PantallasTest : public backuptest::BaseDeEjemploTest {
protected:
    core::Configuracion_Regional_Fija regional{"%d/%m/%y", ","};
};

void ExpectNoWindowButtons(const QWidget& window) {
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint)) << window.objectName().toStdString();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
}

// A caption-less picture button: its tooltip and accessible name say what it does.
void ExpectNamed(const QWidget& window, const char* button, const char* name) {
    const auto* widget = window.findChild<QPushButton*>(QString::fromUtf8(button));
    ASSERT_NE(widget, nullptr) << button;
    EXPECT_TRUE(widget->text().isEmpty()) << button;
    EXPECT_EQ(widget->toolTip().toStdString(), name) << button;
    EXPECT_EQ(widget->accessibleName().toStdString(), name) << button;
}

TEST_F(PantallasTest, TheSplashShowsWhichButtonEnterPresses) {
    core::Frm_Inicio inicio(program(), regional);
    inicio.Show();
    const auto view = testsupport::Screenshot(inicio);
    ExpectNoWindowButtons(*view);
    // "Continuar ..." waits for the countdown: the focus, drawn, is on "Salir".
    EXPECT_EQ(view->focusWidget(), view->findChild<QPushButton*>(QStringLiteral("Cmd_Salir")));
    inicio.Unload();
}

TEST_F(PantallasTest, TheNoticeWhileTheDatabaseIsUpdatedHasItsTextAndNoButtons) {
    core::Frm_Actualizando_Base aviso(program().Host());
    aviso.Show();
    const auto view = testsupport::Screenshot(aviso);
    ExpectNoWindowButtons(*view);
    EXPECT_TRUE(view->findChildren<QPushButton*>().isEmpty());
    const auto* texto = view->findChild<QLabel*>(QStringLiteral("Lbl_Mensaje"));
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->text().toStdString(), core::kMensajeActualizandoBase);
    aviso.Unload();
}

TEST_F(PantallasTest, TheMainWindowShowsItsPictureOnceAndCanBeMadeSmaller) {
    core::Frm_Principal principal(program(), regional);
    host.WhenShown("Frm_Inicio", [](forms::Form& form) { form.Unload(); });
    host.Guard([&principal] { principal.Show(); });
    auto view = testsupport::Screenshot(principal);
    const QSize smallest = view->minimumSizeHint();
    EXPECT_LT(smallest.width(), 662);
    EXPECT_LT(smallest.height(), 441);
    view->showMaximized();
    QTest::qWait(20);
    EXPECT_TRUE(testsupport::SaveScreenshot(*view, "Frm_Principal_maximizada"));

    // The About box, over the main window.
    core::frmAbout about(program(), principal);
    about.Show();
    testsupport::Screenshot(about);
    about.Unload();
}

TEST_F(PantallasTest, TheAgentsRecordIsReadableAndLooksNotEditable) {
    core::Reejecutar(program(), "C_Registro");
    core::Frm_Adm_Agente agente(program());
    agente.Show();
    const auto view = testsupport::Screenshot(agente);
    ExpectNoWindowButtons(*view);
    const auto* nombre = view->findChild<QLineEdit*>(QStringLiteral("txtNombre"));
    ASSERT_NE(nombre, nullptr);
    EXPECT_FALSE(nombre->text().isEmpty());
    EXPECT_FALSE(nombre->isEnabled());
    const QPalette& shades = nombre->palette();
    EXPECT_GE(qtview::ContrastRatio(shades.color(QPalette::Disabled, QPalette::Text),
                                    shades.color(QPalette::Disabled, QPalette::Base)),
              4.5);
    // Not the white of a field that takes typing.
    EXPECT_NE(shades.color(QPalette::Disabled, QPalette::Base),
              shades.color(QPalette::Active, QPalette::Base));
    ExpectNamed(*view, "Cmd_Salir", "Salir");
    agente.Unload();
}

TEST_F(PantallasTest, TheBackupFormAndThePaymentDateDialog) {
    core::Frm_Backup backup(program());
    backup.Show();
    auto view = testsupport::Screenshot(backup);
    ExpectNoWindowButtons(*view);
    ExpectNamed(*view, "Cmd_Salir", "Salir");
    backup.Unload();

    // As a caller asks for the date: its title, its question, today proposed.
    core::Frm_Fecha_Pago fecha(program().Host());
    fecha.Load();
    fecha.SetCaption("Impresion del Formulario DGR A1125");
    fecha.Lbl_Cartel.SetCaption("Ingrese la fecha en que se efectuó el pago");
    fecha.DTP_FechaPago.SetValue(basic::DateSerial(2006, 12, 20));
    fecha.Show();
    view = testsupport::Screenshot(fecha);
    ExpectNoWindowButtons(*view);
    ExpectNamed(*view, "Cmd_Aceptar", "Aceptar");
    ExpectNamed(*view, "Cmd_Cancelar", "Cancelar");
    fecha.Unload();
    // The view goes before the dialog it shows, which was declared after it.
    view.reset();
}

// Escape, and the close box a desktop draws on it, answer the payment-date dialog as Cancelar;
// Enter in the date box answers it with the date shown, as Aceptar does.
TEST_F(PantallasTest, EscapeTheCloseBoxAndEnterAnswerThePaymentDateDialog) {
    enum class Respuesta { Escape, CierreDeVentana, Enter };
    const basic::Date mostrada = basic::DateSerial(2006, 12, 20);
    core::Frm_Fecha_Pago fecha(program().Host());
    for (Respuesta respuesta : {Respuesta::Escape, Respuesta::CierreDeVentana, Respuesta::Enter}) {
        SCOPED_TRACE(static_cast<int>(respuesta));
        const bool acepta = respuesta == Respuesta::Enter;
        fecha.Load();
        fecha.DTP_FechaPago.SetValue(mostrada);
        // What the dialog would answer if the key did nothing.
        fecha.fecha_pago_elegida = acepta ? basic::Date() : mostrada;
        fecha.Show();
        qtview::KnownFrame frame;
        qtview::FormView view(fecha, frame);
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        switch (respuesta) {
        case Respuesta::Escape:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        case Respuesta::CierreDeVentana:
            view.close();
            break;
        case Respuesta::Enter:
            ASSERT_EQ(fecha.ActiveControl(), &fecha.DTP_FechaPago);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        }
        if (acepta) {
            EXPECT_EQ(fecha.fecha_pago_elegida, mostrada);
        } else {
            EXPECT_TRUE(fecha.fecha_pago_elegida.IsZero());
        }
        EXPECT_FALSE(fecha.IsVisible());
        EXPECT_FALSE(view.isVisible());
        fecha.Unload();
    }
}

} // namespace
