// Every screen the main menu reaches opens wholly inside a screen of 1024 x 768 (the smallest the
// office uses, the screen of these tests), title bar included, over the main window as the
// program shows it, and shows all its controls as it opens without the clerk scrolling it.

#include "app/Ventana_Principal.h"

#include "core/Configuracion_Regional.h"
#include "platform/qt/FormView.h"
#include "platform/qt/Look.h"
#include "support/MainMenu.h"
#include "support/OnScreen.h"
#include "support/SampleProgram.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(VentanasEnPantalla, EveryScreenOfTheMenuOpensInsideTheScreen) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 768));
    }
    testsupport::SampleProgram sample;
    const core::Configuracion_Regional_Fija regional{"%d/%m/%y", ","};
    auto principal = app::Crear_Ventana_Principal(sample.program(), regional);
    testsupport::StartMainWindow(sample.host, *principal);
    qtview::KnownFrame frame;
    qtview::FormView main(*principal, frame);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_TRUE(testsupport::WhollyOnScreen(main, frame));

    for (const testsupport::MenuScreen& screen : testsupport::MenuScreens()) {
        SCOPED_TRACE(screen.form);
        EXPECT_TRUE(testsupport::OpenFromMenu(
            sample.host, *principal, screen, [&main, &frame](forms::Form& form) {
                qtview::FormView view(form, frame, &main);
                view.show();
                QApplication::processEvents();
                EXPECT_TRUE(testsupport::WhollyOnScreen(view, frame));
                EXPECT_TRUE(testsupport::ShownWithoutScrolling(view));
            }));
    }
    sample.host.Verify();
}

} // namespace
