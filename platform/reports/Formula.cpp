/*
 * Reads a selection formula into a tree of conditions and tests rows against it. The parser goes
 * through the text one token ahead by recursive descent, from "or" down through "and", "not" and
 * single comparisons, and reports malformed text as FormulaError. The tree knows its fields by
 * name until Bind gives them column positions, so the order is Parse, Bind, then Matches or
 * Select. Evaluation works with true, false and unknown, and a row is kept when the root comes out
 * true; an empty formula skips evaluation and keeps the row.
 */
#include "platform/reports/Formula.h"

#include "platform/data/TextFold.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace reports {
namespace {

// Minus is separate from Op because it is not a comparison: ParseNumber takes it as the sign in
// front of a number.
enum class Tok { End, Field, Number, Text, DateLit, Word, LParen, RParen, Comma, Op, Minus };

struct Token {
    Tok kind = Tok::End;
    std::string text;
    std::size_t pos = 0;
};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

class Parser {
public:
    // Reading the first token here sets up the rule the parse methods rely on: tok_ is the next
    // token not yet consumed, and whoever consumes it calls Advance. A text that starts with an
    // unexpected character therefore throws from the constructor.
    explicit Parser(std::string_view text) : text_(text) { Advance(); }

    Condition ParseAll() {
        Condition c = ParseOr();
        // The condition must use up the whole text: in {A} = 1 2 the 2 is left over and refused
        // rather than silently ignored.
        if (tok_.kind != Tok::End) {
            Fail("sobra " + Quoted(tok_.text) + " al final");
        }
        return c;
    }

private:
    [[noreturn]] void Fail(const std::string& detail) const {
        throw FormulaError("La fórmula de selección " + Quoted(text_) + " no es válida: " + detail +
                           ".");
    }

    static bool IsWordChar(char c) {
        // isalnum is undefined for a negative char, hence the cast. Bytes from 0x80 up count as
        // word characters so that a multi-byte UTF-8 letter is not split in the middle of a word.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
               static_cast<unsigned char>(c) >= 0x80;
    }

    // Reads text up to the closing character; the quote doubled stands for itself.
    std::string ReadEnclosed(char close, const char* what) {
        std::string out;
        while (true) {
            if (i_ >= text_.size()) {
                Fail(std::string(what) + " sin cerrar");
            }
            const char c = text_[i_++];
            if (c == close) {
                // A brace has no doubled form, so the first } ends a field name. With a quote,
                // 'a''b' reads as a'b: the quote after a is followed by another one, so one is
                // kept and both are passed.
                if (close != '}' && i_ < text_.size() && text_[i_] == close) {
                    out += c;
                    ++i_;
                    continue;
                }
                return out;
            }
            out += c;
        }
    }

