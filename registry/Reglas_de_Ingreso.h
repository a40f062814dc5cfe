#pragma once
// The input rules every entry screen of the office shares, each attached to its boxes by one
// call, with the screen's own parameters:
//
//   Filtro_Solo_Digitos(txtNroDoc);                      // digits and backspace only
//   Filtro_Mayusculas(txtDominio, [this](int& k) {...}); // capitals; the screen's own key after
//   Filtro_Decimal(txtInteres, true);                    // "." becomes ","; "-" passes here
//   Regla_Anio(program, txtModAnio, {.luego = [this] { Controlar_Registro(); }});
//   Grupo_Importes grupo(program, {{&txtIntFin, true}, {&txtImpuesto, false}}, Lbl_Total);
//
// Key filters act on each key and never report; pasted text goes through them character by
// character, as if typed: what a filter refuses is left out ("-100" pasted where no minus passes
// becomes "100"), letters pasted into an upper-case box become capitals. Text that still cannot
// be read (a filter lets "1,2,3" through) is refused when its box is left: nothing is summed or
// kept from it.

#include "platform/basic/Currency.h"
#include "platform/forms/Forms.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
class Program;
}

namespace registry {

inline constexpr const char* kAnioIncorrecto = "El Año es incorrecto";
inline constexpr const char* kImporteIncorrecto = "El importe ingresado es incorrecto";
// How every amount is written back into its box and its total.
inline constexpr const char* kFormatoImporte = "###,###,###,##0.00";

// ---- Reading numbers ----

// An amount as the clerk types it, with the Spanish rules whatever the host's setting: digits,
// optionally points between thousands in groups of three ("1.234.567"), at most one decimal
// comma, and a leading minus only where `admiteNegativo`. Blanks around it are ignored. Nothing
// for anything else ("1,2,3", "12.5", "1.23,4", "5-", "") or beyond the currency range.
std::optional<basic::Currency> Leer_Importe(std::string_view texto, bool admiteNegativo = false);
// A whole number without sign by the same rules (no comma); nothing when malformed or too large.
std::optional<std::int64_t> Leer_Entero(std::string_view texto);

// ---- Key filters: what a typed key becomes (0: discarded) ----

// The keys that every filter lets through: backspace, and Escape so that the form's way out is
// reached from any box.
bool Tecla_de_Control_Admitida(int tecla);

int Tecla_Solo_Digitos(int tecla);
int Tecla_Mayusculas(int tecla);
int Tecla_Decimal(int tecla, bool admiteMenos = false);

// Attach a filter to the box's KeyPress. `luego`, when given, is the screen's own KeyPress and
// runs after the filter with the key that passed (Enter starting the screen's action ...).
using Manejador_Tecla = std::function<void(int& KeyAscii)>;
void Filtro_Solo_Digitos(forms::TextBox& caja, Manejador_Tecla luego = {});
void Filtro_Mayusculas(forms::TextBox& caja, Manejador_Tecla luego = {});
void Filtro_Decimal(forms::TextBox& caja, bool admiteMenos = false, Manejador_Tecla luego = {});

// ---- Year box ----

struct Opciones_Anio {
    // What an empty box becomes first: "0" (so it ends as 2000) or the current year.
    bool vacioEsAnioActual = false;
    // The screen's own checks of an accepted year.
    std::function<void()> luego{};
};

// The check run when the box is left: completes two digits (0-19 -> 20xx, 20-99 -> 19xx),
// refuses a year below 1900 or after the current one (or a text that is not a year) with
// "El Año es incorrecto", its text selected and the focus back. True when accepted.
bool Verificar_Anio(core::Program& program, forms::TextBox& caja, bool vacioEsAnioActual = false);
// Attaches the check to the box's LostFocus; `luego` runs only after an accepted year.
void Regla_Anio(core::Program& program, forms::TextBox& caja, Opciones_Anio opciones = {});

// ---- Amount group ----

struct Caja_Importe {
    forms::TextBox* caja = nullptr;
    // An empty box becomes "0,00" (otherwise it stays empty and counts 0).
    bool vacioEsCero = false;
    // A negative amount is accepted (the box whose decimal filter lets "-" through).
    bool admiteNegativo = false;
};

// Boxes whose amounts add up to a total label: leaving any of them writes each one and the
// total in the office's format. Each amount is taken to the cent (basic::RoundToCent) and the
// total adds those cent values, so that the boxes add up to the total they show. A box that
// cannot be read is refused ("El importe ingresado es incorrecto") and the group is left as it
// was.
class Grupo_Importes {
public:
    Grupo_Importes(core::Program& program, std::vector<Caja_Importe> cajas, forms::Label& total);
    Grupo_Importes(const Grupo_Importes&) = delete;
    Grupo_Importes& operator=(const Grupo_Importes&) = delete;

    // Recomputes the group as on leaving a box; false (after the refusal) when a box is malformed.
    bool Recalcular();
    // The amount of a box of the group as it stands, at the cent (0 when empty); nothing when
    // malformed.
    std::optional<basic::Currency> Importe(const forms::TextBox& caja) const;
    // The total of the group as it stands; nothing when a box is malformed.
    std::optional<basic::Currency> Total() const;

private:
    const Caja_Importe& Buscar(const forms::TextBox& caja) const;

    core::Program& program_;
    std::vector<Caja_Importe> cajas_;
    forms::Label& total_;
};

// An amount in the office's format ("1.234,50").
std::string Formato_Importe(basic::Currency importe);

// Puts the focus back in a refused box with its whole text selected.
void Volver_a_la_Caja(forms::TextBox& caja);

} // namespace registry
