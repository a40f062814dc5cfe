#include "platform/basic/Currency.h"

#include "platform/basic/Decimal.h"
#include "platform/basic/Errors.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace basic {
namespace {

void Overflow() {
    throw OverflowError();
}

std::int64_t Checked(__int128 value) {
    if (value > std::numeric_limits<std::int64_t>::max() ||
        value < std::numeric_limits<std::int64_t>::min()) {
        Overflow();
    }
    return static_cast<std::int64_t>(value);
}

// Divides by a positive divisor rounding half to even.
__int128 DivideHalfEven(__int128 n, __int128 d) {
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) {
        r = -r;
    }
    const __int128 twice = r * 2;
    if (twice > d || (twice == d && (q % 2 != 0))) {
        q += n < 0 ? -1 : 1;
    }
    return q;
}

// Rounds a scaled value half to even; a value within a few units in the last place of a tie
// is a tie (the double could not hold the decimal tie exactly). That allowance only stands
// while the units in the last place are far below the half being judged: from 2^40 on (over
// 100 million pesos in ten-thousandths) only an exact half is a tie, and from 2^52 on every
// double is already whole. A wider allowance there took neighbouring values for ties
// (100000000000,0001 became 100000000000,0002).
double RoundScaledHalfEven(double v) {
    if (std::fabs(v) >= 4503599627370496.0) { // 2^52
        return v;
    }
    const double fl = std::floor(v);
    const double diff = v - fl;
    const double tolerance =
        std::fabs(v) < 1099511627776.0 // 2^40
            ? std::max(std::fabs(v), 1.0) * 4 * std::numeric_limits<double>::epsilon()
            : 0.0;
    if (std::fabs(diff - 0.5) <= tolerance) {
        return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
    }
    return diff < 0.5 ? fl : fl + 1.0;
}

} // namespace

Currency RoundToCent(Currency part) {
    constexpr std::int64_t kUnitsPerCent = Currency::kScale / 100;
    return Currency::FromUnits(
        Checked(DivideHalfEven(part.Units(), kUnitsPerCent) * kUnitsPerCent));
}

Currency SumOfCents(std::initializer_list<Currency> parts) {
    Currency total;
    for (const Currency part : parts) {
        total += RoundToCent(part);
    }
    return total;
}

double RoundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return RoundScaledHalfEven(value * scale) / scale;
}

Currency Currency::FromDouble(double value) {
    if (!std::isfinite(value)) {
        Overflow();
    }
    const double scaled = RoundScaledHalfEven(value * kScale);
    if (scaled >= 9.2233720368547758e18 || scaled < -9.2233720368547758e18) {
        Overflow();
    }
    return FromUnits(static_cast<std::int64_t>(scaled));
}

std::optional<Currency> Currency::Parse(std::string_view text) {
    const std::optional<Decimal> number = ParseDecimal(text);
    if (!number) {
        return std::nullopt;
    }
    try {
        return ToCurrency(*number);
    } catch (const OverflowError&) {
        return std::nullopt; // beyond the currency range: not an amount
    }
}

Currency& Currency::operator+=(Currency o) {
    units_ = Checked(static_cast<__int128>(units_) + o.units_);
    return *this;
}

Currency& Currency::operator-=(Currency o) {
    units_ = Checked(static_cast<__int128>(units_) - o.units_);
    return *this;
}

Currency operator*(Currency a, Currency b) {
    return Currency::FromUnits(
        Checked(DivideHalfEven(static_cast<__int128>(a.units_) * b.units_, Currency::kScale)));
}

Currency operator*(Currency a, std::int64_t n) {
    return Currency::FromUnits(Checked(static_cast<__int128>(a.units_) * n));
}

std::string Currency::ToString() const {
    const bool negative = units_ < 0;
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(units_)
                                                  : static_cast<unsigned long long>(units_);
    std::string text = std::to_string(magnitude / kScale);
    unsigned long long fraction = magnitude % kScale;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction + kScale).substr(1);
        while (!digits.empty() && digits.back() == '0') {
            digits.pop_back();
        }
        text += "," + digits;
    }
    return negative ? "-" + text : text;
}

} // namespace basic
