/*
 * Keeps the rows of one command in memory and moves a cursor over them, writing edits back to the
 * command's table by rowid. Execute only prepares, checks and describes the statement; the first
 * access that needs rows goes through EnsureLoaded to Load, and ReadRows then appends the results
 * to rows_. Position is pos_ together with onDeleted_, while a pending edit lives in buffer_ and
 * changed_ until Update passes it to Insert or WriteChanges. The moves go through LeaveRow first,
 * so a pending edit reaches the table before pos_ changes. While part of the result is unread, a
 * write listener on the connection stands by to fetch the rest.
 */
#include "platform/data/Recordset.h"

#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/SqlText.h"
#include "platform/data/TextFold.h"

#include <utility>
#include <vector>

namespace data {
namespace {

[[noreturn]] void NoCurrentRecord() {
    throw DbError(errors::kNoCurrentRecord, "No hay registro actual.");
}

} // namespace

// --- Field -----------------------------------------------------------------------------------

const std::string& Field::Name() const {
    return rs_->columns_.at(index_).name;
}

// A Field holds only the recordset and a column index, so the same Field gives another value once
// the cursor moves.
const Value& Field::Get() const {
    return rs_->CurrentValue(index_);
}

void Field::Set(const Value& value) {
    rs_->SetValue(index_, value, false);
}

void Field::AppendChunk(const Bytes& chunk) {
    rs_->SetValue(index_, Value(chunk), true);
}

// --- Recordset -------------------------------------------------------------------------------

Recordset::Recordset(Connection& connection, CommandDef command)
    : connection_(connection), command_(std::move(command)) {
    // A command that already has its runSql is taken as it is.
    if (command_.runSql.empty()) {
        command_.Prepare();
    }
}

// The listener captures this, so it must be gone before the object is. The connection therefore
// has to outlive its recordsets.
Recordset::~Recordset() {
    WatchWrites(false);
}

void Recordset::RequireOpen() const {
    if (!open_) {
        throw DbError(errors::kObjectClosed,
                      "La operación no está permitida si el objeto está cerrado.");
    }
}

void Recordset::RequireUpdatable() const {
    if (!command_.IsUpdatable()) {
        throw DbError(errors::kNotUpdatable, "El conjunto de registros de " + command_.name +
                                                 " no admite actualizaciones.");
    }
}

// The checks come before any member changes, so a missing parameter leaves the recordset closed,
// as it was. The statement is never stepped here: it serves to check the parameters and describe
// the columns, and Reading binds the stored params_ again.
void Recordset::Execute(std::vector<std::pair<std::string, Value>> params) {
    if (open_) {
        throw DbError(errors::kObjectOpen,
                      "La operación no está permitida si el objeto está abierto.");
    }
    Statement stmt = connection_.Prepare(command_.runSql);
    for (int k = 1; k <= stmt.ParameterCount(); ++k) {
        const std::string name = stmt.ParameterName(k);
        // Names must match exactly, the leading colon and the case included.
        const bool given = std::any_of(params.begin(), params.end(),
                                       [&](const auto& p) { return p.first == name; });
        if (!given) {
            throw DbError(errors::kInvalidArgument, "Falta el valor del parámetro " + name +
                                                        " del comando " + command_.name + ".");
        }
    }
    for (const auto& [name, value] : params) {
        stmt.Bind(name, value);
    }
    columns_.clear();
    // In an updatable command a leading __rowid column is kept out of the fields. With the columns
    // __rowid, A, B, firstField_ is 1 and columns_ holds two entries, so field 0 (A) is read from
    // statement column 1.
    firstField_ =
        (command_.IsUpdatable() && stmt.ColumnCount() > 0 && stmt.ColumnName(0) == "__rowid") ? 1
                                                                                              : 0;
    for (int k = firstField_; k < stmt.ColumnCount(); ++k) {
        Column column{stmt.ColumnName(k), ""};
        // Only columns that come straight from the updatable table get a baseColumn; the others
        // keep "" and SetValue refuses them. The base name is kept apart from the result name
        // because an alias may make them differ.
        if (command_.IsUpdatable() &&
            text::EqualNoCase(stmt.OriginTable(k), command_.updatableTable)) {
            column.baseColumn = stmt.OriginColumn(k);
        }
        columns_.push_back(std::move(column));
    }
    params_ = std::move(params);
    filter_.clear();
    filterSql_ = {};
    rows_.clear();
    complete_ = true;
    WatchWrites(false);
    ++revision_;
    loaded_ = false;
    open_ = true;
    pos_ = 0;
    onDeleted_ = false;
    edit_ = EditMode::None;
}

// An edit in progress is dropped, not written. columns_ stays, so FieldCount and HasField still
// answer for the last execution.
void Recordset::Close() {
    open_ = false;
    loaded_ = false;
    edit_ = EditMode::None;
    rows_.clear();
    complete_ = true;
    WatchWrites(false);
    ++revision_;
    params_.clear();
    filter_.clear();
    filterSql_ = {};
}

// Tells whether the ORDER BY can be applied to the outer query, found by preparing such a query
// once. The answer depends on the command alone, so it is kept across executions.
bool Recordset::OrderOutside() {
    if (orderOutside_ < 0) {
        // Set before the attempt, so a failed prepare counts as "no" and is not tried again.
        orderOutside_ = 0;
        if (!command_.order.empty()) {
            try {
                // A condition makes it the outer query that a filtered read runs.
                connection_.Prepare(SelectSql(command_, "1", true));
                orderOutside_ = 1;
            } catch (const DbError&) {
                // The ORDER BY names something the result does not show: it stays inside.
            }
        }
    }
    return orderOutside_ == 1;
}

void Recordset::EnsureLoaded() {
    RequireOpen();
    if (!loaded_) {
        Load();
    }
}

// The statement of a reading from the row at `offset` on, `limit` rows at most (0: all), with
// the command's parameters and the filter bound. A reading from the first row is the command's
// own statement, of which the reader takes only the rows it wants: the same text as the command's
// execution, so the statement prepared then is used again.
Statement Recordset::Reading(long limit, long offset) {
    const bool whole = offset == 0;
    std::string sql = SelectSql(command_, filterSql_.condition, OrderOutside());
    if (!whole) {
        sql += "\nLIMIT :__limit OFFSET :__offset";
    }
    Statement stmt = connection_.Prepare(sql);
    for (const auto& [name, value] : params_) {
        stmt.Bind(name, value);
    }
    for (const auto& [name, value] : filterSql_.binds) {
        stmt.Bind(name, value);
    }
    if (!whole) {
        // A limit of 0 means all rows here, but LIMIT 0 would give none in SQLite; a negative
        // LIMIT is its way of saying no limit.
        stmt.Bind(":__limit", Value(limit == 0 ? -1L : limit));
        stmt.Bind(":__offset", Value(offset));
    }
    // The table may have changed since Execute described the columns, and a different count would
    // put values under the wrong fields. Only the count is compared, not the names.
    if (stmt.ColumnCount() - firstField_ != static_cast<int>(columns_.size())) {
        throw DbError(errors::kInvalidArgument,
                      "Las columnas del comando " + command_.name + " cambiaron.");
    }
    return stmt;
}

// The order is left out of play, as it cannot change a count. The result may differ from
// RecordCount, which counts the rows held in memory since the last reading.
long Recordset::CountInDatabase() {
    RequireOpen();
    Statement stmt = connection_.Prepare("SELECT count(*) FROM (\n" +
                                         SelectSql(command_, filterSql_.condition, false) + "\n)");
    for (const auto& [name, value] : params_) {
        stmt.Bind(name, value);
    }
    for (const auto& [name, value] : filterSql_.binds) {
        stmt.Bind(name, value);
    }
    stmt.Step();
    return static_cast<long>(stmt.Column(0).AsInt64());
}

void Recordset::Load() {
    // The rows held until now are freed once the new ones are read: freed first, their memory
    // would go back to the system, and every reading would take it again.
    const std::vector<Row> previous = std::exchange(rows_, {});
    complete_ = false;
    // Updatable recordsets are read whole even when a reader asks for pages, so Insert and Delete,
    // which change rows_, never upset the offset of a later page.
    if (pageReaders_ > 0 && !command_.IsUpdatable()) {
        ReadRows(kPageRows);
    } else {
        ReadRows(0);
    }
    ++revision_;
    loaded_ = true;
    pos_ = 0;
    onDeleted_ = false;
    edit_ = EditMode::None;
}

// Appends to rows_, using their present number as the offset, so a page starts just after the last
// row held. A limit of 0 reads to the end.
void Recordset::ReadRows(long limit) {
    Statement stmt = Reading(limit, static_cast<long>(rows_.size()));
    const int count = stmt.ColumnCount();
    long read = 0;
    // The limit is tested before Step, so no row is fetched and then lost.
    while ((limit == 0 || read < limit) && stmt.Step()) {
        Row row;
        row.rowid = firstField_ ? stmt.Column(0).AsInt64() : 0;
        row.values.reserve(columns_.size());
        for (int k = firstField_; k < count; ++k) {
            row.values.push_back(stmt.Column(k));
        }
        rows_.push_back(std::move(row));
        ++read;
    }
    // A full page leaves the end unknown. With exactly 500 rows, the first page reads 500 and
    // complete_ stays false; the next reads 0, fewer than its limit, and sets it.
    complete_ = limit == 0 || read < limit;
    WatchWrites(!complete_);
}

long Recordset::RowsRead() {
    if (open_) {
        EnsureLoaded();
    }
    return static_cast<long>(rows_.size());
}

// True means only that the end has not been seen; the next page may turn out empty.
bool Recordset::HasMoreRows() {
    return RowsRead() > 0 && !complete_;
}

void Recordset::ReadMoreRows() {
    if (HasMoreRows()) {
        // Each page doubles what is held: 500 rows become 1000, then 2000, then 4000. This keeps
        // the number of statements low on long results, since every later page has to skip the
        // earlier rows by OFFSET.
        ReadRows(std::max(kPageRows, Held()));
    }
}

void Recordset::ReadAll() {
    if (!complete_) {
        ReadRows(0);
    }
}

// With 500 rows held, asking for index 1200 reads up to 1000 and then up to 2000, if there are
// that many. The loop ends because a short or empty page sets complete_. A negative index reads
// nothing and gives false.
bool Recordset::Exists(long index) {
    while (index >= Held() && !complete_) {
        ReadMoreRows();
    }
    return index >= 0 && index < Held();
}

// At most one listener is registered, and writeListener_ at 0 means none. When the listener fires,
// ReadAll finishes through ReadRows, which calls back here and removes the listener during its own
// call.
void Recordset::WatchWrites(bool on) {
    if (on && writeListener_ == 0) {
        writeListener_ = connection_.AddWriteListener([this] { ReadAll(); });
    } else if (!on && writeListener_ != 0) {
        connection_.RemoveWriteListener(writeListener_);
        writeListener_ = 0;
    }
}

void Recordset::ReadInPages(bool on) {
    // An Off without a matching On is ignored rather than taking the count below zero.
    pageReaders_ = std::max(0, pageReaders_ + (on ? 1 : -1));
}

// Answers -1 on a closed recordset instead of raising the error that EnsureLoaded would.
long Recordset::CurrentIndex() {
    if (!open_ || edit_ == EditMode::Adding) {
        return -1;
    }
    EnsureLoaded();
    return HasCurrent() ? pos_ : -1;
}

void Recordset::MoveTo(long index) {
    EnsureLoaded();
    LeaveRow();
    onDeleted_ = false;
    if (index < 0) {
        pos_ = -1;
    } else {
        // Past the end, pos_ becomes the row count: with 3 rows, MoveTo(7) leaves it at 3, so
        // MovePrevious then reaches the last row.
        pos_ = Exists(index) ? index : Held();
    }
}

// Gives the row as held, so a pending edit of that row does not show here, unlike in CurrentValue.
// The reference points into rows_ and does not survive another reading, Close or a deletion of
// rows.
const Value& Recordset::ValueAt(long index, std::size_t field) {
    EnsureLoaded();
    if (!Exists(index) || field >= columns_.size()) {
        NoCurrentRecord();
    }
    return rows_[static_cast<std::size_t>(index)].values[field];
}

// Both Bof and Eof are true when there are no rows, except while adding or standing on a deleted
// row, where both are false.
bool Recordset::Bof() {
    EnsureLoaded();
    if (edit_ == EditMode::Adding || onDeleted_) {
        return false;
    }
    return !Exists(0) || pos_ < 0;
}

bool Recordset::Eof() {
    EnsureLoaded();
    if (edit_ == EditMode::Adding || onDeleted_) {
        return false;
    }
    // Asking about pos_ may read the next page: after MoveNext steps from row 499 to 500, it is
    // this test that fetches row 500.
    return !Exists(0) || (pos_ >= 0 && !Exists(pos_));
}

long Recordset::RecordCount() {
    EnsureLoaded();
    ReadAll();
    return Held();
}

void Recordset::LeaveRow() {
    // If the write fails, the error leaves the move undone and the edit still pending.
    if (edit_ != EditMode::None) {
        Update();
    }
}

void Recordset::MoveFirst() {
    EnsureLoaded();
    LeaveRow();
    pos_ = 0;
    onDeleted_ = false;
}

void Recordset::MoveLast() {
    EnsureLoaded();
    LeaveRow();
    // Comes after LeaveRow and before the position is set, since the last place is known only when
    // every row is held.
    ReadAll();
    pos_ = rows_.empty() ? 0 : Held() - 1;
    onDeleted_ = false;
}

void Recordset::MoveNext() {
    EnsureLoaded();
    LeaveRow();
    if (onDeleted_) {
        onDeleted_ = false; // the row that followed the deleted one took its place
        return;
    }
    if (Eof()) {
        NoCurrentRecord();
    }
    ++pos_;
}

void Recordset::MovePrevious() {
    EnsureLoaded();
    LeaveRow();
    if (onDeleted_) {
        onDeleted_ = false;
        // After row 2 is deleted, the old row 3 stands at place 2, so the previous row is at 1,
        // while MoveNext stays at 2.
        --pos_;
        return;
    }
    if (Bof()) {
        NoCurrentRecord();
    }
    --pos_;
}

// Gives back the column's own name, quoted, not the text of the filter, so only names of the
// result enter the SQL. When two columns share a name, the first one is found, as in FieldIndex.
std::optional<std::string> Recordset::ResolveField(std::string_view name) const {
    for (const Column& column : columns_) {
        if (text::EqualNoCase(column.name, name)) {
            return sql::QuoteIdentifier(column.name);
        }
    }
    return std::nullopt;
}

bool Recordset::HasField(std::string_view name) const {
    return ResolveField(name).has_value();
}

std::size_t Recordset::FieldIndex(std::string_view name) const {
    RequireOpen();
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        if (text::EqualNoCase(columns_[k].name, name)) {
            return k;
        }
    }
    throw DbError(errors::kItemNotFound,
                  "No se encontró el campo '" + std::string(name) + "' en " + command_.name + ".");
}

