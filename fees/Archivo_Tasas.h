#pragma once
// The weekly fee file for the tax office (`Archivo_DDJJ_Tasas`), on the shared diskette writer:
// the header "0@" of the file, one "1@" per declaration of the week (the first and each
// rectification, stamped with their own generation, so they come in generation order) and one
// "2@" per detail row of the week (stamped with the latest declaration, so they follow it); the
// header is stamped with today and the run's start time, so it comes last. Yes/no values are
// written "Verdadero"/"Falso"; the file ends with "#Fin" and the control number.

#include "diskettes/Archivo_Semanal.h"
#include "diskettes/Semanas.h"
#include "platform/data/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace core {
class Program;
}

namespace fees {

// The latest declaration of the week (its label "5-2005 Rectificativa 2" and its generation
// stamp); nothing when the week has none.
std::optional<diskettes::Ultima_Declaracion> Buscar_Declaracion_Tasas(core::Program& program,
                                                                      const diskettes::Semana& s);

// True when a fee slip paid within the week is still waiting to be declared.
bool Hay_Tasas_Sin_Declarar(core::Program& program, const diskettes::Semana& s);

// Stages the lines of the week's fee file in `Tmp_Texto` (emptied, its recordset open); the
// header carries the fee agent number, today and `inicio`, the run's start time.
void Preparar_Archivo_Tasas(core::Program& program, const diskettes::Semana& s, basic::Date hoy,
                            basic::Date inicio, const data::Value& agenteTasas);

// The control number of the fee file from the sum over its staged lines: a sum of seven digits
// or more gives the six digits before its last one (12345678 -> 234567, 10000079 -> 7); a
// shorter sum is the number itself.
std::int64_t Nro_Control_Tasas(std::int64_t suma);

// "Diskette_Agente_Tasas_" + the vehicle agent number + "_Sem_" + week + "-" + year + ".txt".
std::string Nombre_Archivo_Tasas(const data::Value& agenteVehiculos, const diskettes::Semana& s);

} // namespace fees
