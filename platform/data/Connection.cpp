#include "platform/data/Connection.h"

#include "platform/data/TextFold.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <array>
#include <cctype>
#include <fstream>
#include <set>
#include <unistd.h>

namespace data {
namespace {

// True for a statement that creates, drops or alters a table or an index.
bool ChangesSchema(std::string_view sql) {
    std::size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) {
        ++i;
    }
    std::string word;
    for (; i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])); ++i) {
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i])));
    }
    return word == "CREATE" || word == "DROP" || word == "ALTER";
}

constexpr std::size_t kCacheLimit = 128;
// The page cache of every connection, in KiB (a negative cache_size): the engine's default of
// 2 MB reads and decrypts the same pages again and again in a week's gathering (a third of its
// time). 8 MB keeps nearly all of that gain, with or without years of history; a larger cache
// gains nothing more there and slows the files that read many pages once: the weekly stamp-duty
// file took a tenth longer at 64 MB than at the default.
constexpr const char* kCacheSizePragma = "PRAGMA cache_size = -8192";

std::string Quoted(const std::filesystem::path& file) {
    return "'" + file.string() + "'";
}

// What follows `lead` in the engine's message ("no such table: T" gives "T"), "" when the
// message does not start so.
std::string After(const std::string& message, std::string_view lead) {
    return message.rfind(lead, 0) == 0 ? message.substr(lead.size()) : std::string();
}

// What precedes `tail` in the engine's message ("table T already exists" with lead "table "
// gives "T").
std::string Between(const std::string& message, std::string_view lead, std::string_view tail) {
    if (message.rfind(lead, 0) != 0 || message.size() < lead.size() + tail.size() ||
        message.compare(message.size() - tail.size(), tail.size(), tail) != 0) {
        return {};
    }
    return message.substr(lead.size(), message.size() - lead.size() - tail.size());
}

// The Spanish description of an engine failure, naming the table, column or file concerned;
// the engine's own text goes with it only as the error's detail.
std::string SpanishDescription(int rc, const std::string& message,
                               const std::filesystem::path& file) {
    const std::string where = file.empty() ? "" : " " + Quoted(file);
    std::string name;
    switch (rc & 0xFF) {
    case SQLITE_CONSTRAINT:
        if (!(name = After(message, "UNIQUE constraint failed: ")).empty()) {
            return "No se pudo grabar: ya hay una fila con el mismo valor de " + name + ".";
        }
        if (!(name = After(message, "NOT NULL constraint failed: ")).empty()) {
            return "No se pudo grabar: falta el valor de " + name + ", que es obligatorio.";
        }
        if (!(name = After(message, "CHECK constraint failed: ")).empty()) {
            return "No se pudo grabar: los datos no cumplen la condición " + name + ".";
        }
        // A trigger's refusal or another rule: its own words are the only account of it.
        return "No se pudo grabar: los datos no cumplen una restricción de la tabla (detalle: " +
               message + ").";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "La base de datos" + where +
               " está ocupada por otro programa; espere a que termine e intente nuevamente.";
    case SQLITE_READONLY:
        return "No se puede modificar la base de datos" + where +
               ": el archivo o su carpeta son de solo lectura.";
    case SQLITE_IOERR:
        return "Error de lectura o escritura en el disco de la base de datos" + where + ".";
    case SQLITE_FULL:
        return "El disco de la base de datos" + where + " está lleno.";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return "El archivo de la base de datos" + where + " está dañado o no es una base de datos.";
    case SQLITE_CANTOPEN:
        return "No se pudo abrir el archivo de la base de datos" + where +
               ": revise que exista y que su carpeta permita escribir.";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "La instrucción no está permitida.";
    case SQLITE_MISMATCH:
        return "No coinciden los tipos.";
    case SQLITE_RANGE:
        return "Parámetro fuera de rango.";
    case SQLITE_TOOBIG:
        return "El dato es demasiado grande.";
    case SQLITE_NOMEM:
        return "No hay memoria suficiente.";
    case SQLITE_ERROR:
        if (!(name = Between(message, "table ", " already exists")).empty()) {
            return "La tabla " + name + " ya existe.";
        }
        if (!(name = Between(message, "index ", " already exists")).empty()) {
            return "El índice " + name + " ya existe.";
        }
        if (!(name = After(message, "no such table: ")).empty()) {
            return "No existe la tabla " + name + ".";
        }
        if (!(name = After(message, "no such column: ")).empty()) {
            return "No existe el campo " + name + ".";
        }
        if (!(name = After(message, "no such function: ")).empty()) {
            return "No existe la función " + name + ".";
        }
        if (!(name = After(message, "no such index: ")).empty()) {
            return "No existe el índice " + name + ".";
        }
        // Any other fault of an instruction written in the program: the engine's words are
        // the only account of it.
        return "Error en la instrucción SQL (detalle: " + message + ").";
    default:
        return "Error de la base de datos" + where + " (detalle: " + message + ").";
    }
}

