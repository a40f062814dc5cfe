/*
 * Pins numeric conversion to exact results: whole numbers, floors, rounding, Currency,
 * decimal-comma text, and the text shown for numbers and dates. Most cases sit in small tables
 * walked by a loop that streams the input into the message, so a broken row can be found. Currency
 * values are built from units of one ten-thousandth (25000 units is 2,5), so expectations compare
 * as integers. The tests share no state and need no order. Two ways of reading text are kept
 * apart: CInt, CDbl and CCur throw on text that is not a number, while Val takes the leading part
 * it can read and gives 0 when there is none.
 */
#include "platform/basic/Conversion.h"
#include "platform/basic/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace basic;

// A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4. The doubles next to 2.5 on either
// side show that nothing but an exact tie is treated as one.
TEST(Conversion, CIntAndCLngRoundHalfToEven) {
    struct Case {
        double value;
        int expected;
    } cases[] = {{2.5, 2},
                 {3.5, 4},
                 {-2.5, -2},
                 {-3.5, -4},
                 {0.5, 0},
                 {1.5, 2},
                 {-0.5, 0},
                 {2.4999999999999996, 2},
                 {2.5000000000000004, 3},
                 {32767.4, 32767},
                 {-32768.5, -32768},
                 {-32767.5, -32768},
                 {1e-300, 0}};
    // One table serves both functions, so its values must fit the 16-bit range of CInt; the Long
    // limits follow separately.
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.value), c.expected) << c.value;
        EXPECT_EQ(CLng(c.value), c.expected) << c.value;
    }
    // The range applies to the rounded value, not to the input: 2147483647.4 rounds back to the
    // maximum, and the tie at -2147483648.5 goes to the even minimum.
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    EXPECT_EQ(CLng(-2147483648.5), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(CLng(100000.5), 100000);
}

// The upper limit is tighter than it looks. 32767.5 ties to the even 32768 and overflows, while
// -32768.5 in the test above ties to -32768 and fits.
TEST(Conversion, IntegerOverflowIsErrorSix) {
    const double tooBigForInt[] = {32767.5, 32768.0, -32768.6, -32769.0, 1e10};
    for (double v : tooBigForInt) {
        EXPECT_THROW(CInt(v), OverflowError) << v;
    }
    const double tooBigForLong[] = {2147483647.5, -2147483648.6, 1e300};
    for (double v : tooBigForLong) {
        EXPECT_THROW(CLng(v), OverflowError) << v;
    }
    // NaN compares false with both limits, so a plain "below minimum or above maximum" check would
    // let it through to the integer cast.
    EXPECT_THROW(CInt(std::numeric_limits<double>::quiet_NaN()), OverflowError);
    EXPECT_THROW(CLng(std::numeric_limits<double>::infinity()), OverflowError);
    try {
        CInt(40000.0);
        FAIL() << "no overflow";
    } catch (const std::exception& e) {
        EXPECT_EQ(ErrorNumber(e), 6);
        EXPECT_STREQ(e.what(), "Desbordamiento");
    }
}

// Here ties are decided on integer units: 25000 is 2,5 and goes to 2, one unit more (2,5001) goes
// to 3, and -24999 (-2,4999) goes to -2.
TEST(Conversion, WholeNumbersOfCurrencyAndTextAreExact) {
    struct Case {
        std::int64_t units;
        int expected;
    } cases[] = {{25000, 2}, {35000, 4}, {-25000, -2}, {25001, 3}, {-24999, -2}, {5000, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(Currency::FromUnits(c.units)), c.expected) << c.units;
        EXPECT_EQ(CLng(Currency::FromUnits(c.units)), c.expected) << c.units;
    }
    // 327675000 units is 32767,5, which rounds to 32768 before the range is checked.
    EXPECT_THROW(CInt(Currency::FromUnits(327675000)), OverflowError);
    EXPECT_EQ(CInt("2,5"), 2);
    EXPECT_EQ(CInt(" 3,5 "), 4);
    EXPECT_EQ(CLng("1.234.567"), 1234567);
    // Empty text is a type mismatch here, not zero as it is for Val.
    EXPECT_THROW(CInt("12a"), TypeMismatchError);
    EXPECT_THROW(CLng(""), TypeMismatchError);
}

// Int goes to the lower whole number and Fix towards zero, so they part on negative fractions:
// -2.5 gives -3 and -2, -0.1 gives -1 and 0.
TEST(Conversion, IntFloorsAndFixTruncates) {
    struct Case {
        double value, intResult, fixResult;
    } cases[] = {{2.5, 2, 2},  {-2.5, -3, -2},  {-0.1, -1, 0}, {7, 7, 7},
                 {-7, -7, -7}, {0.99999, 0, 0}, {-1e-9, -1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Int(c.value), c.intResult) << c.value;
        EXPECT_EQ(Fix(c.value), c.fixResult) << c.value;
    }
    EXPECT_EQ(Int(Currency::FromUnits(-25000)).Units(), -30000);
    EXPECT_EQ(Fix(Currency::FromUnits(-25000)).Units(), -20000);
    // The smallest negative amount, -0,0001, already floors to a full -1, which is -10000 units.
    EXPECT_EQ(Int(Currency::FromUnits(-1)).Units(), -10000);
    EXPECT_EQ(Int(Currency::FromUnits(29999)).Units(), 20000);
}

