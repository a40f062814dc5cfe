#include "DataFixture.h"

#include "platform/data/SqlText.h"

#include <fstream>

namespace {

using data::Catalogue;
using data::DbError;

std::string LoadError(const std::string& text) {
    Catalogue c;
    try {
        c.LoadFromText(text, "x.sql");
    } catch (const DbError& e) {
        return e.Description();
    }
    return "";
}

TEST(Catalogue, ReadsHeadersParametersAndSql) {
    const Catalogue c = datatest::TestCatalogue();
    EXPECT_EQ(c.Size(), 7u);

    const data::CommandDef& deuda = c.Get("c_deuda"); // names ignore case
    EXPECT_EQ(deuda.name, "C_Deuda");
    EXPECT_EQ(deuda.updatableTable, "RNADeuda");
    EXPECT_EQ(deuda.sql.back(), 'a') << "the trailing ; is dropped";
    EXPECT_NE(deuda.sql.find("-- Instalments only"), std::string::npos);
    EXPECT_EQ(deuda.order, "Anio DESC, Cuota, __rowid");

    const data::CommandDef& porDominio = c.Get("C_Deuda_Dominio");
    EXPECT_FALSE(porDominio.IsUpdatable());
    ASSERT_EQ(porDominio.params.size(), 2u);
    EXPECT_EQ(porDominio.params[1].name, "Desde");
    EXPECT_EQ(porDominio.params[1].type, data::ParamType::Date);

    const data::CommandDef& semana = c.Get("C_Semana_Anio");
    EXPECT_TRUE(semana.bound);
    EXPECT_EQ(semana.todayParam, "Hoy");

    EXPECT_EQ(c.Find("C_No_Existe"), nullptr);
    try {
        c.Get("C_No_Existe");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.Number(), data::errors::kItemNotFound);
        EXPECT_NE(e.Description().find("C_No_Existe"), std::string::npos);
    }
}

TEST(Catalogue, MalformedTextIsAnErrorNamingTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"SELECT 1", "línea 1"},
        {"-- @command A\n-- @param X money\nSELECT :X", "money"},
        {"-- @command A\n-- @frobnicate\nSELECT 1", "línea 2"},
        {"-- @command A\nSELECT 1\n-- @param X int32\n", "encabezado"},
        {"-- @command A\n\n;\n-- @command B\nSELECT 1", "no tiene SQL"},
        {"-- @command A\n-- @updatable T\nUPDATE T SET a = 1", "SELECT"},
        {"-- @command A\nSELECT 1\n-- @command a\nSELECT 2", "ya está definido"},
        {"-- @command A\n-- @param X int32\n-- @param X text\nSELECT :X", "repetido"},
    };
    for (const auto& c : cases) {
        const std::string error = LoadError(c.text);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(Catalogue, FilesMergeAndADuplicateAcrossFilesLeavesTheCatalogueAsItWas) {
    testsupport::TempFolder folder;
    std::ofstream(folder.File("a.sql")) << "-- @command C_Uno\nSELECT 1 AS x\n";
    std::ofstream(folder.File("b.sql")) << "\r\n-- @command C_Dos\r\nSELECT 2 AS x;\r\n";
    std::ofstream(folder.File("notas.txt")) << "not a catalogue";
    Catalogue c;
    c.LoadFromFolder(folder.Path());
    EXPECT_EQ(c.Size(), 2u);
    EXPECT_EQ(c.Get("C_Dos").sql, "SELECT 2 AS x");
    EXPECT_THROW(c.LoadFromText("-- @command C_Tres\nSELECT 3\n-- @command C_UNO\nSELECT 1"),
                 DbError);
    EXPECT_EQ(c.Size(), 2u);
    EXPECT_EQ(c.Find("C_Tres"), nullptr);
}

TEST(Catalogue, CheckPreparesEveryCommandAndMatchesParameters) {
    testsupport::TempDatabase db(datatest::kSchema);
    EXPECT_TRUE(datatest::TestCatalogue().Check(db.Connection()).empty());

    Catalogue bad;
    bad.LoadFromText(R"(
-- @command C_Tabla_Falta
SELECT * FROM No_Existe
-- @command C_Param_Sin_Declarar
SELECT * FROM Parametros WHERE CodParametro = :Codigo
-- @command C_Param_Sin_Usar
-- @param Codigo int32
SELECT * FROM Parametros
-- @command C_Param_Posicional
SELECT * FROM Parametros WHERE CodParametro = ?
-- @command C_Actualizable_Sin_Tabla
-- @updatable Parametros
SELECT * FROM RNADeuda
-- @command C_Orden_Oculto
SELECT Dominio FROM RNADeuda ORDER BY Anio
)");
    const auto failures = bad.Check(db.Connection());
    ASSERT_EQ(failures.size(), 6u) << testing::PrintToString(failures);
    const char* expected[] = {
        "C_Tabla_Falta: ",      "C_Param_Sin_Declarar: ",     "C_Param_Sin_Usar: ",
        "C_Param_Posicional: ", "C_Actualizable_Sin_Tabla: ", "C_Orden_Oculto: "};
    for (std::size_t k = 0; k < failures.size(); ++k) {
        EXPECT_EQ(failures[k].rfind(expected[k], 0), 0u) << failures[k];
    }
}

TEST(SqlText, OrderByAndRowidAreFoundOutsideStringsCommentsAndSubqueries) {
    using data::sql::SplitOrderBy;
    auto split = SplitOrderBy("SELECT a FROM (SELECT a FROM t ORDER BY b) WHERE x = 'ORDER BY'");
    EXPECT_FALSE(split.found);
    split = SplitOrderBy("SELECT a, \"order by\" FROM t -- ORDER BY z\nORDER BY t.a DESC, [t].b");
    ASSERT_TRUE(split.found);
    EXPECT_EQ(split.body, "SELECT a, \"order by\" FROM t -- ORDER BY z");
    EXPECT_EQ(split.terms, "a DESC, b");
    EXPECT_FALSE(SplitOrderBy("SELECT a FROM t ORDER BY a LIMIT 1").found);
    EXPECT_EQ(data::sql::InjectRowid("  select * FROM T", "T"),
              "  select \"T\".rowid AS __rowid, * FROM T");
}

TEST(SqlText, TheIndexesOfASchemaAreMadeOnlyWhenMissing) {
    const auto indexes = data::sql::IndexStatements(
        "-- CREATE INDEX Comentado ON T (a);\n"
        "CREATE TABLE T (a TEXT DEFAULT 'x;y', b INTEGER);\n"
        "CREATE INDEX T_a ON T (a, b);\n"
        "create unique index if not exists \"T b\" on T (CAST(b AS INTEGER));\n"
        "CREATE VIEW V AS SELECT a FROM T");
    ASSERT_EQ(indexes.size(), 2u);
    EXPECT_EQ(indexes[0].name, "T_a");
    EXPECT_EQ(indexes[0].table, "T");
    EXPECT_EQ(indexes[0].sql, "CREATE INDEX IF NOT EXISTS T_a ON T (a, b)");
    EXPECT_EQ(indexes[1].name, "T b");
    EXPECT_EQ(indexes[1].sql,
              "CREATE UNIQUE INDEX IF NOT EXISTS \"T b\" on T (CAST(b AS INTEGER))");
}

} // namespace
