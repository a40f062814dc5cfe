/*
 * Checks the catalogue of named SQL commands, the SQL text helpers and the preparation of a
 * connection when it opens. Catalogue text is a run of entries: "-- @command" opens one, header
 * lines such as "@param" follow, and then comes the SQL. Loading reports what is wrong in the text
 * itself, while Check takes an open database and reports what needs the schema, such as a missing
 * table. The helper tests feed in SQL whose comments, strings and subqueries hold misleading
 * keywords and semicolons.
 */
#include "DataFixture.h"

#include "platform/data/SqlText.h"

#include <fstream>
#include <stdexcept>
#include <tuple>

namespace {

using data::Catalogue;
using data::DbError;

// Returns the description of the loading error, or an empty text if the loading succeeds. A case
// wrongly accepted thus fails the search for its expected words. The catalogue is local, so no
// case sees the commands of another.
std::string LoadError(const std::string& text) {
    Catalogue c;
    try {
        c.LoadFromText(text, "x.sql");
    } catch (const DbError& e) {
        return e.Description();
    }
    return "";
}

class EnvironmentTest : public datatest::DataTest {};

// What the program does at every opening of its connection runs before anything else, again
// after a close; a failure leaves the connection closed.
TEST_F(EnvironmentTest, EveryOpeningIsPreparedBeforeAnythingElseRuns) {
    int preparadas = 0;
    // The temporary table lives as long as its connection, so its presence shows that this very
    // opening was prepared. The lambda refers to a local counter, so it must not be called once
    // the test body has ended.
    env_.SetPrepareConnection([&preparadas](data::Connection& c) {
        ++preparadas;
        c.Execute("CREATE TEMP TABLE Propia (x)");
    });
    // Works only if the preparation has already created the table by the time OpenConnection
    // returns.
    env_.OpenConnection().Execute("INSERT INTO Propia VALUES (1)");
    env_.Connection1().Close();
    env_.OpenConnection();
    EXPECT_EQ(preparadas, 2);
    // The new connection has a fresh, empty table; the row inserted before the close went away
    // with the first one.
    EXPECT_EQ(env_.Connection1().Query("SELECT count(*) FROM Propia").rows[0][0], data::Value(0));

    env_.Connection1().Close();
    // Replaces the earlier preparation. Its exception must reach the caller with its own type, and
    // the half-prepared connection must not stay open for later use.
    env_.SetPrepareConnection([](data::Connection&) { throw std::runtime_error("falla"); });
    EXPECT_THROW(env_.OpenConnection(), std::runtime_error);
    EXPECT_FALSE(env_.Connection1().IsOpen());
}

TEST(Catalogue, ReadsHeadersParametersAndSql) {
    const Catalogue c = datatest::TestCatalogue();
    EXPECT_EQ(c.Size(), 7u);

    const data::CommandDef& deuda = c.Get("c_deuda"); // names ignore case
    EXPECT_EQ(deuda.name, "C_Deuda");
    EXPECT_EQ(deuda.updatableTable, "RNADeuda");
    // The closing semicolon is not stored, but comments inside the SQL are.
    EXPECT_EQ(deuda.sql.back(), 'a') << "the trailing ; is dropped";
    EXPECT_NE(deuda.sql.find("-- Instalments only"), std::string::npos);
    // The order field holds the sort terms alone, without the words ORDER BY.
    EXPECT_EQ(deuda.order, "Anio DESC, Cuota, __rowid");

    const data::CommandDef& porDominio = c.Get("C_Deuda_Dominio");
    EXPECT_FALSE(porDominio.IsUpdatable());
    // ASSERT stops the test here if the count is wrong, because the next lines index the vector.
    ASSERT_EQ(porDominio.params.size(), 2u);
    EXPECT_EQ(porDominio.params[1].name, "Desde");
    EXPECT_EQ(porDominio.params[1].type, data::ParamType::Date);

    const data::CommandDef& semana = c.Get("C_Semana_Anio");
    EXPECT_TRUE(semana.bound);
    EXPECT_EQ(semana.todayParam, "Hoy");

    // Find answers an unknown name with null, for callers that can go on without the command; Get
    // throws an error that names it.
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
    // One mistake per row: SQL before any command, an unknown type, an unknown header word, a
    // header after the SQL has begun, a command with just a semicolon, an updatable command that
    // is not a SELECT, a name repeated in another letter case, and a repeated parameter. A
    // fragment is sought, so the rest of the wording may change.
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
    // A leading blank line, CR LF endings and a final semicolon must leave no trace in the stored
    // SQL.
    std::ofstream(folder.File("b.sql")) << "\r\n-- @command C_Dos\r\nSELECT 2 AS x;\r\n";
    // Read as a catalogue, this text would be an error for standing before any command, so the
    // load succeeds only if the file is passed over.
    std::ofstream(folder.File("notas.txt")) << "not a catalogue";
    Catalogue c;
    c.LoadFromFolder(folder.Path());
    EXPECT_EQ(c.Size(), 2u);
    EXPECT_EQ(c.Get("C_Dos").sql, "SELECT 2 AS x");
    // C_Tres is valid and comes before the duplicate, which differs from C_Uno only in case. It
    // must not be kept either: a load adds all of its commands or none.
    EXPECT_THROW(c.LoadFromText("-- @command C_Tres\nSELECT 3\n-- @command C_UNO\nSELECT 1"),
                 DbError);
    EXPECT_EQ(c.Size(), 2u);
    EXPECT_EQ(c.Find("C_Tres"), nullptr);
}

TEST(Catalogue, CheckPreparesEveryCommandAndMatchesParameters) {
    testsupport::TempDatabase db(datatest::kSchema);
    EXPECT_TRUE(datatest::TestCatalogue().Check(db.Connection()).empty());

    Catalogue bad;
    // These commands load without error; their faults show up against the database. In order: a
    // missing table, a parameter used but not declared, one declared but not used, a positional
    // marker instead of a name, an updatable table that the SELECT does not read, and a sort
    // column that is not selected.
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
    // The loop below indexes the expected names by failure number, so a different count must end
    // the test first.
    ASSERT_EQ(failures.size(), 6u) << testing::PrintToString(failures);
    const char* expected[] = {
        "C_Tabla_Falta: ",      "C_Param_Sin_Declarar: ",     "C_Param_Sin_Usar: ",
        "C_Param_Posicional: ", "C_Actualizable_Sin_Tabla: ", "C_Orden_Oculto: "};
    for (std::size_t k = 0; k < failures.size(); ++k) {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix. The failures have to come in the order of the commands.
        EXPECT_EQ(failures[k].rfind(expected[k], 0), 0u) << failures[k];
    }
}

TEST(SqlText, OrderByAndRowidAreFoundOutsideStringsCommentsAndSubqueries) {
    using data::sql::SplitOrderBy;
    // One ORDER BY is inside a subquery and the other inside a string, so the outer statement has
    // none.
    auto split = SplitOrderBy("SELECT a FROM (SELECT a FROM t ORDER BY b) WHERE x = 'ORDER BY'");
    EXPECT_FALSE(split.found);
    // The quoted name and the comment are passed over, and the clause found is the one after the
    // line break. The terms lose their table qualifier, plain or in brackets: "t.a DESC, [t].b"
    // becomes "a DESC, b".
    split = SplitOrderBy("SELECT a, \"order by\" FROM t -- ORDER BY z\nORDER BY t.a DESC, [t].b");
    ASSERT_TRUE(split.found);
    EXPECT_EQ(split.body, "SELECT a, \"order by\" FROM t -- ORDER BY z");
    EXPECT_EQ(split.terms, "a DESC, b");
    // With a LIMIT after it the clause is not the end of the statement, so it is not split off.
    EXPECT_FALSE(SplitOrderBy("SELECT a FROM t ORDER BY a LIMIT 1").found);
    // The column goes right after the SELECT keyword; the leading blanks and the letter case of
    // the original stay as they were.
    EXPECT_EQ(data::sql::InjectRowid("  select * FROM T", "T"),
              "  select \"T\".rowid AS __rowid, * FROM T");
}

// A schema text read statement by statement, each with what it creates.
TEST(SqlText, ASchemaIsReadStatementByStatement) {
    using Kind = data::sql::SchemaStatement::Kind;
    const auto statements = data::sql::Statements("-- CREATE INDEX Comentado ON T (a);\n"
                                                  "CREATE TABLE T (\n"
                                                  "  a TEXT DEFAULT '--;', -- not the end;\n"
                                                  "  b INTEGER);\n"
                                                  "CREATE INDEX T_a ON T(a, b);\n"
                                                  "create unique index if not exists U on t\n"
                                                  "  (CAST(b AS INTEGER)); -- a comment\n"
                                                  "CREATE VIEW V AS SELECT a FROM T;\n");
    ASSERT_EQ(statements.size(), 4u);
    // Packs the three fields so that one comparison covers them.
    const auto read = [](const data::sql::SchemaStatement& s) {
        return std::make_tuple(s.kind, s.name, s.table);
    };
    EXPECT_EQ(read(statements[0]), std::make_tuple(Kind::Table, std::string("T"), std::string()));
    // Semicolons in the string and in the comment do not end the statement. The comment before
    // CREATE is left out, while the one inside stays.
    EXPECT_EQ(statements[0].sql, "CREATE TABLE T (\n  a TEXT DEFAULT '--;', -- not the end;\n"
                                 "  b INTEGER);\n");
    EXPECT_EQ(read(statements[1]),
              std::make_tuple(Kind::Index, std::string("T_a"), std::string("T")));
    // The table name is given as the index statement spells it, "t", not as the table was created;
    // whoever matches the two has to ignore case.
    EXPECT_EQ(read(statements[2]),
              std::make_tuple(Kind::Index, std::string("U"), std::string("t")));
    EXPECT_EQ(statements[2].sql,
              "create unique index if not exists U on t\n  (CAST(b AS INTEGER));\n");
    EXPECT_EQ(statements[3].kind, Kind::Other);
    // A last statement without its semicolon is refused, not returned as if it were complete.
    EXPECT_THROW(data::sql::Statements("CREATE TABLE A (a)\n"), std::invalid_argument);
}

TEST(SqlText, TableScriptsKeepEachIndexWithItsTable) {
    const auto tables = data::sql::SplitTableScripts("-- A comment; with a semicolon;\n"
                                                     "CREATE TABLE Uno (\n"
                                                     "  a INTEGER -- not the end;\n"
                                                     ");\n"
                                                     "CREATE TABLE Dos(b TEXT);\n"
                                                     "CREATE INDEX Uno_a ON uno (a);\n");
    ASSERT_EQ(tables.size(), 2U);
    EXPECT_EQ(tables[0].name, "Uno");
    // The index joins its table although another table stands between them and it writes the name
    // as "uno".
    EXPECT_EQ(tables[0].statements.size(), 2U);
    EXPECT_EQ(tables[1].name, "Dos");
    EXPECT_EQ(tables[1].statements.size(), 1U);

    // Refused in turn: a statement that creates neither a table nor an index, an index on a table
    // not in the script, and a statement without its semicolon.
    for (const char* wrong : {"CREATE TABLE A (a);\nINSERT INTO A VALUES (1);\n",
                              "CREATE INDEX X ON Nada (a);\n", "CREATE TABLE A (a)\n"}) {
        EXPECT_THROW(data::sql::SplitTableScripts(wrong), std::invalid_argument) << wrong;
    }
}

} // namespace
