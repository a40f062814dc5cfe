#pragma once
// Reading and writing UTF-8, the program's text encoding, one character (code point) at a time.

#include <cstddef>
#include <string>
#include <string_view>

namespace basic {

// One character of a UTF-8 text: its code point and how many bytes it takes. A byte that does
// not start a valid sequence (overlong forms, surrogates and values past U+10FFFF included) is
// one invalid unit of one byte, read as U+FFFD.
struct Utf8Unit {
    char32_t codePoint = 0;
    std::size_t length = 0;
    bool valid = true;
};
Utf8Unit DecodeUtf8At(std::string_view text, std::size_t offset);

// Code points <-> UTF-8. Invalid bytes read as U+FFFD; a code point that is not a character
// (a surrogate or past U+10FFFF) is written as U+FFFD.
std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view codePoints);
std::string Utf8(char32_t codePoint);
void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace basic
