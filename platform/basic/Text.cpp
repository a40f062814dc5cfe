/*
 * Text functions that count in characters over UTF-8 bytes, with positions starting at 1. Slicing
 * goes through Chars, which maps character indexes to byte offsets; searching and comparing go
 * through Folded, which turns both texts into code points so that an index is a character
 * position. Replace uses both and relies on their indexes agreeing. Negative counts and starts
 * below 1 are refused with InvalidCallError, save the -1 that InStrRev and Replace accept, while a
 * start beyond the end gives an empty text or 0.
 */
#include "platform/basic/Text.h"

#include "platform/basic/Errors.h"
#include "platform/basic/Windows1252.h"

#include <vector>

namespace basic {
namespace {

// A text split into characters: the byte offset of each, plus one past the end.
struct Chars {
    // Only a view is held, so the text passed in must outlive the object.
    std::string_view text;
    std::vector<std::size_t> offsets;
    std::u32string codePoints;

    explicit Chars(std::string_view t) : text(t) {
        for (std::size_t i = 0; i < t.size();) {
            const Utf8Unit u = DecodeUtf8At(t, i);
            offsets.push_back(i);
            codePoints += u.codePoint;
            i += u.length;
        }
        // The closing offset lets Slice end at the last character and makes Slice(0, 0) valid on
        // an empty text: "año" has offsets 0, 1, 3 and 4.
        offsets.push_back(t.size());
    }
    std::int64_t Count() const { return static_cast<std::int64_t>(codePoints.size()); }
    // The characters [first, first + count) as bytes (0-based, already clamped).
    std::string Slice(std::int64_t first, std::int64_t count) const {
        const std::size_t from = offsets[static_cast<std::size_t>(first)];
        const std::size_t to = offsets[static_cast<std::size_t>(first + count)];
        return std::string(text.substr(from, to - from));
    }
};

void RequireNonNegative(std::int64_t n) {
    if (n < 0) {
        throw InvalidCallError();
    }
}

// Only the space counts, not tabs. Testing single bytes is enough, since 0x20 never occurs inside
// a multi-byte UTF-8 character.
bool IsBlank(unsigned char c) {
    return c == ' ';
}

// Folding maps one character to one character, so a position found in folded text is also a
// position in the original.
char32_t Fold(char32_t c, Compare compare) {
    return compare == Compare::Text ? UCaseChar(c) : c;
}

std::u32string Folded(std::string_view text, Compare compare) {
    std::u32string cps = ToCodePoints(text);
    for (char32_t& c : cps) {
        c = Fold(c, compare);
    }
    return cps;
}

// Near the end compare takes a shorter piece, which cannot equal the sought text, so callers need
// only keep the index within the text.
bool MatchesAt(const std::u32string& text, std::size_t at, const std::u32string& sought) {
    return text.compare(at, sought.size(), sought) == 0;
}

// Letter pairs outside ASCII and the Latin-1 block that Windows-1252 holds.
struct CasePair {
    char32_t lower, upper;
};
constexpr CasePair kExtraPairs[] = {
    {0x0161, 0x0160}, {0x0153, 0x0152}, {0x017E, 0x017D}, {0x00FF, 0x0178}};

// Bytes that do not decode, and characters the map leaves alone, are copied as they were rather
// than encoded again.
template <typename Map> std::string MapChars(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Unit u = DecodeUtf8At(text, i);
        const char32_t mapped = u.valid ? map(u.codePoint) : u.codePoint;
        if (!u.valid || mapped == u.codePoint) {
            out.append(text.substr(i, u.length));
        } else {
            AppendUtf8(out, mapped);
        }
        i += u.length;
    }
    return out;
}

} // namespace

std::int64_t Len(std::string_view text) {
    std::int64_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) {
        i += DecodeUtf8At(text, i).length;
    }
    return n;
}

std::string LTrim(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    return std::string(text.substr(i));
}

std::string RTrim(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && IsBlank(static_cast<unsigned char>(text[n - 1]))) {
        --n;
    }
    return std::string(text.substr(0, n));
}

std::string Trim(std::string_view text) {
    return LTrim(RTrim(text));
}

char32_t UCaseChar(char32_t c) {
    if (c >= 'a' && c <= 'z') {
        return c - 0x20;
    }
    // Capitals and small letters lie 0x20 apart here: "ñ" 0xF1 becomes "Ñ" 0xD1. "ß" (0xDF) falls
    // outside and stays as it is; "ÿ" (0xFF) finds its capital in kExtraPairs.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) { // Latin-1 letters; ÷ is not one
        return c - 0x20;
    }
    for (const CasePair& p : kExtraPairs) {
        if (p.lower == c) {
            return p.upper;
        }
    }
    return c;
}

char32_t LCaseChar(char32_t c) {
    if (c >= 'A' && c <= 'Z') {
        return c + 0x20;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) { // × is not a letter
        return c + 0x20;
    }
    for (const CasePair& p : kExtraPairs) {
        if (p.upper == c) {
            return p.lower;
        }
    }
    return c;
}

std::string UCase(std::string_view text) {
    return MapChars(text, UCaseChar);
}

std::string LCase(std::string_view text) {
    return MapChars(text, LCaseChar);
}

std::string Left(std::string_view text, std::int64_t n) {
    RequireNonNegative(n);
    const Chars chars(text);
    return chars.Slice(0, std::min(n, chars.Count()));
}

std::string Right(std::string_view text, std::int64_t n) {
    RequireNonNegative(n);
    const Chars chars(text);
    const std::int64_t count = std::min(n, chars.Count());
    return chars.Slice(chars.Count() - count, count);
}

