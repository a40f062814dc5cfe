#pragma once
// The rows a data-bound grid or combo shows: a small interface so that the forms layer does not
// depend on the database layer. A recordset is wrapped in it by an adapter (the grid then follows
// the recordset: its rows, its current row, its filter); rows set by code live in MemoryRows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class RowSource {
public:
    virtual ~RowSource() = default;

    virtual int ColumnCount() const = 0;
    virtual std::string ColumnName(int column) const = 0;
    // The rows there are now. A source read in pages has the rows read so far, and more may
    // follow: a view asks for them as it reaches the last row it has.
    virtual int RowCount() const = 0;
    virtual bool HasMoreRows() const { return false; }
    virtual void ReadMoreRows() {}
    // A value as text, in the form the grid shows it unless a column formats it.
    virtual std::string Text(int row, int column) const = 0;
    // The current row, -1 when there is none (no rows, or past either end). A recordset adapter
    // answers with the recordset's position and moves the recordset.
    virtual int CurrentRow() const = 0;
    virtual void SetCurrentRow(int row) = 0;
    // Grows whenever the rows or their values change (not when only the current row moves), so
    // that a view knows when to read them again. An adapter that cannot tell may grow it on every
    // call; a view then reads the rows again after every event.
    virtual std::uint64_t Revision() const = 0;

    // The column of that name, compared ignoring case; -1 when none.
    int ColumnIndex(std::string_view name) const;
};

// Rows kept in memory: a grid's rows set by code, or a list in tests.
class MemoryRows : public RowSource {
public:
    MemoryRows() = default;
    explicit MemoryRows(std::vector<std::string> columns);

    void SetColumns(std::vector<std::string> columns);
    // Adds a row (missing values are empty) and returns its number. The first row added
    // becomes the current row.
    int AddRow(std::vector<std::string> values);
    void SetText(int row, int column, std::string value);
    void RemoveRow(int row);
    // Removes every row.
    void Clear();

    int ColumnCount() const override { return static_cast<int>(columns_.size()); }
    std::string ColumnName(int column) const override;
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    std::string Text(int row, int column) const override;
    int CurrentRow() const override { return current_; }
    void SetCurrentRow(int row) override;
    std::uint64_t Revision() const override { return revision_; }

private:
    void CheckRow(int row) const;

    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
    int current_ = -1;
    std::uint64_t revision_ = 0;
};

} // namespace forms
