#pragma once
// A recordset as the rows of a grid: the grid shows the rows the recordset holds (its filter
// applied, through the grid's column formats) and its current row is the recordset's, so that
// choosing a row in the grid moves the recordset and moving the recordset moves the grid. The
// columns are the recordset's fields, by name. A read-only recordset is read in pages while a
// grid shows it; the grid draws only the rows it shows, never a copy of them all.

#include "platform/data/Recordset.h"
#include "platform/forms/Grid.h"
#include "platform/forms/RowSource.h"

#include <memory>

namespace core {

class Adaptador_Recordset final : public forms::RowSource {
public:
    // A recordset that outlives the grid (one of the data environment's).
    explicit Adaptador_Recordset(data::Recordset& rs);
    // A recordset of the screen's own, kept while the grid shows it.
    explicit Adaptador_Recordset(std::shared_ptr<data::Recordset> rs);
    ~Adaptador_Recordset() override;
    Adaptador_Recordset(const Adaptador_Recordset&) = delete;
    Adaptador_Recordset& operator=(const Adaptador_Recordset&) = delete;

    int ColumnCount() const override;
    std::string ColumnName(int column) const override;
    int RowCount() const override;
    bool HasMoreRows() const override;
    void ReadMoreRows() override;
    // The stored value as text (a date as "YYYY-MM-DD HH:MM:SS", an amount with its decimals);
    // the grid's columns format it.
    std::string Text(int row, int column) const override;
    int CurrentRow() const override;
    void SetCurrentRow(int row) override;
    std::uint64_t Revision() const override { return rs_->Revision(); }

private:
    std::shared_ptr<data::Recordset> rs_;
};

// Binds the grid to the recordset through an adapter.
void Ligar_Grilla(forms::Grid& grilla, data::Recordset& rs);
void Ligar_Grilla(forms::Grid& grilla, std::shared_ptr<data::Recordset> rs);

} // namespace core
