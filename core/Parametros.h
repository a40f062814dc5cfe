#pragma once
// The settings table `Parametros`: one row per numbered setting or counter, `Valor` always text.
//
// - `Leer_Parametro` reads a setting converted by its type letter (`Tipo`).
// - The readers with a default (`Leer_Parametro_Fecha`, `Leer_Monto_Fojas` ...) give the value
//   of the first row of a code, or their default (and, for some, a message) when it is missing.
// - The counters hand out the numbers of deposit slips, stamp-duty and fee slips and
//   remittances. Their numbers are 32-bit; a missing counter row is created on first use (the
//   first number is 1); two or more rows of one code are refused with a message naming the code,
//   and no number is handed out. Reading, adding one and storing a counter run in one
//   transaction; the message, when there is one, comes after it.
//
// Every function works on the shared recordset of `C_Parametros`.

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

namespace core {

class Program;

// The codes of `Parametros` the program uses.
namespace codigo_parametro {
inline constexpr std::int16_t kMontoMulta = 2;
inline constexpr std::int16_t kVersion = 3;
inline constexpr std::int16_t kUltimaFecha = 4;
inline constexpr std::int16_t kBoletaDepositoVehiculos = 6; // form A1125
inline constexpr std::int16_t kPorcentajeCondonacion = 7;
inline constexpr std::int16_t kFinMoratoria = 8;
inline constexpr std::int16_t kUltimoRemito = 9;
inline constexpr std::int16_t kBoletaDepositoSellos = 10; // form A1322
inline constexpr std::int16_t kMontoFojas = 12;
inline constexpr std::int16_t kAnioDeudaUnificada = 13;
inline constexpr std::int16_t kUltimaHora = 14;
inline constexpr std::int16_t kBoletaSellos = 15;
inline constexpr std::int16_t kInicioMoratoria = 16;
inline constexpr std::int16_t kDiasTolerancia = 17;
inline constexpr std::int16_t kBoletaTasas = 18;
inline constexpr std::int16_t kBoletaDepositoTasas = 19; // form A1601
} // namespace codigo_parametro

// ---------------------------------------------------------------------------------------------
// Leer_Parametro

// The value of a setting converted by its type letter, one alternative per kind of value:
//   std::monostate   empty: a type letter the program does not know
//   bool             "B" yes/no ("Verdadero"/"Falso", "True"/"False" or a number, 0 = no)
//   basic::Currency  "C" money, decimal comma
//   std::int16_t     "E" 16-bit whole number
//   std::int32_t     "L" 32-bit whole number
//   std::string      "S" text, as stored
//   basic::Date      "D" date, "dd/mm/yyyy"
using Valor_Parametro = std::variant<std::monostate, bool, basic::Currency, std::int16_t,
                                     std::int32_t, std::string, basic::Date>;

// Reads the row of `cod_parametro` and returns its `Valor` converted by its `Tipo`, which it
// also puts into `tipo`. With no row, `tipo` is "B" and the result false. A `Valor` that does
// not convert throws the conversion error (basic::TypeMismatchError, basic::OverflowError).
// With more than one row the first (in the order they were added) is read. The recordset of
// `C_Parametros` is left filtered on the code.
Valor_Parametro Leer_Parametro(Program& p, std::int16_t cod_parametro, std::string& tipo);

// Whether the value compares equal to False: a false yes/no, a zero number or amount, the zero
// date or the empty value. A text never does.
bool Es_Falso(const Valor_Parametro& valor);

// The value as money: yes/no as -1/0, numbers and dates by their value, a text read with the
// decimal comma (throws basic::TypeMismatchError when it is not a number); empty is 0.
basic::Currency A_Moneda(const Valor_Parametro& valor);

// ---------------------------------------------------------------------------------------------
// Readers with a default

// The `Valor` text of the first row of the code; nothing when the code has no row.
std::optional<std::string> Leer_Valor_Parametro(Program& p, std::int16_t codigo);

// The first row's `Valor` as a date ("dd/mm/yyyy"), a single-precision number (decimal comma)
// or a 16-bit whole number (rounded half to even); the default when the code has no row. A
// `Valor` that does not convert throws the conversion error.
basic::Date Leer_Parametro_Fecha(Program& p, std::int16_t codigo, basic::Date porDefecto);
float Leer_Parametro_Single(Program& p, std::int16_t codigo, float porDefecto);
std::int16_t Leer_Parametro_Entero(Program& p, std::int16_t codigo, std::int16_t porDefecto);

// The defaults of the moratorium settings (codes 7, 16 and 8), read at start-up.
inline constexpr float kPorcentajeCondonacionPorDefecto = 100.0F;
basic::Date Fecha_Inicio_Moratoria_Por_Defecto(); // 01/01/1900
basic::Date Fecha_Fin_Moratoria_Por_Defecto();    // 21/12/2150

// Code 12, the stamp-duty amount per page, through `Leer_Parametro`. No row, or a value equal
// to False (0): the message "Error, parámetro de monto por fojas no encontrado, se tomará 1$"
// (critical icon, title "error") and the amount 1.
basic::Currency Leer_Monto_Fojas(Program& p);

// Code 13, the last tax year of unified debt. The vehicle form and the make/model correction
// take 1993 when the row is missing, the certificate form 1992.
inline constexpr std::int16_t kAnioDeudaUnificadaVehiculos = 1993;
inline constexpr std::int16_t kAnioDeudaUnificadaCertificados = 1992;
std::int16_t Leer_Anio_Deuda_Unificada(Program& p, std::int16_t porDefecto);

// Code 17, the dossiers' tolerance in working days. No row, or a `Valor` that is no whole number:
// the warning "Debe solicitar a Rentas la actualización del Parametro de Periodo de Tolerancia"
// (exclamation icon, the program's title) and 5.
inline constexpr std::int16_t kDiasToleranciaPorDefecto = 5;
std::int16_t Leer_Dias_Tolerancia(Program& p);

// ---------------------------------------------------------------------------------------------
// Counters. Each gives the number handed out, or nothing when the code has more than one row
// (the message has then been shown and nothing was stored): the caller does not go on.

// The deposit-slip number of a weekly declaration: code 6 (vehicles, form A1125), 10 (stamp
// duty, form A1322) or 19 (fees, form A1601). With `Solo_Recupera_actual` the current number
// is read and nothing stored; otherwise the next number is stored and returned. A missing row
// is created with "1" and the call gives 1 (in either mode). Any other code throws
// std::invalid_argument.
std::optional<std::int32_t> Prox_Nro_Boleta(Program& p, std::int16_t codigo,
                                            bool Solo_Recupera_actual);

// The next stamp-duty slip number (code 15) and fee slip number (code 18); a missing row is
// created and the first number is 1.
std::optional<std::int32_t> Nuevo_Nro_Boleta_Sello(Program& p);
std::optional<std::int32_t> Nuevo_Nro_Boleta_Tasa(Program& p);

// The same two numbers taken inside the caller's transaction, which stores the slip with them.
// The number is above the counter, the highest slip number stored and the highest ever declared
// (closing a week removes its slips; a slip paid late is declared after higher ones), so that a
// counter left behind the slips, or missing, never hands out a number taken; with no row and no
// slip the first number is 1. A code with more than one row shows nothing there: it throws
// Contador_Repetido, and the caller shows its message (Avisar) once the transaction has been
// rolled back.
class Contador_Repetido : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    void Avisar(Program& p) const;
};
std::int32_t Nro_Boleta_Sello_en_Transaccion(Program& p);
std::int32_t Nro_Boleta_Tasa_en_Transaccion(Program& p);

// The remittance counter (code 9) as the remittance screen uses it: on opening the screen,
// `Crear_Contador_Remitos` creates the row when it is missing; a new remittance takes
// `Nuevo_Nro_Remito`, the last number plus 1 (the row is created first when missing). A missing
// row starts from the highest remittance stored in `Cab_Remitos_Solicitudes`, "0" when there is
// none, so that a new remittance never takes the number of one that exists.
void Crear_Contador_Remitos(Program& p);
std::optional<std::int32_t> Nuevo_Nro_Remito(Program& p);
// The first remittance of an office that has none: 1, stored as the counter whatever it held.
std::optional<std::int32_t> Primer_Nro_Remito(Program& p);
// The same numbers (`primero`: the first remittance) taken inside the caller's transaction, which
// adds the remittance's header with it; a next number is above both the counter and the highest
// remittance stored. A repeated code throws Contador_Repetido as above.
std::int32_t Nro_Remito_en_Transaccion(Program& p, bool primero);

} // namespace core