Field Recordset::Fields(std::string_view name) {
    return Field(*this, FieldIndex(name));
}

Field Recordset::Fields(std::size_t index) {
    RequireOpen();
    if (index >= columns_.size()) {
        throw DbError(errors::kItemNotFound, "No existe el campo número " + std::to_string(index) +
                                                 " en " + command_.name + ".");
    }
    return Field(*this, index);
}

bool Recordset::HasCurrent() {
    // A row being added counts as current though it is not yet in rows_, so callers must not index
    // rows_ by pos_ without checking edit_.
    return edit_ == EditMode::Adding || (!onDeleted_ && Exists(pos_));
}

void Recordset::RequireCurrent() {
    if (!HasCurrent()) {
        NoCurrentRecord();
    }
}

const Value& Recordset::CurrentValue(std::size_t index) {
    EnsureLoaded();
    // During an edit the fields show the unwritten values of buffer_.
    if (edit_ != EditMode::None) {
        return buffer_.at(index);
    }
    RequireCurrent();
    return rows_[pos_].values.at(index);
}

void Recordset::SetValue(std::size_t index, const Value& value, bool append) {
    EnsureLoaded();
    RequireUpdatable();
    const Column& column = columns_.at(index);
    if (column.baseColumn.empty()) {
        throw DbError(errors::kNotUpdatable, "El campo '" + column.name + "' de " + command_.name +
                                                 " no se puede modificar.");
    }
    // The first change to an existing row opens the edit by copying the whole row, so untouched
    // fields still read correctly from buffer_.
    if (edit_ == EditMode::None) {
        RequireCurrent();
        edit_ = EditMode::Editing;
        buffer_ = rows_[pos_].values;
        changed_.assign(columns_.size(), false);
        chunked_.assign(columns_.size(), false);
    }
    // Chunks of 3 and then 2 bytes give 5 bytes: the first replaces the old content and sets
    // chunked_, the second is joined on. IfBlob is dereferenced because only AppendChunk passes
    // append, always with a value built from Bytes.
    if (append && chunked_[index]) {
        Bytes joined = buffer_[index].AsBytes();
        const Bytes& chunk = *value.IfBlob();
        joined.insert(joined.end(), chunk.begin(), chunk.end());
        buffer_[index] = Value(std::move(joined));
    } else {
        buffer_[index] = value;
    }
    chunked_[index] = chunked_[index] || append;
    changed_[index] = true;
}

