/*
 * Checks how the installation settings are put together from defaults, the Trumane.ini of a folder
 * and environment variables, which win over the file. A test works in its own temporary folder: it
 * writes the ini text it needs, calls Load on the folder and compares the fields or the error
 * message. The environment belongs to the whole process, so the fixture clears the variables
 * around each test. Two helpers beside Load are covered too: the creation of the fallback diskette
 * folder and the environment handed to child programs.
 */
#include "platform/basic/InstallationSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using basic::InstallationSettings;
namespace fs = std::filesystem;

namespace {

// Load reads real variables, so a value inherited from the shell would hide the defaults and file
// values expected here; SetUp clears them before the test body runs.
class InstallationSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("TRUMANE_DB_PASSWORD");
        ::unsetenv("TRUMANE_DISKETTE_DIR");
        ::unsetenv("TRUMANE_SYSINFO_PROGRAM");
        // The process id and the test name keep test processes running at the same time from
        // sharing a Trumane.ini.
        folder_ = fs::temp_directory_path() /
                  ("trumane-settings-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // Takes along whatever the code under test created inside the folder. The variables are
        // cleared again for the sake of other suites in this process, which do not run this SetUp.
        fs::remove_all(folder_);
        ::unsetenv("TRUMANE_DB_PASSWORD");
        ::unsetenv("TRUMANE_DISKETTE_DIR");
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on file before
    // Load runs. Opening truncates, so a second call replaces the earlier text.
    void WriteIni(const std::string& text) { std::ofstream(folder_ / "Trumane.ini") << text; }
    fs::path folder_;
};

TEST_F(InstallationSettingsTest, MissingFileGivesTheDefaults) {
    const auto s = InstallationSettings::Load(folder_);
    EXPECT_EQ(s.DB_PASSWORD, "k7m.w4");
    // The default depends on the installation folder, so it is compared with the function that
    // computes it rather than with a fixed path.
    EXPECT_EQ(s.DISKETTE_DIR, basic::DefaultDisketteFolder(folder_));
    EXPECT_TRUE(s.SYSINFO_PROGRAM.empty());
}

TEST_F(InstallationSettingsTest, FileValuesAndEnvironmentOverrides) {
    // The comment line and the section header give no value, and the blanks around the equals sign
    // are not part of one.
    WriteIni("; installation\n[Trumane]\nDB_PASSWORD = secreto\nDISKETTE_DIR = /srv/disk\n"
             "SYSINFO_PROGRAM = /usr/bin/hardinfo\n");
    auto s = InstallationSettings::Load(folder_);
    EXPECT_EQ(s.DB_PASSWORD, "secreto");
    EXPECT_EQ(s.DISKETTE_DIR, fs::path("/srv/disk"));
    EXPECT_EQ(s.SYSINFO_PROGRAM, "/usr/bin/hardinfo");

    ::setenv("TRUMANE_DB_PASSWORD", "otra", 1);
    ::setenv("TRUMANE_DISKETTE_DIR", "/tmp/a", 1);
    // The file is still there with its own values, so this second load shows that the variables
    // take precedence.
    s = InstallationSettings::Load(folder_);
    EXPECT_EQ(s.DB_PASSWORD, "otra");
    EXPECT_EQ(s.DISKETTE_DIR, fs::path("/tmp/a"));
}

TEST_F(InstallationSettingsTest, OnlyTheFallbackDisketteFolderIsCreated) {
    const fs::path fallback = folder_ / "diskette";
    // The folder is created when two things hold: it was not configured, and it is the fallback
    // path. The second row has the right path but fails the first condition, and the last row the
    // reverse.
    struct Case {
        const char* name;
        bool configured;
        fs::path folder;
        bool created;
    };
    const std::vector<Case> cases = {
        {"fallback", false, fallback, true},
        {"the same folder, configured", true, fallback, false},
        {"another configured folder", true, folder_ / "otra", false},
        {"a mount point taken by default", false, folder_ / "floppy", false},
    };
    for (const Case& c : cases) {
        // The first case creates the very path that the second expects to be missing, so each case
        // starts without its folder.
        fs::remove_all(c.folder);
        InstallationSettings s;
        s.DISKETTE_DIR = c.folder;
        s.disketteDirConfigured = c.configured;
        basic::CreateFallbackDisketteFolder(s, folder_);
        EXPECT_EQ(fs::is_directory(c.folder), c.created) << c.name;
    }
    // Already there: kept as it is.
    fs::create_directories(fallback);
    // The marker file would disappear if the existing folder were emptied or made anew.
    std::ofstream(fallback / "A.txt") << "x";
    InstallationSettings s;
    s.DISKETTE_DIR = fallback;
    basic::CreateFallbackDisketteFolder(s, folder_);
    EXPECT_TRUE(fs::exists(fallback / "A.txt"));

    // Loading tells a given folder from the default.
    EXPECT_FALSE(InstallationSettings::Load(folder_).disketteDirConfigured);
    ::setenv("TRUMANE_DISKETTE_DIR", fallback.c_str(), 1);
    // The variable holds the fallback path itself, so the flag records that a folder was given,
    // not that it differs from the fallback.
    EXPECT_TRUE(InstallationSettings::Load(folder_).disketteDirConfigured);
}

TEST_F(InstallationSettingsTest, MalformedFileIsReportedWithItsLine) {
    // The first line is valid even without a section header; the second has no equals sign. Lines
    // are therefore counted from one.
    WriteIni("DB_PASSWORD = x\nesto no es una clave\n");
    try {
        InstallationSettings::Load(folder_);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("línea 2"), std::string::npos) << e.what();
    }
}

