#pragma once
// The SQL texts kept beside this header, compiled into the programs (library embedded_sql, which
// depends on nothing): the database schema, one file per group of tables (core/schema/*.sql),
// and the command catalogue of the data environment (core/commands/*.sql).
//
//     for (const sqltext::File& f : sqltext::SchemaFiles()) connection.ExecuteScript(f.text);
//     for (const sqltext::File& f : sqltext::CommandFiles()) catalogue.LoadFromText(f.text,
//     f.name); connection.ExecuteScript(sqltext::Schema("fees.sql"));   // the updater's five fee
//     tables

#include <cstddef>
#include <span>
#include <string_view>

namespace sqltext {

// One SQL file: its name ("fees.sql") and its whole text.
struct File {
    std::string_view name;
    std::string_view text;
};

// The schema files, in name order. The tables have no references between them, so the files
// may run in any order.
std::span<const File> SchemaFiles();

// The text of one schema file by its name; empty when there is no such file.
std::string_view Schema(std::string_view name);

// The command catalogue files, in name order.
std::span<const File> CommandFiles();

namespace detail {
// Defined in the source that the build generates from the SQL files.
extern const File kSchemaFiles[];
extern const std::size_t kSchemaFileCount;
extern const File kCommandFiles[];
extern const std::size_t kCommandFileCount;
} // namespace detail

} // namespace sqltext
