#pragma once
// Number conversions under the Spanish setting the office requires (decimal comma, "." between
// thousands) whatever the process locale:
// - CInt / CLng round half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2) and raise OverflowError
//   (error 6, "Desbordamiento") outside 16 / 32 bits; Int floors and Fix truncates.
// - Round rounds half to even at a number of decimals.
// - Texts are read with the decimal comma (see ParseDecimal); a text that is not a number
//   raises TypeMismatchError (error 13).
// - CStr writes numbers as the Spanish setting shows them: doubles with up to 15 significant
//   digits, floats (single precision) with up to 7, a decimal comma, no grouping, the exponent
//   form outside 1E-04 .. 1E+15 ("1E+20", "1,5E-05"); dates as dd/mm/yyyy, with " hh:mm:ss"
//   when they carry a time, and a time alone (on the zero date) as hh:mm:ss.

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace basic {

// Whole numbers.
std::int16_t CInt(double value);
std::int16_t CInt(Currency value);
std::int16_t CInt(std::string_view text);
std::int32_t CLng(double value);
std::int32_t CLng(Currency value);
std::int32_t CLng(std::string_view text);
// Int: the largest whole number not above the value (Int(-2.5) is -3); Fix: the whole part
// (Fix(-2.5) is -2).
double Int(double value);
Currency Int(Currency value);
double Fix(double value);
Currency Fix(Currency value);

// Round half to even at the given decimals (0 to 22; any other count is error 5).
// A double is rounded as basic::RoundHalfEven does; a currency amount exactly
// (Round(0,125 at 2 decimals) is 0,12; Round(0,135 at 2 decimals) is 0,14).
double Round(double value, int decimals = 0);
Currency Round(Currency value, int decimals = 0);
// Half away from zero on the exact amount: what Format shows of it (0,125 -> 0,13).
Currency RoundHalfAwayFromZero(Currency value, int decimals);

// Single and double precision. CSng raises OverflowError beyond the float range.
float CSng(double value);
float CSng(Currency value);
float CSng(std::string_view text);
double CDbl(double value);
double CDbl(Currency value);
double CDbl(Date value);
double CDbl(std::string_view text);
// CCur of a double rounds half to even at four decimals (Currency::FromDouble); of a text
// exactly from its decimal digits ("$ 1.234,50", "0,00005" -> 0).
Currency CCur(double value);
Currency CCur(std::string_view text);

// Val: the number at the start of a text, 0 when there is none. Blanks, tabs and line feeds are
// skipped anywhere ("1 2 3" is 123); the decimal mark is the point only, so Val("1,5") is 1;
// an exponent "E"/"D" is read; anything else ends the number ("12abc" is 12). The "&H"/"&O"
// prefixes are not read (they give 0). A number beyond the double range raises OverflowError.
double Val(std::string_view text);

// True when the text reads as a number under the Spanish setting (what CDbl accepts).
bool IsNumeric(std::string_view text);

// Texts as CStr gives them.
std::string CStr(double value);
std::string CStr(float value);
std::string CStr(std::int64_t value);
std::string CStr(int value);
std::string CStr(Currency value);
std::string CStr(Date value);
// "Verdadero" / "Falso", as the Spanish setting writes yes/no values.
std::string CStr(bool value);
// A text stays as it is (these also keep a literal from being taken as a yes/no value).
std::string CStr(std::string_view text);
std::string CStr(const char* text);

} // namespace basic
