#include "core/Reloj.h"

#include "core/Program.h"
#include "platform/basic/Format.h"
#include "platform/data/Connection.h"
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

constexpr const char* kFilaFecha = "última fecha del sistema";
constexpr const char* kFilaHora = "última hora del sistema";

long SegundosDelDia(basic::Date time) {
    return basic::Hour(time) * 3600L + basic::Minute(time) * 60L + basic::Second(time);
}

basic::Date Juntar(basic::Date dia, basic::Date hora) {
    return basic::Date(dia.DatePart().Serial() + hora.TimePart().Serial());
}

// A refusal: the message, then the end of the program while it is starting; otherwise the
// caller asks the clock again.
void Rechazar(Program& program, const char* text, forms::MsgBoxStyle style, const char* title) {
    forms::Host& host = program.Host();
    host.MsgBox(text, style, title);
    if (program.Globales().Iniciando || host.Ended()) {
        host.End();
    }
}

// Today as the system clock gives it once it is not earlier than the stored date, the date handed
// out last and the latest reading; nothing is written.
basic::Date Fecha_Vigilada(Program& program) {
    const Variables_globales& g = program.Globales();
    data::Recordset& rs = Reejecutar(program, "C_Ultima_Fecha");
    ExigirFila(rs, 4, kFilaFecha);
    const basic::Date stored = rs.Fields("Fecha").AsDate().DatePart();
    for (;;) {
        const basic::Date today = program.SystemClock().Now().DatePart();
        if (!(today < stored) && !(today < g.Fecha_Cache) &&
            !(today < g.Ultima_Lectura_Reloj.DatePart())) {
            return today;
        }
        Rechazar(program, kMensajeFechaAtrasada, forms::MsgBoxStyle::Critical, "Error");
    }
}

struct Lectura {
    basic::Date fecha;
    basic::Date hora;
    bool nuevoDia = false; // the stored date is not today's
};

// Now, once it is not earlier than the stored time of the stored day nor than the latest reading
// (a new day accepts any time after its date's guard); nothing is written.
Lectura Hora_Vigilada(Program& program) {
    const Variables_globales& g = program.Globales();
    const basic::Date day = program.SystemClock().Now().DatePart();
    data::Recordset& rs = Reejecutar(program, "C_Ultima_Hora");
    ExigirFila(rs, 14, kFilaHora);
    const long stored = SegundosDelDia(rs.Fields("Hora").AsDate());
    for (;;) {
        const basic::Date now = program.SystemClock().Now().TimePart();
        const bool nuevoDia = day != Leer_Ultima_Fecha(program);
        if (nuevoDia) {
            Fecha_Vigilada(program);
        }
        if (!(Juntar(day, now) < g.Ultima_Lectura_Reloj) &&
            (nuevoDia || SegundosDelDia(now) >= stored)) {
            return {day, now, nuevoDia};
        }
        Rechazar(program, kMensajeHoraAtrasada, forms::MsgBoxStyle::OKOnly, "");
    }
}

void Recordar(Program& program, basic::Date fecha, basic::Date hora) {
    Variables_globales& g = program.Globales();
    const basic::Date lectura = Juntar(fecha, hora);
    if (g.Ultima_Lectura_Reloj < lectura) {
        g.Ultima_Lectura_Reloj = lectura;
    }
}

void Escribir(Program& program, const char* comando, int code, const char* what,
              const std::string& valor) {
    data::Recordset& rs = Reejecutar(program, comando);
    ExigirFila(rs, code, what);
    rs.Fields("Valor") = valor;
    rs.Update();
}

void Escribir_Fecha(Program& program, basic::Date fecha) {
    Escribir(program, "C_Ultima_Fecha", 4, kFilaFecha, basic::Format(fecha, "dd/mm/yyyy"));
    program.Globales().Fecha_Cache = fecha;
}

void Escribir_Hora(Program& program, basic::Date fecha, basic::Date hora) {
    Escribir(program, "C_Ultima_Hora", 14, kFilaHora, basic::Format(hora, "hh:mm:ss"));
    program.Globales().Ultimo_Sello_Reloj = Juntar(fecha, hora);
}

bool En_Transaccion(Program& program) {
    data::Connection& cn = program.DataEnvironment1().Connection1();
    return cn.IsOpen() && cn.TransactionLevel() > 0;
}

} // namespace

basic::Date Fecha_Hoy(Program& program) {
    Variables_globales& g = program.Globales();
    if (g.Momento_Fijado) {
        return g.Momento_Fijado->first;
    }
    const basic::Date today = program.SystemClock().Now().DatePart();
    if (!g.Fecha_Cache.IsZero() && g.Fecha_Cache == today &&
        !(today < g.Ultima_Lectura_Reloj.DatePart())) {
        return g.Fecha_Cache;
    }
    const basic::Date fecha = Fecha_Vigilada(program);
    Escribir_Fecha(program, fecha);
    return fecha;
}

basic::Date Hora_Actual(Program& program) {
    Variables_globales& g = program.Globales();
    if (g.Momento_Fijado) {
        return g.Momento_Fijado->second;
    }
    const Lectura l = Hora_Vigilada(program);
    Recordar(program, l.fecha, l.hora);
    const bool minuto = g.Ultimo_Sello_Reloj.IsZero() ||
                        basic::DateDiff("s", g.Ultimo_Sello_Reloj, Juntar(l.fecha, l.hora)) >= 60;
    if (l.nuevoDia || minuto || En_Transaccion(program)) {
        // The new day's date and the time: one commit, or part of the transaction under way.
        data::Transaction t(program.DataEnvironment1().OpenConnection());
        if (l.nuevoDia) {
            Escribir_Fecha(program, l.fecha);
        }
        Escribir_Hora(program, l.fecha, l.hora);
        t.Commit();
    }
    return l.hora;
}

basic::Date Leer_Ultima_Fecha(Program& program) {
    data::Recordset& rs = Reejecutar(program, "C_Ultima_Fecha");
    if (rs.Eof()) {
        return basic::Date();
    }
    return rs.Fields("Fecha").AsDate().DatePart();
}

Momento_de_la_Accion::Momento_de_la_Accion(Program& program) : program_(program) {
    Variables_globales& g = program.Globales();
    if (g.Momento_Fijado) {
        fecha_ = g.Momento_Fijado->first;
        hora_ = g.Momento_Fijado->second;
        return;
    }
    const Lectura l = Hora_Vigilada(program);
    fecha_ = l.fecha;
    hora_ = l.hora;
    Recordar(program, fecha_, hora_);
    g.Momento_Fijado.emplace(fecha_, hora_);
    propio_ = true;
}

Momento_de_la_Accion::~Momento_de_la_Accion() {
    if (propio_) {
        program_.Globales().Momento_Fijado.reset();
    }
}

void Momento_de_la_Accion::Sellar() {
    if (!propio_) {
        return; // the outer action stamps its own moment
    }
    if (Leer_Ultima_Fecha(program_) != fecha_) {
        Escribir_Fecha(program_, fecha_);
    }
    Escribir_Hora(program_, fecha_, hora_);
}

} // namespace core
