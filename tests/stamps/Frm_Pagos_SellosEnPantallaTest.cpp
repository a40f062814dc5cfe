// The stamp-duty form on the office's smallest screen (1024 x 768, the screen of these tests),
// under a window manager that frames windows with a 26 px title and a 5 px border: "Sello a Cuenta"
// makes it taller than the screen, and it scrolls, wholly inside the screen with that frame; once
// unticked it fits again and shows whole, without an empty scroll strip.

#include "stamps/Frm_Pagos_Sellos.h"

#include "platform/qt/FormView.h"
#include "platform/qt/Look.h"
#include "support/OnScreen.h"
#include "support/SampleProgram.h"
#include "support/WindowClicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A click through the window system on the tick box of a check box.
void Tick(QCheckBox& box) {
    testsupport::ClickThroughWindow(box, QPoint(box.height() / 2, box.height() / 2));
}

TEST(Frm_Pagos_SellosEnPantalla, SelloACuentaScrollsTheFormOnlyWhileItDoesNotFit) {
    const QMargins openbox(5, 26, 5, 5);
    qtview::NoteReportedFrame(openbox);
    testsupport::SampleProgram sample;
    stamps::Frm_Pagos_Sellos form(sample.program());
    form.Show();
    qtview::FormView view(form);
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
    EXPECT_TRUE(whollyOnScreen()) << view.geometry().height();
    EXPECT_NE(scroll(), nullptr) << "taller than the screen's " << screen.height() << " px";

    Tick(*tick);
    ASSERT_FALSE(form.Chk_Pago_fuera_registro.Checked());
    EXPECT_EQ(scroll(), nullptr);
    EXPECT_TRUE(whollyOnScreen());
    EXPECT_TRUE(testsupport::ShownWithoutScrolling(view));
    EXPECT_EQ(view.size(), view.sizeHint());
}

} // namespace
