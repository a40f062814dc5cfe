#pragma once
// The connection to the office's database file (SQLite through SQLCipher, so the file is kept
// encrypted with the installation's password). Opening never creates a file: a new database
// is made only by CreateNew. Every connection has the case-insensitive collation NOCASE_ES and
// the case-insensitive `like` registered (see TextFold.h).

#include "platform/data/DbError.h"
#include "platform/data/Value.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace data {

class Connection;

// A prepared statement lent by its connection. It goes back to the connection's cache when it
// is destroyed, so running the same SQL text again does not prepare it again.
class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    int ParameterCount() const;
    // The name of a parameter (":Param1"), "" for a bare "?".
    std::string ParameterName(int index) const;
    // 0 when the statement has no parameter of that name (written with its ":").
    int ParameterIndex(const std::string& name) const;
    void Bind(int index, const Value& value);
    void Bind(const std::string& name, const Value& value);
    // Binds the values to the parameters 1, 2, ... in order; their number must match.
    void BindAll(const std::vector<Value>& values);

    // Runs the statement one step: true when a row is ready to be read.
    bool Step();

    int ColumnCount() const;
    std::string ColumnName(int column) const;
    Value Column(int column) const;
    // The table and column a result column comes from ("" for a computed column).
    std::string OriginTable(int column) const;
    std::string OriginColumn(int column) const;

    const std::string& Sql() const { return sql_; }

private:
    friend class Connection;
    Statement(Connection* connection, sqlite3_stmt* stmt, std::string sql, unsigned generation)
        : connection_(connection), stmt_(stmt), sql_(std::move(sql)), generation_(generation) {}
    void Release() noexcept;

    Connection* connection_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    std::string sql_;
    unsigned generation_ = 0;
};

// The rows of a direct query, for the few reads that do not go through a named command.
struct QueryResult {
    std::vector<std::string> columns;
    std::vector<std::vector<Value>> rows;

    bool Empty() const { return rows.empty(); }
    // The column's position by name, ignoring case; error 3265 when there is none.
    std::size_t ColumnIndex(std::string_view name) const;
    const Value& Get(std::size_t row, std::string_view column) const;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database file with its password. A missing file (3024), a file that
    // is not a database (3343) or a wrong password (3031) is an error; no file is created.
    void Open(const std::filesystem::path& file, std::string password);
    // Opens again the file of the last Open (or SetTarget), as compaction and backup need.
    void Open();
    // Sets the file and password that Open() uses, without opening.
    void SetTarget(const std::filesystem::path& file, std::string password);
    bool HasTarget() const { return !file_.empty(); }
    const std::filesystem::path& File() const { return file_; }
    // Creates a new, empty, encrypted database file and opens it. An existing file is an
    // error (58): nothing is overwritten.
    void CreateNew(const std::filesystem::path& file, std::string password);
    // Closes the connection; an open transaction is rolled back. Whoever listens (the data
    // environment) closes its recordsets first.
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Runs one SQL statement with its "?" parameters bound in order; returns the rows changed.
    std::int64_t Execute(std::string_view sql, const std::vector<Value>& params = {});
    // Runs a text of several statements with no parameters (a schema, a script).
    void ExecuteScript(std::string_view sql);
    // Runs a query with its "?" parameters bound in order and returns all its rows.
    QueryResult Query(std::string_view sql, const std::vector<Value>& params = {});

    // Transactions, which may nest (the inner levels are savepoints). BeginTrans returns the
    // new level. Commit or rollback without a transaction is error 3034. A rollback after the
    // engine has already rolled the whole transaction back itself (a full disk) only lowers
    // the level, whatever it is.
    // An outer transaction takes the file on its first write (Deferred), or at once (Exclusive):
    // then it waits, as any write does, until no other program reads or writes the file, and
    // its commit cannot be kept waiting by one. An inner level is a savepoint either way.
    enum class Begin { Deferred, Exclusive };
    int BeginTrans(Begin begin = Begin::Deferred);
    void CommitTrans();
    void RollbackTrans();
    int TransactionLevel() const { return level_; }

    // How long a statement waits for another program that holds the database before it fails
    // as busy: 15 s from the opening on. A step that can be left for another time waits less
    // (see BusyTimeout below); ResetBusyTimeout puts the usual wait (or the one given) back.
    static constexpr std::chrono::milliseconds kUsualBusyWait{15000};
    void SetBusyTimeout(std::chrono::milliseconds wait);
    void ResetBusyTimeout(std::chrono::milliseconds wait = kUsualBusyWait) noexcept;
    std::chrono::milliseconds BusyWait() const { return busyWait_; }

    Statement Prepare(std::string_view sql);
    // Prepares a statement that can only read (what a report template asks for): a statement
    // that would change a file, attach one, set a pragma or call a function outside SQL's
    // ordinary ones (sqlcipher_export, load_extension ...) is refused with error 23 (SQLITE_AUTH),
    // before anything runs.
    Statement PrepareReadOnly(std::string_view sql);
    std::int64_t LastInsertRowid() const;
    std::int64_t Changes() const;

    // Called when the connection closes, before the file is released.
    int AddCloseListener(std::function<void()> listener);
    void RemoveCloseListener(int id);
    // Called before a statement that may change the database runs (a recordset read in pages
    // reads the rest of its rows then, so that it keeps showing the rows it had).
    int AddWriteListener(std::function<void()> listener);
    void RemoveWriteListener(int id);
    // The engine's last error as a DbError (number = SQLite's extended code): a Spanish
    // description naming the table, column or file concerned, SQLite's own text as its detail.
    [[noreturn]] void ThrowEngineError(int rc) const;

private:
    friend class Statement;
    // The tests' one way to the engine's handle (a statement trace or a commit hook of theirs).
    friend struct ConnectionTestAccess;
    sqlite3* Handle() const;
    void OpenFile(const std::filesystem::path& file, const std::string& password, bool create);
    sqlite3_stmt* PrepareFresh(const std::string& text);
    void RegisterFunctions();
    void GiveBack(const std::string& sql, sqlite3_stmt* stmt) noexcept;
    void FinalizeCache() noexcept;
    void BeforeWrite();
    // Runs a transaction statement: the kept statements stay, unless the schema changed within
    // the transaction and it is rolled back.
    void RunTransactionControl(const std::string& sql);
    void SchemaChanged() noexcept;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::string password_;
    unsigned generation_ = 0;
    int level_ = 0;
    std::chrono::milliseconds busyWait_ = kUsualBusyWait;
    // The schema changed within the open transaction: its rollback puts the old schema back.
    bool schemaChangedInTransaction_ = false;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    std::vector<std::pair<int, std::function<void()>>> writeListeners_;
    int nextListener_ = 1;
};

// For its lifetime, the connection's statements wait at most `wait` for a database that another
// program holds, instead of the usual 15 s; afterwards they wait as long as they did before.
class BusyTimeout {
public:
    BusyTimeout(Connection& connection, std::chrono::milliseconds wait);
    ~BusyTimeout();
    BusyTimeout(const BusyTimeout&) = delete;
    BusyTimeout& operator=(const BusyTimeout&) = delete;

private:
    Connection& connection_;
    std::chrono::milliseconds before_;
};

// A transaction that rolls back when it goes out of scope without Commit.
class Transaction {
public:
    explicit Transaction(Connection& connection,
                         Connection::Begin begin = Connection::Begin::Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();
    void Rollback();

private:
    Connection& connection_;
    bool done_ = false;
};

} // namespace data
