// The work tables: the program connection's own tables, made at every opening; the database
// file's copies of them (every database has them) are never read or written.

#include "core/Tablas_de_Trabajo.h"

#include "core/Compactar.h"
#include "core/Modulo_Tablas_temporales.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class TablasDeTrabajoTest : public testsupport::ProgramTest {
protected:
    // The names of the connection's own objects of one type (the engine's own left out).
    std::set<std::string> Propios(const char* tipo) {
        std::set<std::string> nombres;
        for (const auto& fila :
             Db().Query("SELECT name FROM sqlite_temp_master WHERE type = ? AND name NOT LIKE "
                        "'sqlite!_%' ESCAPE '!'",
                        {data::Value(tipo)})
                 .rows) {
            nombres.insert(fila[0].AsText());
        }
        return nombres;
    }
    std::int64_t Filas(const std::string& tabla) {
        return Db().Query("SELECT COUNT(*) FROM " + tabla).rows.at(0).at(0).AsInt64();
    }
};

TEST_F(TablasDeTrabajoTest, EveryOpeningMakesThemAndTheStagingOfFilesStaysInTheFile) {
    const std::set<std::string> tablas = Propios("table");
    for (const char* tabla :
         {"TmpCondominos", "Tmp_recibo", "Tmp_Consulta", "Tmp_Consulta_Sellos", "Vista_previa_DDJJ",
          "Tmp_Recibo_diskette_B", "Tmp_Tasas_Consulta", "Tmp_Solicitud_Deuda"}) {
        EXPECT_EQ(tablas.count(tabla), 1U) << tabla;
        EXPECT_TRUE(core::Es_Tabla_de_Trabajo(tabla)) << tabla;
    }
    EXPECT_EQ(tablas.count("Tmp_Texto"), 0U);
    EXPECT_FALSE(core::Es_Tabla_de_Trabajo("Tmp_Texto"));
    EXPECT_FALSE(core::Es_Tabla_de_Trabajo("RNADeuda"));
    EXPECT_TRUE(core::Es_Tabla_de_Trabajo("temppagos"));
    EXPECT_EQ(Propios("index"), std::set<std::string>{"TmpCondominos_Clave"});
    EXPECT_EQ(Propios("view"), std::set<std::string>{"Tmp_Consulta_Vista"});

    // The view reads the connection's table, not the file's copy.
    Db().Execute("INSERT INTO main.Tmp_Consulta (Tipo) VALUES ('D')");
    Db().Execute("INSERT INTO Tmp_Consulta (Tipo) VALUES ('M')");
    EXPECT_EQ(Db().Query("SELECT Tipo FROM Tmp_Consulta_Vista").rows.at(0).at(0).AsText(), "M");

    // Made again at the opening after a compaction or a backup.
    core::Cerrar_Conexion(program());
    Db();
    EXPECT_EQ(Propios("table"), tablas);
}

// An earlier release kept the work tables in the database file, with the rows of their last use.
// A run that fills every work table leaves the file byte for byte as it was, and its rows are
// gone once the connection closes.
TEST_F(TablasDeTrabajoTest, ARunLeavesTheFileAsItWasAndItsRowsAreGoneAfterClosing) {
    const std::set<std::string> tablas = Propios("table");
    ASSERT_EQ(tablas.count("Tmp_Consulta_Sellos"), 1U);
    for (const std::string& tabla : tablas) {
        Db().Execute("INSERT INTO main." + tabla + " DEFAULT VALUES");
    }
    program().DataEnvironment1().Connection1().Close();
    const std::string antes = testsupport::FileBytes(program().DatabaseFile());

    for (const std::string& tabla : tablas) {
        Db().Execute("INSERT INTO " + tabla + " DEFAULT VALUES");
        Db().Execute("INSERT INTO " + tabla + " DEFAULT VALUES");
        EXPECT_EQ(Filas(tabla), 2) << tabla;
    }
    core::Crear_Tabla_Temporal("TempPagos", Db(), "Anio integer");
    Db().Execute("INSERT INTO TempPagos VALUES (2006)");
    program().DataEnvironment1().Connection1().Close();
    EXPECT_EQ(testsupport::FileBytes(program().DatabaseFile()), antes);

    EXPECT_FALSE(core::Existe_Tabla("TempPagos", Db()));
    for (const std::string& tabla : tablas) {
        EXPECT_EQ(Filas(tabla), 0) << tabla;
        EXPECT_EQ(Filas("main." + tabla), 1) << tabla;
    }
}

} // namespace
