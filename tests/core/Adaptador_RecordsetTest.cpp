#include "core/Adaptador_Recordset.h"

#include "core/Modulo_Tablas_temporales.h"
#include "core/Procedimientos_globales.h"
#include "platform/forms/Forms.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using data::Recordset;

class Frm_Grilla : public forms::Form {
public:
    explicit Frm_Grilla(forms::Host& host) : Form(host, "Frm_Grilla", "Grilla") {}
    forms::Grid Dbg{*this, "Dbg"};
};

// Makes and models of cars read through the read-only command `C_MarMod`, in a grid.
class AdaptadorRecordsetTest : public testsupport::ProgramTest {
protected:
    AdaptadorRecordsetTest() : form(host) {}

    // Makes 1 to n, model 1 each, named "MARCA <n>".
    void AddMakes(long to, long from = 1) {
        data::Transaction t(Db());
        for (long k = from; k <= to; ++k) {
            Db().Execute("INSERT INTO RNAMarMod VALUES (?, 1, ?, 4, 'A', 1, '1', ?)",
                         {k, "MARCA " + std::to_string(k), 1000.5 + k});
        }
        t.Commit();
    }
    Recordset& MarMod() { return core::Reejecutar(program(), "C_MarMod"); }

    Frm_Grilla form;
    forms::Grid& grid = form.Dbg;
};

// The grid shows the recordset's rows through its columns (by field name, any case, with their
// formats), whatever the rows number: none, fewer than a page, a page, more.
TEST_F(AdaptadorRecordsetTest, ShowsTheRowsThroughTheColumnsFormats) {
    grid.SetColumns({{.caption = "Marca", .field = "codmar"},
                     {.caption = "Nombre", .field = "Nombre"},
                     {.caption = "Peso", .field = "Peso", .format = [](const std::string& s) {
                          return "[" + s + "]";
                      }}});
    long added = 0;
    for (long n : {0L, 3L, Recordset::kPageRows, Recordset::kPageRows + 1}) {
        SCOPED_TRACE(n);
        AddMakes(n, added + 1);
        added = n;
        core::Ligar_Grilla(grid, MarMod());
        EXPECT_EQ(grid.RowCount(), std::min(n, Recordset::kPageRows));
        EXPECT_EQ(grid.HasMoreRows(), n >= Recordset::kPageRows);
        EXPECT_EQ(grid.Row(), n == 0 ? -1 : 0);
        if (n > 0) {
            const int last = grid.RowCount() - 1;
            EXPECT_EQ(grid.CellText(last, 0), std::to_string(last + 1));
            EXPECT_EQ(grid.CellText(last, 1), "MARCA " + std::to_string(last + 1));
            EXPECT_EQ(grid.CellText(0, 2), "[1001,5]");
        }
        grid.ReadMoreRows();
        EXPECT_EQ(grid.RowCount(), n);
        EXPECT_FALSE(grid.HasMoreRows());
    }
    MarMod().Close();
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.Row(), -1);
    EXPECT_EQ(grid.CellText(0, 1), "") << "a closed recordset has no field of that name";
}

// Choosing a row in the grid moves the recordset; moving the recordset moves the grid's row,
// to a row not read yet too.
TEST_F(AdaptadorRecordsetTest, TheCurrentRowIsTheRecordsetsBothWays) {
    AddMakes(2 * Recordset::kPageRows);
    Recordset& rs = MarMod();
    core::Ligar_Grilla(grid, rs);

    grid.SetRow(3);
    EXPECT_EQ(rs["Nombre"].AsText(), "MARCA 4");
    rs.MoveNext();
    EXPECT_EQ(grid.Row(), 4);
    rs.MoveLast();
    EXPECT_EQ(grid.Row(), 2 * Recordset::kPageRows - 1);
    EXPECT_EQ(grid.RowCount(), 2 * Recordset::kPageRows);
    rs.MoveNext();
    EXPECT_EQ(grid.Row(), -1) << "past the last row";
    rs.SetFilter("Nombre like '*5'");
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.CellText(0, grid.Rows().ColumnIndex("Nombre")), "MARCA 5");
    grid.SetRow(-1);
    EXPECT_TRUE(rs.Bof());
}

// The rows stay as read until the recordset is read again; the revision tells the view when.
// Without a grid, the recordset is read whole again.
TEST_F(AdaptadorRecordsetTest, RowsStayAsReadUntilRequeried) {
    AddMakes(3);
    Recordset& rs = MarMod();
    core::Ligar_Grilla(grid, rs);
    ASSERT_EQ(grid.RowCount(), 3);
    const std::uint64_t shown = grid.Rows().Revision();
    Db().Execute("DELETE FROM RNAMarMod WHERE CodMar = 2");
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.CellText(1, 2), "MARCA 2");
    EXPECT_EQ(grid.Rows().Revision(), shown);
    rs.Requery();
    EXPECT_NE(grid.Rows().Revision(), shown);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.CellText(1, 2), "MARCA 3");

    grid.SetRowSource(nullptr);
    AddMakes(Recordset::kPageRows + 10, 10);
    EXPECT_EQ(MarMod().RowsRead(), Recordset::kPageRows + 3) << "no grid reads in pages";
}

// A work table's updatable recordset is read whole; a row added through it shows at once.
TEST_F(AdaptadorRecordsetTest, AnUpdatableRecordsetShowsTheRowsAddedThroughIt) {
    std::shared_ptr<Recordset> rs = core::Crear_Tabla_Temporal(
        "TempPagos", program().DataEnvironment1().Connection1(), "Anio integer, Importe currency");
    core::Ligar_Grilla(grid, rs);
    EXPECT_EQ(grid.RowCount(), 0);
    const std::uint64_t empty = grid.Rows().Revision();
    rs->AddNew();
    rs->Fields("Anio") = 2005;
    rs->Fields("Importe") = basic::Currency::FromUnits(12345);
    rs->Update();
    EXPECT_NE(grid.Rows().Revision(), empty);
    ASSERT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.CellText(0, 1), "1,2345");
    EXPECT_EQ(grid.Row(), 0);
}

} // namespace
