/*
 * Checks case-insensitive handling of Spanish text: folding, equality, ordering and wildcard
 * matching ignore case but keep accents and ñ distinct. Malformed UTF-8 goes through the same
 * functions and must not pass for the letter it resembles. The tests work on literals and share no
 * state.
 */
#include "platform/data/TextFold.h"

#include <gtest/gtest.h>

namespace {

using namespace data::text;

TEST(TextFold, FoldsLatinCapitalsButNotAccents) {
    // × (U+00D7) sits among the Latin-1 capitals, which fold by adding 32; that sum would turn it
    // into ÷, so it must stay as it is.
    EXPECT_EQ(Fold("ÑANDÚ Ávila ÇÖ ŠŽŒŸ abc×"), "ñandú ávila çö šžœÿ abc×");
    EXPECT_TRUE(EqualNoCase("Peña", "PEÑA"));
    EXPECT_FALSE(EqualNoCase("Pena", "Peña"));
    EXPECT_FALSE(EqualNoCase("a", "á"));
    EXPECT_TRUE(EqualNoCase("", ""));
    // A byte that is not UTF-8 is compared as itself and never breaks the comparison.
    EXPECT_TRUE(EqualNoCase("\xF1x", "\xF1X"));
    EXPECT_NE(Compare("\xC3", "\xC3\xB1"), 0);
}

TEST(TextFold, OverlongFormsAreNotTheLetterTheyEncode) {
    // "\xC1\x81" would read as "A" and "\xE0\x83\xB1" as "ñ" if overlong forms were decoded.
    EXPECT_FALSE(EqualNoCase("\xC1\x81", "a"));
    EXPECT_NE(Compare("\xC1\x81", "A"), 0);
    EXPECT_FALSE(EqualNoCase("\xE0\x83\xB1", "ñ"));
    EXPECT_FALSE(Like("a", "\xC1\x81"));
}

TEST(TextFold, OrderIsTotalAndSpanish) {
    // Accents only break ties: "ab" < "Áb", yet "Áb" < "ác" because b precedes c. ñ is a letter of
    // its own, so "nz" < "ñ".
    const char* sorted[] = {"", "1", "A", "ab", "Áb", "ác", "n", "nz", "ñ", "ÑA", "o", "z"};
    const std::size_t n = std::size(sorted);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const int c = Compare(sorted[i], sorted[j]);
            EXPECT_EQ(c < 0, i < j) << sorted[i] << " / " << sorted[j];
            EXPECT_EQ(c == 0, i == j) << sorted[i] << " / " << sorted[j];
        }
    }
}

TEST(TextFold, LikeMatchesIgnoringCase) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"GARC%", "García Pérez", true},
        {"%pérez", "GARCÍA PÉREZ", true},
        {"%perez", "García Pérez", false},
        {"_BC123", "abc123", true},
        {"ABC12_", "ABC12", false},
        {"%", "", true},
        {"", "", true},
        {"", "a", false},
        {"a%b%c", "aXXbYYc", true},
        {"a%b%c", "aXXcYYb", false},
        {"%ñ%", "PEÑA", true},
        {"100\\%", "100%", true},
        {"100\\%", "1000", false},
    };
    for (const auto& c : cases) {
        // Backslash is the escape here: "100\%" needs a literal percent sign, so "1000" fails.
        EXPECT_EQ(Like(c.pattern, c.text, U'\\'), c.match) << c.pattern << " ~ " << c.text;
    }
}

} // namespace
