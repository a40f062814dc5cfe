#pragma once
// Errors of the runtime that carry their error number, so that the clerk sees "Error <number>"
// and its description at the event boundary. Each one also is the matching standard exception,
// so callers may catch either.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace basic {

// The error numbers used by this runtime.
inline constexpr int kErrInvalidCall = 5;   // "Llamada a procedimiento o argumento no válidos"
inline constexpr int kErrOverflow = 6;      // "Desbordamiento"
inline constexpr int kErrTypeMismatch = 13; // "No coinciden los tipos"

// The number of an error; mixed into the exceptions below.
class NumberedError {
public:
    explicit NumberedError(int number) : number_(number) {}
    virtual ~NumberedError() = default;
    int Number() const { return number_; }

private:
    int number_;
};

// Error 6: a value does not fit the type it is converted to.
class OverflowError : public std::overflow_error, public NumberedError {
public:
    OverflowError() : std::overflow_error("Desbordamiento"), NumberedError(kErrOverflow) {}
};

// Error 13: a text that is not a number or a date where one is needed.
class TypeMismatchError : public std::invalid_argument, public NumberedError {
public:
    TypeMismatchError()
        : std::invalid_argument("No coinciden los tipos"), NumberedError(kErrTypeMismatch) {}
};

// Error 5: an argument out of its range (a negative length, a start before 1, Chr(256) ...).
class InvalidCallError : public std::invalid_argument, public NumberedError {
public:
    InvalidCallError()
        : std::invalid_argument("Llamada a procedimiento o argumento no válidos"),
          NumberedError(kErrInvalidCall) {}
};

// A character that Windows-1252 cannot hold, met while converting a text for a file of the tax
// office. Position is the 1-based character position in the text (as InStr counts); CodePoint is
// U+FFFD when the text itself was not valid UTF-8 at that position.
class NotWindows1252Error : public std::invalid_argument, public NumberedError {
public:
    NotWindows1252Error(char32_t codePoint, std::int64_t position);
    char32_t CodePoint() const { return codePoint_; }
    std::int64_t Position() const { return position_; }

private:
    char32_t codePoint_;
    std::int64_t position_;
};

// Throws OverflowError for NaN and the infinities, which no number type of the office holds.
void RequireFinite(double value);

// The number of an error, for the "Error <number>" message at the event boundary:
// the number of a NumberedError, 7 when memory ran out, 6 for any other overflow, 13 for any
// other invalid argument and 5 for anything else.
int ErrorNumber(const std::exception& error);

} // namespace basic
