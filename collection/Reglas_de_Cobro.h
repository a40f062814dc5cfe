#pragma once
// Entry rules the fax screens of the collection share beyond the office-wide ones of the
// registry: an amount box rewritten as "#####0.00" when left, and a box whose whole text is
// selected when entered; and how the collection's screens read and write stored amounts and
// dates.

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Forms.h"

#include <cstdint>
#include <optional>
#include <string>

namespace collection {

inline constexpr const char* kMontoInvalido = "Monto inválido";

// Leaving an amount box: a number is rewritten as "#####0.00" (decimal comma, no thousands
// separator); anything else not empty gives "Monto inválido" (title "Error") and the focus goes
// back; an empty box stays empty.
void Regla_Monto(forms::Form& form, forms::TextBox& caja, bool admiteNegativo);

// The box holds nothing but blanks.
bool En_Blanco(const forms::TextBox& caja);
// A box of digits as a whole number (blanks around it ignored); nothing when blank or not one.
std::optional<std::int64_t> Entero(const forms::TextBox& caja);

// Entering the box selects its whole text.
void Seleccionar_al_Entrar(forms::TextBox& caja);

// The amount a box holds (decimal comma; blanks around it ignored); nothing when it is not one.
std::optional<basic::Currency> Monto_de(const forms::TextBox& caja, bool admiteNegativo);

// A stored amount as an amount box shows it when loaded: at the cent, as a box left after typing
// ("#####0.00": "25,50"); an empty amount shows (and is paid) as 0,00.
std::string Texto_Monto(const data::Field& campo);
// A stored amount, 0 when empty.
basic::Currency Monto_Guardado(const data::Field& campo);
// A stored amount as it is charged and printed: at the cent, half to even; 0 when empty.
basic::Currency Monto_al_Centavo(const data::Field& campo);
// A stored date; nothing when empty.
std::optional<basic::Date> Fecha_Guardada(const data::Value& valor);
// A date as it is stored: empty (Null) when there is none.
data::Value Fecha_o_Vacia(const std::optional<basic::Date>& fecha);

} // namespace collection
