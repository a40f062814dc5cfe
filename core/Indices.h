#pragma once
// The indexes of the schema on an office's existing database. A database made by an earlier
// release, or a backup of one put back, lacks the indexes added since; they change no row and no
// file for the tax office, only how fast the program finds its rows. The updater's fee tables
// keep exactly the indexes the updater gives them.

#include "platform/data/SqlText.h"

#include <vector>

namespace data {
class Connection;
}

namespace core {

class Program;

// The indexes of the schema files (the updater's fee tables aside) whose table is in the
// database and which the database does not have.
std::vector<data::sql::IndexStatement> Indices_Faltantes(data::Connection& connection);

// Creates the missing indexes, all of them or none, while a notice and the hourglass show. A
// failure (a full disk, a database in use) leaves the database as it was and says nothing: the
// program works without them, and the next start tries again.
void Crear_Indices_Faltantes(Program& program);

} // namespace core
