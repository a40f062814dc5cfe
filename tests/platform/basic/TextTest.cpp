/*
 * Checks Basic-style string functions that take UTF-8 text but count in characters, with positions
 * starting at one. Most tests walk a table of cases and print the input on failure, so that the
 * failing row can be told. Bytes that do not form valid UTF-8 count as one character each. Asking
 * for more characters than there are gives what is available, while a zero start or a negative
 * length is an InvalidCallError. Comparison is by exact character unless Compare::Text asks to
 * ignore letter case.
 */
#include "platform/basic/Text.h"
#include "platform/basic/Errors.h"

#include <gtest/gtest.h>

using namespace basic;

TEST(Text, LengthCountsCharactersNotBytes) {
    // The last two rows are malformed: a lone 0xFF counts as one character, and "a" followed by a
    // lead byte without its continuation counts as two.
    struct Case {
        const char* text;
        std::int64_t length;
    } cases[] = {{"", 0}, {"abc", 3}, {"Ñandú", 5}, {"€ 5", 3}, {"\xFF", 1}, {"a\xC3", 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(Len(c.text), c.length) << c.text;
    }
}

TEST(Text, TrimRemovesOnlyBlanks) {
    EXPECT_EQ(Trim("  año  "), "año");
    EXPECT_EQ(LTrim("  año  "), "año  ");
    EXPECT_EQ(RTrim("  año  "), "  año");
    EXPECT_EQ(Trim("\tx\t"), "\tx\t"); // tabs are not blanks
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
}

TEST(Text, LetterCaseKnowsSpanishAndLatin1Letters) {
    // Each row is checked in both directions, so it must map one to one. In the last row the
    // digits, blanks and "º" pass through unchanged.
    struct Case {
        const char* lower;
        const char* upper;
    } cases[] = {{"ñandú", "ÑANDÚ"},
                 {"áéíóúü", "ÁÉÍÓÚÜ"},
                 {"àèìòùâêîôûäëïöçãõåæøý", "ÀÈÌÒÙÂÊÎÔÛÄËÏÖÇÃÕÅÆØÝ"},
                 {"þð", "ÞÐ"},
                 {"šœžÿ", "ŠŒŽŸ"},
                 {"calle 25 de mayo nº 3", "CALLE 25 DE MAYO Nº 3"}};
    for (const auto& c : cases) {
        EXPECT_EQ(UCase(c.lower), c.upper) << c.lower;
        EXPECT_EQ(LCase(c.upper), c.lower) << c.upper;
    }
    // Not letters, or without a capital in the code page: unchanged both ways.
    const char* unchanged[] = {"ß", "µ", "×", "÷", "ª", "º", "€", "1-2/3", "\xFF\xFE"};
    for (const char* t : unchanged) {
        EXPECT_EQ(UCase(t), t) << t;
        EXPECT_EQ(LCase(t), t) << t;
    }
}

TEST(Text, LeftRightMidAreOneBasedOverCharacters) {
    EXPECT_EQ(Left("Ñandú", 2), "Ña");
    EXPECT_EQ(Left("Ñandú", 0), "");
    // A count beyond the five characters returns the whole text instead of failing.
    EXPECT_EQ(Left("Ñandú", 99), "Ñandú");
    EXPECT_EQ(Right("Ñandú", 2), "dú");
    EXPECT_EQ(Right("Ñandú", 99), "Ñandú");
    EXPECT_EQ(Right("", 3), "");
    EXPECT_EQ(Mid("Ñandú", 1, 1), "Ñ");
    EXPECT_EQ(Mid("Ñandú", 2, 3), "and");
    EXPECT_EQ(Mid("Ñandú", 4), "dú");
    EXPECT_EQ(Mid("Ñandú", 5, 10), "ú");
    // Position 6 is just past the last character; from there on the result is empty, not an error.
    EXPECT_EQ(Mid("Ñandú", 6), "");
    EXPECT_EQ(Mid("Ñandú", 60, 2), "");
    EXPECT_EQ(Mid("Ñandú", 3, 0), "");
    // Invalid bytes are characters of their own and come back unchanged.
    EXPECT_EQ(Mid("a\xFF"
                  "b",
                  2, 1),
              "\xFF");
    // Zero is no position, because counting starts at one, and a negative length is refused rather
    // than taken as "to the end".
    EXPECT_THROW(Mid("abc", 0), InvalidCallError);
    EXPECT_THROW(Mid("abc", 1, -1), InvalidCallError);
    EXPECT_THROW(Left("abc", -1), InvalidCallError);
    EXPECT_THROW(Right("abc", -1), InvalidCallError);
}

TEST(Text, InStrFindsOneBasedPositions) {
    // The position is counted from the beginning of the text, not from start. In "Av. Nº 25 Nº 3"
    // the first "Nº" is at 5; starting at 6 skips it and gives 11, and starting at 12 gives 0. An
    // empty sought text is found at start itself, provided start lies within the text: 3 in "abc"
    // gives 3, but 4 gives 0.
    struct Case {
        std::int64_t start;
        const char* text;
        const char* sought;
        Compare compare;
        std::int64_t position;
    } cases[] = {
        {1, "Av. Nº 25 Nº 3", "Nº", Compare::Binary, 5},
        {6, "Av. Nº 25 Nº 3", "Nº", Compare::Binary, 11},
        {12, "Av. Nº 25 Nº 3", "Nº", Compare::Binary, 0},
        {1, "calle NÚÑEZ", "núñez", Compare::Binary, 0},
        {1, "calle NÚÑEZ", "núñez", Compare::Text, 7},
        {1, "abc", "", Compare::Binary, 1},
        {3, "abc", "", Compare::Binary, 3},
        {4, "abc", "", Compare::Binary, 0},
        {1, "", "", Compare::Binary, 0},
        {1, "", "a", Compare::Binary, 0},
        {9, "abc", "c", Compare::Binary, 0},
        {1, "ab", "abc", Compare::Binary, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InStr(c.start, c.text, c.sought, c.compare), c.position)
            << c.start << " " << c.text << " / " << c.sought;
    }
    EXPECT_EQ(InStr("Dominio = 'ABC123'", "'"), 11);
    EXPECT_THROW(InStr(0, "abc", "a"), InvalidCallError);
    EXPECT_EQ(InStrRev("a/b/c", "/"), 4);
    // A start of 3 leaves out the slash at 4, so the search backwards ends at the one at 2.
    EXPECT_EQ(InStrRev("a/b/c", "/", 3), 2);
    EXPECT_EQ(InStrRev("a/b/c", "x"), 0);
    // A start of -1 means from the end; the match reported is the last one, at 3.
    EXPECT_EQ(InStrRev("ÑAÑA", "ña", -1, Compare::Text), 3);
}

TEST(Text, ReplaceFromStartAtMostCountTimes) {
    // The result begins at start, so earlier text is dropped: "a-b-c" from 3 is "b-c", which
    // becomes "b@c". A count of -1 replaces every match. Replaced text is not searched again
    // ("aaa" gives six letters), and matches do not overlap ("aaaa" holds "aa" twice). An empty
    // find changes nothing.
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        std::int64_t start, count;
        Compare compare;
        const char* expected;
    } cases[] = {
        {"1,5", ",", ".", 1, -1, Compare::Binary, "1.5"},
        {"1.234,5", ".", "", 1, -1, Compare::Binary, "1234,5"},
        {"aaa", "a", "aa", 1, -1, Compare::Binary, "aaaaaa"},
        {"aaaa", "aa", "b", 1, -1, Compare::Binary, "bb"},
        {"a-b-c", "-", "@", 1, 1, Compare::Binary, "a@b-c"},
        {"a-b-c", "-", "@", 3, -1, Compare::Binary, "b@c"}, // begins at start
        {"a-b-c", "-", "@", 9, -1, Compare::Binary, ""},
        {"Ñu ñu", "ñu", "x", 1, -1, Compare::Text, "x x"},
        {"Ñu ñu", "ñu", "x", 1, -1, Compare::Binary, "Ñu x"},
        {"abc", "", "x", 1, -1, Compare::Binary, "abc"},
        {"", "a", "x", 1, -1, Compare::Binary, ""},
        {"línea\r\nsiguiente", "\r\n", " ", 1, -1, Compare::Binary, "línea siguiente"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Replace(c.text, c.find, c.replacement, c.start, c.count, c.compare), c.expected)
            << c.text;
    }
    EXPECT_THROW(Replace("a", "a", "b", 0), InvalidCallError);
}

