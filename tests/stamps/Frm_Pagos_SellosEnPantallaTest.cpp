// The stamp-duty form on the office's smallest screen (1024 x 768, the screen of these tests),
// under a window manager that frames windows with a 26 px title and a 5 px border: with "Sello a
// Cuenta" ticked and the amounts calculated, it still shows whole, Aceptar and Cancelar in view
// without scrolling, wholly inside the screen with that frame; once unticked it shows whole too,
// without an empty scroll strip.

#include "stamps/Frm_Pagos_Sellos.h"

#include "platform/qt/FormView.h"
#include "platform/qt/Look.h"
#include "support/OnScreen.h"
#include "support/SampleProgram.h"
#include "support/WindowClicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A click through the window system on the tick box of a check box.
void Tick(QCheckBox& box) {
    testsupport::ClickThroughWindow(box, QPoint(box.height() / 2, box.height() / 2));
}

// Whether `widget` shows whole inside its window.
::testing::AssertionResult WhollyInView(const QWidget& widget) {
    const QWidget* window = widget.window();
    const QRect inWindow(widget.mapTo(window, QPoint()), widget.size());
    if (widget.isVisible() && window->rect().contains(inWindow)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << widget.objectName().toStdString() << (widget.isVisible() ? "" : " hidden") << " at "
           << inWindow.y() << ".." << inWindow.bottom() << " of a window " << window->height()
           << " px high";
}

TEST(Frm_Pagos_SellosEnPantalla, SelloACuentaShowsAceptarAndCancelarWithoutScrolling) {
    const QMargins openbox(5, 26, 5, 5);
    qtview::KnownFrame frame;
    frame.NoteReportedFrame(openbox);
    testsupport::SampleProgram sample;
    stamps::Frm_Pagos_Sellos form(sample.program());
    form.Show();
    qtview::FormView view(form, frame);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QRect screen = view.screen()->availableGeometry();
    auto whollyOnScreen = [&] { return screen.contains(view.geometry().marginsAdded(openbox)); };
    auto scroll = [&] { return view.findChild<QScrollArea*>(QStringLiteral("Desplazamiento")); };
    EXPECT_TRUE(whollyOnScreen());
    EXPECT_EQ(scroll(), nullptr);

    auto* tick = view.findChild<QCheckBox*>(QStringLiteral("Chk_Pago_fuera_registro"));
    ASSERT_NE(tick, nullptr);
    Tick(*tick);
    ASSERT_TRUE(form.Chk_Pago_fuera_registro.Checked());
    ASSERT_TRUE(form.Fra_tasacion.Visible());
    // A transfer (the act the form opens with, its tallest), its vehicle typed in, with fojas and
    // a stamp paid on account, calculated.
    form.txtDominio.SetText("ABC123");
    form.txtModanio.SetText("2000");
    form.Opt_Cargar.SetValue(true);
    form.Txt_Desc_Marca.SetText("EJEMPLAR AUTOMOTORES");
    form.Txt_Desc_Modelo.SetText("SEDAN PRUEBA 1.6");
    form.cbXTipo.SetListIndex(0);
    form.Txt_Tasacion.SetText("8000");
    form.Txt_Pactado.SetText("5000");
    form.Txt_fojas.SetText("3");
    form.Txt_Importe_Sello_a_cuenta.SetText("10");
    form.Txt_Nro_caja_a_cuenta.SetText("7");
    QApplication::processEvents();
    auto* calcular = view.findChild<QPushButton*>(QStringLiteral("Cmd_Calcular_Sello"));
    ASSERT_NE(calcular, nullptr);
    testsupport::ClickThroughWindow(*calcular);
    ASSERT_TRUE(form.Fra_Aceptar_Cancelar.Visible());
    EXPECT_TRUE(whollyOnScreen()) << view.geometry().height();
    EXPECT_EQ(scroll(), nullptr) << "taller than the screen's " << screen.height() << " px";
    EXPECT_TRUE(testsupport::ShownWithoutScrolling(view));
    for (const char* boton : {"Cmd_Aceptar", "Cmd_Cancelar"}) {
        auto* button = view.findChild<QPushButton*>(QString::fromLatin1(boton));
        ASSERT_NE(button, nullptr) << boton;
        EXPECT_TRUE(WhollyInView(*button));
    }

    Tick(*tick);
    ASSERT_FALSE(form.Chk_Pago_fuera_registro.Checked());
    EXPECT_EQ(scroll(), nullptr);
    EXPECT_TRUE(whollyOnScreen());
    EXPECT_TRUE(testsupport::ShownWithoutScrolling(view));
    EXPECT_EQ(view.size(), view.sizeHint());
}

} // namespace
