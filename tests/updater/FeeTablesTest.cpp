/*
 * Runs the fee table update against a temporary database whose schema has no fee tables, and reads
 * the result back through the same connection. The scripts are first checked as plain text, then
 * AddFeeTables is run whole, run twice, and broken off at chosen points through the callback it
 * calls after each table. Those tests hold it to one rule: either all five tables and fee type 19
 * are there afterwards, or nothing has changed and no transaction is left open. The later tests
 * run the update first and then use plain INSERT statements to see which rows the new tables
 * accept, which defaults they fill in and how they number rows.
 */
#include "updater/FeeTables.h"

#include "updater/UpdaterFixture.h"

#include "platform/data/DbError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using updatertest::FeeCatalogue;
using updatertest::FeeTablesIn;
using updatertest::kFeeTables;
using updatertest::Sorted;

constexpr long kConstraint = 19; // the engine's primary code for a refused row

// The engine may report a more detailed code whose low byte is the primary one, so only that byte
// is compared: 2067 is 8 * 256 + 19, and 2067 & 0xFF gives 19.
bool IsConstraintError(const data::DbError& error) {
    return (error.Number() & 0xFF) == kConstraint;
}

// Each test gets a new fixture object and so its own database file; no test sees the tables or
// rows of another.
class FeeTablesTest : public ::testing::Test {
protected:
    testsupport::TempDatabase db{updatertest::SchemaWithoutFees()};
    data::Connection& Db() { return db.Connection(); }
    // The name is joined into the SQL because a table name cannot be bound as a parameter. Pass
    // only names written in the tests, and only when the table exists.
    long long Count(const std::string& table) {
        return Db().Query("SELECT count(*) FROM " + table).rows.at(0).at(0).AsInt64();
    }
};

// The headers' second index, and the detail's index on the declared slip number that the fee
// slip counter reads.
TEST(FeeTableScripts, AreTheFiveTablesInTheirOrderWithTheHeadersSecondIndex) {
    const std::vector<updater::TableScript> tables = updater::FeeTableScripts();
    std::vector<std::string> names;
    for (const auto& table : tables) {
        names.push_back(table.name);
        EXPECT_TRUE(table.statements.at(0).starts_with("CREATE TABLE " + table.name))
            << table.statements.at(0);
    }
    EXPECT_EQ(names, kFeeTables);
    // ASSERT rather than EXPECT: the next line indexes statement 1 without a bounds check, so the
    // test has to stop here when the index statement is gone.
    ASSERT_EQ(tables.at(2).statements.size(), 2U);
    EXPECT_NE(tables[2].statements[1].find("CREATE INDEX RNA_DDJJ_CabeceraNro_semana"),
              std::string::npos);
    ASSERT_EQ(tables.at(3).statements.size(), 2U);
    EXPECT_NE(tables[3].statements[1].find("CREATE INDEX Tasas_DDJJ_Detalle_Nro_Boleta_Tasa"),
              std::string::npos);
    // Positions in creation order: the fee types, the slips and the query table have their CREATE
    // TABLE and no index statement after it.
    for (std::size_t k : {0U, 1U, 4U}) {
        EXPECT_EQ(tables.at(k).statements.size(), 1U) << names[k];
    }
}

TEST_F(FeeTablesTest, FirstRunCreatesTheFiveTablesAsTrumanesSchemaAndFeeType19) {
    // The update only succeeds on a database without these tables, so a starting schema that
    // already had one would make everything below meaningless.
    ASSERT_TRUE(FeeTablesIn(Db()).empty());
    std::vector<std::string> created;
    updater::AddFeeTables(Db(), [&](const std::string& table) { created.push_back(table); });
    // The callback's names are compared in creation order, the catalogue's against the sorted
    // list, because FeeTablesIn does not give creation order.
    EXPECT_EQ(created, kFeeTables);
    EXPECT_EQ(FeeTablesIn(Db()), Sorted(kFeeTables));
    // Level 0 shows that the update closed its own transaction; one left open would keep the new
    // tables from being committed.
    EXPECT_EQ(Db().TransactionLevel(), 0);

    // The very definitions a new database of trumane has: tables, keys and the second index.
    testsupport::TempDatabase full(updatertest::FullSchema());
    // The update's scripts and the full schema define the same tables in two places. A column, key
    // or index changed in only one of them fails here.
    EXPECT_EQ(FeeCatalogue(Db()), FeeCatalogue(full.Connection()));

    const data::QueryResult tipos = Db().Query("SELECT * FROM Tasas_Tipos");
    ASSERT_EQ(tipos.rows.size(), 1U);
    EXPECT_EQ(tipos.Get(0, "Tasa").AsInteger(), 19);
    EXPECT_EQ(tipos.Get(0, "Acto").AsText(), "0 Km con FACTURA");
    EXPECT_EQ(tipos.Get(0, "Desc_Corta").AsText(), "0KM Factura");
    EXPECT_EQ(tipos.Get(0, "Clase").AsText(), "A");
    // 0.5 has an exact binary form, so it can be compared with == both as a single and as a
    // double. A rate such as 0.1 would differ between the two.
    EXPECT_EQ(tipos.Get(0, "Valor").AsSingle(), 0.5F);
    EXPECT_EQ(tipos.Get(0, "Valor").AsDouble(), 0.5);
    EXPECT_EQ(tipos.Get(0, "Modo_Calculo").AsText(), "T");
    // The fee type is the only row the update adds; the other four tables start empty.
    for (const char* table :
         {"Tasas_Pagos", "Tasas_DDJJ_Cabecera", "Tasas_DDJJ_Detalle", "Tmp_Tasas_Consulta"}) {
        EXPECT_EQ(Count(table), 0) << table;
    }
}

