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
// guard's rule meanwhile), and within a transaction with it. A clerk's action reads its moment
// once, before its writes (`Momento_de_la_Accion`), and stamps the rows inside its transaction.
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

// Today (a date with no time). The first call of a day stores the date under code 4 and keeps it
// in `Fecha_Cache`; later calls of the same day answer from the cache without the database.
basic::Date Fecha_Hoy(Program& program);

// Now, as a time of day on the zero date. Stores the time under code 14 when a transaction is
// open, when the day changed, or when the last stamp is a minute old or more; when the day differs
// from the stored one it goes through the date's guard and accepts any time.
basic::Date Hora_Actual(Program& program);

// The date stored under code 4; the zero date when the row is missing.
basic::Date Leer_Ultima_Fecha(Program& program);

// The moment of one clerk's action, read once through the guard (its refusals included) before
// anything is written, and stored nowhere yet. While it lives, `Fecha_Hoy` and `Hora_Actual`
// answer this moment without reading the clock or the database, so every row of the action
// carries the same date and time and no refusal can arise among its writes. `Sellar` writes the
// clock's rows inside the action's transaction. An action inside another takes the outer moment.
class Momento_de_la_Accion {
public:
    explicit Momento_de_la_Accion(Program& program);
    ~Momento_de_la_Accion();
    Momento_de_la_Accion(const Momento_de_la_Accion&) = delete;
    Momento_de_la_Accion& operator=(const Momento_de_la_Accion&) = delete;

    basic::Date Fecha() const { return fecha_; }
    basic::Date Hora() const { return hora_; }
    // The clock's rows (codes 4 and 14) take this moment; call it inside the action's transaction.
    void Sellar();

private:
    Program& program_;
    basic::Date fecha_;
    basic::Date hora_;
    bool propio_ = false;
};

} // namespace core
