/*
 * Turns numbers, dates, texts and booleans into text according to a pattern, with Spanish names
 * and marks. The Format overloads classify the pattern with KindOfPatternOrName and send the value
 * down a numeric or a date path, converting between number and date serial when the pattern asks
 * for the other kind. Numbers travel as Decimal: a section is picked, Tokenize and Layout sort it
 * into integer, fraction and exponent parts, and the value is scaled and rounded before its digits
 * are laid in. Dates go through TokenizeDate, ResolveMinutes and FormatDateChunks, in that order.
 */
#include "platform/basic/Format.h"

#include "platform/basic/Conversion.h"
#include "platform/basic/Decimal.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Text.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <vector>

namespace basic {
namespace {

// ---------------------------------------------------------------------------------------------
// Pattern text: sections, literals and the kind of a pattern.

// Splits a pattern at the ";" that are not quoted or escaped.
std::vector<std::string_view> Sections(std::string_view pattern) {
    // The result has at least one element, so callers may read index 0 without a check; "0;" gives
    // "0" and an empty second section. The sections are views into the pattern and must not
    // outlive it.
    std::vector<std::string_view> out;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && !quoted) {
            // Skips the escaped character, so "\;" does not split. Inside quotes a backslash is an
            // ordinary character, the same reading as in Tokenize and TokenizeDate.
            ++i;
        } else if (c == ';' && !quoted) {
            out.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(pattern.substr(std::min(start, pattern.size())));
    return out;
}

// Calls onChar(index) for each character outside quotes and escapes.
template <typename F> void ForEachPatternChar(std::string_view pattern, F onChar) {
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == '\\') {
            ++i;
        } else {
            onChar(i);
        }
    }
}

enum class PatternKind { Empty, Number, Date, Other };

PatternKind KindOf(std::string_view pattern) {
    if (pattern.empty()) {
        return PatternKind::Empty;
    }
    bool digits = false;
    bool dateLetters = false;
    ForEachPatternChar(pattern, [&](std::size_t i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        if (c == '0' || c == '#') {
            digits = true;
        } else if (std::string_view("dmyhnswqct").find(c) != std::string_view::npos) {
            dateLetters = true;
        }
    });
    // Digit placeholders win over date letters, so "0 d" is numeric. In a pattern without
    // placeholders, letters meant as plain text have to be quoted or escaped, or they can turn it
    // into a date pattern.
    if (digits) {
        return PatternKind::Number;
    }
    return dateLetters ? PatternKind::Date : PatternKind::Other;
}

std::string Lower(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The named formats ("long date", "currency" ...), by their lower-case names.
struct Named {
    std::string_view name;
    PatternKind kind;
    std::string_view pattern; // empty for the ones handled in code
};
// Names are in lower case because FindNamed lowers only the pattern it looks up. The patterns go
// through the same tokenizers as a caller's own, so "." is the decimal mark in them and comes out
// as ",".
constexpr std::array<Named, 16> kNamed{{
    {"general date", PatternKind::Date, ""},
    {"long date", PatternKind::Date, "dddddd"},
    {"medium date", PatternKind::Date, "dd-mmm-yy"},
    {"short date", PatternKind::Date, "ddddd"},
    {"long time", PatternKind::Date, "ttttt"},
    {"medium time", PatternKind::Date, "hh:mm AMPM"},
    {"short time", PatternKind::Date, "hh:mm"},
    {"general number", PatternKind::Number, ""},
    {"currency", PatternKind::Number, "\\$ #,##0.00"},
    {"fixed", PatternKind::Number, "0.00"},
    {"standard", PatternKind::Number, "#,##0.00"},
    {"percent", PatternKind::Number, "0.00%"},
    {"scientific", PatternKind::Number, "0.00E+00"},
    {"yes/no", PatternKind::Number, ""},
    {"true/false", PatternKind::Number, ""},
    {"on/off", PatternKind::Number, ""},
}};

const Named* FindNamed(std::string_view pattern) {
    const std::string lower = Lower(pattern);
    for (const Named& n : kNamed) {
        if (n.name == lower) {
            return &n;
        }
    }
    return nullptr;
}

// Names go first because they contain pattern letters themselves: "standard" or "currency" read
// letter by letter would count as a date pattern.
PatternKind KindOfPatternOrName(std::string_view pattern) {
    if (const Named* n = FindNamed(pattern)) {
        return n->kind;
    }
    return KindOf(pattern);
}

// ---------------------------------------------------------------------------------------------
// Numeric patterns.

enum class TokenKind { Zero, Hash, DecimalMark, Comma, Percent, Exponent, Literal };

struct Token {
    TokenKind kind;
    std::string text; // literal text; "+" or "-" for the exponent
};

// Cuts a numeric section into tokens from left to right, merging neighbouring literal characters
// into one. Whether a comma groups, scales or marks decimals is not settled here but in
// ReadSpanishDecimalComma and Layout.
std::vector<Token> Tokenize(std::string_view section) {
    std::vector<Token> tokens;
    auto literal = [&](std::string_view text) {
        if (!tokens.empty() && tokens.back().kind == TokenKind::Literal) {
            tokens.back().text.append(text);
        } else {
            tokens.push_back({TokenKind::Literal, std::string(text)});
        }
    };
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '"') {
            const std::size_t end = section.find('"', i + 1);
            const std::size_t stop = end == std::string_view::npos ? section.size() : end;
            literal(section.substr(i + 1, stop - i - 1));
            i = stop;
        } else if (c == '\\') {
            if (i + 1 < section.size()) {
                // The whole UTF-8 character is taken, so that an escaped "€" is copied complete. A
                // backslash at the very end of the section adds nothing.
                const std::size_t length = DecodeUtf8At(section, i + 1).length;
                literal(section.substr(i + 1, length));
                i += length;
            }
        } else if (c == '0') {
            tokens.push_back({TokenKind::Zero, {}});
        } else if (c == '#') {
            tokens.push_back({TokenKind::Hash, {}});
        } else if (c == '.') {
            tokens.push_back({TokenKind::DecimalMark, {}});
        } else if (c == ',') {
            tokens.push_back({TokenKind::Comma, {}});
        } else if (c == '%') {
            tokens.push_back({TokenKind::Percent, {}});
        } else if ((c == 'E' || c == 'e') && i + 2 < section.size() &&
                   (section[i + 1] == '+' || section[i + 1] == '-') &&
                   (section[i + 2] == '0' || section[i + 2] == '#')) {
            // An E counts as an exponent only with a sign and a placeholder behind it, as in
            // "E+0"; otherwise it is literal text. The sign is consumed here and the placeholder
            // is left for the next round, so the exponent part has at least one placeholder.
            tokens.push_back({TokenKind::Exponent, std::string(1, section[i + 1])});
            ++i;
        } else {
            const std::size_t length = DecodeUtf8At(section, i).length;
            literal(section.substr(i, length));
            i += length - 1;
        }
    }
    return tokens;
}