    void Advance() {
        while (i_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[i_]))) {
            ++i_;
        }
        // Starting from an End token means that running out of text still leaves a valid token,
        // which the parse methods test instead of the position.
        tok_ = Token{Tok::End, "", i_};
        if (i_ >= text_.size()) {
            return;
        }
        const char c = text_[i_];
        if (c == '{') {
            ++i_;
            tok_.kind = Tok::Field;
            tok_.text = ReadEnclosed('}', "campo");
        } else if (c == '\'' || c == '"') {
            ++i_;
            tok_.kind = Tok::Text;
            tok_.text = ReadEnclosed(c, "texto");
        } else if (c == '#') {
            ++i_;
            tok_.kind = Tok::DateLit;
            tok_.text = ReadEnclosed('#', "fecha");
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && i_ + 1 < text_.size() &&
                    std::isdigit(static_cast<unsigned char>(text_[i_ + 1])))) {
            // Digits and points are gathered without judging them: 1.2.3 becomes one token, which
            // ParseNumber and ParseInteger refuse.
            tok_.kind = Tok::Number;
            while (i_ < text_.size() &&
                   (std::isdigit(static_cast<unsigned char>(text_[i_])) || text_[i_] == '.')) {
                tok_.text += text_[i_++];
            }
        } else if (IsWordChar(c)) {
            tok_.kind = Tok::Word;
            while (i_ < text_.size() && IsWordChar(text_[i_])) {
                tok_.text += text_[i_++];
            }
        } else if (c == '(' || c == ')' || c == ',' || c == '-') {
            tok_.kind = c == '('   ? Tok::LParen
                        : c == ')' ? Tok::RParen
                        : c == ',' ? Tok::Comma
                                   : Tok::Minus;
            tok_.text = std::string(1, c);
            ++i_;
        } else if (c == '=' || c == '<' || c == '>') {
            tok_.kind = Tok::Op;
            tok_.text = std::string(1, c);
            ++i_;
            // Joins <=, >= and <> into one token. A == is joined too, and ParseOp then refuses it
            // as an unknown operator.
            if (i_ < text_.size() && (text_[i_] == '=' || (c == '<' && text_[i_] == '>'))) {
                tok_.text += text_[i_++];
            }
        } else {
            Fail("carácter inesperado " + Quoted(std::string(1, c)));
        }
    }

    bool IsWord(std::string_view w) const {
        return tok_.kind == Tok::Word && EqualsIgnoringCase(tok_.text, w);
    }

    void Expect(Tok kind, const char* what) {
        if (tok_.kind != kind) {
            Fail(std::string("se esperaba ") + what +
                 (tok_.kind == Tok::End ? " al final" : " antes de " + Quoted(tok_.text)));
        }
        Advance();
    }

    // Builds one flat node for a run of the same word: a and b and c becomes a single And with
    // three parts. Without the word the first condition is returned as it is, so a lone comparison
    // gets no And or Or around it.
    Condition Combine(Condition::Kind kind, Condition first, const char* word,
                      Condition (Parser::*next)()) {
        if (!IsWord(word)) {
            return first;
        }
        Condition c;
        c.kind = kind;
        c.parts.push_back(std::move(first));
        while (IsWord(word)) {
            Advance();
            c.parts.push_back((this->*next)());
        }
        return c;
    }

    Condition ParseOr() {
        // The argument ParseAnd() runs before Combine is entered, so tok_ already stands after the
        // first part when Combine looks for the word. Since "and" is read one level below, a or b
        // and c becomes Or(a, And(b, c)).
        return Combine(Condition::Kind::Or, ParseAnd(), "or", &Parser::ParseAnd);
    }
    Condition ParseAnd() {
        return Combine(Condition::Kind::And, ParseNot(), "and", &Parser::ParseNot);
    }

    // Each "not" and each opening parenthesis goes one level deeper; a formula deeper than any
    // caller writes is refused before the recursion could exhaust the stack.
    Condition ParseNot() {
        if (++depth_ > kMaxNesting) {
            Fail("tiene más de " + std::to_string(kMaxNesting) +
                 " niveles de paréntesis o \"not\" anidados");
        }
        // The destructor lowers the depth on each way out of the method, so the count measures
        // nesting and not length: a long chain of comparisons joined by "and" stays at the same
        // depth.
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{depth_};
        if (IsWord("not")) {
            Advance();
            Condition c;
            c.kind = Condition::Kind::Not;
            // "not" covers the next comparison or parenthesis and stops there: not {A} = 1 and {B}
            // = 2 reads as And(Not({A} = 1), {B} = 2).
            c.parts.push_back(ParseNot());
            return c;
        }
        return ParseComparison();
    }

    Condition ParseComparison() {
        if (tok_.kind == Tok::LParen) {
            Advance();
            Condition inner = ParseOr(); // one level deeper: counted by ParseNot
            Expect(Tok::RParen, "\")\"");
            return inner;
        }
        // These words form a condition by themselves, with kind left at its default, Constant.
        // ParseOperand does not accept them as a side of a comparison.
        if (IsWord("true") || IsWord("false")) {
            Condition c;
            c.constant = IsWord("true");
            Advance();
            return c;
        }
        Condition c;
        c.left = ParseOperand();
        // A field with no operator after it is taken as a yes/no condition, while a lone literal
        // is refused. The right operand stays at its default, which is not a field, so
        // CollectFields and BindFields pass over it.
        if (tok_.kind != Tok::Op) {
            if (!c.left.isField) {
                Fail("falta la comparación después de un valor");
            }
            c.kind = Condition::Kind::Truth;
            return c;
        }
        c.kind = Condition::Kind::Compare;
        c.op = ParseOp(tok_.text);
        // Copied because Advance replaces tok_, and the message below still needs the operator.
        const std::string opText = tok_.text;
        Advance();
        if (tok_.kind == Tok::End) {
            Fail("falta un valor después de " + Quoted(opText));
        }
        c.right = ParseOperand();
        return c;
    }

    CompareOp ParseOp(const std::string& op) const {
        if (op == "=") {
            return CompareOp::Equal;
        }
        if (op == "<>") {
            return CompareOp::NotEqual;
        }
        if (op == "<") {
            return CompareOp::Less;
        }
        if (op == ">") {
            return CompareOp::Greater;
        }
        if (op == "<=") {
            return CompareOp::LessEqual;
        }
        if (op == ">=") {
            return CompareOp::GreaterEqual;
        }
        Fail("operador desconocido " + Quoted(op));
    }

    // Leaves tok_ on the token after the operand. Fail does not return, so the cases that end in
    // it cannot run on into the next case.
    Operand ParseOperand() {
        Operand o;
        switch (tok_.kind) {
        case Tok::Field: {
            if (tok_.text.empty()) {
                Fail("campo sin nombre");
            }
            // Just the names are filled in; the column keeps its out-of-range default until
            // BindFields sets it.
            const Column c = SplitFieldName(tok_.text);
            o.isField = true;
            o.field.table = c.table;
            o.field.name = c.name;
            Advance();
            return o;
        }
        case Tok::Number:
        case Tok::Minus:
            o.literal = ParseNumber();
            return o;
        case Tok::Text:
            o.literal = Value(tok_.text);
            Advance();
            return o;
        case Tok::DateLit: {
            // ISO text is tried after ParseDate has failed, so where both could read the same
            // digits, ParseDate decides.
            auto d = basic::ParseDate(tok_.text);
            if (!d) {
                d = basic::FromIsoText(tok_.text);
            }
            if (!d) {
                Fail("fecha no válida " + Quoted("#" + tok_.text + "#"));
            }
            o.literal = Value(*d);
            Advance();
            return o;
        }
        case Tok::Word:
            if (IsWord("Date") || IsWord("DateTime")) {
                o.literal = ParseDateCall();
                return o;
            }
            Fail("palabra desconocida " + Quoted(tok_.text));
        case Tok::End:
            Fail("falta un valor al final");
        default:
            Fail("se esperaba un campo o un valor antes de " + Quoted(tok_.text));
        }
    }

    // A number without a point becomes an int64 when it fits. When it does not, as with
    // 9223372036854775808, from_chars reports the overflow and the digits are read again as a
    // double. The end pointer is checked because from_chars stops quietly at the first character
    // it cannot use: for 1.2.3 it stops after 1.2, and the number is refused.
    Value ParseNumber() {
        bool negative = false;
        if (tok_.kind == Tok::Minus) {
            negative = true;
            Advance();
            if (tok_.kind != Tok::Number) {
                Fail("se esperaba un número después de \"-\"");
            }
        }
        const std::string digits = tok_.text;
        Advance();
        if (digits.find('.') == std::string::npos) {
            std::int64_t n = 0;
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
            if (r.ec == std::errc() && r.ptr == digits.data() + digits.size()) {
                return Value(negative ? -n : n);
            }
        }
        double d = 0;
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), d);
        if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) {
            Fail("número no válido " + Quoted(digits));
        }
        return Value(negative ? -d : d);
    }

    int ParseInteger() {
        if (tok_.kind != Tok::Number || tok_.text.find('.') != std::string::npos) {
            Fail("se esperaba un número entero en la fecha");
        }
        int n = 0;
        std::from_chars(tok_.text.data(), tok_.text.data() + tok_.text.size(), n);
        Advance();
        return n;
    }

    // Date reads three numbers and DateTime six; for Date the time parts stay 0 and pass the
    // checks below. Those parts need no lower limit because ParseInteger accepts no minus sign.
    Value ParseDateCall() {
        const bool withTime = IsWord("DateTime");
        Advance();
        Expect(Tok::LParen, "\"(\"");
        int parts[6] = {0, 0, 0, 0, 0, 0};
        const int count = withTime ? 6 : 3;
        for (int k = 0; k < count; ++k) {
            if (k > 0) {
                Expect(Tok::Comma, "\",\"");
            }
            parts[k] = ParseInteger();
        }
        Expect(Tok::RParen, "\")\"");
        const bool valid = parts[1] >= 1 && parts[1] <= 12 && parts[2] >= 1 && parts[2] <= 31 &&
                           parts[3] < 24 && parts[4] < 60 && parts[5] < 60;
        const basic::Date d =
            basic::DateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
        // The range check alone lets through 31 in a 30-day month, so the day asked for is also
        // compared with the day of the date that was built; a date that did not keep it is
        // refused.
        if (!valid || basic::Day(d) != parts[2]) {
            Fail("fecha no válida");
        }
        return Value(d);
    }

    // The outermost condition already counts as one level, since ParseNot is entered for it too.
    static constexpr int kMaxNesting = 50;
    // A view, not a copy: the caller's text must outlive the parser. Fail also quotes the complete
    // formula from it.
    std::string_view text_;
    int depth_ = 0;
    std::size_t i_ = 0;
    Token tok_;
};

