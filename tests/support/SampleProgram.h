#pragma once
// A program working on the sample database (core/DatosDeEjemplo) in a temporary working folder,
// created on a fixed day and started at 10:00 of that day, with a scripted host, a recording
// report viewer and a clock the test may move.
//
//     testsupport::SampleProgram sample;
//     auto principal = app::Crear_Ventana_Principal(sample.program(), regional);

#include "core/DatosDeEjemplo.h"
#include "core/Program.h"
#include "support/ProgramFixture.h"
#include "support/TempDatabase.h"

#include <filesystem>
#include <memory>

namespace testsupport {

class SampleProgram {
public:
    static constexpr const char* kPassword = "clave-de-ejemplo";

    explicit SampleProgram(basic::Date today = basic::DateSerial(2026, 12, 17))
        : SampleProgram(nullptr, nullptr, today) {}
    // The program shown by real windows: `realHost` and `realViewer` instead of the scripted ones.
    SampleProgram(forms::Host& realHost, reports::Viewer& realViewer,
                  basic::Date today = basic::DateSerial(2026, 12, 17))
        : SampleProgram(&realHost, &realViewer, today) {}

    core::Program& program() { return *program_; }
    // The program's own connection (opened if closed).
    data::Connection& Db() { return program_->DataEnvironment1().OpenConnection(); }
    std::filesystem::path DatabaseFile() const { return folder_.File(core::kDatabaseFileName); }
    const std::filesystem::path& WorkFolder() const { return folder_.Path(); }

    TestHost host;
    RecordingViewer viewer;
    FixedClock clock;

private:
    SampleProgram(forms::Host* realHost, reports::Viewer* realViewer, basic::Date today) {
        core::CrearBaseDeEjemplo(DatabaseFile(), kPassword, today);
        clock.now = basic::Date(today.Serial() + 10.0 / 24.0);
        basic::InstallationSettings settings;
        settings.DB_PASSWORD = kPassword;
        settings.DISKETTE_DIR = folder_.Path() / "diskette";
        program_ = std::make_unique<core::Program>(
            realHost != nullptr ? *realHost : host, realViewer != nullptr ? *realViewer : viewer,
            clock, core::Program::Folders{folder_.Path(), TRUMANE_BINARY_DIR}, settings);
    }

    TempFolder folder_;
    std::unique_ptr<core::Program> program_;
};

} // namespace testsupport
