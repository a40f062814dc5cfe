/*
 * Sets filters on recordsets over a small database and compares the keys of the rows they then
 * show, in order, with the keys expected. One fixture fills the debt table and reads it through
 * the C_Deuda command; the other creates a table of dated and timed movements and a command of its
 * own. A filter arrives either as text with its values written in it or as text with "?" marks and
 * a list of values, and both ways are tried. A test usually keeps one open recordset and sets one
 * filter after another on it, so each filter must fully replace the one before.
 */
#include "DataFixture.h"

#include <optional>

namespace {

using data::DbError;
using data::Value;

// Debt rows whose Clave (year * 100 + instalment) names them; C_Deuda lists them latest year
// first, then by instalment.
class FilterTest : public datatest::DataTest {
protected:
    // Leaves six rows in the table, five of them listed by C_Deuda: 200601, 200603, 200501, 200502
    // and 200406. The plates differ in case, and hold an apostrophe and an Ñ, so that quoting and
    // case folding have something to work on. Changing a row changes the expected lists below.
    void SetUp() override {
        Add("ABC123", 2005, 1, 100.5, "2005-03-10 00:00:00", false);
        Add("abc123", 2005, 2, 200, "2005-05-10 00:00:00", true);
        Add("PEÑA01", 2006, 1, 50, "2006-03-10 00:00:00", false);
        Add("O'HARA", 2006, 3, 75.25, "2006-07-10 00:00:00", false);
        Add("XYZ999", 2004, 6, 10, "2004-11-10 10:00:00", false);
        // Its key would be 200421. It is missing from the lists read through C_Deuda but is
        // counted when the table is queried directly, hence 5 in one place and 6 in the other.
        Add("XYZ999", 2004, 21, 10, "2004-11-10 10:00:00", false); // a fine: not listed
    }

    // Writes straight to the table, past any recordset, with the values in column order. The due
    // date goes in as text, year first, while the filters below write dates day first.
    void Add(const char* dominio, int anio, int cuota, double importe, const char* vto,
             bool negativa) {
        Db().Execute("INSERT INTO RNADeuda VALUES (?, ?, ?, ?, ?, ?)",
                     {dominio, anio, cuota, importe, vto, negativa});
    }

    // The Clave of every row the recordset shows, in its order.
    std::vector<long> Claves(data::Recordset& rs) {
        std::vector<long> out;
        // Starts from the first row wherever the cursor was, and leaves the recordset at its end;
        // a caller that wants a current row afterwards has to move again.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            out.push_back(rs["Clave"].AsLong());
        }
        return out;
    }

    // Hands out the environment's own C_Deuda recordset, freshly executed. It has to be closed
    // first, because executing a command whose recordset is open is an error.
    data::Recordset& Deuda() {
        data::Recordset& rs = env_.rs("C_Deuda");
        if (rs.IsOpen()) {
            rs.Close();
        }
        return env_.Execute("C_Deuda");
    }
};

