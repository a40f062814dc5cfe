#pragma once
// The rows of a command as a grid shows them: read once into memory, with the command's own
// column names, each value as its text (dates "dd/mm/yyyy").

#include "platform/forms/Forms.h"

#include <memory>
#include <string>
#include <string_view>

namespace data {
class Recordset;
}

namespace stamps {

std::shared_ptr<forms::MemoryRows> Filas_de(data::Recordset& rs);

} // namespace stamps

namespace stamps {

// Column formats of the grids: a stored date as "dd/mm/yyyy", a stored amount with two decimals.
std::string Mostrar_Fecha(const std::string& guardada);
std::string Mostrar_Importe(const std::string& guardado);

} // namespace stamps
