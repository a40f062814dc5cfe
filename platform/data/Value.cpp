/*
 * Converts a stored value to the type the caller asks for, reporting failures as DbError. Numeric
 * reads meet in AsDouble, but whole numbers skip it where a double could lose digits; AsLong and
 * AsInteger then narrow the result of AsInt64. ParseNumber and RealText are the two directions
 * between text and real numbers, both using a decimal comma.
 */
#include "platform/data/Value.h"

#include "platform/data/DbError.h"
#include "platform/data/TextFold.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace data {
namespace {

// [[noreturn]] on these helpers lets a function that returns a value end in a call to one, and
// lets a switch case end without a break.
[[noreturn]] void ThrowNull() {
    throw DbError(errors::kInvalidNull, "Uso no válido de Null.");
}

[[noreturn]] void ThrowMismatch(std::string_view what) {
    throw DbError(errors::kTypeMismatch,
                  "No coinciden los tipos: \"" + std::string(what) + "\" no es " + "válido.");
}

[[noreturn]] void ThrowOverflow() {
    throw DbError(errors::kOverflow, "Desbordamiento.");
}

// Line breaks are not trimmed, so a number followed by one is refused by ParseNumber.
std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Reads a number written with a decimal comma ("1,5", "1.234,5") or a decimal point when the
// text has no comma ("1.5"), whatever the process locale.
std::optional<double> ParseNumber(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) {
        return std::nullopt;
    }
    std::string plain;
    // Must be known before the loop, since grouping points come before the comma. "1.234,5"
    // becomes 1234.5, but "1.234", having no comma, is read as 1.234.
    const bool hasComma = text.find(',') != std::string_view::npos;
    for (char c : text) {
        if (hasComma && c == '.') {
            continue; // grouping
        }
        plain += (c == ',') ? '.' : c;
    }
    const char* first = plain.data();
    // std::from_chars accepts a leading minus but not a plus.
    if (*first == '+') {
        ++first;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(first, plain.data() + plain.size(), value);
    // The whole text must be used up: "12abc" stops early, and so does "1,2,3" at its second
    // comma. A number out of double's range also gives no value, so callers report a type
    // mismatch, not an overflow.
    if (ec != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return value;
}

std::int64_t RoundToWhole(double d) {
    const double r = std::nearbyint(d); // the default rounding mode is half to even
    // Converting an out-of-range double to an integer is undefined, so the limits sit slightly
    // inside the 64-bit range. NaN would pass both comparisons and is caught by isfinite.
    if (!std::isfinite(r) || r < -9.2233720368547e18 || r > 9.2233720368547e18) {
        ThrowOverflow();
    }
    return static_cast<std::int64_t>(r);
}

template <class Int> Int Narrow(std::int64_t i) {
    if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) {
        ThrowOverflow();
    }
    return static_cast<Int>(i);
}

// A real number as its text conversion shows it: up to 15 significant digits and
// a decimal comma.
std::string RealText(double d) {
    // Fifteen digits hide binary noise: 0.1 + 0.2 shows as "0,3". Large values keep an exponent,
    // as in "1E+20".
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, 15);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    for (char& c : text) {
        if (c == '.') {
            c = ',';
        } else if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

} // namespace

Value::Value(unsigned long i) {
    // Where unsigned long has 64 bits, its upper half does not fit the signed storage.
    if (i > static_cast<unsigned long>(std::numeric_limits<std::int64_t>::max())) {
        ThrowOverflow();
    }
    v_ = static_cast<std::int64_t>(i);
}

Value::Value(basic::Date date) : v_(basic::ToIsoText(date)) {}

std::string Value::AsText() const {
    // GetType is the variant's index, so the pointer read in each case is not null. This holds
    // only while the Type enumerators and the variant's alternatives keep the same order.
    switch (GetType()) {
    case Type::Null:
        return {};
    case Type::Integer:
        return std::to_string(*IfInteger());
    case Type::Real:
        return RealText(*IfReal());
    case Type::Text:
        return *IfText();
    case Type::Blob:
        return std::string(IfBlob()->begin(), IfBlob()->end());
    }
    return {};
}

std::int64_t Value::AsInt64() const {
    // Going through double would change whole numbers beyond 2^53: 9007199254740993 would come
    // back as 9007199254740992.
    if (const auto* i = IfInteger()) {
        return *i;
    }
    return RoundToWhole(AsDouble());
}

std::int32_t Value::AsLong() const {
    return Narrow<std::int32_t>(AsInt64());
}

// Rounding comes before the range check: 32766.5 gives 32766, while 32767.5 rounds to 32768 and
// overflows.
std::int16_t Value::AsInteger() const {
    return Narrow<std::int16_t>(AsInt64());
}

double Value::AsDouble() const {
    switch (GetType()) {
    case Type::Integer:
        return static_cast<double>(*IfInteger());
    case Type::Real:
        return *IfReal();
    case Type::Text:
        if (const auto d = ParseNumber(*IfText())) {
            return *d;
        }
        ThrowMismatch(*IfText());
    case Type::Blob:
        ThrowMismatch("(datos binarios)");
    case Type::Null:
        break;
    }
    ThrowNull();
}

float Value::AsSingle() const {
    const double d = AsDouble();
    // Only finite values can overflow here; infinities and NaN pass through to float.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
        ThrowOverflow();
    }
    return static_cast<float>(d);
}

