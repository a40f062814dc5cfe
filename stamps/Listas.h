#pragma once
// How the stamp-duty grids show the stored values of their columns.

#include <string>

namespace stamps {

// Column formats of the grids: a stored date as "dd/mm/yyyy", a stored amount with two decimals.
std::string Mostrar_Fecha(const std::string& guardada);
std::string Mostrar_Importe(const std::string& guardado);

} // namespace stamps
