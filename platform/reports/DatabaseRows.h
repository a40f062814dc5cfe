#pragma once
// The report services over the office's database: the rows a template names read through the
// data layer, the picture field of a recordset row, and the error boxes of the host.

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Host.h"
#include "platform/reports/Barcode.h"
#include "platform/reports/ReportControl.h"

#include <functional>

namespace reports {

// Reads a template's tables: every row of them ("SELECT *"; two tables give every pair of
// rows), or the rows of the template's query. For tables, the selection formula narrows the
// read inside the database, as a condition whose values are bound parameters and whose column
// names are those of the tables; it is checked again on what comes back.
// Every statement is prepared read-only (data::Connection::PrepareReadOnly): a template whose
// query would change, attach or export anything is refused before it runs.
// Values come back typed: whole numbers, doubles (money is stored as a real number), dates
// (stored as "YYYY-MM-DD HH:MM:SS"), texts and pictures.
class DatabaseRows : public RowSource {
public:
    // `connection` gives the open connection (the data environment's Connection1).
    explicit DatabaseRows(std::function<data::Connection&()> connection)
        : connection_(std::move(connection)) {}

    RowSet Read(const Source& source, const Formula& selection) override;

    // The SQL condition (with "?" placeholders) and its values for a formula bound to the
    // columns; nothing when the formula has a part the database cannot check the same way.
    struct Condition {
        std::string sql;
        std::vector<data::Value> values;
    };
    static std::optional<Condition> ToSql(const Formula& bound, const std::vector<Column>& columns);

private:
    std::function<data::Connection&()> connection_;
};

// A report value from a database value.
Value FromDatabase(const data::Value& value);

// The picture field of the current row of a recordset being added or edited. The picture goes
// in by chunks: an empty chunk that replaces the content, then the remainder of
// the length divided by 1000, then chunks of 1000 bytes; the field ends up holding exactly the
// picture's bytes.
class RecordsetPictureField : public PictureField {
public:
    explicit RecordsetPictureField(data::Field field) : field_(field) {}
    void Store(const Bytes& bytes) override;

private:
    data::Field field_;
};

// The report services' error boxes shown by the host (critical icon; an empty title is the
// program's title).
class HostMessages : public Messages {
public:
    explicit HostMessages(forms::Host& host) : host_(host) {}
    void Error(const std::string& text, const std::string& title) override;

private:
    forms::Host& host_;
};

} // namespace reports