DbError EngineError(int extended, const std::string& message, const std::filesystem::path& file) {
    return DbError(extended, SpanishDescription(extended, message, file), message);
}

// Only reads: no write, no attach, no pragma, no transaction, and no function but SQL's
// ordinary ones and the program's own "like" (so no sqlcipher_export, no load_extension).
int ReadOnlyAuthorizer(void* refused, int action, const char*, const char* second, const char*,
                       const char*) {
    const auto deny = [refused] {
        *static_cast<bool*>(refused) = true;
        return SQLITE_DENY;
    };
    static const std::set<std::string, std::less<>> functions = {
        "abs",         "avg",        "char",      "coalesce",     "count",      "date",
        "datetime",    "format",     "glob",      "group_concat", "hex",        "ifnull",
        "iif",         "instr",      "julianday", "length",       "like",       "likelihood",
        "likely",      "lower",      "ltrim",     "max",          "min",        "nullif",
        "printf",      "quote",      "replace",   "round",        "rtrim",      "sign",
        "strftime",    "substr",     "substring", "sum",          "time",       "total",
        "trim",        "typeof",     "unicode",   "unlikely",     "upper",      "unixepoch",
        "ceil",        "ceiling",    "floor",     "mod",          "power",      "pow",
        "trunc",       "row_number", "rank",      "dense_rank",   "lag",        "lead",
        "first_value", "last_value", "nth_value", "ntile",        "string_agg", "concat",
        "concat_ws"};
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION: {
        std::string name = second != nullptr ? second : "";
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return functions.count(name) != 0 ? SQLITE_OK : deny();
    }
    default:
        return deny();
    }
}

// What the first bytes of a file say about it: an SQLCipher file is pages of random-looking
// bytes, so a file that is empty, not made of whole pages, or a plain SQLite file is no
// encrypted database of the office.
bool LooksLikeEncryptedDatabase(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0 || size % 512 != 0) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::array<char, 16> head{};
    in.read(head.data(), head.size());
    return std::string_view(head.data(), head.size()) != std::string_view("SQLite format 3\0", 16);
}

// A commit is the deletion of the journal beside the file: until the folder reaches the disk,
// a power cut brings the journal back and the next open undoes a write the clerk was told of.
// EXTRA syncs the folder after that deletion (about a millisecond a commit).
constexpr const char* kSynchronousPragma = "PRAGMA synchronous = EXTRA";

// Whether the engine's rollback journal of the file stands beside it.
bool HasJournal(const std::filesystem::path& file) {
    std::filesystem::path journal = file;
    journal += "-journal";
    std::error_code ec;
    return std::filesystem::exists(journal, ec);
}

// Opens the file with the key and reads its catalogue, which proves the password (or shows it
// is no database). The handle comes back even on failure, for the engine's message; the caller
// closes it.
int OpenWithKey(const std::filesystem::path& file, const std::string& password, bool create,
                sqlite3*& db) {
    // One user, one thread: the connection needs no locking of its own.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK && !password.empty()) {
        rc = sqlite3_key(db, password.data(), static_cast<int>(password.size()));
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    return rc;
}

int CollateNoCase(void*, int n1, const void* s1, int n2, const void* s2) {
    return text::Compare(std::string_view(static_cast<const char*>(s1), n1),
                         std::string_view(static_cast<const char*>(s2), n2));
}

std::string_view ArgText(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, sqlite3_value_bytes(v)) : std::string_view();
}

