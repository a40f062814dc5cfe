#include "DataFixture.h"
#include "ErrorOf.h"

#include <string>

namespace {

using data::Recordset;
using data::Value;

constexpr long kPage = Recordset::kPageRows;

// A roll of `n` vehicles, each with its owner, read through the read-only joined command.
class RecordsetPagesTest : public datatest::DataTest {
protected:
    // Vehicles number `from` to `to` - 1.
    void AddRoll(long to, long from = 0) {
        data::Transaction t(Db());
        for (long k = from; k < to; ++k) {
            Db().Execute("INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, CodEstado) "
                         "VALUES (?, 96, ?, 'A')",
                         {Patente(k), k});
            Db().Execute("INSERT INTO RNAContribDG VALUES (96, ?, ?)",
                         {k, "TITULAR " + std::to_string(k)});
        }
        t.Commit();
    }
    static std::string Patente(long k) {
        std::string p = std::to_string(100000 + k);
        return "P" + p;
    }
    Recordset& Paged() {
        Recordset& rs = env_.rs("C_Vehiculos_Duenio");
        rs.ReadInPages(true);
        if (rs.IsOpen()) {
            rs.Close();
        }
        env_.Execute("C_Vehiculos_Duenio");
        return rs;
    }
};

// However many rows there are, a reading in pages brings the first page, reaches every row in
// the order of a whole reading, and counts them exactly.
TEST_F(RecordsetPagesTest, EveryRowIsReachedInOrderAcrossPageBoundaries) {
    long added = 0;
    for (long n : {0L, 1L, kPage - 1, kPage, kPage + 1, 3 * kPage + 7}) {
        SCOPED_TRACE(n);
        AddRoll(n, added);
        added = n;
        Recordset& rs = Paged();
        EXPECT_EQ(rs.Eof(), n == 0);
        EXPECT_EQ(rs.Bof(), n == 0);
        EXPECT_EQ(rs.RowsRead(), std::min(n, kPage)) << "only the first page is read";
        EXPECT_EQ(rs.HasMoreRows(), n >= kPage);

        long seen = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            ASSERT_EQ(rs.CurrentIndex(), seen);
            ASSERT_EQ(rs["Patente"].AsText(), rs.ValueAt(seen, 0).AsText());
            ++seen;
        }
        EXPECT_EQ(seen, n);
        EXPECT_FALSE(rs.HasMoreRows());
        EXPECT_EQ(rs.RecordCount(), n);

        Recordset whole(env_.Connection1(), rs.Command());
        whole.Execute();
        ASSERT_EQ(whole.RecordCount(), n);
        for (long k = 0; k < n; k += std::max(1L, n / 5)) {
            whole.MoveTo(k);
            EXPECT_EQ(rs.ValueAt(k, 0), whole["Patente"].Get()) << k;
        }
        rs.ReadInPages(false);
    }
}

// Places: before the first row, past the last, a far row read on the way; the count and the
// last row read the whole.
TEST_F(RecordsetPagesTest, MovingToAPlaceReadsUpToItAndTheCountReadsAll) {
    AddRoll(3 * kPage);
    Recordset& rs = Paged();
    rs.MoveTo(2 * kPage + 3);
    EXPECT_EQ(rs.CurrentIndex(), 2 * kPage + 3);
    EXPECT_EQ(rs["Patente"].AsText(), Patente(2 * kPage + 3));
    EXPECT_LT(rs.RowsRead(), 3 * kPage + 1);

    rs.MoveTo(-1);
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.CurrentIndex(), -1);
    rs.MoveTo(5 * kPage);
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.CurrentIndex(), -1);
    EXPECT_EQ(datatest::ErrorOf([&] { rs.ValueAt(3 * kPage, 0); }), data::errors::kNoCurrentRecord);

    rs.MoveFirst();
    rs.MoveLast();
    EXPECT_EQ(rs["Patente"].AsText(), Patente(3 * kPage - 1));
    EXPECT_FALSE(rs.HasMoreRows());
}

// A write through the connection first reads the rest: the recordset keeps the rows it had
// until it is read again. The filter narrows inside the database, in pages too.
TEST_F(RecordsetPagesTest, AWriteLeavesTheRowsItHadUntilReadAgain) {
    AddRoll(2 * kPage + 1);
    Recordset& rs = Paged();
    ASSERT_TRUE(rs.HasMoreRows());
    const std::uint64_t before = rs.Revision();

    env_.Connection1().Execute("DELETE FROM RNAContribDG WHERE NroDoc >= 10");
    EXPECT_FALSE(rs.HasMoreRows());
    EXPECT_EQ(rs.RecordCount(), 2 * kPage + 1);
    rs.MoveLast();
    EXPECT_EQ(rs["Patente"].AsText(), Patente(2 * kPage));
    EXPECT_EQ(rs.Revision(), before) << "reading the rest changes no row";

    rs.Requery();
    EXPECT_GT(rs.Revision(), before);
    EXPECT_EQ(rs.RecordCount(), 10);

    env_.Connection1().Execute("INSERT INTO RNAContribDG SELECT CodDoc, NroDoc, 'OTRO' "
                               "FROM RNAVehiculos WHERE NroDoc >= 10");
    rs.Requery();
    rs.SetFilter("Nombre_y_Apellido like 'OTRO'");
    EXPECT_EQ(rs.RowsRead(), kPage);
    EXPECT_EQ(rs["Patente"].AsText(), Patente(10));
    EXPECT_EQ(rs.RecordCount(), 2 * kPage + 1 - 10);
}

// An updatable recordset keeps being read whole: its rows are written through it.
TEST_F(RecordsetPagesTest, AnUpdatableRecordsetIsReadWhole) {
    AddRoll(kPage + 1);
    Recordset& rs = env_.rs("C_Vehiculos");
    rs.ReadInPages(true);
    env_.Execute("C_Vehiculos");
    EXPECT_FALSE(rs.Eof());
    EXPECT_EQ(rs.RowsRead(), kPage + 1);
    EXPECT_FALSE(rs.HasMoreRows());
}

} // namespace