bool IsPlaceholder(const Token& t) {
    return t.kind == TokenKind::Zero || t.kind == TokenKind::Hash;
}

// A pattern written with the Spanish decimal comma, such as "0,00" or "#0,0": no "." at all
// and a single "," followed by other than three digit placeholders. Read by the general rule, a
// "," between digit placeholders asks for grouping, so "0,00" would give "000" for zero; the
// screens of the office show amounts as "0,00" and "1234,50", which is what such a pattern was
// written for, so here that "," is the decimal mark. "#,###" and "0,000" keep their grouping
// meaning.
void ReadSpanishDecimalComma(std::vector<Token>& tokens) {
    std::optional<std::size_t> comma;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // With an explicit "." or an exponent in the pattern, commas keep the general meaning of
        // grouping or scaling.
        if (tokens[i].kind == TokenKind::DecimalMark || tokens[i].kind == TokenKind::Exponent) {
            return;
        }
        if (tokens[i].kind == TokenKind::Comma) {
            if (comma) {
                return;
            }
            comma = i;
        }
    }
    if (!comma || *comma == 0 || !IsPlaceholder(tokens[*comma - 1])) {
        return;
    }
    // In "#0,00" two placeholders follow, so the comma becomes the decimal mark; in "#,##0" three
    // follow and it stays a grouping comma. A literal ends the count.
    std::size_t after = 0;
    for (std::size_t i = *comma + 1; i < tokens.size() && IsPlaceholder(tokens[i]); ++i) {
        ++after;
    }
    if (after != 3) {
        tokens[*comma].kind = TokenKind::DecimalMark;
    }
}

// What Layout has understood of one section. Commas survive only as grouping and thousandsScaling,
// while percent signs are kept both as a count, for scaling the value, and as literals, for
// showing them.
struct NumberLayout {
    std::vector<Token> integerPart; // placeholders, literals (commas removed)
    std::vector<Token> fractionPart;
    std::vector<Token> exponentPart;
    bool hasDecimalMark = false;
    bool grouping = false;
    int thousandsScaling = 0;
    int percents = 0;
    std::string exponentSign; // "+" or "-" when the exponent form is used
};

