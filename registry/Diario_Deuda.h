#pragma once
// The debt journal (`RNAOperaciones_Deuda`): each debt row the registry withdraws or adds is
// copied there for the tax office's daily news file.

#include "core/Program.h"
#include "platform/basic/Date.h"
#include "platform/data/Recordset.h"

namespace registry {

// Copies the current row of `deuda` into the journal recordset `diario` with the date, time and
// movement given ("V" withdrawn, "A" added);
// `marca`, when given, is logged as its generation mark instead of the row's own.
void Copiar_Deuda(data::Recordset& diario, data::Recordset& deuda, basic::Date fecha,
                  basic::Date hora, const char* codMov, const char* marca = nullptr);

} // namespace registry
