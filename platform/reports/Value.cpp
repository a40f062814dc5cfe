/*
 * Resolves a qualified or bare column name to a column's position by splitting it once and
 * scanning the columns, comparing names without regard to letter case.
 */
#include "platform/reports/Value.h"

#include "platform/basic/Text.h"

namespace reports {

Column SplitFieldName(std::string_view name) {
    // The last dot splits, so "a.b.c" gives table "a.b" and field "c".
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return Column{"", std::string(name)};
    }
    return Column{std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))};
}

std::optional<std::size_t> RowSet::Find(std::string_view name) const {
    const Column wanted = SplitFieldName(name);
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        if (!EqualsIgnoringCase(c.name, wanted.name)) {
            continue;
        }
        if (!wanted.table.empty()) {
            // A qualified name matches its table's column, or a computed column of that name.
            if (EqualsIgnoringCase(c.table, wanted.table)) {
                return i;
            }
            if (!c.table.empty()) {
                continue;
            }
        }
        // A second candidate ends the search with nothing, so a bare field name held by two tables
        // has to be qualified.
        if (found) {
            return std::nullopt;
        }
        found = i;
    }
    return found;
}

std::string FoldCase(std::string_view text) {
    return basic::UCase(text);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && FoldCase(a) == FoldCase(b);
}

} // namespace reports
