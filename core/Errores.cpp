#include "core/Errores.h"

#include "platform/basic/Errors.h"
#include "platform/data/DbError.h"
#include "platform/forms/Host.h"

namespace core {

long Numero_de_Error(const std::exception& error) {
    if (const auto* db = dynamic_cast<const data::DbError*>(&error)) {
        return db->Number();
    }
    if (const auto* runtime = dynamic_cast<const forms::RuntimeError*>(&error)) {
        return runtime->Number();
    }
    if (const auto* numbered = dynamic_cast<const basic::NumberedError*>(&error)) {
        return numbered->Number();
    }
    return forms::ErrorNumberOf(error);
}

} // namespace core
