/*
 * Reads a report's rows from the database and writes pictures and error messages for the report
 * services. Read prepares the statement, takes the columns from it, and for tables turns the
 * selection formula into a WHERE condition through ToSql and SqlWriter. SqlWriter puts column
 * names into the text and sets the literals aside as parameters, which Read binds before stepping.
 * FromDatabase then types each value of a row, in the same order as the columns.
 */
#include "platform/reports/DatabaseRows.h"

#include "platform/data/SqlText.h"

#include <cctype>

namespace reports {
namespace {

// Dates are stored exactly as "YYYY-MM-DD HH:MM:SS"; no other text is taken for a date.
bool IsStoredDate(std::string_view text) {
    if (text.size() != 19) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char expected = i == 4 || i == 7     ? '-'
                              : i == 10            ? ' '
                              : i == 13 || i == 16 ? ':'
                                                   : '9';
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (expected == '9' ? !digit : text[i] != expected) {
            return false;
        }
    }
    return true;
}

std::string FromClause(const std::vector<std::string>& tables) {
    std::string from;
    for (const std::string& t : tables) {
        from += (from.empty() ? "" : ", ") + data::sql::QuoteIdentifier(t);
    }
    return from;
}

// Prefers the table's own column name to the name in the result, because SqlWriter puts these
// names into a WHERE, where an alias may not be known. A column without an origin keeps its result
// name.
std::vector<Column> ColumnsOf(const data::Statement& statement) {
    std::vector<Column> columns;
    for (int i = 0; i < statement.ColumnCount(); ++i) {
        const std::string origin = statement.OriginColumn(i);
        columns.push_back(
            Column{statement.OriginTable(i), origin.empty() ? statement.ColumnName(i) : origin});
    }
    return columns;
}

const char* SqlOperator(CompareOp op) {
    switch (op) {
    case CompareOp::Equal:
        return " = ";
    case CompareOp::NotEqual:
        return " <> ";
    case CompareOp::Less:
        return " < ";
    case CompareOp::Greater:
        return " > ";
    case CompareOp::LessEqual:
        return " <= ";
    case CompareOp::GreaterEqual:
        return " >= ";
    }
    return " = ";
}

data::Value ToDatabase(const Value& v) {
    return std::visit(
        [](const auto& x) -> data::Value {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return data::Value();
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return data::Value(static_cast<long long>(x));
            } else {
                return data::Value(x);
            }
        },
        v.Get());
}

// Writes a bound formula as SQL, calling itself for the parts. Each condition comes in its own
// brackets, so the formula's grouping holds whatever the precedence of the SQL operators. It keeps
// a reference to the columns, which must outlive it.
class SqlWriter {
public:
    explicit SqlWriter(const std::vector<Column>& columns) : columns_(columns) {}

    std::string Write(const reports::Condition& c) {
        switch (c.kind) {
        case reports::Condition::Kind::Constant:
            return c.constant ? "(1 = 1)" : "(1 = 0)";
        case reports::Condition::Kind::Truth:
            return "(" + Operand(c.left) + " <> 0)";
        case reports::Condition::Kind::Compare: {
            // Texts compare ignoring case, as the formula does on the rows.
            const bool text = c.left.literal.Is<std::string>() ||
                              c.right.literal.Is<std::string>() ||
                              (c.left.isField && c.right.isField);
            return "(" + Operand(c.left) + SqlOperator(c.op) + Operand(c.right) +
                   (text ? " COLLATE NOCASE_ES" : "") + ")";
        }
        case reports::Condition::Kind::Not:
            return "(NOT " + Write(c.parts.front()) + ")";
        case reports::Condition::Kind::And:
        case reports::Condition::Kind::Or: {
            const char* joint = c.kind == reports::Condition::Kind::And ? " AND " : " OR ";
            std::string out;
            for (const reports::Condition& p : c.parts) {
                // The opening bracket comes with the first part and the joint before each later
                // one, as in "((1 = 1) AND (1 = 0))". At least one part is needed.
                out += (out.empty() ? "(" : joint) + Write(p);
            }
            return out + ")";
        }
        }
        return "(1 = 1)";
    }

