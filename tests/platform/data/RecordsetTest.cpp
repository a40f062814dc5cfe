/*
 * Follows recordsets through their whole life: executing a command, filtering, moving, editing,
 * writing, deleting, reading again and closing. The usual check is double: what the recordset
 * shows, and what a direct query finds in the table, since the two may rightly differ until the
 * recordset is read again. Recordsets obtained from the environment are shared by name with their
 * commands, so executing a command fills the recordset already held, which has to be closed before
 * the next execution. Expected errors are compared by number through ErrorOf, where 0 would mean
 * that nothing was raised.
 */
#include "DataFixture.h"
#include "ErrorOf.h"

namespace {

using data::Value;
namespace errors = data::errors;

using datatest::ErrorOf;

using RecordsetTest = datatest::DataTest;

// The steps every screen repeats: close if open, execute, filter, test the count, then read,
// add, change or delete; each update is in the table at once.
TEST_F(RecordsetTest, TheAccessPatternEndToEnd) {
    // Asking for the recordset does not open it. Until its command is executed its state can be
    // read, but asking for its position is an error.
    data::Recordset& rs = env_.rs("C_Parametros");
    EXPECT_EQ(rs.State(), data::Recordset::kStateClosed);
    EXPECT_EQ(ErrorOf([&] { rs.Eof(); }), errors::kObjectClosed);

    env_.Execute("C_Parametros");
    EXPECT_TRUE(env_.Connection1().IsOpen()) << "the first command opens Connection1";
    std::string description;
    // Executing over an open recordset is refused rather than taken as a fresh read, which is why
    // the screens' steps begin by closing it.
    EXPECT_EQ(ErrorOf([&] { env_.Execute("C_Parametros"); }, &description), errors::kObjectOpen);
    EXPECT_EQ(description, "La operación no está permitida si el objeto está abierto.");

    if (rs.State() == data::Recordset::kStateOpen) {
        rs.Close();
    }
    // Going through the command object opens the same recordset, so rs needs no new assignment.
    env_.Command("C_Parametros").Execute();
    rs.SetFilter("Codparametro = 9");
    ASSERT_EQ(rs.RecordCount(), 0);
    // Starts a blank row that becomes the current one; the assignments below fill it, and Update
    // writes it.
    rs.AddNew();
    rs["CodParametro"] = 9;
    rs["Tipo"] = "E";
    rs["Valor"] = "0";
    rs["Descripcion"] = "Ultimo nro de remito utilizado";
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["codparametro"].AsLong(), 9);

    // Valor is a text field: "0" is read as the number 0, raised to 1 and stored again as "1".
    const long next = rs["Valor"].AsLong() + 1;
    rs["Valor"] = std::to_string(next);
    // With no AddNew before it, this Update changes the row just added instead of adding another,
    // so the count below is still 1.
    rs.Update();
    rs.Close();

    env_.Execute("C_Parametros");
    rs.SetFilter("CodParametro = 9");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["Valor"].AsText(), "1");
    EXPECT_EQ(rs["Descripcion"].AsText(), "Ultimo nro de remito utilizado");
    EXPECT_EQ(Db().Query("SELECT Valor FROM Parametros WHERE CodParametro = 9").rows.at(0).at(0),
              Value("1"));
}

TEST_F(RecordsetTest, MovesBofEofAndTheCurrentRow) {
    data::Recordset& rs = env_.Execute("C_Vehiculos");
    // With no rows, both ends are true at once. Reading a field or moving on is then an error,
    // while MoveFirst is accepted.
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    rs.MoveFirst(); // nothing to move to, nothing breaks
    EXPECT_EQ(ErrorOf([&] { rs["Dominio"].AsText(); }), errors::kNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs.MoveNext(); }), errors::kNoCurrentRecord);
    rs.Close();

    for (const char* d : {"AAA111", "BBB222", "CCC333"}) {
        AddVehicle(d);
    }
    env_.Execute("C_Vehiculos");
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs["Dominio"].AsText(), "AAA111");
    rs.MoveLast();
    EXPECT_EQ(rs["Dominio"].AsText(), "CCC333");
    // Stepping past the last row is allowed once and gives Eof; a second step from there is an
    // error. From Eof, MovePrevious returns to the last row, and the start of the set works the
    // same way in reverse.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(ErrorOf([&] { rs["Dominio"].AsText(); }), errors::kNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs.MoveNext(); }), errors::kNoCurrentRecord);
    rs.MovePrevious();
    EXPECT_EQ(rs["Dominio"].AsText(), "CCC333");
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(ErrorOf([&] { rs.MovePrevious(); }), errors::kNoCurrentRecord);
    // The cursor stands before the first row here, yet the error is about the name: a field is
    // looked up before the need for a current row comes in.
    EXPECT_EQ(ErrorOf([&] { rs["No_Existe"]; }, nullptr), errors::kItemNotFound);
    EXPECT_EQ(ErrorOf([&] { env_.rs("C_No_Existe"); }), errors::kItemNotFound);
}

