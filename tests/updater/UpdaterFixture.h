#pragma once
// Databases for the updater's tests: an office database of the time before the registry fees
// (every table of the schema but the fee tables), and readings of what the fee tables hold.

#include "core/schema/EmbeddedSql.h"
#include "platform/data/Connection.h"
#include "support/TempDatabase.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace updatertest {

inline const std::vector<std::string> kFeeTables = {"Tasas_Tipos", "Tasas_Pagos",
                                                    "Tasas_DDJJ_Cabecera", "Tasas_DDJJ_Detalle",
                                                    "Tmp_Tasas_Consulta"};

// Every schema file but the fee tables'.
inline std::string SchemaWithoutFees() {
    std::string schema;
    for (const sqltext::File& file : sqltext::SchemaFiles()) {
        if (file.name != "fees.sql") {
            schema += file.text;
            schema += "\n";
        }
    }
    return schema;
}

// The whole schema, as trumane creates a new database.
inline std::string FullSchema() {
    std::string schema;
    for (const sqltext::File& file : sqltext::SchemaFiles()) {
        schema += file.text;
        schema += "\n";
    }
    return schema;
}

// The catalogue's entries (type, name, table, SQL) of the fee tables and their indexes, in name
// order; empty when the database has none of them.
inline std::vector<std::vector<std::string>> FeeCatalogue(data::Connection& connection) {
    const data::QueryResult result = connection.Query(
        "SELECT type, name, tbl_name, coalesce(sql, '') FROM sqlite_master "
        "WHERE tbl_name COLLATE NOCASE IN ('Tasas_Tipos', 'Tasas_Pagos', "
        "'Tasas_DDJJ_Cabecera', 'Tasas_DDJJ_Detalle', 'Tmp_Tasas_Consulta') ORDER BY name");
    std::vector<std::vector<std::string>> entries;
    for (const auto& row : result.rows) {
        entries.push_back({row[0].AsText(), row[1].AsText(), row[2].AsText(), row[3].AsText()});
    }
    return entries;
}

// The names of the fee tables the database holds, in name order.
inline std::vector<std::string> FeeTablesIn(data::Connection& connection) {
    std::vector<std::string> tables;
    for (const auto& entry : FeeCatalogue(connection)) {
        if (entry[0] == "table") {
            tables.push_back(entry[1]);
        }
    }
    return tables;
}

// The same, reading the file through a connection of its own.
inline std::vector<std::string> FeeTablesIn(const std::filesystem::path& file,
                                            const std::string& password) {
    data::Connection connection;
    connection.Open(file, password);
    return FeeTablesIn(connection);
}

inline std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace updatertest
