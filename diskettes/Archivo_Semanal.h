#pragma once
// The records of the weekly vehicle file: the header "0@" of the file, one "7@" per declaration
// of the week (the first and each rectification, in rectification order, each stamped with its
// own generation) and one "8@" per detail row of the week (stamped with the latest declaration,
// so they follow its "7@"). The header is stamped with today and the run's start time, so it
// comes last.

#include "diskettes/Semanas.h"
#include "platform/data/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace core {
class Program;
}

namespace diskettes {

// The week's latest declaration: its label ("12-2005 Rectificativa 2") and its generation stamp.
struct Ultima_Declaracion {
    std::string etiqueta;
    basic::Date fecha_generacion, hora_generacion;
};

// The latest declaration of the week; nothing when the week has none.
std::optional<Ultima_Declaracion> Buscar_Declaracion(core::Program& program, const Semana& s);

// True when a payment dated within the week is still waiting to be declared.
bool Hay_Pagos_Sin_Declarar(core::Program& program, const Semana& s);

// Stages the lines of the week's file in `Tmp_Texto` (emptied, its recordset open); the header
// carries today and `inicio`, the run's start time.
void Preparar_DDJJ_Semanal(core::Program& program, const Semana& s, basic::Date hoy,
                           basic::Date inicio, const data::Value& agente);

// "Diskette_Agente_Vehiculos_" + agent + "_Sem_" + week + "-" + year + ".txt".
std::string Nombre_Diskette_Semanal(const data::Value& agente, const Semana& s);

// The label of a declaration: week, "-", the year of its first day, and " Rectificativa " n for
// a rectification.
std::string Etiqueta_Declaracion(std::int64_t semana, basic::Date desde,
                                 std::int64_t rectificativa);

} // namespace diskettes
