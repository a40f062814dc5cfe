#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"

#include <gtest/gtest.h>

using namespace basic;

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

TEST(Date, NegativeSerialKeepsTimeAsAbsoluteFraction) {
    const DateParts p = Split(Date(-1.25));
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 6);
    EXPECT_EQ(DateTime(1899, 12, 29, 6, 0, 0).Serial(), -1.25);
}

TEST(Date, DateSerialRollsOverAndWindowsTwoDigitYears) {
    EXPECT_EQ(DateSerial(2005, 13, 1), DateSerial(2006, 1, 1));
    EXPECT_EQ(DateSerial(2005, 3, 0), DateSerial(2005, 2, 28));
    EXPECT_EQ(DateSerial(2004, 3, 0), DateSerial(2004, 2, 29));
    EXPECT_EQ(DateSerial(2005, 0, 1), DateSerial(2004, 12, 1));
    EXPECT_EQ(DateSerial(29, 1, 1), DateSerial(2029, 1, 1));
    EXPECT_EQ(DateSerial(30, 1, 1), DateSerial(1930, 1, 1));
}

TEST(Date, DateAddClampsMonthEnds) {
    EXPECT_EQ(DateAdd("m", 1, DateSerial(2005, 1, 31)), DateSerial(2005, 2, 28));
    EXPECT_EQ(DateAdd("m", 1, DateSerial(2004, 1, 31)), DateSerial(2004, 2, 29));
    EXPECT_EQ(DateAdd("yyyy", 1, DateSerial(2004, 2, 29)), DateSerial(2005, 2, 28));
    EXPECT_EQ(DateAdd("m", -1, DateSerial(2005, 3, 31)), DateSerial(2005, 2, 28));
    EXPECT_EQ(DateAdd("d", 30, DateSerial(2005, 3, 15)), DateSerial(2005, 4, 14));
    EXPECT_EQ(DateAdd("h", 25, DateTime(2005, 3, 15, 23, 0, 0)), DateTime(2005, 3, 17, 0, 0, 0));
}

TEST(Date, DateDiffCountsBoundaries) {
    EXPECT_EQ(DateDiff("m", DateSerial(2005, 1, 31), DateSerial(2005, 2, 1)), 1);
    EXPECT_EQ(DateDiff("yyyy", DateSerial(2005, 12, 31), DateSerial(2006, 1, 1)), 1);
    EXPECT_EQ(DateDiff("d", DateTime(2005, 1, 1, 23, 0, 0), DateTime(2005, 1, 2, 1, 0, 0)), 1);
    EXPECT_EQ(DateDiff("d", DateSerial(2005, 3, 1), DateSerial(2005, 2, 1)), -28);
    // 01/01/2005 was a Saturday: the next day is a Sunday, one week boundary.
    EXPECT_EQ(DateDiff("ww", DateSerial(2005, 1, 1), DateSerial(2005, 1, 2)), 1);
    EXPECT_EQ(DateDiff("w", DateSerial(2005, 1, 1), DateSerial(2005, 1, 14)), 1);
}

TEST(Date, WeekdayStartsOnSunday) {
    EXPECT_EQ(Weekday(Date(0)), 7);                  // Saturday 30/12/1899
    EXPECT_EQ(Weekday(DateSerial(2006, 12, 17)), 1); // Sunday
    EXPECT_EQ(Weekday(DateSerial(2026, 12, 17)), 5); // Thursday
}

TEST(Date, ParsesDayMonthYearTexts) {
    EXPECT_EQ(CDate("20/12/2006"), DateSerial(2006, 12, 20));
    EXPECT_EQ(CDate("1/2/05"), DateSerial(2005, 2, 1));
    EXPECT_EQ(CDate("29/02/2004"), DateSerial(2004, 2, 29));
    EXPECT_EQ(CDate("20/12/2006 14:30:05"), DateTime(2006, 12, 20, 14, 30, 5));
    EXPECT_EQ(CDate("14:30:05"), TimeSerial(14, 30, 5));
    EXPECT_EQ(CDate("2006-12-20 08:00:00"), DateTime(2006, 12, 20, 8, 0, 0));
    EXPECT_FALSE(ParseDate("29/02/2005"));
    EXPECT_FALSE(ParseDate("31/04/2005"));
    EXPECT_FALSE(ParseDate("abc"));
    EXPECT_FALSE(ParseDate(""));
    EXPECT_THROW(CDate("32/01/2005"), std::invalid_argument);
}

TEST(Date, IsoTextRoundTrips) {
    EXPECT_EQ(ToIsoText(Date(0)), "1899-12-30 00:00:00");
    EXPECT_EQ(ToIsoText(TimeSerial(14, 30, 5)), "1899-12-30 14:30:05");
    const Date d = DateTime(2026, 12, 17, 23, 59, 59);
    EXPECT_EQ(FromIsoText(ToIsoText(d)), d);
}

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

TEST(Currency, ArithmeticAndText) {
    const Currency a = Currency::FromUnits(15000); // 1,5
    EXPECT_EQ((a + a).Units(), 30000);
    EXPECT_EQ((a * a).Units(), 22500);
    EXPECT_EQ((Currency::FromUnits(5) * Currency::FromUnits(5000)).Units(), 2); // 0,00025 -> 0,0002
    EXPECT_EQ(a.ToString(), "1,5");
    EXPECT_EQ(Currency(-7).ToString(), "-7");
    EXPECT_EQ(Currency::FromUnits(-2500).ToString(), "-0,25");
    EXPECT_EQ(Currency::Parse("1.234,56")->Units(), 12345600);
    EXPECT_EQ(Currency::Parse("-0,00005")->Units(), 0);
    EXPECT_EQ(Currency::Parse("12.5")->Units(), 125000);
    EXPECT_FALSE(Currency::Parse("12a"));
    EXPECT_FALSE(Currency::Parse(""));
}

TEST(Rounding, HalfEvenOnDecimalTies) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(250.5), 250);
    EXPECT_EQ(RoundHalfEven(251.5), 252);
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(RoundHalfEven(1.005, 2), 1.0);
}
