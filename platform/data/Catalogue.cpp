/*
 * Parses SQL command files into definitions, derives the SQL each command runs, and serves the
 * commands by name. Loading goes from folder to file to text; the text is read line by line into
 * one pending command, which is prepared when the next command or the end of the text closes it.
 * Commands enter the catalogue through Add, which keeps the list and the name index in step, with
 * names folded so that lookup and duplicate checks agree. Check later prepares the stored SQL
 * against a connection and gathers the problems it finds.
 */
#include "platform/data/Catalogue.h"

#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/SqlText.h"
#include "platform/data/TextFold.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace data {
namespace {

[[noreturn]] void Malformed(std::string_view source, int line, const std::string& problem) {
    throw DbError(errors::kInvalidArgument, "Catálogo " + std::string(source) + ", línea " +
                                                std::to_string(line) + ": " + problem + ".");
}

// When a first kept character exists, the search from the end must find one too, so the
// subtraction can't go wrong. The result is a view into s.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The words are views into s and stay usable only as long as its characters do. Runs of blanks
// count as one separator, so no word is empty.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') {
            ++i;
        }
        if (i > start) {
            words.push_back(s.substr(start, i - start));
        }
    }
    return words;
}

// Type names match in any letter case, unlike the directive words, which are compared exactly.
std::optional<ParamType> ParseParamType(std::string_view word) {
    static const std::pair<std::string_view, ParamType> kTypes[] = {
        {"text", ParamType::Text},     {"int32", ParamType::Int32},
        {"int16", ParamType::Int16},   {"double", ParamType::Double},
        {"single", ParamType::Single}, {"currency", ParamType::Currency},
        {"date", ParamType::Date},     {"bool", ParamType::Bool}};
    for (const auto& [name, type] : kTypes) {
        if (text::EqualNoCase(word, name)) {
            return type;
        }
    }
    return std::nullopt;
}

// The directive of a header line ("-- @param X int32" gives {"@param", "X", "int32"}), or
// nothing for a line that is not one.
std::vector<std::string_view> Directive(std::string_view line) {
    line = Trim(line);
    if (line.substr(0, 2) != "--") {
        return {};
    }
    const auto rest = Trim(line.substr(2));
    if (rest.empty() || rest[0] != '@') {
        return {};
    }
    return Words(rest);
}

bool IsBlankOrComment(std::string_view line) {
    line = Trim(line);
    return line.empty() || line.substr(0, 2) == "--";
}

// The command being read. Its SQL builds up in sql, and inHeader turns false at the first line
// that is neither blank nor a comment; after that, directives are refused.
struct Pending {
    CommandDef def;
    std::string sql;
    bool inHeader = true;
};

} // namespace

// Null passes through for every type, so a null parameter stays null instead of reaching a
// conversion. Other values are rebuilt from the accessor of the declared type, and a failure there
// goes to the caller.
Value ConvertParam(const Value& value, ParamType type) {
    if (value.IsNull()) {
        return value;
    }
    switch (type) {
    case ParamType::Text:
        return Value(value.AsText());
    case ParamType::Int32:
        return Value(std::int64_t{value.AsLong()});
    case ParamType::Int16:
        return Value(std::int64_t{value.AsInteger()});
    case ParamType::Double:
        return Value(value.AsDouble());
    case ParamType::Single:
        return Value(static_cast<double>(value.AsSingle()));
    case ParamType::Currency:
        return Value(value.AsCurrency());
    case ParamType::Date:
        return Value(value.AsDate());
    case ParamType::Bool:
        return Value(value.AsBool());
    }
    return value;
}

// Builds a command from code rather than a file. It is returned already prepared, and an error
// from Prepare goes to the caller as it is, without a line number.
CommandDef CommandDef::Make(std::string name, std::string sql, std::string updatableTable,
                            std::vector<ParamDef> params) {
    CommandDef def;
    def.name = std::move(name);
    def.sql = sql::TrimStatement(sql);
    def.updatableTable = std::move(updatableTable);
    def.params = std::move(params);
    def.source = "código";
    def.Prepare();
    return def;
}

// Fills runSql, body and order from sql and updatableTable, so both must be set first, and a later
// change to either needs another call. Running it twice gives the same result, because it starts
// from sql each time.
void CommandDef::Prepare() {
    runSql = IsUpdatable() ? sql::InjectRowid(sql, updatableTable) : sql;
    const sql::OrderSplit split = sql::SplitOrderBy(runSql);
    // The split works on runSql, not sql, so body already carries the injected row id. Without an
    // ORDER BY, body is the whole statement.
    body = split.found ? split.body : runSql;
    order = split.found ? split.terms : "";
    if (IsUpdatable()) {
        // The row id goes last as a tie-breaker, giving rows with equal sort values a fixed order:
        // terms "Name" become "Name, __rowid", and no terms become "__rowid".
        order += order.empty() ? "__rowid" : ", __rowid";
    }
}