TEST_F(RecordsetTest, DeleteRemovesTheRowAtOnceAndTheNextMoveReachesTheFollowingOne) {
    for (const char* d : {"AAA111", "BBB222", "AAA111", "CCC333", "AAA111"}) {
        AddVehicle(d);
    }
    data::Recordset& rs = env_.Execute("C_Vehiculos");
    rs.SetFilter("Dominio = 'aaa111'");
    ASSERT_EQ(rs.RecordCount(), 3);
    // Goes to the second of the three AAA111 rows, so that there is one before and one after the
    // row deleted.
    rs.MoveNext();
    // Takes effect without an Update. The cursor stays in the gap: Eof is false, but there is no
    // row to read until the next move.
    rs.Delete();
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_FALSE(rs.Eof());
    EXPECT_EQ(ErrorOf([&] { rs["Dominio"].AsText(); }), errors::kNoCurrentRecord)
        << "the deleted row is no current record";
    rs.MoveNext();
    EXPECT_FALSE(rs.Eof()) << "the row after the deleted one";
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());

    // The usual loop: delete the first while any is left.
    while (rs.RecordCount() > 0) {
        // Needed on each turn, because after a Delete there is no current row to delete.
        rs.MoveFirst();
        rs.Delete();
    }
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), 0);
    rs.SetFilter("");
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(Db().Query("SELECT count(*) FROM RNAVehiculos").rows[0][0], Value(2));

    // "Do while not EOF: delete, move next" removes every row too.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        rs.Delete();
    }
    EXPECT_EQ(Db().Query("SELECT count(*) FROM RNAVehiculos").rows[0][0], Value(0));
}

TEST_F(RecordsetTest, UpdateWritesOnlyTheCurrentRowEvenAmongEqualRows) {
    AddVehicle("DUP001");
    AddVehicle("DUP001");
    data::Recordset& rs = env_.Execute("C_Vehiculos");
    rs.SetFilter("Dominio = 'DUP001'");
    // The two rows hold the same values, so a write that looked for its row by content would
    // change both. Going to the second shows that the write finds its own row.
    rs.MoveLast();
    rs["NroDoc"] = 77;
    rs["FechaAlt"] = basic::DateSerial(2006, 12, 20);
    rs.Update();
    // Sorted by rowid, the order of insertion, so the untouched row comes first and the changed
    // one second.
    const auto stored = Db().Query("SELECT NroDoc, FechaAlt FROM RNAVehiculos ORDER BY rowid");
    EXPECT_EQ(stored.rows.at(0).at(0), Value(1));
    EXPECT_EQ(stored.rows.at(1).at(0), Value(77));
    // A date without a time is stored as text with midnight added, and reads back below as the
    // same date.
    EXPECT_EQ(stored.rows.at(1).at(1), Value("2006-12-20 00:00:00"));
    rs.Requery();
    rs.MoveLast();
    EXPECT_EQ(rs["FechaAlt"].AsDate(), basic::DateSerial(2006, 12, 20));
}

TEST_F(RecordsetTest, AnAddedRowStaysVisibleUntilReadAgainEvenIfNotSelected) {
    AddVehicle("AAA111");
    data::Recordset& rs = env_.Execute("C_Vehiculos");
    rs.SetFilter("Dominio = 'AAA111'");
    ASSERT_EQ(rs.RecordCount(), 1);
    rs.AddNew();
    EXPECT_TRUE(rs["Dominio"].IsNull());
    EXPECT_FALSE(rs.Eof());
    // Fails the filter in force, and the state set next is one the command leaves out, so the row
    // would be missing from any fresh read for two reasons.
    rs["Dominio"] = "ZZZ999";
    rs["CodEstado"] = "V"; // the command hides state V
    rs.Update();
    // The count goes from 1 to 2 because the new row joins the rows already held, without being
    // tested against the filter or the command.
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs["Dominio"].AsText(), "ZZZ999") << "the new row is current";
    EXPECT_FALSE(rs["Tarifa_especial"].AsBool()) << "the table's default is read back";
    EXPECT_FALSE(rs["Tarifa_especial"].IsNull());

    // Now both conditions apply again and the row drops out of view, though the query below still
    // finds it in the table.
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(
        Db().Query("SELECT CodEstado FROM RNAVehiculos WHERE Dominio = 'ZZZ999'").rows.at(0).at(0),
        Value("V"));
}

