/*
 * Formats stored dates and amounts for the stamp-duty grids by delegating to the core list
 * helpers.
 */
#include "stamps/Listas.h"

#include "core/Listas.h"

namespace stamps {

std::string Mostrar_Fecha(const std::string& guardada) {
    return core::Texto_Fecha(guardada);
}

std::string Mostrar_Importe(const std::string& guardado) {
    return core::Formato_Importe(guardado, "0.00");
}

} // namespace stamps