// Returns runSql untouched when there is nothing to add. Otherwise the command becomes a subquery,
// so a condition applies to its result columns without touching its own WHERE or GROUP BY. With
// orderOutside, body "SELECT a FROM t", order "a" and condition "a > 1" give SELECT * FROM (SELECT
// a FROM t) WHERE a > 1 ORDER BY a.
std::string SelectSql(const CommandDef& command, std::string_view condition, bool orderOutside) {
    const bool wrap = !condition.empty() || (orderOutside && command.IsUpdatable());
    if (!wrap) {
        return command.runSql;
    }
    std::string sql = "SELECT * FROM (\n";
    // With the order outside, the inner query uses body, which has no ORDER BY, so the rows aren't
    // sorted twice.
    sql += orderOutside ? command.body : command.runSql;
    // The line break before the parenthesis keeps a trailing "--" comment in the SQL from
    // swallowing it.
    sql += "\n)";
    if (!condition.empty()) {
        sql += " WHERE ";
        sql += condition;
    }
    if (orderOutside && !command.order.empty()) {
        sql += " ORDER BY " + command.order;
    }
    return sql;
}

// Commands collect in loaded and reach the catalogue only after the whole text has parsed and its
// names have been checked, so a malformed line adds nothing.
void Catalogue::LoadFromText(std::string_view text, std::string_view sourceName) {
    std::vector<CommandDef> loaded;
    std::optional<Pending> pending;
    // Closes the pending command, if there is one. Errors from Prepare are rethrown with the
    // source and the line where the command ends, which the original error can't know.
    auto finish = [&](int line) {
        if (!pending) {
            return;
        }
        pending->def.sql = sql::TrimStatement(pending->sql);
        if (pending->def.sql.empty()) {
            Malformed(sourceName, line, "el comando " + pending->def.name + " no tiene SQL");
        }
        try {
            pending->def.Prepare();
        } catch (const DbError& e) {
            Malformed(sourceName, line, pending->def.name + ": " + e.Description());
        }
        loaded.push_back(std::move(pending->def));
        pending.reset();
    };

    int lineNo = 0;
    std::size_t pos = 0;
    // The comparison includes the end position, so text ending in a line break yields one last
    // empty line, and empty text yields a single empty line. The break below ends the loop once no
    // line break is left.
    while (pos <= text.size()) {
        const auto nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        ++lineNo;
        const auto words = Directive(line);
        const std::string here = std::string(sourceName) + ":" + std::to_string(lineNo);
        if (!words.empty() && words[0] == "@command") {
            // The previous command ends on the line before this one, so that is the number its
            // errors show.
            finish(lineNo - 1);
            if (words.size() != 2) {
                Malformed(sourceName, lineNo, "se esperaba \"-- @command NOMBRE\"");
            }
            pending.emplace();
            pending->def.name = std::string(words[1]);
            pending->def.source = here;
        } else if (!words.empty()) {
            // A comment starting with "-- @" counts as a directive even inside the SQL, so it is
            // an error there; ordinary comments are accepted.
            if (!pending || !pending->inHeader) {
                Malformed(sourceName, lineNo,
                          "la línea " + std::string(words[0]) +
                              " debe ir en el encabezado de un comando");
            }
            CommandDef& def = pending->def;
            const std::string_view kind = words[0];
            // Word counts are part of each match, so a known directive with a missing or extra
            // word gets the same error as an unknown one.
            if (kind == "@updatable" && words.size() == 2) {
                def.updatableTable = std::string(words[1]);
            } else if (kind == "@param" && words.size() == 3) {
                const auto type = ParseParamType(words[2]);
                if (!type) {
                    Malformed(sourceName, lineNo,
                              "tipo de parámetro desconocido \"" + std::string(words[2]) + "\"");
                }
                for (const ParamDef& p : def.params) {
                    if (p.name == words[1]) {
                        Malformed(sourceName, lineNo,
                                  "parámetro repetido \"" + std::string(words[1]) + "\"");
                    }
                }
                def.params.push_back({std::string(words[1]), *type});
            } else if (kind == "@today" && words.size() == 2) {
                def.todayParam = std::string(words[1]);
            } else if (kind == "@bound" && words.size() == 1) {
                def.bound = true;
            } else if (kind == "@never" && words.size() == 1) {
                def.never = true;
            } else {
                Malformed(sourceName, lineNo,
                          "encabezado no válido \"" + std::string(Trim(line)) + "\"");
            }
        } else if (pending) {
            // Blank lines and plain comments leave the header open, so directives may still follow
            // them. They are added to the SQL text all the same; directive lines are not.
            if (!IsBlankOrComment(line)) {
                pending->inHeader = false;
            }
            pending->sql += line;
            pending->sql += '\n';
        } else if (!IsBlankOrComment(line)) {
            Malformed(sourceName, lineNo, "texto fuera de un comando");
        }
        if (nl == std::string_view::npos) {
            break;
        }
        pos = nl + 1;
    }
    // No further @command line follows the last command, so it is closed here.
    finish(lineNo);

    // All of the text or nothing: a duplicate name leaves the catalogue as it was.
    std::set<std::string> names;
    for (const CommandDef& def : loaded) {
        const std::string key = text::Fold(def.name);
        // The first test finds names already in the catalogue, the second names repeated within
        // this text.
        if (byName_.contains(key) || !names.insert(key).second) {
            throw DbError(errors::kInvalidArgument, "Catálogo " + def.source + ": el comando " +
                                                        def.name + " ya está definido.");
        }
    }
    for (CommandDef& def : loaded) {
        Add(std::move(def));
    }
}

