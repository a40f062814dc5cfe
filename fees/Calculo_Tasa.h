#pragma once
// The registry fee of a new vehicle bought with an invoice, from what the fee slip form holds
// when the clerk presses "<< Calcular Tasa": the checks of the amounts and the date in their
// order, the base (the larger of valuation and invoice), the fee type's rate, the minimum fee and
// the dealer's exemption. Nothing is shown or stored here: the result is the total, or the first
// refusal with its message. Also the widening of a typed model year.
//
// Arithmetic as the office's program did it: the rate and the exemption are single precision,
// products and quotients double precision, each turned into currency (four decimals, half to
// even); the minimum applies before the exemption.

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"

#include <optional>
#include <string>
#include <variant>

namespace fees {

// The fee type last loaded into the form.
struct Tipo_Tasa {
    std::string clase;  // "A": a rate in percent
    std::string modo;   // "P", "T", "R" (empty counts as them)
    float alicuota = 0; // `Valor` of a class "A" type
};

// The form's boxes, as typed (a money text reads as the amount it shows).
struct Datos_Tasa {
    Tipo_Tasa tipo;
    bool conMarcaModelo = false; // both make and model codes are filled
    std::string tasacion, pactado, exento;
    basic::Date fechaOtorgamiento, hoy;
};

// The box a refusal sends the clerk back to (none: the form keeps its focus).
enum class Campo_Tasa { Ninguno, Pactado, Tasacion, Exento, Fecha_Otorgamiento };

struct Rechazo_Tasa {
    std::string texto;
    std::string titulo;
    Campo_Tasa campo = Campo_Tasa::Ninguno;
};

struct Resultado_Tasa {
    basic::Currency total;
    // The valuation box is emptied to "0" when no make/model was chosen.
    bool tasacionACero = false;
};

// The minimum fee: 0 stays 0, anything below 2 becomes 2.
basic::Currency Imp_minimo(basic::Currency vImp);

// The fee, or the first refusal. A fee type of a class other than "A" has no rate of its own
// and is refused rather than computed with a rate left from another type.
std::variant<Resultado_Tasa, Rechazo_Tasa> Calcular_Tasa(const Datos_Tasa& d);

// The model year as typed, widened ("" -> 2000, "5" -> 2005, "98" -> 1998, 150 stays 150);
// nothing when the text is not a whole number.
std::optional<int> Ampliar_Anio_Modelo(const std::string& texto);
// A model year is accepted from 1900 up to the current year.
bool Anio_Modelo_Valido(int anio, int anioActual);

} // namespace fees
