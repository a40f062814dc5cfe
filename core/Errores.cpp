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

std::optional<std::string> Aviso_Base_No_Disponible(const std::exception& error,
                                                    const std::filesystem::path& base) {
    const auto* db = dynamic_cast<const data::DbError*>(&error);
    if (db == nullptr) {
        return std::nullopt;
    }
    const std::string archivo = "\"" + base.string() + "\"";
    constexpr const char* kSalto = "\r\n\r\n";
    switch (db->Number()) {
    case data::errors::kFileNotFound:
        return "No se encuentra la base de datos " + archivo + "." + kSalto +
               "Copie en esa carpeta la base de datos de la oficina (o restáurela de la copia de "
               "seguridad). Para probar el programa con la base de datos de ejemplo, ejecute "
               "scripts/run, que la crea.";
    case data::errors::kWrongPassword:
        return "La contraseña no abre la base de datos " + archivo + "." + kSalto +
               "Revise el valor DB_PASSWORD de Trumane.ini, junto a la base de datos (o la "
               "variable TRUMANE_DB_PASSWORD).";
    case data::errors::kNotADatabase:
        return "El archivo " + archivo + " no es una base de datos del programa o está dañado." +
               kSalto + "Restáurelo de la copia de seguridad.";
    default:
        break;
    }
    // The engine's own codes, by their kind.
    constexpr long kPerm = 3, kReadOnly = 8, kIoErr = 10, kCorrupt = 11, kCantOpen = 14,
                   kNotADb = 26;
    switch (db->Number() & 0xFF) {
    case kCorrupt:
    case kNotADb:
        return "El archivo " + archivo + " no es una base de datos del programa o está dañado." +
               kSalto + "Restáurelo de la copia de seguridad.";
    case kPerm:
    case kReadOnly:
    case kCantOpen:
        return "No se puede escribir en la base de datos " + archivo + "." + kSalto +
               "El programa necesita permiso de escritura sobre ese archivo y sobre su carpeta \"" +
               base.parent_path().string() + "\": pídalo a quien administra el equipo.";
    case kIoErr:
        return "No se puede leer o escribir la base de datos " + archivo + "." + kSalto +
               "Revise el disco donde está.";
    default:
        return std::nullopt;
    }
}

} // namespace core
