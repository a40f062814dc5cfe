#pragma once
// One QApplication for a whole test program, created before the first test and destroyed after
// the last, so that widgets can be made in any test and Qt releases what it holds before the
// leak checker looks. It is set up as the programs set up theirs (look, texts) and draws
// offscreen unless told otherwise, on a screen of 1024 x 768 (the smallest the office uses) whose
// windows have no frame, as a desktop reports before a window is shown. A test program registers
// it once:
//
//     [[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment(
//         new testsupport::QtApplicationEnvironment("test_declarations"));

#include "platform/qt/Application.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    explicit QtApplicationEnvironment(std::string name) : name_(std::move(name)) {}
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
            qgetenv("QT_QPA_PLATFORM") == "offscreen") {
            UseSmallOffscreenScreen();
        }
        argv_[0] = name_.data();
        application_ = std::make_unique<QApplication>(argc_, argv_);
        qtview::SetUpApplication(*application_);
    }
    void TearDown() override { application_.reset(); }

private:
    void UseSmallOffscreenScreen() {
        screen_ = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                   QStringLiteral("/trumane-pantalla-XXXXXX.json"));
        if (!screen_->open()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
        screen_->write(R"({"windowFrameMargins": false, "screens": [{"name": "Pantalla",
            "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96}]})");
        screen_->flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen_->fileName().toLocal8Bit());
    }

    std::unique_ptr<QTemporaryFile> screen_;
    std::string name_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> application_;
};

} // namespace testsupport
