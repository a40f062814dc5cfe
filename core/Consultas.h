#pragma once
// A reading of one named command of the data environment through a recordset of its own: the
// same query as the command, narrowed by a filter whose values are bound, without closing or
// re-filtering the environment's recordset of that command, which a screen may be walking
// while it calls a shared lookup.

#include "platform/data/Recordset.h"

#include <memory>
#include <string_view>
#include <vector>

namespace core {

class Program;

// Runs the command (which takes no parameters) on Connection1, opening it when closed, and
// narrows it with the filter ("" for every row). The rows are read inside the database, so a
// filter on a key column reads only the rows it selects.
std::unique_ptr<data::Recordset> Leer_Comando(Program& program, std::string_view comando,
                                              std::string_view filtro = {},
                                              std::vector<data::Value> valores = {});

} // namespace core
