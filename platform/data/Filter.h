#pragma once
// The recordset filter in the office's filter syntax, turned into an SQL condition whose values
// are all bound parameters (nothing of the filter text is pasted into SQL but the column
// names, which must be columns of the query):
//
//     CodParametro = 7            Dominio = 'ABC123'        Fecha = #20/12/2006#
//     Hora >= #14:30:00#           Nombre like 'GARC*'       Negativa_pago <> true
//     (Dominio = 'A' and Cuota <= 6) or Anio > 2005          Dominio = ?  (value given apart)
//
// Operators = <> < <= > >= like (a "*" or "%" first or last in the pattern stands for any
// beginning or ending; every other character, "?" and "_" included, stands for itself), also
// "not like", "is null", "is not null"; values are bare numbers, 'text' (a quote doubled
// inside), #date# (day/month/year, with an optional time, or a time alone), true, false,
// null, or "?" taking the next value given apart. Conditions join with and, or, not and
// parentheses. Text compares ignore case.

#include "platform/data/Value.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data {

struct FilterSql {
    std::string condition;                            // "" when the filter is empty
    std::vector<std::pair<std::string, Value>> binds; // ":__f1" -> value ...
};

// Gives the SQL name (already quoted) of a field of the query, or nothing when there is no
// field of that name.
using FieldResolver = std::function<std::optional<std::string>(std::string_view)>;

// Parses the filter; an empty (or blank) filter gives an empty condition. A malformed filter,
// an unknown field or a wrong number of "?" values is error 3001 naming the filter.
FilterSql ParseFilter(std::string_view filter, const std::vector<Value>& values,
                      const FieldResolver& resolve);

} // namespace data