TEST_F(RecordsetTest, CancelUpdateAndLeavingARowWithPendingChanges) {
    AddVehicle("AAA111");
    AddVehicle("BBB222");
    data::Recordset& rs = env_.Execute("C_Vehiculos");
    // Moves off the first row, so that the return to BBB222 after cancelling can't be confused
    // with simply going back to the start.
    rs.MoveLast();
    rs.AddNew();
    rs["Dominio"] = "NUEVO1";
    rs.CancelUpdate();
    EXPECT_EQ(rs["Dominio"].AsText(), "BBB222") << "back on the row current before AddNew";
    EXPECT_EQ(rs.RecordCount(), 2);

    rs["Dominio"] = "CAMBIO";
    // A pending value is readable through the recordset before it is written, and CancelUpdate
    // brings the stored one back.
    EXPECT_EQ(rs["Dominio"].AsText(), "CAMBIO");
    rs.CancelUpdate();
    EXPECT_EQ(rs["Dominio"].AsText(), "BBB222");

    rs["NroDoc"] = 5;
    // Moving away counts as an Update. Code that wants to drop its changes must call CancelUpdate
    // before it moves.
    rs.MoveFirst(); // a pending change is written when the cursor moves on
    EXPECT_EQ(
        Db().Query("SELECT NroDoc FROM RNAVehiculos WHERE Dominio = 'BBB222'").rows.at(0).at(0),
        Value(5));
    EXPECT_EQ(Db().Query("SELECT count(*) FROM RNAVehiculos").rows[0][0], Value(2));
}

TEST_F(RecordsetTest, ReadOnlyCommandsAndComputedFieldsRefuseWrites) {
    AddVehicle("AAA111", "A", 96, 1);
    // The owner is joined to the vehicle by document type 96 and number 1, the same pair given to
    // AddVehicle above.
    Db().Execute("INSERT INTO RNAContribDG VALUES (96, 1, 'García, Juan')");
    data::Recordset& owners = env_.Execute("C_Vehiculos_Duenio");
    EXPECT_EQ(owners["patente"].AsText(), "AAA111") << "fields by alias, ignoring case";
    EXPECT_EQ(owners["NOMBRE_Y_APELLIDO"].AsText(), "García, Juan");
    owners.SetFilter("Nombre_y_Apellido like 'GARCÍA*'");
    EXPECT_EQ(owners.RecordCount(), 1);
    // Adding, assigning a field and deleting are each refused on their own. The assignment fails
    // at once, without waiting for an Update.
    EXPECT_EQ(ErrorOf([&] { owners.AddNew(); }), errors::kNotUpdatable);
    EXPECT_EQ(ErrorOf([&] { owners["Patente"] = "X"; }), errors::kNotUpdatable);
    EXPECT_EQ(ErrorOf([&] { owners.Delete(); }), errors::kNotUpdatable);

    AddDebt("AAA111", 2006, 1, 10, basic::DateSerial(2006, 3, 10));
    data::Recordset& debt = env_.Execute("C_Deuda");
    // Clave is worked out from the row: 2006 * 100 + 1 = 200601. No column stands behind it, so it
    // can't be assigned even though C_Deuda accepts other writes, and the error names the field.
    EXPECT_EQ(debt["Clave"].AsLong(), 200601);
    std::string description;
    EXPECT_EQ(ErrorOf([&] { debt["Clave"] = 1; }, &description), errors::kNotUpdatable);
    EXPECT_NE(description.find("Clave"), std::string::npos);
}

