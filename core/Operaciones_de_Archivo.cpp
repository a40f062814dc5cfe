/*
 * Wraps the file system calls so that a failure travels as an error code up to one place, which
 * turns it into a numbered run-time error with a Spanish text. Deleting, copying and renaming
 * throw that error; the folder syncs throw nothing and either drop the code or return it. Files
 * and folders are flushed along one path, which opens them, hands the descriptor to the
 * Sincronizador and closes it again.
 */
#include "core/Operaciones_de_Archivo.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace core {

namespace {

const char* Descripcion(long numero) {
    switch (numero) {
    case kErrorArchivoNoEncontrado:
        return "No se encontró el archivo";
    case kErrorDeEntradaSalida:
        return "Error de E/S en el dispositivo";
    case kErrorDiscoLleno:
        return "Disco lleno";
    case kErrorPermisoDenegado:
        return "Permiso denegado";
    default:
        return "Error de acceso a la ruta o el archivo";
    }
}

// errno is read straight after the failed call, before another call can change it.
std::error_code Fsync_o_Error(int descriptor) {
    return ::fsync(descriptor) == 0 ? std::error_code()
                                    : std::error_code(errno, std::generic_category());
}

class Sincronizador_del_Sistema_de_Archivos final : public Sincronizador {
public:
    std::error_code Archivo(int descriptor, const std::filesystem::path&) override {
        return Fsync_o_Error(descriptor);
    }
    std::error_code Carpeta(int descriptor, const std::filesystem::path&) override {
        return Fsync_o_Error(descriptor);
    }
};

// Flushes what was written to the file or folder down to the device.
std::error_code Sincronizar(const std::filesystem::path& ruta, bool carpeta,
                            Sincronizador& sincronizador) {
    // A read-only descriptor is enough for fsync. O_DIRECTORY makes the open fail when the path is
    // not a folder.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | (carpeta ? O_DIRECTORY : 0));
    if (fd < 0) {
        return {errno, std::generic_category()};
    }
    // The failure is held as a value before close, which may overwrite errno.
    const std::error_code error =
        carpeta ? sincronizador.Carpeta(fd, ruta) : sincronizador.Archivo(fd, ruta);
    ::close(fd);
    return error;
}

} // namespace

Sincronizador& Sincronizador_del_Sistema() {
    // Built on the first call and kept until the program ends, so the reference can serve as a
    // default argument.
    static Sincronizador_del_Sistema_de_Archivos sistema;
    return sistema;
}

long Numero_de_Error_de_Archivo(const std::error_code& error) {
    // The system's own code is mapped to the portable condition, which the comparisons below use.
    const std::error_condition condition = error.default_error_condition();
    if (condition == std::errc::no_such_file_or_directory ||
        condition == std::errc::not_a_directory) {
        return kErrorArchivoNoEncontrado;
    }
    if (condition == std::errc::permission_denied ||
        condition == std::errc::operation_not_permitted ||
        condition == std::errc::read_only_file_system) {
        return kErrorPermisoDenegado;
    }
    // EDQUOT (disk quota used up) has no std::errc name, so its raw value is compared.
    if (condition == std::errc::no_space_on_device || error.value() == EDQUOT ||
        condition == std::errc::file_too_large) {
        return kErrorDiscoLleno;
    }
    if (condition == std::errc::io_error) {
        return kErrorDeEntradaSalida;
    }
    return kErrorDeAcceso;
}

void Error_de_Archivo(const std::error_code& error, std::string_view accion,
                      const std::filesystem::path& archivo) {
    const long numero = Numero_de_Error_de_Archivo(error);
    throw forms::RuntimeError(numero, std::string(Descripcion(numero)) + " " + std::string(accion) +
                                          " \"" + archivo.string() + "\"");
}

void Borrar_Archivo(const std::filesystem::path& archivo) {
    std::error_code error;
    std::filesystem::remove(archivo, error);
    // A file that vanishes before the call counts as deleted.
    if (error && error != std::errc::no_such_file_or_directory) {
        Error_de_Archivo(error, "al borrar", archivo);
    }
}

void Copiar_Archivo(const std::filesystem::path& origen, const std::filesystem::path& destino,
                    Sincronizador& sincronizador) {
    std::error_code error;
    // Checked before the destination is touched, so a bad source leaves an existing `destino` as
    // it was. A folder as source sets no error code and is reported as file not found (53).
    if (!std::filesystem::is_regular_file(origen, error)) {
        Error_de_Archivo(error ? error : std::make_error_code(std::errc::no_such_file_or_directory),
                         "al copiar", origen);
    }
    std::filesystem::copy_file(origen, destino, std::filesystem::copy_options::overwrite_existing,
                               error);
    // Only a complete copy is synced; a failed sync then counts as a failed copy.
    if (!error) {
        error = Sincronizar(destino, false, sincronizador);
    }
    if (error) {
        // The removal has its own error code, so that the first failure is the one reported.
        std::error_code ignorado;
        std::filesystem::remove(destino, ignorado);
        Error_de_Archivo(error, "al copiar en", destino);
    }
}

void Renombrar_Archivo(const std::filesystem::path& origen, const std::filesystem::path& destino) {
    std::error_code error;
    // Both names must be on the same file system; otherwise the rename fails and is reported as
    // 75. The new name is not flushed here: that takes a folder sync afterwards.
    std::filesystem::rename(origen, destino, error);
    if (error) {
        Error_de_Archivo(error, "al renombrar", origen);
    }
}

void Sincronizar_Carpeta(const std::filesystem::path& carpeta) noexcept {
    [[maybe_unused]] const std::error_code ignorado =
        Sincronizar(carpeta, true, Sincronizador_del_Sistema());
}

std::error_code Sincronizar_Carpeta_Informando(const std::filesystem::path& carpeta,
                                               Sincronizador& sincronizador) {
    const std::error_code error = Sincronizar(carpeta, true, sincronizador);
    // Only EINVAL is turned into success; a folder that cannot be opened, for example, still comes
    // back as a failure.
    return error == std::errc::invalid_argument ? std::error_code() : error;
}

} // namespace core
