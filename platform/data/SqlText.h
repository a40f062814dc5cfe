#pragma once
// Small readings of SQL text that the command catalogue needs: where the leading SELECT and a
// final ORDER BY are, skipping strings, quoted names, comments and parentheses.

#include <string>
#include <string_view>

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

} // namespace data::sql
