#include "stamps/Listas.h"

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/basic/Format.h"

#include <optional>

namespace stamps {

std::string Mostrar_Fecha(const std::string& guardada) {
    const std::optional<basic::Date> fecha = basic::FromIsoText(guardada);
    return fecha ? basic::Format(*fecha, "dd/mm/yyyy") : guardada;
}

std::string Mostrar_Importe(const std::string& guardado) {
    const std::optional<basic::Currency> importe = basic::Currency::Parse(guardado);
    return importe ? basic::Format(*importe, "0.00") : guardado;
}

} // namespace stamps
