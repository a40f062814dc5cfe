/*
 * Checks serial dates and four-decimal Currency where such arithmetic tends to slip: the zero date
 * 30/12/1899, leap days, month ends, two-digit years, rounding ties and the ends of the 64-bit
 * range. A date is a double whose whole part counts days and whose fraction is the time of day; a
 * Currency is an integer count of ten-thousandths. Expectations compare serials or units, mostly
 * for exact equality. Bad text has two outcomes: ParseDate and Currency::Parse return an empty
 * result, while CDate throws. The tests share no state and can run in any order.
 */
#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/basic/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace basic;

// Each row is checked both ways, from calendar day to serial and back through Split, so an error
// in one direction cannot hide behind the same error in the other.
TEST(Date, SerialOfKnownDays) {
    struct Case {
        int y, m, d;
        double serial;
    } cases[] = {{1899, 12, 30, 0},     {1900, 1, 1, 2},    {2000, 2, 29, 36585},
                 {2006, 12, 20, 39071}, {1899, 12, 29, -1}, {2026, 12, 17, 46373}};
    for (const auto& c : cases) {
        EXPECT_EQ(DateSerial(c.y, c.m, c.d).Serial(), c.serial) << c.d << "/" << c.m << "/" << c.y;
        const DateParts p = Split(Date(c.serial));
        EXPECT_EQ(p.year, c.y);
        EXPECT_EQ(p.month, c.m);
        EXPECT_EQ(p.day, c.d);
    }
}

// Before day zero the fraction still counts forward from midnight: -1.25 is day -1 (29/12/1899)
// plus 0.25 of a day, 06:00. Within such a day a later time therefore has a smaller serial, and
// plain subtraction or comparison of serials goes wrong.
TEST(Date, NegativeSerialKeepsTimeAsAbsoluteFraction) {
    const DateParts p = Split(Date(-1.25));
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 6);
    EXPECT_EQ(DateTime(1899, 12, 29, 6, 0, 0).Serial(), -1.25);
}

// Out-of-range months and days carry over instead of failing: month 13 is January of the next
// year, and day 0 is the last day of the month before, which makes 28 or 29 February depending on
// the year. Two-digit years turn at 30: 29 is 2029, 30 is 1930.
TEST(Date, DateSerialRollsOverAndWindowsTwoDigitYears) {
    EXPECT_EQ(DateSerial(2005, 13, 1), DateSerial(2006, 1, 1));
    EXPECT_EQ(DateSerial(2005, 3, 0), DateSerial(2005, 2, 28));
    EXPECT_EQ(DateSerial(2004, 3, 0), DateSerial(2004, 2, 29));
    EXPECT_EQ(DateSerial(2005, 0, 1), DateSerial(2004, 12, 1));
    EXPECT_EQ(DateSerial(29, 1, 1), DateSerial(2029, 1, 1));
    EXPECT_EQ(DateSerial(30, 1, 1), DateSerial(1930, 1, 1));
}

// Unlike DateSerial, adding months or years does not spill into the next month: 31/01/2005 plus
// one month stops at 28/02, where a carried day would land on 03/03.
TEST(Date, DateAddClampsMonthEnds) {
    EXPECT_EQ(DateAdd("m", 1, DateSerial(2005, 1, 31)), DateSerial(2005, 2, 28));
    EXPECT_EQ(DateAdd("m", 1, DateSerial(2004, 1, 31)), DateSerial(2004, 2, 29));
    EXPECT_EQ(DateAdd("yyyy", 1, DateSerial(2004, 2, 29)), DateSerial(2005, 2, 28));
    EXPECT_EQ(DateAdd("m", -1, DateSerial(2005, 3, 31)), DateSerial(2005, 2, 28));
    EXPECT_EQ(DateAdd("d", 30, DateSerial(2005, 3, 15)), DateSerial(2005, 4, 14));
    // 25 hours from 23:00 on the 15th passes two midnights and lands exactly on 00:00 of the 17th.
    EXPECT_EQ(DateAdd("h", 25, DateTime(2005, 3, 15, 23, 0, 0)), DateTime(2005, 3, 17, 0, 0, 0));
}

