/*
 * Wraps the generated arrays of SQL files in spans, without copying, and finds a schema text by
 * exact name, letter case included.
 */
#include "core/schema/EmbeddedSql.h"

namespace sqltext {

std::span<const File> SchemaFiles() {
    return {detail::kSchemaFiles, detail::kSchemaFileCount};
}

std::string_view Schema(std::string_view name) {
    for (const File& file : SchemaFiles()) {
        if (file.name == name) {
            return file.text;
        }
    }
    return {};
}

std::span<const File> CommandFiles() {
    return {detail::kCommandFiles, detail::kCommandFileCount};
}

} // namespace sqltext
