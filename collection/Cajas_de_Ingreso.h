#pragma once
// Entry boxes that several payment screens share.
//
// The plate box: what is typed turns into capitals, and a box left with a text that is no plate
// (blanks only included) says so and takes the focus back; an empty box passes. Each screen gives
// its own message and title.
//
// The fine-number box of the fine screens: digits only; left with a number outside 21 to 39 it
// says so and takes the focus back; an empty box passes.

#include "platform/forms/Forms.h"

#include <optional>
#include <string>
#include <string_view>

namespace collection {

void Regla_Dominio(forms::TextBox& caja, std::string mensaje, std::string titulo);
void Regla_Nro_Multa(forms::TextBox& caja);

// The box holds a whole number (digits only, blanks around them ignored).
bool Es_Numero(std::string_view texto);
// The whole number a box holds (digits only, blanks around them ignored); nothing otherwise,
// also for more than `cifras` digits (more than the box takes).
std::optional<int> Numero_de(const forms::TextBox& caja, std::size_t cifras);

// The value of a date picker: the day it shows.
inline basic::Date Fecha_de(const forms::DatePicker& picker) {
    return picker.Value().value_or(picker.ShownDate());
}

} // namespace collection
