#include "stamps/Listas.h"

#include "core/Listas.h"

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/basic/Format.h"

#include <optional>

namespace stamps {

std::string Mostrar_Fecha(const std::string& guardada) {
    return core::Texto_Fecha(guardada);
}

std::string Mostrar_Importe(const std::string& guardado) {
    const std::optional<basic::Currency> importe = basic::Currency::Parse(guardado);
    return importe ? basic::Format(*importe, "0.00") : guardado;
}

} // namespace stamps
