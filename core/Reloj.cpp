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

struct Lectura {
    Momento momento;
    bool nuevoDia = false; // the stored date is not the reading's
};

void Escribir(Program& program, const char* comando, int code, const char* what,
              const std::string& valor) {
    data::Recordset& rs = Reejecutar(program, comando);
    ExigirFila(rs, code, what);
    rs.Fields("Valor") = valor;
    rs.Update();
}

// Today as the system clock gives it once it is not earlier than the stored date, the date handed
// out last and the latest reading; nothing is written.
basic::Date Fecha_Vigilada(Program& program, basic::Date fechaCache, basic::Date ultimaLectura) {
    data::Recordset& rs = Reejecutar(program, "C_Ultima_Fecha");
    ExigirFila(rs, 4, kFilaFecha);
    const basic::Date stored = rs.Fields("Fecha").AsDate().DatePart();
    for (;;) {
        const basic::Date today = program.SystemClock().Now().DatePart();
        if (!(today < stored) && !(today < fechaCache) && !(today < ultimaLectura.DatePart())) {
            return today;
        }
        Rechazar(program, kMensajeFechaAtrasada, forms::MsgBoxStyle::Critical, "Error");
    }
}

// Now, once it is not earlier than the stored time of the stored day nor than the latest reading
// (a new day accepts any time after its date's guard); nothing is written. The stored time is
// always the stored day's: a new day's first reading stores both.
Lectura Hora_Vigilada(Program& program, basic::Date fechaCache, basic::Date ultimaLectura) {
    const basic::Date day = program.SystemClock().Now().DatePart();
    data::Recordset& rs = Reejecutar(program, "C_Ultima_Hora");
    ExigirFila(rs, 14, kFilaHora);
    const long stored = SegundosDelDia(rs.Fields("Hora").AsDate());
    for (;;) {
        const basic::Date now = program.SystemClock().Now().TimePart();
        const bool nuevoDia = day != Leer_Ultima_Fecha(program);
        if (nuevoDia) {
            Fecha_Vigilada(program, fechaCache, ultimaLectura);
        }
        if (!(Juntar(day, now) < ultimaLectura) && (nuevoDia || SegundosDelDia(now) >= stored)) {
            return {{day, now}, nuevoDia};
        }
        Rechazar(program, kMensajeHoraAtrasada, forms::MsgBoxStyle::OKOnly, "");
    }
}

} // namespace

basic::Date Reloj_Vigilado::Fecha_Hoy() {
    const basic::Date today = program_.SystemClock().Now().DatePart();
    if (!fechaCache_.IsZero() && fechaCache_ == today && !(today < ultimaLectura_.DatePart())) {
        return fechaCache_;
    }
    const basic::Date fecha = Fecha_Vigilada(program_, fechaCache_, ultimaLectura_);
    if (fecha != Leer_Ultima_Fecha(program_)) {
        // A new day: its first reading stores the date with the time.
        Hora_Actual();
        return fechaCache_;
    }
    fechaCache_ = fecha;
    return fecha;
}

basic::Date Reloj_Vigilado::Hora_Actual() {
    const Lectura l = Hora_Vigilada(program_, fechaCache_, ultimaLectura_);
    Recordar(l.momento);
    const bool minuto =
        ultimoSello_.IsZero() ||
        basic::DateDiff("s", ultimoSello_, Juntar(l.momento.Fecha, l.momento.Hora)) >= 60;
    if (l.nuevoDia || minuto) {
        // The new day's date and the time: one commit, or part of the transaction under way.
        data::Transaction t(program_.DataEnvironment1().OpenConnection());
        Sellar(l.momento);
        t.Commit();
    }
    return l.momento.Hora;
}

Momento Reloj_Vigilado::Leer_Momento() {
    const Lectura l = Hora_Vigilada(program_, fechaCache_, ultimaLectura_);
    Recordar(l.momento);
    return l.momento;
}

void Reloj_Vigilado::Sellar(const Momento& momento) {
    if (Leer_Ultima_Fecha(program_) != momento.Fecha) {
        Escribir(program_, "C_Ultima_Fecha", 4, kFilaFecha,
                 basic::Format(momento.Fecha, "dd/mm/yyyy"));
    }
    fechaCache_ = momento.Fecha;
    Escribir(program_, "C_Ultima_Hora", 14, kFilaHora, basic::Format(momento.Hora, "hh:mm:ss"));
    ultimoSello_ = Juntar(momento.Fecha, momento.Hora);
}

void Reloj_Vigilado::Olvidar() {
    fechaCache_ = basic::Date();
    ultimaLectura_ = basic::Date();
    ultimoSello_ = basic::Date();
}

void Reloj_Vigilado::Iniciar() {
    Olvidar();
    Hora_Actual();
    fechaCache_ = Leer_Ultima_Fecha(program_);
}

void Reloj_Vigilado::Recordar(const Momento& momento) {
    const basic::Date lectura = Juntar(momento.Fecha, momento.Hora);
    if (ultimaLectura_ < lectura) {
        ultimaLectura_ = lectura;
    }
}

basic::Date Fecha_Hoy(Program& program) {
    return program.Reloj().Fecha_Hoy();
}

basic::Date Hora_Actual(Program& program) {
    return program.Reloj().Hora_Actual();
}

basic::Date Leer_Ultima_Fecha(Program& program) {
    data::Recordset& rs = Reejecutar(program, "C_Ultima_Fecha");
    if (rs.Eof()) {
        return basic::Date();
    }
    return rs.Fields("Fecha").AsDate().DatePart();
}

} // namespace core