// The result is the number of calendar boundaries crossed, not elapsed time. 31/01 to 01/02 is one
// month, and the two hours from 23:00 to 01:00 are one day.
TEST(Date, DateDiffCountsBoundaries) {
    EXPECT_EQ(DateDiff("m", DateSerial(2005, 1, 31), DateSerial(2005, 2, 1)), 1);
    EXPECT_EQ(DateDiff("yyyy", DateSerial(2005, 12, 31), DateSerial(2006, 1, 1)), 1);
    EXPECT_EQ(DateDiff("d", DateTime(2005, 1, 1, 23, 0, 0), DateTime(2005, 1, 2, 1, 0, 0)), 1);
    EXPECT_EQ(DateDiff("d", DateSerial(2005, 3, 1), DateSerial(2005, 2, 1)), -28);
    // 01/01/2005 was a Saturday: the next day is a Sunday, one week boundary.
    EXPECT_EQ(DateDiff("ww", DateSerial(2005, 1, 1), DateSerial(2005, 1, 2)), 1);
    // "w" counts full spans of seven days, unlike "ww", which counts week starts: 13 days hold one
    // such span.
    EXPECT_EQ(DateDiff("w", DateSerial(2005, 1, 1), DateSerial(2005, 1, 14)), 1);
}

TEST(Date, WeekdayStartsOnSunday) {
    EXPECT_EQ(Weekday(Date(0)), 7);                  // Saturday 30/12/1899
    EXPECT_EQ(Weekday(DateSerial(2006, 12, 17)), 1); // Sunday
    EXPECT_EQ(Weekday(DateSerial(2026, 12, 17)), 5); // Thursday
}

// The result is the position of the day in a week beginning on firstDay, where 1 is Sunday and 7
// is Saturday. With Saturday first, Saturday is 1 and Friday 7.
TEST(Date, WeekdayFromAnotherFirstDay) {
    // Counted from Monday (2) the weekend is 6 and 7, as the declarations' reference day needs.
    struct Case {
        Date day;
        int firstDay, weekday;
    } cases[] = {
        {DateSerial(2005, 1, 1), 2, 6}, // Saturday
        {DateSerial(2005, 1, 2), 2, 7}, // Sunday
        {DateSerial(2005, 1, 3), 2, 1}, // Monday
        {DateSerial(2005, 1, 7), 2, 5}, // Friday
        {DateSerial(2005, 1, 2), 1, 1}, {DateSerial(2005, 1, 1), 7, 1},
        {DateSerial(2005, 1, 7), 7, 7}, {DateTime(1899, 12, 29, 6, 0, 0), 2, 5},
    };
    // The last row has the serial -1.25. Taking its floor would give day -2, a Thursday; the
    // expected 5 is Friday, so the time must be split off first.
    for (const auto& c : cases) {
        EXPECT_EQ(Weekday(c.day, c.firstDay), c.weekday) << ToIsoText(c.day) << " " << c.firstDay;
    }
    EXPECT_THROW(Weekday(Date(0), 8), InvalidCallError);
    EXPECT_THROW(Weekday(Date(0), -1), InvalidCallError);
}

// Day comes before month, so "1/2/05" is 1 February. The year-first form with dashes is accepted
// as well.
TEST(Date, ParsesDayMonthYearTexts) {
    EXPECT_EQ(CDate("20/12/2006"), DateSerial(2006, 12, 20));
    EXPECT_EQ(CDate("1/2/05"), DateSerial(2005, 2, 1));
    EXPECT_EQ(CDate("29/02/2004"), DateSerial(2004, 2, 29));
    EXPECT_EQ(CDate("20/12/2006 14:30:05"), DateTime(2006, 12, 20, 14, 30, 5));
    EXPECT_EQ(CDate("14:30:05"), TimeSerial(14, 30, 5));
    EXPECT_EQ(CDate("2006-12-20 08:00:00"), DateTime(2006, 12, 20, 8, 0, 0));
    // Text gets no carry-over: DateSerial turns 29/02/2005 into 1 March, but the same date written
    // as text is refused.
    EXPECT_FALSE(ParseDate("29/02/2005"));
    EXPECT_FALSE(ParseDate("31/04/2005"));
    EXPECT_FALSE(ParseDate("abc"));
    EXPECT_FALSE(ParseDate(""));
    EXPECT_THROW(CDate("32/01/2005"), std::invalid_argument);
}

