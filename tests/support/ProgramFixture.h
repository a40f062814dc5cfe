#pragma once
// A whole program context for tests of the office's procedures and screens: a fresh database
// with the complete schema in a temporary working folder, a scripted host that fails the test on
// an unexpected message, a recording report viewer and a clock the test sets.
//
//     class MyTest : public testsupport::ProgramTest {};
//     TEST_F(MyTest, Something) {
//         clock.now = basic::DateTime(2005, 3, 20, 10, 0, 0);
//         Db().Execute("INSERT INTO Feriados ...", {...});
//         host.ExpectMessage("No se pudo", forms::MsgBoxResult::OK);
//         ... program() ...
//     }

#include "core/Program.h"
#include "support/RecordingViewer.h"
#include "support/SchemaDatabase.h"
#include "support/ScriptedHostFixture.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testsupport {

class FixedClock : public core::Clock {
public:
    basic::Date now = basic::DateTime(2006, 12, 20, 10, 0, 0);
    // Runs at every reading before `now` is answered: a case counts readings, moves the clock or
    // throws to stop a loop that would otherwise wait for the clock for ever.
    std::function<void()> onRead;
    basic::Date Now() override {
        if (onRead) {
            onRead();
        }
        return now;
    }
};

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() {
        db_.CloseConnection();
        basic::InstallationSettings settings;
        settings.DB_PASSWORD = db_.Password();
        settings.DISKETTE_DIR = db_.Folder().Path() / "diskette";
        program_ = std::make_unique<core::Program>(
            host, viewer, clock, core::Program::Folders{db_.Folder().Path(), TRUMANE_BINARY_DIR},
            settings);
    }
    void TearDown() override { host.Verify(); }

    core::Program& program() { return *program_; }
    core::Variables_globales& g() { return program_->Globales(); }
    // The program's own connection (opened if closed), for preparing and checking rows.
    data::Connection& Db() { return program_->DataEnvironment1().OpenConnection(); }
    const std::filesystem::path& WorkFolder() const { return db_.Folder().Path(); }

    TestHost host;
    RecordingViewer viewer;
    FixedClock clock;

private:
    TempDatabase db_{WholeSchema()};
    std::unique_ptr<core::Program> program_;
};

} // namespace testsupport
