/*
 * Checks the conversion between UTF-8 text and Windows-1252 bytes in both directions, for the 256
 * codes one by one and then all together. The expected text comes from a table and a small encoder
 * kept here, so an error in the converter cannot hide in the expectation. A character outside the
 * code page makes ToWindows1252 throw, while TryToWindows1252 returns the same details in its
 * result. The tests hold both to the same code point and position, counted in characters from one.
 */
#include "platform/basic/Windows1252.h"
#include "platform/basic/Errors.h"

#include <gtest/gtest.h>

using namespace basic;

namespace {

// The characters of codes 0x80 to 0x9F as UTF-8, written out from the code page's definition;
// the five undefined codes stand for the control characters of the same number.
const char* const kHighCodes[32] = {"€",      "\u0081", "‚", "ƒ", "„", "…",      "†", "‡",
                                    "ˆ",      "‰",      "Š", "‹", "Œ", "\u008D", "Ž", "\u008F",
                                    "\u0090", "‘",      "’", "“", "”", "•",      "–", "—",
                                    "˜",      "™",      "š", "›", "œ", "\u009D", "ž", "Ÿ"};

// What each of the 256 codes must read as, built without the code under test.
std::string ExpectedUtf8(int code) {
    if (code >= 0x80 && code <= 0x9F) {
        return kHighCodes[code - 0x80];
    }
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else { // Latin-1: the code is the code point
        // Two-byte UTF-8: the top two bits go in the lead byte and the lower six in the next. Code
        // 0xF1 gives 0xC3 and 0xB1, which is "ñ".
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

} // namespace

TEST(Windows1252, EveryCodeGoesThereAndBack) {
    std::string allBytes;
    std::string allText;
    for (int code = 0; code < 256; ++code) {
        // Built by length so that code 0 is a real one-byte string and not an empty one.
        const std::string byte(1, static_cast<char>(code));
        const std::string text = ExpectedUtf8(code);
        EXPECT_EQ(FromWindows1252(byte), text) << "code " << code;
        EXPECT_EQ(ToWindows1252(text), byte) << "code " << code;
        EXPECT_TRUE(IsRepresentableInWindows1252(text)) << "code " << code;
        allBytes += byte;
        allText += text;
    }
    // The joined text has a NUL at its start, so this also fails if a conversion stops at the
    // first zero byte.
    EXPECT_EQ(FromWindows1252(allBytes), allText);
    EXPECT_EQ(ToWindows1252(allText), allBytes);
}

TEST(Windows1252, OfficeTextsHaveTheirCodes) {
    EXPECT_EQ(ToWindows1252("Ñ"), "\xD1");
    // The literal is cut after each code followed by a letter such as A or E, because a
    // hexadecimal escape swallows every hexadecimal digit after it.
    EXPECT_EQ(ToWindows1252("PEÑA NÚÑEZ"), "PE\xD1"
                                           "A N\xDA\xD1"
                                           "EZ");
    EXPECT_EQ(ToWindows1252("€ 5"), "\x80 5");
    EXPECT_EQ(ToWindows1252("Nº 3°"), "N\xBA 3\xB0");
    EXPECT_EQ(ToWindows1252("a\r\nb@"), "a\r\nb@");
    EXPECT_EQ(ToWindows1252(""), "");
}

TEST(Windows1252, CharactersOutsideTheCodePageAreReported) {
    // Positions count characters, not bytes: in "a€bΩc" the "Ω" is at 4 although the euro sign
    // before it takes three bytes. Malformed bytes are reported as U+FFFD, at the place where they
    // stand.
    struct Case {
        const char* text;
        char32_t codePoint;
        std::int64_t position;
    } cases[] = {
        {"Ω", U'Ω', 1},
        {"a€bΩc", U'Ω', 4},
        {"ÑŁ", U'Ł', 2},
        {"x\u0080", 0x80, 2}, // 0x80 is the euro sign, not the control character
        {"\u2019ok\u2018\u20AD", 0x20AD, 5},
        {"emoji 😀", 0x1F600, 7},
        {"ab\xC3", 0xFFFD, 3}, // a cut UTF-8 sequence
        {"\xFF", 0xFFFD, 1},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(IsRepresentableInWindows1252(c.text)) << c.text;
        const Windows1252Conversion result = TryToWindows1252(c.text);
        EXPECT_FALSE(result.ok) << c.text;
        EXPECT_EQ(result.failingCodePoint, c.codePoint) << c.text;
        EXPECT_EQ(result.failingPosition, c.position) << c.text;
        try {
            ToWindows1252(c.text);
            // ADD_FAILURE does not leave the function, as FAIL would, so the remaining rows are
            // still checked.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const NotWindows1252Error& e) {
            EXPECT_EQ(e.CodePoint(), c.codePoint);
            EXPECT_EQ(e.Position(), c.position);
            EXPECT_EQ(ErrorNumber(e), 5);
            EXPECT_NE(std::string(e.what()), "");
        }
    }
    const Windows1252Conversion good = TryToWindows1252("año");
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.bytes, "a\xF1o");
}

TEST(Windows1252, SingleCodeLookups) {
    EXPECT_EQ(Windows1252ToCodePoint(0x80), 0x20ACu);
    EXPECT_EQ(Windows1252ToCodePoint(0xD1), 0xD1u);
    EXPECT_EQ(CodePointToWindows1252(0x20AC), 0x80);
    // 0x9D is undefined in the code page, so the control character of that number keeps its code;
    // a code point equal to an assigned code, as below, has none.
    EXPECT_EQ(CodePointToWindows1252(0x9D), 0x9D);
    EXPECT_EQ(CodePointToWindows1252(0x9C), std::nullopt); // 0x9C is "œ"
    EXPECT_EQ(CodePointToWindows1252(0x100), std::nullopt);
}
