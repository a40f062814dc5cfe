#pragma once
// The records of the weekly stamp-duty file: one "1@" per declaration of the week (the first and
// each rectification, in rectification order, each stamped with its own generation), one "2@" per
// detail row of the week (stamped with the latest declaration, so they follow its "1@"), and the
// agent-and-week line "0@", stamped with today and the run's start time, so it comes last.

#include "diskettes/Archivo_Semanal.h"
#include "diskettes/Semanas.h"
#include "platform/data/Value.h"

#include <optional>
#include <string>

namespace core {
class Program;
}

namespace stamps {

// The week's latest declaration (its label "5-2005 Rectificativa 2" and its generation stamp);
// nothing when the week has none.
std::optional<diskettes::Ultima_Declaracion> Buscar_Declaracion_Sellos(core::Program& program,
                                                                       const diskettes::Semana& s);

// True when a paid slip dated within the week (its first and last day included) is still in
// `RNAPagos_Sellos`, that is, not declared.
bool Hay_Pagos_Sellos_Sin_Declarar(core::Program& program, const diskettes::Semana& s);

// Stages the lines of the week's file in `Tmp_Texto` (emptied, its recordset open); the "0@"
// line carries the stamp-duty agent `agenteSellos`, today and `inicio`, the run's start time.
void Preparar_DDJJ_Sellos(core::Program& program, const diskettes::Semana& s, basic::Date hoy,
                          basic::Date inicio, const data::Value& agenteSellos);

// "Diskette_Agente_Sellos_" + vehicle agent + "_Sem_" + week + "-" + year + ".txt".
std::string Nombre_Diskette_Sellos(const data::Value& agenteVehiculos, const diskettes::Semana& s);

} // namespace stamps
