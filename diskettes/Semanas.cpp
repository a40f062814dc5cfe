/*
 * Finds the weeks a weekly screen offers and turns them into grid rows and label texts.
 * Semanas_a_Elegir fixes the last week with a query, then reads the list up to it through
 * Leer_Semanas.
 */
#include "diskettes/Semanas.h"

#include "core/Program.h"
#include "platform/basic/Format.h"
#include "platform/forms/Grid.h"

namespace diskettes {

namespace {

std::string Dia(basic::Date d) {
    return basic::Format(d, "dd/mm/yyyy");
}

} // namespace

std::optional<std::vector<Semana>> Semanas_a_Elegir(core::Program& program, basic::Date hoy,
                                                    bool adelante) {
    // The week ending nearest to today on the chosen side: what a search day by day from today
    // finds, bounded by the weeks the table holds.
    const data::QueryResult fin = program.DataEnvironment1().OpenConnection().Query(
        adelante ? "SELECT MIN(Fecha_Hasta) AS Fin FROM Periodos WHERE Fecha_Hasta >= ?"
                 : "SELECT MAX(Fecha_Hasta) AS Fin FROM Periodos WHERE Fecha_Hasta <= ?",
        {data::Value(hoy.DatePart())});
    // MIN or MAX over no rows still returns one row, holding Null, so both cases are tested.
    if (fin.Empty() || fin.Get(0, "Fin").IsNull()) {
        return std::nullopt;
    }
    const basic::Date d = fin.Get(0, "Fin").AsDate();
    data::Recordset& rs = core::Reejecutar(program, "C_Periodos");
    // With today 16/03 and a week from 14/03 to 20/03, `adelante` gives 20/03, and the week
    // starting on 21/03 stays out. Otherwise the end is 13/03 and the list stops a week earlier.
    rs.SetFilter("Fecha_Desde <= ?", {data::Value(d)});
    return Leer_Semanas(rs);
}

std::vector<Semana> Leer_Semanas(data::Recordset& periodos) {
    std::vector<Semana> semanas;
    for (; !periodos.Eof(); periodos.MoveNext()) {
        semanas.push_back({periodos["Nro_semana"].AsInteger(), periodos["Fecha_Desde"].AsDate(),
                           periodos["Fecha_Hasta"].AsDate()});
    }
    return semanas;
}

void Mostrar_Semanas(forms::Grid& grid, const std::vector<Semana>& semanas) {
    grid.SetColumns(
        {{.caption = "Nº Semana", .widthChars = 10, .alignment = forms::Alignment::Right},
         {.caption = "Fecha_Desde", .widthChars = 12},
         {.caption = "Fecha_Hasta", .widthChars = 12}});
    grid.Clear();
    for (const Semana& s : semanas) {
        grid.AddRow({basic::Format(static_cast<int>(s.Nro_semana), "0"), Dia(s.Fecha_Desde),
                     Dia(s.Fecha_Hasta)});
    }
    // An empty list gives -1, no current row.
    grid.SetRow(static_cast<int>(semanas.size()) - 1);
}

// A week from 27/12/2004 to 02/01/2005 is shown with 2004.
std::string Texto_Nro_Semana(const Semana& s) {
    return std::to_string(s.Nro_semana) + " - " + std::to_string(basic::Year(s.Fecha_Desde));
}

std::string Texto_Semana_Seleccionada(const Semana& s) {
    return "Desde " + Dia(s.Fecha_Desde) + " al " + Dia(s.Fecha_Hasta);
}

} // namespace diskettes