TEST_F(FilterTest, FilterTableOfTheRecordsetSyntax) {
    using L = std::vector<long>;
    // Latest year first, then by instalment: 2006/1, 2006/3, 2005/1, 2005/2, 2004/6. The expected
    // lists keep this order, since filtering must not disturb it.
    const L all{200601, 200603, 200501, 200502, 200406};
    // Dates between "#" are read day first and a two-digit year such as 05 means 2005, so
    // "#1/1/05#" leaves just the 2004 row before it. A time alone, "#00:00:00#", sorts before all
    // these dates. A comparison with null tests for a missing value, which is why "<> null" gives
    // the five rows where plain SQL would give none. In "''' or 1=1 --'" the doubled quote is one
    // apostrophe inside the text, so the rest is text too and matches no plate.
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
        // Only a "*" or "%" at either end is a wildcard; "?" and "_" stand for themselves.
        {"Dominio like 'abc12?'", {}},
        {"Dominio like '%99_'", {}},
        {"Dominio like '%99*'", {200406}},
        {"Dominio like 'abc123'", {200501, 200502}},
        {"Dominio like 'abc'", {}},
        {"Dominio like 'O''HARA'", {200603}},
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
        // The filters the office's screens and procedures write, as they write them.
        {"Dominio = 'ABC123' and Cuota <= 6", {200501, 200502}},
        {"Dominio = 'abc123' and Anio = 2005 and cuota = 2", {200502}},
        {"Dominio ='XYZ999'", {200406}},
        {"Anio = 2006 and  Cuota = 3", {200603}},
        {"Cuota <> -1 ", all},
        {"Clave = 0200603", {200603}},
        {"(Dominio = 'ABC123' and Cuota = 1) or (Dominio = 'ABC123' and Cuota = 2)",
         {200501, 200502}},
        {"(Dominio = 'PEÑA01' and anio = 2005 and Cuota >= 2 and cuota < 7) or "
         "(Dominio = 'PEÑA01' and anio > 2005 and anio < 2007 and cuota < 7) or "
         "(Dominio = 'PEÑA01' and anio = 2007 and Cuota <= 3 and cuota < 7)",
         {200601}},
        {"(Dominio = 'ABC123' and anio = 2005 and Cuota = 2 and cuota < 7)", {200502}},
        {"(Dominio = 'ABC123' and anio < 2005 and cuota < 7) OR "
         "(Dominio = 'ABC123' and anio = 2005 and cuota <= 1 and cuota < 7)",
         {200501}},
        {"Dominio = ' ABC123'", {}},
        {"Negativa_pago = false and Anio = 2005", {200501}},
        {"FechaVto1 >= #10/03/2005# and FechaVto1 <= #10/05/2005#", {200501, 200502}},
        {"FechaVto1 >= #10/3/05# and FechaVto1 <= #10/5/2005#", {200501, 200502}},
        {"FechaVto1 <= #10/07/2006#and Cuota = 3", {200603}},
        {"FechaVto1 = #10/11/2004 10:00:00#", {200406}},
        {"FechaVto1 >= #00:00:00#", all},
        {"Dominio = 'abc123' and FechaVto1 >= #0:00:00#", {200501, 200502}},
    };
    data::Recordset& rs = Deuda();
    for (const auto& c : cases) {
        // The filter is not cleared between cases: a case that inherited anything from the
        // previous one would show too few rows.
        rs.SetFilter(c.filter);
        EXPECT_EQ(Claves(rs), c.expected) << c.filter;
        EXPECT_EQ(rs.RecordCount(), static_cast<long>(c.expected.size())) << c.filter;
        // The text comes back exactly as it was given, with its blanks and its case, as in "
        // CUOTA=1  AND anio=2005 ".
        EXPECT_EQ(rs.Filter(), c.filter);
    }
}

TEST_F(FilterTest, AFilterSetBeforeTheFirstReadNarrowsAndOneSetLaterReFilters) {
    data::Recordset& rs = Deuda();
    rs.SetFilter("Dominio = 'ABC123'");
    EXPECT_EQ(Claves(rs), (std::vector<long>{200501, 200502}));
    // Replaces the first filter instead of adding to it: both together would match no row, as no
    // debt has two plates.
    rs.SetFilter("Dominio = 'XYZ999'");
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["Cuota"].AsLong(), 6) << "the first row becomes current";
    // An empty filter takes the restriction away, and the five listed rows return without
    // executing the command again.
    rs.SetFilter("");
    EXPECT_EQ(rs.RecordCount(), 5);
}

TEST_F(FilterTest, ValuesGivenApartAreBoundNeverPasted) {
    data::Recordset& rs = Deuda();
    // Each text is compared whole with the plate, quotes and dashes included, and "%" and "*" are
    // ordinary characters under "=". No plate is equal to any of them, so the count is 0.
    for (const char* hostile : {"' or 1=1 --", "x' OR 'a'='a", "ABC123' --", "%", "*"}) {
        rs.SetFilter("Dominio = ?", {hostile});
        EXPECT_EQ(rs.RecordCount(), 0) << hostile;
    }
    // Values are taken in the order of the "?" marks: the first goes to Dominio, the second to
    // Cuota.
    rs.SetFilter("Dominio = ? and Cuota = ?", {"abc123", 2});
    EXPECT_EQ(Claves(rs), (std::vector<long>{200502}));
    // A number as typed in its box compares with a numeric field as a number.
    rs.SetFilter("Dominio = ? and Anio = ? and Cuota = ?", {"abc123", "2005", "02"});
    EXPECT_EQ(Claves(rs), (std::vector<long>{200502}));
    rs.SetFilter("Dominio like ? or FechaVto1 = ?",
                 {"pe*", basic::DateTime(2004, 11, 10, 10, 0, 0)});
    // A given value used with "like" still has its end wildcard: "pe*" finds PEÑA01 (200601). The
    // date and time given as a value finds the row due on 10 November 2004 at 10:00 (200406).
    EXPECT_EQ(Claves(rs), (std::vector<long>{200601, 200406}));
    rs.SetFilter("Dominio = ?", {"O'HARA"});
    EXPECT_EQ(Claves(rs), (std::vector<long>{200603}));
    // An empty Value stands for null, so this looks for debts with no due date, and there are
    // none.
    rs.SetFilter("FechaVto1 = ?", {Value()});
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(Db().Query("SELECT count(*) FROM RNADeuda").rows[0][0], Value(6));
}

