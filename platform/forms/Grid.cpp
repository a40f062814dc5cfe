/*
 * Lays a grid's declared columns over a row source and reads cell text from that source on demand,
 * so the grid holds no copy of it. Rows set by code go through OwnRows, which refuses while a
 * source is bound. Setters finish with Changed to announce the new state, while a person's row
 * moves run inside the form's Dispatch and go through MoveTo, the one place that raises
 * RowColChange.
 */
#include "platform/forms/Grid.h"

#include "platform/forms/Form.h"

#include <stdexcept>

namespace forms {

Grid::Grid(Container& parent, std::string name, int index)
    : Control(parent, std::move(name), index), rows_(std::make_shared<MemoryRows>()) {}

void Grid::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Changed();
}

void Grid::SetRowSource(std::shared_ptr<RowSource> rows) {
    bound_ = rows != nullptr;
    if (bound_) {
        rows_ = std::move(rows);
    } else {
        // Passing null starts an empty set of rows, even on a grid that was not bound; the
        // declared columns name it again, because SourceColumn finds columns by name.
        auto own = std::make_shared<MemoryRows>();
        std::vector<std::string> names;
        for (const GridColumn& column : columns_) {
            names.push_back(column.field.empty() ? column.caption : column.field);
        }
        own->SetColumns(std::move(names));
        rows_ = std::move(own);
    }
    Changed();
}

void Grid::SetColumns(std::vector<GridColumn> columns) {
    columns_ = std::move(columns);
    if (!bound_) {
        std::vector<std::string> names;
        for (const GridColumn& column : columns_) {
            names.push_back(column.field.empty() ? column.caption : column.field);
        }
        OwnRows().SetColumns(std::move(names));
    }
    Changed();
}

int Grid::ColumnCount() const {
    return columns_.empty() ? rows_->ColumnCount() : static_cast<int>(columns_.size());
}

GridColumn Grid::Column(int column) const {
    if (column < 0 || column >= ColumnCount()) {
        throw RuntimeError(9, "Subíndice fuera del intervalo");
    }
    if (!columns_.empty()) {
        return columns_[static_cast<std::size_t>(column)];
    }
    GridColumn shown;
    shown.caption = rows_->ColumnName(column);
    shown.field = shown.caption;
    return shown;
}

int Grid::SourceColumn(int column) const {
    if (columns_.empty()) {
        return column;
    }
    const GridColumn& shown = columns_[static_cast<std::size_t>(column)];
    // The lookup is by name, so the order shown may differ from the source's: a first column whose
    // field is third in the source gives 2.
    return rows_->ColumnIndex(shown.field.empty() ? shown.caption : shown.field);
}

std::string Grid::CellText(int row, int column) const {
    if (column < 0 || column >= ColumnCount()) {
        throw RuntimeError(9, "Subíndice fuera del intervalo");
    }
    const int source = SourceColumn(column);
    // A declared column that the source lacks shows as blank cells instead of raising an error.
    if (source < 0) {
        return {};
    }
    std::string text = rows_->Text(row, source);
    if (!columns_.empty()) {
        const auto& format = columns_[static_cast<std::size_t>(column)].format;
        if (format) {
            return format(text);
        }
    }
    return text;
}

void Grid::ReadMoreRows() {
    if (rows_->HasMoreRows()) {
        rows_->ReadMoreRows();
    }
}

void Grid::SetRow(int row) {
    // With 3 rows, -1 to 2 are accepted, -1 leaving no current row. Unlike MoveTo, this raises no
    // RowColChange.
    if (row < -1 || row >= RowCount()) {
        throw RuntimeError(381, "Número de fila no válido");
    }
    rows_->SetCurrentRow(row);
    Changed();
}

MemoryRows& Grid::OwnRows() {
    if (bound_) {
        throw std::logic_error("Las filas de " + FullName() + " vienen de su origen de datos");
    }
    // The cast holds because rows_ is a MemoryRows whenever bound_ is false; SetRowSource must
    // keep the two in step.
    return static_cast<MemoryRows&>(*rows_);
}

int Grid::AddRow(std::vector<std::string> values) {
    const int row = OwnRows().AddRow(std::move(values));
    Changed();
    return row;
}

void Grid::SetCellText(int row, int column, std::string text) {
    OwnRows().SetText(row, column, std::move(text));
    Changed();
}

void Grid::Clear() {
    OwnRows().Clear();
    Changed();
}

void Grid::UserSelectRow(int row) {
    Form& form = OwnerForm();
    if (!form.IsLoaded() || row < 0 || row >= RowCount()) {
        return;
    }
    form.Dispatch([&] {
        if (!EffectivelyEnabled()) {
            // The row stays where it was, but the change is announced so that a view that already
            // moved its highlight can read the current row again.
            Changed();
            return;
        }
        MoveTo(row);
        RaiseClick();
    });
}

void Grid::UserMoveToRow(int row) {
    Form& form = OwnerForm();
    if (!form.IsLoaded() || row < 0 || row >= RowCount()) {
        return;
    }
    form.Dispatch([&] {
        if (EffectivelyEnabled()) {
            MoveTo(row);
        } else {
            Changed();
        }
    });
}

void Grid::MoveTo(int row) {
    // Choosing the current row again raises no RowColChange, though UserSelectRow still raises the
    // click.
    if (row == Row()) {
        return;
    }
    rows_->SetCurrentRow(row);
    Changed();
    if (RowColChange) {
        RowColChange();
    }
}

} // namespace forms
