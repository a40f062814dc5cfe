/*
 * Turns a Value into the text a report shows by visiting the type it holds: null and bytes become
 * an empty string, while text and the remaining types go to basic::Format with the pattern.
 */
#include "platform/reports/Format.h"

#include "platform/basic/Format.h"

#include <type_traits>

namespace reports {

std::string FormatValue(const Value& value, std::string_view pattern) {
    return std::visit(
        [pattern](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, Bytes>) {
                return "";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return basic::Format(std::string_view(v), pattern);
            } else {
                return basic::Format(v, pattern);
            }
        },
        value.Get());
}

} // namespace reports
