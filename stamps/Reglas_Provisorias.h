#pragma once
// TO BE REPLACED by the registry's shared entry-field rules (registry/Reglas_de_Ingreso.h) once
// they are in the program: the three key filters and the model-year box of the stamp-duty
// screens, with the same behaviour and names, kept private to these screens until then.

#include "platform/forms/Forms.h"

namespace core {
class Program;
}

namespace stamps::provisorio {

// Digits and backspace pass; any other key is dropped.
void Filtro_Solo_Digitos(forms::TextBox& caja);
// Every key becomes its capital.
void Filtro_Mayusculas(forms::TextBox& caja);
// Digits, backspace and the comma pass; a point becomes a comma; any other key is dropped.
void Filtro_Decimal(forms::TextBox& caja);

// The model-year check on leaving the box: an empty box becomes "0"; 0-19 become 2000-2019 and
// 20-99 1920-1999; a year below 1900, after the current one or not a number is refused with
// "El Año es incorrecto" (critical, title "error"), its text selected and the focus back.
bool Verificar_Anio(core::Program& program, forms::TextBox& caja);

} // namespace stamps::provisorio
