#include "platform/basic/InstallationSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using basic::InstallationSettings;
namespace fs = std::filesystem;

namespace {

class InstallationSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("TRUMANE_DB_PASSWORD");
        ::unsetenv("TRUMANE_DISKETTE_DIR");
        ::unsetenv("TRUMANE_SYSINFO_PROGRAM");
        folder_ = fs::temp_directory_path() /
                  ("trumane-settings-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override {
        fs::remove_all(folder_);
        ::unsetenv("TRUMANE_DB_PASSWORD");
        ::unsetenv("TRUMANE_DISKETTE_DIR");
    }
    void WriteIni(const std::string& text) { std::ofstream(folder_ / "Trumane.ini") << text; }
    fs::path folder_;
};

} // namespace

TEST_F(InstallationSettingsTest, MissingFileGivesTheDefaults) {
    const auto s = InstallationSettings::Load(folder_);
    EXPECT_EQ(s.DB_PASSWORD, "k7m.w4");
    EXPECT_EQ(s.DISKETTE_DIR, basic::DefaultDisketteFolder(folder_));
    EXPECT_TRUE(s.SYSINFO_PROGRAM.empty());
}

TEST_F(InstallationSettingsTest, FileValuesAndEnvironmentOverrides) {
    WriteIni("; installation\n[Trumane]\nDB_PASSWORD = secreto\nDISKETTE_DIR = /srv/disk\n"
             "SYSINFO_PROGRAM = /usr/bin/hardinfo\n");
    auto s = InstallationSettings::Load(folder_);
    EXPECT_EQ(s.DB_PASSWORD, "secreto");
    EXPECT_EQ(s.DISKETTE_DIR, fs::path("/srv/disk"));
    EXPECT_EQ(s.SYSINFO_PROGRAM, "/usr/bin/hardinfo");

    ::setenv("TRUMANE_DB_PASSWORD", "otra", 1);
    ::setenv("TRUMANE_DISKETTE_DIR", "/tmp/a", 1);
    s = InstallationSettings::Load(folder_);
    EXPECT_EQ(s.DB_PASSWORD, "otra");
    EXPECT_EQ(s.DISKETTE_DIR, fs::path("/tmp/a"));
}

TEST_F(InstallationSettingsTest, MalformedFileIsReportedWithItsLine) {
    WriteIni("DB_PASSWORD = x\nesto no es una clave\n");
    try {
        InstallationSettings::Load(folder_);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("línea 2"), std::string::npos) << e.what();
    }
}
