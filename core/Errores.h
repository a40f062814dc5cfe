#pragma once
// The number of an error as the office's error boxes show it ("3021 No hay registro actual."):
// the database's own numbers, the runtime's (13 type mismatch, 6 overflow ...) and those of the
// forms layer, whichever layer raised it.

#include <exception>

namespace core {

long Numero_de_Error(const std::exception& error);

} // namespace core
