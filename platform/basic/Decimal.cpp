/*
 * Converts numbers to and from a string of digits with a separate decimal point, so that rounding
 * and layout work on decimal digits instead of binary fractions. Doubles and floats come in
 * through the text of std::to_chars, integers and currency amounts through a whole count of units,
 * and typed text through ParseDecimal. Each of these paths ends in Normalize, and Round normalizes
 * again after cutting digits; IsZero, Round and FixedText rely on that form. The way out is
 * std::from_chars for floating types and 128-bit integer arithmetic for currency.
 */
#include "platform/basic/Decimal.h"

#include "platform/basic/Errors.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace basic {
namespace {

// Drops leading zeros (moving the point) and trailing zeros; a zero is never negative.
void Normalize(Decimal& d) {
    // "0050" with point 4 loses two leading zeros and becomes "50" with point 2; the trailing zero
    // then goes without touching the point, since 0.50 and 0.5 are the same fraction.
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') {
        ++lead;
    }
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d.point = 0;
        d.negative = false;
    }
}

// Reads the text of std::to_chars in scientific form ("-2.675e+00").
Decimal FromScientific(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] != '.') {
            d.digits += text[i];
        }
    }
    int exponent = 0;
    if (i < text.size()) {
        std::string_view e = text.substr(i + 1);
        // std::from_chars accepts a minus sign but no plus.
        if (!e.empty() && e.front() == '+') {
            e.remove_prefix(1);
        }
        std::from_chars(e.data(), e.data() + e.size(), exponent);
    }
    // The text has one digit before its point while a Decimal has none, hence the extra one:
    // "2.675e+00" gives digits "2675" and point 1, that is 0.2675 times 10.
    d.point = exponent + 1;
    Normalize(d);
    return d;
}

// A whole number of units of 10 to the power -decimals (a currency amount has four).
Decimal FromUnits(std::int64_t units, int decimals) {
    Decimal d;
    d.negative = units < 0;
    // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude does not
    // fit a signed 64-bit integer.
    const unsigned long long magnitude = d.negative ? 0ULL - static_cast<unsigned long long>(units)
                                                    : static_cast<unsigned long long>(units);
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size()) - decimals;
    Normalize(d);
    return d;
}

// A double or float by its shortest scientific text, or rounded to `precision` decimals of the
// scientific form when one is given.
template <typename Floating, typename... Precision>
Decimal FromFloating(Floating value, Precision... precision) {
    RequireFinite(value);
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 std::chars_format::scientific, precision...);
    return FromScientific(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

// Adds one unit in the last place of the digits, carrying to the left.
void Increment(Decimal& d) {
    // "199" becomes "200" and stops at the 1. "99" runs out of digits, so a 1 goes in front and
    // the point moves: 0.99 becomes 0.100 times 10. An empty string, which Round can pass, becomes
    // "1" the same way.
    for (std::size_t i = d.digits.size(); i-- > 0;) {
        if (d.digits[i] != '9') {
            ++d.digits[i];
            return;
        }
        d.digits[i] = '0';
    }
    d.digits.insert(d.digits.begin(), '1');
    ++d.point;
}

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::string Decimal::IntegerDigits() const {
    if (point <= 0) {
        return {};
    }
    // 1200 is stored as "12" with point 4, so the zeros that Normalize dropped are put back here.
    std::string out = digits.substr(0, std::min<std::size_t>(digits.size(), point));
    out.append(static_cast<std::size_t>(point) - out.size(), '0');
    return out;
}

std::string Decimal::FractionDigits(int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) {
        // A negative index is a zero between the point and the first digit: 0.05 is "5" with point
        // -1, so the indexes -1 and 0 give "05".
        const int index = point + i; // position in digits of the (i+1)th decimal
        out += index >= 0 && index < static_cast<int>(digits.size())
                   ? digits[static_cast<std::size_t>(index)]
                   : '0';
    }
    return out;
}

std::string FixedText(const Decimal& value) {
    if (value.IsZero()) {
        return "0";
    }
    std::string out = value.negative ? "-" : "";
    const std::string whole = value.IntegerDigits();
    out += whole.empty() ? "0" : whole;
    const int decimals = static_cast<int>(value.digits.size()) - value.point;
    if (decimals > 0) {
        out += "," + value.FractionDigits(decimals);
    }
    return out;
}

Decimal DecimalFromDouble(double value) {
    return FromFloating(value);
}

Decimal DecimalFromFloat(float value) {
    return FromFloating(value);
}

Decimal DecimalFromDouble(double value, int significantDigits) {
    // The precision counts digits after the point and one more stands before it, so 15 significant
    // digits ask for 14.
    return FromFloating(value, significantDigits - 1);
}

Decimal DecimalFromInteger(std::int64_t value) {
    return FromUnits(value, 0);
}

Decimal DecimalFromCurrency(Currency value) {
    return FromUnits(value.Units(), 4);
}

