/*
 * Converts between text, doubles, currency amounts and dates, with the rounding and texts of
 * Basic. Text is first read into an exact Decimal and only then turned into a number, and
 * whole-number conversions round half to even before checking the range. Bad text raises
 * TypeMismatchError, a value too large OverflowError and a wrong count of decimals
 * InvalidCallError. Val stands apart: it reads as far as it can and ignores the rest.
 */
#include "platform/basic/Conversion.h"

#include "platform/basic/Decimal.h"
#include "platform/basic/Errors.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace basic {
namespace {

// The nearest whole number of a double, a half going to the even neighbour. Exact: a double's
// fraction is held exactly, so only true halves are ties.
double RoundToEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    // 2.5 has the even floor 2 and stays 2, while 3.5 goes up to 4. Negatives follow the same
    // path: -2.5 has floor -3, which is odd, so the result is -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0)) {
        return floor + 1.0;
    }
    return floor;
}

template <typename Integer> Integer CheckedWhole(double rounded) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too. The
    // limits of 16-bit and 32-bit integers are exact as doubles; the 64-bit maximum is not, so
    // this check does not suit that type. For 16 bits, 32767.4 arrives as 32767 and fits, but
    // 32767.5 arrives as 32768 and overflows.
    if (!(rounded >= static_cast<double>(std::numeric_limits<Integer>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Integer>::max()))) {
        throw OverflowError();
    }
    return static_cast<Integer>(rounded);
}

std::int64_t Power10(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

// units rounded to a multiple of step (a power of ten), half to even or away from zero.
std::int64_t RoundUnits(std::int64_t units, std::int64_t step, Rounding rounding) {
    // Division truncates toward zero and the remainder takes the sign of units. For 1.2450, 12450
    // units with step 100 give q 124 and r 50, a tie: half to even keeps 1.24, away from zero
    // gives 1.25.
    std::int64_t q = units / step;
    std::int64_t r = units % step;
    const std::int64_t twice = (r < 0 ? -r : r) * 2;
    const bool up =
        twice > step || (twice == step && (rounding == Rounding::HalfAwayFromZero || q % 2 != 0));
    if (up) {
        // The direction comes from units, not from q, because q is 0 for small amounts: -50 units
        // with step 100 must be able to reach -100.
        q += units < 0 ? -1 : 1;
    }
    // Rounding up near the limit of 64 bits can pass it, so the product is formed in 128 bits and
    // checked before narrowing.
    const __int128 result = static_cast<__int128>(q) * step;
    if (result > std::numeric_limits<std::int64_t>::max() ||
        result < std::numeric_limits<std::int64_t>::min()) {
        throw OverflowError();
    }
    return static_cast<std::int64_t>(result);
}

std::int64_t WholeUnitsHalfEven(Currency value) {
    return RoundUnits(value.Units(), Currency::kScale, Rounding::HalfEven) / Currency::kScale;
}

// CInt and CLng: the nearest whole number, a half going to the even neighbour; OverflowError
// when it does not fit the type.
template <typename Integer> Integer RoundedWhole(double value) {
    RequireFinite(value);
    return CheckedWhole<Integer>(RoundToEven(value));
}

template <typename Integer> Integer RoundedWhole(Currency value) {
    // The passage through double loses nothing: the whole part of a Currency stays below about
    // 9.2E14, well within the 2^53 that a double holds exactly.
    return CheckedWhole<Integer>(static_cast<double>(WholeUnitsHalfEven(value)));
}

Decimal ParseOrMismatch(std::string_view text) {
    if (auto d = ParseDecimal(text)) {
        return *d;
    }
    throw TypeMismatchError();
}

Currency RoundCurrency(Currency value, int decimals, Rounding rounding) {
    if (decimals < 0 || decimals > 22) {
        throw InvalidCallError();
    }
    // A Currency has four decimals, so there is nothing left to round; returning here also keeps
    // the power of ten below from getting a negative exponent.
    if (decimals >= 4) {
        return value;
    }
    return Currency::FromUnits(RoundUnits(value.Units(), Power10(4 - decimals), rounding));
}

// CStr's text of a decimal already rounded to the significant digits shown.
std::string GeneralText(const Decimal& d, int significantDigits) {
    const int exponent = d.point - 1;
    // Plain notation is used for exponents from -4 up to the digits shown. With 15 digits, 0.0001
    // stays plain but 0.0000125 becomes "1,25E-05", and 1 followed by 15 zeros becomes "1E+15".
    if (d.IsZero() || (exponent >= -4 && exponent < significantDigits)) {
        return FixedText(d);
    }
    std::string out = d.negative ? "-" : "";
    out += d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        out += "," + d.digits.substr(1);
    }
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + e;
}

} // namespace

