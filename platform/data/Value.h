#pragma once
// One value of a field or a parameter, as the database stores it: Null, a whole number, a
// real number, a text or bytes. Dates, money and yes/no values are stored in these forms
// (dates as "YYYY-MM-DD HH:MM:SS" text, money as a real number, yes/no as 0 or 1), and the
// typed reads convert back to what the caller needs, as the runtime's conversions do.

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace data {

using Bytes = std::vector<std::uint8_t>;

class Value {
public:
    enum class Type { Null, Integer, Real, Text, Blob };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(std::int64_t{b ? 1 : 0}) {}
    Value(int i) : v_(std::int64_t{i}) {}
    Value(long i) : v_(std::int64_t{i}) {}
    Value(long long i) : v_(static_cast<std::int64_t>(i)) {}
    Value(unsigned i) : v_(std::int64_t{i}) {}
    Value(unsigned long i);
    Value(double d) : v_(d) {}
    Value(float f) : v_(static_cast<double>(f)) {}
    Value(const char* text) : v_(std::string(text)) {}
    Value(std::string text) : v_(std::move(text)) {}
    Value(std::string_view text) : v_(std::string(text)) {}
    Value(Bytes bytes) : v_(std::move(bytes)) {}
    // A date is stored as its "YYYY-MM-DD HH:MM:SS" text.
    Value(basic::Date date);
    // Money is stored as a real number (four decimals at most).
    Value(basic::Currency money) : v_(money.ToDouble()) {}

    static Value Null() { return Value(); }

    Type GetType() const { return static_cast<Type>(v_.index()); }
    bool IsNull() const { return GetType() == Type::Null; }

    // Typed reads. A Null reads as "" for text, False for yes/no and empty bytes; as a number
    // or a date it is error 94 (invalid use of Null). A text that is not a number (or a date)
    // is error 13; a number out of the type's range is error 6. Real numbers become whole
    // numbers rounded half to even.
    std::string AsText() const;
    std::int64_t AsInt64() const;
    std::int32_t AsLong() const;
    std::int16_t AsInteger() const;
    double AsDouble() const;
    float AsSingle() const;
    basic::Currency AsCurrency() const;
    basic::Date AsDate() const;
    bool AsBool() const;
    Bytes AsBytes() const;

    // The stored form, for the few places that need it as it is.
    const std::int64_t* IfInteger() const { return std::get_if<std::int64_t>(&v_); }
    const double* IfReal() const { return std::get_if<double>(&v_); }
    const std::string* IfText() const { return std::get_if<std::string>(&v_); }
    const Bytes* IfBlob() const { return std::get_if<Bytes>(&v_); }

    friend bool operator==(const Value&, const Value&) = default;

private:
    std::variant<std::monostate, std::int64_t, double, std::string, Bytes> v_;
};

} // namespace data