// Sorts the tokens into parts, moving from Integer to Fraction at the first decimal mark and to
// Exponent at the first exponent, and not back again. The cases that use continue have dealt with
// their token themselves; those that break reach the push at the foot of the loop.
NumberLayout Layout(std::string_view section) {
    std::vector<Token> tokens = Tokenize(section);
    ReadSpanishDecimalComma(tokens);
    NumberLayout layout;
    enum { Integer, Fraction, Exponent } part = Integer;
    // The meaning of a comma depends on what comes next. If another integer placeholder follows,
    // it asks for grouping; if the integer part ends first, each pending comma divides the value
    // by a thousand. "#,##0," therefore groups and scales once, and 1234567 comes out as "1.235".
    int pendingCommas = 0; // commas after the last integer placeholder seen
    for (const Token& t : tokens) {
        switch (t.kind) {
        case TokenKind::Comma:
            if (part == Integer) {
                ++pendingCommas;
            }
            continue;
        case TokenKind::Percent:
            ++layout.percents;
            (part == Integer    ? layout.integerPart
             : part == Fraction ? layout.fractionPart
                                : layout.exponentPart)
                .push_back({TokenKind::Literal, "%"});
            continue;
        case TokenKind::DecimalMark:
            if (part == Integer) {
                part = Fraction;
                layout.hasDecimalMark = true;
                layout.thousandsScaling += pendingCommas;
                pendingCommas = 0;
                continue;
            }
            (part == Fraction ? layout.fractionPart : layout.exponentPart)
                .push_back({TokenKind::Literal, "."});
            continue;
        case TokenKind::Exponent:
            if (part == Exponent) {
                layout.exponentPart.push_back({TokenKind::Literal, "E" + t.text});
                continue;
            }
            if (part == Integer) {
                layout.thousandsScaling += pendingCommas;
                pendingCommas = 0;
            }
            part = Exponent;
            layout.exponentSign = t.text;
            continue;
        case TokenKind::Zero:
        case TokenKind::Hash:
            if (part == Integer && pendingCommas > 0) {
                // A comma in front of the first placeholder has nothing to separate, so it is
                // dropped without switching grouping on.
                bool anyBefore = false;
                for (const Token& p : layout.integerPart) {
                    anyBefore = anyBefore || IsPlaceholder(p);
                }
                layout.grouping = layout.grouping || anyBefore;
                pendingCommas = 0;
            }
            break;
        case TokenKind::Literal:
            break;
        }
        (part == Integer    ? layout.integerPart
         : part == Fraction ? layout.fractionPart
                            : layout.exponentPart)
            .push_back(t);
    }
    if (part == Integer) {
        layout.thousandsScaling += pendingCommas;
    }
    return layout;
}

int CountPlaceholders(const std::vector<Token>& tokens) {
    int n = 0;
    for (const Token& t : tokens) {
        n += IsPlaceholder(t) ? 1 : 0;
    }
    return n;
}

// Placeholders from the first "0" to the end: the digits always shown.
int ForcedDigits(const std::vector<Token>& tokens) {
    // "#0#" gives 2: once a "0" has appeared, a "#" to its right is forced as well, so no gap
    // opens between the digits shown.
    int n = 0;
    bool forced = false;
    for (const Token& t : tokens) {
        forced = forced || t.kind == TokenKind::Zero;
        n += forced && IsPlaceholder(t) ? 1 : 0;
    }
    return n;
}

// The integer digits laid into the placeholders from the right; extra digits go with the first
// placeholder, "." between thousands when grouping. With no placeholder at all (".00") the
// digits stand after the literals, just before the decimal mark.
std::string LayIntegerPart(const std::vector<Token>& tokens, std::string digits, bool grouping) {
    // The padding comes before digitText is used, since that counts positions in the padded
    // string: 5 under "0,000" becomes "0005" and shows as "0.005".
    const int forced = ForcedDigits(tokens);
    if (static_cast<int>(digits.size()) < forced) {
        digits.insert(0, static_cast<std::size_t>(forced) - digits.size(), '0');
    }
    // The text of digits[index], preceded by the thousands mark that stands before it.
    auto digitText = [&](std::size_t index) {
        // The mark is attached behind the digit: in "1235" the 1 has three digits to its right and
        // yields "1.", which gives "1.235" once the pieces are joined.
        const std::size_t fromRight = digits.size() - 1 - index;
        std::string text(1, digits[index]);
        return grouping && fromRight > 0 && fromRight % 3 == 0 ? text + "." : text;
    };
    const int placeholders = CountPlaceholders(tokens);
    if (placeholders == 0) {
        std::string out;
        for (const Token& t : tokens) {
            out += t.text;
        }
        for (std::size_t i = 0; i < digits.size(); ++i) {
            out += digitText(i);
        }
        return out;
    }
    std::vector<std::string> chunks;  // right to left
    std::size_t next = digits.size(); // digits[0, next) still to lay
    int placeholderIndex = placeholders;
    // Walking from the right lines up the units with the last placeholder. With "00-00" and 12345,
    // the digits 5, 4 and 3 take one placeholder each around the "-", and the first placeholder
    // takes the remaining 2 and 1, giving "123-45".
    for (std::size_t i = tokens.size(); i-- > 0;) {
        const Token& t = tokens[i];
        if (!IsPlaceholder(t)) {
            chunks.push_back(t.text);
            continue;
        }
        --placeholderIndex;
        const std::size_t take = placeholderIndex == 0 ? next : std::min<std::size_t>(next, 1);
        for (std::size_t k = 0; k < take; ++k) {
            --next;
            chunks.push_back(digitText(next));
        }
    }
    std::string out;
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it) {
        out += *it;
    }
    return out;
}

