#pragma once
// Entry rules the fax screens of the collection share beyond the office-wide ones of the
// registry: an amount box rewritten as "#####0.00" when left, and a box whose whole text is
// selected when entered.

#include "platform/basic/Currency.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Forms.h"

#include <optional>
#include <string>

namespace collection {

inline constexpr const char* kMontoInvalido = "Monto inválido";

// Leaving an amount box: a number is rewritten as "#####0.00" (decimal comma, no thousands
// separator); anything else not empty gives "Monto inválido" (title "Error") and the focus goes
// back; an empty box stays empty.
void Regla_Monto(forms::Form& form, forms::TextBox& caja, bool admiteNegativo);

// Entering the box selects its whole text.
void Seleccionar_al_Entrar(forms::TextBox& caja);

// The amount a box holds (decimal comma; blanks around it ignored); nothing when it is not one.
std::optional<basic::Currency> Monto_de(const forms::TextBox& caja, bool admiteNegativo);

// A stored amount as a box shows it when loaded: a plain number with a decimal comma and no fixed
// decimals ("25,5"); an empty amount shows (and is paid) as 0.
std::string Texto_Monto(const data::Field& campo);
// A stored amount, 0 when empty.
basic::Currency Monto_Guardado(const data::Field& campo);

} // namespace collection
