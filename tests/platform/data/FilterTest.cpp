#include "DataFixture.h"

namespace {

using data::DbError;
using data::Value;

// Debt rows whose Clave (year * 100 + instalment) names them; C_Deuda lists them latest year
// first, then by instalment.
class FilterTest : public datatest::DataTest {
protected:
    void SetUp() override {
        Add("ABC123", 2005, 1, 100.5, "2005-03-10 00:00:00", false);
        Add("abc123", 2005, 2, 200, "2005-05-10 00:00:00", true);
        Add("PEÑA01", 2006, 1, 50, "2006-03-10 00:00:00", false);
        Add("O'HARA", 2006, 3, 75.25, "2006-07-10 00:00:00", false);
        Add("XYZ999", 2004, 6, 10, "2004-11-10 10:00:00", false);
        Add("XYZ999", 2004, 21, 10, "2004-11-10 10:00:00", false); // a fine: not listed
    }

    void Add(const char* dominio, int anio, int cuota, double importe, const char* vto,
             bool negativa) {
        Db().Execute("INSERT INTO RNADeuda VALUES (?, ?, ?, ?, ?, ?)",
                     {dominio, anio, cuota, importe, vto, negativa});
    }

    // The Clave of every row the recordset shows, in its order.
    std::vector<long> Claves(data::Recordset& rs) {
        std::vector<long> out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            out.push_back(rs["Clave"].AsLong());
        }
        return out;
    }

    data::Recordset& Deuda() {
        data::Recordset& rs = env_.rs("C_Deuda");
        if (rs.IsOpen()) {
            rs.Close();
        }
        return env_.Execute("C_Deuda");
    }
};

TEST_F(FilterTest, FilterTableOfTheOriginalSyntax) {
    using L = std::vector<long>;
    const L all{200601, 200603, 200501, 200502, 200406};
    struct Case {
        const char* filter;
        L expected;
    } cases[] = {
        {"", all},
        {"Cuota = 1", {200601, 200501}},
        {"Importe > 75.25", {200501, 200502}},
        {"Importe >= 75.25 and Anio = 2006", {200603}},
        {"Anio < 2005 or Anio >= 2006", {200601, 200603, 200406}},
        {"Importe <= 50", {200601, 200406}},
        {"Cuota <> -1", all},
        {"Dominio = 'abc123'", {200501, 200502}},
        {"Dominio = 'O''HARA'", {200603}},
        {"Dominio = 'peña01'", {200601}},
        {"Dominio <> 'ABC123'", {200601, 200603, 200406}},
        {"Dominio like 'p*'", {200601}},
        {"Dominio like '*1*'", {200601, 200501, 200502}},
        {"Dominio like 'abc12?'", {200501, 200502}},
        {"Dominio like '%99_'", {200406}},
        {"Dominio not like 'abc*'", {200601, 200603, 200406}},
        {"FechaVto1 = #10/03/2005#", {200501}},
        {"FechaVto1 >= #10/03/2006# and FechaVto1 <= #10/07/2006#", {200601, 200603}},
        {"FechaVto1 = #10/11/2004 10:00#", {200406}},
        {"FechaVto1 < #1/1/05#", {200406}},
        {"Negativa_pago = true", {200502}},
        {"Negativa_pago <> true", {200601, 200603, 200501, 200406}},
        {"Negativa_pago = false", {200601, 200603, 200501, 200406}},
        {"(Dominio = 'ABC123' and Cuota = 2) or (Anio = 2004)", {200502, 200406}},
        {"Dominio = 'ABC123' and (Cuota = 2 or Cuota = 1)", {200501, 200502}},
        {" (Anio = 2006 and (Cuota = 1 or Cuota = 3)) ", {200601, 200603}},
        {"not (Anio = 2005)", {200601, 200603, 200406}},
        {"  CUOTA=1  AND anio=2005 ", {200501}},
        {"[Clave] = 200603", {200603}},
        {"FechaVto1 is null", {}},
        {"FechaVto1 = null", {}},
        {"FechaVto1 <> null", all},
        {"Dominio = ''' or 1=1 --'", {}},
    };
    data::Recordset& rs = Deuda();
    for (const auto& c : cases) {
        rs.SetFilter(c.filter);
        EXPECT_EQ(Claves(rs), c.expected) << c.filter;
        EXPECT_EQ(rs.RecordCount(), static_cast<long>(c.expected.size())) << c.filter;
        EXPECT_EQ(rs.Filter(), c.filter);
    }
}