void Recordset::AddNew() {
    EnsureLoaded();
    RequireUpdatable();
    LeaveRow();
    // Kept for CancelUpdate, which puts the cursor back here.
    savedPos_ = pos_;
    edit_ = EditMode::Adding;
    buffer_.assign(columns_.size(), Value());
    changed_.assign(columns_.size(), false);
    chunked_.assign(columns_.size(), false);
}

void Recordset::Update() {
    RequireOpen();
    if (edit_ == EditMode::Adding) {
        Insert();
    } else if (edit_ == EditMode::Editing) {
        WriteChanges();
    }
    // Reached only when the write succeeds; if it throws, the mode and buffer_ stay, so the caller
    // can try again or call CancelUpdate.
    edit_ = EditMode::None;
}

// Names only the fields that were set, so the table's defaults fill the others. Two set fields
// give the marks "?, ?"; with none set, DEFAULT VALUES is needed because an empty column list is
// not valid SQL.
void Recordset::Insert() {
    std::string names;
    std::string marks;
    std::vector<Value> values;
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        if (changed_[k]) {
            names += (names.empty() ? "" : ", ") + sql::QuoteIdentifier(columns_[k].baseColumn);
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(buffer_[k]);
        }
    }
    const std::string table = sql::QuoteIdentifier(command_.updatableTable);
    connection_.Execute(values.empty()
                            ? "INSERT INTO " + table + " DEFAULT VALUES"
                            : "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")",
                        values);
    Row row{connection_.LastInsertRowid(), buffer_};
    Reread(row);
    // The new row goes last, whatever the command's order or filter; only another reading puts it
    // in its place or leaves it out.
    rows_.push_back(std::move(row));
    ++revision_;
    pos_ = static_cast<long>(rows_.size()) - 1;
    onDeleted_ = false;
}

