/*
 * Pins how a value is stored, how it reads back as another type, and which error number a failed
 * read gives. Dates, money and booleans are compared with their plain text or number form, then
 * the typed reads convert between forms. ErrorOf turns a failing read into the number compared.
 */
#include "platform/data/Value.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>

namespace {

using data::Value;

using datatest::ErrorOf;

TEST(Value, StoredFormsOfDatesMoneyAndYesNo) {
    EXPECT_EQ(Value(basic::DateTime(2006, 12, 20, 14, 30, 5)), Value("2006-12-20 14:30:05"));
    // A time without a date is stored on day zero, 1899-12-30.
    EXPECT_EQ(Value(basic::TimeSerial(8, 0, 0)), Value("1899-12-30 08:00:00"));
    EXPECT_EQ(Value(basic::Currency::FromUnits(12345)), Value(1.2345));
    EXPECT_EQ(Value(true), Value(1));
    EXPECT_EQ(Value(false), Value(0));
    EXPECT_TRUE(Value(nullptr).IsNull());
    EXPECT_EQ(Value(std::string_view("x")).GetType(), Value::Type::Text);
}

TEST(Value, TypedReads) {
    EXPECT_EQ(Value(2.5).AsLong(), 2) << "half to even";
    EXPECT_EQ(Value(3.5).AsLong(), 4);
    EXPECT_EQ(Value(-2.5).AsInteger(), -2);
    // With a comma present the dot groups thousands; without one, as in "1.5" below, the dot is
    // the decimal point.
    EXPECT_EQ(Value("1.234,5").AsDouble(), 1234.5);
    EXPECT_EQ(Value(" 41 ").AsLong(), 41);
    EXPECT_EQ(Value("1.5").AsDouble(), 1.5);
    EXPECT_EQ(Value(1.5).AsText(), "1,5");
    EXPECT_EQ(Value(7).AsText(), "7");
    EXPECT_EQ(Value().AsText(), "");
    EXPECT_EQ(Value(0.1f).AsSingle(), 0.1f);
    // Currency keeps four decimals: 12.34567 is 123456.7 units, rounded to 123457.
    EXPECT_EQ(Value(12.34567).AsCurrency(), basic::Currency::FromUnits(123457));
    EXPECT_EQ(Value(5).AsCurrency(), basic::Currency(5));
    EXPECT_EQ(Value("2006-12-20 00:00:00").AsDate(), basic::DateSerial(2006, 12, 20));
    EXPECT_EQ(Value("20/12/2006").AsDate(), basic::DateSerial(2006, 12, 20));
    EXPECT_TRUE(Value(1).AsBool());
    EXPECT_TRUE(Value(-1).AsBool());
    EXPECT_FALSE(Value(0).AsBool());
    EXPECT_FALSE(Value().AsBool()) << "an empty yes/no reads False";
    EXPECT_TRUE(Value("True").AsBool());
    const data::Bytes bytes{0, 1, 255};
    EXPECT_EQ(Value(bytes).AsBytes(), bytes);
    EXPECT_TRUE(Value().AsBytes().empty());
}

TEST(Value, ReadsThatCannotBeDoneAreNumberedErrors) {
    using namespace data::errors;
    // Null has no number or date, though it reads as empty text, False or no bytes.
    EXPECT_EQ(ErrorOf([] { Value().AsLong(); }), kInvalidNull);
    EXPECT_EQ(ErrorOf([] { Value().AsDate(); }), kInvalidNull);
    EXPECT_EQ(ErrorOf([] { Value("abc").AsDouble(); }), kTypeMismatch);
    EXPECT_EQ(ErrorOf([] { Value("31/02/2005").AsDate(); }), kTypeMismatch);
    // 40000 is beyond 32767, the 16-bit limit, though AsLong could hold it.
    EXPECT_EQ(ErrorOf([] { Value(40000).AsInteger(); }), kOverflow);
    EXPECT_EQ(ErrorOf([] { Value(3e9).AsLong(); }), kOverflow);
    EXPECT_EQ(ErrorOf([] { Value(1e300).AsCurrency(); }), kOverflow);
}

} // namespace