TEST_F(FilterTest, AMalformedFilterIsAnErrorNamingItAndTheOldFilterStays) {
    data::Recordset& rs = Deuda();
    // The filter that has to survive each refusal below. It shows 200601 and 200501, hence the
    // count of 2 after every case.
    rs.SetFilter("Cuota = 1");
    std::string manyNots;
    // Builds 5000 nested negations, to go with the 5000 brackets in the table: two different ways
    // for a filter to nest too deeply.
    for (int k = 0; k < 5000; ++k) {
        manyNots += "not ";
    }
    // The values matter in two cases: "Cuota = ?" is refused both with none and with two, since
    // there must be as many values as marks. Others are well formed but meaningless, such as 31
    // February or a plate without quotes.
    struct Case {
        std::string filter;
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
        // Nesting far beyond what a person writes: refused, not a stack overflow.
        {std::string(5000, '(') + "Cuota = 1" + std::string(5000, ')'), {}},
        {manyNots + "Cuota = 1", {}},
    };
    for (const auto& c : cases) {
        try {
            rs.SetFilter(c.filter, c.values);
            // Reached when SetFilter raises nothing. It records the failure and goes on, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.filter;
        } catch (const DbError& e) {
            EXPECT_EQ(e.Number(), data::errors::kInvalidArgument) << c.filter;
            // The description must hold the whole filter text, even when it is thousands of
            // characters long.
            EXPECT_NE(e.Description().find(c.filter), std::string::npos) << e.Description();
        }
        // Checked after each refusal: both the old text and the rows it selects must remain, so
        // SetFilter may not store the new filter before it has been accepted.
        EXPECT_EQ(rs.Filter(), "Cuota = 1");
        EXPECT_EQ(rs.RecordCount(), 2) << c.filter;
    }
    // Six rows still: the text after the semicolon in "Cuota = 1; DROP TABLE RNADeuda" was refused
    // with the rest and did not run.
    EXPECT_EQ(Db().Query("SELECT count(*) FROM RNADeuda").rows[0][0], Value(6));
    // Deep but sensible nesting still works.
    rs.SetFilter(std::string(40, '(') + "Cuota = 2" + std::string(40, ')'));
    // Forty brackets are within the limit, and the one debt with instalment 2 is 200502.
    EXPECT_EQ(rs.RecordCount(), 1);
}

TEST_F(FilterTest, TextMatchesRegardlessOfCaseAccentedCapitalsIncluded) {
    // Has an accented capital at both ends of the word, letters that a comparison folding just A
    // to Z would leave different from ñ and ú. Its key is 200701.
    Add("ÑANDÚ1", 2007, 1, 1, "2007-01-10 00:00:00", false);
    data::Recordset& rs = Deuda();
    for (const char* f : {"Dominio = 'ñandú1'", "Dominio = 'ÑANDÚ1'", "Dominio like 'ñan*'",
                          "Dominio like '*DÚ1'"}) {
        rs.SetFilter(f);
        EXPECT_EQ(Claves(rs), (std::vector<long>{200701})) << f;
    }
    // Folding is by case alone: "ñ" equals "Ñ" but not "n", so a plate typed without its accents
    // is a different plate.
    rs.SetFilter("Dominio = 'nandu1'");
    EXPECT_EQ(rs.RecordCount(), 0) << "accents are not folded";
}