// A time on the zero date keeps the date in its ISO text, unlike CStr, so the text can be read
// back without guessing.
TEST(Date, IsoTextRoundTrips) {
    EXPECT_EQ(ToIsoText(Date(0)), "1899-12-30 00:00:00");
    EXPECT_EQ(ToIsoText(TimeSerial(14, 30, 5)), "1899-12-30 14:30:05");
    // 23:59:59 has no exact binary fraction, so the round trip must rebuild the very same double
    // for the equality to hold.
    const Date d = DateTime(2026, 12, 17, 23, 59, 59);
    EXPECT_EQ(FromIsoText(ToIsoText(d)), d);
}

// One unit is 0,0001, so the fifth decimal decides: 0.00015 is 1.5 units and goes to 2, and
// 0.00025 is 2.5 units and also goes to 2.
TEST(Currency, ConversionRoundsHalfToEvenAtFourDecimals) {
    struct Case {
        double value;
        std::int64_t units;
    } cases[] = {{0.00005, 0},          {0.00015, 2},        {0.00025, 2}, {-0.00005, 0},
                 {-0.00015, -2},        {1.00005, 10000},    {2.5, 25000}, {166.66666666, 1666667},
                 {1000.0 / 6, 1666667}, {-83.33333, -833333}};
    for (const auto& c : cases) {
        EXPECT_EQ(Currency::FromDouble(c.value).Units(), c.units) << c.value;
    }
    EXPECT_THROW(Currency::FromDouble(1e300), std::overflow_error);
}

// A product of two unit counts carries the scale twice and has to be divided by 10000 once: 15000
// * 15000 / 10000 is 22500, or 2,25.
TEST(Currency, ArithmeticAndText) {
    const Currency a = Currency::FromUnits(15000); // 1,5
    EXPECT_EQ((a + a).Units(), 30000);
    EXPECT_EQ((a * a).Units(), 22500);
    EXPECT_EQ((Currency::FromUnits(5) * Currency::FromUnits(5000)).Units(), 2); // 0,00025 -> 0,0002
    EXPECT_EQ(a.ToString(), "1,5");
    EXPECT_EQ(Currency(-7).ToString(), "-7");
    EXPECT_EQ(Currency::FromUnits(-2500).ToString(), "-0,25");
    EXPECT_EQ(Currency::Parse("1.234,56")->Units(), 12345600);
    // Half a negative unit ties to plain zero.
    EXPECT_EQ(Currency::Parse("-0,00005")->Units(), 0);
    EXPECT_EQ(Currency::Parse("12.5")->Units(), 125000);
    EXPECT_FALSE(Currency::Parse("12a"));
    EXPECT_FALSE(Currency::Parse(""));
}

// A part of an amount to collect goes to the cent half to even; a total adds the cent values, so
// 4583,3333 + 595,8333 collects 5179,16 (4583,33 + 595,83), not the 5179,17 of their sum rounded.
TEST(Currency, PartsGoToTheCentHalfToEvenAndTotalsAddThem) {
    // A cent is 100 units, so 50 left over is a tie: 500050 (50,005) drops to 50,00, 500150
    // (50,015) rises to 50,02, and 49 and 51 fall clearly to either side.
    const struct {
        std::int64_t units;
        std::int64_t cent;
    } cases[] = {{500050, 500000},
                 {500150, 500200},
                 {-500050, -500000},
                 {-500150, -500200},
                 {45833333, 45833300},
                 {5958333, 5958300},
                 {5958350, 5958400},
                 {49, 0},
                 {51, 100},
                 {0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundToCent(Currency::FromUnits(c.units)).Units(), c.cent) << c.units;
    }
    EXPECT_EQ(SumOfCents({Currency::FromUnits(45833333), Currency::FromUnits(5958333)}).Units(),
              51791600);
    // The order of steps shows here: 50,005 twice is 50,00 + 50,00 = 100,00, whereas rounding the
    // sum would give 100,01.
    EXPECT_EQ(SumOfCents({Currency::FromUnits(500050), Currency::FromUnits(500050)}).Units(),
              1000000);
    // An empty list is a valid total of zero.
    EXPECT_EQ(SumOfCents({}).Units(), 0);
}