// Ties are judged on the decimal value, not on the stored bits. The double for 2.675 lies slightly
// below it, yet 267.5 hundredths counts as a tie and goes to the even 268.
TEST(Conversion, RoundHalfToEvenAtDecimals) {
    struct Case {
        double value;
        int decimals;
        double expected;
    } cases[] = {{2.5, 0, 2},          {3.5, 0, 4},        {-2.5, 0, -2},          {0.125, 2, 0.12},
                 {0.135, 2, 0.14},     {2.675, 2, 2.68},   {1.005, 2, 1.0},        {0.00005, 4, 0},
                 {0.00015, 4, 0.0002}, {-0.125, 2, -0.12}, {1234.5678, 2, 1234.57}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Round(c.value, c.decimals), c.expected) << c.value << " at " << c.decimals;
    }
    EXPECT_THROW(Round(1.5, -1), InvalidCallError);
}

// The two rounding rules part on ties alone. 1250 units is 0,125: to even it becomes 0,12 and away
// from zero 0,13, while 1251 gives 0,13 both ways. Four decimals is the full precision, so 12345
// stays as it is.
TEST(Conversion, RoundingCurrencyIsExact) {
    struct Case {
        std::int64_t units;
        int decimals;
        std::int64_t even, away;
    } cases[] = {{1250, 2, 1200, 1300},    {1350, 2, 1400, 1400},       {-1250, 2, -1200, -1300},
                 {1251, 2, 1300, 1300},    {12345, 0, 10000, 10000},    {15000, 0, 20000, 20000},
                 {25000, 0, 20000, 30000}, {-25000, 0, -20000, -30000}, {5, 3, 0, 10},
                 {15, 3, 20, 20},          {12345, 4, 12345, 12345}};
    for (const auto& c : cases) {
        EXPECT_EQ(Round(Currency::FromUnits(c.units), c.decimals).Units(), c.even) << c.units;
        EXPECT_EQ(RoundHalfAwayFromZero(Currency::FromUnits(c.units), c.decimals).Units(), c.away)
            << c.units;
    }
}

// A lone dot followed by one digit is a decimal mark ("12.5"), while dots before groups of three
// are thousands ("1.234.567"). The currency sign may stand on either side of the minus.
TEST(Conversion, TextsWithDecimalComma) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"1,5", 1.5},
                 {"-0,25", -0.25},
                 {"1.234,56", 1234.56},
                 {"1.234.567", 1234567},
                 {"12.5", 12.5},
                 {" 7 ", 7},
                 {"$ 1234,50", 1234.5},
                 {"-$ 3", -3},
                 {"$-3", -3},
                 {",5", 0.5},
                 {"5,", 5},
                 {"1,5E+3", 1500},
                 {"+2", 2},
                 {"0,1", 0.1}};
    for (const auto& c : cases) {
        EXPECT_TRUE(IsNumeric(c.text)) << c.text;
        EXPECT_DOUBLE_EQ(CDbl(c.text), c.value) << c.text;
    }
    const char* notNumbers[] = {"",  " ", "abc",   "12a", "1,2,3", "-",
                                "$", ",", "1,5.3", "1e",  "--1",   "1e400"};
    for (const char* t : notNumbers) {
        EXPECT_FALSE(IsNumeric(t)) << t;
    }
    EXPECT_THROW(CDbl("1,2,3"), TypeMismatchError);
    // "1e400" is well formed but too large: IsNumeric says no, and the conversion reports overflow
    // rather than a type mismatch.
    EXPECT_THROW(CDbl("1e400"), OverflowError);
    EXPECT_EQ(CCur("$ 1.234,50").Units(), 12345000);
    // Digits past the fourth decimal still count: 0,00005 is a tie and goes to 0, while 0,000051
    // is above it and gives one unit.
    EXPECT_EQ(CCur("0,00005").Units(), 0);
    EXPECT_EQ(CCur("0,00015").Units(), 2);
    EXPECT_EQ(CCur("0,000051").Units(), 1);
    // 10^15 needs 10^19 units, beyond the 9.22 * 10^18 a signed 64-bit integer can hold.
    EXPECT_THROW(CCur("1000000000000000"), OverflowError);
    EXPECT_THROW(CCur("x"), TypeMismatchError);
    EXPECT_FLOAT_EQ(CSng("33,33"), 33.33f);
}

