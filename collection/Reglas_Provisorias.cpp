/*
 * Filters keys as they are typed and checks the year when its box loses the focus. The Filtro
 * functions and Regla_Anio only install handlers on a box; the Tecla functions and Verificar_Anio
 * do the work and can also be called directly. A screen adds its own step through `luego`, which
 * runs only after the key or year is accepted.
 */
#include "collection/Reglas_Provisorias.h"

#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/basic/Text.h"
#include "platform/forms/Text.h"

#include <charconv>
#include <string>

namespace collection::reglas {

int Tecla_Solo_Digitos(int tecla) {
    // Zero drops the key; backspace must pass or the clerk could not correct a digit.
    return (tecla >= '0' && tecla <= '9') || tecla == forms::vbKeyBack ? tecla : 0;
}

int Tecla_Mayusculas(int tecla) {
    // Codes below 32 are control keys such as backspace and pass unchanged.
    return tecla < 32 ? tecla : static_cast<int>(basic::UCaseChar(static_cast<char32_t>(tecla)));
}

void Filtro_Solo_Digitos(forms::TextBox& caja, Manejador_Tecla luego) {
    caja.KeyPress = [luego = std::move(luego)](int& tecla) {
        tecla = Tecla_Solo_Digitos(tecla);
        if (tecla != 0 && luego) {
            luego(tecla);
        }
    };
}

void Filtro_Mayusculas(forms::TextBox& caja, Manejador_Tecla luego) {
    caja.KeyPress = [luego = std::move(luego)](int& tecla) {
        tecla = Tecla_Mayusculas(tecla);
        if (tecla != 0 && luego) {
            luego(tecla);
        }
    };
}

void Volver_a_la_Caja(forms::TextBox& caja) {
    caja.SetSelStart(0);
    caja.SetSelLength(forms::CharCount(caja.Text()));
    caja.SetFocus();
}

bool Verificar_Anio(core::Program& program, forms::TextBox& caja, bool vacioEsAnioActual) {
    const int actual = basic::Year(core::Fecha_Hoy(program));
    std::string texto = basic::Trim(caja.Text());
    if (texto.empty()) {
        // "0" goes through the completion below and becomes 2000.
        texto = vacioEsAnioActual ? std::to_string(actual) : "0";
    }
    long n = -1;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    // The whole text must be consumed, so "19a" is refused although it starts with digits.
    const bool numero = error == std::errc() && fin == texto.data() + texto.size();
    if (numero) {
        // For example 7 becomes 2007 and 85 becomes 1985, while 150 is left alone and fails the
        // range check.
        if (n < 20) {
            n += 2000;
        } else if (n < 100) {
            n += 1900;
        }
        caja.SetText(std::to_string(n));
    }
    if (!numero || n < 1900 || n > actual) {
        program.Host().MsgBox(kAnioIncorrecto, forms::MsgBoxStyle::Critical, "error");
        Volver_a_la_Caja(caja);
        return false;
    }
    return true;
}

void Regla_Anio(core::Program& program, forms::TextBox& caja, Opciones_Anio opciones) {
    // The handler keeps references to `program` and `caja`, so both must outlive it.
    caja.LostFocus = [&program, &caja, opciones = std::move(opciones)] {
        if (Verificar_Anio(program, caja, opciones.vacioEsAnioActual) && opciones.luego) {
            opciones.luego();
        }
    };
}

} // namespace collection::reglas
