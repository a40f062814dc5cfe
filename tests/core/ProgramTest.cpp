/*
 * Checks a program context: its command catalogue reports no errors, its date comes from the clock
 * until a function is installed to supply it, and its private folder is closed to group and
 * others.
 */
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

namespace {

class ProgramContextTest : public testsupport::ProgramTest {};

TEST_F(ProgramContextTest, EveryCatalogueCommandPreparesOnTheSchema) {
    EXPECT_EQ(program().DataEnvironment1().CheckCatalogue(), std::vector<std::string>{});
}

TEST_F(ProgramContextTest, TodayFollowsTheGuardOnceInstalled) {
    clock.now = basic::DateTime(2005, 3, 20, 17, 45, 0);
    EXPECT_EQ(program().Today(), basic::DateSerial(2005, 3, 20));
    program().SetToday([] { return basic::DateSerial(2001, 1, 1); });
    EXPECT_EQ(program().Today(), basic::DateSerial(2001, 1, 1));
}

TEST_F(ProgramContextTest, PrivateFolderIsOwnedByTheProgramAlone) {
    const auto folder = program().PrivateFolder();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The mask keeps the nine rwx bits, so a set-group-ID or sticky bit cannot fail the
    // comparison.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

} // namespace