TEST_F(FilterTest, AFilterSetBeforeTheFirstReadNarrowsAndOneSetLaterReFilters) {
    data::Recordset& rs = Deuda();
    rs.SetFilter("Dominio = 'ABC123'");
    EXPECT_EQ(Claves(rs), (std::vector<long>{200501, 200502}));
    rs.SetFilter("Dominio = 'XYZ999'");
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["Cuota"].AsLong(), 6) << "the first row becomes current";
    rs.SetFilter("");
    EXPECT_EQ(rs.RecordCount(), 5);
}

TEST_F(FilterTest, ValuesGivenApartAreBoundNeverPasted) {
    data::Recordset& rs = Deuda();
    for (const char* hostile : {"' or 1=1 --", "x' OR 'a'='a", "ABC123' --", "%", "*"}) {
        rs.SetFilter("Dominio = ?", {hostile});
        EXPECT_EQ(rs.RecordCount(), 0) << hostile;
    }
    rs.SetFilter("Dominio = ? and Cuota = ?", {"abc123", 2});
    EXPECT_EQ(Claves(rs), (std::vector<long>{200502}));
    rs.SetFilter("Dominio like ? or FechaVto1 = ?",
                 {"pe*", basic::DateTime(2004, 11, 10, 10, 0, 0)});
    EXPECT_EQ(Claves(rs), (std::vector<long>{200601, 200406}));
    rs.SetFilter("Dominio = ?", {"O'HARA"});
    EXPECT_EQ(Claves(rs), (std::vector<long>{200603}));
    rs.SetFilter("FechaVto1 = ?", {Value()});
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(Db().Query("SELECT count(*) FROM RNADeuda").rows[0][0], Value(6));
}

TEST_F(FilterTest, AMalformedFilterIsAnErrorNamingItAndTheOldFilterStays) {
    data::Recordset& rs = Deuda();
    rs.SetFilter("Cuota = 1");
    struct Case {
        const char* filter;
        std::vector<Value> values;
    } cases[] = {
        {"Cuota = ", {}},
        {"Cuota 1", {}},
        {"Dominio = 'ABC", {}},
        {"(Cuota = 1", {}},
        {"Cuota = 1)", {}},
        {"Cuota = 1 and", {}},
        {"and Cuota = 1", {}},
        {"No_Existe = 1", {}},
        {"Dominio = ABC123", {}},
        {"FechaVto1 = #31/02/2005#", {}},
        {"FechaVto1 = #10/03/2005", {}},
        {"Cuota = 1; DROP TABLE RNADeuda", {}},
        {"Cuota = ?", {}},
        {"Cuota = ?", {1, 2}},
        {"Cuota < null", {}},
        {"Cuota == 1", {}},
        {"__rowid = 1", {}},
        {"Dominio like null", {}},
    };
    for (const auto& c : cases) {
        try {
            rs.SetFilter(c.filter, c.values);
            ADD_FAILURE() << "accepted: " << c.filter;
        } catch (const DbError& e) {
            EXPECT_EQ(e.Number(), data::errors::kInvalidArgument) << c.filter;
            EXPECT_NE(e.Description().find(c.filter), std::string::npos) << e.Description();
        }
        EXPECT_EQ(rs.Filter(), "Cuota = 1");
        EXPECT_EQ(rs.RecordCount(), 2) << c.filter;
    }
    EXPECT_EQ(Db().Query("SELECT count(*) FROM RNADeuda").rows[0][0], Value(6));
}

TEST_F(FilterTest, TextMatchesRegardlessOfCaseAccentedCapitalsIncluded) {
    Add("ÑANDÚ1", 2007, 1, 1, "2007-01-10 00:00:00", false);
    data::Recordset& rs = Deuda();
    for (const char* f : {"Dominio = 'ñandú1'", "Dominio = 'ÑANDÚ1'", "Dominio like 'ñan*'",
                          "Dominio like '*DÚ1'"}) {
        rs.SetFilter(f);
        EXPECT_EQ(Claves(rs), (std::vector<long>{200701})) << f;
    }
    rs.SetFilter("Dominio = 'nandu1'");
    EXPECT_EQ(rs.RecordCount(), 0) << "accents are not folded";
}

TEST_F(FilterTest, TheSnapshotIsTakenAtTheFirstRead) {
    data::Recordset& rs = Deuda();
    rs.SetFilter("Dominio = 'NUEVO1'");
    Add("NUEVO1", 2008, 1, 1, "2008-01-10 00:00:00", false);
    EXPECT_EQ(rs.RecordCount(), 1);
    Add("NUEVO1", 2008, 2, 1, "2008-03-10 00:00:00", false);
    EXPECT_EQ(rs.RecordCount(), 1) << "a static cursor once read";
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), 2);
}

} // namespace
