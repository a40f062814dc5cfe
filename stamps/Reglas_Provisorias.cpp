/*
 * Supplies key filters and a model-year check for text boxes. The filters work on each key as it
 * arrives and drop it by setting its code to 0, while Verificar_Anio judges the finished text and
 * may rewrite it.
 */
#include "stamps/Reglas_Provisorias.h"

#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/basic/Text.h"
#include "platform/forms/Keys.h"
#include "stamps/Sellos.h"

#include <string>

namespace stamps::provisorio {

namespace {

bool Es_Digito(int tecla) {
    return tecla >= '0' && tecla <= '9';
}

} // namespace

void Filtro_Solo_Digitos(forms::TextBox& caja) {
    caja.KeyPress = [](int& tecla) {
        if (!Es_Digito(tecla) && tecla != forms::vbKeyBack) {
            tecla = 0;
        }
    };
}

void Filtro_Mayusculas(forms::TextBox& caja) {
    caja.KeyPress = [](int& tecla) {
        // Only positive codes are converted; a negative one would turn into a huge character value
        // in the unsigned cast.
        if (tecla > 0) {
            tecla = static_cast<int>(basic::UCaseChar(static_cast<char32_t>(tecla)));
        }
    };
}

void Filtro_Decimal(forms::TextBox& caja) {
    caja.KeyPress = [](int& tecla) {
        // Converted before the test below, which would otherwise drop the point.
        if (tecla == '.') {
            tecla = ',';
        }
        if (!Es_Digito(tecla) && tecla != ',' && tecla != forms::vbKeyBack) {
            tecla = 0;
        }
    };
}

// Rewrites the box before judging the range, so a refused short year is shown expanded: if the
// current year is 2010, "15" becomes "2015" and is refused. A blank box passes through "0" and
// ends as 2000.
bool Verificar_Anio(core::Program& program, forms::TextBox& caja) {
    const int anioActual = basic::Year(core::Fecha_Hoy(program));
    if (basic::Trim(caja.Text()).empty()) {
        caja.SetText("0");
    }
    std::optional<std::int32_t> anio = Leer_Entero(caja.Text());
    if (anio) {
        if (*anio < 20) {
            *anio += 2000;
        } else if (*anio < 100) {
            *anio += 1900;
        }
        caja.SetText(std::to_string(*anio));
    }
    if (!anio || *anio < 1900 || *anio > anioActual) {
        program.Host().MsgBox("El Año es incorrecto", forms::MsgBoxStyle::Critical, "error");
        caja.SetSelStart(0);
        caja.SetSelLength(static_cast<int>(basic::Len(caja.Text())));
        caja.SetFocus();
        return false;
    }
    return true;
}

} // namespace stamps::provisorio
