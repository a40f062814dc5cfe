/*
 * Checks the text Format makes of numbers, Currency, dates, yes/no values and texts, with "." for
 * thousands and "," for decimals in the result. The pattern decides how a value is read, so a
 * number can come out as a date and a date as a number; a text is first read as one of these and
 * comes back unchanged if it is neither. Ties round away from zero, unlike the half-to-even of
 * Round and CInt. Tables of value, pattern and text drive most tests. The locale test changes
 * process-wide state and puts it back at its end.
 */
#include "platform/basic/Format.h"
#include "platform/basic/Errors.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace basic;

namespace {

// The value is a double, so float, Currency and integer inputs have to be checked outside the
// tables; put in a row they would be converted first and miss their own overload.
struct NumberCase {
    double value;
    const char* pattern;
    const char* text;
};

} // namespace

// Patterns use "." as decimal mark although the result shows ",". "0" forces a digit and "#" shows
// one only if needed, so 0.5 gives ",50" under "#.00" style patterns and 0 gives an empty text
// under "##". Extra whole digits are never cut: 123 under "00" stays 123.
TEST(Format, NumericPatternsOfTheScreens) {
    const NumberCase cases[] = {
        {1234.5, "###,###,###,##0.00", "1.234,50"},
        {7, "###,###,###,##0.00", "7,00"},
        {0, "###,###,###,##0.00", "0,00"},
        {1244.5, "###,###,###,##0.00", "1.244,50"},
        {1234567890.125, "###,###,###,##0.00", "1.234.567.890,13"},
        {-1234.5, "###,###,###,##0.00", "-1.234,50"},
        {999.995, "###,###,###,##0.00", "1.000,00"},
        {1234.5, "###,###,###.00", "1.234,50"},
        {0.5, "###,###,###.00", ",50"},
        {1234.5, "#####0.00", "1234,50"},
        {0, "#####0.00", "0,00"},
        {1234567.5, "#####0.00", "1234567,50"}, // more digits than placeholders
        {0.5, "#####.00", ",50"},
        {0, "#####.00", ",00"},
        {1234.5, "#####.00", "1234,50"},
        {1234.5, " ######0.00", " 1234,50"},
        {5, "$ #####00.00", "$ 05,00"},
        {1234.5, "$ #####00.00", "$ 1234,50"},
        {5, "##", "5"},
        {12, "##", "12"},
        {0, "##", ""},
        {5, "0", "5"},
        {5, "00", "05"},
        {5, "000", "005"},
        {123, "00", "123"},
        {12345678, "000000000", "012345678"},
        {20123456, "000000000", "020123456"},
        {0.75, "0.00", "0,75"},
        {1, "#.##", "1,"},
        {1.5, "0.0#", "1,5"},
        {1.25, "0.0#", "1,25"},
        {1234567, "#,##0", "1.234.567"},
        {5, "0,000", "0.005"},   // three digits after "," : grouping
        {1234567, "##0,,", "1"}, // "," before the decimal mark: thousands scaling
        {1234567, "#,##0,.0", "1.234,6"},
        {0.5, "0%", "50%"},
        {0.125, "0.0%", "12,5%"},
        {1234.5, "0.00E+00", "1,23E+03"},
        {0.000123, "0.0E-00", "1,2E-04"},
        {9.999, "0.00E+00", "1,00E+01"},
        {25, "\"Nº \"0", "Nº 25"},
        {25, "\\$0", "$25"},
        {123456, "000-000", "123-456"},
        // The forms the office's screens, slips and files show.
        {26, "###,###,###,##0.00", "26,00"},
        {120, "#####0.00", "120,00"},
        {100.5, "#####0.00", "100,50"},
        {0, " ######0.00", " 0,00"},
        {5, "00-", "05-"}, // the week list's key: 05-2005
        {12, "00-", "12-"},
        {1, "00", "01"}, // a continuation diskette's number: ".t01"
        {100, "00", "100"},
        {100000, "00000000", "00100000"}, // a part of a slip's barcode
        {5.5, "##", "6"},
    };
    // A comma between placeholders groups, but one right before the decimal mark or at the end
    // divides by 1000: 1234567 under "#,##0,.0" is 1234.567 and shows as 1.234,6. In exponent form
    // rounding may raise the exponent: 9.999 becomes 1,00E+01.
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value << " \"" << c.pattern << '"';
    }
}

