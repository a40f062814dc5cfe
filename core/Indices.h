#pragma once
// The indexes of the schema on an office's existing database. A database made by an earlier
// release, or a backup of one put back, lacks the indexes added since; they change no row and no
// file for the tax office, only how fast the program finds its rows.

#include "platform/data/SqlText.h"

#include <vector>

namespace data {
class Connection;
}

namespace core {

class Program;

// The index statements of the schema files whose table is in the database with every column
// the index names, and which the database does not have.
std::vector<data::sql::SchemaStatement> Indices_Faltantes(data::Connection& connection);

// Creates the missing indexes while a notice and the hourglass show, each in its own
// transaction. A failure (a full disk, a database in use) leaves that index out and says
// nothing: the program works without it, and the next start tries again. A database in use
// ends the step after about a second of waiting.
void Crear_Indices_Faltantes(Program& program);

} // namespace core