void Recordset::WriteChanges() {
    std::string sets;
    std::vector<Value> values;
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        if (changed_[k]) {
            sets +=
                (sets.empty() ? "" : ", ") + sql::QuoteIdentifier(columns_[k].baseColumn) + " = ?";
            values.push_back(buffer_[k]);
        }
    }
    Row& row = rows_[pos_];
    // An UPDATE with an empty SET list would not be valid SQL.
    if (values.empty()) {
        return;
    }
    // Bound last because the WHERE mark follows those of the SET list.
    values.emplace_back(row.rowid);
    const std::int64_t changed =
        connection_.Execute("UPDATE " + sql::QuoteIdentifier(command_.updatableTable) + " SET " +
                                sets + " WHERE rowid = ?",
                            values);
    // Thrown before the held row is touched, so it keeps its old values and the edit stays
    // pending.
    if (changed == 0) {
        throw DbError(errors::kRowNotFound,
                      "No se encuentra la fila para actualizarla: fue borrada o cambiada.");
    }
    row.values = buffer_;
    Reread(row);
    ++revision_;
}

// The row as the table now holds it (defaults, stored types), for the fields it shows.
void Recordset::Reread(Row& row) {
    const QueryResult stored = connection_.Query(
        "SELECT * FROM " + sql::QuoteIdentifier(command_.updatableTable) + " WHERE rowid = ?",
        {Value(row.rowid)});
    // With no stored row to copy, the values from the edit are kept.
    if (stored.Empty()) {
        return;
    }
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        // Fields from elsewhere than the table, such as those of a joined one, keep what buffer_
        // gave them: null in a new row.
        if (columns_[k].baseColumn.empty()) {
            continue;
        }
        for (std::size_t c = 0; c < stored.columns.size(); ++c) {
            if (text::EqualNoCase(stored.columns[c], columns_[k].baseColumn)) {
                row.values[k] = stored.rows[0][c];
                break;
            }
        }
    }
}