TEST(Format, RoundsHalfAwayFromZeroOnTheDecimalValue) {
    const NumberCase cases[] = {
        {2.675, "0.00", "2,68"}, // the double is 2.67499999...
        {1.005, "0.00", "1,01"}, // the double is 1.00499999...
        {0.125, "0.00", "0,13"},
        {0.135, "0.00", "0,14"},
        {-2.675, "0.00", "-2,68"},
        {2.5, "0", "3"},
        {3.5, "0", "4"},
        {-2.5, "0", "-3"},
        {0.5, "#", "1"},
        {0.49999, "0", "0"},
        {1.45, "0.0", "1,5"},
        {0.00005, "0.0000", "0,0001"},
        {999.5, "#,##0", "1.000"},
        {-0.001, "0.00", "0,00"}, // rounds to zero: no sign
        {-0.005, "0.00", "-0,01"},
        // A computed double is taken by the 15 significant digits it is converted to first:
        // 3.3 * 0.35 is 1.1549999999999998 as a double, 1,155 in 15 digits.
        {3.3 * 0.35, "0.00", "1,16"},
        {0.1 * 0.35, "#####0.00", "0,04"},
        {1.5 * 0.35, "$ #####00.00", "$ 00,53"},
        {0.1 + 0.2, "0.00000000000000000", "0,30000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value << " \"" << c.pattern << '"';
    }
    // A float by its 7 significant digits, a currency amount by its exact digits.
    EXPECT_EQ(Format(2.675f, "0.00"), "2,68");
    // The nearest float is about 1.00000012, but its 7 significant digits are 1.000000, so the
    // last place shows 0.
    EXPECT_EQ(Format(1.0000001f, "0.0000000"), "1,0000000");
    EXPECT_EQ(Format(Currency::FromUnits(26750), "0.00"), "2,68");
    // 12345 units is 1,2345, a true tie at three decimals; half to even would give 1,234.
    EXPECT_EQ(Format(Currency::FromUnits(12345), "0.000"), "1,235");
    EXPECT_EQ(Format(Currency::FromUnits(-12345), "0.000"), "-1,235");
}

// The number of placeholders after a lone comma decides its meaning: one or two make it the
// decimal mark, three make it grouping. So 1234.5 is "1234,50" under "0,00" but rounds to "1.235"
// under "#,###".
TEST(Format, SpanishDecimalCommaPattern) {
    // "0,00" as the office's screens write it: the "," is the decimal comma.
    const NumberCase cases[] = {
        {0, "0,00", "0,00"},     {1234.5, "0,00", "1234,50"}, {26, "0,00", "26,00"},
        {0.125, "0,00", "0,13"}, {-3, "0,00", "-3,00"},       {0.5, "0,0", "0,5"},
        {0.5, "#,0", ",5"},      {1234.5, "#,###", "1.235"}, // three placeholders after the ",":
                                                             // grouping
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value << " \"" << c.pattern << '"';
    }
}

// A section of its own for negatives gets the value without its sign, so -5 shows as (5,00) and
// the pattern must supply any mark. An empty negative section falls back to the first one with a
// minus, and zero uses the first when it has no section.
TEST(Format, SectionsForNegativeAndZero) {
    const NumberCase cases[] = {
        {5, "0.00;(0.00)", "5,00"},          {-5, "0.00;(0.00)", "(5,00)"},
        {0, "0.00;(0.00);\"cero\"", "cero"}, {-5, "0.00;;\"cero\"", "-5,00"},
        {0, "0.00;(0.00)", "0,00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value << " \"" << c.pattern << '"';
    }
}

// Names match in either case ("fixed" and "Fixed"). The yes/no kinds test for non-zero, so 2 is
// "Sí", and the minus goes before the currency sign.
TEST(Format, NamedNumberFormats) {
    const NumberCase cases[] = {
        {0, "fixed", "0,00"}, // the splash's decimal check reads ","
        {1234.5, "Fixed", "1234,50"},
        {-0.5, "Fixed", "-0,50"},
        {1234.5, "Standard", "1.234,50"},
        {1234.5, "Currency", "$ 1.234,50"},
        {-1234.5, "Currency", "-$ 1.234,50"},
        {0.5, "Percent", "50,00%"},
        {1234.5, "Scientific", "1,23E+03"},
        {1234.5, "General Number", "1234,5"},
        {0, "Yes/No", "No"},
        {2, "Yes/No", "Sí"},
        {1, "True/False", "Verdadero"},
        {0, "On/Off", "Desactivado"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value << " \"" << c.pattern << '"';
    }
    // In "0,00" the character at index 1 is the decimal mark.
    EXPECT_EQ(Format(0.0, "fixed").substr(1, 1), ",");
}

TEST(Format, WholeNumbersAndCurrency) {
    EXPECT_EQ(Format(5, "##"), "5");
    EXPECT_EQ(Format(std::int64_t{123456789012}, "###,###,###,##0"), "123.456.789.012");
    EXPECT_EQ(Format(std::int64_t{-7}, "000"), "-007");
    EXPECT_EQ(Format(7), "7");
    EXPECT_EQ(Format(Currency::FromUnits(12345000), "###,###,###,##0.00"), "1.234,50");
    EXPECT_EQ(Format(Currency::FromUnits(12345000)), "1234,5");
    // 5 units is 0,0005 and vanishes at two decimals; 50 units is 0,005, a tie that goes away from
    // zero to 0,01.
    EXPECT_EQ(Format(Currency::FromUnits(5), "0.00"), "0,00");
    EXPECT_EQ(Format(Currency::FromUnits(50), "0.00"), "0,01");
    EXPECT_EQ(Format(Currency::FromUnits(-50), "0.00"), "-0,01");
    // The largest amount has 19 digits, more than a double can carry, so Currency must be
    // formatted from its integer units.
    EXPECT_EQ(Format(Currency::FromUnits(9223372036854775807), "#,##0.0000"),
              "922.337.203.685.477,5807");
    // A digit pattern writes the number out in full, while without a pattern the same value takes
    // the exponent form of CStr.
    EXPECT_EQ(Format(1e20, "0"), "100000000000000000000");
    EXPECT_EQ(Format(1.5), "1,5");
    EXPECT_EQ(Format(1e20), "1E+20");
    EXPECT_EQ(Format(true), "Verdadero");
    EXPECT_EQ(Format(true, "True/False"), "Verdadero");
    EXPECT_EQ(Format(false, "0"), "0");
    // As a number, true is -1, not 1.
    EXPECT_EQ(Format(true, "0"), "-1");
}

namespace {

struct DateCase {
    Date value;
    const char* pattern;
    const char* text;
};

} // namespace

// "mm" is minutes after an hour or before seconds, and months elsewhere. In the early moment month
// and minute are both 3, so its rows cannot tell the two apart; thursday, with month 12 and minute
// 30, can. Single letters drop the leading zero, and "y" is the day of the year: 31 + 29 + 5 = 65.
TEST(Format, DatePatterns) {
    const Date thursday = DateTime(2026, 12, 17, 14, 30, 5);
    const Date early = DateTime(2004, 3, 5, 4, 3, 9);
    const DateCase cases[] = {
        {early, "dd/mm/yyyy", "05/03/2004"},
        {early, "DD/MM/yyyy", "05/03/2004"},
        {early, "DD/MM/YYYY", "05/03/2004"},
        {early, "dd/MM/yyyy", "05/03/2004"},
        {early, "DD-MM-YYYY", "05-03-2004"},
        {early, "dd/mm/yy", "05/03/04"},
        {early, "d/m/yy", "5/3/04"},
        {early, "hh:mm:ss", "04:03:09"},
        {early, "HH:MM:SS", "04:03:09"},
        {TimeSerial(9, 5, 0), "HH:MM:SS", "09:05:00"},
        {DateTime(2006, 1, 5, 23, 59, 59), "hh:mm:ss", "23:59:59"},
        {early, "h:n:s", "4:3:9"},
        {early, "yyyy", "2004"},
        {early, "mm", "03"},
        {early, "dd", "05"},
        {early, "mmmm", "marzo"},
        {early, "mmm", "mar"},
        {early, "q", "1"},
        {early, "y", "65"},
        {thursday, "dddd", "jueves"},
        {thursday, "ddd", "jue"},
        {thursday, "w", "5"},
        {thursday, "ww", "51"},
        {DateSerial(2005, 1, 1), "ww", "1"},
        {DateSerial(2005, 1, 2), "ww", "2"},
        {thursday, "dd/mm/yyyy hh:mm:ss", "17/12/2026 14:30:05"},
        {thursday, "hh:mm AM/PM", "02:30 PM"},
        {thursday, "h:mm am/pm", "2:30 pm"},
        {early, "h a/p", "4 a"},
        {DateTime(2026, 1, 1, 0, 15, 0), "hh:mm AMPM", "12:15 a.m."},
        {thursday, "mm:ss", "30:05"},
        {thursday, "\"Hoy es \"dddd", "Hoy es jueves"},
        {thursday, "dd \\de mmmm", "17 de diciembre"},
        {Date(0), "dd/mm/yyyy", "30/12/1899"},
        {Date(0), "hh:mm:ss", "00:00:00"},
        {DateSerial(2004, 2, 29), "dd/mm/yyyy", "29/02/2004"},
        {DateSerial(1999, 12, 31), "dd/mm/yy", "31/12/99"},
        {DateSerial(2000, 1, 1), "dddd", "sábado"},
        {DateSerial(2003, 9, 10), "dddd d \"de\" mmmm", "miércoles 10 de septiembre"},
        {DateSerial(100, 1, 1), "dd/mm/yyyy", "01/01/0100"},
    };
    // "ww" numbers weeks from Sunday, with 1 January in week 1: Saturday 01/01/2005 is week 1 and
    // the next day already week 2. On the 12-hour clock a quarter past midnight is 12:15.
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value.Serial() << " " << c.pattern;
    }
}

// "General Date" leaves out a midnight time and a zero day, so its three rows show date and time,
// date alone and time alone. "c" gives the same text, as does calling Format without a pattern.
TEST(Format, NamedDateFormats) {
    const Date thursday = DateTime(2026, 12, 17, 14, 30, 5);
    const DateCase cases[] = {
        {thursday, "Short Date", "17/12/2026"},
        {thursday, "short date", "17/12/2026"},
        {thursday, "Long Date", "jueves, 17 de diciembre de 2026"},
        {DateSerial(2005, 1, 1), "Long Date", "sábado, 1 de enero de 2005"},
        {thursday, "Medium Date", "17-dic-26"},
        {thursday, "Long Time", "14:30:05"},
        {thursday, "Medium Time", "02:30 p.m."},
        {thursday, "Short Time", "14:30"},
        {thursday, "General Date", "17/12/2026 14:30:05"},
        {DateSerial(2026, 12, 17), "General Date", "17/12/2026"},
        {TimeSerial(9, 5, 0), "General Date", "09:05:00"},
        {thursday, "ddddd", "17/12/2026"},
        {thursday, "dddddd", "jueves, 17 de diciembre de 2026"},
        {thursday, "ttttt", "14:30:05"},
        {thursday, "c", "17/12/2026 14:30:05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.pattern;
    }
    EXPECT_EQ(Format(thursday), "17/12/2026 14:30:05");
    // Day names count from Sunday as 1, matching Weekday, so 7 is Saturday and 8 is refused.
    EXPECT_EQ(DayName(7), "sábado");
    EXPECT_EQ(MonthName(9, true), "sep");
    EXPECT_THROW(DayName(8), InvalidCallError);
}

// Text that can be read takes the same path as a typed value: "2" under a date pattern is serial
// 2, hence 01/01/1900, and "2,675" rounds to 2,68. Text that cannot be read comes back untouched
// instead of raising an error, even when it merely looks like a date, as 31/02/2005 does.
TEST(Format, TextsAreReadFirst) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"20/12/00", "Short Date", "20/12/2000"}, // the splash's date check
        {"20/12/2000", "dd/mm/yyyy", "20/12/2000"},
        {"1/2/05", "dd/mm/yyyy", "01/02/2005"},
        {"14:30:05", "hh:mm:ss", "14:30:05"},
        {"1234,5", "###,###,###,##0.00", "1.234,50"},
        {"1.234,5", "#####0.00", "1234,50"},
        {"$ 1234,50", "#####0.00", "1234,50"},
        {"2,675", "0.00", "2,68"},
        {"abc", "0.00", "abc"},
        {"abc", "dd/mm/yyyy", "abc"},
        {"31/02/2005", "dd/mm/yyyy", "31/02/2005"}, // not a date: unchanged
        {"2", "dd/mm/yyyy", "01/01/1900"},          // a number as a date serial
        {"texto", "", "texto"},
        {"Ñandú", ">", "ÑANDÚ"},
        {"Ñandú", "<", "ñandú"},
    };
    // The ">" and "<" rows change the case of ñ and ú too, so conversion limited to ASCII letters
    // would fail them.
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.text, c.pattern), c.expected) << c.text << " " << c.pattern;
    }
    EXPECT_EQ(Format(std::string("7"), "00"), "07");
}

