#pragma once
// The values a report reads from its rows, and the rows themselves: named columns (table and
// field) and one value per column in every row. The data layer fills them; the engine only
// reads them.

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace reports {

using Bytes = std::vector<std::uint8_t>;

// One field value: Null, a whole number (yes/no fields are 0 and 1), a double, a text
// (UTF-8), a date, a currency amount, or long binary data (a picture).
class Value {
public:
    using Storage = std::variant<std::monostate, std::int64_t, double, std::string, basic::Date,
                                 basic::Currency, Bytes>;

    Value() = default;
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(std::int64_t v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(basic::Date v) : v_(v) {}
    Value(basic::Currency v) : v_(v) {}
    Value(Bytes v) : v_(std::move(v)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    template <class T> bool Is() const { return std::holds_alternative<T>(v_); }
    template <class T> const T& As() const { return std::get<T>(v_); }
    const Storage& Get() const { return v_; }
    // Whole numbers, doubles and currency are numbers.
    bool IsNumber() const { return Is<std::int64_t>() || Is<double>() || Is<basic::Currency>(); }

    friend bool operator==(const Value&, const Value&) = default;

private:
    Storage v_;
};

// A column of the rows: the table it comes from (empty for a computed column) and its field.
struct Column {
    std::string table;
    std::string name;
};

using Row = std::vector<Value>;

// The rows a report prints, in the order they were read.
struct RowSet {
    std::vector<Column> columns;
    std::vector<Row> rows;

    // The column named "Table.Field", or "Field" alone when exactly one column has that field
    // name; letter case is ignored. Nothing when there is no such column or the name is
    // ambiguous.
    std::optional<std::size_t> Find(std::string_view name) const;
};

// Splits "Table.Field" into its table and field ("Field" alone has no table).
Column SplitFieldName(std::string_view name);

// The text in capitals, for names compared ignoring letter case ("ñ" and accented letters
// included).
std::string FoldCase(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

} // namespace reports
