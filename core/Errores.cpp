/*
 * Sorts a caught exception by its dynamic type to get what the user is shown: a number for any
 * error, and a full explanation for the few that leave the database unusable. A caller can
 * therefore catch std::exception and pass it on without knowing which layer raised it. The two
 * functions are independent and keep no state.
 */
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
    // Reached by an exception of none of the three numbered types above; the forms layer then
    // settles its number.
    return forms::ErrorNumberOf(error);
}

std::optional<std::string> Aviso_Base_No_Disponible(const std::exception& error,
                                                    const std::filesystem::path& base) {
    // Only a database error can carry a file fault. The pointer form of the cast gives null for
    // another type, where the reference form would throw.
    const auto* db = dynamic_cast<const data::DbError*>(&error);
    if (db == nullptr) {
        return std::nullopt;
    }
    const std::string archivo = "\"" + base.string() + "\"";
    constexpr const char* kSalto = "\r\n\r\n";
    switch (data::FileFaultOf(*db)) {
    case data::FileFault::Missing:
        return "No se encuentra la base de datos " + archivo + "." + kSalto +
               "Copie en esa carpeta la base de datos de la oficina (o restáurela de la copia de "
               "seguridad). Para probar el programa con la base de datos de ejemplo, ejecute "
               "scripts/run, que la crea.";
    case data::FileFault::WrongPassword:
        return "La contraseña no abre la base de datos " + archivo + "." + kSalto +
               "Revise el valor DB_PASSWORD de Trumane.ini, junto a la base de datos (o la "
               "variable TRUMANE_DB_PASSWORD).";
    case data::FileFault::Damaged:
        return "El archivo " + archivo + " no es una base de datos del programa o está dañado." +
               kSalto + "Restáurelo de la copia de seguridad.";
    case data::FileFault::NotWritable:
        return "No se puede escribir en la base de datos " + archivo + "." + kSalto +
               "El programa necesita permiso de escritura sobre ese archivo y sobre su carpeta \"" +
               base.parent_path().string() + "\": pídalo a quien administra el equipo.";
    case data::FileFault::DiskError:
        return "No se puede leer o escribir la base de datos " + archivo + "." + kSalto +
               "Revise el disco donde está.";
    // A database error that is no file fault leaves the switch and gives nullopt, the same answer
    // as an error of another type.
    case data::FileFault::None:
        break;
    }
    return std::nullopt;
}

} // namespace core
