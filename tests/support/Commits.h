#pragma once
// Watches the commits of the program's connection from the test's side: counts them and, to leave
// the database exactly as a stop of the program after some commit would, can refuse every commit
// after the first `permitidos` (the engine then rolls the refused transaction back and the
// statement fails as a database error).

#include "support/ConnectionTestAccess.h"

#include <memory>
#include <optional>
#include <string>

namespace testsupport {

class Commits {
public:
    explicit Commits(data::Connection& cn, std::optional<int> permitidos = std::nullopt)
        : db_(data::ConnectionTestAccess::Handle(cn)), permitidos_(permitidos) {
        sqlite3_commit_hook(db_, &Commits::Hook, this);
    }
    ~Commits() { sqlite3_commit_hook(db_, nullptr, nullptr); }
    Commits(const Commits&) = delete;
    Commits& operator=(const Commits&) = delete;

    // The commits that went through.
    int Hechos() const { return hechos_; }
    // The commits refused (the program was "stopped" before them).
    int Rechazados() const { return rechazados_; }

private:
    static int Hook(void* self) {
        auto* c = static_cast<Commits*>(self);
        if (c->permitidos_ && c->hechos_ >= *c->permitidos_) {
            ++c->rechazados_;
            return 1;
        }
        ++c->hechos_;
        return 0;
    }

    sqlite3* db_;
    std::optional<int> permitidos_;
    int hechos_ = 0;
    int rechazados_ = 0;
};

// What a case of a whole action makes go wrong: with `disparador` ("BEFORE INSERT ON RNADeuda"),
// that write fails as a full disk would (trigger "falla", dropped by the caller); without one,
// the program stops after `commits` commits (the watch returned, until it goes).
inline std::unique_ptr<Commits> Fallar_o_Detener(data::Connection& cn, const char* disparador,
                                                 int commits = 0) {
    if (disparador != nullptr) {
        cn.Execute(std::string("CREATE TRIGGER falla ") + disparador +
                   " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
        return nullptr;
    }
    return std::make_unique<Commits>(cn, commits);
}

} // namespace testsupport
