#pragma once
// An exact decimal number as a string of digits, the common ground of the number conversions,
// CStr and Format: doubles enter through their shortest decimal text (the text that reads back
// as the same double), so that 2.675 is rounded as the decimal 2.675 it was written as, and
// currency amounts enter exactly.

#include "platform/basic/Currency.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace basic {

struct Decimal {
    bool negative = false;
    // Significant digits, without leading or trailing zeros; empty for zero.
    std::string digits;
    // Where the decimal point stands: the value is 0.<digits> times 10 to this power, so
    // 1234.5 is {"12345", 4} and 0.05 is {"5", -1}.
    int point = 0;

    bool IsZero() const { return digits.empty(); }
    // The digits before the decimal point ("" when the value is below 1) and the first count
    // digits after it (padded with zeros).
    std::string IntegerDigits() const;
    std::string FractionDigits(int count) const;
};

// Every digit of the value with a decimal comma and no exponent ("-1234,5", "0,05", "0").
std::string FixedText(const Decimal& value);

enum class Rounding { HalfEven, HalfAwayFromZero };

// The shortest decimal that reads back as the value (throws OverflowError for NaN and
// infinities); a float by its own shortest text.
Decimal DecimalFromDouble(double value);
Decimal DecimalFromFloat(float value);
// The value rounded to a number of significant digits (as CStr shows doubles and floats).
Decimal DecimalFromDouble(double value, int significantDigits);
Decimal DecimalFromInteger(std::int64_t value);
Decimal DecimalFromCurrency(Currency value);

// Rounds to the given number of decimals (negative: to tens, hundreds ...).
Decimal Round(Decimal value, int decimals, Rounding rounding);

// The nearest double or float (OverflowError when out of range; zero when too small) and the
// currency value rounded half to even at four decimals (OverflowError out of range).
double ToDouble(const Decimal& value);
float ToFloat(const Decimal& value);
Currency ToCurrency(const Decimal& value);

// Reads a number written as the Spanish setting writes it: optional blanks, an optional "$"
// and sign (in either order), digits with "." between thousands (their placement is not
// checked), an optional "," with decimals, an optional exponent
// ("E+3", "e-2"). A text without any "," and with a single "." takes the point as the decimal
// mark, as amounts written by other programs come. Nothing for any other text.
std::optional<Decimal> ParseDecimal(std::string_view text);

} // namespace basic
