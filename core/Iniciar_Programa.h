#pragma once
// Starts another program of the workstation (the system-information program of the About box) in
// its own window, without waiting for it: the office's program goes on at once.

#include <filesystem>
#include <string>

namespace core {

// The program's path: a name with a "/" as it is, a bare name looked up in the folders of PATH;
// empty when there is no such file.
std::filesystem::path Buscar_Programa(const std::string& name);

// Starts the program with no arguments, detached from this one (it outlives it and is never
// waited for). False when it could not be started (not executable, not a program).
bool Iniciar_Programa(const std::filesystem::path& program);

} // namespace core
