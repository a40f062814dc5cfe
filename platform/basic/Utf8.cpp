/*
 * Decodes and encodes UTF-8 one code point at a time. The decoder consumes at least one byte per
 * call, even on broken input, so a loop that advances by the returned length ends. All encoding
 * here goes through AppendUtf8. A trip to code points and back doesn't restore invalid bytes: each
 * becomes U+FFFD, written as three bytes.
 */
#include "platform/basic/Utf8.h"

namespace basic {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

} // namespace

// The offset must be below text.size(), because the lead byte is read before any length check.
Utf8Unit DecodeUtf8At(std::string_view text, std::size_t offset) {
    const Utf8Unit invalid{kReplacement, 1, false};
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 could start only overlong forms, and leads above 0xF4 only values past
    // U+10FFFF, so they end as invalid along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return invalid;
    }
    if (offset + length > text.size()) {
        return invalid;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[offset + i]);
        if (!IsContinuation(b)) {
            return invalid;
        }
        value = (value << 6) | (b & 0x3F);
    }
    // Well-formed bytes can still be wrong: E0 80 80 decodes to 0, below the three-byte minimum
    // 0x800, and is rejected as overlong.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return invalid;
    }
    return {value, length, true};
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = kReplacement;
    }
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For U+00F1 the top bits give 0xC0 | 3 = C3 and the low six give 0x80 | 0x31 = B1.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf8(char32_t codePoint) {
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

std::u32string ToCodePoints(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Unit u = DecodeUtf8At(text, i);
        out += u.codePoint;
        i += u.length;
    }
    return out;
}

std::string FromCodePoints(std::u32string_view codePoints) {
    std::string out;
    for (char32_t c : codePoints) {
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace basic
