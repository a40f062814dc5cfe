#pragma once

// Amounts show as the office writes them when a check fails.

#include "platform/basic/Currency.h"

#include <ostream>

namespace basic {
inline void PrintTo(const Currency& c, std::ostream* os) {
    *os << "$ " << c.ToString();
}
} // namespace basic