// The decimals: a "0" always shows its digit, a "#" only up to the last significant decimal.
std::string LayFractionPart(const std::vector<Token>& tokens, const std::string& digits) {
    // With "0.0#" and 1.5 the digits are "50": the "0" shows the 5, and the "#" stands past the
    // last significant decimal and is left out, giving "1,5". The caller has to pass one digit for
    // each placeholder, because index moves on even when a digit is hidden.
    const std::size_t lastSignificant = digits.find_last_not_of('0');
    std::string out;
    std::size_t index = 0;
    for (const Token& t : tokens) {
        if (!IsPlaceholder(t)) {
            out += t.text;
            continue;
        }
        const bool shown = t.kind == TokenKind::Zero ||
                           (lastSignificant != std::string::npos && index <= lastSignificant);
        if (shown) {
            out += digits[index];
        }
        ++index;
    }
    return out;
}

std::string LayExponent(const NumberLayout& layout, int exponent) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    const int forced = ForcedDigits(layout.exponentPart);
    if (static_cast<int>(digits.size()) < forced) {
        digits.insert(0, static_cast<std::size_t>(forced) - digits.size(), '0');
    }
    std::string out = "E";
    // A negative exponent shows its "-" with either form, while "+" appears only with "E+": 5
    // gives "E+05" under "E+00" and "E05" under "E-00".
    if (exponent < 0) {
        out += "-";
    } else if (layout.exponentSign == "+") {
        out += "+";
    }
    return out + LayIntegerPart(layout.exponentPart, digits, false);
}

// Lays out a non-negative value into one section; sets isZero when nothing but zeros shows.
std::string FormatSection(Decimal value, std::string_view section, bool& isZero) {
    const NumberLayout layout = Layout(section);
    value.negative = false;
    // Scaling by a power of ten only moves the point: 0.125 with "0.0%" goes from point 0 to point
    // 2 and shows as "12,5%". Zero is left alone so that it keeps its normal form with point 0.
    if (!value.IsZero()) {
        value.point += 2 * layout.percents - 3 * layout.thousandsScaling;
    }
    const int decimals = CountPlaceholders(layout.fractionPart);
    std::string exponentText;
    if (!layout.exponentSign.empty()) {
        const int integerDigits = std::max(1, CountPlaceholders(layout.integerPart));
        int exponent = 0;
        if (!value.IsZero()) {
            // The value is shifted until it has as many integer digits as the pattern has
            // placeholders, and the exponent records the shift: 1234.5 with "0.00E+00" has point
            // 4, so the exponent is 3 and 1.2345 is left to be rounded to 1.23.
            exponent = value.point - integerDigits;
            value.point = integerDigits;
            value = Round(value, decimals, Rounding::HalfAwayFromZero);
            // Rounding can add an integer digit: 9.996 with "0.00E+00" reaches point 2, so the
            // point goes back to 1 and the exponent grows by one, showing "1,00E+01".
            if (value.point > integerDigits) { // 9.99 became 10.0
                exponent += value.point - integerDigits;
                value.point = integerDigits;
            }
        }
        exponentText = LayExponent(layout, exponent);
    } else {
        value = Round(value, decimals, Rounding::HalfAwayFromZero);
    }
    // Tested after rounding, so that the caller can leave out the minus of a value such as -0.001
    // that shows as "0,00".
    isZero = value.IsZero();
    std::string out = LayIntegerPart(layout.integerPart, value.IntegerDigits(), layout.grouping);
    // The comma is written even when the "#" behind it stay empty: 5 with "0.##" gives "5,".
    if (layout.hasDecimalMark) {
        out += ",";
        out += LayFractionPart(layout.fractionPart, value.FractionDigits(decimals));
    }
    return out + exponentText;
}

// The third section serves zero and the second negative values; where one is missing or empty, the
// first is used instead. The second section gets the value without its sign and has to show that
// itself, so "0.00;(0.00)" turns -5 into "(5,00)".
std::string FormatNumberPattern(const Decimal& value, std::string_view pattern) {
    const std::vector<std::string_view> sections = Sections(pattern);
    bool isZero = false;
    if (value.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
        return FormatSection(value, sections[2], isZero);
    }
    if (value.negative && sections.size() >= 2 && !sections[1].empty()) {
        return FormatSection(value, sections[1], isZero);
    }
    const std::string text = FormatSection(value, sections[0], isZero);
    // The minus goes before the complete text, literals included: -5 with "\$ 0" gives "-$ 5".
    return value.negative && !isZero ? "-" + text : text;
}

// CStr's form of a number known only by its decimal digits (a text read as a number).
std::string GeneralNumber(const Decimal& value) {
    return CStr(ToDouble(value));
}

