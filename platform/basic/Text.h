#pragma once
// Text functions over UTF-8 text, counting characters (Unicode code points), not bytes: positions
// are 1-based. Bytes that are not valid UTF-8 count as one character each and are kept unchanged,
// so no function loses what it was given.
// Arguments out of range raise InvalidCallError (error 5).

#include "platform/basic/Utf8.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace basic {

// How InStr, Replace and StrComp compare: Binary exactly; Text ignoring letter case, accented
// capitals and "Ñ" included.
enum class Compare { Binary, Text };

std::int64_t Len(std::string_view text);

// Blanks (spaces, only spaces: tabs stay) removed at the start, the end or both.
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
std::string Trim(std::string_view text);

// Letter case over ASCII and the letters of Windows-1252: "ñ" <-> "Ñ", "á" <-> "Á", "ü" <-> "Ü",
// every Latin-1 letter, and "š" "œ" "ž" "ÿ" with their capitals. Other characters stay.
std::string UCase(std::string_view text);
std::string LCase(std::string_view text);
char32_t UCaseChar(char32_t c);
char32_t LCaseChar(char32_t c);

// Left/Right: the first or last n characters (all of them when n exceeds the length).
// Mid: from character start (1-based) on, at most length characters; "" past the end.
std::string Left(std::string_view text, std::int64_t n);
std::string Right(std::string_view text, std::int64_t n);
std::string Mid(std::string_view text, std::int64_t start);
std::string Mid(std::string_view text, std::int64_t start, std::int64_t length);

// The 1-based position of sought in text from character start on; 0 when absent. An empty
// sought text is found at start (when start is within the text); nothing is found in "".
std::int64_t InStr(std::string_view text, std::string_view sought,
                   Compare compare = Compare::Binary);
std::int64_t InStr(std::int64_t start, std::string_view text, std::string_view sought,
                   Compare compare = Compare::Binary);
// The last occurrence starting at or before character start (-1: the end of the text).
std::int64_t InStrRev(std::string_view text, std::string_view sought, std::int64_t start = -1,
                      Compare compare = Compare::Binary);

// Every occurrence of find (at most count, -1 for all) replaced, left to right without
// overlapping. The result begins at character start: the characters before it are dropped. An
// empty find leaves the text as it is.
std::string Replace(std::string_view expression, std::string_view find,
                    std::string_view replacement, std::int64_t start = 1, std::int64_t count = -1,
                    Compare compare = Compare::Binary);

// -1, 0 or 1 as a is before, equal to or after b (by code points; Text ignores letter case).
int StrComp(std::string_view a, std::string_view b, Compare compare = Compare::Binary);

std::string Space(std::int64_t n);
// n times the first character of character (error 5 when it is empty), or of a Windows-1252
// code.
std::string String(std::int64_t n, std::string_view character);
std::string String(std::int64_t n, int code);

// Chr: the character of a Windows-1252 code 0 to 255 (Chr(128) is "€", Chr(209) is "Ñ").
// Asc: the Windows-1252 code of the first character (error 5 for an empty text,
// NotWindows1252Error for a character outside the code page).
std::string Chr(int code);
int Asc(std::string_view text);
// ChrW / AscW: the same over Unicode code points.
std::string ChrW(char32_t codePoint);
char32_t AscW(std::string_view text);

} // namespace basic
