#include "core/Reloj.h"

#include "core/Program.h"
#include "platform/basic/Format.h"
#include "platform/data/DbError.h"

namespace core {

namespace {

// The clock's row must be there: the guard updates it and never creates it.
void ExigirFila(data::Recordset& rs, int code, const char* what) {
    if (rs.Eof()) {
        throw data::DbError(data::errors::kNoCurrentRecord,
                            "Falta en la tabla Parametros la fila del código " +
                                std::to_string(code) + " (" + what + ").");
    }
}

basic::Date FechaDelSistema(Program& program) {
    return program.SystemClock().Now().DatePart();
}

long SegundosDelDia(basic::Date time) {
    return basic::Hour(time) * 3600L + basic::Minute(time) * 60L + basic::Second(time);
}

// A refusal: the message, then the end of the program while it is starting. While the messages
// are held (writes under way) nobody can answer it: the message is kept and the action ends, its
// writes rolled back, so that the clerk sees the refusal and can try again once the clock is
// right. Otherwise the caller asks the clock again.
void Rechazar(Program& program, const char* text, forms::MsgBoxStyle style, const char* title) {
    forms::Host& host = program.Host();
    host.MsgBox(text, style, title);
    if (program.Globales().Iniciando || host.Ended()) {
        host.End();
    }
    if (host.HoldsMessages()) {
        throw forms::ActionEnded{};
    }
}

} // namespace

basic::Date Fecha_Hoy(Program& program) {
    Variables_globales& g = program.Globales();
    basic::Date today = FechaDelSistema(program);
    if (!g.Fecha_Cache.IsZero() && g.Fecha_Cache == today) {
        return g.Fecha_Cache;
    }

    data::Recordset& rs = Reejecutar(program, "C_Ultima_Fecha");
    ExigirFila(rs, 4, "última fecha del sistema");
    const basic::Date stored = rs.Fields("Fecha").AsDate();
    for (;;) {
        today = FechaDelSistema(program);
        const bool refused = today < stored || (!g.Fecha_Cache.IsZero() && today < g.Fecha_Cache);
        if (!refused) {
            break;
        }
        Rechazar(program, kMensajeFechaAtrasada, forms::MsgBoxStyle::Critical, "Error");
    }
    rs.Fields("Valor") = basic::Format(today, "dd/mm/yyyy");
    rs.Update();
    g.Fecha_Cache = today;
    return today;
}

basic::Date Hora_Actual(Program& program) {
    const basic::Date day = FechaDelSistema(program);
    data::Recordset& rs = Reejecutar(program, "C_Ultima_Hora");
    ExigirFila(rs, 14, "última hora del sistema");
    const long stored = SegundosDelDia(rs.Fields("Hora").AsDate());
    basic::Date now;
    for (;;) {
        now = program.SystemClock().Now().TimePart();
        if (day != Leer_Ultima_Fecha(program)) {
            // A new day accepts any time of day.
            Fecha_Hoy(program);
            break;
        }
        if (SegundosDelDia(now) >= stored) {
            break;
        }
        Rechazar(program, kMensajeHoraAtrasada, forms::MsgBoxStyle::OKOnly, "");
    }
    rs.Fields("Valor") = basic::Format(now, "hh:mm:ss");
    rs.Update();
    return now;
}

basic::Date Leer_Ultima_Fecha(Program& program) {
    data::Recordset& rs = Reejecutar(program, "C_Ultima_Fecha");
    if (rs.Eof()) {
        return basic::Date();
    }
    return rs.Fields("Fecha").AsDate().DatePart();
}

} // namespace core