TEST_F(RecordsetTest, APictureWrittenInChunksReadsBackWhole) {
    // The chunks of a case add up to its size: 0 + 500 + 1000 + 1000 = 2500. Some are empty, and
    // those must add no bytes.
    struct Case {
        std::size_t size;
        std::vector<std::size_t> chunks;
    } cases[] = {{2500, {0, 500, 1000, 1000}}, {3000, {0, 0, 1000, 1000, 1000}}};
    data::Recordset& rs = env_.Execute("C_Tmp_FA1125");
    rs.AddNew();
    rs["Nro"] = 1;
    rs["codbar"].AppendChunk(data::Bytes(10, 0xEE)); // replaced by the first chunk of the edit
    rs.Update();
    for (const auto& c : cases) {
        data::Bytes picture(c.size);
        for (std::size_t k = 0; k < c.size; ++k) {
            // Makes the bytes differ from place to place and between the two sizes: the first is
            // 196 for 2500 and 184 for 3000. A lost, repeated or swapped chunk, or a leftover of
            // the earlier picture, would then show.
            picture[k] = static_cast<std::uint8_t>((k * 7 + c.size) % 256);
        }
        std::size_t at = 0;
        for (std::size_t n : c.chunks) {
            rs["codbar"].AppendChunk(data::Bytes(picture.begin() + at, picture.begin() + at + n));
            at += n;
        }
        // Ends the edit. The next AppendChunk therefore begins a new picture in place of the
        // stored one, where without this it would add to it.
        rs.Update();
        // Reads the row again, so the comparison is with what the database holds and not with the
        // bytes just gathered.
        rs.Requery();
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(rs["codbar"].AsBytes(), picture) << c.size;
    }
}

TEST_F(RecordsetTest, ParametersArePositionalTypedAndCounted) {
    AddDebt("ABC123", 2005, 1, 10, basic::DateSerial(2005, 3, 10));
    AddDebt("ABC123", 2005, 2, 10, basic::DateSerial(2005, 5, 10));
    AddDebt("XYZ999", 2005, 2, 10, basic::DateSerial(2005, 5, 10));
    data::CommandRef cmd = env_.Command("C_Deuda_Dominio");
    // From 1 April 2005 on, ABC123 has just the debt of 10 May, instalment 2; the other one is
    // from March.
    data::Recordset& rs = cmd.Execute("abc123", basic::DateSerial(2005, 4, 1));
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["Cuota"].AsLong(), 2);
    rs.Close();
    // The same parameters as a list. The text is turned into a date because the parameter is
    // declared as one; a text that is no date is a type mismatch, as seen below.
    cmd.Execute(std::vector<Value>{"ABC123", "01/01/2005"}); // a date text, day first
    // Counted by the database with the parameters and the filter, without reading the rows.
    EXPECT_EQ(rs.CountInDatabase(), 2);
    rs.SetFilter("Cuota = ?", {Value(2)});
    EXPECT_EQ(rs.CountInDatabase(), 1);
    rs.SetFilter("");
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.Close();
    // Given by name, so the order doesn't matter: here the date comes before the plate. The debt
    // falls on the very day asked for, so the start date is included.
    cmd.ExecuteNamed({{"Desde", basic::DateSerial(2005, 5, 10)}, {"Dom", "XYZ999"}});
    EXPECT_EQ(rs.RecordCount(), 1);
    rs.Close();
    EXPECT_EQ(ErrorOf([&] { cmd.Execute("ABC123"); }), errors::kInvalidArgument);
    EXPECT_EQ(ErrorOf([&] { cmd.Execute("ABC123", "no es fecha"); }), errors::kTypeMismatch);
    // Both refused executions left the recordset closed, so the next one needs no Close.
    EXPECT_FALSE(rs.IsOpen());
    cmd.Execute("' or 1=1 --", basic::DateSerial(1900, 1, 1));
    EXPECT_EQ(rs.RecordCount(), 0);
}

TEST_F(RecordsetTest, TodayComesFromTheEnvironmentsClock) {
    // Gives three weeks that start on 7, 14 and 21 December 2006.
    for (int week = 1; week <= 3; ++week) {
        Db().Execute("INSERT INTO Periodos VALUES (?, ?, ?)",
                     {week, basic::DateSerial(2006, 12, 7 * week),
                      basic::DateSerial(2006, 12, 7 * week + 6)});
    }
    // On the 14th two weeks have started, on the 13th only one. The clock is read again at each
    // execution, so setting today_ is enough once the recordset is closed.
    today_ = basic::DateTime(2006, 12, 14, 18, 0, 0);
    EXPECT_EQ(env_.Execute("C_Semana_Anio").RecordCount(), 2) << "the time of day is not used";
    env_.rs("C_Semana_Anio").Close();
    today_ = basic::DateSerial(2006, 12, 13);
    EXPECT_EQ(env_.Execute("C_Semana_Anio").RecordCount(), 1);
}

