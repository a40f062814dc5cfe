#include "platform/data/TextFold.h"

#include "platform/basic/Text.h"
#include "platform/basic/Utf8.h"

#include <algorithm>
#include <cstdint>

namespace data::text {
namespace {

// Decodes the code point at `i` and advances past it. A byte that does not start a valid
// UTF-8 sequence (an overlong form or a surrogate included) stands for itself, so any text has
// a consistent order.
char32_t Next(std::string_view s, std::size_t& i) {
    const basic::Utf8Unit unit = basic::DecodeUtf8At(s, i);
    const char32_t c = unit.valid ? unit.codePoint : static_cast<unsigned char>(s[i]);
    i += unit.length;
    return c;
}

// The sort weight of a folded letter: accented letters weigh as their plain letter (the folded
// code point then breaks the tie), "ñ" sits just after "n".
std::uint32_t Primary(char32_t c) {
    char32_t base = c;
    if (c >= 0xE0 && c <= 0xFF) {
        static constexpr char kBase[] = "aaaaaaaceeeeiiiidnooooo\0ouuuuyty";
        if (c == 0xF1) {
            return 'n' * 2 + 1;
        }
        if (kBase[c - 0xE0] != '\0') {
            base = static_cast<unsigned char>(kBase[c - 0xE0]);
        }
    } else if (c == 0x153) {
        base = 'o';
    } else if (c == 0x161) {
        base = 's';
    } else if (c == 0x17E) {
        base = 'z';
    }
    return static_cast<std::uint32_t>(base) * 2;
}

std::u32string Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        out += basic::LCaseChar(Next(s, i));
    }
    return out;
}

bool IsAscii(std::string_view s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

} // namespace

std::string Fold(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t c = Next(text, i);
        const char32_t f = basic::LCaseChar(c);
        if (f == c) {
            out.append(text.substr(start, i - start)); // keeps undecodable bytes as they are
        } else {
            basic::AppendUtf8(out, f);
        }
    }
    return out;
}

int Compare(std::string_view a, std::string_view b) {
    if (IsAscii(a) && IsAscii(b)) {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t k = 0; k < n; ++k) {
            const char x = AsciiLower(a[k]);
            const char y = AsciiLower(b[k]);
            if (x != y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
            }
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    // First the letters' weights, then (for texts that differ only in accents) the letters.
    int tie = 0;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = basic::LCaseChar(Next(a, i));
        const char32_t y = basic::LCaseChar(Next(b, j));
        const auto px = Primary(x);
        const auto py = Primary(y);
        if (px != py) {
            return px < py ? -1 : 1;
        }
        if (tie == 0 && x != y) {
            tie = x < y ? -1 : 1;
        }
    }
    if (i < a.size() || j < b.size()) {
        return i < a.size() ? 1 : -1;
    }
    return tie;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[j]);
        if (x < 0x80 && y < 0x80) {
            if (AsciiLower(a[i]) != AsciiLower(b[j])) {
                return false;
            }
            ++i;
            ++j;
        } else if (basic::LCaseChar(Next(a, i)) != basic::LCaseChar(Next(b, j))) {
            return false;
        }
    }
    return i == a.size() && j == b.size();
}

bool Like(std::string_view pattern, std::string_view text, char32_t escape) {
    const std::u32string p = Decode(pattern);
    const std::u32string t = Decode(text);
    const char32_t esc = basic::LCaseChar(escape);
    // Greedy match with one backtrack point: the last "%" seen.
    std::size_t pi = 0, ti = 0;
    std::size_t starP = std::u32string::npos, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && escape != 0 && p[pi] == esc && pi + 1 < p.size()) {
            if (p[pi + 1] == t[ti]) {
                pi += 2;
                ++ti;
                continue;
            }
        } else if (pi < p.size() && p[pi] == U'%') {
            starP = pi++;
            starT = ti;
            continue;
        } else if (pi < p.size() && (p[pi] == U'_' || p[pi] == t[ti])) {
            ++pi;
            ++ti;
            continue;
        }
        if (starP == std::u32string::npos) {
            return false;
        }
        pi = starP + 1;
        ti = ++starT;
    }
    while (pi < p.size() && p[pi] == U'%') {
        ++pi;
    }
    return pi == p.size();
}

} // namespace data::text
