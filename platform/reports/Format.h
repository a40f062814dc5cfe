#pragma once
// How a report writes a value: every text of a page goes through FormatValue, which hands the
// value to the runtime's Format (day/month/year, decimal comma, "." between thousands).

#include "platform/reports/Value.h"

#include <string>
#include <string_view>

namespace reports {

// The value written with the item's format pattern ("#,##0.00", "0000", "dd/mm/yyyy" ...); an
// empty pattern writes the value as CStr does. Null and pictures write nothing.
std::string FormatValue(const Value& value, std::string_view pattern);

} // namespace reports
