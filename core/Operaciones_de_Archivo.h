#pragma once
// The file operations of compaction and backup (deleting, copying, renaming files beside the
// database and on the diskette), each failing with the error number and Spanish description the
// office's error boxes show:
//   53 file not found, 57 device input/output error, 61 disk full, 70 permission denied,
//   75 path/file access error (any other failure).
// The syncs, which the diskette files use too, only give the failure: each caller numbers it.
// What reaches the device goes through a Sincronizador: the file system's, or the one the program
// holds (core::Program::FileSync), which a test replaces to see when the syncs happen.

#include "platform/forms/Host.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace core {

inline constexpr long kErrorArchivoNoEncontrado = 53;
inline constexpr long kErrorDeEntradaSalida = 57;
inline constexpr long kErrorDiscoLleno = 61;
inline constexpr long kErrorPermisoDenegado = 70;
inline constexpr long kErrorDeAcceso = 75;

// The office's number for a failure of the file system.
long Numero_de_Error_de_Archivo(const std::error_code& error);

// The failure as a run-time error: "Permiso denegado al copiar \"/x/a\"".
[[noreturn]] void Error_de_Archivo(const std::error_code& error, std::string_view accion,
                                   const std::filesystem::path& archivo);

// Deletes the file; a file already gone is no error.
void Borrar_Archivo(const std::filesystem::path& archivo);

// How what was written reaches the device: the file system's fsync, or a stand-in that sees when
// the syncs happen or makes one fail.
class Sincronizador {
public:
    virtual ~Sincronizador() = default;
    virtual std::error_code Archivo(int descriptor, const std::filesystem::path& archivo) = 0;
    virtual std::error_code Carpeta(int descriptor, const std::filesystem::path& carpeta) = 0;
};
// The file system's.
Sincronizador& Sincronizador_del_Sistema();

// Copies the file over `destino` and makes sure the copy is written to the device (a diskette can
// be taken out as soon as the copy is over). A copy left half made by a failure is removed.
void Copiar_Archivo(const std::filesystem::path& origen, const std::filesystem::path& destino,
                    Sincronizador& sincronizador = Sincronizador_del_Sistema());

// Gives the file the other name, replacing a file of that name in one step: at every moment
// `destino` is either the old file or the new one.
void Renombrar_Archivo(const std::filesystem::path& origen, const std::filesystem::path& destino);

// Writes the folder's list of names to the device, so that a rename survives a power cut. Best
// effort: a folder that cannot be synchronised is no error.
void Sincronizar_Carpeta(const std::filesystem::path& carpeta) noexcept;

// The same, for a file that counts as written only once its name is on the device (a file for
// the tax office, a backup volume): the failure, if any. A file system that cannot sync a folder
// (EINVAL) is no failure: there is nothing more to be done for it.
std::error_code Sincronizar_Carpeta_Informando(const std::filesystem::path& carpeta,
                                               Sincronizador& sincronizador);

} // namespace core
