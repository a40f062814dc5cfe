#pragma once
// The report of a weekly vehicle file ("Inf_disk"): the receipt with the file's control number,
// and the week's news of the roll, one line per movement under its section: registrations (with
// the plate corrections that followed them), deregistrations, transfers, moves to another
// province, dossiers sent, received and returned, engine changes, and transfers and moves still
// in progress.

#include "diskettes/Semanas.h"

#include <cstdint>
#include <string>

namespace core {
class Program;
}

namespace diskettes {

// The section headers of the report lines; nothing for a code without one.
const char* Cabecera_Seccion(int codigo);

// Whether the plate was deregistered by theft.
bool Es_robo(core::Program& program, const std::string& Vdominio);
// Whether the plate has two or more registrations in the week.
bool Alta_Repetida(core::Program& program, const Semana& s, const std::string& Vdominio);
// Whether that registration of the plate was followed by another one up to the week's end, the
// plate being the old plate of a correction.
bool Esta_Cambiado(core::Program& program, const Semana& s, const std::string& Vdominio,
                   basic::Date vFecha, basic::Date vhora);

// The one row of the receipt of a weekly file (the vehicle, stamp-duty and fee files;
// `Tmp_Recibo_diskette`, emptied first): the
// control number, the agent's document, the week, "AGENTE", today, the run's start time and the
// week's latest declaration ("5-2005 Rectificativa 2"; "0" when empty).
void Recibo_Diskette(core::Program& program, std::int32_t nroControl, const Semana& s,
                     basic::Date hoy, basic::Date inicio, const std::string& etiqueta);

// Fills the receipt and the lines, and prints the report.
void Informe_de_Novedades(core::Program& program, std::int32_t nroControl, const Semana& s,
                          basic::Date inicio, const std::string& etiqueta);

} // namespace diskettes
