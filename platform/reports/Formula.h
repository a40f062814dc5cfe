#pragma once
// The selection formula of a print, in the syntax the callers write it:
//   {RNAPagos_Sellos.Nro_Boleta} = 123 and {RNARegistro.CodDoc} = 30
// Fields in braces, numbers, texts in single or double quotes, dates as Date(yyyy,mm,dd),
// DateTime(yyyy,mm,dd,hh,nn,ss) or #dd/mm/yyyy#, true and false; the comparisons = <> < > <= >=;
// and, or, not, and parentheses. The formula is parsed into a condition on a row whose values
// are kept apart from the text: nothing of it is ever pasted into SQL. Texts compare ignoring
// letter case; a comparison with a Null field is unknown, and a row is selected only when the
// whole condition is true (as SQL does).

#include "platform/reports/Value.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace reports {

// A formula that cannot be read or does not fit the report's rows; what() is the Spanish
// message for the clerk, naming the formula.
class FormulaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A field named in a formula: {Table.Field}. `column` is its position in the rows once bound.
struct FieldRef {
    std::string table;
    std::string name;
    std::size_t column = std::numeric_limits<std::size_t>::max();

    std::string Text() const { return table.empty() ? name : table + "." + name; }
};

// One side of a comparison: a field or a literal value.
struct Operand {
    bool isField = false;
    FieldRef field;
    Value literal;
};

enum class CompareOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

struct Condition {
    enum class Kind { Constant, Compare, Not, And, Or, Truth };
    Kind kind = Kind::Constant;
    bool constant = true;         // Constant
    CompareOp op{};               // Compare
    Operand left, right;          // Compare (left alone for Truth: a field taken as yes/no)
    std::vector<Condition> parts; // Not (one part), And, Or
};

class Formula {
public:
    // The empty formula selects every row. Throws FormulaError for a malformed formula.
    static Formula Parse(std::string_view text);

    const std::string& Text() const { return text_; }
    bool Empty() const { return empty_; }
    const Condition& Root() const { return root_; }
    // Every field the formula names, in order of appearance.
    std::vector<FieldRef> Fields() const;

    // Resolves the fields against the rows' columns; throws FormulaError naming a field the
    // rows do not have.
    void Bind(const std::vector<Column>& columns);
    // Whether the row is selected. The formula must be bound to the row's columns. Throws
    // FormulaError when a field and a value of different kinds are compared.
    bool Matches(const Row& row) const;
    // Keeps the rows the formula selects.
    RowSet Select(const RowSet& rows) const;

private:
    std::string text_;
    bool empty_ = true;
    Condition root_;
};

// Three-valued comparison of two values as the formula does it: nothing when either is Null;
// throws std::invalid_argument when their kinds cannot be compared.
std::optional<int> CompareValues(const Value& a, const Value& b);

} // namespace reports