// like(pattern, text [, escape]), which the engine calls for "text LIKE pattern".
void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int k = 0; k < argc; ++k) {
        if (sqlite3_value_type(argv[k]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    char32_t escape = 0;
    if (argc == 3) {
        const std::string_view e = ArgText(argv[2]);
        if (e.size() != 1 || static_cast<unsigned char>(e[0]) >= 0x80) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = static_cast<unsigned char>(e[0]);
    }
    // SQLite's text of a number is its plain form, which is what a like on a number tests.
    sqlite3_result_int(ctx, text::Like(ArgText(argv[0]), ArgText(argv[1]), escape) ? 1 : 0);
}

} // namespace

// --- Statement -------------------------------------------------------------------------------

Statement::Statement(Statement&& other) noexcept
    : connection_(other.connection_), stmt_(other.stmt_), sql_(std::move(other.sql_)),
      generation_(other.generation_) {
    other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        Release();
        connection_ = other.connection_;
        stmt_ = other.stmt_;
        sql_ = std::move(other.sql_);
        generation_ = other.generation_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement::~Statement() {
    Release();
}

void Statement::Release() noexcept {
    if (stmt_ == nullptr) {
        return;
    }
    if (connection_ != nullptr && connection_->IsOpen() &&
        connection_->generation_ == generation_) {
        connection_->GiveBack(sql_, stmt_);
    } else {
        sqlite3_finalize(stmt_);
    }
    stmt_ = nullptr;
}

int Statement::ParameterCount() const {
    return sqlite3_bind_parameter_count(stmt_);
}

std::string Statement::ParameterName(int index) const {
    const char* name = sqlite3_bind_parameter_name(stmt_, index);
    return name ? name : "";
}

int Statement::ParameterIndex(const std::string& name) const {
    return sqlite3_bind_parameter_index(stmt_, name.c_str());
}

void Statement::Bind(int index, const Value& value) {
    int rc = SQLITE_OK;
    switch (value.GetType()) {
    case Value::Type::Null:
        rc = sqlite3_bind_null(stmt_, index);
        break;
    case Value::Type::Integer:
        rc = sqlite3_bind_int64(stmt_, index, *value.IfInteger());
        break;
    case Value::Type::Real:
        rc = sqlite3_bind_double(stmt_, index, *value.IfReal());
        break;
    case Value::Type::Text: {
        const std::string& t = *value.IfText();
        rc =
            sqlite3_bind_text(stmt_, index, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Type::Blob: {
        const Bytes& b = *value.IfBlob();
        rc = b.empty() ? sqlite3_bind_zeroblob(stmt_, index, 0)
                       : sqlite3_bind_blob(stmt_, index, b.data(), static_cast<int>(b.size()),
                                           SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK) {
        connection_->ThrowEngineError(rc);
    }
}

void Statement::Bind(const std::string& name, const Value& value) {
    const int index = ParameterIndex(name);
    if (index == 0) {
        throw DbError(errors::kInvalidArgument,
                      "La instrucción no tiene el parámetro " + name + ".");
    }
    Bind(index, value);
}

void Statement::BindAll(const std::vector<Value>& values) {
    if (static_cast<int>(values.size()) != ParameterCount()) {
        throw DbError(errors::kInvalidArgument,
                      "La instrucción espera " + std::to_string(ParameterCount()) +
                          " parámetros y se dieron " + std::to_string(values.size()) + ".");
    }
    for (std::size_t k = 0; k < values.size(); ++k) {
        Bind(static_cast<int>(k + 1), values[k]);
    }
}

bool Statement::Step() {
    if (!sqlite3_stmt_busy(stmt_) && !sqlite3_stmt_readonly(stmt_)) {
        connection_->BeforeWrite();
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    sqlite3_reset(stmt_);
    connection_->ThrowEngineError(rc);
}

int Statement::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}

std::string Statement::ColumnName(int column) const {
    const char* name = sqlite3_column_name(stmt_, column);
    return name ? name : "";
}

Value Statement::Column(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(stmt_, column));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return Value(std::string(p, sqlite3_column_bytes(stmt_, column)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
        const int n = sqlite3_column_bytes(stmt_, column);
        return Value(p ? Bytes(p, p + n) : Bytes());
    }
    default:
        return Value();
    }
}

std::string Statement::OriginTable(int column) const {
    const char* name = sqlite3_column_table_name(stmt_, column);
    return name ? name : "";
}

std::string Statement::OriginColumn(int column) const {
    const char* name = sqlite3_column_origin_name(stmt_, column);
    return name ? name : "";
}

// --- QueryResult -----------------------------------------------------------------------------

std::size_t QueryResult::ColumnIndex(std::string_view name) const {
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (text::EqualNoCase(columns[k], name)) {
            return k;
        }
    }
    throw DbError(errors::kItemNotFound,
                  "No se encontró el campo '" + std::string(name) + "' en el resultado.");
}

const Value& QueryResult::Get(std::size_t row, std::string_view column) const {
    if (row >= rows.size()) {
        throw DbError(errors::kNoCurrentRecord, "No hay registro actual.");
    }
    return rows[row][ColumnIndex(column)];
}

// --- Connection ------------------------------------------------------------------------------

Connection::Connection() = default;

Connection::~Connection() {
    try {
        Close();
    } catch (...) {
    }
}

sqlite3* Connection::Handle() const {
    if (db_ == nullptr) {
        throw DbError(errors::kObjectClosed,
                      "La operación no está permitida si el objeto está cerrado.");
    }
    return db_;
}

void Connection::SetTarget(const std::filesystem::path& file, std::string password) {
    file_ = file;
    password_ = std::move(password);
}

void Connection::Open(const std::filesystem::path& file, std::string password) {
    if (IsOpen()) {
        throw DbError(errors::kObjectOpen,
                      "La operación no está permitida si el objeto está abierto.");
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw DbError(errors::kFileNotFound,
                      "No se encontró el archivo de la base de datos " + Quoted(file) + ".");
    }
    if (!password.empty() && !LooksLikeEncryptedDatabase(file)) {
        throw DbError(errors::kNotADatabase,
                      "El archivo " + Quoted(file) + " no es una base de datos del programa.");
    }
    // Every use of the database writes to it (the engine keeps its journal beside the file):
    // a file or folder this account cannot write is refused now, naming the file, rather than
    // at the first change.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (::access(file.c_str(), R_OK | W_OK) != 0 || ::access(folder.c_str(), W_OK | X_OK) != 0) {
        throw EngineError(SQLITE_READONLY, "the file or its folder is not writable", file);
    }
    OpenFile(file, password, false);
    SetTarget(file, std::move(password));
}

void Connection::Open() {
    if (!HasTarget()) {
        throw DbError(errors::kInvalidArgument, "No se indicó el archivo de la base de datos.");
    }
    const std::filesystem::path file = file_;
    Open(file, password_);
}

void Connection::CreateNew(const std::filesystem::path& file, std::string password) {
    if (IsOpen()) {
        throw DbError(errors::kObjectOpen,
                      "La operación no está permitida si el objeto está abierto.");
    }
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        throw DbError(errors::kFileExists, "El archivo " + Quoted(file) + " ya existe.");
    }
    OpenFile(file, password, true);
    try {
        // The file is written on the first change; make it exist now.
        ExecuteScript("CREATE TABLE Nueva_Base_Tmp(x); DROP TABLE Nueva_Base_Tmp;");
    } catch (...) {
        Close();
        std::filesystem::remove(file, ec);
        throw;
    }
    SetTarget(file, std::move(password));
}

void Connection::OpenFile(const std::filesystem::path& file, const std::string& password,
                          bool create) {
    // A journal standing beside the file is one that a cut (or a killed program) left: this
    // first open plays it back and deletes it. When the cut also tore the first page, the key
    // was made from the torn salt before the playback put the page back, and the right password
    // is refused; a second open makes the key from the page as it now is.
    const bool leftJournal = !create && !password.empty() && HasJournal(file);
    sqlite3* db = nullptr;
    int rc = OpenWithKey(file, password, create, db);
    if (leftJournal && (rc & 0xFF) == SQLITE_NOTADB) {
        sqlite3_close_v2(db);
        db = nullptr;
        rc = OpenWithKey(file, password, create, db);
    }
    if (rc != SQLITE_OK) {
        const int extended = sqlite3_extended_errcode(db);
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        if ((rc & 0xFF) == SQLITE_NOTADB) {
            if (password.empty()) {
                throw DbError(errors::kNotADatabase, "El archivo " + Quoted(file) +
                                                         " no es una base de datos del programa.");
            }
            throw DbError(errors::kWrongPassword,
                          "La contraseña de la base de datos no es válida (archivo " +
                              Quoted(file) + ").");
        }
        throw EngineError(extended != SQLITE_OK ? extended : rc, message, file);
    }
    db_ = db;
    ++generation_;
    sqlite3_exec(db_, kCacheSizePragma, nullptr, nullptr, nullptr);
    sqlite3_exec(db_, kSynchronousPragma, nullptr, nullptr, nullptr);
    ResetBusyTimeout();
    sqlite3_extended_result_codes(db_, 1);
    RegisterFunctions();
}

void Connection::RegisterFunctions() {
    int rc =
        sqlite3_create_collation_v2(db_, "NOCASE_ES", SQLITE_UTF8, nullptr, CollateNoCase, nullptr);
    for (int args : {2, 3}) {
        if (rc == SQLITE_OK) {
            rc = sqlite3_create_function_v2(db_, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                            nullptr, LikeFunction, nullptr, nullptr, nullptr);
        }
    }
    if (rc != SQLITE_OK) {
        ThrowEngineError(rc);
    }
}

void Connection::Close() {
    if (db_ == nullptr) {
        return;
    }
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        listener();
    }
    FinalizeCache();
    sqlite3_close_v2(db_); // an open transaction is rolled back
    db_ = nullptr;
    level_ = 0;
    schemaChangedInTransaction_ = false;
    ++generation_;
}

void Connection::FinalizeCache() noexcept {
    for (auto& [sql, stmt] : cache_) {
        sqlite3_finalize(stmt);
    }
    cache_.clear();
}

Statement Connection::Prepare(std::string_view sql) {
    Handle();
    std::string text(sql);
    if (auto it = cache_.find(text); it != cache_.end()) {
        sqlite3_stmt* stmt = it->second;
        cache_.erase(it);
        return Statement(this, stmt, std::move(text), generation_);
    }
    sqlite3_stmt* stmt = PrepareFresh(text);
    return Statement(this, stmt, std::move(text), generation_);
}

sqlite3_stmt* Connection::PrepareFresh(const std::string& text) {
    sqlite3* db = Handle();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc =
        sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size() + 1), &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        ThrowEngineError(rc);
    }
    if (stmt == nullptr) {
        throw DbError(errors::kInvalidArgument, "La instrucción SQL está vacía.");
    }
    for (; tail && *tail; ++tail) {
        if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';') {
            sqlite3_finalize(stmt);
            throw DbError(errors::kInvalidArgument,
                          "La instrucción SQL tiene más de una sentencia: use ExecuteScript.");
        }
    }
    return stmt;
}