// The sign does not change the rule: -2.5 goes to -2, the mirror of 2.5, where "add a half and
// floor" would send 2.5 to 3.
TEST(Rounding, HalfEvenOnDecimalTies) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(250.5), 250);
    EXPECT_EQ(RoundHalfEven(251.5), 252);
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(RoundHalfEven(1.005, 2), 1.0);
}

// Boundaries: leap years, the zero date, month ends, two-digit years, rounding ties, the range.

TEST(Date, LeapDaysAndCenturies) {
    EXPECT_EQ(DateSerial(1900, 2, 29), DateSerial(1900, 3, 1)); // 1900 was not a leap year
    EXPECT_EQ(DateSerial(2005, 2, 29), DateSerial(2005, 3, 1));
    // Day 0 is 31/12/2004, so day -1 is one day earlier.
    EXPECT_EQ(DateSerial(2005, 1, -1), DateSerial(2004, 12, 30));
    // Century years are leap years when divisible by 400, so 29 February exists in 2000 but not in
    // 1900 or 2100.
    EXPECT_TRUE(ParseDate("29/02/2000"));
    EXPECT_FALSE(ParseDate("29/02/1900"));
    EXPECT_FALSE(ParseDate("29/02/2100"));
    EXPECT_EQ(DateDiff("d", DateSerial(2004, 2, 28), DateSerial(2004, 3, 1)), 2);
    EXPECT_EQ(DateDiff("d", DateSerial(2005, 2, 28), DateSerial(2005, 3, 1)), 1);
}