// The function passed as general supplies the "general number" text and depends on where the value
// came from: integers and currency amounts use FixedText and keep their digits exactly, floating
// values and texts go back through CStr. The yes/no family tests the unrounded value for zero and
// uses no pattern.
std::string FormatNumber(const Decimal& value, std::string_view pattern,
                         std::string (*general)(const Decimal&)) {
    if (const Named* n = FindNamed(pattern); n != nullptr && n->kind == PatternKind::Number) {
        const std::string name(n->name);
        if (name == "general number") {
            return general(value);
        }
        if (name == "yes/no") {
            return value.IsZero() ? "No" : "Sí";
        }
        if (name == "true/false") {
            return value.IsZero() ? "Falso" : "Verdadero";
        }
        if (name == "on/off") {
            return value.IsZero() ? "Desactivado" : "Activado";
        }
        return FormatNumberPattern(value, n->pattern);
    }
    return FormatNumberPattern(value, pattern);
}

// ---------------------------------------------------------------------------------------------
// Date patterns.

constexpr std::array<std::string_view, 7> kDays{"domingo", "lunes",   "martes", "miércoles",
                                                "jueves",  "viernes", "sábado"};
// In the same order as kDays, Sunday first, because DayName indexes both with weekday - 1.
constexpr std::array<std::string_view, 7> kShortDays{"dom", "lun", "mar", "mié",
                                                     "jue", "vie", "sáb"};
constexpr std::array<std::string_view, 12> kMonths{
    "enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
    "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
constexpr std::array<std::string_view, 12> kShortMonths{"ene", "feb", "mar", "abr", "may", "jun",
                                                        "jul", "ago", "sep", "oct", "nov", "dic"};

// The range of dates: 01/01/100 to 31/12/9999.
void RequireDateRange(Date d) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too. The
    // upper bound is excluded, which leaves room for the times of the last day.
    if (!(d.Serial() >= -657434.0 && d.Serial() < 2958466.0)) {
        throw OverflowError();
    }
}

// The pieces a date pattern is made of. Month and Month2 are provisional until ResolveMinutes has
// run, since "m" can also mean minutes; "n" gives minutes directly.
enum class DateToken {
    Literal,
    Day,
    Day2,
    DayShortName,
    DayName,
    ShortDate,
    LongDate,
    Weekday,
    Week,
    Month,
    Month2,
    MonthShortName,
    MonthName,
    Minute,
    Minute2,
    Quarter,
    DayOfYear,
    Year2,
    Year4,
    Hour,
    Hour2,
    Second,
    Second2,
    AmPm,
    GeneralDate,
    LongTime,
};

struct DateChunk {
    DateToken token;
    std::string text; // literal text, or the AM/PM spelling ("AM/PM", "am/pm", "A/P", "AMPM")
};

std::size_t RunLength(std::string_view p, std::size_t i, char lower) {
    std::size_t n = 0;
    while (i + n < p.size() && std::tolower(static_cast<unsigned char>(p[i + n])) == lower) {
        ++n;
    }
    return n;
}

// The index i must not lie beyond the end of p, or the unsigned subtraction wraps around; word has
// to be in lower case.
bool StartsWithNoCase(std::string_view p, std::size_t i, std::string_view word) {
    if (p.size() - i < word.size()) {
        return false;
    }
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (std::tolower(static_cast<unsigned char>(p[i + k])) != word[k]) {
            return false;
        }
    }
    return true;
}

