#pragma once
// Text comparison that ignores letter case, as the office's database engine did: "d" = "D",
// "ñ" = "Ñ", "á" = "Á" (accents are kept: "a" <> "á"). Texts are UTF-8; the letters folded are
// those a clerk can type (Latin-1 and the few extra letters of Windows-1252), as basic::LCase
// folds them. The order sorts accented letters with their plain letter and "ñ" between "n" and
// "o", as a Spanish list expects. The database registers these as the collation NOCASE_ES and
// the function `like`.

#include <string>
#include <string_view>

namespace data::text {

// The text with every letter in its lower-case form.
std::string Fold(std::string_view text);
// Less than zero, zero or more than zero, ignoring case. Zero only when the folded texts are
// equal.
int Compare(std::string_view a, std::string_view b);
bool EqualNoCase(std::string_view a, std::string_view b);
// SQL `like`, ignoring case: "%" any run of characters, "_" one character; `escape` (when not
// zero) makes the next pattern character literal.
bool Like(std::string_view pattern, std::string_view text, char32_t escape = 0);

} // namespace data::text
