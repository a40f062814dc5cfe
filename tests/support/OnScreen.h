#pragma once
// Whether a window lies wholly inside the available area of its screen (the desktop less its
// panels): its inside, and its frame as the platform reports it, with a title bar of at least
// 30 px above the inside where the platform reports a thinner frame or none.
//
//     EXPECT_TRUE(testsupport::WhollyOnScreen(*view));

#include <QRect>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {

inline ::testing::AssertionResult WhollyOnScreen(const QWidget& window) {
    constexpr int kTitleBar = 30;
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return ::testing::AssertionFailure() << "no screen";
    }
    const QRect area = screen->availableGeometry();
    const QRect inside = window.geometry();
    QRect frame = window.frameGeometry();
    frame.setTop(std::min(frame.top(), inside.top() - kTitleBar));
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

} // namespace testsupport
