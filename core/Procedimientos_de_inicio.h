#pragma once
// The shared procedures that the start-up sequence of the main window calls, and nothing else
// does: the moratorium settings and the program version recorded in `Parametros`.

#include <chrono>

namespace core {

class Program;

// How long each write of the start waits for a database that another copy of the program holds
// before the start gives up and says the database is in use (a clerk's save waits 15 s).
inline constexpr std::chrono::milliseconds kEspera_de_Inicio{1000};

// The version kept in `Parametros` code 3 (the About box shows it).
inline constexpr const char* kVersionDelPrograma = "3.0 m";

// Loads `Porcentaje_Condonacion` (code 7, default 100), `Fecha_Fin_Moratoria` (code 8, default
// 21/12/2150) and `Fecha_Inicio_Moratoria` (code 16, default 01/01/1900). A row that is there but
// does not convert raises the conversion error to the caller.
void Cargar_Parametros_Moratoria(Program& program);

// Writes the version into the row of code 3 when the row holds another; a missing row is not
// created.
void Grabar_Version(Program& program);

} // namespace core
