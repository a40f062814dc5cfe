#include "platform/data/TextFold.h"

#include <algorithm>
#include <cstdint>

namespace data::text {
namespace {

// Decodes the code point at `i` and advances past it. A byte that does not start a valid
// UTF-8 sequence stands for itself, so any text has a consistent order.
char32_t Next(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        ++i;
        return b0;
    }
    if (i + extra >= s.size()) {
        ++i;
        return b0;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return b0;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return c;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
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
        out += FoldCase(Next(s, i));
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

char32_t FoldCase(char32_t c) {
    if (c < 0x80) {
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 32;
    }
    switch (c) {
    case 0x152: // Œ
    case 0x160: // Š
    case 0x17D: // Ž
        return c + 1;
    case 0x178: // Ÿ
        return 0xFF;
    default:
        return c;
    }
}

std::string Fold(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t c = Next(text, i);
        const char32_t f = FoldCase(c);
        if (f == c) {
            out.append(text.substr(start, i - start)); // keeps undecodable bytes as they are
        } else {
            Append(out, f);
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
        const char32_t x = FoldCase(Next(a, i));
        const char32_t y = FoldCase(Next(b, j));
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
        } else if (FoldCase(Next(a, i)) != FoldCase(Next(b, j))) {
            return false;
        }
    }
    return i == a.size() && j == b.size();
}

bool Like(std::string_view pattern, std::string_view text, char32_t escape) {
    const std::u32string p = Decode(pattern);
    const std::u32string t = Decode(text);
    const char32_t esc = FoldCase(escape);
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
