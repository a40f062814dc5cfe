#include "platform/basic/Currency.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace basic {
namespace {

void Overflow() {
    throw std::overflow_error("Desbordamiento");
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
// is a tie (the double could not hold the decimal tie exactly).
double RoundScaledHalfEven(double v) {
    const double fl = std::floor(v);
    const double diff = v - fl;
    const double tolerance =
        std::max(std::fabs(v), 1.0) * 4 * std::numeric_limits<double>::epsilon();
    if (std::fabs(diff - 0.5) <= tolerance) {
        return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
    }
    return diff < 0.5 ? fl : fl + 1.0;
}

} // namespace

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
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // The decimal mark is the comma; a lone point with no comma is read as a decimal point
    // too, as numbers written by other programs come.
    char decimal = ',';
    if (text.find(',') == std::string_view::npos && text.find('.') == text.rfind('.') &&
        text.find('.') != std::string_view::npos) {
        decimal = '.';
    }
    const char grouping = decimal == ',' ? '.' : '\0';
    __int128 whole = 0;
    __int128 fraction = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    bool anyDigit = false;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') {
            anyDigit = true;
            if (inFraction) {
                if (fractionDigits < 5) {
                    fraction = fraction * 10 + (ch - '0');
                    ++fractionDigits;
                }
            } else {
                whole = whole * 10 + (ch - '0');
                if (whole > std::numeric_limits<std::int64_t>::max() / kScale) {
                    return std::nullopt;
                }
            }
        } else if (ch == decimal && !inFraction) {
            inFraction = true;
        } else if (ch == grouping && !inFraction) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    // Keep five decimals to round the fifth half to even.
    while (fractionDigits < 5) {
        fraction *= 10;
        ++fractionDigits;
    }
    __int128 units = DivideHalfEven(whole * kScale * 10 + fraction, 10);
    return FromUnits(Checked(negative ? -units : units));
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