// Each round sets used to the number of bytes it covers, and the loop moves on by that amount.
// Runs longer than a known form are split: seven "d" give a long date followed by a plain day
// number.
std::vector<DateChunk> TokenizeDate(std::string_view p) {
    std::vector<DateChunk> chunks;
    auto literal = [&](std::string_view text) {
        if (!chunks.empty() && chunks.back().token == DateToken::Literal) {
            chunks.back().text.append(text);
        } else {
            chunks.push_back({DateToken::Literal, std::string(text)});
        }
    };
    for (std::size_t i = 0; i < p.size();) {
        const char c = p[i];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::size_t used = 1;
        if (c == '"') {
            const std::size_t end = p.find('"', i + 1);
            const std::size_t stop = end == std::string_view::npos ? p.size() : end;
            literal(p.substr(i + 1, stop - i - 1));
            // Counts both quotes. If the closing one is missing, i ends up past the end, which the
            // loop condition takes as finished.
            used = stop - i + 1;
        } else if (c == '\\') {
            used = i + 1 < p.size() ? 1 + DecodeUtf8At(p, i + 1).length : 1;
            literal(p.substr(i + 1, used - 1));
        } else if (StartsWithNoCase(p, i, "am/pm") || StartsWithNoCase(p, i, "a/p")) {
            // These spellings are tested before the single letters, otherwise the "m" in them
            // would be read as a month. Their text is kept as the pattern writes it, whereas
            // "ampm" in either case is stored as "AMPM" for AmPmText to recognise.
            used = StartsWithNoCase(p, i, "am/pm") ? 5 : 3;
            chunks.push_back({DateToken::AmPm, std::string(p.substr(i, used))});
        } else if (StartsWithNoCase(p, i, "ampm")) {
            used = 4;
            chunks.push_back({DateToken::AmPm, "AMPM"});
        } else if (lower == 'd') {
            used = std::min<std::size_t>(RunLength(p, i, 'd'), 6);
            static constexpr DateToken kinds[] = {DateToken::Day,          DateToken::Day2,
                                                  DateToken::DayShortName, DateToken::DayName,
                                                  DateToken::ShortDate,    DateToken::LongDate};
            chunks.push_back({kinds[used - 1], {}});
        } else if (lower == 'w') {
            used = std::min<std::size_t>(RunLength(p, i, 'w'), 2);
            chunks.push_back({used == 1 ? DateToken::Weekday : DateToken::Week, {}});
        } else if (lower == 'm') {
            used = std::min<std::size_t>(RunLength(p, i, 'm'), 4);
            static constexpr DateToken kinds[] = {DateToken::Month, DateToken::Month2,
                                                  DateToken::MonthShortName, DateToken::MonthName};
            chunks.push_back({kinds[used - 1], {}});
        } else if (lower == 'q') {
            chunks.push_back({DateToken::Quarter, {}});
        } else if (lower == 'y') {
            const std::size_t run = RunLength(p, i, 'y');
            // Three "y" are read as a two-digit year followed by the day of the year, since there
            // is no three-letter form.
            used = run >= 4 ? 4 : (run >= 2 ? 2 : 1);
            chunks.push_back({used == 4   ? DateToken::Year4
                              : used == 2 ? DateToken::Year2
                                          : DateToken::DayOfYear,
                              {}});
        } else if (lower == 'h' || lower == 'n' || lower == 's') {
            used = std::min<std::size_t>(RunLength(p, i, lower), 2);
            const bool two = used == 2;
            chunks.push_back({lower == 'h'   ? (two ? DateToken::Hour2 : DateToken::Hour)
                              : lower == 'n' ? (two ? DateToken::Minute2 : DateToken::Minute)
                                             : (two ? DateToken::Second2 : DateToken::Second),
                              {}});
        } else if (lower == 'c') {
            chunks.push_back({DateToken::GeneralDate, {}});
        } else if (lower == 't' && RunLength(p, i, 't') >= 5) {
            used = 5;
            chunks.push_back({DateToken::LongTime, {}});
        } else {
            used = DecodeUtf8At(p, i).length;
            literal(p.substr(i, used));
        }
        i += used;
    }
    return chunks;
}

bool IsHour(DateToken t) {
    return t == DateToken::Hour || t == DateToken::Hour2;
}

bool IsSecond(DateToken t) {
    return t == DateToken::Second || t == DateToken::Second2;
}

// "m" and "mm" are minutes right after an hour or right before seconds (literals between them,
// such as ":", do not count).
void ResolveMinutes(std::vector<DateChunk>& chunks) {
    // In "dd/mm/yyyy hh:mm" the first "mm" stands between a day and a year and stays a month; the
    // second follows the hour and becomes minutes. Neighbours are looked up in the list being
    // changed, so in "hh:mm:mm" the last "mm" follows minutes, not an hour, and stays a month.
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        DateChunk& chunk = chunks[i];
        if (chunk.token != DateToken::Month && chunk.token != DateToken::Month2) {
            continue;
        }
        bool afterHour = false;
        for (std::size_t k = i; k-- > 0;) {
            if (chunks[k].token != DateToken::Literal) {
                afterHour = IsHour(chunks[k].token);
                break;
            }
        }
        bool beforeSecond = false;
        for (std::size_t k = i + 1; k < chunks.size(); ++k) {
            if (chunks[k].token != DateToken::Literal) {
                beforeSecond = IsSecond(chunks[k].token);
                break;
            }
        }
        if (afterHour || beforeSecond) {
            chunk.token = chunk.token == DateToken::Month ? DateToken::Minute : DateToken::Minute2;
        }
    }
}