TEST(Text, StrCompOrdersByCharacters) {
    EXPECT_EQ(StrComp("abc", "abd"), -1);
    EXPECT_EQ(StrComp("abc", "abc"), 0);
    EXPECT_EQ(StrComp("b", "abc"), 1);
    // The binary order is that of the code points: "Ñ" is U+00D1 and "ñ" is U+00F1, so the capital
    // comes first.
    EXPECT_EQ(StrComp("ÑANDÚ", "ñandú"), -1);
    EXPECT_EQ(StrComp("ÑANDÚ", "ñandú", Compare::Text), 0);
    EXPECT_EQ(StrComp("", "a"), -1);
}

TEST(Text, RepeatedCharacters) {
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(0), "");
    // Only the first character of the text is repeated. Given a number, the function takes it as a
    // Windows-1252 code, so 128 is the euro sign.
    EXPECT_EQ(String(3, "Ñx"), "ÑÑÑ");
    EXPECT_EQ(String(2, 128), "€€");
    EXPECT_EQ(String(0, "*"), "");
    EXPECT_THROW(Space(-1), InvalidCallError);
    // An empty text has no first character to repeat, and 256 does not fit in a single-byte code.
    EXPECT_THROW(String(2, ""), InvalidCallError);
    EXPECT_THROW(String(2, 256), InvalidCallError);
}