    std::vector<data::Value> values;

private:
    // A field by the name of its table's column (never the formula's text); a value as a
    // bound parameter.
    std::string Operand(const reports::Operand& o) {
        if (o.isField) {
            // The index comes from Bind, so these must be the columns the formula was bound to; an
            // index outside them throws.
            const Column& c = columns_.at(o.field.column);
            return (c.table.empty() ? "" : data::sql::QuoteIdentifier(c.table) + ".") +
                   data::sql::QuoteIdentifier(c.name);
        }
        values.push_back(ToDatabase(o.literal));
        return "?";
    }

    const std::vector<Column>& columns_;
};

} // namespace

Value FromDatabase(const data::Value& value) {
    if (const auto* i = value.IfInteger()) {
        return Value(*i);
    }
    if (const auto* d = value.IfReal()) {
        return Value(*d);
    }
    if (const auto* t = value.IfText()) {
        // Text that has the shape of a date but does not convert stays text.
        if (IsStoredDate(*t)) {
            if (const auto date = basic::FromIsoText(*t)) {
                return Value(*date);
            }
        }
        return Value(*t);
    }
    if (const auto* b = value.IfBlob()) {
        return Value(*b);
    }
    return Value();
}

std::optional<DatabaseRows::Condition> DatabaseRows::ToSql(const Formula& bound,
                                                           const std::vector<Column>& columns) {
    if (bound.Empty()) {
        return std::nullopt;
    }
    SqlWriter writer(columns);
    Condition c;
    // Writing fills the writer's values, so it has to come before they are moved out.
    c.sql = writer.Write(bound.Root());
    c.values = std::move(writer.values);
    return c;
}

RowSet DatabaseRows::Read(const Source& source, const Formula& selection) {
    data::Connection& db = connection_();
    const std::string sql =
        source.query.empty() ? "SELECT * FROM " + FromClause(source.tables) : source.query;
    // A template only reads: its query (or its tables) is refused if it would write anything.
    RowSet rows;
    // Prepared first without the condition, because the formula can be bound only once the columns
    // are known. The rows of a template's own query are not narrowed here.
    data::Statement statement = db.PrepareReadOnly(sql);
    rows.columns = ColumnsOf(statement);
    // The selection narrows the read of tables: the statement is prepared again with its
    // condition.
    std::vector<data::Value> params;
    if (source.query.empty() && !selection.Empty()) {
        // Binding changes the formula and the caller's is const, so a copy is bound.
        Formula bound = selection;
        bound.Bind(rows.columns);
        if (const auto where = ToSql(bound, rows.columns)) {
            statement = db.PrepareReadOnly(sql + " WHERE " + where->sql);
            params = where->values;
        }
    }
    // Without a condition the list is empty and the statement has no placeholders from here.
    statement.BindAll(params);
    while (statement.Step()) {
        Row row;
        row.reserve(rows.columns.size());
        for (int i = 0; i < statement.ColumnCount(); ++i) {
            row.push_back(FromDatabase(statement.Column(i)));
        }
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

void RecordsetPictureField::Store(const Bytes& bytes) {
    constexpr std::size_t kChunk = 1000;
    field_.AppendChunk(Bytes());
    // The odd remainder goes first, so what is left is a whole number of chunks and the loop never
    // runs past the end: 2500 bytes go in as 500, 1000 and 1000.
    const std::size_t head = bytes.size() % kChunk;
    field_.AppendChunk(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head)));
    for (std::size_t at = head; at < bytes.size(); at += kChunk) {
        field_.AppendChunk(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(at + kChunk)));
    }
}

void HostMessages::Error(const std::string& text, const std::string& title) {
    host_.MsgBox(text, forms::MsgBoxStyle::Critical, title);
}

} // namespace reports
