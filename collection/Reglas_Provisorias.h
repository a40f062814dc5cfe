#pragma once
// PROVISIONAL: the entry-field rules these screens need (digits-only and upper-case key filters,
// the year box), kept private to the collection screens until the shared entry-field rules of
// the registry are available; they are then to be replaced by those, call for call (same names
// and parameters).

#include "platform/forms/Forms.h"

#include <functional>

namespace core {
class Program;
}

namespace collection::reglas {

inline constexpr const char* kAnioIncorrecto = "El Año es incorrecto";

using Manejador_Tecla = std::function<void(int& KeyAscii)>;

int Tecla_Solo_Digitos(int tecla);
int Tecla_Mayusculas(int tecla);
void Filtro_Solo_Digitos(forms::TextBox& caja, Manejador_Tecla luego = {});
void Filtro_Mayusculas(forms::TextBox& caja, Manejador_Tecla luego = {});

struct Opciones_Anio {
    bool vacioEsAnioActual = false;
    std::function<void()> luego{};
};

// Completes two digits (0-19 -> 20xx, 20-99 -> 19xx) and accepts 1900 to the current year; any
// other text (also one pasted that is no number) is refused with "El Año es incorrecto"
// (critical, "error"), its text selected and the focus back.
bool Verificar_Anio(core::Program& program, forms::TextBox& caja, bool vacioEsAnioActual = false);
void Regla_Anio(core::Program& program, forms::TextBox& caja, Opciones_Anio opciones = {});

void Volver_a_la_Caja(forms::TextBox& caja);

} // namespace collection::reglas
