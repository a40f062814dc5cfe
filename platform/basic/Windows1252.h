#pragma once
// Conversion between the program's UTF-8 text and the single-byte Windows-1252 code page of the
// tax office's files. Every one of the 256 codes maps to exactly one character and back: 0x80 to
// 0x9F as Windows defines them (0x80 is "€"), and the five codes Windows leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) to the control characters of the same number, as Windows does.
// A character the code page cannot hold is reported, never dropped or replaced.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace basic {

// The character of a code, and the code of a character (nothing when the code page lacks it).
char32_t Windows1252ToCodePoint(unsigned char code);
std::optional<unsigned char> CodePointToWindows1252(char32_t codePoint);

// The outcome of a conversion that may fail: the bytes, or the first character that could not
// be converted with its 1-based position (U+FFFD when the text was not valid UTF-8 there).
struct Windows1252Conversion {
    std::string bytes;
    bool ok = true;
    char32_t failingCodePoint = 0;
    std::int64_t failingPosition = 0;
};
Windows1252Conversion TryToWindows1252(std::string_view utf8);

// UTF-8 to Windows-1252 bytes; throws NotWindows1252Error naming the first character that the
// code page cannot hold.
std::string ToWindows1252(std::string_view utf8);
// Windows-1252 bytes to UTF-8; always succeeds.
std::string FromWindows1252(std::string_view bytes);
// True when every character of the text has a Windows-1252 code (and the text is valid UTF-8).
bool IsRepresentableInWindows1252(std::string_view utf8);

} // namespace basic
