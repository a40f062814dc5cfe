/*
 * Translates a filter typed as text into an SQL condition with named binds. Tokenize cuts the text
 * into tokens, Parser descends through or, and, not and parentheses to single conditions, and each
 * condition asks the resolver for its column. Values are not written into the SQL: they are
 * collected as binds in the order they are met, while "?" marks draw on the caller's values from
 * left to right. Faults are thrown as BadFilter with a short reason, and ParseFilter turns them
 * into a DbError that quotes the whole filter.
 */
#include "platform/data/Filter.h"

#include "platform/data/DbError.h"
#include "platform/data/TextFold.h"

#include <cctype>
#include <charconv>

namespace data {
namespace {

// End is a real token that closes the list, so the parser can look at the current token without
// testing for the end of the list.
enum class Tok { Name, Text, Date, Number, Placeholder, Op, Open, Close, End };

struct Token {
    Tok kind;
    std::string text; // the name, the text's content, the date's text, the number, the op
};

// Carries only the reason. It is not a std::exception, so it must not get past ParseFilter, which
// adds the filter's text.
struct BadFilter {
    std::string reason;
};

// Bytes from 0x80 up are accepted so that accented letters in UTF-8 stay inside a name. The cast
// is needed because std::isalnum is undefined for negative values.
bool IsNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || u >= 0x80;
}

// Splits without judging sense: the order of the tokens is checked by Parser, and dates and
// numbers are kept as text until a condition reads them.
std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '(') {
            tokens.push_back({Tok::Open, "("});
            ++i;
        } else if (c == ')') {
            tokens.push_back({Tok::Close, ")"});
            ++i;
        } else if (c == '?') {
            tokens.push_back({Tok::Placeholder, "?"});
            ++i;
        } else if (c == '\'') {
            std::string content;
            std::size_t j = i + 1;
            for (;; ++j) {
                if (j >= s.size()) {
                    throw BadFilter{"falta cerrar un texto entre comillas"};
                }
                if (s[j] == '\'') {
                    // A doubled quote stands for one quote inside the text: 'O''Higgins' gives
                    // O'Higgins. This step skips the first of the pair and the loop's own
                    // increment the second.
                    if (j + 1 < s.size() && s[j + 1] == '\'') {
                        content += '\'';
                        ++j;
                        continue;
                    }
                    break;
                }
                content += s[j];
            }
            tokens.push_back({Tok::Text, content});
            i = j + 1;
        } else if (c == '#') {
            const auto close = s.find('#', i + 1);
            if (close == std::string_view::npos) {
                throw BadFilter{"falta cerrar una fecha entre #"};
            }
            tokens.push_back({Tok::Date, std::string(s.substr(i + 1, close - i - 1))});
            i = close + 1;
        } else if (c == '[') {
            // Brackets allow a name with spaces or signs that IsNameChar refuses; the brackets
            // themselves are dropped.
            const auto close = s.find(']', i + 1);
            if (close == std::string_view::npos) {
                throw BadFilter{"falta cerrar un nombre entre corchetes"};
            }
            tokens.push_back({Tok::Name, std::string(s.substr(i + 1, close - i - 1))});
            i = close + 1;
        } else if (c == '<' || c == '>' || c == '=' || c == '!') {
            std::string op(1, c);
            const char n = i + 1 < s.size() ? s[i + 1] : '\0';
            // Joins "<=", ">=", "!=" and "<>". An "=" is not joined to what follows, so "=="
            // becomes two operators and the parser refuses the second as a value.
            if ((c != '=' && n == '=') || (c == '<' && n == '>')) {
                op += n;
            }
            if (op == "!") {
                throw BadFilter{"operador desconocido \"!\""};
            }
            // With a single spelling for "not equal", Comparison has only "<>" to test. Both
            // spellings have two characters, so the advance below is right for either.
            tokens.push_back({Tok::Op, op == "!=" ? "<>" : op});
            i += op.size();
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   ((c == '-' || c == '+' || c == '.') && i + 1 < s.size() &&
                    (std::isdigit(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '.'))) {
            // Letters are taken too, so "12abc" is one token that Number refuses as a whole, not a
            // number followed by a name. A sign continues the number only right after an "e":
            // "1e-5" is one token, "5-3" is two.
            std::size_t j = i + 1;
            while (j < s.size() &&
                   (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '.' ||
                    ((s[j] == '-' || s[j] == '+') && (s[j - 1] == 'e' || s[j - 1] == 'E')))) {
                ++j;
            }
            tokens.push_back({Tok::Number, std::string(s.substr(i, j - i))});
            i = j;
        } else if (IsNameChar(c)) {
            std::size_t j = i;
            while (j < s.size() && IsNameChar(s[j])) {
                ++j;
            }
            tokens.push_back({Tok::Name, std::string(s.substr(i, j - i))});
            i = j;
        } else {
            throw BadFilter{std::string("carácter inesperado \"") + c + "\""};
        }
    }
    tokens.push_back({Tok::End, ""});
    return tokens;
}

