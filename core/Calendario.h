#pragma once
// The working-day calendar of the tax office's due dates and the weeks of the weekly
// declarations.
//
// A working day is any day but Saturdays, Sundays and holidays. Holidays are the dates of table
// `Feriados` for years after 1996; up to 1996 they are a fixed list of ten days of the month,
// the same every year (01/01, 01/05, 25/12, 31/12, 20/06, 10/06, 08/12, 09/06, 25/05, 17/08),
// and the table is not consulted. A week is a row of `Periodos`; it holds the days from its
// `Fecha_Desde` to its `Fecha_Hasta`, both included.
//
// Dates are whole days: a time of day passed in is ignored and the results carry none. Each
// call reads the holidays of a year at most once, however many days it walks over.

#include "platform/basic/Date.h"

#include <cstdint>

namespace core {

class Program;

// The day is a Saturday, a Sunday or a holiday.
bool Es_Dia_Inhabil(Program& program, basic::Date fecha);

// The first working day after the date / the last one before it (never the date itself).
basic::Date Proximo_Dia_Habil(Program& program, basic::Date fecha);
basic::Date Anterior_Dia_Habil(Program& program, basic::Date fecha);

// The day on which the count of working days after the date is reached; the date unchanged
// when the count is 0 or negative.
basic::Date Sumar_Dias_Habiles(Program& program, basic::Date fecha, std::int16_t dias);

// `Fecha_Desde` of the one week that holds the date; the zero date when no week or more than
// one holds it.
basic::Date Inicio_Semana(Program& program, basic::Date fecha);

// The due date of the declaration of the week that holds the date (the earliest such week):
// the first working day after its `Fecha_Hasta`. When no week holds the date it shows
// "Falta actualizar tabla periodos" and gives the zero date.
basic::Date Vencimiento_DDJJ_Semana(Program& program, basic::Date fecha);

} // namespace core
