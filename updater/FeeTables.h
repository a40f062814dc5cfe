#pragma once
// The registry-fee tables that the updater adds to an existing database: Tasas_Tipos,
// Tasas_Pagos, Tasas_DDJJ_Cabecera, Tasas_DDJJ_Detalle and Tmp_Tasas_Consulta, and the first fee
// type (19, "0 Km con FACTURA"). The definitions come from the same SQL file that makes trumane's
// schema (fees.sql), so the two programs cannot define the tables differently.
//
//     updater::AddFeeTables(connection);   // the five tables and fee type 19, or nothing

#include "platform/data/Connection.h"
#include "platform/data/SqlText.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

// One table of the fee schema: its name and its statements (the CREATE TABLE, then the
// CREATE INDEX statements on it), in the order the schema file gives them.
using data::sql::TableScript;

// The fee tables, in the order they are created.
std::vector<TableScript> FeeTableScripts();

// Called after each table has been created, with the table's name.
using TableCreated = std::function<void(const std::string& table)>;

// Creates the fee tables one after the other (nothing is tested first: a table that already
// exists is the engine's error) and then inserts the first fee type. Runs inside the caller's
// transaction when there is one.
void CreateFeeTables(data::Connection& connection, const TableCreated& afterTable = {});

// The first fee type: 19, "0 Km con FACTURA", "0KM Factura", class "A", value 0.5, mode "T".
// Inserted through an updatable recordset on the command Tasas_tipos.
void InsertFirstFeeType(data::Connection& connection);

// The whole update in one transaction: the five tables and the first fee type are all there
// afterwards, or, when anything fails (the DbError or other exception is passed on), the
// database is as it was, so the update can be run again.
void AddFeeTables(data::Connection& connection, const TableCreated& afterTable = {});

} // namespace updater
