// What a power cut may do to the database: drop the deletion of the journal that a commit
// consists of, or tear the first page while a journal is hot.

#include "support/TempDatabase.h"

#include "platform/data/Connection.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using data::Connection;
using data::Value;

// A file layer that forwards everything to the engine's default one and records each deletion
// with whether the engine asked for the folder to be synced after it. Registered as the default
// while it lives, so that every connection opened meanwhile goes through it.
class DeletionRecorder {
public:
    struct Deletion {
        std::string file;
        bool syncsFolder;
    };

    DeletionRecorder() {
        underlying_ = sqlite3_vfs_find(nullptr);
        vfs_ = *underlying_;
        vfs_.zName = "deletion-recorder";
        vfs_.pNext = nullptr;
        vfs_.xDelete = &DeletionRecorder::Delete;
        current_ = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~DeletionRecorder() {
        sqlite3_vfs_unregister(&vfs_);
        current_ = nullptr;
    }
    DeletionRecorder(const DeletionRecorder&) = delete;
    DeletionRecorder& operator=(const DeletionRecorder&) = delete;

    std::vector<Deletion> deletions;

private:
    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        current_->deletions.push_back({name, syncDir != 0});
        return current_->underlying_->xDelete(current_->underlying_, name, syncDir);
    }

    static inline DeletionRecorder* current_ = nullptr;
    sqlite3_vfs* underlying_ = nullptr;
    sqlite3_vfs vfs_{};
};

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ConnectionDurability, EveryCommitSyncsTheFolderAfterDeletingItsJournal) {
    testsupport::TempDatabase db("CREATE TABLE T (a INTEGER);");
    db.CloseConnection();
    DeletionRecorder recorder;
    Connection c;
    c.Open(db.File(), db.Password());
    c.Execute("INSERT INTO T VALUES (1)");
    c.BeginTrans();
    c.Execute("INSERT INTO T VALUES (2)");
    c.CommitTrans();

    int journals = 0;
    for (const DeletionRecorder::Deletion& d : recorder.deletions) {
        if (EndsWith(d.file, "Brelox.db-journal")) {
            ++journals;
            EXPECT_TRUE(d.syncsFolder) << "a cut could bring the journal back and undo the commit";
        }
    }
    EXPECT_EQ(journals, 2) << "one journal a commit, the rollback journal kept";
}

// Copies the database and its journal while a write is under way and has spilled pages into
// the file: the copy is what a power cut leaves, a file half changed and a hot journal holding
// the pages as they were.
void LeaveHotJournal(const std::filesystem::path& file, const std::string& password,
                     const std::filesystem::path& copy) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_key(db, password.data(), static_cast<int>(password.size())), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA cache_size = 5; BEGIN; CREATE TABLE Cortada (b BLOB); "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 200) INSERT INTO Cortada SELECT randomblob(2000) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::filesystem::path journal = file;
    journal += "-journal";
    std::filesystem::path copiedJournal = copy;
    copiedJournal += "-journal";
    ASSERT_TRUE(std::filesystem::exists(journal));
    std::filesystem::copy_file(file, copy);
    std::filesystem::copy_file(journal, copiedJournal);
    sqlite3_close_v2(db); // rolls the write back in the original
}

TEST(ConnectionDurability, ATornFirstPageWithItsOldCopyInTheJournalOpensAtTheFirstStart) {
    testsupport::TempDatabase db("CREATE TABLE T (a INTEGER); INSERT INTO T VALUES (7);");
    db.CloseConnection();
    const std::filesystem::path cut = db.Folder().File("Cortada.db");
    LeaveHotJournal(db.File(), db.Password(), cut);
    {
        // The cut tore the sector that holds the key's salt.
        std::fstream f(cut, std::ios::binary | std::ios::in | std::ios::out);
        const std::string garbage = "\x5a\xa5\x13\x37 basura tras corte";
        f.write(garbage.data(), 16);
    }

    Connection c;
    ASSERT_NO_THROW(c.Open(cut, db.Password())) << "the password is right";
    EXPECT_EQ(c.Query("PRAGMA integrity_check").rows.at(0).at(0), Value("ok"));
    EXPECT_EQ(c.Query("SELECT a FROM T").rows.at(0).at(0), Value(7));
    EXPECT_TRUE(c.Query("SELECT 1 FROM sqlite_master WHERE name = 'Cortada'").rows.empty())
        << "the write the cut interrupted is rolled back";
}

TEST(ConnectionDurability, AWrongPasswordBesideAHotJournalIsStillRefused) {
    testsupport::TempDatabase db("CREATE TABLE T (a INTEGER); INSERT INTO T VALUES (7);");
    db.CloseConnection();
    const std::filesystem::path cut = db.Folder().File("Cortada.db");
    LeaveHotJournal(db.File(), db.Password(), cut);

    Connection c;
    try {
        c.Open(cut, "otra");
        ADD_FAILURE() << "a wrong password opened the file";
    } catch (const data::DbError& e) {
        EXPECT_EQ(e.Number(), data::errors::kWrongPassword);
    }
    c.Open(cut, db.Password());
    EXPECT_EQ(c.Query("SELECT a FROM T").rows.at(0).at(0), Value(7));
    EXPECT_TRUE(c.Query("SELECT 1 FROM sqlite_master WHERE name = 'Cortada'").rows.empty());
}

} // namespace