// Binary mode leaves line endings as stored; the parser removes the carriage returns. Error
// messages name the file without its folder.
void Catalogue::LoadFromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw DbError(errors::kFileNotFound,
                      "No se pudo leer el catálogo '" + file.string() + "'.");
    }
    std::ostringstream text;
    text << in.rdbuf();
    LoadFromText(text.str(), file.filename().string());
}

void Catalogue::LoadFromFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".sql") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order, so sorting makes the order of commands, and
    // which of two duplicates is reported, repeatable. Each file loads as a unit: if one fails,
    // commands from the files before it stay.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        LoadFromFile(file);
    }
}

void Catalogue::Add(CommandDef command) {
    const std::string key = text::Fold(command.name);
    if (byName_.contains(key)) {
        throw DbError(errors::kInvalidArgument,
                      "El comando " + command.name + " ya está definido en el catálogo.");
    }
    // An empty runSql marks a command not yet prepared, such as one filled in by hand. Prepare may
    // throw, so it runs before anything is stored.
    if (command.runSql.empty()) {
        command.Prepare();
    }
    // The size before the append is the index the new command will have.
    byName_.emplace(key, commands_.size());
    commands_.push_back(std::move(command));
}

// Returns null for an unknown name; Get raises an error instead.
const CommandDef* Catalogue::Find(std::string_view name) const {
    const auto it = byName_.find(text::Fold(name));
    return it == byName_.end() ? nullptr : &commands_[it->second];
}

const CommandDef& Catalogue::Get(std::string_view name) const {
    if (const CommandDef* def = Find(name)) {
        return *def;
    }
    throw DbError(errors::kItemNotFound,
                  "El comando '" + std::string(name) + "' no existe en el entorno de datos.");
}

namespace {

// The parameters the SQL uses against those the header declares.
void CheckParameters(const CommandDef& def, const Statement& stmt,
                     std::vector<std::string>& failures) {
    std::set<std::string> declared;
    for (const ParamDef& p : def.params) {
        // Declared names get the colon that the statement's own parameter names carry, so both
        // sets compare directly.
        declared.insert(":" + p.name);
    }
    if (!def.todayParam.empty()) {
        declared.insert(":" + def.todayParam);
    }
    std::set<std::string> used;
    // Parameter numbers start at 1, hence the inclusive upper bound.
    for (int k = 1; k <= stmt.ParameterCount(); ++k) {
        const std::string name = stmt.ParameterName(k);
        if (name.empty() || name[0] != ':') {
            failures.push_back(def.name + ": use parámetros con nombre (:Nombre), no \"" +
                               (name.empty() ? std::string("?") : name) + "\"");
            continue;
        }
        used.insert(name);
        if (!declared.contains(name)) {
            failures.push_back(def.name + ": el parámetro " + name + " no está declarado");
        }
    }
    // The reverse check: a declared name the SQL doesn't use, such as a misspelt one, is reported
    // too.
    for (const std::string& name : declared) {
        if (!used.contains(name)) {
            failures.push_back(def.name + ": el parámetro declarado " + name +
                               " no se usa en el SQL");
        }
    }
}

} // namespace

// Database errors become entries in the list instead of stopping the run, so one call reports on
// every command. An empty list means no problem was found.
std::vector<std::string> Catalogue::Check(Connection& connection) const {
    std::vector<std::string> failures;
    for (const CommandDef& def : commands_) {
        try {
            Statement stmt = connection.Prepare(def.runSql);
            CheckParameters(def, stmt, failures);
        } catch (const DbError& e) {
            failures.push_back(def.name + ": " + e.Description());
            // SQL that can't be prepared would fail again inside the wrapped query, so the second
            // test is skipped.
            continue;
        }
        // The wrapped query sorts outside the subquery, where only result columns are visible. An
        // ORDER BY on a column that isn't selected can therefore pass the first test and fail this
        // one.
        if (!def.order.empty()) {
            try {
                // A condition makes it the outer query that a filtered read runs.
                connection.Prepare(SelectSql(def, "1", true));
            } catch (const DbError& e) {
                failures.push_back(def.name + ": el orden no se puede aplicar a las filas " +
                                   "filtradas; nombre en el ORDER BY columnas del resultado (" +
                                   e.Description() + ")");
            }
        }
    }
    return failures;
}

} // namespace data
