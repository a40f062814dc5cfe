#pragma once
// The week key of a fee slip (`Nro_sem_anio`): the number of the one week of `Periodos` that
// holds a day, without leading zero, "-" and the four-digit year of that day ("5-2005"). A slip
// is keyed with the year of its payment date, so the days of a week that crosses a year end carry
// two keys: "1-2008" for its December days and "1-2009" for its January days. A declaration of
// such a week takes the slips of both keys.
//
//   obtener_nro_sem_anio(program, fechaPago);              // "5-2005", or "" after the message
//   Claves_Semana(1, DateSerial(2008, 12, 29), DateSerial(2009, 1, 4)); // {"1-2008", "1-2009"}

#include "platform/basic/Date.h"

#include <string>
#include <vector>

namespace core {
class Program;
}

namespace fees {

// The key of the day's week; when no week or more than one holds the day, the message "Semana no
// encontrada" (no icon, the program's title) and the empty text: the caller stores nothing.
std::string obtener_nro_sem_anio(core::Program& program, basic::Date vFecha);

// The key of a week number and a year, as a slip stores it.
std::string Clave_Semana(int nroSemana, int anio);

// Every key a slip paid in the week can carry: one per calendar year its days touch, the year of
// its first day first.
std::vector<std::string> Claves_Semana(int nroSemana, basic::Date desde, basic::Date hasta);

} // namespace fees
