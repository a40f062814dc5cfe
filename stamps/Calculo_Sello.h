#pragma once
// The stamp duty of one act on a vehicle, from what the slip form holds when the clerk presses
// "<< Actualizar Importes": the checks of the form's inputs in their order, the duty by
// the act's calculation mode, the minimum duty, the fixed valuation of models before 1990, the
// exemption, the additional pages, the stamp paid on account, and the late interest with the
// moratorium. Nothing is shown or stored here: the result is the six amounts of the form's
// result boxes, or the first refusal with its message.
//
// Arithmetic as the office's program did it: the rate and the exemption are single precision,
// products and quotients double precision; the duty is turned into currency (four decimals,
// half to even) before the minimum. The parts of the slip (the duty and the pages after the
// exemption, the stamp on account, the interest) are then taken to the cent, half to even, and
// the interest base, the subtotal and the total add those cent values (basic::RoundToCent).

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/forms/Host.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace core {
class Program;
}

namespace stamps {

// Positions of the vehicle type list the duty depends on.
inline constexpr int kTipoNinguno = -1;
inline constexpr int kTipoAutomovil = 0;
inline constexpr int kTipoMoto = 6;

// The chosen act, as the act list set it up.
struct Acto_Sello {
    std::string clase;           // "A" a rate, "I" a fixed amount, "-" not taxed
    std::string modo;            // "P", "T", "R", "M", "I", "E", "X"
    float alicuota = 0;          // rate in percent (the last act of class "A" chosen)
    basic::Currency importeFijo; // the last act of class "I" chosen
    bool conFojas = false;
    basic::Currency montoPorFoja;
    int nroSello = 0;
};

// The form's boxes, as typed (a money text reads as the amount it shows).
struct Datos_Sello {
    Acto_Sello acto;
    std::string descMarca, descModelo;
    std::string modanio;
    int tipo = kTipoNinguno; // position of the vehicle type list
    bool elegir = true;      // make and model chosen from the catalogue
    std::string tasacion, pactado;
    bool subasta = false;
    std::string otorgantes, fojas, exento;
    basic::Date fechaOtorgamiento, fechaPago, hoy;
    bool selloACuenta = false;
    bool pagadoFuera = true;
    std::string importeACuenta, nroCaja;
    basic::Date fechaPagoACuenta;
};

// The box a refusal sends the clerk back to.
enum class Campo_Sello {
    Ninguno,
    Desc_Marca,
    Desc_Modelo,
    Tipo,
    Pactado,
    Tasacion,
    Otorgantes,
    Fojas,
    Exento,
    Fecha_Entrada,
    Fecha_Otorgamiento,
    Importe_a_Cuenta,
    Caja_a_Cuenta,
    Fecha_a_Cuenta,
};

struct Rechazo_Sello {
    std::string texto;
    forms::MsgBoxStyle estilo = forms::MsgBoxStyle::Critical;
    std::string titulo; // empty: the program's title
    Campo_Sello campo = Campo_Sello::Ninguno;
};

// The six result boxes: the duty and the pages after the exemption (at the cent, as doubles),
// then the amounts in currency.
struct Importes_Sello {
    double sello = 0;
    double fojas = 0;
    basic::Currency aCuenta, subtotal, interes, total;
};

struct Calculo_Sello {
    // The fixed valuation of an old model that the calculation put into the valuation box (also
    // when a later check refused).
    std::optional<basic::Currency> tasacion1990;
    // "No olvide especificar las fojas" is due before the outcome (no pages on an act with pages).
    bool avisoFojas = false;
    std::variant<Importes_Sello, Rechazo_Sello> resultado;

    bool Aceptado() const { return std::holds_alternative<Importes_Sello>(resultado); }
    const Importes_Sello& Importes() const { return std::get<Importes_Sello>(resultado); }
    const Rechazo_Sello& Rechazo() const { return std::get<Rechazo_Sello>(resultado); }
};

Calculo_Sello Calcular_Sello(core::Program& program, const Datos_Sello& datos);

// Whether the fixed valuation of models before 1990 applies: granted after 2005, a model year
// typed (read as a number) below 1990. An empty or unreadable year is not old.
bool Aplica_Tasacion1990(basic::Date fechaOtorgamiento, std::string_view modanio);
// The fixed valuation by the type list's position: none 0, cars 3000, motorcycles 1500, other 5000.
basic::Currency Tasacion1990(int tipo);

// The duty raised to the minimum: 0 stays 0; granted after 2005 in mode "T" the minimum is 30
// for cars, 15 for motorcycles, 50 for any other type (none included); otherwise 2.
basic::Currency Imp_minimo(basic::Currency vImp, basic::Date fechaOtorgamiento,
                           const std::string& modo, int tipo);

// The due date of the duty: the 15th working day after the grant date.
basic::Date Vencimiento_Sello(core::Program& program, basic::Date fechaOtorgamiento);

// The model year box read as a number (Val), 0 when it holds none.
std::int16_t Anio_Modelo(std::string_view modanio);

// Whether the act's calculation mode is one of the one-letter modes listed ("PTR").
bool Es_Modo(const std::string& modo, std::string_view modos);
// Whether a contract amount typed is above 0 and within what the amount type holds.
bool Monto_de_Contrato_Valido(std::string_view texto);
// A count typed in a box (grantors, pages): a whole number; nothing for anything else.
std::optional<double> Cantidad(std::string_view texto);

} // namespace stamps
