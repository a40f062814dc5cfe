#pragma once
// Small readings of SQL text that the command catalogue needs: where the leading SELECT and a
// final ORDER BY are, skipping strings, quoted names, comments and parentheses.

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

// An index that a schema text creates: its name, its table, and the statement that creates it
// only when it is missing ("CREATE INDEX IF NOT EXISTS ...").
struct IndexStatement {
    std::string name;
    std::string table;
    std::string sql;
};
// The CREATE INDEX statements of a text of several statements, in their order.
std::vector<IndexStatement> IndexStatements(std::string_view script);

} // namespace data::sql