std::string TwoDigits(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

int DayOfYear(Date d, const DateParts& p) {
    // Counts the days from January 1, which is itself day 1, so p has to be the split form of d.
    return static_cast<int>(DateDiff(Interval::Day, DateSerial(p.year, 1, 1), d)) + 1;
}

// Declared ahead because FormatDateChunks calls it for the short date, long date and long time
// tokens. The patterns used there contain none of these tokens, so the recursion ends after one
// level.
std::string FormatDatePattern(Date d, std::string_view pattern);

std::string AmPmText(const std::string& spelling, bool afternoon) {
    if (spelling == "AMPM") {
        return afternoon ? "p.m." : "a.m.";
    }
    // "AM/PM" and "A/P" in the case the pattern writes them.
    const std::size_t slash = spelling.find('/');
    return afternoon ? spelling.substr(slash + 1) : spelling.substr(0, slash);
}

std::string FormatDateChunks(Date d, const std::vector<DateChunk>& chunks) {
    const DateParts p = Split(d);
    // An AM/PM mark changes the hours of the whole pattern, also those before it, so it has to be
    // searched for before output starts. A long time token is formatted by a separate call and
    // keeps 24 hours.
    bool twelveHours = false;
    for (const DateChunk& chunk : chunks) {
        twelveHours = twelveHours || chunk.token == DateToken::AmPm;
    }
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour = twelveHours ? (p.hour % 12 == 0 ? 12 : p.hour % 12) : p.hour;
    const int weekday = Weekday(d);
    std::string out;
    for (const DateChunk& chunk : chunks) {
        switch (chunk.token) {
        case DateToken::Literal:
            out += chunk.text;
            break;
        case DateToken::Day:
            out += std::to_string(p.day);
            break;
        case DateToken::Day2:
            out += TwoDigits(p.day);
            break;
        case DateToken::DayShortName:
            out += DayName(weekday, true);
            break;
        case DateToken::DayName:
            out += DayName(weekday);
            break;
        case DateToken::ShortDate:
            out += FormatDatePattern(d, "dd/mm/yyyy");
            break;
        case DateToken::LongDate:
            // The two "de" are quoted because a bare "d" would be read as the day.
            out += FormatDatePattern(d, "dddd, d \"de\" mmmm \"de\" yyyy");
            break;
        case DateToken::Weekday:
            out += std::to_string(weekday);
            break;
        case DateToken::Week: {
            const int jan1 = Weekday(DateSerial(p.year, 1, 1));
            // Week 1 is the one that contains January 1, and weeks start on Sunday, weekday 1. If
            // January 1 is a Wednesday, jan1 is 4: January 4 gives (3 + 3) / 7 + 1 = 1 and January
            // 5 gives (4 + 3) / 7 + 1 = 2.
            out += std::to_string((DayOfYear(d, p) - 1 + jan1 - 1) / 7 + 1);
            break;
        }
        case DateToken::Month:
            out += std::to_string(p.month);
            break;
        case DateToken::Month2:
            out += TwoDigits(p.month);
            break;
        case DateToken::MonthShortName:
            out += MonthName(p.month, true);
            break;
        case DateToken::MonthName:
            out += MonthName(p.month);
            break;
        case DateToken::Minute:
            out += std::to_string(p.minute);
            break;
        case DateToken::Minute2:
            out += TwoDigits(p.minute);
            break;
        case DateToken::Quarter:
            out += std::to_string((p.month - 1) / 3 + 1);
            break;
        case DateToken::DayOfYear:
            out += std::to_string(DayOfYear(d, p));
            break;
        case DateToken::Year2:
            out += TwoDigits(p.year % 100);
            break;
        case DateToken::Year4: {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%04d", p.year);
            out += buffer;
            break;
        }
        case DateToken::Hour:
            out += std::to_string(hour);
            break;
        case DateToken::Hour2:
            out += TwoDigits(hour);
            break;
        case DateToken::Second:
            out += std::to_string(p.second);
            break;
        case DateToken::Second2:
            out += TwoDigits(p.second);
            break;
        case DateToken::AmPm:
            out += AmPmText(chunk.text, p.hour >= 12);
            break;
        case DateToken::GeneralDate:
            out += CStr(d);
            break;
        case DateToken::LongTime:
            out += FormatDatePattern(d, "hh:mm:ss");
            break;
        }
    }
    return out;
}

// The steps must keep this order: FormatDateChunks prints Month tokens as months, so the minutes
// have to be sorted out first.
std::string FormatDatePattern(Date d, std::string_view pattern) {
    std::vector<DateChunk> chunks = TokenizeDate(pattern);
    ResolveMinutes(chunks);
    return FormatDateChunks(d, chunks);
}

// A date pattern uses only its first section. The range check stands before both branches, so
// named formats and CStr are covered by it as well.
std::string FormatDate(Date d, std::string_view pattern) {
    RequireDateRange(d);
    if (const Named* n = FindNamed(pattern); n != nullptr && n->kind == PatternKind::Date) {
        return n->pattern.empty() ? CStr(d) : FormatDatePattern(d, n->pattern);
    }
    const std::vector<std::string_view> sections = Sections(pattern);
    return FormatDatePattern(d, sections[0]);
}

// ---------------------------------------------------------------------------------------------
// Values.

// Formats a number, given by its decimal digits and its CStr form, with any pattern.
std::string FormatAnyNumber(const Decimal& value, std::string_view pattern,
                            std::string (*general)(const Decimal&),
                            const std::string& generalText) {
    // The general text answers the empty pattern, so the floating overloads build it for that case
    // alone. With a date pattern the number is taken as a date serial.
    switch (KindOfPatternOrName(pattern)) {
    case PatternKind::Empty:
        return generalText;
    case PatternKind::Date:
        return FormatDate(Date(ToDouble(value)), pattern);
    case PatternKind::Number:
    case PatternKind::Other:
        return FormatNumber(value, pattern, general);
    }
    return generalText;
}

std::string GeneralFloat(const Decimal& value) {
    return CStr(ToFloat(value));
}

} // namespace

