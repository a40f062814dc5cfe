#pragma once
// Small readings of SQL text: where the leading SELECT and a final ORDER BY of a command are,
// skipping strings, quoted names, comments and parentheses; and the statements of a schema text,
// with the table or index each creates.

#include <string>
#include <string_view>
#include <vector>

namespace data::sql {

// The identifier between double quotes, any double quote doubled.
std::string QuoteIdentifier(std::string_view name);

// The SQL text without trailing blanks and ";".
std::string TrimStatement(std::string_view sql);

// Puts `"TABLE".rowid AS __rowid,` right after the leading SELECT, so an updatable command's
// rows can be found again. Throws DbError when the text does not begin with SELECT.
std::string InjectRowid(std::string_view sql, std::string_view table);

// The text split before a final ORDER BY at the outer level: `body` is the query without it
// and `terms` what follows "ORDER BY" (with "table." qualifiers removed, so the terms name the
// query's own columns). `found` is false when there is no such ORDER BY, or when a LIMIT
// follows it.
struct OrderSplit {
    bool found = false;
    std::string body;
    std::string terms;
};
OrderSplit SplitOrderBy(std::string_view sql);

// A statement of a schema text and what it creates, read from its first words: a table (its
// name), an index (its name and its table's name), or something else (a view ...).
struct SchemaStatement {
    enum class Kind { Table, Index, Other };
    Kind kind = Kind::Other;
    std::string name;
    std::string table; // an index's
    std::string sql;   // as the text writes it, up to its ";"
};
// The statements of a schema text, in their order. A statement ends with ";" at the end of a line
// (before any "--" comment); lines that hold only a comment are left out. A text that ends
// without its ";" throws std::invalid_argument.
std::vector<SchemaStatement> Statements(std::string_view schema);

// One table of a schema text: its name and its statements (the CREATE TABLE, then the CREATE
// INDEX statements on it), in the order the text gives them.
struct TableScript {
    std::string name;
    std::vector<std::string> statements;
};
// Splits a schema text into its tables; an index belongs to the table it is created on (names
// ignore case). A statement that is neither a CREATE TABLE nor a CREATE INDEX on a table of the
// text throws std::invalid_argument.
std::vector<TableScript> SplitTableScripts(std::string_view schema);

} // namespace data::sql
