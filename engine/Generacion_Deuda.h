#pragma once
// Generation of a vehicle's tax debt: for every tax year from the year of registration to the
// current year, the instalments due in that year's window, each with a sixth of the annual tax
// (a first instalment of a registration possibly with half of it and due 30 and 44 days after
// the registration date), written to `RNADeuda` with the mark "A".

#include "core/Program.h"
#include "platform/basic/Date.h"

#include <string>

namespace engine {

// Generates the debt of the vehicle with that plate (as `Dominio`, or else as `Nuevodom`).
// `Error_Generacion_Deuda` is False afterwards when the debt was written, True when the
// generation failed: vehicle not found, first instalment of an early registration not found,
// no due dates in a year's window, or no annual tax (each with its message). A failed
// generation writes nothing: the rows of all the years are written together at the end, in one
// transaction.
// `hoy` is the date of the clerk's action: the rows' generation date.
void Generar_Cargos(core::Program& program, const std::string& dominio, basic::Date hoy);

} // namespace engine