void Recordset::CancelUpdate() {
    RequireOpen();
    if (edit_ == EditMode::Adding) {
        pos_ = savedPos_;
    }
    edit_ = EditMode::None;
}

void Recordset::Delete() {
    EnsureLoaded();
    RequireUpdatable();
    if (edit_ == EditMode::Adding) {
        CancelUpdate(); // the new row was never written
        return;
    }
    // Unwritten changes to the row are dropped, as the row itself is going.
    edit_ = EditMode::None;
    RequireCurrent();
    const std::int64_t changed = connection_.Execute(
        "DELETE FROM " + sql::QuoteIdentifier(command_.updatableTable) + " WHERE rowid = ?",
        {Value(rows_[pos_].rowid)});
    if (changed == 0) {
        throw DbError(errors::kRowNotFound,
                      "No se encuentra la fila para borrarla: ya fue borrada.");
    }
    // Done only after the table has lost the row. pos_ now points at the row that followed, and
    // onDeleted_ keeps that row from being taken as current until a move.
    rows_.erase(rows_.begin() + pos_);
    ++revision_;
    onDeleted_ = true;
}

void Recordset::Requery() {
    RequireOpen();
    // A pending edit is discarded here, whereas SetFilter writes it first.
    edit_ = EditMode::None;
    Load();
}

void Recordset::SetFilter(std::string_view filter, std::vector<Value> values) {
    RequireOpen();
    // Parsed before anything changes, so a malformed filter raises its error with the old filter
    // and rows still in force.
    FilterSql parsed =
        ParseFilter(filter, values, [this](std::string_view name) { return ResolveField(name); });
    if (loaded_) {
        LeaveRow();
    }
    filter_ = std::string(filter);
    filterSql_ = std::move(parsed);
    // If nothing was read yet, the filter just waits for the first reading, which then brings only
    // the rows it selects.
    if (loaded_) {
        Load();
    }
}

} // namespace data
