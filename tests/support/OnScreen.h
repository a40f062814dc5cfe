#pragma once
// Whether a window lies wholly inside the available area of its screen (the desktop less its
// panels): its inside, and its frame as the placement counts with it (the frame the window manager
// reported, a title bar of 30 px and a thin border before it reported any).
//
//     EXPECT_TRUE(testsupport::WhollyOnScreen(*view, frame));
//
// And whether a form's controls all show at once, with no scrolling of the form (a form larger
// than the screen scrolls; its grids may still scroll inside themselves).
//
//     EXPECT_TRUE(testsupport::ShownWithoutScrolling(*view));

#include "platform/qt/Look.h"

#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {

inline ::testing::AssertionResult WhollyOnScreen(const QWidget& window,
                                                 const qtview::KnownFrame& known) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return ::testing::AssertionFailure() << "no screen";
    }
    const QRect area = screen->availableGeometry();
    const QRect inside = window.geometry();
    const QRect frame = inside.marginsAdded(qtview::FrameAround(known));
    const auto text = [](const QRect& r) {
        return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
               std::to_string(r.x()) + "," + std::to_string(r.y());
    };
    if (!window.isVisible()) {
        return ::testing::AssertionFailure() << window.objectName().toStdString() << " not shown";
    }
    if (area.contains(frame)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << window.objectName().toStdString() << " \"" << window.windowTitle().toStdString()
           << "\": window " << text(frame) << " outside the screen's " << text(area);
}

inline ::testing::AssertionResult ShownWithoutScrolling(const QWidget& window) {
    const auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("Desplazamiento"));
    // The view puts the controls in a scrolled area only when the screen is too small for them.
    if (scroll == nullptr || (!scroll->horizontalScrollBar()->isVisible() &&
                              !scroll->verticalScrollBar()->isVisible())) {
        return ::testing::AssertionSuccess();
    }
    const QSize controles = scroll->widget()->size();
    const QSize vista = scroll->viewport()->size();
    return ::testing::AssertionFailure()
           << window.objectName().toStdString() << ": controls " << controles.width() << "x"
           << controles.height() << " scroll in " << vista.width() << "x" << vista.height();
}

} // namespace testsupport
