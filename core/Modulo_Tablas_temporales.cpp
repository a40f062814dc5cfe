/*
 * Creates, looks up and drops temporary tables on a given connection, which each operation opens
 * first if it is closed. SQLite keeps such tables per connection and discards them when it closes.
 * Creating replaces an earlier temporary table of the same name and returns a recordset over the
 * new one.
 */
#include "core/Modulo_Tablas_temporales.h"

#include "platform/data/DbError.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace core {

namespace {

// A quote inside the name is doubled, so a"b becomes "a""b". Quoting also lets a reserved word
// such as order serve as a table name.
std::string Entre_Comillas(std::string_view nombre) {
    std::string quoted = "\"";
    for (const char c : nombre) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

// The name quoted for the data-definition statements, once it is known to be a plain name.
std::string Nombre_Tabla(std::string_view tabla) {
    // The empty test comes first because front() needs a character. The casts matter because a
    // negative char is undefined for the cctype functions.
    const bool simple =
        !tabla.empty() && !std::isdigit(static_cast<unsigned char>(tabla.front())) &&
        std::all_of(tabla.begin(), tabla.end(),
                    [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
    if (!simple) {
        throw data::DbError(data::errors::kInvalidArgument,
                            "El nombre de tabla \"" + std::string(tabla) + "\" no es válido.");
    }
    return Entre_Comillas(tabla);
}

data::Connection& Abierta(data::Connection& conexion) {
    if (!conexion.IsOpen()) {
        conexion.Open();
    }
    return conexion;
}

} // namespace

// Looks only at temporary tables: a permanent one of the same name does not count. The name is
// bound as a value, so an invalid one gives false instead of throwing.
bool Existe_Tabla(std::string_view tabla, data::Connection& conexion) {
    return !Abierta(conexion)
                .Query("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = ? "
                       "COLLATE NOCASE",
                       {data::Value(tabla)})
                .Empty();
}

std::unique_ptr<data::Recordset> Crear_Tabla_Temporal(std::string_view tabla,
                                                      data::Connection& conexion,
                                                      std::string_view columnas) {
    const std::string nombre = Nombre_Tabla(tabla);
    // The column list goes into the statement as it is, so a semicolon is refused even inside a
    // quoted default. Both checks precede the DROP: a refused call leaves the existing table
    // intact.
    if (columnas.find(';') != std::string_view::npos) {
        throw data::DbError(data::errors::kInvalidArgument, "La lista de columnas de la tabla " +
                                                                std::string(tabla) +
                                                                " no es válida.");
    }
    data::Connection& db = Abierta(conexion);
    // Without the temp prefix, SQLite would drop a permanent table of this name when no temporary
    // one exists.
    db.Execute("DROP TABLE IF EXISTS temp." + nombre);
    db.Execute("CREATE TEMP TABLE " + nombre + " (" + std::string(columnas) + ")");
    auto rs = std::make_unique<data::Recordset>(
        db,
        data::CommandDef::Make(std::string(tabla), "SELECT * FROM " + nombre, std::string(tabla)));
    rs->Execute();
    return rs;
}

void Borrar_Tabla_Temporal(std::string_view tabla, data::Connection& conexion) {
    Abierta(conexion).Execute("DROP TABLE IF EXISTS temp." + Nombre_Tabla(tabla));
}

} // namespace core
