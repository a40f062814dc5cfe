#pragma once
// The debt journal (`RNAOperaciones_Deuda`): each debt row the registry withdraws or adds is
// copied there for the tax office's daily news file.

#include "core/Program.h"
#include "engine/Recibo.h"
#include "platform/basic/Date.h"
#include "platform/data/Recordset.h"

#include <string>
#include <vector>

namespace registry {

// Copies the current row of `deuda` into the journal recordset `diario` with the date, time and
// movement given ("V" withdrawn, "A" added);
// `marca`, when given, is logged as its generation mark instead of the row's own.
void Copiar_Deuda(data::Recordset& diario, data::Recordset& deuda, basic::Date fecha,
                  basic::Date hora, const char* codMov, const char* marca = nullptr);

// The interest date a receipt wrote into the overdue instalments of the plate, written into their
// copies in the journal of the operation that generated them: a registration ("A") or a
// modification ("M") copies the instalments it generated, and the daily news file reports those
// copies with the date the receipt gave them, whether the receipt was printed right after the save
// or later from the receipt screen. An instalment whose latest journal row is of another kind (its
// withdrawal by a correction, a write-off) has no copy of its operation left to date. Runs within
// the receipt's transaction.
void Fechar_Copias_del_Recibo(core::Program& program, const std::string& dominio,
                              const std::vector<engine::Cuota_Vencida>& vencidas,
                              basic::Date fechaIntereses);

} // namespace registry
