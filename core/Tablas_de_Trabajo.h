#pragma once
// The work tables: a screen, a file writer or a printed report fills one and reads it back, and
// nobody needs its rows once the program closes (the tables of worktables.sql, the receipt of a
// weekly file Tmp_Recibo_diskette_B, the fee query's Tmp_Tasas_Consulta, the debt requests'
// Tmp_Solicitud_Deuda, and the payment screens' TempPagos made at run time). They are the
// program connection's own temporary tables, made from the schema's text at every opening of the
// connection: filling one makes no commit of the database file, nothing waits for the disk, and
// another copy of the program on the same database never sees them. The database file's own
// copies (every database has them) are never read or written.
//
// Tmp_Texto is the exception: it stages every line of a file for the tax office, up to hundreds
// of thousands, and the engine keeps temporary tables in memory (its temporary files on the disk
// would not be encrypted). It stays in the database file and is filled in one transaction.

#include <string_view>

namespace data {
class Connection;
}

namespace core {

// True for the name of a work table (letter case ignored), TempPagos included.
bool Es_Tabla_de_Trabajo(std::string_view tabla);

// Makes the work tables, empty, with their indexes and views, in the temporary schema of a
// connection just opened.
void Crear_Tablas_de_Trabajo(data::Connection& conexion);

} // namespace core
