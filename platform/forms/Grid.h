#pragma once
// A grid of rows and columns. Bound to a row source (a recordset), it shows the source's rows as
// they are now and its current row is the source's current row, so moving either moves both.
// Without a source it shows rows set by code.

#include "platform/forms/Control.h"
#include "platform/forms/Controls.h"
#include "platform/forms/RowSource.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forms {

struct GridColumn {
    std::string caption{};
    // The source's column shown; the caption when empty.
    std::string field{};
    int widthChars = 0;
    // Turns the source's text into the text shown (two decimals, a date form ...).
    std::function<std::string(const std::string&)> format{};
    Alignment alignment = Alignment::Left;
};

// The widest a grid asks to be, in characters, that still leaves its form within a screen of
// 1024 x 768, the smallest the office uses: a grid with wider columns scrolls them sideways.
inline constexpr int kWidestGridChars = 120;

class Grid : public Control {
public:
    Grid(Container& parent, std::string name, int index = -1);
    ControlKind Kind() const override { return ControlKind::Grid; }
    bool Focusable() const override { return true; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    // Binds the grid to a source; nullptr goes back to the grid's own rows.
    void SetRowSource(std::shared_ptr<RowSource> rows);
    bool IsBound() const { return bound_; }
    // The rows shown (the bound source or the grid's own rows).
    RowSource& Rows() const { return *rows_; }

    // Columns shown; when none were declared, every column of the source under its own name.
    void SetColumns(std::vector<GridColumn> columns);
    int ColumnCount() const;
    GridColumn Column(int column) const;
    // The rows the grid has now; from a source read in pages, those read so far.
    int RowCount() const { return rows_->RowCount(); }
    bool HasMoreRows() const { return rows_->HasMoreRows(); }
    // Reads the next page of a source read in pages (the view does, as it is scrolled).
    void ReadMoreRows();
    // The text shown in a cell.
    std::string CellText(int row, int column) const;

    // The current row, -1 when none.
    int Row() const { return rows_->CurrentRow(); }
    void SetRow(int row);

    // Rows set by code (an unbound grid only): the column names come from SetColumns.
    int AddRow(std::vector<std::string> values);
    void SetCellText(int row, int column, std::string text);
    void Clear();

    std::function<void()> RowColChange;

    // A person clicked a row: it becomes current (RowColChange when it was not), then Click.
    void UserSelectRow(int row);
    // A person moved to a row with the keyboard: RowColChange, no Click.
    void UserMoveToRow(int row);

private:
    MemoryRows& OwnRows();
    void MoveTo(int row);
    int SourceColumn(int column) const;

    std::string caption_;
    std::shared_ptr<RowSource> rows_;
    bool bound_ = false;
    std::vector<GridColumn> columns_;
};

} // namespace forms