TEST_F(FeeTablesTest, SecondRunFailsOnTheFirstTableAndChangesNothing) {
    updater::AddFeeTables(Db());
    // A row entered between the two runs. If the second run dropped and rebuilt the tables, the
    // catalogue would still match, but this row would be lost and the count below would be 0.
    Db().Execute("INSERT INTO Tasas_Pagos (Nro_Boleta, Dominio) VALUES (1, 'ABC123')");
    const auto before = FeeCatalogue(Db());

    std::vector<std::string> created;
    try {
        updater::AddFeeTables(Db(), [&](const std::string& table) { created.push_back(table); });
        FAIL() << "a second run must fail";
    } catch (const data::DbError& error) {
        // Description carries the Spanish text shown to the user, Detail the engine's own wording;
        // both name the table that stopped the run.
        EXPECT_EQ(error.Description(), "La tabla Tasas_Tipos ya existe.");
        EXPECT_EQ(error.Detail(), "table Tasas_Tipos already exists");
    }
    // The very first CREATE TABLE fails, so the callback is never reached.
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(Db().TransactionLevel(), 0);
    EXPECT_EQ(FeeCatalogue(Db()), before);
    EXPECT_EQ(Count("Tasas_Tipos"), 1);
    EXPECT_EQ(Count("Tasas_Pagos"), 1);
}

// A failure at any point of the update leaves the database as it was, and the update can then
// be run again to its end.
TEST_F(FeeTablesTest, AFailureAnywhereLeavesNoFeeTableBehindAndTheUpdateCanRunAgain) {
    struct Case {
        const char* what;
        std::string failAfter;
    };
    // Both cases run on the same database, one after the other: two tables exist when the first
    // throws, all five when the second does. The second case can only get that far if the first
    // left nothing behind.
    for (const Case& c : {Case{"after the second table", "Tasas_Pagos"},
                          Case{"after the last table", "Tmp_Tasas_Consulta"}}) {
        SCOPED_TRACE(c.what);
        const auto hook = [&](const std::string& table) {
            if (table == c.failAfter) {
                // The exception leaves through AddFeeTables itself, so the callback has to be
                // called while the transaction is still open for the tables to be undone.
                throw data::DbError(3000, "falla provocada");
            }
        };
        EXPECT_THROW(updater::AddFeeTables(Db(), hook), data::DbError);
        EXPECT_TRUE(FeeTablesIn(Db()).empty());
        EXPECT_EQ(Db().TransactionLevel(), 0);
    }

    // Inserting the fee type fails too when the row is already there: the tables go as well.
    EXPECT_THROW(updater::AddFeeTables(Db(),
                                       [&](const std::string& table) {
                                           // The hook uses the update's own connection and takes
                                           // key 19 just after the last table is made. The
                                           // update's insert of the same key comes later and
                                           // collides, which shows that this last step is covered
                                           // by the same transaction.
                                           if (table == "Tmp_Tasas_Consulta") {
                                               Db().Execute(
                                                   "INSERT INTO Tasas_Tipos (Tasa) VALUES (19)");
                                           }
                                       }),
                 data::DbError);
    EXPECT_TRUE(FeeTablesIn(Db()).empty());

    updater::AddFeeTables(Db());
    EXPECT_EQ(FeeTablesIn(Db()), Sorted(kFeeTables));
    // One row, not two or a key error: the row the hook put in was undone together with its table.
    EXPECT_EQ(Count("Tasas_Tipos"), 1);
}

