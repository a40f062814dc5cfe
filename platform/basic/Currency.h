#pragma once
// The office's money value: a signed 64-bit count of ten-thousandths (four fixed decimals).
// Conversions from other numbers round half to even at the fourth decimal; sums and differences
// are exact.

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace basic {

class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    // From a whole number of pesos.
    constexpr Currency(int pesos) : units_(static_cast<std::int64_t>(pesos) * kScale) {}
    // From ten-thousandths of a peso.
    static constexpr Currency FromUnits(std::int64_t units) {
        Currency c;
        c.units_ = units;
        return c;
    }
    // CCur: the number rounded half to even at four decimals (0.00005 -> 0, 0.00015 -> 0.0002).
    // Throws OverflowError (a std::overflow_error, error 6) outside the currency range.
    static Currency FromDouble(double value);
    // Reads "1234,56", "-0,5", "1.234,56" (decimal comma, "." grouping), "$ 1234,50" (the
    // money text of the screens) or "1234.56" when the text has a single point and no comma
    // (basic::ParseDecimal), rounded half to even at four decimals on all its digits; nothing
    // for a text that is not a number or lies beyond the currency range.
    static std::optional<Currency> Parse(std::string_view text);

    constexpr std::int64_t Units() const { return units_; }
    double ToDouble() const { return static_cast<double>(units_) / kScale; }

    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr auto operator<=>(Currency, Currency) = default;

    Currency operator-() const { return FromUnits(-units_); }
    Currency& operator+=(Currency o);
    Currency& operator-=(Currency o);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    // Sums, differences and products raise OverflowError outside the currency range.
    // Products keep four decimals, rounded half to even.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator*(Currency a, std::int64_t n);
    friend Currency operator*(std::int64_t n, Currency a) { return a * n; }
    // An int factor (amount * 2) is a whole number too, not a double.
    friend Currency operator*(Currency a, int n) { return a * static_cast<std::int64_t>(n); }
    friend Currency operator*(int n, Currency a) { return a * static_cast<std::int64_t>(n); }
    // Currency times a double (a rate, a part) is a double: the product is not rounded.
    friend double operator*(Currency a, double x) { return a.ToDouble() * x; }
    friend double operator*(double x, Currency a) { return a.ToDouble() * x; }
    // Quotients are doubles; convert back with FromDouble where the caller keeps currency.
    friend double operator/(Currency a, Currency b) { return a.ToDouble() / b.ToDouble(); }
    friend double operator/(Currency a, double x) { return a.ToDouble() / x; }

    // CStr as the Spanish setting shows it: decimal comma, no grouping, no trailing zeros
    // ("1234,5", "-0,25", "7").
    std::string ToString() const;

private:
    std::int64_t units_ = 0;
};

// An amount to collect (an instalment with its interest, a certificate, a deposit slip) is the
// sum of its parts (the tax, the interest, a surcharge, a fine ...), each taken to the cent when
// it is computed, a half cent going to the even cent, as the weekly declarations round what they
// declare. What is shown, printed, charged and declared are those cent values and their sum; the
// stored debt keeps its four decimals (RoundToCent(50,005) is 50,00; 50,015 gives 50,02).
Currency RoundToCent(Currency part);
Currency SumOfCents(std::initializer_list<Currency> parts);

// Rounds half to even at the given number of decimals, treating a value that is a decimal tie
// written in the double's shortest form as a tie (2.5 -> 2, 0.125 at 2 decimals -> 0.12).
double RoundHalfEven(double value, int decimals = 0);

} // namespace basic