// Unknown is the outcome of a condition on a Null field and has to stay distinct from False until
// the root is decided, because "not" treats the two differently.
enum class Truth { False, True, Unknown };

// Unknown stays unknown, so a row with {A} Null is selected neither by {A} = 1 nor by not {A} = 1.
Truth Not(Truth t) {
    return t == Truth::Unknown ? t : t == Truth::True ? Truth::False : Truth::True;
}

// Takes the sign that CompareValues returns. For 3 against 5 it is -1, so <, <= and <> hold and
// the other three do not.
bool Holds(CompareOp op, int c) {
    switch (op) {
    case CompareOp::Equal:
        return c == 0;
    case CompareOp::NotEqual:
        return c != 0;
    case CompareOp::Less:
        return c < 0;
    case CompareOp::Greater:
        return c > 0;
    case CompareOp::LessEqual:
        return c <= 0;
    case CompareOp::GreaterEqual:
        return c >= 0;
    }
    return false;
}

template <class T> int Sign(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// For numeric values; callers test IsNumber first, and what is neither an integer nor currency is
// read as a double.
double AsDouble(const Value& v) {
    if (v.Is<std::int64_t>()) {
        return static_cast<double>(v.As<std::int64_t>());
    }
    if (v.Is<basic::Currency>()) {
        return v.As<basic::Currency>().ToDouble();
    }
    return v.As<double>();
}

// Whole numbers and currency compared exactly in ten-thousandths.
__int128 AsUnits(const Value& v) {
    if (v.Is<std::int64_t>()) {
        // The cast comes before the multiplication because a large int64 times the scale would not
        // fit in 64 bits.
        return static_cast<__int128>(v.As<std::int64_t>()) * basic::Currency::kScale;
    }
    return v.As<basic::Currency>().Units();
}

// A comparison has operands and no parts, while And, Or and Not have parts and no field operands,
// so this walk yields the fields in the order they were written. A field named twice appears
// twice.
void CollectFields(const Condition& c, std::vector<FieldRef>& out) {
    for (const Operand* o : {&c.left, &c.right}) {
        if (o->isField) {
            out.push_back(o->field);
        }
    }
    for (const Condition& p : c.parts) {
        CollectFields(p, out);
    }
}

void BindFields(Condition& c, const std::vector<Column>& columns, const std::string& text) {
    // A RowSet without rows, used for its Find, so that names are matched here by the same lookup
    // the rows themselves use.
    RowSet probe;
    probe.columns = columns;
    for (Operand* o : {&c.left, &c.right}) {
        if (!o->isField) {
            continue;
        }
        const auto index = probe.Find(o->field.Text());
        if (!index) {
            throw FormulaError("La fórmula de selección " + Quoted(text) + " nombra el campo {" +
                               o->field.Text() + "}, que el reporte no tiene.");
        }
        // Written as the walk goes along: if a later field is missing and the call throws, the
        // fields before it keep their new columns.
        o->field.column = *index;
    }
    for (Condition& p : c.parts) {
        BindFields(p, columns, text);
    }
}

// Returns a reference into the row or the condition, valid as long as both live. The field must
// have been bound, since its column is used directly.
const Value& OperandValue(const Operand& o, const Row& row) {
    return o.isField ? row.at(o.field.column) : o.literal;
}

// Evaluates the tree from the root down for one row. The text is passed along just for the error
// messages.
Truth Evaluate(const Condition& c, const Row& row, const std::string& text) {
    switch (c.kind) {
    case Condition::Kind::Constant:
        return c.constant ? Truth::True : Truth::False;
    case Condition::Kind::Truth: {
        const Value& v = OperandValue(c.left, row);
        if (v.IsNull()) {
            return Truth::Unknown;
        }
        if (!v.IsNumber()) {
            throw FormulaError("La fórmula de selección " + Quoted(text) + " usa el campo {" +
                               c.left.field.Text() + "} como condición, y no es de sí o no.");
        }
        return AsDouble(v) != 0 ? Truth::True : Truth::False;
    }
    case Condition::Kind::Compare: {
        std::optional<int> order;
        try {
            order = CompareValues(OperandValue(c.left, row), OperandValue(c.right, row));
        } catch (const std::invalid_argument&) {
            const Operand& named = c.left.isField ? c.left : c.right;
            throw FormulaError("La fórmula de selección " + Quoted(text) + " compara el campo {" +
                               named.field.Text() + "} con un valor de otro tipo.");
        }
        if (!order) {
            return Truth::Unknown;
        }
        return Holds(c.op, *order) ? Truth::True : Truth::False;
    }
    case Condition::Kind::Not:
        return Not(Evaluate(c.parts.front(), row, text));
    case Condition::Kind::And: {
        // A false part settles the result at once, and later parts are not evaluated, so a
        // mismatch of kinds in them is not raised for this row. An unknown part is remembered but
        // the loop goes on, because a later false still wins: Unknown and False is False.
        Truth result = Truth::True;
        for (const Condition& p : c.parts) {
            const Truth t = Evaluate(p, row, text);
            if (t == Truth::False) {
                return t;
            }
            if (t == Truth::Unknown) {
                result = t;
            }
        }
        return result;
    }
    case Condition::Kind::Or: {
        // The mirror of And: a true part settles it, and Unknown or True is True. With no true
        // part, one unknown is enough to make the result unknown.
        Truth result = Truth::False;
        for (const Condition& p : c.parts) {
            const Truth t = Evaluate(p, row, text);
            if (t == Truth::True) {
                return t;
            }
            if (t == Truth::Unknown) {
                result = t;
            }
        }
        return result;
    }
    }
    return Truth::Unknown;
}

} // namespace

