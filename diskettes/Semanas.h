#pragma once
// The list of weeks of the weekly screens (the vehicle, stamp-duty and fee diskettes): the weeks
// of `Periodos` up to the one selected when the screen opens, that week last and current. Without
// the switch `Semana_En_Curso_Habilitada` it is the latest week that ended on or before today;
// with it, the first week that ends on or after today (the week in progress).

#include "platform/basic/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {
class Program;
}
namespace data {
class Recordset;
}
namespace forms {
class Grid;
}

namespace diskettes {

struct Semana {
    std::int16_t Nro_semana = 0;
    basic::Date Fecha_Desde, Fecha_Hasta;
};

// The weeks up to the selected one, in `C_Periodos` order; nothing when `Periodos` has no week
// ending on the right side of today (the table has to be brought up to date).
std::optional<std::vector<Semana>> Semanas_a_Elegir(core::Program& program, basic::Date hoy,
                                                    bool adelante);

// The weeks of a `C_Periodos` recordset, from its current row to its end.
std::vector<Semana> Leer_Semanas(data::Recordset& periodos);

// Shows the weeks in the grid ("Nº Semana", "Fecha_Desde", "Fecha_Hasta"), the last current.
void Mostrar_Semanas(forms::Grid& grid, const std::vector<Semana>& semanas);

// "12 - 2005": the week's number and the year of its first day.
std::string Texto_Nro_Semana(const Semana& s);
// "Desde 14/03/2005 al 20/03/2005".
std::string Texto_Semana_Seleccionada(const Semana& s);

} // namespace diskettes