Statement Connection::PrepareReadOnly(std::string_view sql) {
    sqlite3* db = Handle();
    const std::string text(sql);
    const auto refused = [&text](const std::string& detail) {
        return DbError(SQLITE_AUTH,
                       "La consulta solo puede leer datos y esta hace otra cosa: no se ejecutó.",
                       detail + ": " + text);
    };
    // Never one kept for reuse: the statement is checked as it is prepared now.
    bool denied = false;
    sqlite3_set_authorizer(db, ReadOnlyAuthorizer, &denied);
    sqlite3_stmt* stmt = nullptr;
    try {
        stmt = PrepareFresh(text);
    } catch (const DbError& error) {
        sqlite3_set_authorizer(db, nullptr, nullptr);
        if (denied) {
            throw refused(error.Detail());
        }
        throw;
    }
    sqlite3_set_authorizer(db, nullptr, nullptr);
    if (sqlite3_stmt_readonly(stmt) == 0) {
        sqlite3_finalize(stmt);
        throw refused("not read-only");
    }
    return Statement(this, stmt, text, generation_);
}

void Connection::GiveBack(const std::string& sql, sqlite3_stmt* stmt) noexcept {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (cache_.size() >= kCacheLimit) {
        FinalizeCache();
    }
    auto [it, inserted] = cache_.emplace(sql, stmt);
    if (!inserted) {
        sqlite3_finalize(stmt);
    }
}

