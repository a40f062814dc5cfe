#pragma once
// Answers a modal window of the Qt view from inside its event loop: the test asks for it before
// the call that opens the window, and the action runs once that window is up.
//
//     testsupport::WhenModal([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
//                            [](QWidget* w) { w->close(); });
//     view.SaveAsPdf();

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testsupport {

// Runs `action` on the first modal window that `wanted` accepts, once it is up; `action` must
// close it. A window that does not come up within two seconds fails the test.
inline void WhenModal(std::function<bool(QWidget*)> wanted, std::function<void(QWidget*)> action) {
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, wanted, action, tries] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible() && wanted(modal)) {
            poll->stop();
            poll->deleteLater();
            action(modal);
        } else if (++*tries > 400) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no modal window came up";
        }
    });
    poll->start(5);
}

// The same for whatever modal window comes up first.
inline void OnModal(std::function<void(QWidget*)> action) {
    WhenModal([](QWidget*) { return true; }, std::move(action));
}

} // namespace testsupport
