#pragma once
// Today's date for the interest calculation: within a clerk's action its moment's date (also
// across midnight), otherwise the office's guarded date (`Fecha_Hoy`), so that the interest is
// never reckoned from the bare system clock. What the engine writes is dated by its caller, who
// passes the action's moment.

#include "core/Accion.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/basic/Date.h"

namespace engine {

inline basic::Date Hoy(core::Program& program) {
    if (const core::Accion* accion = program.Accion_en_Curso()) {
        return accion->Fecha();
    }
    return core::Fecha_Hoy(program);
}

} // namespace engine
