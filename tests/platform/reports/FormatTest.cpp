/*
 * Checks FormatValue against a table of values, patterns and exact expected texts, with a comma as
 * the decimal mark and dots between thousands.
 */
#include "platform/reports/Format.h"

#include <gtest/gtest.h>

using namespace reports;

// Every kind of field value reaches the runtime's Format with the item's pattern.
TEST(Format, EveryKindOfValueIsWrittenTheOfficesWay) {
    using basic::Currency;
    // Currency counts ten thousand units to one: 12345000 units are 1234,5, and -50 units are
    // -0.005, which two decimals round away from zero to -0,01. Null and bytes give an empty text.
    struct Case {
        Value value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {Value(), "#,##0.00", ""},
        {Value(Bytes{1, 2}), "", ""},
        {Value("texto"), "", "texto"},
        {Value("1234,5"), "#,##0.00", "1.234,50"},
        {Value(42), "", "42"},
        {Value(7), "000000", "000007"},
        {Value(Currency::FromUnits(12345000)), "", "1234,5"},
        {Value(Currency::FromUnits(12345678900)), "#,##0.00", "1.234.567,89"},
        {Value(Currency::FromUnits(-50)), "#,##0.00", "-0,01"},
        {Value(2.675), "0.00", "2,68"},
        {Value(basic::DateSerial(2006, 12, 20)), "", "20/12/2006"},
        {Value(basic::DateTime(2006, 3, 5, 7, 8, 9)), "dd/mm/yyyy", "05/03/2006"},
        {Value(basic::DateTime(2006, 3, 5, 7, 8, 9)), "hh:mm:ss", "07:08:09"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatValue(c.value, c.pattern), c.expected) << c.pattern;
    }
}
