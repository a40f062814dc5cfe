#pragma once
// The guarded clock: the office's current date (`Fecha_Hoy`) and time stamp (`Hora_Actual`).
// Every date the program stores or compares and every time of an operation log comes from here,
// never from the system clock directly, so that dates in the database never go backwards: both
// refuse a system clock earlier than the last date and time they handed out (kept in
// `Parametros`, codes 4 and 14).
//
// While the program is starting (`Iniciando`), a refusal ends the program after its message;
// afterwards the message is repeated after every OK until the clock is corrected. While the host
// holds the messages (writes under way, see forms::Host::WithMessagesHeld) the refusal is kept
// with them and ends the action (forms::ActionEnded): its writes are rolled back, the clerk sees
// the held messages and the refusal once, and the next try asks the clock again.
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

// Now, as a time of day on the zero date. Stores the time under code 14 on every call; when the
// day differs from the stored one it goes through `Fecha_Hoy` and accepts any time.
basic::Date Hora_Actual(Program& program);

// The date stored under code 4; the zero date when the row is missing.
basic::Date Leer_Ultima_Fecha(Program& program);

} // namespace core
