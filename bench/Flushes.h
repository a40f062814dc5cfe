#pragma once
// What an operation makes the disk wait for: every flush the process asks of it (fsync and
// fdatasync: the engine's journal, database file and folder alike) and the commits that reach a
// database file (a flush of a file whose name ends in ".db": in its rollback-journal mode the
// engine flushes the database file once per commit; tables kept in memory never reach a file).
// The benchmark's own calls of fsync and fdatasync count them and pass them on to the system's,
// so the program runs as ever.
//
// Include it in one source file of a benchmark program only:
//
//     benchsupport::Flushes flushes(state);    // before the loop: its counters per iteration
//     for (auto _ : state) { ... }

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <string>
#include <string_view>

namespace benchsupport {

namespace flushes {
inline std::atomic<long> flushes{0};
inline std::atomic<long> commits{0};

// Counts one flush of the file behind `fd`.
inline void Count(int fd) {
    ++flushes;
    std::array<char, 512> target{};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target.data(), target.size() - 1);
    if (n > 3 && std::string_view(target.data(), static_cast<std::size_t>(n)).ends_with(".db")) {
        ++commits;
    }
}

template <class F> F Real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}
} // namespace flushes

// The commits and flushes made while it lives, per iteration of the benchmark, as its counters
// "commits" and "fsync".
class Flushes {
public:
    explicit Flushes(benchmark::State& state)
        : state_(state), flushes_(flushes::flushes), commits_(flushes::commits) {}
    Flushes(const Flushes&) = delete;
    Flushes& operator=(const Flushes&) = delete;
    ~Flushes() {
        constexpr auto kind = benchmark::Counter::kAvgIterations;
        state_.counters["commits"] =
            benchmark::Counter(static_cast<double>(flushes::commits - commits_), kind);
        state_.counters["fsync"] =
            benchmark::Counter(static_cast<double>(flushes::flushes - flushes_), kind);
    }

private:
    benchmark::State& state_;
    long flushes_;
    long commits_;
};

} // namespace benchsupport

extern "C" int fsync(int fd) {
    static const auto real = benchsupport::flushes::Real<int (*)(int)>("fsync");
    benchsupport::flushes::Count(fd);
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = benchsupport::flushes::Real<int (*)(int)>("fdatasync");
    benchsupport::flushes::Count(fd);
    return real(fd);
}
