/*
 * Filters and compares UTF-8 texts by decoding them to code points first, so an accented letter
 * counts as one character.
 */
#include "platform/forms/Text.h"

#include "platform/basic/Text.h"
#include "platform/basic/Utf8.h"
#include "platform/basic/Windows1252.h"

#include <algorithm>

namespace forms {

namespace {

bool IsControlChar(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

char32_t LowerLatin1(char32_t c) {
    // Upper case lies 0x20 below lower case in both ranges: 0xC9 (É) becomes 0xE9 (é). 0xD7 is the
    // multiplication sign, which would otherwise equal the division sign 0xF7.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    return c;
}

} // namespace

int CharCount(std::string_view text) {
    return static_cast<int>(basic::Len(text));
}

bool IsWindows1252Char(char32_t c) {
    return !IsControlChar(c) && basic::CodePointToWindows1252(c).has_value();
}

std::u32string Windows1252Chars(std::string_view text) {
    std::u32string kept = basic::ToCodePoints(text);
    std::erase_if(kept, [](char32_t c) { return !IsWindows1252Char(c); });
    return kept;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const std::u32string x = basic::ToCodePoints(a);
    const std::u32string y = basic::ToCodePoints(b);
    // Passing both ends makes texts of different length unequal.
    return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                      [](char32_t p, char32_t q) { return LowerLatin1(p) == LowerLatin1(q); });
}

} // namespace forms
