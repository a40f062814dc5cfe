#pragma once
// Character-level helpers for the entry fields: texts are UTF-8, while lengths, caret positions
// and key codes count characters (code points), as the clerk sees them. Decoding and encoding
// are basic's (platform/basic/Utf8.h).

#include <string>
#include <string_view>

namespace forms {

// Number of characters of a UTF-8 text.
int CharCount(std::string_view text);

// Whether a character can be held by Windows-1252: what the tax office's files can carry, and
// so what an entry field accepts. Control characters are not text and answer false.
bool IsWindows1252Char(char32_t codePoint);
// The characters of a text that Windows-1252 can hold, in order: what an entry field keeps of
// what was typed or pasted into it.
std::u32string Windows1252Chars(std::string_view text);

// Compares two texts ignoring the case of ASCII and Latin-1 letters (list lookups ignore
// case).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

} // namespace forms
