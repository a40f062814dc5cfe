/*
 * Sorts a DbError by its number, and where that is too broad by the engine's text, into the few
 * cases a caller can act on.
 */
#include "platform/data/DbError.h"

#include <sqlite3.h>

namespace data {

// The data layer's numbers are compared whole first. Then the low byte reduces an extended code to
// its primary one: 266 (SQLITE_IOERR_READ) gives 10, SQLITE_IOERR.
FileFault FileFaultOf(const DbError& error) {
    switch (error.Number()) {
    case errors::kFileNotFound:
        return FileFault::Missing;
    case errors::kWrongPassword:
        return FileFault::WrongPassword;
    case errors::kNotADatabase:
        return FileFault::Damaged;
    default:
        break;
    }
    // The engine's own codes, by their kind.
    switch (error.Number() & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return FileFault::Damaged;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        return FileFault::NotWritable;
    case SQLITE_IOERR:
        return FileFault::DiskError;
    default:
        return FileFault::None;
    }
}

bool IsBusy(const DbError& error) {
    const long code = error.Number() & 0xFF;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// SQLITE_ERROR covers many kinds of refusal, so the start of the engine's text decides.
bool IsMissingColumn(const DbError& error) {
    return (error.Number() & 0xFF) == SQLITE_ERROR && error.Detail().starts_with("no such column");
}

} // namespace data
