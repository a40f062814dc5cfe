#pragma once
// The tests' one way to the engine's handle of a connection, for watching it from their side (a
// statement trace, a commit hook); the program itself never needs it.

#include "platform/data/Connection.h"

#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlite3.h>

namespace data {

struct ConnectionTestAccess {
    static sqlite3* Handle(const Connection& connection) { return connection.Handle(); }
};

} // namespace data
