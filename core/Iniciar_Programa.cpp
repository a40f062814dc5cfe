#include "core/Iniciar_Programa.h"

#include "platform/basic/InstallationSettings.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace core {

std::filesystem::path Buscar_Programa(const std::string& name) {
    std::error_code error;
    if (name.empty()) {
        return {};
    }
    if (name.find('/') != std::string::npos) {
        return std::filesystem::is_regular_file(name, error) ? std::filesystem::path(name)
                                                             : std::filesystem::path();
    }
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / name;
            if (std::filesystem::is_regular_file(candidate, error)) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return {};
}

// The started program must not become a child this process has to wait for: a first child
// starts it as a grandchild and ends at once. A pipe closed on exec tells whether the exec
// itself worked (it carries the error number when it did not).
bool Iniciar_Programa(const std::filesystem::path& program) {
    const std::string file = program.string();
    // Made before the fork: the child only calls what is safe there. The program gets this
    // program's environment without the database password.
    const basic::ChildEnvironment environment;
    char* const argv[] = {const_cast<char*>(file.c_str()), nullptr};
    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(status[0]);
        ::close(status[1]);
        return false;
    }
    if (child == 0) {
        ::close(status[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execve(file.c_str(), argv, environment.Pointers());
            const int failure = errno;
            [[maybe_unused]] const ssize_t written = ::write(status[1], &failure, sizeof failure);
            ::_exit(127);
        }
        if (grandchild < 0) {
            const int failure = errno;
            [[maybe_unused]] const ssize_t written = ::write(status[1], &failure, sizeof failure);
        }
        ::_exit(0);
    }
    ::close(status[1]);
    int childStatus = 0;
    while (::waitpid(child, &childStatus, 0) < 0 && errno == EINTR) {
    }
    int failure = 0;
    ssize_t got = 0;
    do {
        got = ::read(status[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    ::close(status[0]);
    return got == 0;
}

} // namespace core
