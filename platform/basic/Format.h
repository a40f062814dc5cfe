#pragma once
// Format of values under the Spanish setting the office requires, whatever the process locale:
// dates day/month/year with Spanish day and month names, decimal comma and "." between
// thousands.
//
// Numeric patterns use these symbols: "0" a digit always shown, "#" a digit shown when
// significant, "." the decimal mark, "," (between digit placeholders) grouping by thousands,
// "," just before the decimal mark (or at the end of the digits) dividing by 1000, "%"
// multiplying by 100, "E+00"/"E-00" the exponent form, ";" separating the sections for
// positive, negative and zero values, "\x" and "..." literal text; anything else is shown as it
// is ("$ #####00.00"). The output shows the Spanish symbols: "," before the decimals and "."
// between thousands: Format(1234.5, "###,###,###,##0.00") is "1.234,50".
// One exception: a section with no "." and a single "," that is not followed by exactly three
// digit placeholders is a pattern written with the Spanish decimal comma, and that "," is its
// decimal mark: Format(0, "0,00") is "0,00" and Format(1234.5, "0,00") is "1234,50", what the
// screens show for such amounts ("#,###" and "0,000" still group thousands). Read by the
// general rule it would group, and show "000" and "1.235".
// Numbers are rounded half away from zero on their decimal value: a double by its 15
// significant digits and a float by its 7 (the digits CStr shows), to which they are converted
// before they are laid out. Format(2.675, "0.00") is "2,68" although the double lies slightly
// below, and 3.3 * 0.35 (the double 1.1549999999999998) gives "1,16".
// A negative value with a single section gets a "-" before everything; a value that rounds to
// zero shows no sign ("0,00", not "-0,00").
//
// Date patterns (letters in either case): d dd ddd dddd (day, two digits, short and full day
// name), ddddd (short date), dddddd (long date), w (weekday, Sunday = 1), ww (week of the year),
// m mm mmm mmmm (month, two digits, short and full name; minutes when they follow an hour or
// precede seconds), q (quarter), y (day of the year), yy yyyy (year), h hh (hour), n nn
// (minute), s ss (second), AM/PM am/pm A/P a/p AMPM (twelve-hour clock), c (general date),
// ttttt (time); "/" and ":" are the separators; other characters stand as they are.
//
// Named formats: "General Date", "Long Date" ("jueves, 17 de diciembre de 2026"), "Medium Date"
// ("17-dic-26"), "Short Date" ("17/12/2026"), "Long Time" ("14:30:05"), "Medium Time"
// ("02:30 p.m."), "Short Time" ("14:30"), "General Number" (as CStr), "Currency"
// ("$ 1.234,50", "-$ 1.234,50"), "Fixed" ("1234,50"), "Standard" ("1.234,50"), "Percent"
// ("50,00%"), "Scientific" ("1,23E+03"), "Yes/No" ("Sí"/"No"), "True/False"
// ("Verdadero"/"Falso"), "On/Off" ("Activado"/"Desactivado"); case is ignored ("fixed").
//
// An empty pattern gives the value as CStr does. A number with a date pattern is taken as a
// date serial, a date with a numeric pattern as its serial number. A text is read first: with
// a date pattern as a date (CDate: "20/12/00") or a number, with a numeric pattern as a number
// (decimal comma) or a date; a text that reads as neither comes back unchanged.

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace basic {

std::string Format(double value, std::string_view pattern = {});
std::string Format(float value, std::string_view pattern = {});
std::string Format(std::int64_t value, std::string_view pattern = {});
std::string Format(int value, std::string_view pattern = {});
std::string Format(Currency value, std::string_view pattern = {});
std::string Format(Date value, std::string_view pattern = {});
std::string Format(std::string_view text, std::string_view pattern = {});
std::string Format(const char* text, std::string_view pattern = {});
// A yes/no value: "Verdadero"/"Falso" without a pattern, else formatted as the numbers that
// stand for them (-1 and 0).
std::string Format(bool value, std::string_view pattern = {});

// Spanish names of the days (Sunday = 1) and months (January = 1), as Format writes them.
std::string DayName(int weekday, bool abbreviated = false);
std::string MonthName(int month, bool abbreviated = false);

} // namespace basic
