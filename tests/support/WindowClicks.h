#pragma once
// Clicks of the Qt view's tests that come through the window system, as a person's do: a window
// blocked by a modal one gets none.
//
//     testsupport::ClickThroughWindow(*view->findChild<QPushButton*>("Cmd_Aceptar"));
//     EXPECT_TRUE(testsupport::TakesClicks(*preview));
//     testsupport::ClickTool(*preview, "GuardarPdf");

#include "platform/qt/ReportView.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// Lets posted events (deferred deletes too) happen.
inline void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Clicks `widget` at `at` (its middle when not given).
inline void ClickThroughWindow(QWidget& widget, QPoint at = {}) {
    QWidget* window = widget.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget.mapTo(window, at.isNull() ? widget.rect().center() : at));
    Settle();
}

// Whether such a click at `at` of `window` (its middle when not given) reaches it.
inline bool TakesClicks(QWidget& window, QPoint at = {}) {
    struct Watcher : QObject {
        QWidget* window = nullptr;
        bool reached = false;
        bool eventFilter(QObject* receiver, QEvent* event) override {
            auto* widget = qobject_cast<QWidget*>(receiver);
            if (event->type() == QEvent::MouseButtonPress && widget != nullptr &&
                widget->window() == window) {
                reached = true;
            }
            return false;
        }
    } watcher;
    watcher.window = &window;
    QApplication::instance()->installEventFilter(&watcher);
    ClickThroughWindow(window, at);
    QApplication::instance()->removeEventFilter(&watcher);
    return watcher.reached;
}

// Clicks the preview's tool button of `action`.
inline void ClickTool(qtview::ReportView& view, const char* action) {
    auto* bar = view.findChild<QToolBar*>(QStringLiteral("Herramientas"));
    ASSERT_NE(bar, nullptr);
    QWidget* button = bar->widgetForAction(view.findChild<QAction*>(QString::fromLatin1(action)));
    ASSERT_NE(button, nullptr) << action;
    ClickThroughWindow(*button);
}

} // namespace testsupport
