#pragma once
// The guarded clock: the office's current date (`Fecha_Hoy`) and time stamp (`Hora_Actual`).
// Every date the program stores or compares and every time of an operation log comes from here,
// never from the system clock directly, so that dates in the database never go backwards: both
// refuse a system clock earlier than the last date and time they handed out (kept in
// `Parametros`, codes 4 and 14, and in memory for the run).
//
// While the program is starting (`Iniciando`), a refusal ends the program after its message;
// afterwards the message is repeated after every OK until the clock is corrected.
//
// The clock's rows cost no commit of their own where it can be helped: the date is written once a
// day; the time, read outside any write, at most once a minute (the reading in memory keeps the
// guard's rule meanwhile). A clerk's action reads its moment once, before its writes, and
// stamps the rows inside its transaction (core/Accion.h).
//
// A missing row 4 or 14 cannot be guarded: the call fails with error 3021 and a description that
// names the row, and the caller's operation is abandoned (the start-up reports it in its message).

#include "platform/basic/Date.h"

namespace core {

class Program;

// The message of a date set back (it ends in one blank) and of a time set back (it does not).
inline constexpr const char* kMensajeFechaAtrasada =
    "Hay problemas con la Fecha/Hora del sistema. ¡Corríjala! ";
inline constexpr const char* kMensajeHoraAtrasada =
    "Hay problemas con la Fecha/Hora del sistema. ¡Corríjala!";

// The moment of one clerk's action: its date and its time of day, read once through the guard
// when the action starts and passed to whatever stamps or dates a row of it.
struct Momento {
    basic::Date Fecha; // the date, with no time
    basic::Date Hora;  // the time of day, on the zero date
};

// The guarded clock of one run, owned by the program (`Program::Reloj`): besides the rows 4 and 14
// it keeps in memory the date it last handed out (`Fecha_Cache`), its latest reading (a clock set
// back below it is refused even before the rows catch up) and the moment it last stamped.
//
// A new day's first reading, whether it asks for the date or for the time, stores the date and
// the time together (one commit, or part of the transaction under way), so that yesterday's time
// never bounds today's.
class Reloj_Vigilado {
public:
    explicit Reloj_Vigilado(Program& program) : program_(program) {}
    Reloj_Vigilado(const Reloj_Vigilado&) = delete;
    Reloj_Vigilado& operator=(const Reloj_Vigilado&) = delete;

    // Today (a date with no time). Within a day already stored, answered from the cache without
    // the database after its first reading.
    basic::Date Fecha_Hoy();
    // Now, as a time of day on the zero date. Stores the time under code 14 when the last stamp
    // is a minute old or more, and with it the date on a new day.
    basic::Date Hora_Actual();
    // The date and time through the guard (its refusals included); nothing is written.
    Momento Leer_Momento();
    // The clock's rows (codes 4 and 14) take the moment; inside the caller's transaction.
    void Sellar(const Momento& momento);

    basic::Date Fecha_Cache() const { return fechaCache_; }
    void Fijar_Fecha_Cache(basic::Date fecha) { fechaCache_ = fecha; }
    // What a new start knows: nothing of this run's readings.
    void Olvidar();
    // The clock's part of a start: this run's readings forgotten, the clock read through the
    // guard (a new day's date and time stored), and the stored date kept as today's.
    void Iniciar();

private:
    void Recordar(const Momento& momento);

    Program& program_;
    basic::Date fechaCache_;
    basic::Date ultimaLectura_;
    basic::Date ultimoSello_;
};

// The program's clock (`Program::Reloj`), as the screens call it.
basic::Date Fecha_Hoy(Program& program);
basic::Date Hora_Actual(Program& program);

// The date stored under code 4; the zero date when the row is missing.
basic::Date Leer_Ultima_Fecha(Program& program);

} // namespace core