TEST(Text, ChrAndAscUseWindows1252Codes) {
    // Code 129 has no character assigned in the code page; it stands for the control character of
    // the same number, so it too survives the round trip.
    struct Case {
        int code;
        const char* character;
    } cases[] = {{65, "A"},  {209, "Ñ"}, {241, "ñ"}, {128, "€"},      {186, "º"},
                 {233, "é"}, {150, "–"}, {159, "Ÿ"}, {129, "\u0081"}, {32, " "}};
    for (const auto& c : cases) {
        EXPECT_EQ(Chr(c.code), c.character) << c.code;
        EXPECT_EQ(Asc(c.character), c.code) << c.code;
    }
    // The expected string is built by length, since a literal would end at its first NUL and
    // compare as empty.
    EXPECT_EQ(Chr(0), std::string(1, '\0'));
    EXPECT_EQ(Asc("Ñandú"), 209);
    EXPECT_THROW(Chr(-1), InvalidCallError);
    EXPECT_THROW(Chr(256), InvalidCallError);
    EXPECT_THROW(Asc(""), InvalidCallError);
    // Asc needs a code in the code page and fails without one; AscW returns the code point, so the
    // same letter is accepted there.
    EXPECT_THROW(Asc("Ω"), NotWindows1252Error);
    EXPECT_EQ(AscW("Ω"), U'Ω');
    EXPECT_EQ(ChrW(0x20AC), "€");
    // 0xD800 is a surrogate, a code point that is not a character by itself.
    EXPECT_THROW(ChrW(0xD800), InvalidCallError);
}

TEST(Text, CodePointsRoundTrip) {
    // The last character lies beyond U+FFFF and takes four bytes in UTF-8, yet it must be a single
    // element.
    const std::string text = "Ñandú € 𝄞";
    EXPECT_EQ(FromCodePoints(ToCodePoints(text)), text);
    EXPECT_EQ(ToCodePoints("a\xC3"), (std::u32string{U'a', 0xFFFD}));
    // Overlong forms and encoded surrogates are not characters.
    EXPECT_EQ(ToCodePoints("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));
    // Each of the three bytes gives its own U+FFFD, not one for the whole sequence. Len over
    // invalid bytes follows the same count.
    EXPECT_EQ(ToCodePoints("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));
    // One past the highest code point, U+10FFFF, so the replacement character is written.
    EXPECT_EQ(Utf8(0x110000), "\uFFFD");
}