// Gives -1, 0 or 1. Null is tested first, so comparing Null with a value of another kind gives no
// answer instead of an exception.
std::optional<int> CompareValues(const Value& a, const Value& b) {
    if (a.IsNull() || b.IsNull()) {
        return std::nullopt;
    }
    if (a.IsNumber() && b.IsNumber()) {
        // One double turns both sides into doubles. Otherwise the comparison is exact: with
        // currency in ten-thousandths, integer 5 against 5.25 compares 50000 with 52500 and gives
        // -1.
        if (a.Is<double>() || b.Is<double>()) {
            return Sign(AsDouble(a), AsDouble(b));
        }
        return Sign(AsUnits(a), AsUnits(b));
    }
    if (a.Is<std::string>() && b.Is<std::string>()) {
        // The database's own comparison, so a formula narrowed inside the database and checked on
        // the rows gives the same answer.
        const int c = data::text::Compare(a.As<std::string>(), b.As<std::string>());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.Is<basic::Date>() && b.Is<basic::Date>()) {
        return Sign(a.As<basic::Date>().Serial(), b.As<basic::Date>().Serial());
    }
    throw std::invalid_argument("valores de distinto tipo");
}

Formula Formula::Parse(std::string_view text) {
    Formula f;
    f.text_ = std::string(text);
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text returns with empty_ still true and the default root, a constant true without
    // fields, so Fields gives nothing and Bind has nothing to resolve.
    if (first == std::string_view::npos) {
        return f;
    }
    f.empty_ = false;
    f.root_ = Parser(text).ParseAll();
    return f;
}

std::vector<FieldRef> Formula::Fields() const {
    std::vector<FieldRef> out;
    CollectFields(root_, out);
    return out;
}

void Formula::Bind(const std::vector<Column>& columns) {
    BindFields(root_, columns, text_);
}

// Unknown counts as not selected here, at the root; inside the tree it is kept apart from false.
bool Formula::Matches(const Row& row) const {
    return empty_ || Evaluate(root_, row, text_) == Truth::True;
}

// Copies the matching rows in their order together with the columns, so a formula bound to the
// input's columns fits the result as well.
RowSet Formula::Select(const RowSet& rows) const {
    RowSet out;
    out.columns = rows.columns;
    for (const Row& row : rows.rows) {
        if (Matches(row)) {
            out.rows.push_back(row);
        }
    }
    return out;
}

} // namespace reports
