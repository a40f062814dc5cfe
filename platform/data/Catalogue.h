#pragma once
// The catalogue of named commands: for each name, its SQL text, its typed parameters, and
// whether its recordset writes to a table. It is data, loaded from text files in the format
// below (core/commands/*.sql), and checked against the database at start-up.
//
//     -- @command C_DDJJ_Detalle_Viejo
//     -- @updatable RNA_DDJJ_Detalle
//     -- @param Param1 int32
//     -- @param Param2 date
//     -- @today Hoy
//     SELECT * FROM RNA_DDJJ_Detalle WHERE Nro_semana = :Param1 AND Fecha_Desde = :Param2
//
// A command's SQL runs until the next "-- @command" line or the end of the file; a trailing
// ";" and blank lines are ignored. Parameter types: text, int32, int16, double, single,
// currency, date, bool. "-- @bound" and "-- @never" are information only.

#include "platform/data/Value.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace data {

class Connection;

enum class ParamType { Text, Int32, Int16, Double, Single, Currency, Date, Bool };

// The value converted to how a parameter of that type is stored (a date as its ISO text,
// money rounded to four decimals, yes/no as 0/1). Null stays Null.
Value ConvertParam(const Value& value, ParamType type);

struct ParamDef {
    std::string name;
    ParamType type = ParamType::Text;
};

struct CommandDef {
    std::string name;
    std::string sql;            // as written in the catalogue
    std::string updatableTable; // "" for a read-only command
    std::vector<ParamDef> params;
    std::string todayParam; // "" when the command does not use today's date
    bool bound = false;
    bool never = false;
    std::string source; // file and line, for messages

    // The SQL that runs: for an updatable command, with the table's rowid as the first column
    // (__rowid).
    std::string runSql;
    // runSql split before its final ORDER BY (body == runSql when there is none), and the
    // order that a filtered read applies outside (an updatable command's rows in the order
    // they were added, after the command's own order).
    std::string body;
    std::string order;

    bool IsUpdatable() const { return !updatableTable.empty(); }

    // A command made in code (a work table read through a recordset).
    static CommandDef Make(std::string name, std::string sql, std::string updatableTable = {},
                           std::vector<ParamDef> params = {});
    // Fills runSql, body and order from sql and updatableTable.
    void Prepare();
};

class Catalogue {
public:
    // Adds the commands of one catalogue text. A malformed line or a name already in the
    // catalogue is an error naming the source and line.
    void LoadFromText(std::string_view text, std::string_view sourceName = "catálogo");
    void LoadFromFile(const std::filesystem::path& file);
    // Every *.sql file of the folder, in name order.
    void LoadFromFolder(const std::filesystem::path& folder);
    void Add(CommandDef command);

    // By name, ignoring case. Find gives nullptr for an unknown name; Get throws error 3265.
    const CommandDef* Find(std::string_view name) const;
    const CommandDef& Get(std::string_view name) const;
    std::size_t Size() const { return commands_.size(); }
    const std::vector<CommandDef>& Commands() const { return commands_; }

    // Prepares every command on the database and checks its parameters; returns one line per
    // failure ("C_Name: reason"), empty when all is well.
    std::vector<std::string> Check(Connection& connection) const;

private:
    std::vector<CommandDef> commands_;
    std::unordered_map<std::string, std::size_t> byName_; // folded name -> position
};

} // namespace data

namespace data {

// The SQL that reads a command's rows narrowed by a filter condition (SQL text with named
// placeholders; "" for none). With `orderOutside` the command's ORDER BY is applied to the
// filtered rows; otherwise the command's own SQL keeps it inside.
std::string SelectSql(const CommandDef& command, std::string_view condition, bool orderOutside);

} // namespace data