// Files written by other editors: every line ending, and values taken whole up to the end of
// their line (a password may hold " ;" or "#").
TEST_F(InstallationSettingsTest, LineEndingsAndWholeValues) {
    struct Case {
        const char* name;
        const char* text;
        const char* password;
        const char* diskette;
    };
    // In the last row a lone CR separates the two settings and the final line has no ending. The
    // tab and the blank around the password are trimmed, while the " ;" inside it stays: "k ; x".
    const Case cases[] = {
        {"LF", "[Trumane]\nDB_PASSWORD = uno\nDISKETTE_DIR = /srv/a\n", "uno", "/srv/a"},
        {"CR LF", "[Trumane]\r\nDB_PASSWORD = uno\r\nDISKETTE_DIR = /srv/a\r\n", "uno", "/srv/a"},
        {"CR", "; comentario\r[Trumane]\rDB_PASSWORD = uno\rDISKETTE_DIR = /srv/a\r", "uno",
         "/srv/a"},
        {"semicolon", "DB_PASSWORD = clave ;con punto y coma\nDISKETTE_DIR=/srv/b # c\n",
         "clave ;con punto y coma", "/srv/b # c"},
        {"no final line end", "DISKETTE_DIR = /srv/c\rDB_PASSWORD =\tk ; x ", "k ; x", "/srv/c"},
    };
    for (const Case& c : cases) {
        WriteIni(c.text);
        const auto s = InstallationSettings::Load(folder_);
        EXPECT_EQ(s.DB_PASSWORD, c.password) << c.name;
        EXPECT_EQ(s.DISKETTE_DIR, fs::path(c.diskette)) << c.name;
    }
}

// The database is always encrypted: an empty password is refused, naming where it was set.
TEST_F(InstallationSettingsTest, AnEmptyPasswordIsRefusedNamingTheSetting) {
    WriteIni("DB_PASSWORD =\n");
    try {
        InstallationSettings::Load(folder_);
        FAIL() << "an empty password was accepted";
    } catch (const std::runtime_error& e) {
        // The message has to give the key and the full path of the file, since the value may come
        // from either source.
        EXPECT_NE(
            std::string(e.what()).find("DB_PASSWORD de " + (folder_ / "Trumane.ini").string()),
            std::string::npos)
            << e.what();
    }
    // The file now holds a good password, yet the load must fail: a variable that is set but empty
    // still overrides the file.
    WriteIni("DB_PASSWORD = buena\n");
    ::setenv("TRUMANE_DB_PASSWORD", "", 1);
    try {
        InstallationSettings::Load(folder_);
        FAIL() << "an empty password was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("TRUMANE_DB_PASSWORD"), std::string::npos) << e.what();
    }
}

TEST_F(InstallationSettingsTest, ChildProgramsDoNotReceiveThePassword) {
    ::setenv("TRUMANE_DB_PASSWORD", "secreto", 1);
    ::setenv("TRUMANE_DB_PASSWORD_X", "otra cosa", 1);
    // Entries have the form NAME=value. The second variable shares the prefix of the password's
    // name, so finding it shows that whole names are compared. The test clears it itself because
    // TearDown does not.
    const std::vector<std::string> env = basic::ChildProgramEnvironment();
    EXPECT_EQ(std::count(env.begin(), env.end(), "TRUMANE_DB_PASSWORD=secreto"), 0);
    EXPECT_EQ(std::count(env.begin(), env.end(), "TRUMANE_DB_PASSWORD_X=otra cosa"), 1);
    // Nor may the bare name remain, without its value.
    EXPECT_EQ(std::count(env.begin(), env.end(), "TRUMANE_DB_PASSWORD"), 0);
    ::unsetenv("TRUMANE_DB_PASSWORD_X");
}

} // namespace
