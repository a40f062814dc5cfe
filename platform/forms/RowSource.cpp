/*
 * Finds columns by name for any row source and implements the rows kept in memory. MemoryRows
 * keeps every row as wide as the column list, so one column check serves all rows, and raises its
 * revision whenever rows, values or columns change.
 */
#include "platform/forms/RowSource.h"

#include "platform/forms/Host.h"
#include "platform/forms/Text.h"

#include <algorithm>

namespace forms {

int RowSource::ColumnIndex(std::string_view name) const {
    for (int column = 0; column < ColumnCount(); ++column) {
        if (EqualsIgnoringCase(ColumnName(column), name)) {
            return column;
        }
    }
    return -1;
}

MemoryRows::MemoryRows(std::vector<std::string> columns) : columns_(std::move(columns)) {}

void MemoryRows::SetColumns(std::vector<std::string> columns) {
    columns_ = std::move(columns);
    // Going from three columns to two drops each row's third value; going to four adds an empty
    // one.
    for (auto& row : rows_) {
        row.resize(columns_.size());
    }
    ++revision_;
}

void MemoryRows::CheckRow(int row) const {
    if (row < 0 || row >= RowCount()) {
        throw RuntimeError(9, "Subíndice fuera del intervalo");
    }
}

int MemoryRows::AddRow(std::vector<std::string> values) {
    // Values beyond the last column are dropped.
    values.resize(columns_.size());
    rows_.push_back(std::move(values));
    if (current_ < 0) {
        current_ = 0;
    }
    ++revision_;
    return RowCount() - 1;
}

void MemoryRows::SetText(int row, int column, std::string value) {
    CheckRow(row);
    if (column < 0 || column >= ColumnCount()) {
        throw RuntimeError(9, "Subíndice fuera del intervalo");
    }
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = std::move(value);
    ++revision_;
}

void MemoryRows::RemoveRow(int row) {
    CheckRow(row);
    rows_.erase(rows_.begin() + row);
    // Keeps the current row in range: with three rows and row 2 current, removing one gives 1, and
    // removing the last remaining row gives -1.
    current_ = std::min(current_, RowCount() - 1);
    ++revision_;
}

void MemoryRows::Clear() {
    rows_.clear();
    current_ = -1;
    ++revision_;
}

std::string MemoryRows::ColumnName(int column) const {
    if (column < 0 || column >= ColumnCount()) {
        throw RuntimeError(9, "Subíndice fuera del intervalo");
    }
    return columns_[static_cast<std::size_t>(column)];
}

std::string MemoryRows::Text(int row, int column) const {
    CheckRow(row);
    if (column < 0 || column >= ColumnCount()) {
        throw RuntimeError(9, "Subíndice fuera del intervalo");
    }
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// A row out of range means no current row, not an error. The revision stays, since the rows
// themselves are unchanged.
void MemoryRows::SetCurrentRow(int row) {
    current_ = (row >= 0 && row < RowCount()) ? row : -1;
}

} // namespace forms
