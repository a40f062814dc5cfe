/*
 * Exercises the work tables that screens create, query and drop by name, including the case where
 * the database file holds a table of the same name. The tests act through Conexion() and check the
 * outcome with plain SQL through Db(), which works because SQLite shows a temporary table only on
 * the connection that made it. In that SQL a bare name finds the temporary table first, while the
 * prefix main. reaches the one in the file.
 */
#include "core/Modulo_Tablas_temporales.h"

#include "platform/data/DbError.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

namespace {

// Pairs of name and type, separated by commas. The later tests read the date and currency columns
// back as typed values, so the types matter as well as the names.
constexpr const char* kColumnasPagos = "Anio integer, Cuota byte, FechaPago date, Impuesto "
                                       "currency, Interes currency, Importe currency, FechaVto "
                                       "date";

class TablasTemporalesTest : public testsupport::ProgramTest {
protected:
    data::Connection& Conexion() { return program().DataEnvironment1().Connection1(); }
    // The database file holds a table of that name.
    bool En_el_Archivo(const char* tabla) {
        // SQLite lists temporary tables in a separate catalog, so one of the same name gives no
        // row here. The comparison is case-sensitive: the name must be spelled as it was created.
        return !Db().Query("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?",
                           {data::Value(tabla)})
                    .Empty();
    }
};

// Only the connection's own temporary tables count: a table of the database file does not.
TEST_F(TablasTemporalesTest, ExistenceIsAskedWithoutLeavingATableBehind) {
    EXPECT_FALSE(core::Existe_Tabla("RNADeuda", Conexion()));
    EXPECT_FALSE(core::Existe_Tabla("TempPagos", Conexion()));
    // Asked twice on purpose: had the first question created the table, this one would answer
    // true.
    EXPECT_FALSE(core::Existe_Tabla("TempPagos", Conexion()));
    // A quote in the name must not end the SQL text early. It is just a name that no table has, so
    // the answer is false and not an error.
    EXPECT_FALSE(core::Existe_Tabla("x'; DROP TABLE RNADeuda; --", Conexion()));
    core::Crear_Tabla_Temporal("TempPagos", Conexion(), kColumnasPagos);
    EXPECT_TRUE(core::Existe_Tabla("temppagos", Conexion()));
    EXPECT_TRUE(En_el_Archivo("RNADeuda"));
    EXPECT_FALSE(En_el_Archivo("TempPagos"));
}

// A database of an earlier release holds its own TempPagos, with the rows of its last search:
// the screens make, fill and drop theirs beside it, and never touch it.
TEST_F(TablasTemporalesTest, TheDatabaseFilesOwnCopyIsNeverTouched) {
    Db().Execute("CREATE TABLE main.TempPagos (Anio integer, Cuota byte)");
    Db().Execute("INSERT INTO main.TempPagos VALUES (2004, 6)");
    auto rs = core::Crear_Tabla_Temporal("TempPagos", Conexion(), kColumnasPagos);
    rs->AddNew();
    rs->Fields("Anio") = 2005;
    rs->Update();
    // Released before the table is emptied and dropped, because SQLite refuses to drop a table
    // that an open statement is still reading.
    rs.reset();
    // The bare name resolves to the temporary table, so the 2005 row goes and the 2004 row in main
    // stays.
    Db().Execute("DELETE FROM TempPagos");
    core::Borrar_Tabla_Temporal("TempPagos", Conexion());
    const data::QueryResult filas = Db().Query("SELECT Anio, Cuota FROM main.TempPagos");
    ASSERT_EQ(filas.rows.size(), 1U);
    EXPECT_EQ(filas.Get(0, "Anio").AsInteger(), 2004);
}

TEST_F(TablasTemporalesTest, WorkTableOfThePaymentScreensLivesFromActivationToExit) {
    auto rs = core::Crear_Tabla_Temporal("TempPagos", Conexion(), kColumnasPagos);
    ASSERT_TRUE(core::Existe_Tabla("TempPagos", Conexion()));
    EXPECT_TRUE(rs->Eof());
    rs->AddNew();
    rs->Fields("Anio") = 2005;
    rs->Fields("Cuota") = 3;
    rs->Fields("FechaPago") = basic::DateSerial(2005, 6, 10);
    rs->Fields("Importe") = basic::Currency::FromUnits(1234500);
    rs->Update();
    const auto filas = Db().Query("SELECT Anio, Cuota, FechaPago, Importe FROM TempPagos");
    ASSERT_EQ(filas.rows.size(), 1u);
    EXPECT_EQ(filas.Get(0, "Cuota").AsInteger(), 3);
    EXPECT_EQ(filas.Get(0, "FechaPago").AsDate(), basic::DateSerial(2005, 6, 10));
    EXPECT_EQ(filas.Get(0, "Importe").AsCurrency(), basic::Currency::FromUnits(1234500));

    // The next activation finds it left behind: it starts empty, with the new columns.
    rs.reset();
    // Other columns are asked for this time, which tells a table made anew from one that was
    // merely emptied: Anio would survive the latter.
    auto otra = core::Crear_Tabla_Temporal("TempPagos", Conexion(), "Nro integer, Texto text");
    EXPECT_TRUE(otra->Eof());
    EXPECT_TRUE(otra->HasField("Texto"));
    EXPECT_FALSE(otra->HasField("Anio"));
    otra.reset();

    core::Borrar_Tabla_Temporal("TempPagos", Conexion());
    EXPECT_FALSE(core::Existe_Tabla("TempPagos", Conexion()));
    // Leaving a screen whose table is already gone is no error.
    EXPECT_NO_THROW(core::Borrar_Tabla_Temporal("TempPagos", Conexion()));
}

// Callers need not open the connection first: creating the table does it, and the recordset comes
// back open.
TEST_F(TablasTemporalesTest, OpensTheConnectionWhenClosed) {
    Conexion().Close();
    ASSERT_FALSE(Conexion().IsOpen());
    auto rs = core::Crear_Tabla_Temporal("TempPagos", Conexion(), kColumnasPagos);
    EXPECT_TRUE(Conexion().IsOpen());
    EXPECT_TRUE(rs->IsOpen());
}

TEST_F(TablasTemporalesTest, NamesThatAreNotPlainNamesAreRefused) {
    // One case for each way to fail: empty, a leading digit, a space inside, and a quote that
    // would close a quoted name.
    for (const char* nombre : {"", "1Tabla", "Temp Pagos", "x\"; DROP TABLE RNADeuda; --"}) {
        SCOPED_TRACE(nombre);
        EXPECT_THROW(core::Crear_Tabla_Temporal(nombre, Conexion(), "a integer"), data::DbError);
        EXPECT_THROW(core::Borrar_Tabla_Temporal(nombre, Conexion()), data::DbError);
    }
    // Here the name is valid and the column list is at fault: its parenthesis would end the CREATE
    // TABLE and start a second statement.
    EXPECT_THROW(
        core::Crear_Tabla_Temporal("TempPagos", Conexion(), "a integer); DROP TABLE RNADeuda; --"),
        data::DbError);
    EXPECT_TRUE(En_el_Archivo("RNADeuda"));
    // A refused call leaves no table behind.
    EXPECT_FALSE(core::Existe_Tabla("TempPagos", Conexion()));
}

} // namespace
