#pragma once
// The office's whole schema for tests. Creating it statement by statement takes about a second
// (several under the sanitizers), so the build runs it once into a prepared database file
// (tests/support/PrepareSchemaDatabase.cpp, remade whenever the schema or the data layer
// changes) and each fixture starts from its own copy of that file:
//
//     testsupport::TempDatabase db_{testsupport::WholeSchema()};

#include "core/schema/EmbeddedSql.h"
#include "platform/data/Connection.h"
#include "support/TempDatabase.h"

#include <filesystem>

namespace testsupport {

// Creates the whole schema of the office's database on an open connection.
inline void CreateSchema(data::Connection& connection) {
    for (const sqltext::File& file : sqltext::SchemaFiles()) {
        connection.ExecuteScript(file.text);
    }
}

#ifdef TRUMANE_SCHEMA_DATABASE
// The database file with the whole schema that the build prepares for the test programs.
inline TempDatabase::CopyOf WholeSchema() {
    return TempDatabase::CopyOf{TRUMANE_SCHEMA_DATABASE};
}
#endif

} // namespace testsupport
