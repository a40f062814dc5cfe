#pragma once
// The number of an error as the office's error boxes show it ("3021 No hay registro actual."):
// the database's own numbers, the runtime's (13 type mismatch, 6 overflow ...) and those of the
// forms layer, whichever layer raised it.

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace core {

long Numero_de_Error(const std::exception& error);

// For an error that means the database cannot be used at all (missing, not a database or
// damaged, a password that does not open it, a file or folder that cannot be written), the one
// message the clerk sees: what is wrong with which file, and what to do. Nothing for any other
// error.
std::optional<std::string> Aviso_Base_No_Disponible(const std::exception& error,
                                                    const std::filesystem::path& base);

} // namespace core