std::string Mid(std::string_view text, std::int64_t start) {
    if (start < 1) {
        throw InvalidCallError();
    }
    const Chars chars(text);
    if (start > chars.Count()) {
        return {};
    }
    return chars.Slice(start - 1, chars.Count() - (start - 1));
}

std::string Mid(std::string_view text, std::int64_t start, std::int64_t length) {
    if (start < 1) {
        throw InvalidCallError();
    }
    RequireNonNegative(length);
    const Chars chars(text);
    if (start > chars.Count()) {
        return {};
    }
    // The length is cut to what remains before Slice adds it to the start, so a huge length
    // neither overflows nor runs past the end.
    return chars.Slice(start - 1, std::min(length, chars.Count() - (start - 1)));
}

std::int64_t InStr(std::string_view text, std::string_view sought, Compare compare) {
    return InStr(1, text, sought, compare);
}

std::int64_t InStr(std::int64_t start, std::string_view text, std::string_view sought,
                   Compare compare) {
    if (start < 1) {
        throw InvalidCallError();
    }
    const std::u32string t = Folded(text, compare);
    const std::u32string s = Folded(sought, compare);
    const auto length = static_cast<std::int64_t>(t.size());
    // This test comes before the one for an empty sought text, so an empty text gives 0 whatever
    // is sought.
    if (t.empty() || start > length) {
        return 0;
    }
    if (s.empty()) {
        return start;
    }
    // The search counts from 0 and the result from 1: InStr(3, "banana", "an") searches from index
    // 2, finds index 3 and returns 4.
    const std::size_t at = t.find(s, static_cast<std::size_t>(start - 1));
    return at == std::u32string::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

std::int64_t InStrRev(std::string_view text, std::string_view sought, std::int64_t start,
                      Compare compare) {
    if (start == 0 || start < -1) {
        throw InvalidCallError();
    }
    const std::u32string t = Folded(text, compare);
    const std::u32string s = Folded(sought, compare);
    const auto length = static_cast<std::int64_t>(t.size());
    if (start == -1) {
        start = length;
    }
    if (start > length) {
        return 0;
    }
    if (s.empty()) {
        return start;
    }
    if (static_cast<std::int64_t>(s.size()) > start) {
        return 0;
    }
    // A match may not reach past character start, so the latest index it can begin at is start
    // less the sought length: InStrRev("banana", "an", 4) searches back from index 2, finds index
    // 1 and returns 2.
    const std::size_t at = t.rfind(s, static_cast<std::size_t>(start) - s.size());
    return at == std::u32string::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

std::string Replace(std::string_view expression, std::string_view find,
                    std::string_view replacement, std::int64_t start, std::int64_t count,
                    Compare compare) {
    if (start < 1 || count < -1) {
        throw InvalidCallError();
    }
    const Chars chars(expression);
    if (start > chars.Count()) {
        return {};
    }
    // Characters before start are dropped from the result: Replace("banana", "a", "o", 3, 1) works
    // on "nana" and returns "nona".
    const std::string tail = chars.Slice(start - 1, chars.Count() - (start - 1));
    if (find.empty() || count == 0) {
        return tail;
    }
    const Chars tailChars(tail);
    const std::u32string t = Folded(tail, compare);
    const std::u32string f = Folded(find, compare);
    std::string out;
    std::int64_t done = 0;
    std::size_t i = 0;
    while (i < t.size()) {
        // A match is skipped whole, so matches do not overlap: replacing "aa" by "b" in "aaa"
        // gives "ba".
        if ((count == -1 || done < count) && MatchesAt(t, i, f)) {
            out.append(replacement);
            i += f.size();
            ++done;
        } else {
            // The unmatched character comes from the unfolded tail, which keeps its case under
            // Compare::Text.
            out += tailChars.Slice(static_cast<std::int64_t>(i), 1);
            ++i;
        }
    }
    return out;
}

// Order follows code points, not a dictionary: under Compare::Text "ñ" folds to 0xD1 and comes
// after "z", folded to 0x5A.
int StrComp(std::string_view a, std::string_view b, Compare compare) {
    const int c = Folded(a, compare).compare(Folded(b, compare));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string Space(std::int64_t n) {
    RequireNonNegative(n);
    return std::string(static_cast<std::size_t>(n), ' ');
}

std::string String(std::int64_t n, std::string_view character) {
    RequireNonNegative(n);
    if (character.empty()) {
        throw InvalidCallError();
    }
    const std::string_view first = character.substr(0, DecodeUtf8At(character, 0).length);
    std::string out;
    out.reserve(first.size() * static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        out.append(first);
    }
    return out;
}

std::string String(std::int64_t n, int code) {
    return String(n, Chr(code));
}

std::string Chr(int code) {
    if (code < 0 || code > 255) {
        throw InvalidCallError();
    }
    return Utf8(Windows1252ToCodePoint(static_cast<unsigned char>(code)));
}

int Asc(std::string_view text) {
    // AscW goes first because it throws on an empty text, before the line below decodes at
    // position 0.
    const char32_t c = AscW(text);
    const auto code = DecodeUtf8At(text, 0).valid ? CodePointToWindows1252(c) : std::nullopt;
    if (!code) {
        throw NotWindows1252Error(c, 1);
    }
    return *code;
}

std::string ChrW(char32_t codePoint) {
    // Surrogates and values above 0x10FFFF are not characters and have no valid UTF-8 form.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        throw InvalidCallError();
    }
    return Utf8(codePoint);
}

char32_t AscW(std::string_view text) {
    if (text.empty()) {
        throw InvalidCallError();
    }
    return DecodeUtf8At(text, 0).codePoint;
}

} // namespace basic