std::int16_t CInt(double value) {
    return RoundedWhole<std::int16_t>(value);
}

std::int16_t CInt(Currency value) {
    return RoundedWhole<std::int16_t>(value);
}

std::int16_t CInt(std::string_view text) {
    // Text takes the route through a double, so it is rounded like a number: "2,5" gives 2.
    return CInt(CDbl(text));
}

std::int32_t CLng(double value) {
    return RoundedWhole<std::int32_t>(value);
}

std::int32_t CLng(Currency value) {
    return RoundedWhole<std::int32_t>(value);
}

std::int32_t CLng(std::string_view text) {
    return CLng(CDbl(text));
}

double Int(double value) {
    return std::floor(value);
}

Currency Int(Currency value) {
    const std::int64_t units = value.Units();
    std::int64_t whole = units / Currency::kScale;
    // Division truncates, so a negative amount with a fraction needs one less: Int of -1.50 is -2,
    // where Fix gives -1.
    if (units % Currency::kScale < 0) {
        --whole;
    }
    return Currency::FromUnits(whole * Currency::kScale);
}

double Fix(double value) {
    return std::trunc(value);
}

Currency Fix(Currency value) {
    return Currency::FromUnits(value.Units() / Currency::kScale * Currency::kScale);
}

double Round(double value, int decimals) {
    if (decimals < 0 || decimals > 22) {
        throw InvalidCallError();
    }
    return RoundHalfEven(value, decimals);
}

Currency Round(Currency value, int decimals) {
    return RoundCurrency(value, decimals, Rounding::HalfEven);
}

Currency RoundHalfAwayFromZero(Currency value, int decimals) {
    return RoundCurrency(value, decimals, Rounding::HalfAwayFromZero);
}

float CSng(double value) {
    RequireFinite(value);
    const auto f = static_cast<float>(value);
    RequireFinite(f); // beyond the float's range
    return f;
}

float CSng(Currency value) {
    return ToFloat(DecimalFromCurrency(value));
}

float CSng(std::string_view text) {
    return ToFloat(ParseOrMismatch(text));
}

double CDbl(double value) {
    return value;
}

double CDbl(Currency value) {
    return value.ToDouble();
}

double CDbl(Date value) {
    return value.Serial();
}

double CDbl(std::string_view text) {
    return ToDouble(ParseOrMismatch(text));
}

Currency CCur(double value) {
    return Currency::FromDouble(value);
}

Currency CCur(std::string_view text) {
    return ToCurrency(ParseOrMismatch(text));
}

namespace {

// Reads Val's number: characters are taken one at a time, skipping blanks, tabs and line
// feeds wherever they stand.
class ValReader {
public:
    explicit ValReader(std::string_view text) : text_(text) {}

