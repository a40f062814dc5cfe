#pragma once
// The stamp-duty query's work table `Tmp_Consulta_Sellos`: its rows for one criterion, "N" the
// unpaid slips, "P" the paid slips not yet declared and "d" the declared rows, as the three lists
// of the query screen and its printed report show them.
//
//   vacia_tabla(program);                                      // empty, its recordset open
//   Llenar_Consulta_Sellos(program, Criterio_Consulta::Por_Dominio("ABC123"));

#include "platform/basic/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {
class Program;
}

namespace stamps {

struct Criterio_Consulta {
    enum class Modo { Periodo, Dominio, Tipo_Acto };
    Modo modo = Modo::Periodo;
    // Period: the week's first and last day. Its paid slips, every unpaid slip whatever its week,
    // and the week's declared rows.
    basic::Date desde, hasta;
    // Plate and act: every slip, paid or not, and every declared row that bears it.
    std::string dominio;
    std::int32_t acto = 0;

    static Criterio_Consulta Por_Periodo(basic::Date desde, basic::Date hasta);
    static Criterio_Consulta Por_Dominio(std::string dominio);
    static Criterio_Consulta Por_Tipo_Acto(std::int32_t acto);
};

// Empties `Tmp_Consulta_Sellos` and opens `C_Tmp_Consulta_Sellos` on it, empty.
void vacia_tabla(core::Program& program);

// Rebuilds the table with the rows of the criterion (the whole run stands or falls together) and
// leaves `C_Tmp_Consulta_Sellos` open on them. Provisional declaration rows are never taken.
void Llenar_Consulta_Sellos(core::Program& program, const Criterio_Consulta& criterio);

// The plate as the query takes it: trimmed and in capitals; nothing when it is no plate form the
// slips are stored with (old or new plate, three digits and three letters, "0KM").
std::optional<std::string> Dominio_de_Consulta(std::string_view texto);

} // namespace stamps
