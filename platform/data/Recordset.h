#pragma once
// The result of a named command, kept in a client-side static cursor: open or
// closed, a current row with BOF/EOF, moves, a record count, fields by name (ignoring case,
// aliases included), a filter, and AddNew / Update / Delete written at once to the command's
// table.
//
// Reading is lazy: Execute prepares the command, and the rows are read at the first access
// (a move, EOF, the count, a field). A filter set before that narrows the query inside the
// database, so looking up one plate never reads the whole table; a filter set later reads the
// rows again with the new filter. A row added or changed through the recordset stays in it
// (the cursor keeps its own rows) until the rows are read again.
//
// A read-only recordset that feeds a grid may be read in pages (ReadInPages): a reading then
// brings in its first rows only, and the next ones as they are reached (a move, the grid
// drawing them); the count and the last row read the whole. Before anything is written through
// the connection, the rest is read, so the recordset keeps the rows it had until it is read
// again (Execute, Requery, a filter).

#include "platform/data/Catalogue.h"
#include "platform/data/Filter.h"
#include "platform/data/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data {

class Connection;
class Recordset;
class Statement;

// One field of the current row (or of the row being added).
class Field {
public:
    const std::string& Name() const;
    const Value& Get() const;
    bool IsNull() const { return Get().IsNull(); }
    std::string AsText() const { return Get().AsText(); }
    std::int64_t AsInt64() const { return Get().AsInt64(); }
    std::int32_t AsLong() const { return Get().AsLong(); }
    std::int16_t AsInteger() const { return Get().AsInteger(); }
    double AsDouble() const { return Get().AsDouble(); }
    float AsSingle() const { return Get().AsSingle(); }
    basic::Currency AsCurrency() const { return Get().AsCurrency(); }
    basic::Date AsDate() const { return Get().AsDate(); }
    bool AsBool() const { return Get().AsBool(); }
    Bytes AsBytes() const { return Get().AsBytes(); }

    // Sets the field in the row being added or edited (Update writes it).
    void Set(const Value& value);
    Field& operator=(const Value& value) {
        Set(value);
        return *this;
    }
    // Picture fields: the first chunk of an edit replaces the field's content, the next ones
    // are appended to it.
    void AppendChunk(const Bytes& chunk);

private:
    friend class Recordset;
    Field(Recordset& rs, std::size_t index) : rs_(&rs), index_(index) {}
    Recordset* rs_;
    std::size_t index_;
};

class Recordset {
public:
    enum { kStateClosed = 0, kStateOpen = 1 };
    enum class EditMode { None, Editing, Adding };

    Recordset(Connection& connection, CommandDef command);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    const CommandDef& Command() const { return command_; }

    // Runs the command with its named parameters (":Name" -> value, already converted to the
    // parameter types). An open recordset is error 3705: close it first.
    void Execute(std::vector<std::pair<std::string, Value>> params = {});
    void Close();
    int State() const { return open_ ? kStateOpen : kStateClosed; }
    bool IsOpen() const { return open_; }

    bool Bof();
    bool Eof();
    // The rows of the recordset (those the filter selects).
    long RecordCount();
    // How many rows the command gives with its parameters and filter, counted by the database
    // without reading them; the rows the recordset holds stay as they are.
    long CountInDatabase();
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    // Fields by name, ignoring case; an unknown name is error 3265.
    Field Fields(std::string_view name);
    Field operator[](std::string_view name) { return Fields(name); }
    Field Fields(std::size_t index);
    std::size_t FieldCount() const { return columns_.size(); }
    const std::string& FieldName(std::size_t index) const { return columns_.at(index).name; }
    bool HasField(std::string_view name) const;

    // The filter in the office's filter syntax (see Filter.h), with the values of its "?" given
    // apart. "" removes it. The first row becomes current.
    void SetFilter(std::string_view filter, std::vector<Value> values = {});
    const std::string& Filter() const { return filter_; }

    // A new row: set its fields, then Update inserts it into the command's table; it stays
    // in the recordset as the current row.
    void AddNew();
    // Writes the row being added or the changed fields of the current row.
    void Update();
    void CancelUpdate();
    EditMode GetEditMode() const { return edit_; }
    // Deletes the current row from the table; it leaves the recordset at once, and the next
    // MoveNext reaches the row that followed it.
    void Delete();
    // Runs the command again with the same parameters and filter.
    void Requery();

    // Rows by their place (0 is the first row of those the filter selects), for a grid that
    // shows them. The current row's place, -1 when there is none (before the first row, past
    // the last, on a deleted row, adding).
    long CurrentIndex();
    // Makes the row at that place current (an edit in progress is written first); a place out
    // of the rows leaves the recordset before its first row (negative) or past its last.
    void MoveTo(long index);
    // A field of the row at that place, without moving; the place must be one of the rows.
    const Value& ValueAt(long index, std::size_t field);

    // The first page of a reading in pages: more rows than a grid shows at once.
    static constexpr long kPageRows = 500;
    // Reading in pages, while at least one reader asks for it (each On is matched by an Off);
    // an updatable recordset is always read whole. It takes effect at the next reading.
    void ReadInPages(bool on);
    // The rows read so far (all of them when read whole), and whether more may follow; a closed
    // recordset has none.
    long RowsRead();
    bool HasMoreRows();
    // Reads the next page (as many rows again as were read, at least one page).
    void ReadMoreRows();
    // Grows whenever the rows or their values change: another reading, a row added, changed
    // or deleted, the recordset closed. Reading the next page of the same rows does not.
    std::uint64_t Revision() const { return revision_; }

private:
    friend class Field;

    struct Column {
        std::string name;
        std::string baseColumn; // the updatable table's column it shows, "" if none
    };
    struct Row {
        std::int64_t rowid = 0;
        std::vector<Value> values;
    };

    void RequireOpen() const;
    void EnsureLoaded();
    void Load();
    void ReadColumns();
    bool OrderOutside();
    Statement Reading(long limit, long offset);
    long Held() const { return static_cast<long>(rows_.size()); }
    void ReadRows(long limit);
    void ReadAll();
    // Whether a row stands at that place, reading pages up to it.
    bool Exists(long index);
    void WatchWrites(bool on);
    std::optional<std::string> ResolveField(std::string_view name) const;
    std::size_t FieldIndex(std::string_view name) const;
    bool HasCurrent();
    void RequireCurrent();
    void RequireUpdatable() const;
    void LeaveRow(); // an edit in progress is written before the cursor moves
    const Value& CurrentValue(std::size_t index);
    void SetValue(std::size_t index, const Value& value, bool append);
    void Insert();
    void WriteChanges();
    void Reread(Row& row);

    Connection& connection_;
    CommandDef command_;
    bool open_ = false;
    bool loaded_ = false;
    int orderOutside_ = -1; // unknown until first needed
    std::vector<std::pair<std::string, Value>> params_;
    std::string filter_;
    FilterSql filterSql_;
    std::vector<Column> columns_;
    int firstField_ = 0; // 1 when the statement's first column is the hidden __rowid
    std::vector<Row> rows_;
    bool complete_ = true; // every row of the reading is in rows_
    int pageReaders_ = 0;
    int writeListener_ = 0;
    std::uint64_t revision_ = 0;
    long pos_ = 0;
    bool onDeleted_ = false;

    EditMode edit_ = EditMode::None;
    std::vector<Value> buffer_;
    std::vector<bool> changed_;
    std::vector<bool> chunked_;
    long savedPos_ = 0;
};

} // namespace data
