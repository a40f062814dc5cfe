/*
 * Starts a child process with its output and errors joined in one pipe, drains that pipe to its
 * end and then collects the exit status. ExecCmd prepares the arguments, the environment and the
 * pipe; Acciones wires the pipe into the child, Leer_Hasta_el_Final reads it and Esperar reaps the
 * child. The order matters: close the write end, read, then wait.
 */
#include "core/ExecCmd.h"

#include "core/Operaciones_de_Archivo.h"
#include "platform/basic/InstallationSettings.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace core {

namespace {

constexpr std::size_t kMaximoSalida = 64 * 1024;

// The actions that set up the child's standard files: no input, output and errors into the pipe,
// every other descriptor of this program closed.
class Acciones {
public:
    // The actions run in the child in the order they are added, so the pipe must be copied to 1
    // and 2 before everything from 3 up, its original descriptor included, is closed.
    explicit Acciones(int escritura) {
        ::posix_spawn_file_actions_init(&acciones_);
        ::posix_spawn_file_actions_addopen(&acciones_, 0, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_adddup2(&acciones_, escritura, 1);
        ::posix_spawn_file_actions_adddup2(&acciones_, escritura, 2);
        ::posix_spawn_file_actions_addclosefrom_np(&acciones_, 3);
    }
    ~Acciones() { ::posix_spawn_file_actions_destroy(&acciones_); }
    // A copy would destroy the same actions twice.
    Acciones(const Acciones&) = delete;
    Acciones& operator=(const Acciones&) = delete;
    const posix_spawn_file_actions_t* get() const { return &acciones_; }

private:
    posix_spawn_file_actions_t acciones_;
};

// Reads the pipe to its end, keeping its last kMaximoSalida bytes.
std::string Leer_Hasta_el_Final(int lectura) {
    std::string salida;
    char buffer[4096];
    for (;;) {
        const ssize_t leidos = ::read(lectura, buffer, sizeof buffer);
        if (leidos < 0 && errno == EINTR) {
            continue;
        }
        if (leidos <= 0) {
            break;
        }
        salida.append(buffer, static_cast<std::size_t>(leidos));
        // Trimming only past twice the limit avoids shifting the text at every read: with full
        // 4096-byte reads, the 33rd brings it to 135168 bytes and it is cut to 65536.
        if (salida.size() > 2 * kMaximoSalida) {
            salida.erase(0, salida.size() - kMaximoSalida);
        }
    }
    if (salida.size() > kMaximoSalida) {
        salida.erase(0, salida.size() - kMaximoSalida);
    }
    return salida;
}

// Exit code 2 gives 2, an end by signal 9 gives 137, and a status that cannot be obtained gives
// 128.
int Esperar(pid_t hijo) {
    int estado = 0;
    while (::waitpid(hijo, &estado, 0) < 0) {
        if (errno != EINTR) {
            return 128;
        }
    }
    if (WIFEXITED(estado)) {
        return WEXITSTATUS(estado);
    }
    return WIFSIGNALED(estado) ? 128 + WTERMSIG(estado) : 128;
}

} // namespace

Resultado_ExecCmd ExecCmd(const std::filesystem::path& programa,
                          const std::vector<std::string>& argumentos) {
    // The argument array only points into this string and into argumentos, so both must outlive
    // the start.
    const std::string archivo = programa.string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(archivo.c_str()));
    for (const std::string& argumento : argumentos) {
        argv.push_back(const_cast<char*>(argumento.c_str()));
    }
    argv.push_back(nullptr);
    // The child gets this program's environment without the database password.
    const basic::ChildEnvironment entorno;

    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) {
        Error_de_Archivo({errno, std::generic_category()}, "al iniciar", programa);
    }
    pid_t hijo = 0;
    int inicio = 0;
    {
        const Acciones acciones(tubo[1]);
        inicio = ::posix_spawn(&hijo, archivo.c_str(), acciones.get(), nullptr, argv.data(),
                               entorno.Pointers());
    }
    ::close(tubo[1]);
    // The write end has to be closed here by now: while this program held it open, the read below
    // would never reach the end. posix_spawn returns its error number instead of setting errno.
    if (inicio != 0) {
        ::close(tubo[0]);
        Error_de_Archivo({inicio, std::generic_category()}, "al iniciar el programa", programa);
    }
    Resultado_ExecCmd resultado;
    // Reading comes before waiting because a child that fills the pipe blocks until someone reads
    // it, and would then never end.
    resultado.salida = Leer_Hasta_el_Final(tubo[0]);
    ::close(tubo[0]);
    resultado.codigo = Esperar(hijo);
    return resultado;
}

} // namespace core
