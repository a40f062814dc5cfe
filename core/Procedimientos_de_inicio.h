#pragma once
// The shared procedures that the start-up sequence of the main window calls, and nothing else
// does: the moratorium settings and the program version recorded in `Parametros`.

namespace core {

class Program;

// The version written into `Parametros` code 3 at every start (the About box shows it).
inline constexpr const char* kVersionDelPrograma = "3.0 m";

// Loads `Porcentaje_Condonacion` (code 7, default 100), `Fecha_Fin_Moratoria` (code 8, default
// 21/12/2150) and `Fecha_Inicio_Moratoria` (code 16, default 01/01/1900). A row that is there but
// does not convert raises the conversion error to the caller.
void Cargar_Parametros_Moratoria(Program& program);

// Writes the version into the row of code 3; a missing row is not created.
void Grabar_Version(Program& program);

} // namespace core
