/*
 * Runs data::Connection against real encrypted files in temporary folders, from opening and
 * refusing files to errors, transactions, busy waits, kept statements and Spanish collation.
 * Usually a TempDatabase builds the file from an SQL script and lends an open connection, and
 * ErrorOf runs a lambda and gives back the number of the error it raised, with the description on
 * request. Where two programs must meet on one file, a second Connection is opened with the same
 * path and password, and its wait is set to zero so that a lock conflict fails at once.
 */
#include "support/TempDatabase.h"
#include "support/TrazaDeSentencias.h"

#include "ErrorOf.h"
#include "platform/data/Connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

namespace {

using data::Connection;
using data::DbError;
using data::Value;

using datatest::ErrorOf;

TEST(ConnectionOpen, RightPasswordOpensWrongPasswordIsErrorAndFileIsKept) {
    testsupport::TempDatabase db("CREATE TABLE T (a INTEGER); INSERT INTO T VALUES (7);");
    // The fixture's own connection lets go first, so the size taken next is that of a file at rest
    // and the later opens have it to themselves.
    db.CloseConnection();
    const auto size = std::filesystem::file_size(db.File());

    Connection good;
    good.Open(db.File(), db.Password());
    EXPECT_EQ(good.Query("SELECT a FROM T").rows.at(0).at(0), Value(7));
    good.Close();

    Connection bad;
    std::string description;
    // The real password differs from the one tried, so finding it in the message would mean that
    // it leaked from the file's side, not from the caller's input.
    EXPECT_EQ(ErrorOf([&] { bad.Open(db.File(), "otra"); }, &description),
              data::errors::kWrongPassword);
    EXPECT_NE(description.find("contraseña"), std::string::npos);
    EXPECT_EQ(description.find(db.Password()), std::string::npos) << "the password is never shown";
    EXPECT_FALSE(bad.IsOpen());
    EXPECT_EQ(std::filesystem::file_size(db.File()), size);

    // The file is encrypted: its first bytes are not SQLite's plain header.
    std::ifstream in(db.File(), std::ios::binary);
    // The buffer is sized beforehand because read writes straight into it. A plain SQLite header
    // is 16 bytes, the 15 letters of the text and a closing zero byte, so only the first 15 are
    // compared with the literal.
    std::string head(16, '\0');
    in.read(head.data(), 16);
    EXPECT_NE(head.substr(0, 15), "SQLite format 3");
}

TEST(ConnectionOpen, MissingFileIsErrorAndNoFileIsCreated) {
    testsupport::TempFolder folder;
    const auto file = folder.File("Brelox.db");
    Connection c;
    std::string description;
    // SQLite can create a missing file when it opens it, so a mistyped path could turn into a new,
    // empty database; the checks below rule that out.
    EXPECT_EQ(ErrorOf([&] { c.Open(file, "clave"); }, &description), data::errors::kFileNotFound);
    EXPECT_NE(description.find("Brelox.db"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(c.IsOpen());
}

// SQLite by itself takes a file of zero bytes for a new, empty database, so the empty case is
// refused only if the connection asks for more than a successful open. The second text is 30
// bytes, less than any page, while the third fills 4096 bytes, so that length alone does not give
// it away.
TEST(ConnectionOpen, FilesThatAreNotDatabasesAreRefused) {
    testsupport::TempFolder folder;
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"text", "Esto no es una base de datos\r\n"},
        {"pages of text", std::string(4096, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder.File(std::string(c.name) + ".db");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Open sees it. Binary mode keeps the line ending as written, so the size
        // can later be compared with the content's.
        std::ofstream(file, std::ios::binary) << c.content;
        Connection connection;
        const long number = ErrorOf([&] { connection.Open(file, "clave"); });
        // Pages of random-looking bytes cannot be told apart from a wrong password.
        EXPECT_TRUE(number == data::errors::kNotADatabase || number == data::errors::kWrongPassword)
            << number;
        EXPECT_FALSE(connection.IsOpen());
        EXPECT_EQ(std::filesystem::file_size(file), c.content.size());
    }
}

TEST(ConnectionOpen, CreateNewRefusesAnExistingFileAndReopenUsesTheLastTarget) {
    testsupport::TempDatabase db("CREATE TABLE T (a);");
    Connection other;
    EXPECT_EQ(ErrorOf([&] { other.CreateNew(db.File(), "x"); }), data::errors::kFileExists);

    Connection& c = db.Connection();
    // A second Open on an open connection is refused rather than switching files, and the insert
    // that follows shows the first session is still usable.
    EXPECT_EQ(ErrorOf([&] { c.Open(db.File(), db.Password()); }), data::errors::kObjectOpen);
    c.Execute("INSERT INTO T VALUES (?)", {Value("antes")});
    c.Close();
    EXPECT_FALSE(c.IsOpen());
    EXPECT_EQ(ErrorOf([&] { c.Execute("SELECT 1"); }), data::errors::kObjectClosed);
    // With no arguments the file and password of the earlier opening are used again, so Close must
    // not forget them; reading back the row saved before closing proves it is the same file.
    c.Open(); // as compaction and backup reopen it
    EXPECT_EQ(c.Query("SELECT a FROM T").rows.at(0).at(0), Value("antes"));
}

TEST(ConnectionExecute, HostileTextThroughPlaceholdersIsOnlyData) {
    testsupport::TempDatabase db("CREATE TABLE RNAVehiculos (Dominio TEXT COLLATE NOCASE_ES);"
                                 "INSERT INTO RNAVehiculos VALUES ('ABC123'), ('XYZ999');");
    Connection& c = db.Connection();
    // Pasted between quotes, the first text would make the condition Dominio = '' or 1=1 and match
    // both rows, and the third would match ABC123. Bound as a value, each is compared whole with
    // the two stored plates, so nothing is found and the deletion reports 0 rows.
    for (const char* hostile :
         {"' or 1=1 --", "'; DROP TABLE RNAVehiculos; --", "ABC123' --", "\" or \"\"=\""}) {
        SCOPED_TRACE(hostile);
        EXPECT_TRUE(c.Query("SELECT * FROM RNAVehiculos WHERE Dominio = ?", {hostile}).Empty());
        EXPECT_EQ(c.Execute("DELETE FROM RNAVehiculos WHERE Dominio = ?", {hostile}), 0);
    }
    EXPECT_EQ(c.Query("SELECT count(*) FROM RNAVehiculos").rows[0][0], Value(2));
    c.Execute("INSERT INTO RNAVehiculos VALUES (?)", {"' or 1=1 --"});
    // The two original rows hold rowids 1 and 2, so the new one gets 3; the text must come back
    // with its quote and dashes untouched.
    EXPECT_EQ(c.Query("SELECT Dominio FROM RNAVehiculos WHERE rowid = 3").rows[0][0],
              Value("' or 1=1 --"));
}

TEST(ConnectionExecute, AWorkTableMadeAgainShowsItsNewColumns) {
    testsupport::TempDatabase db("CREATE TABLE Tmp_Prueba (a INTEGER);");
    Connection& c = db.Connection();
    // This first run can leave a prepared statement behind for the same text. The last query
    // repeats that text exactly, so a stale statement would still report column a.
    EXPECT_EQ(c.Query("SELECT * FROM Tmp_Prueba").columns, std::vector<std::string>{"a"});
    for (const char* sql : {"DROP TABLE Tmp_Prueba", "CREATE TABLE Tmp_Prueba (b TEXT, c REAL)"}) {
        c.Execute(sql);
    }
    EXPECT_EQ(c.Query("SELECT * FROM Tmp_Prueba").columns, (std::vector<std::string>{"b", "c"}));
}

TEST(ConnectionExecute, ErrorsCarryTheEngineNumberAndASpanishDescription) {
    // Column b has a default, so leaving it out is valid and only an explicit NULL breaks the
    // rule. The trigger fires only for 'x', which keeps it away from the other cases.
    testsupport::TempDatabase db("CREATE TABLE T (a INTEGER UNIQUE, b TEXT NOT NULL DEFAULT '');"
                                 "CREATE INDEX T_b ON T (b);"
                                 "CREATE TRIGGER T_x BEFORE INSERT ON T WHEN NEW.b = 'x' "
                                 "BEGIN SELECT RAISE(ABORT, 'sin lugar'); END;");
    Connection& c = db.Connection();
    c.Execute("INSERT INTO T (a) VALUES (1)");
    // The description names the object in Spanish; the engine's text is only the detail.
    struct Case {
        const char* sql;
        // The engine's extended code, with the general class in its low byte: 2067 is 8 * 256 +
        // 19, where 19 is a broken constraint. 1299 and 1811 share that 19, while the value 1 is
        // the general error, so there only the text tells the cases apart.
        long number;
        const char* description;
        const char* detail;
    } cases[] = {
        {"INSERT INTO T (a) VALUES (1)", 2067, // SQLITE_CONSTRAINT_UNIQUE
         "No se pudo grabar: ya hay una fila con el mismo valor de T.a.",
         "UNIQUE constraint failed: T.a"},
        {"INSERT INTO T (a, b) VALUES (2, NULL)", 1299, // SQLITE_CONSTRAINT_NOTNULL
         "No se pudo grabar: falta el valor de T.b, que es obligatorio.",
         "NOT NULL constraint failed: T.b"},
        {"CREATE TABLE T (x)", 1, "La tabla T ya existe.", "table T already exists"},
        {"CREATE INDEX T_b ON T (a)", 1, "El índice T_b ya existe.", "index T_b already exists"},
        {"SELECT * FROM No_Existe", 1, "No existe la tabla No_Existe.", "no such table: No_Existe"},
        {"SELECT zz FROM T", 1, "No existe el campo zz.", "no such column: zz"},
        {"INSERT INTO T (a, b) VALUES (5, 'x')", 1811, // SQLITE_CONSTRAINT_TRIGGER
         "No se pudo grabar: los datos no cumplen una restricción de la tabla (detalle: sin "
         "lugar).",
         "sin lugar"},
    };
    for (const Case& k : cases) {
        // The exception is caught here instead of through ErrorOf because its Detail is compared
        // too. ADD_FAILURE covers a statement that runs without raising anything.
        try {
            c.Execute(k.sql);
            ADD_FAILURE() << "ran: " << k.sql;
        } catch (const DbError& e) {
            EXPECT_EQ(e.Number(), k.number) << k.sql;
            EXPECT_EQ(e.Description(), k.description) << k.sql;
            EXPECT_EQ(e.Detail(), k.detail) << k.sql;
        }
    }
    // SQLite reads a placeholder without a value as NULL, so a forgotten argument would quietly
    // store an empty field; the connection must refuse the call instead.
    EXPECT_EQ(ErrorOf([&] { c.Execute("INSERT INTO T (a) VALUES (?)", {}); }),
              data::errors::kInvalidArgument);
}

// Failures of the file itself name it, so that the clerk knows which file to look at.
TEST(ConnectionExecute, FileFailuresNameTheFile) {
    testsupport::TempDatabase db("CREATE TABLE T (a INTEGER);");
    Connection other;
    other.Open(db.File(), db.Password());
    // The insert inside an open transaction holds the write lock until the rollback at the end, so
    // the other connection's insert cannot go ahead.
    db.Connection().BeginTrans();
    db.Connection().Execute("INSERT INTO T VALUES (1)");
    other.Execute("PRAGMA busy_timeout = 0");
    std::string description;
    // The mask keeps the low byte of the number, so the extended variants of busy also compare
    // equal to 5.
    EXPECT_EQ(ErrorOf([&] { other.Execute("INSERT INTO T VALUES (2)"); }, &description) & 0xFF,
              5); // SQLITE_BUSY
    EXPECT_EQ(description, "La base de datos '" + db.File().string() +
                               "' está ocupada por otro programa; espere a que termine e intente "
                               "nuevamente.");
    db.Connection().RollbackTrans();
}

// What a report template reads is read and nothing else.
TEST(ConnectionExecute, ReadOnlyStatementsRefuseAnythingButReading) {
    testsupport::TempDatabase db("CREATE TABLE T (a INTEGER); INSERT INTO T VALUES (1);");
    Connection& c = db.Connection();
    const std::string plain = db.Folder().File("plano.db").string();
    // Besides plain writes, the list holds statements that reach outside the table: attaching a
    // file, exporting, changing a setting, starting a transaction and loading an extension.
    for (const std::string& sql :
         {std::string("DELETE FROM T"), std::string("INSERT INTO T SELECT * FROM T"),
          "ATTACH DATABASE '" + plain + "' AS p KEY ''",
          std::string("SELECT sqlcipher_export('main')"), std::string("PRAGMA user_version = 3"),
          std::string("BEGIN"), std::string("SELECT load_extension('x')"),
          std::string("DROP TABLE T")}) {
        std::string description;
        // Nothing is stepped here, so the refusal has to come while the statement is being
        // prepared, before it can have any effect.
        EXPECT_EQ(ErrorOf([&] { c.PrepareReadOnly(sql); }, &description), 23) << sql;
        EXPECT_NE(description.find("solo puede leer"), std::string::npos) << description;
    }
    // Attaching a path that does not exist can create the file, so its absence, with the row count
    // still 1, shows that none of the refused statements ran.
    EXPECT_FALSE(std::filesystem::exists(plain));
    EXPECT_EQ(c.Query("SELECT count(*) FROM T").rows[0][0], Value(1));
    // Reading must still allow recursion, aggregates, functions and LIKE. The recursive part
    // yields 1, 2 and 3, T has a single row and 'abc' matches 'A%' without regard to case, so the
    // sum is 6.
    data::Statement read = c.PrepareReadOnly(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3) "
        "SELECT sum(x), max(a), upper('a') FROM n, T WHERE 'abc' LIKE 'A%'");
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.Column(0), Value(6));
}

TEST(ConnectionTransactions, RollbackLeavesNothingBehindAndCommitKeeps) {
    testsupport::TempDatabase db("CREATE TABLE Pagos (n INTEGER); CREATE TABLE Deuda (n INTEGER);"
                                 "INSERT INTO Deuda VALUES (1);");
    Connection& c = db.Connection();
    // A table name cannot be a placeholder, so it is joined to the text; the callers pass only
    // literals.
    auto count = [&](const char* table) {
        return c.Query(std::string("SELECT count(*) FROM ") + table).rows[0][0].AsLong();
    };

    c.BeginTrans();
    c.Execute("INSERT INTO Pagos VALUES (1)");
    c.Execute("DELETE FROM Deuda WHERE n = 1");
    c.RollbackTrans();
    EXPECT_EQ(count("Pagos"), 0);
    EXPECT_EQ(count("Deuda"), 1);

    // A failure in the middle of a guarded group undoes the whole group.
    EXPECT_THROW(
        {
            data::Transaction t(c);
            c.Execute("INSERT INTO Pagos VALUES (1)");
            c.Execute("DELETE FROM Deuda WHERE n = 1");
            c.Execute("INSERT INTO No_Existe VALUES (1)");
            t.Commit();
        },
        DbError);
    // The insert into the missing table throws before Commit is reached, so t is destroyed
    // uncommitted while the exception unwinds. Both earlier changes must be gone and the level
    // back at 0, or the next BeginTrans would open an inner level.
    EXPECT_EQ(count("Pagos"), 0);
    EXPECT_EQ(count("Deuda"), 1);
    EXPECT_EQ(c.TransactionLevel(), 0);

    // Nested levels: the inner rollback undoes only its own part.
    EXPECT_EQ(c.BeginTrans(), 1);
    c.Execute("INSERT INTO Pagos VALUES (1)");
    EXPECT_EQ(c.BeginTrans(), 2);
    c.Execute("INSERT INTO Pagos VALUES (2)");
    c.RollbackTrans();
    c.CommitTrans();
    EXPECT_EQ(count("Pagos"), 1);

    // Every level is closed by now, so an unmatched commit is reported as an error instead of
    // being ignored.
    EXPECT_EQ(ErrorOf([&] { c.CommitTrans(); }), 3034);
}

TEST(ConnectionTransactions, ClosingRollsBackAnOpenTransaction) {
    testsupport::TempDatabase db("CREATE TABLE T (n INTEGER);");
    Connection& c = db.Connection();
    c.BeginTrans();
    c.Execute("INSERT INTO T VALUES (1)");
    c.Close();
    c.Open();
    // The same Connection object lives on after Close, so its level must start again from 0;
    // otherwise the next BeginTrans would be taken for an inner one.
    EXPECT_EQ(c.TransactionLevel(), 0);
    EXPECT_EQ(c.Query("SELECT count(*) FROM T").rows[0][0], Value(0));
}

// An exclusive transaction holds the file from its start: another program can then neither read
// nor write it, and one that still reads it keeps the transaction from starting at all.
TEST(ConnectionTransactions, AnExclusiveTransactionTakesTheFileAtOnce) {
    testsupport::TempDatabase db("CREATE TABLE T (n INTEGER);");
    Connection& c = db.Connection();
    Connection other;
    other.Open(db.File(), db.Password());
    other.SetBusyTimeout(std::chrono::milliseconds(0));
    c.SetBusyTimeout(std::chrono::milliseconds(0));

    constexpr long kBusy = 5; // the engine's number for a database in use
    other.BeginTrans();
    // Reading inside the transaction leaves this connection with at least a shared lock until it
    // commits, which is enough to stop an exclusive start.
    other.Query("SELECT count(*) FROM T");
    EXPECT_EQ(ErrorOf([&] { c.BeginTrans(Connection::Begin::Exclusive); }) & 0xFF, kBusy);
    // A start that failed must not count as a level, or a later commit would be matched with a
    // transaction that never began.
    EXPECT_EQ(c.TransactionLevel(), 0);
    other.CommitTrans();

    c.BeginTrans(Connection::Begin::Exclusive);
    EXPECT_EQ(c.BeginTrans(Connection::Begin::Exclusive), 2) << "an inner level is a savepoint";
    // This closes only the savepoint; the lock belongs to the outer transaction, so the other
    // connection is still kept from reading until the second commit.
    c.CommitTrans();
    EXPECT_EQ(ErrorOf([&] { other.Query("SELECT count(*) FROM T"); }) & 0xFF, kBusy);
    c.Execute("INSERT INTO T VALUES (1)");
    c.CommitTrans();
    EXPECT_EQ(other.Query("SELECT count(*) FROM T").rows[0][0], Value(1));
}

// A short wait inside another gives back the wait it found, not the usual one.
TEST(ConnectionBusy, AShortWaitGivesBackTheWaitItFound) {
    testsupport::TempDatabase db;
    Connection& c = db.Connection();
    // Asks the engine for the wait in force, whereas BusyWait gives the connection's own record of
    // it; the two must agree after inner ends.
    const auto espera = [&c] { return c.Query("PRAGMA busy_timeout").rows[0][0]; };
    {
        const data::BusyTimeout outer(c, std::chrono::milliseconds(1000));
        {
            const data::BusyTimeout inner(c, std::chrono::milliseconds(0));
            EXPECT_EQ(espera(), Value(0));
        }
        EXPECT_EQ(espera(), Value(1000));
        EXPECT_EQ(c.BusyWait(), std::chrono::milliseconds(1000));
    }
    // The guards end in reverse order, so the wait goes from 0 back to 1000 and then to 15000
    // milliseconds, which is what the connection had before outer.
    EXPECT_EQ(espera(), Value(15000));
}

TEST(ConnectionTransactions, KeptStatementsOutliveTransactionsAndSavepoints) {
    testsupport::TempDatabase db("CREATE TABLE T (n INTEGER);");
    Connection& c = db.Connection();
    const auto work = [&c] {
        c.Execute("INSERT INTO T VALUES (?)", {Value(1)});
        c.Query("SELECT count(*) FROM T WHERE n = ?", {Value(1)});
    };
    // Run once before tracing starts, so that both statements are already kept and have steps
    // behind them when the first recorded run comes.
    work();
    testsupport::TrazaDeSentencias traza(c);
    // Each pass calls work at level 1, at level 2 and after both are closed, once with commits and
    // once with rollbacks, which makes 2 * 3 = 6 recorded runs per statement.
    for (const bool commit : {true, false}) {
        c.BeginTrans();
        work();
        c.BeginTrans();
        work();
        commit ? c.CommitTrans() : c.RollbackTrans();
        commit ? c.CommitTrans() : c.RollbackTrans();
        work();
    }
    // A statement kept for reuse goes on adding to its steps; one prepared afresh starts from 0.
    std::map<std::string, std::vector<int>> pasos;
    for (const auto& e : traza.ejecuciones) {
        pasos[e.sql].push_back(e.pasosPrevios);
    }
    for (const char* sql : {"INSERT INTO T VALUES (?)", "SELECT count(*) FROM T WHERE n = ?"}) {
        const std::vector<int>& p = pasos[sql];
        // An assertion that stops the test, because front on an empty vector would be undefined.
        ASSERT_EQ(p.size(), 6u) << sql;
        EXPECT_GT(p.front(), 0) << sql << " was prepared afresh";
        // With less_equal, two equal neighbours already count as out of order, so the counts must
        // rise strictly: 1, 2, 3 passes and 1, 2, 2 does not.
        EXPECT_TRUE(std::is_sorted(p.begin(), p.end(), std::less_equal<>()))
            << sql << ": a run came from a statement prepared afresh";
    }
}

TEST(ConnectionTransactions, ARollbackThatUndoesASchemaChangeForgetsTheKeptStatements) {
    testsupport::TempDatabase db("CREATE TABLE Tmp_Prueba (a INTEGER);");
    Connection& c = db.Connection();
    // The text is the same at every call, so a statement kept from an earlier shape of the table
    // would show at once in the column names.
    const auto columns = [&c] { return c.Query("SELECT * FROM Tmp_Prueba").columns; };
    c.BeginTrans();
    c.Execute("DROP TABLE Tmp_Prueba");
    c.Execute("CREATE TABLE Tmp_Prueba (b TEXT, c REAL)");
    EXPECT_EQ(columns(), (std::vector<std::string>{"b", "c"}));
    c.BeginTrans();
    c.Execute("INSERT INTO Tmp_Prueba VALUES ('x', 1)");
    c.RollbackTrans();
    // The inner rollback undid only an insert, so the table made at the outer level must still be
    // seen with its new columns.
    EXPECT_EQ(columns(), (std::vector<std::string>{"b", "c"}));
    c.RollbackTrans();
    EXPECT_EQ(columns(), std::vector<std::string>{"a"}) << "the table as it was before";
}

// A full disk makes the engine roll the whole transaction back itself, savepoints included: the
// program's rollback is then done, at any level, and the next save is a transaction of its own.
TEST(ConnectionTransactions, AfterTheEngineRolledBackAFullDiskTheNextSaveCommitsAsOne) {
    for (const int levels : {1, 2, 3}) {
        testsupport::TempDatabase db("CREATE TABLE T (n INTEGER, b BLOB);");
        Connection& c = db.Connection();
        const std::int64_t pages = c.Query("PRAGMA page_count").rows[0][0].AsInt64();
        // Four spare pages are enough for the small rows, but not for the blob of 100000 bytes,
        // which takes about 25 pages of 4096 bytes.
        c.Execute("PRAGMA max_page_count = " + std::to_string(pages + 4));
        {
            // The depth changes with each pass, so the nested guards live in a vector, with the
            // innermost at the back.
            std::vector<std::unique_ptr<data::Transaction>> open;
            for (int level = 1; level <= levels; ++level) {
                open.push_back(std::make_unique<data::Transaction>(c));
                c.Execute("INSERT INTO T VALUES (?, NULL)", {Value(level)});
            }
            EXPECT_EQ(ErrorOf([&] { c.Execute("INSERT INTO T VALUES (0, zeroblob(100000))"); }) &
                          0xFF,
                      13) // SQLITE_FULL
                << levels;
            // Guards are undone from the innermost outwards. The engine has already ended the
            // transaction, so each Rollback has nothing left to undo and must still succeed.
            while (!open.empty()) {
                EXPECT_NO_THROW(open.back()->Rollback()) << levels;
                open.pop_back();
            }
        }
        EXPECT_EQ(c.TransactionLevel(), 0) << levels;

        EXPECT_EQ(c.BeginTrans(), 1) << levels;
        c.Execute("INSERT INTO T VALUES (10, NULL)");
        c.Execute("INSERT INTO T VALUES (11, NULL)");
        c.CommitTrans();
        EXPECT_EQ(c.TransactionLevel(), 0) << levels;
        // A separate connection sees only what was committed. Exactly 10 and 11 means that the
        // rows of the failed levels are gone and that the new save reached the file whole.
        Connection other;
        other.Open(db.File(), db.Password());
        EXPECT_EQ(other.Query("SELECT group_concat(n) FROM T").rows[0][0], Value("10,11"))
            << levels;
    }
}

TEST(ConnectionCollation, QueriesIgnoreCaseForEqualsLikeOrderAndGroup) {
    testsupport::TempDatabase db(R"(
        CREATE TABLE Contrib (Nombre TEXT COLLATE NOCASE_ES);
        INSERT INTO Contrib VALUES ('Núñez'), ('NÚÑEZ'), ('nunez'), ('Ortiz'), ('Nava'),
                                   ('Álvarez'), ('Zapata'), ('ñandú');)");
    Connection& c = db.Connection();
    // Gives the first column of each row as text, so counts too are compared as strings.
    auto column = [&](const std::string& sql, const std::vector<Value>& params = {}) {
        std::vector<std::string> out;
        for (const auto& row : c.Query(sql, params).rows) {
            out.push_back(row[0].AsText());
        }
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(column("SELECT Nombre FROM Contrib WHERE Nombre = ? ORDER BY rowid", {"núñez"}),
              (V{"Núñez", "NÚÑEZ"}))
        << "accented capitals and Ñ fold; plain n/u are other letters";
    // The pattern is folded as well, so ÑE finds the ñe of Núñez; nunez holds a plain ne and stays
    // out.
    EXPECT_EQ(column("SELECT Nombre FROM Contrib WHERE Nombre LIKE ? ORDER BY rowid", {"%ÑE%"}),
              (V{"Núñez", "NÚÑEZ"}));
    // The underscore stands for exactly one character: n, u, n fits nunez, while Núñez has ñ in
    // third place and Nava has v.
    EXPECT_EQ(column("SELECT Nombre FROM Contrib WHERE Nombre LIKE 'n_n%' ORDER BY rowid"),
              (V{"nunez"}));
    // Eight rows make seven groups, because Núñez and NÚÑEZ are equal under the collation; they
    // come fourth, after Álvarez, Nava and nunez.
    EXPECT_EQ(column("SELECT count(*) FROM Contrib GROUP BY Nombre ORDER BY Nombre"),
              (V{"1", "1", "1", "2", "1", "1", "1"}));
    // The rowid settles ties: Núñez and NÚÑEZ compare equal, so the one inserted first comes
    // first.
    EXPECT_EQ(column("SELECT Nombre FROM Contrib ORDER BY Nombre, rowid"),
              (V{"Álvarez", "Nava", "nunez", "Núñez", "NÚÑEZ", "ñandú", "Ortiz", "Zapata"}))
        << "accented letters sort with their letter, ñ after n";
}

} // namespace