// Interval names are easy to confuse: "m" is months, "n" is minutes, "q" is three months and "ww"
// seven days. Thirteen months back from 31/03/2005 is February 2004, and the day is cut to 29. The
// rows around Date(0) cross between negative and positive serials in both directions.
TEST(Date, DateAddAtMonthEndsTable) {
    struct Case {
        const char* interval;
        int number;
        Date from, to;
    } cases[] = {
        {"m", 1, DateSerial(2005, 1, 30), DateSerial(2005, 2, 28)},
        {"m", 2, DateSerial(2003, 12, 31), DateSerial(2004, 2, 29)},
        {"m", 1, DateSerial(2005, 3, 31), DateSerial(2005, 4, 30)},
        {"m", 12, DateSerial(2004, 2, 29), DateSerial(2005, 2, 28)},
        {"m", -13, DateSerial(2005, 3, 31), DateSerial(2004, 2, 29)},
        {"q", 1, DateSerial(2004, 11, 30), DateSerial(2005, 2, 28)},
        {"yyyy", -4, DateSerial(2008, 2, 29), DateSerial(2004, 2, 29)},
        {"yyyy", 1, DateSerial(2005, 12, 31), DateSerial(2006, 12, 31)},
        {"ww", 1, DateSerial(2005, 12, 28), DateSerial(2006, 1, 4)},
        {"d", -1, Date(0), DateSerial(1899, 12, 29)},
        {"d", 1, DateSerial(1899, 12, 29), Date(0)},
        {"h", -1, Date(0), DateTime(1899, 12, 29, 23, 0, 0)},
        {"n", 90, DateTime(1899, 12, 29, 23, 0, 0), DateTime(1899, 12, 30, 0, 30, 0)},
        {"s", 1, DateTime(2005, 12, 31, 23, 59, 59), DateSerial(2006, 1, 1)},
        {"m", 1, DateTime(2005, 1, 31, 10, 0, 0), DateTime(2005, 2, 28, 10, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateAdd(c.interval, c.number, c.from), c.to)
            << c.interval << " " << c.number << " from " << ToIsoText(c.from);
    }
    // One hour before day zero is day -1 at 23:00, stored as about -1.958. Simply subtracting 1/24
    // would store about -0.042, which reads as 01:00 on day zero.
    EXPECT_EQ(DateTime(1899, 12, 29, 23, 0, 0).Serial(), -1 - 23.0 / 24);
}

// Serials have to be put on a straight time line before subtracting. From -1.25 (29/12 06:00) to
// 0.25 (30/12 06:00) the raw difference is 1.5 days, yet 24 hours have passed.
TEST(Date, DateDiffAcrossTheZeroDate) {
    EXPECT_EQ(DateDiff("d", DateSerial(1899, 12, 29), DateSerial(1899, 12, 31)), 2);
    EXPECT_EQ(DateDiff("h", DateTime(1899, 12, 29, 6, 0, 0), DateTime(1899, 12, 30, 6, 0, 0)), 24);
    EXPECT_EQ(DateDiff("n", DateTime(1899, 12, 29, 23, 59, 0), Date(0)), 1);
    EXPECT_EQ(DateDiff("m", DateSerial(2005, 3, 31), DateSerial(2005, 2, 1)), -1);
    EXPECT_EQ(DateDiff("q", DateSerial(2005, 3, 31), DateSerial(2005, 4, 1)), 1);
    // Minus 13 days holds one full week backwards, so the quotient is cut towards zero; a floor
    // would give -2.
    EXPECT_EQ(DateDiff("w", DateSerial(2005, 1, 14), DateSerial(2005, 1, 1)), -1);
    EXPECT_EQ(Weekday(DateSerial(1899, 12, 29)), 6); // Friday
    EXPECT_EQ(Weekday(DateTime(1899, 12, 29, 6, 0, 0)), 6);
}

// Dots work as date separators, seconds may be left out, blanks around the text are ignored, and a
// time alone falls on day zero.
TEST(Date, TwoDigitYearsAndTimesAlone) {
    struct Case {
        const char* text;
        Date expected;
    } cases[] = {
        {"1/1/00", DateSerial(2000, 1, 1)},         {"1/1/29", DateSerial(2029, 1, 1)},
        {"1/1/30", DateSerial(1930, 1, 1)},         {"31/12/99", DateSerial(1999, 12, 31)},
        {"20.12.06", DateSerial(2006, 12, 20)},     {"00:00:00", Date(0)},
        {"23:59:59", TimeSerial(23, 59, 59)},       {"7:05", TimeSerial(7, 5, 0)},
        {" 20/12/2006 ", DateSerial(2006, 12, 20)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CDate(c.text), c.expected) << c.text;
    }
    // Text is refused as a whole when one piece is bad: hour 24, minute 60, month 13, day 0, a
    // missing year or day, or a stray letter after a good date.
    const char* notDates[] = {"24:00:00", "12:60",          "13/13/2005", "12/2005",
                              "0/1/2005", "1/1/2005 25:00", "1/1/2005x",  "1//2005"};
    for (const char* t : notDates) {
        EXPECT_FALSE(ParseDate(t)) << t;
    }
}

// Both failures arrive as std::invalid_argument, so the number is what tells them apart: 13 for
// text that is no date, 5 for an unknown interval.
TEST(Date, ErrorsCarryTheNumbersTheClerkSees) {
    try {
        CDate("31/02/2005");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(ErrorNumber(e), 13);
    }
    try {
        DateAdd("x", 1, Date(0));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(ErrorNumber(e), 5);
    }
}

// Casting NaN or a huge double to an integer is undefined in C++, so these serials must be
// rejected before any calendar arithmetic.
TEST(Date, SerialsWithoutACalendarDayOverflow) {
    EXPECT_THROW(Split(Date(1e300)), OverflowError);
    EXPECT_THROW(Year(Date(std::nan(""))), OverflowError);
    EXPECT_THROW(DateAdd("d", 1, Date(-1e20)), OverflowError);
    EXPECT_EQ(Year(DateSerial(9999, 12, 31)), 9999);
}

TEST(Date, PartsRoundToTheNearestSecond) {
    // 0.99999999 of a day is 86399.9991 seconds; rounded it is a full 86400, and the carry has to
    // reach the day, giving 31/12/1899 at 00:00.
    const DateParts p = Split(Date(0.99999999)); // less than half a second before midnight
    EXPECT_EQ(p.day, 31);
    EXPECT_EQ(p.hour, 0);
    EXPECT_EQ(Date(39071.75).DatePart(), DateSerial(2006, 12, 20));
    EXPECT_EQ(Date(39071.75).TimePart(), TimeSerial(18, 0, 0));
    // The parts of a negative serial are -1 and a positive 0.25, not -2 and 0.75 as a floor would
    // split it.
    EXPECT_EQ(Date(-1.25).DatePart(), DateSerial(1899, 12, 29));
    EXPECT_EQ(Date(-1.25).TimePart(), TimeSerial(6, 0, 0));
}

TEST(Currency, LargeAmountsKeepTheirLastUnit) {
    // A tolerance for near ties meant for small values must not move exact large amounts.
    EXPECT_EQ(Currency::FromDouble(100000000000.0001).Units(), 1000000000000001);
    EXPECT_EQ(Currency::FromDouble(-100000000000.0001).Units(), -1000000000000001);
    EXPECT_EQ(Currency::FromDouble(40000000000.00002).Units(), 400000000000000);
    EXPECT_EQ(RoundHalfEven(1e15 + 1), 1e15 + 1);
    // This is 2^52 + 1, where doubles are one apart. Adding 0.5 cannot be stored and would round
    // up to the next even number, so rounding must leave such values alone.
    EXPECT_EQ(RoundHalfEven(4503599627370497.0), 4503599627370497.0);
    EXPECT_EQ(Currency::FromDouble(123456789.00005).Units(), 1234567890000); // near tie, even
    // 1e15 would need 10^19 units, more than 64 bits hold.
    EXPECT_THROW(Currency::FromDouble(1e15), OverflowError);
    EXPECT_THROW(Currency::FromDouble(std::nan("")), OverflowError);
}

// Digits are not cut after the fifth decimal: 0,00005 is a tie and gives 0, but the trailing 1 in
// 0,00005000001 lifts it to one unit. The two ends of the range must come out exact, which a
// detour through a double would lose.
TEST(Currency, ParseRoundsOnEveryDigit) {
    struct Case {
        const char* text;
        std::int64_t units;
    } cases[] = {{"0,00005", 0},
                 {"0,000051", 1},
                 {"0,00005000001", 1},
                 {"0,00015", 2},
                 {"0,00025", 2},
                 {"-0,00015", -2},
                 {"$ 1.234,50", 12345000},
                 {"922337203685477,5807", INT64_MAX},
                 {"-922337203685477,5808", INT64_MIN},
                 {"1,5E+3", 15000000}};
    for (const auto& c : cases) {
        const auto parsed = Currency::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->Units(), c.units) << c.text;
    }
    // One unit past the maximum gives an empty result, while the same amount with a minus is the
    // valid minimum. The sign therefore has to be known when the range is checked.
    EXPECT_FALSE(Currency::Parse("922337203685477,5808"));
    EXPECT_FALSE(Currency::Parse("1,2,3"));
    EXPECT_FALSE(Currency::Parse("$"));
}

