#pragma once
// The statements a connection runs, seen from the test's side through the engine's own trace:
// while it lives, every statement that starts running on the connection is recorded with its SQL
// text and the virtual-machine steps that statement object had made before (the engine's count,
// which a statement prepared afresh starts from 0 and a statement kept for reuse goes on adding
// to).

#include "support/ConnectionTestAccess.h"

#include <string>
#include <vector>

namespace testsupport {

class TrazaDeSentencias {
public:
    struct Ejecucion {
        std::string sql;
        int pasosPrevios;
    };

    explicit TrazaDeSentencias(data::Connection& connection)
        : db_(data::ConnectionTestAccess::Handle(connection)) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &Registrar, this);
    }
    ~TrazaDeSentencias() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    TrazaDeSentencias(const TrazaDeSentencias&) = delete;
    TrazaDeSentencias& operator=(const TrazaDeSentencias&) = delete;

    std::vector<Ejecucion> ejecuciones;

private:
    // A trigger's statements are traced under their statement too: each run is recorded once.
    static int Registrar(unsigned, void* traza, void* sentencia, void* texto) {
        const char* sql = static_cast<const char*>(texto);
        if (sql != nullptr && std::string(sql).rfind("--", 0) == 0) {
            return 0;
        }
        auto* stmt = static_cast<sqlite3_stmt*>(sentencia);
        const char* original = sqlite3_sql(stmt);
        static_cast<TrazaDeSentencias*>(traza)->ejecuciones.push_back(
            {original != nullptr ? original : "",
             sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 0)});
        return 0;
    }

    sqlite3* db_;
};

} // namespace testsupport
