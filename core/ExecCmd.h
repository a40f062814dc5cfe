#pragma once
// Runs another program of the workstation (the archiver of the backup) and waits for its end.
// The program is started directly with its arguments, one by one (never through a shell, so no
// character of a file name is ever read as a command), with no input, and with what it writes
// (its output and its errors) kept for the caller. The wait has no time limit.

#include <filesystem>
#include <string>
#include <vector>

namespace core {

struct Resultado_ExecCmd {
    // The program's exit code; a program ended by a signal gives 128 + the signal's number.
    int codigo = 0;
    // What it wrote to its output and error output, its last 64 KB.
    std::string salida;
};

// Starts the program (a full path) with its arguments and waits for it. A program that cannot be
// started at all is a forms::RuntimeError (53 when there is no such program).
Resultado_ExecCmd ExecCmd(const std::filesystem::path& programa,
                          const std::vector<std::string>& argumentos);

} // namespace core
