#pragma once
// Work tables a payment screen creates when it is activated and drops when the clerk leaves it
// (`TempPagos` of the payment screens): temporary tables of the connection, made, dropped and
// looked for in its temporary schema only, so that a table of the same name in the database file
// (an earlier release made them there) is never touched. The table name must be a plain name
// (letters, digits, "_"); the column list is data-definition text written in code, never typed
// by anybody:
//
//     auto rs = Crear_Tabla_Temporal("TempPagos", connection,
//                                    "Anio integer, Cuota byte, FechaPago date, ...");

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <memory>
#include <string_view>

namespace core {

// A temporary table of that name (letter case ignored) exists on the connection.
bool Existe_Tabla(std::string_view tabla, data::Connection& conexion);

// Drops a temporary table of that name left behind, creates it with the column list, and returns an
// updatable recordset over its rows (none yet). Opens the connection when it is closed.
// A name that is not a plain name, or a column list the database refuses, is a data error
// (DbError) and nothing is created.
std::unique_ptr<data::Recordset>
Crear_Tabla_Temporal(std::string_view tabla, data::Connection& conexion, std::string_view columnas);

// Drops the temporary table; a table already gone is no error.
void Borrar_Tabla_Temporal(std::string_view tabla, data::Connection& conexion);

} // namespace core
