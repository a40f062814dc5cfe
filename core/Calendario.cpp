/*
 * Tells working days from the rest, walks between them, and finds the week of a date in
 * `Periodos`. The public functions cut off the time of day first; the walking ones then step one
 * day at a time through Siguiente_Habil, which asks Feriados about each day. A Feriados object
 * lives for one call, and so do the years it has read.
 */
#include "core/Calendario.h"

#include "core/Consultas.h"
#include "core/Program.h"

#include <array>
#include <map>
#include <set>
#include <utility>

namespace core {

namespace {

// The last year of the fixed holiday list; from the next year on the table holds them.
constexpr int kUltimoAnioFeriadosFijos = 1996;

// Day and month of the fixed holidays.
constexpr std::array<std::pair<int, int>, 10> kFeriadosFijos = {
    {{1, 1}, {1, 5}, {25, 12}, {31, 12}, {20, 6}, {10, 6}, {8, 12}, {9, 6}, {25, 5}, {17, 8}}};

bool Es_Fin_de_Semana(basic::Date dia) {
    const int diaSemana = basic::Weekday(dia);
    return diaSemana == 1 || diaSemana == 7; // Sunday, Saturday
}

basic::Date Dia(basic::Date fecha) {
    return fecha.DatePart();
}

basic::Date Sumar_Dias(basic::Date dia, int dias) {
    return basic::DateAdd(basic::Interval::Day, dias, dia);
}

// The holidays met during one call, read a year at a time.
class Feriados {
public:
    explicit Feriados(Program& program) : program_(program) {}

    bool Es_Inhabil(basic::Date dia) {
        if (Es_Fin_de_Semana(dia)) {
            return true;
        }
        const int anio = basic::Year(dia);
        // The source can change in the middle of a walk: 31/12/1996 is looked up in the fixed list
        // and 01/01/1997 in the table.
        if (anio <= kUltimoAnioFeriadosFijos) {
            return Es_Feriado_Fijo(dia);
        }
        // The set holds serials of whole days, so a day that still carried a time would not match.
        return DelAnio(anio).count(dia.Serial()) > 0;
    }

private:
    static bool Es_Feriado_Fijo(basic::Date dia) {
        const int d = basic::Day(dia);
        const int m = basic::Month(dia);
        for (const auto& [diaFijo, mesFijo] : kFeriadosFijos) {
            if (d == diaFijo && m == mesFijo) {
                return true;
            }
        }
        return false;
    }

    const std::set<double>& DelAnio(int anio) {
        auto found = porAnio_.find(anio);
        if (found != porAnio_.end()) {
            return found->second;
        }
        // The entry is made even when the year turns out to have no holidays, so that an empty
        // year is not read again.
        std::set<double>& dias = porAnio_[anio];
        const basic::Date desde = basic::DateSerial(anio, 1, 1);
        // The excluded upper bound also takes in a holiday stored with a time on 31 December,
        // which a limit of "<= 31/12" would miss.
        const basic::Date hasta = basic::DateSerial(anio + 1, 1, 1);
        const auto rs = Leer_Comando(program_, "C_Feriados", "FechaFer >= ? and FechaFer < ?",
                                     {data::Value(desde), data::Value(hasta)});
        for (; !rs->Eof(); rs->MoveNext()) {
            if (!rs->Fields("FechaFer").IsNull()) {
                dias.insert(rs->Fields("FechaFer").AsDate().DatePart().Serial());
            }
        }
        return dias;
    }

    Program& program_;
    std::map<int, std::set<double>> porAnio_;
};

// Moves before it tests, so the starting day is never the result. The step must not be 0, or a
// non-working day would loop forever. From Friday 10/01/1997, with no holidays near, +1 passes
// over the 11th and 12th and gives Monday 13/01/1997.
basic::Date Siguiente_Habil(Feriados& feriados, basic::Date dia, int paso) {
    do {
        dia = Sumar_Dias(dia, paso);
    } while (feriados.Es_Inhabil(dia));
    return dia;
}

// The weeks of `Periodos` that hold the day, in the command's order (earliest first).
std::unique_ptr<data::Recordset> Semanas_del_Dia(Program& program, basic::Date dia) {
    // The day must come without a time: 15:00 on the last day would fall after a Fecha_Hasta
    // stored at midnight, and the week would not be found.
    return Leer_Comando(program, "C_Periodos", "Fecha_Desde <= ? and Fecha_Hasta >= ?",
                        {data::Value(dia), data::Value(dia)});
}

} // namespace

bool Es_Dia_Inhabil(Program& program, basic::Date fecha) {
    Feriados feriados(program);
    return feriados.Es_Inhabil(Dia(fecha));
}

basic::Date Proximo_Dia_Habil(Program& program, basic::Date fecha) {
    Feriados feriados(program);
    return Siguiente_Habil(feriados, Dia(fecha), +1);
}

basic::Date Anterior_Dia_Habil(Program& program, basic::Date fecha) {
    Feriados feriados(program);
    return Siguiente_Habil(feriados, Dia(fecha), -1);
}

basic::Date Sumar_Dias_Habiles(Program& program, basic::Date fecha, std::int16_t dias) {
    basic::Date dia = Dia(fecha);
    Feriados feriados(program);
    // From Friday 10/01/1997 a count of 3 gives the 13th, 14th and then the 15th, if none is a
    // holiday. With 0 or less the loop does not run, and the day comes back even if it is not a
    // working day.
    for (int contados = 0; contados < dias; ++contados) {
        dia = Siguiente_Habil(feriados, dia, +1);
    }
    return dia;
}

basic::Date Inicio_Semana(Program& program, basic::Date fecha) {
    const auto semanas = Semanas_del_Dia(program, Dia(fecha));
    // Two weeks that overlap on the date count as no answer here, without a message, whereas
    // Vencimiento_DDJJ_Semana takes the first of them.
    if (semanas->RecordCount() != 1) {
        return basic::Date();
    }
    return semanas->Fields("Fecha_Desde").AsDate();
}

basic::Date Vencimiento_DDJJ_Semana(Program& program, basic::Date fecha) {
    const auto semanas = Semanas_del_Dia(program, Dia(fecha));
    if (semanas->Eof()) {
        program.Host().MsgBox("Falta actualizar tabla periodos", forms::MsgBoxStyle::Critical,
                              "error");
        return basic::Date();
    }
    const basic::Date hasta = semanas->Fields("Fecha_Hasta").AsDate();
    // The last day itself is not a candidate: a week ending on Friday 10/01/1997 falls due on
    // Monday the 13th, unless that is a holiday.
    return Proximo_Dia_Habil(program, hasta);
}

} // namespace core