TEST_F(FeeTablesTest, TheEngineKeepsTheKeysRequiredFieldsEmptyTextsAndSizes) {
    updater::AddFeeTables(Db());
    const std::string header =
        "INSERT INTO Tasas_DDJJ_Cabecera (Nro_Semana, Fecha_Desde, Rectificativa) VALUES ";
    const std::string detail = "INSERT INTO Tasas_DDJJ_Detalle (Nro_Semana, Fecha_Desde, "
                               "Rectificativa, Nro_Detalle) VALUES ";
    const std::string slip = "INSERT INTO Tasas_Pagos ";
    const std::string query = "INSERT INTO Tmp_Tasas_Consulta ";
    std::string accented25; // sizes count characters, not bytes
    // Each Ñ takes two bytes in UTF-8. The plate built from this below is 25 X plus 25 Ñ: 50
    // characters but 75 bytes, so a limit counted in bytes would refuse it.
    for (int k = 0; k < 25; ++k) {
        accented25 += "Ñ";
    }
    // A row of the table: setup must succeed, then sql is either accepted or refused by a
    // constraint.
    struct Case {
        const char* what;
        std::string setup; // "" when none
        std::string sql;
        bool accepted;
    };
    // Give a refused case just one thing wrong. All constraints share the same primary code, so a
    // second mistake in the statement would let the case pass for the wrong reason. Columns left
    // out take their defaults, which is why a missing required value has to be written as NULL,
    // and why two slips without a number collide on 0. Where a rule has a limit, cases sit on both
    // sides of it, such as receipt numbers of 10 and 11 characters.
    const std::vector<Case> cases = {
        // Keys.
        {"a second fee type 19", "", "INSERT INTO Tasas_Tipos (Tasa) VALUES (19)", false},
        {"a slip with an existing number", slip + "(Nro_Boleta) VALUES (5)",
         slip + "(Nro_Boleta) VALUES (5)", false},
        {"two slips without a number (both 0)", slip + "(Dominio) VALUES ('A')",
         slip + "(Dominio) VALUES ('B')", false},
        {"a header with the same week, day and rectification",
         header + "(5, '2005-01-31 00:00:00', 0)", header + "(5, '2005-01-31 00:00:00', 0)", false},
        {"a header of the same week with another first day",
         header + "(5, '2005-01-31 00:00:00', 0)", header + "(5, '2006-01-30 00:00:00', 0)", true},
        {"a header of the same week with another rectification",
         header + "(5, '2005-01-31 00:00:00', 0)", header + "(5, '2005-01-31 00:00:00', 1)", true},
        {"a detail row with the same key", detail + "(5, '2005-01-31 00:00:00', 0, 1)",
         detail + "(5, '2005-01-31 00:00:00', 0, 1)", false},
        {"a detail row with another row number", detail + "(5, '2005-01-31 00:00:00', 0, 1)",
         detail + "(5, '2005-01-31 00:00:00', 0, 2)", true},
        // Required fields and key fields.
        {"a slip without its number", "", slip + "(Nro_Boleta) VALUES (NULL)", false},
        {"a slip without its model year", "", slip + "(Nro_Boleta, ModAnio) VALUES (1, NULL)",
         false},
        {"a slip without its valuation", "", slip + "(Nro_Boleta, Tasacion) VALUES (1, NULL)",
         false},
        {"a header without its first day", "", header + "(5, NULL, 0)", false},
        {"a header without its rectification number", "",
         header + "(5, '2005-01-31 00:00:00', NULL)", false},
        {"a detail row without its slip number", "",
         "INSERT INTO Tasas_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Nro_Boleta_Tasa) "
         "VALUES (5, '2005-01-31 00:00:00', NULL)",
         false},
        {"a query row without its amount paid", "", query + "(Imp_Pagado) VALUES (NULL)", false},
        {"a slip without payment date or plate", "",
         slip + "(Nro_Boleta, Fecha_Pago, Dominio) VALUES (1, NULL, NULL)", true},
        // Empty texts.
        {"an empty receipt number on a slip", "", slip + "(Nro_Boleta, Nro_Recibo) VALUES (1, '')",
         false},
        {"an empty receipt number on a detail row", "",
         "INSERT INTO Tasas_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Nro_Recibo) "
         "VALUES (5, '2005-01-31 00:00:00', '')",
         false},
        {"an empty receipt number on a query row", "", query + "(Nro_Recibo) VALUES ('')", false},
        {"an empty kind of query row", "", query + "(Tipo_Consulta) VALUES ('')", false},
        {"a slip with no receipt number (Null)", "",
         slip + "(Nro_Boleta, Nro_Recibo) VALUES (1, NULL)", true},
        {"an empty plate and invoice number", "",
         slip + "(Nro_Boleta, Dominio, Factura_0km, Monto) VALUES (1, '', '', '')", true},
        // Sizes.
        {"a receipt number of 10 characters", "",
         slip + "(Nro_Boleta, Nro_Recibo) VALUES (1, '0123456789')", true},
        {"a receipt number of 11 characters", "",
         slip + "(Nro_Boleta, Nro_Recibo) VALUES (1, '01234567890')", false},
        {"a week key of 7 characters", "",
         slip + "(Nro_Boleta, Nro_sem_anio) VALUES (1, '52-2005')", true},
        {"a week key of 8 characters", "",
         slip + "(Nro_Boleta, Nro_sem_anio) VALUES (1, '152-2005')", false},
        {"a plate of 51 characters", "",
         slip + "(Nro_Boleta, Dominio) VALUES (1, '" + std::string(51, 'X') + "')", false},
        {"a plate of 50 accented characters", "",
         slip + "(Nro_Boleta, Dominio) VALUES (1, '" + std::string(25, 'X') + accented25 + "')",
         true},
        {"a fee type act of 51 characters", "",
         "INSERT INTO Tasas_Tipos (Tasa, Acto) VALUES (1, '" + std::string(51, 'a') + "')", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Never committed, so the rows of each case are gone before the next one starts. The cases
        // depend on this, since many reuse slip 1 or week 5 with the same first day.
        data::Transaction undo(Db());
        if (!c.setup.empty()) {
            Db().Execute(c.setup);
        }
        if (c.accepted) {
            EXPECT_NO_THROW(Db().Execute(c.sql));
        } else {
            // Written out instead of EXPECT_THROW because the code matters too: a misspelt column
            // would also throw, and must not count as a refusal.
            try {
                Db().Execute(c.sql);
                ADD_FAILURE() << "accepted: " << c.sql;
            } catch (const data::DbError& error) {
                EXPECT_TRUE(IsConstraintError(error)) << error.Number() << " " << error.what();
            }
        }
    }
}

TEST_F(FeeTablesTest, ASlipWithOnlyItsNumberTakesTheDefaults) {
    updater::AddFeeTables(Db());
    Db().Execute("INSERT INTO Tasas_Pagos (Nro_Boleta) VALUES (7)");
    const data::QueryResult row = Db().Query("SELECT * FROM Tasas_Pagos WHERE Nro_Boleta = 7");
    ASSERT_EQ(row.rows.size(), 1U);
    for (const char* zero : {"ModAnio", "Tasa", "Tasacion", "Pactado", "Imp_a_Pagar", "Exento",
                             "CodDoc_vendedor", "NroDoc_vendedor", "CodDoc", "NroDoc"}) {
        // Null is ruled out separately, so that a missing default cannot pass for zero, whatever
        // AsDouble makes of a Null.
        EXPECT_FALSE(row.Get(0, zero).IsNull()) << zero;
        EXPECT_EQ(row.Get(0, zero).AsDouble(), 0.0) << zero;
    }
    EXPECT_FALSE(row.Get(0, "Pagado").AsBool());
    EXPECT_FALSE(row.Get(0, "Pagado").IsNull());
    // These columns have no default and stay Null. For the receipt number an empty text would not
    // even be possible, since the table refuses it.
    for (const char* empty :
         {"Dominio", "Des_Mar_mod", "Fecha_Pago", "Fecha_otorgamiento", "Nro_Recibo", "Factura_0km",
          "Fecha_Pago_inicial", "Nro_sem_anio", "Monto"}) {
        EXPECT_TRUE(row.Get(0, empty).IsNull()) << empty;
    }

    // The query table's Pagado has no default.
    Db().Execute("INSERT INTO Tmp_Tasas_Consulta (Tipo_Consulta) VALUES ('N')");
    EXPECT_TRUE(Db().Query("SELECT Pagado FROM Tmp_Tasas_Consulta").rows.at(0).at(0).IsNull());
}

TEST_F(FeeTablesTest, QueryRowsGetIncreasingNumbersNeverGivenTwice) {
    updater::AddFeeTables(Db());
    const std::string add = "INSERT INTO Tmp_Tasas_Consulta (Tipo_Consulta) VALUES ('P')";
    Db().Execute(add);
    Db().Execute(add);
    // Emptying the table is the point of the test: numbering from the highest remaining ID would
    // start again at 1, while the expected 3 follows the two deleted rows.
    Db().Execute("DELETE FROM Tmp_Tasas_Consulta");
    Db().Execute(add);
    const data::QueryResult ids = Db().Query("SELECT ID FROM Tmp_Tasas_Consulta");
    ASSERT_EQ(ids.rows.size(), 1U);
    EXPECT_EQ(ids.rows[0][0].AsInt64(), 3);
}

} // namespace
