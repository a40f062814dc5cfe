#pragma once
// How the transfer and deregistration procedures read the data environment's commands: executed
// afresh and narrowed inside the database, and a field as a box shows it.

#include "core/Program.h"
#include "platform/data/Recordset.h"

#include <string>
#include <vector>

namespace transfers {

// The command executed afresh and narrowed inside the database to the rows of `filtro`.
data::Recordset& Filas(core::Program& program, const char* comando, const char* filtro,
                       std::vector<data::Value> valores);

// A field of the current row as a box shows it: Null is the empty text.
std::string Texto(data::Recordset& rs, const char* campo);

} // namespace transfers