std::int64_t Connection::Execute(std::string_view sql, const std::vector<Value>& params) {
    {
        Statement stmt = Prepare(sql);
        stmt.BindAll(params);
        while (stmt.Step()) {
        }
    }
    if (ChangesSchema(sql)) {
        SchemaChanged();
    }
    return Changes();
}

void Connection::SchemaChanged() noexcept {
    // Statements kept for reuse may describe the columns of a table that was dropped or made
    // again ("SELECT *" of a work table): they are prepared afresh, and those lent now are not
    // kept when they come back.
    FinalizeCache();
    ++generation_;
    if (level_ > 0) {
        schemaChangedInTransaction_ = true;
    }
}

void Connection::ExecuteScript(std::string_view sql) {
    sqlite3* db = Handle();
    SchemaChanged(); // a script may change the schema the kept statements were prepared on
    BeforeWrite();
    char* message = nullptr;
    const int rc = sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) {
        ThrowEngineError(rc);
    }
}

QueryResult Connection::Query(std::string_view sql, const std::vector<Value>& params) {
    Statement stmt = Prepare(sql);
    stmt.BindAll(params);
    QueryResult result;
    const int n = stmt.ColumnCount();
    for (int k = 0; k < n; ++k) {
        result.columns.push_back(stmt.ColumnName(k));
    }
    while (stmt.Step()) {
        std::vector<Value> row;
        row.reserve(n);
        for (int k = 0; k < n; ++k) {
            row.push_back(stmt.Column(k));
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

void Connection::RunTransactionControl(const std::string& sql) {
    sqlite3* db = Handle();
    BeforeWrite();
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        ThrowEngineError(rc);
    }
}

int Connection::BeginTrans(Begin begin) {
    RunTransactionControl(level_ > 0 ? "SAVEPOINT nivel_" + std::to_string(level_ + 1)
                          : begin == Begin::Exclusive ? "BEGIN EXCLUSIVE"
                                                      : "BEGIN");
    return ++level_;
}

void Connection::CommitTrans() {
    if (level_ == 0) {
        throw DbError(3034, "Se intentó confirmar o deshacer una transacción sin haberla "
                            "iniciado.");
    }
    RunTransactionControl(level_ == 1 ? "COMMIT" : "RELEASE nivel_" + std::to_string(level_));
    if (--level_ == 0) {
        schemaChangedInTransaction_ = false;
    }
}

void Connection::RollbackTrans() {
    if (level_ == 0) {
        throw DbError(3034, "Se intentó confirmar o deshacer una transacción sin haberla "
                            "iniciado.");
    }
    if (schemaChangedInTransaction_) {
        // The kept statements may have been prepared on tables that the rollback takes away.
        FinalizeCache();
        ++generation_;
    }
    // A full disk (or a failed write, or no memory left) can make the engine roll the whole
    // transaction back itself: the rollback is then done, at any level, savepoints included.
    const bool engineInTransaction = sqlite3_get_autocommit(Handle()) == 0;
    if (engineInTransaction && level_ == 1) {
        RunTransactionControl("ROLLBACK");
    } else if (engineInTransaction) {
        const std::string name = "nivel_" + std::to_string(level_);
        RunTransactionControl("ROLLBACK TO " + name + "; RELEASE " + name);
    }
    if (--level_ == 0) {
        schemaChangedInTransaction_ = false;
    }
}

void Connection::SetBusyTimeout(std::chrono::milliseconds wait) {
    sqlite3_busy_timeout(Handle(), static_cast<int>(wait.count()));
    busyWait_ = wait;
}

void Connection::ResetBusyTimeout(std::chrono::milliseconds wait) noexcept {
    if (db_ != nullptr) {
        sqlite3_busy_timeout(db_, static_cast<int>(wait.count()));
        busyWait_ = wait;
    }
}

std::int64_t Connection::LastInsertRowid() const {
    return sqlite3_last_insert_rowid(Handle());
}

std::int64_t Connection::Changes() const {
    return sqlite3_changes(Handle());
}

int Connection::AddCloseListener(std::function<void()> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Connection::RemoveCloseListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

int Connection::AddWriteListener(std::function<void()> listener) {
    writeListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Connection::RemoveWriteListener(int id) {
    std::erase_if(writeListeners_, [id](const auto& l) { return l.first == id; });
}

void Connection::BeforeWrite() {
    const auto listeners = writeListeners_;
    for (const auto& [id, listener] : listeners) {
        listener();
    }
}

void Connection::ThrowEngineError(int rc) const {
    const int extended = db_ ? sqlite3_extended_errcode(db_) : rc;
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    throw EngineError(extended, message, file_);
}

// --- BusyTimeout -----------------------------------------------------------------------------

BusyTimeout::BusyTimeout(Connection& connection, std::chrono::milliseconds wait)
    : connection_(connection), before_(connection.BusyWait()) {
    connection_.SetBusyTimeout(wait);
}

BusyTimeout::~BusyTimeout() {
    connection_.ResetBusyTimeout(before_);
}

// --- Transaction -----------------------------------------------------------------------------

Transaction::Transaction(Connection& connection, Connection::Begin begin)
    : connection_(connection) {
    connection_.BeginTrans(begin);
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            connection_.RollbackTrans();
        } catch (...) {
            // Nothing more can be done while unwinding; the connection's close rolls back.
        }
    }
}

void Transaction::Commit() {
    connection_.CommitTrans();
    done_ = true;
}

void Transaction::Rollback() {
    done_ = true;
    connection_.RollbackTrans();
}

} // namespace data
