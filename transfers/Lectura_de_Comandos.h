#pragma once
// How the transfer and deregistration procedures read the data environment's commands: executed
// afresh and narrowed inside the database.

#include "core/Program.h"
#include "platform/data/Recordset.h"

#include <vector>

namespace transfers {

// The command executed afresh and narrowed inside the database to the rows of `filtro`.
data::Recordset& Filas(core::Program& program, const char* comando, const char* filtro,
                       std::vector<data::Value> valores);

} // namespace transfers