basic::Currency Value::AsCurrency() const {
    if (const auto* i = IfInteger()) {
        // Dividing the limits instead of multiplying the value keeps the check itself from
        // overflowing. This path stays in integers and is exact.
        if (*i > std::numeric_limits<std::int64_t>::max() / basic::Currency::kScale ||
            *i < std::numeric_limits<std::int64_t>::min() / basic::Currency::kScale) {
            ThrowOverflow();
        }
        return basic::Currency::FromUnits(*i * basic::Currency::kScale);
    }
    try {
        return basic::Currency::FromDouble(AsDouble());
    } catch (const std::overflow_error&) {
        ThrowOverflow();
    }
}

basic::Date Value::AsDate() const {
    if (const auto* text = IfText()) {
        // The ISO form comes first because dates are stored that way; ParseDate is the fallback
        // for other spellings. Text is not tried as a serial number.
        if (auto d = basic::FromIsoText(*text)) {
            return *d;
        }
        if (auto d = basic::ParseDate(*text)) {
            return *d;
        }
        ThrowMismatch(*text);
    }
    return basic::Date(AsDouble()); // a number is the serial date; Null and bytes are errors
}

bool Value::AsBool() const {
    switch (GetType()) {
    case Type::Null:
        return false;
    case Type::Integer:
        return *IfInteger() != 0;
    case Type::Real:
        return *IfReal() != 0.0;
    // Words are tried before numbers, so "Falso" and "0,0" are both false and "2" is true. Empty
    // text is neither and is a mismatch, unlike Null, which reads as false.
    case Type::Text: {
        const std::string_view t = TrimBlanks(*IfText());
        if (text::EqualNoCase(t, "true") || text::EqualNoCase(t, "verdadero")) {
            return true;
        }
        if (text::EqualNoCase(t, "false") || text::EqualNoCase(t, "falso")) {
            return false;
        }
        if (const auto d = ParseNumber(t)) {
            return *d != 0.0;
        }
        ThrowMismatch(*IfText());
    }
    case Type::Blob:
        ThrowMismatch("(datos binarios)");
    }
    return false;
}

Bytes Value::AsBytes() const {
    switch (GetType()) {
    case Type::Null:
        return {};
    case Type::Blob:
        return *IfBlob();
    // Numbers give the characters of their text, not their binary form: 12 yields two bytes, "1"
    // and "2".
    default: {
        const std::string text = AsText();
        return Bytes(text.begin(), text.end());
    }
    }
}

} // namespace data
