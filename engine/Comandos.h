#pragma once
// Small helpers of the debt engine around the data environment's named commands.

#include "core/Program.h"
#include "platform/data/Recordset.h"

#include <string_view>

namespace engine {

// Closes the command's recordset when it is open and executes the command again, so that the
// rows read afterwards are those of the database now.
data::Recordset& Reabrir(core::Program& program, std::string_view comando);

} // namespace engine