// A date and its serial are interchangeable: 01/01/1900 is 2, and noon on that day is 2,50.
TEST(Format, NumbersAndDatesCrossOver) {
    EXPECT_EQ(Format(2.0, "dd/mm/yyyy"), "01/01/1900");
    EXPECT_EQ(Format(DateSerial(1900, 1, 1), "0"), "2");
    EXPECT_EQ(Format(DateTime(1900, 1, 1, 12, 0, 0), "0.00"), "2,50");
    EXPECT_THROW(Format(1e10, "dd/mm/yyyy"), OverflowError);
    // Serial -700000 lies more than 1900 years before day zero, outside the calendar that can be
    // shown.
    EXPECT_THROW(Format(Date(-700000), "dd/mm/yyyy"), OverflowError);
}

TEST(Format, IgnoresTheProcessLocale) {
    const char* locales[] = {"de_DE.UTF-8", "es_AR.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8"};
    const char* chosen = nullptr;
    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied before the loop changes the locale.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    for (const char* l : locales) {
        // A null return means the locale is not installed and leaves the current one in place, so
        // the skip below needs no restoring.
        if (std::setlocale(LC_ALL, l) != nullptr) {
            chosen = l;
            break;
        }
    }
    if (chosen == nullptr) {
        GTEST_SKIP() << "no locale with other separators is installed";
    }
    // Library number routines such as printf follow the locale's decimal mark, so output built on
    // them without care would change here.
    EXPECT_EQ(Format(1234.5, "###,###,###,##0.00"), "1.234,50");
    EXPECT_EQ(Format(0.0, "fixed"), "0,00");
    EXPECT_EQ(Format(DateSerial(2026, 12, 17), "Long Date"), "jueves, 17 de diciembre de 2026");
    EXPECT_EQ(Format(1.5e20), "1,5E+20");
    // The locale belongs to the whole process and would leak into later tests. The checks above
    // are EXPECT, not ASSERT, so a failed one still reaches this line.
    std::setlocale(LC_ALL, previous.c_str());
}
