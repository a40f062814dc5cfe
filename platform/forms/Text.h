#pragma once
// Character-level helpers for the entry fields: texts are UTF-8, while lengths, caret positions
// and key codes count characters (code points), as the clerk sees them.

#include <string>
#include <string_view>

namespace forms {

// The text as code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
std::string EncodeUtf8(char32_t codePoint);

// Number of characters of a UTF-8 text.
int CharCount(std::string_view text);

// Whether a character can be held by Windows-1252: what the tax office's files can carry, and
// so what an entry field accepts. Control characters are not text and answer false.
bool IsWindows1252Char(char32_t codePoint);

// Compares two texts ignoring the case of ASCII and Latin-1 letters (list lookups of the
// original ignored case).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

} // namespace forms