Decimal Round(Decimal value, int decimals, Rounding rounding) {
    // The number of leading digits that survive: 2.675 to two decimals has point 1, so three of
    // "2675" stay and the last 5 decides. Under HalfEven the odd 7 before it makes that tie go up
    // to 2.68.
    const long keep = static_cast<long>(value.point) + decimals;
    if (keep >= static_cast<long>(value.digits.size())) {
        return value;
    }
    // The value is below a tenth of the rounding unit here, so it cannot reach half of it.
    if (keep < 0) {
        return Decimal{};
    }
    const auto k = static_cast<std::size_t>(keep);
    const char next = value.digits[k];
    const bool moreAfter = value.digits.size() > k + 1; // digits carry no trailing zeros
    const bool previousOdd = k > 0 && (value.digits[k - 1] - '0') % 2 != 0;
    bool up = false;
    if (rounding == Rounding::HalfAwayFromZero) {
        up = next >= '5';
    } else {
        up = next > '5' || (next == '5' && (moreAfter || previousOdd));
    }
    value.digits.resize(k);
    if (up) {
        Increment(value);
    }
    Normalize(value);
    return value;
}

namespace {

template <typename Floating> Floating ToFloating(const Decimal& value) {
    if (value.IsZero()) {
        return 0;
    }
    const std::string text = "0." + value.digits + "e" + std::to_string(value.point);
    Floating result = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), result);
    if (r.ec == std::errc::result_out_of_range) {
        // std::from_chars reports the same error for both directions, and the point tells them
        // apart: 1e-400 has point -399, 1e400 has point 401.
        if (value.point < 0) {
            return 0; // too small: it reads as zero
        }
        throw OverflowError();
    }
    return value.negative ? -result : result;
}

} // namespace

double ToDouble(const Decimal& value) {
    return ToFloating<double>(value);
}

float ToFloat(const Decimal& value) {
    return ToFloating<float>(value);
}

Currency ToCurrency(const Decimal& value) {
    const Decimal rounded = Round(value, 4, Rounding::HalfEven);
    if (rounded.IsZero()) {
        return Currency();
    }
    // point + 4 is the number of digits in the unit count. An int64 has at most 19, and 19 digits
    // cannot overflow the 128-bit sum below.
    if (rounded.point + 4 > 19) {
        throw OverflowError();
    }
    unsigned __int128 units = 0;
    for (int i = 0; i < rounded.point + 4; ++i) {
        const auto index = static_cast<std::size_t>(i);
        units = units * 10 + (index < rounded.digits.size() ? rounded.digits[index] - '0' : 0);
    }
    // The negative range reaches one unit further than the positive one.
    const unsigned __int128 limit =
        static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()) +
        (rounded.negative ? 1 : 0);
    if (units > limit) {
        throw OverflowError();
    }
    const auto magnitude = static_cast<unsigned long long>(units);
    return Currency::FromUnits(rounded.negative ? static_cast<std::int64_t>(0ULL - magnitude)
                                                : static_cast<std::int64_t>(magnitude));
}

std::optional<Decimal> ParseDecimal(std::string_view text) {
    while (!text.empty() && IsBlankChar(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlankChar(text.back())) {
        text.remove_suffix(1);
    }
    Decimal d;
    bool sign = false;
    bool dollar = false;
    // Takes at most one sign and one "$"; blanks are skipped only after one of them has been seen.
    while (!text.empty()) {
        const char c = text.front();
        if ((c == '-' || c == '+') && !sign) {
            sign = true;
            d.negative = c == '-';
        } else if (c == '$' && !dollar) {
            dollar = true;
        } else if (!IsBlankChar(c) || (!sign && !dollar)) {
            break;
        }
        text.remove_prefix(1);
    }
    // The mantissa ends where an exponent begins.
    const std::size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t comma = mantissa.find(',');
    const std::size_t firstPoint = mantissa.find('.');
    // "1234.5" has a decimal point, but in "1.234.567" and "1.234,5" the points separate
    // thousands.
    const bool pointIsDecimal = comma == std::string_view::npos &&
                                firstPoint != std::string_view::npos &&
                                firstPoint == mantissa.rfind('.');
    const char decimalMark = pointIsDecimal ? '.' : ',';
    bool inFraction = false;
    int integerDigits = 0;
    for (char c : mantissa) {
        if (c >= '0' && c <= '9') {
            d.digits += c;
            integerDigits += inFraction ? 0 : 1;
        } else if (c == decimalMark && !inFraction) {
            inFraction = true;
        } else if (c == '.' && !pointIsDecimal && !inFraction) {
            continue; // thousands separator
        } else {
            return std::nullopt;
        }
    }
    if (d.digits.empty()) {
        return std::nullopt;
    }
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view x = text.substr(e + 1);
        bool negativeExponent = false;
        if (!x.empty() && (x.front() == '+' || x.front() == '-')) {
            negativeExponent = x.front() == '-';
            x.remove_prefix(1);
        }
        if (x.empty()) {
            return std::nullopt;
        }
        for (char c : x) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            // The cap keeps a very long exponent from overflowing while still being far outside
            // the range of a double.
            exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    d.point = integerDigits + static_cast<int>(exponent);
    Normalize(d);
    return d;
}

} // namespace basic
