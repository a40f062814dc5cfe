#pragma once
// The indexes of the schema on an office's existing database. A database made by an earlier
// release, or a backup of one put back, lacks the indexes added since; they change no row and no
// file for the tax office, only how fast the program finds its rows.

#include "core/Procedimientos_de_inicio.h"
#include "platform/data/SqlText.h"

#include <chrono>
#include <vector>

namespace data {
class Connection;
}

namespace core {

class Program;

// The index statements of the schema files whose table is in the database with every column
// the index names, and whose name no object of the database holds. The work tables' indexes are
// not among them: those tables and their indexes are made at every opening of the connection.
std::vector<data::sql::SchemaStatement> Indices_Faltantes(data::Connection& connection);

// Creates the missing indexes while a notice and the hourglass show, each in its own
// transaction, which takes the database for itself before the index is built. A database that
// another copy of the program holds ends the step after `espera` and says nothing: the program
// works without the indexes, and the next start tries again. Any other failure (a full disk
// ...) leaves that index out and is told to the clerk in one message after the step.
void Crear_Indices_Faltantes(Program& program,
                             std::chrono::milliseconds espera = kEspera_de_Inicio);

} // namespace core