TEST_F(RecordsetTest, ClosingConnection1ClosesEveryRecordsetAndReopeningWorks) {
    AddVehicle("AAA111");
    env_.Execute("C_Vehiculos");
    env_.Execute("C_Parametros");
    // The recordsets close along with their connection, so after reopening it C_Vehiculos can be
    // executed without closing it first.
    env_.Connection1().Close();
    EXPECT_FALSE(env_.rs("C_Vehiculos").IsOpen());
    EXPECT_FALSE(env_.rs("C_Parametros").IsOpen());
    env_.Connection1().Open();
    EXPECT_EQ(env_.Execute("C_Vehiculos").RecordCount(), 1);
}

TEST_F(RecordsetTest, ARolledBackGroupOfRecordsetWritesLeavesNothing) {
    AddVehicle("AAA111");
    AddDebt("AAA111", 2006, 1, 10, basic::DateSerial(2006, 3, 10));
    data::Connection& c = env_.OpenConnection();
    {
        // The writes below go through recordsets and not through t, but they use the same
        // connection and so fall within its transaction. Leaving the block without Commit undoes
        // the delete and the insert together.
        data::Transaction t(c);
        data::Recordset& debt = env_.Execute("C_Deuda");
        debt.Delete();
        data::Recordset& params = env_.Execute("C_Parametros");
        params.AddNew();
        params["CodParametro"] = 6;
        params.Update();
        // No commit: the group fails as a whole.
    }
    EXPECT_EQ(Db().Query("SELECT count(*) FROM RNADeuda").rows[0][0], Value(1));
    EXPECT_EQ(Db().Query("SELECT count(*) FROM Parametros").rows[0][0], Value(0));
}

TEST_F(RecordsetTest, TheCommandsOrderIsKeptWhenFiltered) {
    // Inserted out of order on purpose, so rows returned as stored would not pass for sorted ones.
    const int rows[][2] = {{2005, 2}, {2006, 3}, {2005, 1}, {2006, 1}};
    for (const auto& r : rows) {
        AddDebt("ORD001", r[0], r[1], 1, basic::DateSerial(r[0], 1, 1));
    }
    // Would come first in the list as 200701, so it shows that the filter is applied as well as
    // the order.
    AddDebt("OTRO01", 2007, 1, 1, basic::DateSerial(2007, 1, 1));
    data::Recordset& rs = env_.Execute("C_Deuda");
    rs.SetFilter("Dominio = ?", {"ord001"});
    std::vector<long> order;
    for (; !rs.Eof(); rs.MoveNext()) {
        order.push_back(rs["Clave"].AsLong());
    }
    EXPECT_EQ(order, (std::vector<long>{200601, 200603, 200501, 200502}));
}

} // namespace

namespace {

// A command whose ORDER BY names a column it does not show keeps its order inside the query
// when filtered.
TEST_F(RecordsetTest, AnOrderOnAHiddenColumnStillFiltersInOrder) {
    const int rows[][2] = {{2005, 2}, {2007, 3}, {2006, 1}};
    for (const auto& r : rows) {
        AddDebt("ORD001", r[0], r[1], 1, basic::DateSerial(r[0], 1, 1));
    }
    AddDebt("OTRO01", 2008, 1, 1, basic::DateSerial(2008, 1, 1));
    // A recordset of its own, made from a command written here and not taken from the environment,
    // so it is executed directly.
    data::Recordset rs(env_.OpenConnection(),
                       data::CommandDef::Make(
                           "C_Cuotas", "SELECT Dominio, Cuota FROM RNADeuda ORDER BY Anio DESC"));
    rs.Execute();
    rs.SetFilter("Dominio = 'ORD001'");
    std::vector<long> cuotas;
    for (; !rs.Eof(); rs.MoveNext()) {
        cuotas.push_back(rs["Cuota"].AsLong());
    }
    // By year downwards, 2007, 2006 and 2005 give instalments 3, 1 and 2. That is neither the
    // order of insertion (2, 3, 1) nor the order of the instalments, so it can only come from the
    // hidden year.
    EXPECT_EQ(cuotas, (std::vector<long>{3, 1, 2}));
}

} // namespace
