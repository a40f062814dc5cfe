#pragma once
// The clock the Qt view's windows time the window system's reports with, moved on by the test.
//
//     testsupport::TestWindowClock clock;
//     host.SetWindowClock(clock.Clock());
//     clock.now += 1000;

#include "platform/qt/Look.h"

#include <QtGlobal>

namespace testsupport {

struct TestWindowClock {
    qint64 now = 0;
    qtview::WindowClock Clock() {
        return [this] { return now; };
    }
};

} // namespace testsupport