// The name search and the make/model search build their pattern from what the clerk typed,
// with a "*" at one or both ends: the typed text itself is taken literally.
TEST_F(FilterTest, LikeTakesOnlyTheEndsAsWildcardsAndTheRestLiterally) {
    Add("AB_123", 2007, 1, 1, "2007-01-10 00:00:00", false);
    // Tells a literal "_" from a wildcard: "AB_*" must find AB_123 (200701) and leave this one
    // (200702) out.
    Add("ABX123", 2007, 2, 1, "2007-01-10 00:00:00", false);
    Add("A%B*C?", 2007, 3, 1, "2007-01-10 00:00:00", false);
    Add("A\\B", 2007, 4, 1, "2007-01-10 00:00:00", false);
    data::Recordset& rs = Deuda();
    // One "*" or "%" is taken off each end and the rest is literal. "*B**" looks for "B*" anywhere
    // and finds A%B*C? alone; "**" looks for nothing in particular and so finds all nine rows; the
    // empty pattern has no wildcard and matches only an empty plate, of which there are none.
    struct Case {
        const char* pattern;
        std::vector<long> expected;
    } cases[] = {
        {"*B_1*", {200701}},
        {"AB_*", {200701}},
        {"ab?123", {}},
        {"*%B*", {200703}},
        {"*B**", {200703}},
        {"*C?", {200703}},
        {"A%B*C?", {200703}},
        {"%\\B", {200704}},
        {"A\\*", {200704}},
        {"*", {200701, 200702, 200703, 200704, 200601, 200603, 200501, 200502, 200406}},
        {"**", {200701, 200702, 200703, 200704, 200601, 200603, 200501, 200502, 200406}},
        {"", {}},
        {"ab_123", {200701}},
        {"o'hara", {200603}},
        {"*'*", {200603}},
    };
    for (const auto& c : cases) {
        rs.SetFilter("Dominio like ?", {c.pattern});
        EXPECT_EQ(Claves(rs), c.expected) << c.pattern;
    }
}

// Journals stamped with a date and a time of day, as the daily diskette and the plate
// corrections read them.
class FilterOnTimeTest : public datatest::DataTest {
protected:
    // The rows sit one second to either side of the limits used below: row 1 is just before
    // 10:00:00 on the 20th, and row 5 just after 09:30:00 on the 21st. Moving a time changes which
    // tests can tell "<" from "<=".
    void SetUp() override {
        Db().Execute("CREATE TABLE Movimientos (Id INTEGER, Dominio TEXT COLLATE NOCASE_ES, "
                     "Fecha TEXT, Hora TEXT, CodMov TEXT COLLATE NOCASE_ES)");
        Add(1, "AAA111", basic::DateSerial(2006, 12, 20), basic::TimeSerial(9, 59, 59), "A");
        Add(2, "AAA111", basic::DateSerial(2006, 12, 20), basic::TimeSerial(10, 0, 0), "V");
        Add(3, "BBB222", basic::DateSerial(2006, 12, 20), basic::TimeSerial(23, 0, 0), "A");
        Add(4, "BBB222", basic::DateSerial(2006, 12, 21), basic::TimeSerial(9, 30, 0), "T");
        Add(5, "CCC333", basic::DateSerial(2006, 12, 21), basic::TimeSerial(9, 30, 1), "A");
        Add(6, "CCC333", basic::DateSerial(2006, 12, 19), basic::TimeSerial(12, 0, 0), "A");
        Add(7, "AAA111", basic::DateSerial(2006, 12, 22), basic::TimeSerial(0, 0, 0), "R");
        data::Catalogue catalogue;
        catalogue.LoadFromText(
            "-- @command C_Movimientos\nSELECT * FROM Movimientos ORDER BY Id\n");
        // Built here because it needs the connection and a command over the table just created;
        // that is why the member is an optional.
        rs_.emplace(env_.OpenConnection(), catalogue.Get("C_Movimientos"));
        rs_->Execute();
    }

    void Add(int id, const char* dominio, basic::Date fecha, basic::Date hora, const char* mov) {
        Db().Execute("INSERT INTO Movimientos VALUES (?, ?, ?, ?, ?)",
                     {id, dominio, fecha, hora, mov});
    }

    // Replaces the filter, then reads the Ids from the first row on. They come in Id order, as the
    // command sorts by it, so the expected lists are ascending.
    std::vector<long> Ids(const std::string& filter, std::vector<Value> values = {}) {
        rs_->SetFilter(filter, std::move(values));
        std::vector<long> out;
        for (rs_->MoveFirst(); !rs_->Eof(); rs_->MoveNext()) {
            out.push_back(rs_->Fields("Id").AsLong());
        }
        return out;
    }

    std::optional<data::Recordset> rs_;
};