TEST(Conversion, SingleAndDoublePrecision) {
    EXPECT_EQ(CSng(0.1), 0.1f);
    EXPECT_EQ(CDbl(CSng(0.1)), static_cast<double>(0.1f)); // the float's own value, not 0.1
    EXPECT_THROW(CSng(1e39), OverflowError);
    EXPECT_THROW(CSng(-1e39), OverflowError);
    EXPECT_EQ(CSng(Currency::FromUnits(3333)), 0.3333f);
    EXPECT_EQ(CDbl(Currency::FromUnits(-12345)), -1.2345);
    EXPECT_EQ(CDbl(DateSerial(1900, 1, 1)), 2.0);
    EXPECT_EQ(CCur(2.5).Units(), 25000);
    EXPECT_EQ(CCur(0.00005).Units(), 0);
}

// Val knows the dot alone as decimal mark, so "1,5" stops at the comma and gives 1. Blanks, tabs
// and line ends are skipped even between digits ("1 2 3" is 123), and an exponent without digits
// is dropped ("1e" is 1).
TEST(Conversion, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"1,5", 1},  {"1.5", 1.5},   {"  12  ", 12}, {"1 2 3", 123}, {"12abc", 12},
        {"abc", 0},  {"", 0},        {"-5", -5},     {" - 5", -5},   {"+7", 7},
        {".5", 0.5}, {"1.2.3", 1.2}, {"1e3", 1000},  {"1E-2", 0.01}, {"2d2", 200},
        {"1e", 1},   {"1e+", 1},     {"\t4\n2", 42}, {"&H10", 0},    {"--1", 0},
        {"00", 0},   {"0012", 12},   {"$5", 0},      {"1\r2", 1},    {"  -  1 2 . 5 x", -12.5}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_THROW(Val("1e400"), OverflowError);
    // Too small a number becomes 0, whereas too large a one is an error.
    EXPECT_EQ(Val("1e-400"), 0.0);
}

// Doubles show at most 15 significant digits, which hides binary noise: 0.1 + 0.2 shows as 0,3.
// Exponent form starts where the whole part needs a 16th digit (1E+15) and, for small values, at
// 1E-05.
TEST(Conversion, CStrOfNumbersAsTheSpanishSettingShowsThem) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0, "0"},
                 {-0.0, "0"},
                 {1.5, "1,5"},
                 {0.1, "0,1"},
                 {-1234.5, "-1234,5"},
                 {0.1 + 0.2, "0,3"},
                 {1.0 / 3, "0,333333333333333"},
                 {2.0 / 3, "0,666666666666667"},
                 {33.33, "33,33"},
                 {1e20, "1E+20"},
                 {1.5e20, "1,5E+20"},
                 {1e15, "1E+15"},
                 {999999999999999, "999999999999999"},
                 {123456789012345678.0, "1,23456789012346E+17"},
                 {0.0001, "0,0001"},
                 {0.00001, "1E-05"},
                 {-0.000015, "-1,5E-05"},
                 {1e100, "1E+100"},
                 {100, "100"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CStr(c.value), c.text) << c.value;
    }
    // A float shows 7 significant digits, so 1234567 fits as it is and 12345678 turns into
    // 1,234568E+07.
    EXPECT_EQ(CStr(0.1f), "0,1");
    EXPECT_EQ(CStr(33.33f), "33,33");
    EXPECT_EQ(CStr(1.0f / 3), "0,3333333");
    EXPECT_EQ(CStr(12345678.0f), "1,234568E+07");
    EXPECT_EQ(CStr(1234567.0f), "1234567");
    EXPECT_EQ(CStr(std::int64_t{-15}), "-15");
    EXPECT_EQ(CStr(0), "0");
    EXPECT_EQ(CStr(Currency::FromUnits(12345000)), "1234,5");
    EXPECT_EQ(CStr(true), "Verdadero");
    EXPECT_EQ(CStr(false), "Falso");
    EXPECT_EQ(CStr("abc"), "abc"); // a literal is a text, not a yes/no value
    EXPECT_THROW(CStr(std::numeric_limits<double>::infinity()), OverflowError);
}

// Midnight drops the time and day zero drops the date, so Date(0) shows as a bare time. 29/12/1899
// 06:00 has the serial -1.25 and must show both parts.
TEST(Conversion, CStrOfDates) {
    EXPECT_EQ(CStr(Date(0)), "00:00:00");
    EXPECT_EQ(CStr(TimeSerial(9, 5, 0)), "09:05:00");
    EXPECT_EQ(CStr(DateSerial(2006, 1, 5)), "05/01/2006");
    EXPECT_EQ(CStr(DateTime(2006, 1, 5, 9, 5, 0)), "05/01/2006 09:05:00");
    EXPECT_EQ(CStr(DateSerial(1899, 12, 29)), "29/12/1899");
    EXPECT_EQ(CStr(DateTime(1899, 12, 29, 6, 0, 0)), "29/12/1899 06:00:00");
    EXPECT_EQ(CStr(DateSerial(2004, 2, 29)), "29/02/2004");
}
