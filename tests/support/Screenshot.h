#pragma once
// A screen drawn by the Qt view (offscreen) and saved as build/screenshots/<name>.png, for a
// person to look at. The form must be loaded and shown by its host first (form.Show() with the
// scripted host); the window is given back so that a test can check what it shows.
//
//     form.Show();
//     auto view = testsupport::Screenshot(form);            // writes Frm_Backup.png
//     EXPECT_TRUE(view->findChild<QPushButton*>("Cmd_Salir")->isVisible());

#include "platform/forms/Form.h"
#include "platform/qt/FormView.h"
#include "platform/qt/Look.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

inline bool SaveScreenshot(QWidget& window, const std::string& name) {
    const QString folder = QStringLiteral(TRUMANE_BINARY_DIR "/screenshots");
    if (!QDir().mkpath(folder)) {
        return false;
    }
    QApplication::processEvents();
    const QPixmap shot = window.grab();
    return !shot.isNull() && shot.save(folder + QStringLiteral("/") + QString::fromStdString(name) +
                                       QStringLiteral(".png"));
}

// The window manager's frame the screenshots' windows are placed with: one for the test program,
// as the program has one.
inline qtview::KnownFrame& ScreenshotFrame() {
    static qtview::KnownFrame frame;
    return frame;
}

// `maximized`: the window as large as the screen.
inline std::unique_ptr<qtview::FormView> Screenshot(forms::Form& form, std::string name = {},
                                                    bool maximized = false) {
    auto view = std::make_unique<qtview::FormView>(form, ScreenshotFrame());
    if (maximized) {
        view->showMaximized();
    } else {
        view->show();
    }
    view->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QTest::qWait(20);
    EXPECT_TRUE(SaveScreenshot(*view, name.empty() ? form.Name() : name)) << form.Name();
    return view;
}

// The window shrunk or grown to the size its controls need before it is drawn.
inline std::unique_ptr<qtview::FormView> ScreenshotFitted(forms::Form& form,
                                                          const std::string& name = {}) {
    auto view = std::make_unique<qtview::FormView>(form, ScreenshotFrame());
    view->show();
    view->adjustSize();
    EXPECT_TRUE(SaveScreenshot(*view, name.empty() ? form.Name() : name)) << form.Name();
    return view;
}

} // namespace testsupport