TEST_F(FilterOnTimeTest, TheWindowFromOneDateAndTimeToAnotherIncludesBothEnds) {
    // The window filter as the daily diskette writes it, dates and times in their text forms.
    const std::string fd = "20/12/2006", hd = "10:00:00", fh = "21/12/2006", hh = "09:30:00";
    // Four pieces: a is the first day from its hour on, b the days after it, c the last day up to
    // its hour, d the days before it. Date and time are separate fields, so an hour counts only on
    // its own day.
    const std::string a = " (Fecha = #" + fd + "# and (Hora >= #" + hd + "#)) ";
    const std::string b = " (Fecha > #" + fd + "#) ";
    const std::string c = " (Fecha = #" + fh + "# and (Hora <= #" + hh + "#)) ";
    const std::string d = " (Fecha < #" + fh + "#) ";
    // Amounts to (a or b) and (c or d), written out as four pairs. Rows 2 and 3 pass by a and d,
    // row 4 by b and c. Row 1 is a second too early, row 5 a second too late, and rows 6 and 7
    // fall on days outside.
    const std::string window = "(" + a + "and" + c + ") or (" + a + "and" + d + ") or (" + b +
                               "and" + c + ") or (" + b + "and" + d + ")";
    EXPECT_EQ(Ids(window), (std::vector<long>{2, 3, 4}));
    // The same window with its values given apart.
    EXPECT_EQ(Ids("((Fecha = ? and Hora >= ?) or Fecha > ?) and ((Fecha = ? and Hora <= ?) or "
                  "Fecha < ?)",
                  {basic::DateSerial(2006, 12, 20), basic::TimeSerial(10, 0, 0),
                   basic::DateSerial(2006, 12, 20), basic::DateSerial(2006, 12, 21),
                   basic::TimeSerial(9, 30, 0), basic::DateSerial(2006, 12, 21)}),
              (std::vector<long>{2, 3, 4}));
    // A window from midnight: the time alone written with one or two digits of hour.
    EXPECT_EQ(Ids("Fecha = #22/12/2006# and (Hora >= #0:00:00#)"), (std::vector<long>{7}));
    // Row 7 is stamped at exactly midnight, so it meets both ">=" and "<=" there, and an hour of 0
    // must not be taken for a missing one.
    EXPECT_EQ(Ids("Fecha = #22/12/2006# and (Hora <= #00:00:00#)"), (std::vector<long>{7}));
}

TEST_F(FilterOnTimeTest, RowsStampedAtOneMomentOrAfterIt) {
    EXPECT_EQ(Ids("Fecha = #20/12/2006# and hora = #10:00:00# and Dominio ='aaa111'"),
              (std::vector<long>{2}));
    // Rows 1 and 3 share the day but not the hour, so the moment alone is enough to pick row 2.
    EXPECT_EQ(Ids("Fecha = #20/12/2006# and hora = #10:00:00#"), (std::vector<long>{2}));
    EXPECT_EQ(Ids("(Fecha = #20/12/2006# and hora >= #10:00:00# and Dominio = 'BBB222') or "
                  "(Fecha > #20/12/2006# and Dominio = 'BBB222')"),
              (std::vector<long>{3, 4}));
    // A week filter with a movement code appended, with or without a blank before "and".
    const std::string week = "Fecha >= #18/12/2006# and Fecha <= #24/12/2006#";
    EXPECT_EQ(Ids(week + " and CodMov = 'A'"), (std::vector<long>{1, 3, 5, 6}));
    // Here the text reads "#24/12/2006#and": the closing "#" ends the date, and the word may
    // follow at once. The code "t" finds "T", as this column ignores case too.
    EXPECT_EQ(Ids(week + "and CodMov = 't'"), (std::vector<long>{4}));
    EXPECT_EQ(Ids("Fecha >= ? and Fecha <= ?and CodMov = 'R'",
                  {basic::DateSerial(2006, 12, 18), basic::DateSerial(2006, 12, 24)}),
              (std::vector<long>{7}));
}

TEST_F(FilterTest, TheSnapshotIsTakenAtTheFirstRead) {
    data::Recordset& rs = Deuda();
    rs.SetFilter("Dominio = 'NUEVO1'");
    // Added after the command was executed and the filter set, yet it is counted, because no row
    // had been read until the count on the next line.
    Add("NUEVO1", 2008, 1, 1, "2008-01-10 00:00:00", false);
    EXPECT_EQ(rs.RecordCount(), 1);
    Add("NUEVO1", 2008, 2, 1, "2008-03-10 00:00:00", false);
    EXPECT_EQ(rs.RecordCount(), 1) << "a static cursor once read";
    // Reads again with the same filter, so the count becomes 2, the rows of NUEVO1, and not the
    // whole list.
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), 2);
}

} // namespace
