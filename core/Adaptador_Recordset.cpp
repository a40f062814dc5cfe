/*
 * Passes a grid's questions straight to a recordset and keeps no rows itself. Both constructors
 * end in a shared pointer, owning or not, so the other methods treat the two cases alike. Paging
 * is switched on at construction and off at destruction; in between, the grid sees the rows read
 * so far and asks for more.
 */
#include "core/Adaptador_Recordset.h"

#include "platform/forms/Host.h"

namespace core {

// A shared pointer built on an empty owner counts and deletes nothing, so the caller's recordset
// must outlive the adapter.
Adaptador_Recordset::Adaptador_Recordset(data::Recordset& rs)
    : Adaptador_Recordset(std::shared_ptr<data::Recordset>(std::shared_ptr<void>(), &rs)) {}

Adaptador_Recordset::Adaptador_Recordset(std::shared_ptr<data::Recordset> rs) : rs_(std::move(rs)) {
    rs_->ReadInPages(true);
}

Adaptador_Recordset::~Adaptador_Recordset() {
    rs_->ReadInPages(false);
}

int Adaptador_Recordset::ColumnCount() const {
    // A closed recordset has no columns, so ColumnName and Text then refuse any index.
    return rs_->IsOpen() ? static_cast<int>(rs_->FieldCount()) : 0;
}

std::string Adaptador_Recordset::ColumnName(int column) const {
    if (column < 0 || column >= ColumnCount()) {
        throw forms::RuntimeError(9, "Subíndice fuera del intervalo");
    }
    return rs_->FieldName(static_cast<std::size_t>(column));
}

int Adaptador_Recordset::RowCount() const {
    return static_cast<int>(rs_->RowsRead());
}

bool Adaptador_Recordset::HasMoreRows() const {
    return rs_->HasMoreRows();
}

void Adaptador_Recordset::ReadMoreRows() {
    rs_->ReadMoreRows();
}

std::string Adaptador_Recordset::Text(int row, int column) const {
    // The limit is the rows already read: with 50 read out of 200, row 50 is refused until
    // ReadMoreRows brings it in.
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) {
        throw forms::RuntimeError(9, "Subíndice fuera del intervalo");
    }
    return rs_->ValueAt(row, static_cast<std::size_t>(column)).AsText();
}

int Adaptador_Recordset::CurrentRow() const {
    return rs_->IsOpen() ? static_cast<int>(rs_->CurrentIndex()) : -1;
}

void Adaptador_Recordset::SetCurrentRow(int row) {
    if (rs_->IsOpen()) {
        rs_->MoveTo(row);
    }
}

void Ligar_Grilla(forms::Grid& grilla, data::Recordset& rs) {
    grilla.SetRowSource(std::make_shared<Adaptador_Recordset>(rs));
}

void Ligar_Grilla(forms::Grid& grilla, std::shared_ptr<data::Recordset> rs) {
    grilla.SetRowSource(std::make_shared<Adaptador_Recordset>(std::move(rs)));
}

} // namespace core