// Tells whether ignoring case can matter for a text. Any byte from 0x80 up counts as a letter,
// since accented letters are written with such bytes.
bool HasLetters(std::string_view s) {
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u) || u >= 0x80) {
            return true;
        }
    }
    return false;
}

// A filter's like pattern in the SQL form: a "*" or "%" as the first character stands
// for any beginning and as the last character for any ending; every other character stands for
// itself ("?", "_" and a "*" or "%" inside included), so a searched text is taken literally.
// The literal "%", "_" and "\" of the SQL form are escaped with a "\".
std::string LikePattern(std::string_view pattern) {
    // For example, *50%_a* becomes %50\%\_a%: the stars at the ends turn into wildcards, while the
    // inner "%" and "_" are escaped. The statement must name the backslash in its ESCAPE clause,
    // as Condition does.
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // In a pattern of one character that character is both first and last, so "*" alone gives
        // a single "%", which matches any text.
        const bool atAnEnd = i == 0 || i + 1 == pattern.size();
        if ((c == '*' || c == '%') && atAnEnd) {
            out += '%';
            continue;
        }
        if (c == '%' || c == '_' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

// Works for one filter only, since its position and binds are not reset. It keeps references to
// the values and the resolver, which must live until Parse returns.
class Parser {
public:
    // A bare condition already stands at level 1, so 49 parentheses around it pass and a 50th is
    // refused.
    static constexpr int kMaxNesting = 50;

    Parser(std::vector<Token> tokens, const std::vector<Value>& values,
           const FieldResolver& resolve)
        : tokens_(std::move(tokens)), values_(values), resolve_(resolve) {}

    FilterSql Parse() {
        FilterSql out;
        depth_ = 0;
        out.condition = Or();
        // Or stops at the first token it cannot use, so anything left is an error: in "a = 1 b"
        // the "b" is reported.
        if (Peek().kind != Tok::End) {
            throw BadFilter{"sobra \"" + Peek().text + "\""};
        }
        // Too few values are noticed when a "?" finds none; this catches the opposite case, values
        // that no "?" used.
        if (nextValue_ != values_.size()) {
            throw BadFilter{"se dieron " + std::to_string(values_.size()) +
                            " valores y el filtro usa " + std::to_string(nextValue_)};
        }
        out.binds = std::move(binds_);
        return out;
    }

private:
    const Token& Peek() const { return tokens_[pos_]; }
    // Does not move past End, so Peek stays within the list even after an error path has taken the
    // last token.
    Token Take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }

    // Moves on only when the word matches, ignoring case, so callers can try one word after
    // another at the same position. A quoted text is not a Name and is never mistaken for a
    // keyword.
    bool TakeWord(std::string_view word) {
        if (Peek().kind == Tok::Name && text::EqualNoCase(Peek().text, word)) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Or calls And, and And calls Not, so "and" binds tighter than "or", as in SQL; the text can
    // therefore be joined without added parentheses.
    std::string Or() {
        std::string sql = And();
        while (TakeWord("or")) {
            sql = sql + " OR " + And();
        }
        return sql;
    }

    std::string And() {
        std::string sql = Not();
        while (TakeWord("and")) {
            sql = sql + " AND " + Not();
        }
        return sql;
    }

    // Each "not" and each opening parenthesis goes one level deeper; a filter deeper than any
    // a person writes is refused before the parser's recursion could exhaust the stack.
    std::string Not() {
        if (++depth_ > kMaxNesting) {
            throw BadFilter{"tiene más de " + std::to_string(kMaxNesting) +
                            " niveles de paréntesis o \"not\" anidados"};
        }
        // Lowers the depth on every way out, so only nesting counts: "(a = 1) and (b = 2)" does
        // not add up its two parentheses.
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{depth_};
        if (TakeWord("not")) {
            // Each condition comes back in its own parentheses, so the NOT covers all of it: "not
            // a = 1 and b = 2" gives NOT (a = :__f1) AND (b = :__f2), with the resolver's columns
            // for a and b.
            return "NOT " + Not();
        }
        if (Peek().kind == Tok::Open) {
            Take();
            std::string inner = Or();
            if (Take().kind != Tok::Close) {
                throw BadFilter{"falta cerrar un paréntesis"};
            }
            return "(" + inner + ")";
        }
        return Condition();
    }

    // These words cannot serve as field names, so a missing field, as in "and = 1", is reported
    // where it happens.
    static bool IsKeyword(const std::string& word) {
        for (std::string_view k : {"and", "or", "not", "like", "is", "null", "true", "false"}) {
            if (text::EqualNoCase(word, k)) {
                return true;
            }
        }
        return false;
    }

    std::string Condition() {
        const Token field = Take();
        if (field.kind != Tok::Name || IsKeyword(field.text)) {
            throw BadFilter{field.kind == Tok::End
                                ? "falta una condición"
                                : "se esperaba un campo y hay \"" + field.text + "\""};
        }
        // The SQL receives the column text the resolver returns, not the name as typed; an unknown
        // field ends the parse.
        const auto column = resolve_(field.text);
        if (!column) {
            throw BadFilter{"no existe el campo \"" + field.text + "\""};
        }
        if (TakeWord("is")) {
            const bool negated = TakeWord("not");
            if (!TakeWord("null")) {
                throw BadFilter{"se esperaba \"null\" después de \"is\""};
            }
            return "(" + *column + (negated ? " IS NOT NULL)" : " IS NULL)");
        }
        // At this place "not" can only introduce "like"; a "not" before the field was already
        // taken by Not.
        const bool notLike = TakeWord("not");
        if (TakeWord("like")) {
            const Value pattern = ReadValue();
            // In SQL a LIKE against null is never true, so the filter would silently find nothing;
            // it is refused instead.
            if (pattern.IsNull()) {
                throw BadFilter{"un patrón de like no puede ser null"};
            }
            // A pattern given through "?" passes through LikePattern as well, so a "*" at either
            // end of it is a wildcard too.
            return "(" + *column + (notLike ? " NOT LIKE " : " LIKE ") +
                   Bind(Value(LikePattern(pattern.AsText()))) + " ESCAPE '\\')";
        }
        if (notLike) {
            throw BadFilter{"se esperaba \"like\" después de \"not\""};
        }
        const Token op = Take();
        if (op.kind != Tok::Op) {
            throw BadFilter{"se esperaba un operador después de \"" + field.text + "\""};
        }
        return Comparison(*column, op.text);
    }

    std::string Comparison(const std::string& column, const std::string& op) {
        const Token& next = Peek();
        if (next.kind == Tok::Name &&
            (text::EqualNoCase(next.text, "true") || text::EqualNoCase(next.text, "false"))) {
            const bool truth = text::EqualNoCase(Take().text, "true");
            // Yes/no fields hold 0 or 1 (any non-zero reads as yes).
            if (op == "=" || op == "<>") {
                // Either both hold or neither does: "= true" and "<> false" ask for yes (<> 0), "=
                // false" and "<> true" for no (= 0).
                const bool wantYes = truth == (op == "=");
                return "(" + column + (wantYes ? " <> 0)" : " = 0)");
            }
            return "(" + column + " " + op + " " + Bind(Value(truth)) + ")";
        }
        const Value value = ReadValue();
        // SQL's "= NULL" matches no row, so null needs its own form, also when it came through a
        // "?". The ordering operators have no such form and are refused.
        if (value.IsNull()) {
            if (op == "=") {
                return "(" + column + " IS NULL)";
            }
            if (op == "<>") {
                return "(" + column + " IS NOT NULL)";
            }
            throw BadFilter{"null solo se compara con = o <>"};
        }
        // For a field compared with 'Ana' this gives (column = :__f1 COLLATE NOCASE_ES), so "ANA"
        // matches too. A text without letters, or a value that is not text, keeps the column's own
        // collation.
        std::string sql = "(" + column + " " + op + " " + Bind(value);
        if (const std::string* t = value.IfText(); t && HasLetters(*t)) {
            sql += " COLLATE NOCASE_ES";
        }
        return sql + ")";
    }

    Value ReadValue() {
        const Token t = Take();
        switch (t.kind) {
        case Tok::Text:
            return Value(t.text);
        case Tok::Number:
            return Number(t.text);
        case Tok::Date: {
            // The program's usual date form is tried first and the ISO form only if that fails, so
            // a text that fits both is read in the first way.
            auto d = basic::ParseDate(t.text);
            if (!d) {
                d = basic::FromIsoText(t.text);
            }
            if (!d) {
                throw BadFilter{"fecha no válida #" + t.text + "#"};
            }
            return Value(*d);
        }
        case Tok::Placeholder:
            if (nextValue_ >= values_.size()) {
                throw BadFilter{"falta el valor del \"?\" número " +
                                std::to_string(nextValue_ + 1)};
            }
            // Values are handed out strictly in the order of the "?" marks, and the final count in
            // Parse relies on this counter.
            return values_[nextValue_++];
        case Tok::Name:
            if (text::EqualNoCase(t.text, "null")) {
                return Value();
            }
            if (text::EqualNoCase(t.text, "true") || text::EqualNoCase(t.text, "false")) {
                return Value(text::EqualNoCase(t.text, "true"));
            }
            // A bare word is not taken as text, so forgotten quotes are reported instead of being
            // compared literally.
            throw BadFilter{"valor no válido \"" + t.text + "\" (los textos van entre comillas)"};
        default:
            throw BadFilter{t.kind == Tok::End ? "falta un valor"
                                               : "valor no válido \"" + t.text + "\""};
        }
    }

    // Whole numbers stay exact 64-bit integers. One that does not fit, such as
    // 9223372036854775808, falls through and is read as a double.
    static Value Number(const std::string& text) {
        // std::from_chars accepts a leading "-" but not a "+", so the plus is skipped.
        const char* first = text.data() + (text[0] == '+' ? 1 : 0);
        const char* last = text.data() + text.size();
        if (text.find_first_of(".eE") == std::string::npos) {
            std::int64_t i = 0;
            const auto [end, ec] = std::from_chars(first, last, i);
            if (ec == std::errc() && end == last) {
                return Value(i);
            }
        }
        double d = 0;
        const auto [end, ec] = std::from_chars(first, last, d);
        // Stopping before the end means stray characters, as in "12abc"; a value outside the range
        // of a double, as 1e400, is refused here too.
        if (ec != std::errc() || end != last) {
            throw BadFilter{"número no válido \"" + text + "\""};
        }
        return Value(d);
    }

    // Numbers the names from the binds so far, so each is unique: the first is :__f1, the next
    // :__f2. The returned name must go into the SQL, or the bind would have no parameter.
    std::string Bind(Value value) {
        std::string name = ":__f" + std::to_string(binds_.size() + 1);
        binds_.emplace_back(name, std::move(value));
        return name;
    }

    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    const std::vector<Value>& values_;
    std::size_t nextValue_ = 0;
    int depth_ = 0;
    const FieldResolver& resolve_;
    std::vector<std::pair<std::string, Value>> binds_;
};

} // namespace

FilterSql ParseFilter(std::string_view filter, const std::vector<Value>& values,
                      const FieldResolver& resolve) {
    // A blank filter is valid and means no condition: the result is empty, with no binds. Values
    // given with it have no "?" to fill, so they are an error.
    if (filter.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        if (!values.empty()) {
            throw DbError(errors::kInvalidArgument, "El filtro está vacío y se le dieron valores.");
        }
        return {};
    }
    try {
        // The parser and its tokens are temporaries that last until Parse has returned its result
        // by value.
        return Parser(Tokenize(filter), values, resolve).Parse();
    } catch (const BadFilter& bad) {
        throw DbError(errors::kInvalidArgument, "El filtro \"" + std::string(filter) +
                                                    "\" no es válido: " + bad.reason + ".");
    } catch (const DbError& e) {
        // A value given apart that cannot be read as text.
        throw DbError(e.Number(),
                      "El filtro \"" + std::string(filter) + "\" no es válido: " + e.Description());
    }
}

} // namespace data