    // Moves past blanks before looking, so "1 234" reads as 1234. The end of the text gives '\0',
    // which matches no test in Val and so ends its loops. Take drops one character without
    // looking, and must therefore follow a Peek.
    char Peek() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n')) {
            ++pos_;
        }
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    void Take() { ++pos_; }
    std::size_t Position() const { return pos_; }
    void Rewind(std::size_t pos) { pos_ = pos; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// Reading stops at the first character that does not fit, without an error: "12abc" gives 12 and
// text without leading digits gives 0. Only the point separates decimals here, so "1,5" gives 1.
double Val(std::string_view text) {
    ValReader r(text);
    Decimal d;
    if (r.Peek() == '-' || r.Peek() == '+') {
        d.negative = r.Peek() == '-';
        r.Take();
    }
    int integerDigits = 0;
    while (IsDigit(r.Peek())) {
        d.digits += r.Peek();
        ++integerDigits;
        r.Take();
    }
    if (r.Peek() == '.') {
        r.Take();
        while (IsDigit(r.Peek())) {
            d.digits += r.Peek();
            r.Take();
        }
    }
    long exponent = 0;
    const char e = r.Peek();
    if (!d.digits.empty() && (e == 'e' || e == 'E' || e == 'd' || e == 'D')) {
        const std::size_t before = r.Position();
        r.Take();
        bool negativeExponent = false;
        if (r.Peek() == '-' || r.Peek() == '+') {
            negativeExponent = r.Peek() == '-';
            r.Take();
        }
        bool any = false;
        while (IsDigit(r.Peek())) {
            // The cap keeps a long run of exponent digits from overflowing the long; it is still
            // far beyond what a double can hold.
            exponent = std::min(exponent * 10 + (r.Peek() - '0'), 100000L);
            any = true;
            r.Take();
        }
        // A marker with no digits after it is not an exponent, so "12E" is 12.
        if (!any) {
            exponent = 0;
            r.Rewind(before);
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    if (d.digits.empty()) {
        return 0.0;
    }
    // Bring the digits to the form ParseDecimal gives: through the exact reader.
    std::string canonical = d.negative ? "-" : "";
    // Rewrites the number with a comma: "1.5e3" has digits "15" with one before the point and
    // becomes "1,5E3". The result is dereferenced unchecked, so ParseDecimal must accept an empty
    // side of the comma, as in ",5E0" or "5,E0".
    canonical += d.digits.substr(0, static_cast<std::size_t>(integerDigits));
    canonical += ",";
    canonical += d.digits.substr(static_cast<std::size_t>(integerDigits));
    canonical += "E" + std::to_string(exponent);
    return ToDouble(*ParseDecimal(canonical));
}

bool IsNumeric(std::string_view text) {
    const auto d = ParseDecimal(text);
    if (!d) {
        return false;
    }
    // Well-formed text can still be too large for a double. It counts as not numeric, so a true
    // answer means CDbl can convert the text.
    try {
        ToDouble(*d);
    } catch (const OverflowError&) {
        return false;
    }
    return true;
}

std::string CStr(double value) {
    // Fifteen digits hide the binary tail of a double: 0.1 + 0.2 comes out as 0.3. The float
    // version shows seven for the same reason.
    return GeneralText(DecimalFromDouble(value, 15), 15);
}

std::string CStr(float value) {
    return GeneralText(DecimalFromDouble(static_cast<double>(value), 7), 7);
}

std::string CStr(std::int64_t value) {
    return std::to_string(value);
}

std::string CStr(int value) {
    return std::to_string(value);
}

std::string CStr(Currency value) {
    return value.ToString();
}

std::string CStr(Date value) {
    const DateParts p = Split(value);
    char buffer[40];
    const bool hasDay = value.DatePart().Serial() != 0.0;
    const bool hasTime = value.TimePart().Serial() != 0.0;
    // A value without a day is written as a time alone, so the zero date gives "00:00:00"; a
    // midnight is written as a date alone.
    if (!hasDay) {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", p.hour, p.minute, p.second);
    } else if (!hasTime) {
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", p.day, p.month, p.year);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", p.day, p.month,
                      p.year, p.hour, p.minute, p.second);
    }
    return buffer;
}

std::string CStr(bool value) {
    return value ? "Verdadero" : "Falso";
}

std::string CStr(std::string_view text) {
    return std::string(text);
}

// Without this overload a string literal would choose the bool version, since pointer to bool is a
// standard conversion and beats the one to string_view. The pointer must not be null.
std::string CStr(const char* text) {
    return std::string(text);
}

} // namespace basic