// Weekdays count from 1 for Sunday; a number outside 1 to 7 throws before it can index the tables.
std::string DayName(int weekday, bool abbreviated) {
    if (weekday < 1 || weekday > 7) {
        throw InvalidCallError();
    }
    const auto i = static_cast<std::size_t>(weekday - 1);
    return std::string(abbreviated ? kShortDays[i] : kDays[i]);
}

std::string MonthName(int month, bool abbreviated) {
    if (month < 1 || month > 12) {
        throw InvalidCallError();
    }
    const auto i = static_cast<std::size_t>(month - 1);
    return std::string(abbreviated ? kShortMonths[i] : kMonths[i]);
}

std::string Format(double value, std::string_view pattern) {
    // Date patterns branch off before the conversion below, so that the serial keeps its full
    // precision instead of being cut to 15 digits.
    if (KindOfPatternOrName(pattern) == PatternKind::Date) {
        return FormatDate(Date(value), pattern);
    }
    // A double is converted to its 15 significant digits before it is laid out.
    return FormatAnyNumber(DecimalFromDouble(value, 15), pattern, GeneralNumber,
                           pattern.empty() ? CStr(value) : std::string());
}

// Widening a float exposes its binary remainder: 0.1f becomes about 0.10000000149, and rounding to
// 7 significant digits brings back 0.1.
std::string Format(float value, std::string_view pattern) {
    if (KindOfPatternOrName(pattern) == PatternKind::Date) {
        return FormatDate(Date(value), pattern);
    }
    // A single-precision value by its 7 significant digits, as CStr shows it.
    return FormatAnyNumber(DecimalFromDouble(static_cast<double>(value), 7), pattern, GeneralFloat,
                           pattern.empty() ? CStr(value) : std::string());
}

// The decimal form is exact, so integers beyond 2^53, which a double cannot hold one by one, keep
// their digits in numeric patterns.
std::string Format(std::int64_t value, std::string_view pattern) {
    return FormatAnyNumber(DecimalFromInteger(value), pattern, FixedText, CStr(value));
}

// Without this overload an int argument would be ambiguous between the int64, floating and bool
// ones.
std::string Format(int value, std::string_view pattern) {
    return Format(static_cast<std::int64_t>(value), pattern);
}

std::string Format(Currency value, std::string_view pattern) {
    return FormatAnyNumber(DecimalFromCurrency(value), pattern, FixedText, CStr(value));
}

std::string Format(Date value, std::string_view pattern) {
    switch (KindOfPatternOrName(pattern)) {
    case PatternKind::Empty:
        RequireDateRange(value);
        return CStr(value);
    // A numeric pattern shows the serial of the date as a double; a pattern of literals alone
    // stays on the date path.
    case PatternKind::Number:
        return Format(value.Serial(), pattern);
    case PatternKind::Date:
    case PatternKind::Other:
        return FormatDate(value, pattern);
    }
    return CStr(value);
}

std::string Format(std::string_view text, std::string_view pattern) {
    const PatternKind kind = KindOfPatternOrName(pattern);
    if (kind == PatternKind::Empty) {
        return std::string(text);
    }
    if (pattern == ">") {
        return UCase(text);
    }
    if (pattern == "<") {
        return LCase(text);
    }
    // A text may read as a date and as a number, so both are tried and the pattern decides which
    // wins: a date pattern prefers the date, a numeric one the number. The other reading is the
    // fallback, and a text that is neither comes back unchanged.
    const std::optional<Date> date = ParseDate(text);
    const std::optional<Decimal> number = ParseDecimal(text);
    if (kind == PatternKind::Date) {
        if (date) {
            return FormatDate(*date, pattern);
        }
        return number ? FormatDate(Date(ToDouble(*number)), pattern) : std::string(text);
    }
    if (kind == PatternKind::Number) {
        if (number) {
            // The decimal read from the text goes in as it is, without the cut to 15 digits
            // applied to doubles.
            return FormatNumber(*number, pattern, GeneralNumber);
        }
        return date ? Format(date->Serial(), pattern) : std::string(text);
    }
    return std::string(text);
}

// Needed because a string literal would otherwise convert to bool, a built-in conversion that
// beats the one to string_view. The pointer must not be null and the text has to end in a zero
// byte.
std::string Format(const char* text, std::string_view pattern) {
    return Format(std::string_view(text), pattern);
}

// True counts as -1, so "0" gives "-1" and "yes/no" gives "Sí".
std::string Format(bool value, std::string_view pattern) {
    return pattern.empty() ? CStr(value) : Format(value ? -1 : 0, pattern);
}

} // namespace basic
