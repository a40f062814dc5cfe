/*
 * Reads numbers typed with decimal commas and thousands points, filters keys, and checks year and
 * amount boxes when they are left. Both number readers share one parser, which splits the text and
 * refuses bad grouping before a value is built. The filters work one key at a time and cannot
 * judge a whole text, so the checks on leaving read it again. An amount group reads its boxes
 * afresh from their text on each call and keeps no amounts between calls.
 */
#include "registry/Reglas_de_Ingreso.h"

#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/basic/Date.h"
#include "platform/basic/Format.h"
#include "platform/basic/Text.h"
#include "platform/forms/Text.h"

#include <limits>
#include <stdexcept>

namespace registry {

namespace {

bool Es_Digito(char c) {
    return c >= '0' && c <= '9';
}

// The integer part: plain digits, or 1 to 3 digits followed by groups of ".ddd". The digits
// without the points; nothing when the points are misplaced.
std::optional<std::string> Parte_Entera(std::string_view texto) {
    std::string digitos;
    // Without points any run of digits passes, even an empty one; `Partir` decides whether that is
    // acceptable, since ",5" has no integer digits.
    if (texto.find('.') == std::string_view::npos) {
        for (char c : texto) {
            if (!Es_Digito(c)) {
                return std::nullopt;
            }
        }
        return std::string(texto);
    }
    std::size_t grupo = 0; // digits of the group being read
    bool primero = true;
    for (char c : texto) {
        if (c == '.') {
            // Runs at each point, on the group just closed: "1.23.456" fails at the second point
            // because its group holds two digits.
            if ((primero && (grupo == 0 || grupo > 3)) || (!primero && grupo != 3)) {
                return std::nullopt;
            }
            primero = false;
            grupo = 0;
        } else if (Es_Digito(c)) {
            digitos += c;
            ++grupo;
        } else {
            return std::nullopt;
        }
    }
    // The last group has no point after it to trigger the test above, so it is tested here:
    // "1.234" gives "1234", "12.5" gives nothing.
    if (grupo != 3) {
        return std::nullopt;
    }
    return digitos;
}

// Text, blanks removed, split into sign, integer digits and decimal digits.
struct Numero {
    bool negativo = false;
    std::string entero;
    std::string decimales;
};

// With both options on, "-1.234,5" gives negativo, "1234" and "5". Only the outer blanks are
// trimmed, so "- 5" is refused when the blank reaches the digit test.
std::optional<Numero> Partir(std::string_view texto, bool admiteNegativo, bool admiteComa) {
    std::string t = basic::Trim(texto);
    Numero n;
    std::string_view resto = t;
    if (!resto.empty() && resto.front() == '-') {
        if (!admiteNegativo) {
            return std::nullopt;
        }
        n.negativo = true;
        resto.remove_prefix(1);
    }
    const std::size_t coma = resto.find(',');
    std::string_view entero = resto.substr(0, coma);
    if (coma != std::string_view::npos) {
        if (!admiteComa) {
            return std::nullopt;
        }
        n.decimales = std::string(resto.substr(coma + 1));
        for (char c : n.decimales) {
            if (!Es_Digito(c)) {
                return std::nullopt; // a second comma, a point or a sign after the comma
            }
        }
    }
    const std::optional<std::string> digitos = Parte_Entera(entero);
    // One side of the comma may be empty, so ",5" and "5," both pass; ",", "-" and an empty text
    // have no digits at all and are refused.
    if (!digitos || (digitos->empty() && n.decimales.empty())) {
        return std::nullopt;
    }
    n.entero = *digitos;
    return n;
}

} // namespace

std::optional<basic::Currency> Leer_Importe(std::string_view texto, bool admiteNegativo) {
    const std::optional<Numero> n = Partir(texto, admiteNegativo, true);
    if (!n) {
        return std::nullopt;
    }
    // The digits are well formed; the runtime's reading rounds and checks the range.
    const std::string normal = (n->negativo ? "-" : "") + (n->entero.empty() ? "0" : n->entero) +
                               (n->decimales.empty() ? "" : "," + n->decimales);
    // The points are gone and a missing integer part is filled in: ",5" is parsed as "0,5" and
    // "-1.234,5" as "-1234,5".
    return basic::Currency::Parse(normal);
}

std::optional<std::int64_t> Leer_Entero(std::string_view texto) {
    const std::optional<Numero> n = Partir(texto, false, false);
    if (!n || n->entero.empty()) {
        return std::nullopt;
    }
    std::int64_t valor = 0;
    for (char c : n->entero) {
        // Tested before multiplying, because signed overflow is undefined. At 922337203685477580 a
        // next digit 7 still fits, giving the largest value, and an 8 is refused.
        if (valor > (std::numeric_limits<std::int64_t>::max() - (c - '0')) / 10) {
            return std::nullopt;
        }
        valor = valor * 10 + (c - '0');
    }
    return valor;
}

// ---- Key filters ----

bool Tecla_de_Control_Admitida(int tecla) {
    return tecla == forms::vbKeyBack || tecla == forms::vbKeyEscape;
}

int Tecla_Solo_Digitos(int tecla) {
    return (tecla >= '0' && tecla <= '9') || Tecla_de_Control_Admitida(tecla) ? tecla : 0;
}

int Tecla_Mayusculas(int tecla) {
    // Zero and negative codes are returned untouched; a negative one would become a huge character
    // code in the cast.
    if (tecla <= 0) {
        return tecla;
    }
    return static_cast<int>(basic::UCaseChar(static_cast<char32_t>(tecla)));
}

int Tecla_Decimal(int tecla, bool admiteMenos) {
    // A typed point always means the decimal comma, so thousands points cannot be typed; they come
    // from `Formato_Importe`, and `Leer_Importe` accepts them back.
    if (tecla == '.') {
        return ',';
    }
    if ((tecla >= '0' && tecla <= '9') || tecla == ',' || Tecla_de_Control_Admitida(tecla)) {
        return tecla;
    }
    // The caret position is unknown here, so a minus passes anywhere; "5-" is refused later, when
    // the text is read.
    return tecla == '-' && admiteMenos ? tecla : 0;
}

namespace {

void Filtrar(forms::TextBox& caja, std::function<int(int)> filtro, Manejador_Tecla luego) {
    caja.KeyPress = [filtro = std::move(filtro), luego = std::move(luego)](int& KeyAscii) {
        KeyAscii = filtro(KeyAscii);
        // A discarded key never reaches the screen's handler. A key that passed is handed over by
        // reference, so the handler can still change it or set it to 0.
        if (KeyAscii != 0 && luego) {
            luego(KeyAscii);
        }
    };
}

} // namespace

void Filtro_Solo_Digitos(forms::TextBox& caja, Manejador_Tecla luego) {
    Filtrar(caja, Tecla_Solo_Digitos, std::move(luego));
}

void Filtro_Mayusculas(forms::TextBox& caja, Manejador_Tecla luego) {
    Filtrar(caja, Tecla_Mayusculas, std::move(luego));
}

void Filtro_Decimal(forms::TextBox& caja, bool admiteMenos, Manejador_Tecla luego) {
    Filtrar(
        caja, [admiteMenos](int tecla) { return Tecla_Decimal(tecla, admiteMenos); },
        std::move(luego));
}

void Volver_a_la_Caja(forms::TextBox& caja) {
    caja.SetSelStart(0);
    caja.SetSelLength(forms::CharCount(caja.Text()));
    caja.SetFocus();
}

// ---- Year box ----

bool Verificar_Anio(core::Program& program, forms::TextBox& caja, bool vacioEsAnioActual) {
    const int anioActual = basic::Year(core::Fecha_Hoy(program));
    // The "0" written here goes through the completion below and ends as 2000.
    if (basic::Trim(caja.Text()).empty()) {
        caja.SetText(vacioEsAnioActual ? std::to_string(anioActual) : "0");
    }
    std::optional<std::int64_t> anio = Leer_Entero(caja.Text());
    if (anio) {
        // 19 becomes 2019 and 20 becomes 1920. A three-digit number such as 150 is left alone and
        // fails the range check.
        if (*anio < 20) {
            *anio += 2000;
        } else if (*anio < 100) {
            *anio += 1900;
        }
        // Written before the range check, so a refused year is shown completed; a text that could
        // not be read stays as typed.
        caja.SetText(std::to_string(*anio));
    }
    if (!anio || *anio < 1900 || *anio > anioActual) {
        program.Host().MsgBox(kAnioIncorrecto, forms::MsgBoxStyle::Critical, "error");
        Volver_a_la_Caja(caja);
        return false;
    }
    return true;
}

void Regla_Anio(core::Program& program, forms::TextBox& caja, Opciones_Anio opciones) {
    // The handler keeps references to the program and the box, so both must outlive it; the
    // options are moved into it.
    caja.LostFocus = [&program, &caja, opciones = std::move(opciones)] {
        if (Verificar_Anio(program, caja, opciones.vacioEsAnioActual) && opciones.luego) {
            opciones.luego();
        }
    };
}

// ---- Amount group ----

std::string Formato_Importe(basic::Currency importe) {
    return basic::Format(importe, kFormatoImporte);
}

// The handlers hold `this`, so the group must stay in place and outlive their use. The box
// pointers must not be null. Nothing is calculated here: the total's caption is first written by
// `Recalcular`.
Grupo_Importes::Grupo_Importes(core::Program& program, std::vector<Caja_Importe> cajas,
                               forms::Label& total)
    : program_(program), cajas_(std::move(cajas)), total_(total) {
    for (const Caja_Importe& c : cajas_) {
        c.caja->LostFocus = [this] { Recalcular(); };
    }
}

// Boxes are matched by address. A box outside the group throws, which keeps that mistake apart
// from the empty result of a malformed amount.
const Caja_Importe& Grupo_Importes::Buscar(const forms::TextBox& caja) const {
    for (const Caja_Importe& c : cajas_) {
        if (c.caja == &caja) {
            return c;
        }
    }
    throw std::invalid_argument("La caja " + caja.Name() + " no es del grupo de importes");
}

std::optional<basic::Currency> Grupo_Importes::Importe(const forms::TextBox& caja) const {
    const Caja_Importe& c = Buscar(caja);
    // Blank text has to be caught first, since `Leer_Importe` returns nothing for it and the box
    // would count as malformed.
    if (basic::Trim(caja.Text()).empty()) {
        return basic::Currency();
    }
    const std::optional<basic::Currency> importe = Leer_Importe(caja.Text(), c.admiteNegativo);
    if (!importe) {
        return std::nullopt;
    }
    // Rounded before adding: two boxes of "1,004" count 1,00 each and total 2,00, where adding
    // first would give 2,008 and show 2,01.
    return basic::RoundToCent(*importe);
}

std::optional<basic::Currency> Grupo_Importes::Total() const {
    basic::Currency total;
    for (const Caja_Importe& c : cajas_) {
        const std::optional<basic::Currency> importe = Importe(*c.caja);
        if (!importe) {
            return std::nullopt;
        }
        total += *importe;
    }
    return total;
}

bool Grupo_Importes::Recalcular() {
    // Every box is read first, so that a malformed one leaves the whole group as it was.
    for (const Caja_Importe& c : cajas_) {
        // Stops at the first malformed box in the group's order, which may not be the one just
        // left; the focus goes there.
        if (!Importe(*c.caja)) {
            program_.Host().MsgBox(kImporteIncorrecto, forms::MsgBoxStyle::Critical, "Error");
            Volver_a_la_Caja(*c.caja);
            return false;
        }
    }
    basic::Currency total;
    for (const Caja_Importe& c : cajas_) {
        if (!basic::Trim(c.caja->Text()).empty()) {
            // The dereference relies on the first pass having read this box. Its text is replaced
            // only afterwards, with a form that reads back to the same cents.
            const basic::Currency importe = *Importe(*c.caja);
            total += importe;
            c.caja->SetText(Formato_Importe(importe));
        } else if (c.vacioEsCero) {
            c.caja->SetText(Formato_Importe(basic::Currency()));
        }
    }
    total_.SetCaption(Formato_Importe(total));
    return true;
}

} // namespace registry
