/*
 * Maps between UTF-8 and Windows-1252 through one table for codes 0x80 to 0x9F, with code and code
 * point equal everywhere else. Both directions read that same table, so they can't disagree.
 * TryToWindows1252 does the work and reports the first failure as data; ToWindows1252 turns that
 * report into an exception.
 */
#include "platform/basic/Windows1252.h"

#include "platform/basic/Errors.h"
#include "platform/basic/Utf8.h"

#include <array>

namespace basic {
namespace {

// Codes 0x80 to 0x9F; the five that Windows leaves undefined keep the control character of the
// same number, so that every byte goes there and back unchanged.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

char32_t Windows1252ToCodePoint(unsigned char code) {
    if (code >= 0x80 && code <= 0x9F) {
        return kHighControls[code - 0x80];
    }
    return code;
}

std::optional<unsigned char> CodePointToWindows1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<unsigned char>(codePoint);
    }
    // U+0080 to U+009F also reach this search, so U+0081 is found at index 1 and gives 0x81, while
    // U+0080 is absent and gives nothing. U+0178, at index 31, gives 0x9F.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

Windows1252Conversion TryToWindows1252(std::string_view utf8) {
    Windows1252Conversion result;
    result.bytes.reserve(utf8.size());
    std::int64_t position = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Unit unit = DecodeUtf8At(utf8, i);
        ++position;
        const auto code = unit.valid ? CodePointToWindows1252(unit.codePoint) : std::nullopt;
        if (!code) {
            result.ok = false;
            result.failingCodePoint = unit.codePoint;
            result.failingPosition = position;
            // A failed result carries no partial output.
            result.bytes.clear();
            return result;
        }
        result.bytes += static_cast<char>(*code);
        i += unit.length;
    }
    return result;
}

std::string ToWindows1252(std::string_view utf8) {
    Windows1252Conversion result = TryToWindows1252(utf8);
    if (!result.ok) {
        throw NotWindows1252Error(result.failingCodePoint, result.failingPosition);
    }
    // The move is explicit because returning a member of a local object would otherwise copy it.
    return std::move(result.bytes);
}

std::string FromWindows1252(std::string_view bytes) {
    std::string out;
    // Two bytes per code is an estimate: 0x80 becomes three bytes, and the string then grows as
    // needed.
    out.reserve(bytes.size() * 2);
    for (char b : bytes) {
        AppendUtf8(out, Windows1252ToCodePoint(static_cast<unsigned char>(b)));
    }
    return out;
}

bool IsRepresentableInWindows1252(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Unit unit = DecodeUtf8At(utf8, i);
        if (!unit.valid || !CodePointToWindows1252(unit.codePoint)) {
            return false;
        }
        i += unit.length;
    }
    return true;
}

} // namespace basic