// Signed overflow is undefined in C++, so the sum, difference and product must be checked rather
// than inspected afterwards.
TEST(Currency, RangeEndsAndText) {
    const Currency max = Currency::FromUnits(INT64_MAX);
    const Currency min = Currency::FromUnits(INT64_MIN);
    EXPECT_THROW(max + Currency::FromUnits(1), OverflowError);
    EXPECT_THROW(min - Currency::FromUnits(1), OverflowError);
    EXPECT_THROW(max * 2, OverflowError);
    try {
        (void)(max * Currency(2));
        FAIL() << "no overflow";
    } catch (const std::overflow_error& e) {
        EXPECT_EQ(ErrorNumber(e), 6);
    }
    EXPECT_EQ(max.ToString(), "922337203685477,5807");
    // The minimum has no positive counterpart in 64 bits, so its text cannot be made by negating
    // the units first.
    EXPECT_EQ(min.ToString(), "-922337203685477,5808");
    EXPECT_EQ(Currency::FromUnits(1).ToString(), "0,0001");
    EXPECT_EQ(Currency::FromUnits(-1).ToString(), "-0,0001");
    EXPECT_EQ(Currency().ToString(), "0");
    // Negative products tie to even as well: -5 * 5000 / 10000 is -2.5 and gives -2, and -15 *
    // 5000 / 10000 is -7.5 and gives -8.
    EXPECT_EQ((Currency::FromUnits(-5) * Currency::FromUnits(5000)).Units(), -2);
    EXPECT_EQ((Currency::FromUnits(-15) * Currency::FromUnits(5000)).Units(), -8);
}
