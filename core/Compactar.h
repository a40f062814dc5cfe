#pragma once
// Compaction of the database file, from the menu "Herramientas" and as the first step of the
// backup. The connection `Connection1` is closed while the file is worked on and opened again
// afterwards, with the agent's record (`C_Registro`) executed again for its readers.
//
// The file is never left broken: the compacted copy is written beside the database as
// "Brelox2.db" with the same password, checked (every table, index and row is there, the file is
// sound and opens with the password) and only then renamed over "Brelox.db" in one step. Just
// before, a plain copy "Brelox_preBackup.db" is kept beside it. A failure at any point leaves the
// database as it was.

#include <filesystem>
#include <functional>
#include <string>

namespace core {

class Program;

// The compacted copy, and the plain copy taken before each compaction, beside the database.
inline constexpr const char* kArchivoCompactado = "Brelox2.db";
inline constexpr const char* kArchivoPreBackup = "Brelox_preBackup.db";

// The steps of the compaction, in order.
enum class Paso_Compactacion {
    Borrar_Anteriores, // remove a compacted copy and a plain copy left from before
    Copia_Previa,      // copy the database to "Brelox_preBackup.db"
    Compactacion,      // write the compacted copy "Brelox2.db"
    Verificacion,      // check the compacted copy against the database
    Reemplazo,         // rename the compacted copy over the database
};
// Called before each step (tests make a step fail by throwing from it).
using Antes_de_Paso = std::function<void(Paso_Compactacion)>;

// The compaction of the database file, whose connection is closed. Throws the failure (a
// data::DbError or a forms::RuntimeError with its number) with the database untouched.
void Compactar_Archivo(const std::filesystem::path& base, const std::string& clave,
                       const Antes_de_Paso& antes = {});

// Closes `Connection1` (and the recordsets of its commands).
void Cerrar_Conexion(Program& program);

// Opens `Connection1` again and executes `C_Registro`, so that the agent's record is open for
// every later reader. A failure is shown to the clerk ("No se pudo abrir nuevamente la Base de
// Datos.") and gives false.
bool Reconectar(Program& program);

// The menu item "Compactar Base de Datos...": asks first, compacts, reconnects whatever happened,
// and says "Operacion Finalizada", or what failed.
void Compactar_Base_de_Datos(Program& program, const Antes_de_Paso& antes = {});

} // namespace core
