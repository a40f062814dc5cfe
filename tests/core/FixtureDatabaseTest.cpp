// The database that every fixture starts from is a copy of a file the build prepares from the
// schema. These tests check that the copy is what creating the schema afresh gives (tables,
// indexes, the rows and counters the schema inserts, the password) and that each test has its
// own copy.

#include "support/ProgramFixture.h"
#include "support/SchemaDatabase.h"
#include "support/TempDatabase.h"

#include "platform/data/DbError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using data::QueryResult;

// Everything a database holds that a test can see: its catalogue, every table's rows in the
// order the engine gives them (the engine's own counters of sqlite_sequence included), and the
// version number kept in its header.
struct Contents {
    QueryResult catalogue;
    std::vector<std::pair<std::string, QueryResult>> tables;
    QueryResult version;
};

Contents ContentsOf(data::Connection& db) {
    Contents contents;
    contents.catalogue =
        db.Query("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
    for (const auto& row : contents.catalogue.rows) {
        if (row[0].AsText() == "table") {
            const std::string table = row[1].AsText();
            contents.tables.emplace_back(table, db.Query("SELECT * FROM \"" + table + "\""));
        }
    }
    contents.version = db.Query("PRAGMA user_version");
    return contents;
}

class FixtureDatabaseTest : public testsupport::ProgramTest {};

TEST_F(FixtureDatabaseTest, IsTheSchemaCreatedAfreshWithTheTestPassword) {
    testsupport::TempDatabase fresh;
    testsupport::CreateSchema(fresh.Connection());
    const Contents expected = ContentsOf(fresh.Connection());
    const Contents actual = ContentsOf(Db());

    ASSERT_GT(expected.tables.size(), 50u);
    EXPECT_EQ(actual.catalogue.rows, expected.catalogue.rows);
    EXPECT_EQ(actual.version.rows, expected.version.rows);
    ASSERT_EQ(actual.tables.size(), expected.tables.size());
    for (std::size_t k = 0; k < expected.tables.size(); ++k) {
        EXPECT_EQ(actual.tables[k].first, expected.tables[k].first);
        EXPECT_EQ(actual.tables[k].second.columns, expected.tables[k].second.columns)
            << expected.tables[k].first;
        EXPECT_EQ(actual.tables[k].second.rows, expected.tables[k].second.rows)
            << expected.tables[k].first;
    }

    // The file is encrypted with the password the fixtures give the program, as a new one is.
    Db().Close();
    data::Connection other;
    try {
        other.Open(WorkFolder() / "Brelox.db", "otra-clave");
        ADD_FAILURE() << "opened with another password";
    } catch (const data::DbError& error) {
        EXPECT_EQ(error.Number(), data::errors::kWrongPassword);
    }
    other.Open(WorkFolder() / "Brelox.db", testsupport::TempDatabase::kPassword);
}

TEST_F(FixtureDatabaseTest, EachTestChangesItsOwnCopyOnly) {
    Db().Execute("INSERT INTO Feriados (FechaFer) VALUES ('2006-12-25 00:00:00')");
    EXPECT_EQ(Db().Query("SELECT FechaFer FROM Feriados").rows.size(), 1u);

    testsupport::TempDatabase next{testsupport::WholeSchema()};
    EXPECT_NE(next.File(), WorkFolder() / "Brelox.db");
    EXPECT_TRUE(next.Connection().Query("SELECT FechaFer FROM Feriados").Empty());
}

} // namespace
