/*
 * Builds the message of the Windows-1252 conversion error, rejects numbers that are not finite and
 * turns an exception into its error number, read from the exception when it carries one and
 * otherwise derived from its standard type.
 */
#include "platform/basic/Errors.h"

#include "platform/basic/Utf8.h"

#include <cmath>
#include <cstdio>
#include <new>

namespace basic {
namespace {

std::string NotWindows1252Message(char32_t codePoint, std::int64_t position) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
    if (codePoint == 0xFFFD) {
        return "El texto no es UTF-8 válido en la posición " + std::to_string(position) + ".";
    }
    return "El carácter \"" + Utf8(codePoint) + "\" (" + code + "), en la posición " +
           std::to_string(position) + " del texto, no existe en el juego de caracteres " +
           "Windows-1252.";
}

} // namespace

NotWindows1252Error::NotWindows1252Error(char32_t codePoint, std::int64_t position)
    : std::invalid_argument(NotWindows1252Message(codePoint, position)),
      NumberedError(kErrInvalidCall), codePoint_(codePoint), position_(position) {}

void RequireFinite(double value) {
    if (!std::isfinite(value)) {
        throw OverflowError();
    }
}

int ErrorNumber(const std::exception& error) {
    // This test has to come first: InvalidCallError and NotWindows1252Error are also
    // std::invalid_argument and would otherwise be reported as 13 instead of their own 5.
    if (const auto* numbered = dynamic_cast<const NumberedError*>(&error)) {
        return numbered->Number();
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return 7; // "Memoria insuficiente"
    }
    if (dynamic_cast<const std::overflow_error*>(&error) != nullptr) {
        return kErrOverflow;
    }
    if (dynamic_cast<const std::invalid_argument*>(&error) != nullptr) {
        return kErrTypeMismatch;
    }
    return kErrInvalidCall;
}

} // namespace basic
