#pragma once
// The number of the data-layer error an action raises (0 when it raises none), and its
// description when asked for.

#include "platform/data/DbError.h"

#include <functional>
#include <string>

namespace datatest {

inline long ErrorOf(const std::function<void()>& action, std::string* description = nullptr) {
    try {
        action();
    } catch (const data::DbError& e) {
        if (description) {
            *description = e.Description();
        }
        return e.Number();
    }
    return 0;
}

} // namespace datatest
