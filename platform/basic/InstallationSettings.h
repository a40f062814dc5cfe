#pragma once
// The installation's settings: the database password and the folder that stands for diskette
// drive A:, read from "Trumane.ini" beside the database. An environment variable with the
// prefix TRUMANE_ (TRUMANE_DB_PASSWORD, TRUMANE_DISKETTE_DIR, TRUMANE_SYSINFO_PROGRAM) overrides
// each one; a missing file means the defaults. The password is never printed or logged, and
// the programs this one starts never receive it.

#include <filesystem>
#include <string>
#include <vector>

namespace basic {

struct InstallationSettings {
    // The password existing installations use.
    static constexpr const char* kDefaultPassword = "k7m.w4";

    std::string DB_PASSWORD = kDefaultPassword;
    std::filesystem::path DISKETTE_DIR;
    // Whether DISKETTE_DIR was given (file or environment) rather than taken by default.
    bool disketteDirConfigured = false;
    // The system-information program of the About box; empty when none is set.
    std::string SYSINFO_PROGRAM;

    // Reads the settings of the database folder: lines "KEY = value" (each value whole, up to
    // the end of its line), "[section]" headers and comment lines starting with ";" or "#", with
    // CR LF, LF or CR line ends. Unknown keys are ignored; a file that cannot be parsed, and an
    // empty password (the database is always encrypted), throw std::runtime_error naming the
    // file and line, or the setting.
    static InstallationSettings Load(const std::filesystem::path& databaseFolder);
};

// The default diskette folder: the system's floppy mount point when present, else "diskette"
// beside the database.
std::filesystem::path DefaultDisketteFolder(const std::filesystem::path& databaseFolder);

// At start-up: when DISKETTE_DIR was not given and the default is the fallback folder "diskette"
// beside the database (no floppy mount point), that folder is created if missing. A configured
// folder and a mount point are never created. A folder that cannot be made is left to the file
// writers, which say that it is missing.
void CreateFallbackDisketteFolder(const InstallationSettings& settings,
                                  const std::filesystem::path& databaseFolder);

// The environment for a program started by this one (the archiver, the system-information
// program, the desktop's opener): this program's own, without TRUMANE_DB_PASSWORD.
std::vector<std::string> ChildProgramEnvironment();

// The same environment as execve and posix_spawn take it: "NAME=value" texts ending in a null
// pointer, valid while this object lives (made before a fork, it needs no allocation after it).
class ChildEnvironment {
public:
    ChildEnvironment();
    ChildEnvironment(const ChildEnvironment&) = delete;
    ChildEnvironment& operator=(const ChildEnvironment&) = delete;

    char* const* Pointers() const { return pointers_.data(); }

private:
    std::vector<std::string> variables_;
    std::vector<char*> pointers_;
};

} // namespace basic
