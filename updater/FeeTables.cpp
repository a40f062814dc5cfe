/*
 * Creates the fee tables from the embedded schema text and inserts the first fee type. The text is
 * split into one script per table and run statement by statement; the row comes last because its
 * table must exist by then. CreateFeeTables opens no transaction itself, while AddFeeTables wraps
 * it in one.
 */
#include "updater/FeeTables.h"

#include "core/schema/EmbeddedSql.h"
#include "platform/data/Catalogue.h"
#include "platform/data/Recordset.h"

namespace updater {
namespace {

constexpr std::string_view kFeeSchemaFile = "fees.sql";

} // namespace

std::vector<TableScript> FeeTableScripts() {
    return data::sql::SplitTableScripts(sqltext::Schema(kFeeSchemaFile));
}

void CreateFeeTables(data::Connection& connection, const TableCreated& afterTable) {
    for (const TableScript& table : FeeTableScripts()) {
        for (const std::string& statement : table.statements) {
            connection.ExecuteScript(statement);
        }
        // Calling an empty std::function throws, and empty is the default argument.
        if (afterTable) {
            afterTable(table.name);
        }
    }
    InsertFirstFeeType(connection);
}

void InsertFirstFeeType(data::Connection& connection) {
    data::Recordset rsTasas_tipos(
        connection,
        data::CommandDef::Make(
            "Tasas_tipos",
            "SELECT Acto, Clase, Desc_Corta, Modo_Calculo, Tasa, Valor FROM Tasas_Tipos",
            "Tasas_Tipos"));
    rsTasas_tipos.Execute();
    rsTasas_tipos.AddNew();
    rsTasas_tipos["tasa"] = 19;
    rsTasas_tipos["Acto"] = "0 Km con FACTURA";
    rsTasas_tipos["Desc_Corta"] = "0KM Factura";
    rsTasas_tipos["Clase"] = "A";
    rsTasas_tipos["Valor"] = 0.5F;
    rsTasas_tipos["Modo_Calculo"] = "T";
    rsTasas_tipos.Update();
    rsTasas_tipos.Close();
}

void AddFeeTables(data::Connection& connection, const TableCreated& afterTable) {
    // An exception thrown by a statement or by afterTable skips Commit, so the transaction ends
    // uncommitted.
    data::Transaction transaction(connection);
    CreateFeeTables(connection, afterTable);
    transaction.Commit();
}

} // namespace updater
