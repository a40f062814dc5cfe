#include "core/Compactar.h"

#include "core/Errores.h"
#include "core/Operaciones_de_Archivo.h"
#include "core/Program.h"
#include "platform/data/Connection.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace core {

namespace {

constexpr const char* kSaltoDeLinea = "\r\n";
// The compacted copy is not what the database holds (a table, an index or rows missing, or the
// file unsound): the engine's "database damaged" number.
constexpr long kErrorCopiaIncompleta = 3049;
// The name under which the compacted copy is attached to the connection of the database.
constexpr const char* kAlias = "compacta";

[[noreturn]] void Copia_Incompleta(const std::string& detalle) {
    throw data::DbError(kErrorCopiaIncompleta,
                        "La copia compactada de la base de datos no está completa: " + detalle +
                            ".");
}

// A name of the database's own catalogue written as an SQL identifier (double quotes, an inner
// double quote doubled), so that any table name reads as a name and nothing else.
std::string Identificador(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

// A database file and the journal files the engine may keep beside it.
void Borrar_Base(const std::filesystem::path& archivo) {
    for (const char* sufijo : {"-journal", "-wal", "-shm"}) {
        Borrar_Archivo(archivo.string() + sufijo);
    }
    Borrar_Archivo(archivo);
}

void Borrar_Base_Sin_Errores(const std::filesystem::path& archivo) noexcept {
    try {
        Borrar_Base(archivo);
    } catch (const std::exception&) {
        // The copy stays behind; the next compaction removes it first.
    }
}

// The new file starts readable by its owner alone and then takes the permissions the database
// had, so that the other accounts of a shared workstation keep the access they had to it.
void Crear_Archivo_Vacio(const std::filesystem::path& archivo, std::filesystem::perms permisos) {
    const int fd = ::open(archivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Error_de_Archivo({errno, std::generic_category()}, "al crear", archivo);
    }
    if (::fchmod(fd, static_cast<mode_t>(permisos & std::filesystem::perms::mask)) != 0) {
        const int error = errno;
        ::close(fd);
        Error_de_Archivo({error, std::generic_category()}, "al dar permisos a", archivo);
    }
    ::close(fd);
}

// Every object of the database is in the copy, every table with as many rows, and the copy's
// file is sound.
void Verificar_Copia(data::Connection& origen) {
    const data::QueryResult faltantes =
        origen.Query("SELECT type, name FROM main.sqlite_master EXCEPT "
                     "SELECT type, name FROM compacta.sqlite_master");
    if (!faltantes.Empty()) {
        Copia_Incompleta("falta " + faltantes.Get(0, "name").AsText());
    }
    const data::QueryResult tablas =
        origen.Query("SELECT name FROM main.sqlite_master WHERE type = 'table' ORDER BY name");
    for (std::size_t fila = 0; fila < tablas.rows.size(); ++fila) {
        const std::string tabla = Identificador(tablas.Get(fila, "name").AsText());
        const data::QueryResult cuentas =
            origen.Query("SELECT (SELECT count(*) FROM main." + tabla +
                         ") AS original, (SELECT count(*) FROM compacta." + tabla + ") AS copia");
        if (!(cuentas.Get(0, "original") == cuentas.Get(0, "copia"))) {
            Copia_Incompleta("faltan filas de " + tablas.Get(fila, "name").AsText());
        }
    }
    const data::QueryResult control = origen.Query("PRAGMA compacta.quick_check");
    if (control.Empty() || control.rows[0][0].AsText() != "ok") {
        Copia_Incompleta("el archivo está dañado");
    }
}

// Writes the compacted copy with the engine's export into a new file attached with the same
// password. The file name and the password reach the engine as bound values, never as SQL text.
void Exportar(data::Connection& origen, const std::filesystem::path& copia,
              const std::string& clave, std::filesystem::perms permisos,
              const Antes_de_Paso& antes) {
    // The connection never creates files: the copy starts as an empty file, which the engine
    // takes for an empty database.
    Crear_Archivo_Vacio(copia, permisos);
    origen.Execute(std::string("ATTACH DATABASE ? AS ") + kAlias + " KEY ?",
                   {copia.string(), clave});
    try {
        origen.Query(std::string("SELECT sqlcipher_export('") + kAlias + "')");
        if (antes) {
            antes(Paso_Compactacion::Verificacion);
        }
        Verificar_Copia(origen);
    } catch (...) {
        try {
            origen.Execute(std::string("DETACH DATABASE ") + kAlias);
        } catch (const std::exception&) {
            // Closing the connection detaches it as well.
        }
        throw;
    }
    origen.Execute(std::string("DETACH DATABASE ") + kAlias);
}

} // namespace

void Compactar_Archivo(const std::filesystem::path& base, const std::string& clave,
                       const Antes_de_Paso& antes) {
    const auto paso = [&antes](Paso_Compactacion p) {
        if (antes) {
            antes(p);
        }
    };
    const std::filesystem::path carpeta = base.parent_path();
    const std::filesystem::path compactada = carpeta / kArchivoCompactado;
    const std::filesystem::path previa = carpeta / kArchivoPreBackup;

    paso(Paso_Compactacion::Borrar_Anteriores);
    Borrar_Base(compactada);
    Borrar_Archivo(previa);

    // Opening proves the password before anything is written, and settles a write that an
    // earlier failure left half done, so that the plain copy is a consistent database.
    data::Connection origen;
    origen.Open(base, clave);

    paso(Paso_Compactacion::Copia_Previa);
    Copiar_Archivo(base, previa);
    const std::filesystem::perms permisos = std::filesystem::status(base).permissions();

    try {
        paso(Paso_Compactacion::Compactacion);
        Exportar(origen, compactada, clave, permisos, antes);
        origen.Close();
        // The copy opens with the password, as the connection will open it.
        data::Connection prueba;
        prueba.Open(compactada, clave);
        prueba.Close();
        paso(Paso_Compactacion::Reemplazo);
        Renombrar_Archivo(compactada, base);
    } catch (...) {
        origen.Close();
        Borrar_Base_Sin_Errores(compactada);
        throw;
    }
    Sincronizar_Carpeta(carpeta);
}

void Cerrar_Conexion(Program& program) {
    data::DataEnvironment& env = program.DataEnvironment1();
    env.Connection1().Close();
    env.CloseRecordsets();
}

bool Reconectar(Program& program) {
    try {
        program.DataEnvironment1().OpenConnection();
        Reejecutar(program, "C_Registro");
        return true;
    } catch (const std::exception& error) {
        program.Host().SetBusy(false);
        program.Host().MsgBox(std::string("No se pudo abrir nuevamente la Base de Datos.") +
                                  kSaltoDeLinea + "Nº " + std::to_string(Numero_de_Error(error)) +
                                  " - " + error.what(),
                              forms::MsgBoxStyle::Critical, "Error");
        return false;
    }
}

void Compactar_Base_de_Datos(Program& program, const Antes_de_Paso& antes) {
    forms::Host& host = program.Host();
    const std::string pregunta = std::string("Esta Opción compacta la Base de Datos para que ésta "
                                             "ocupe menos.") +
                                 kSaltoDeLinea + "  Puede tardar varios minutos." + kSaltoDeLinea +
                                 "  ¿Iniciar Proceso?";
    if (host.MsgBox(pregunta,
                    forms::MsgBoxStyle::YesNo | forms::MsgBoxStyle::Question |
                        forms::MsgBoxStyle::DefaultButton2,
                    "Compactar Base de Datos") != forms::MsgBoxResult::Yes) {
        return;
    }
    Cerrar_Conexion(program);
    host.SetBusy(true);
    std::string fallo;
    try {
        Compactar_Archivo(program.DatabaseFile(), program.Settings().DB_PASSWORD, antes);
    } catch (const std::exception& error) {
        fallo = "Nº " + std::to_string(Numero_de_Error(error)) + " - " + error.what();
    }
    const bool reconectada = Reconectar(program);
    host.SetBusy(false);
    if (!fallo.empty()) {
        host.MsgBox(std::string("No se pudo compactar la Base de Datos.") + kSaltoDeLinea + fallo +
                        kSaltoDeLinea + "La Base de Datos quedó como estaba.",
                    forms::MsgBoxStyle::Critical, "Error");
        return;
    }
    if (reconectada) {
        host.MsgBox("Operacion Finalizada", forms::MsgBoxStyle::Information);
    }
}

} // namespace core
