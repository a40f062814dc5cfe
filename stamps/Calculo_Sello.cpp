/*
 * Works out what a stamp-duty slip charges from the data typed on a form, or the refusal to show
 * instead. Calcular_Sello first runs Verificar, whose success is what lets the later steps
 * dereference parsed numbers without testing them again. It then takes the duty by calculation
 * mode, raises it to the minimum, applies the exemption, and adds interest and the deduction for a
 * stamp paid on account. The small public functions hold rules that can also be applied on their
 * own.
 */
#include "stamps/Calculo_Sello.h"

#include "core/Calendario.h"
#include "core/Program.h"
#include "engine/Intereses.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Text.h"
#include "stamps/Sellos.h"

#include <algorithm>
#include <cmath>

namespace stamps {

namespace {

using basic::Currency;
using Estilo = forms::MsgBoxStyle;

// Counted in working days, by Vencimiento_Sello.
constexpr int kDiasVencimiento = 15;

Rechazo_Sello Error(std::string texto, Campo_Sello campo) {
    return {std::move(texto), Estilo::Critical, "Error", campo};
}

// The amount of a whole count at a fixed amount each (pages, grantors), nothing when it does not
// fit the amount type.
std::optional<Currency> Importe_de_Cantidad(Currency cadaUno, double cantidad) {
    // Beyond 2^63 the count itself is no 64-bit whole number.
    if (!(std::fabs(cantidad) < 9.2233720368547758e18)) {
        // The comparison is written negated so that a NaN, for which every comparison is false, is
        // refused as well; casting such a value to a 64-bit integer would be undefined.
        return std::nullopt;
    }
    try {
        // The count may fit 64 bits and the product still exceed Currency, hence the catch. The
        // cast drops fractions, so callers pass counts already known to be whole.
        return cadaUno * static_cast<std::int64_t>(cantidad);
    } catch (const basic::OverflowError&) {
        return std::nullopt;
    }
}

// The checks of the inputs, in order; the first that fails is the refusal. The fixed valuation
// and the pages note are recorded in `calculo` as they come.
std::optional<Rechazo_Sello> Verificar(const Datos_Sello& d, Calculo_Sello& calculo) {
    // The order of the checks decides which message appears when several inputs are wrong. What
    // was already recorded in calculo stays there even if a later check refuses.
    if (d.descMarca.empty()) {
        return Error("Debe ingresar la Descripción de la Marca", Campo_Sello::Desc_Marca);
    }
    if (d.descModelo.empty()) {
        return Error("Debe ingresar la Descripción del Modelo", Campo_Sello::Desc_Modelo);
    }
    if (!d.elegir && d.tipo == kTipoNinguno) {
        return Error("Debe ingresar el Tipo de Vehículo", Campo_Sello::Tipo);
    }
    const std::string& modo = d.acto.modo;
    if (Es_Modo(modo, "PTR") && !Monto_de_Contrato_Valido(d.pactado)) {
        return Error("El Monto del Contrato es incorrecto", Campo_Sello::Pactado);
    }
    // Where the valuation is taxed, the fixed valuation asks for a model year: one not typed (or
    // not a number) is refused before the valuation is touched, as Aceptar refuses it.
    if (Es_Modo(modo, "TR") && basic::Year(d.fechaOtorgamiento) > 2005 && !Leer_Numero(d.modanio)) {
        return Error("El modelo Año es incorrecto", Campo_Sello::Ninguno);
    }
    // The fixed valuation replaces the typed one, which is then not checked at all. An act of 2006
    // on a 1985 car gets 3000 whatever was typed. The mode is not consulted here, but only modes T
    // and R use the value.
    if (Aplica_Tasacion1990(d.fechaOtorgamiento, d.modanio)) {
        calculo.tasacion1990 = Tasacion1990(d.tipo);
    } else if (Es_Modo(modo, "TR")) {
        const std::optional<double> tasacion = Leer_Numero(d.tasacion);
        // A valuation beyond what the amount type holds would be taxed as 0.
        if (!tasacion || !Leer_Monto(d.tasacion)) {
            return Error("El Monto de Tasación es incorrecto", Campo_Sello::Tasacion);
        }
        if (*tasacion <= 0) {
            return Error("El Monto de Tasación  es incorrecto", Campo_Sello::Tasacion);
        }
    }
    if (modo == "M") {
        const std::optional<double> otorgantes = Cantidad(d.otorgantes);
        // The product is tried here, not just the count, so that an amount too large is refused as
        // an input error.
        if (!otorgantes || *otorgantes <= 0 ||
            !Importe_de_Cantidad(d.acto.importeFijo, *otorgantes)) {
            return Error("El Nº de Otorgantes es incorrecto", Campo_Sello::Otorgantes);
        }
    }
    if (d.acto.conFojas) {
        const std::optional<double> fojas = Cantidad(d.fojas);
        if (!fojas || *fojas < 0 || !Importe_de_Cantidad(d.acto.montoPorFoja, *fojas)) {
            return Error("El Nº de Fojas adicionales es incorrecto", Campo_Sello::Fojas);
        }
        // Zero additional pages is accepted, but leaves a note in the result; only a negative,
        // fractional or unreadable count is refused.
        if (*fojas == 0) {
            calculo.avisoFojas = true;
        }
    }
    if (!basic::Trim(d.exento).empty() && !Leer_Numero(d.exento)) {
        return Rechazo_Sello{"Debe ingresar un porcentaje válido", Estilo::OKOnly, "",
                             Campo_Sello::Exento};
    }
    // Whole days are compared, so a date of today passes whatever its time of day.
    if (d.fechaPago.DatePart() > d.hoy.DatePart()) {
        return Rechazo_Sello{"La fecha de de entrada es Posdatada ", Estilo::Critical, "error",
                             Campo_Sello::Fecha_Entrada};
    }
    if (d.fechaOtorgamiento.DatePart() > d.hoy.DatePart()) {
        return Rechazo_Sello{"La fecha del otorgamiento es posdatada ", Estilo::Critical, "error",
                             Campo_Sello::Fecha_Otorgamiento};
    }
    return std::nullopt;
}

// The percentage of the duty the taxpayer pays.
float Porcentaje_a_Pagar(const Datos_Sello& d) {
    // A blank exemption means the full 100; "25" leaves 75. The dereference relies on Verificar
    // having refused text that is not a number.
    if (basic::Trim(d.exento).empty()) {
        return 100.0F;
    }
    return 100.0F - static_cast<float>(*Leer_Numero(d.exento));
}

Currency Monto(std::string_view texto) {
    return Leer_Monto(texto).value_or(Currency());
}

// The duty by the act's calculation mode, before the minimum.
double Impuesto(const Datos_Sello& d, const std::optional<Currency>& tasacion1990) {
    // The rate is a percentage, hence the division by 100: in mode P, 20000 at 1.5 gives 300.
    const double alicuota = static_cast<double>(d.acto.alicuota);
    const std::string& modo = d.acto.modo;
    if (modo == "P") {
        return Monto(d.pactado) * alicuota / 100.0;
    }
    if (modo == "T" || modo == "R") {
        const Currency tasacion = tasacion1990 ? *tasacion1990 : Monto(d.tasacion);
        const Currency pactado = Monto(d.pactado);
        if (modo == "R") {
            // Mode R taxes the average: a valuation of 10000 and a price of 14000 at 1 percent
            // give 120.
            return (tasacion + pactado) / 2.0 * alicuota / 100.0;
        }
        // Mode T taxes the higher of valuation and price, except in an auction, where the price
        // alone counts even if it is lower.
        const Currency gravado = d.subasta ? pactado : std::max(tasacion, pactado);
        return gravado * alicuota / 100.0;
    }
    if (modo == "M") {
        return d.acto.importeFijo.ToDouble() * *Leer_Numero(d.otorgantes);
    }
    if (modo == "I") {
        return d.acto.importeFijo.ToDouble();
    }
    // An unknown mode yields no duty, and Imp_minimo leaves zero as it is, so no minimum is
    // charged either.
    return 0.0;
}

// The amount of the stamp paid on account, or its refusal.
std::variant<Currency, Rechazo_Sello> A_Cuenta(const Datos_Sello& d) {
    // Zero stands for no stamp on account, so the caller can subtract the result without a special
    // case. The box number is required only when the stamp was paid outside.
    if (!d.selloACuenta) {
        return Currency();
    }
    const std::optional<Currency> importe = Leer_Monto(d.importeACuenta);
    // What was paid on account is never negative: it would raise the slip's total.
    if (!importe || *importe < Currency(0)) {
        return Error("El importe del sello pagado fuera del registro es incorrecto",
                     Campo_Sello::Importe_a_Cuenta);
    }
    if (d.pagadoFuera && !Leer_Numero(d.nroCaja)) {
        return Error("El Nº de Caja del sello pagado fuera del registro es incorrecto",
                     Campo_Sello::Caja_a_Cuenta);
    }
    if (d.fechaPagoACuenta.DatePart() > d.hoy.DatePart()) {
        return Error("La Fecha de Pago del Sello a cuenta es incorrecta",
                     Campo_Sello::Fecha_a_Cuenta);
    }
    return *importe;
}

} // namespace

// Both limits are strict: the act must be from 2006 on and the model from 1989 or earlier. An
// unreadable model year gives false.
bool Aplica_Tasacion1990(basic::Date fechaOtorgamiento, std::string_view modanio) {
    const std::optional<double> anio = Leer_Numero(modanio);
    return basic::Year(fechaOtorgamiento) > 2005 && anio && *anio < 1990;
}

Currency Tasacion1990(int tipo) {
    switch (tipo) {
    case kTipoNinguno:
        // Verificar lets a missing type through only when elegir is set, and the valuation is then
        // zero.
        return Currency(0);
    case kTipoAutomovil:
        return Currency(3000);
    case kTipoMoto:
        return Currency(1500);
    default:
        return Currency(5000);
    }
}

// Zero means nothing is due and is not raised. From 2006 the higher minimums apply to mode T
// alone: a duty of 12 on a car becomes 30, while for a 2005 act it stays 12, being above the
// general minimum of 2.
Currency Imp_minimo(Currency vImp, basic::Date fechaOtorgamiento, const std::string& modo,
                    int tipo) {
    if (vImp == Currency(0)) {
        return vImp;
    }
    Currency minimo(2);
    if (basic::Year(fechaOtorgamiento) > 2005 && modo == "T") {
        minimo = tipo == kTipoAutomovil ? Currency(30)
                 : tipo == kTipoMoto    ? Currency(15)
                                        : Currency(50);
    }
    return vImp < minimo ? minimo : vImp;
}

basic::Date Vencimiento_Sello(core::Program& program, basic::Date fechaOtorgamiento) {
    return core::Sumar_Dias_Habiles(program, fechaOtorgamiento, kDiasVencimiento);
}

// Each character of modos is one accepted mode. The size test keeps out an empty mode and longer
// text that merely starts with an accepted letter.
bool Es_Modo(const std::string& modo, std::string_view modos) {
    return modo.size() == 1 && modos.find(modo.front()) != std::string_view::npos;
}

// Both readings are needed: Leer_Numero gives the sign test, Leer_Monto confirms that the amount
// type can hold the value.
bool Monto_de_Contrato_Valido(std::string_view texto) {
    const std::optional<double> pactado = Leer_Numero(texto);
    return pactado && *pactado > 0 && Leer_Monto(texto);
}

// Only wholeness is tested; zero and negative counts pass, and callers set their own lower limit.
std::optional<double> Cantidad(std::string_view texto) {
    const std::optional<double> n = Leer_Numero(texto);
    if (!n || *n != std::floor(*n)) {
        return std::nullopt;
    }
    return n;
}

std::int16_t Anio_Modelo(std::string_view modanio) {
    const double anio = basic::Val(modanio);
    // The range is tested before the conversion because CInt raises an overflow outside 16 bits;
    // "70000" therefore gives 0.
    if (anio < -32768.0 || anio > 32767.0) {
        return 0;
    }
    return basic::CInt(anio);
}

Calculo_Sello Calcular_Sello(core::Program& program, const Datos_Sello& d) {
    Calculo_Sello calculo;
    if (std::optional<Rechazo_Sello> rechazo = Verificar(d, calculo)) {
        calculo.resultado = std::move(*rechazo);
        return calculo;
    }
    const float porcentaje = Porcentaje_a_Pagar(d);
    const double impuesto = Impuesto(d, calculo.tasacion1990);

    Currency fojas;
    if (d.acto.conFojas) {
        // Neither dereference can be empty here: Verificar has already read this count and tried
        // the same product.
        fojas = *Importe_de_Cantidad(d.acto.montoPorFoja, *Leer_Numero(d.fojas));
    }
    const std::variant<Currency, Rechazo_Sello> aCuenta = A_Cuenta(d);
    if (const auto* rechazo = std::get_if<Rechazo_Sello>(&aCuenta)) {
        calculo.resultado = *rechazo;
        return calculo;
    }

    const basic::Date vencimiento = Vencimiento_Sello(program, d.fechaOtorgamiento);
    // The minimum is applied before the exemption, so the amount charged may fall below it: a
    // minimum of 30 with 50 percent exempt gives 15.
    const Currency minimo =
        Imp_minimo(Currency::FromDouble(impuesto), d.fechaOtorgamiento, d.acto.modo, d.tipo);

    // The slip's parts are taken to the cent as they are computed, and its totals add those cent
    // values: the slip's printed lines add up to the total it charges and that is declared.
    Importes_Sello r;
    const Currency sello =
        basic::RoundToCent(Currency::FromDouble(minimo * static_cast<double>(porcentaje) / 100.0));
    const Currency fojasPagadas =
        basic::RoundToCent(Currency::FromDouble(fojas * static_cast<double>(porcentaje) / 100.0));
    r.sello = sello.ToDouble();
    r.fojas = fojasPagadas.ToDouble();
    const Currency base = sello + fojasPagadas;
    // Interest runs on duty plus pages before the payment on account is deducted, and only the day
    // of payment counts, not its time.
    r.interes = basic::RoundToCent(engine::Intereses_a_Cobrar(
        program, vencimiento, d.fechaPago.DatePart(), base, Anio_Modelo(d.modanio)));
    r.aCuenta = basic::RoundToCent(std::get<Currency>(aCuenta));
    r.subtotal = base - r.aCuenta;
    // A payment on account above the base eats into the interest, but never turns into a credit.
    // With a base of 100, 120 on account and interest of 30, the subtotal of -20 lowers the
    // interest to 10 and the total is 10; with interest of 15 both end at zero.
    if (d.selloACuenta && r.subtotal < Currency(0)) {
        r.interes += r.subtotal;
        r.subtotal = Currency(0);
        if (r.interes < Currency(0)) {
            r.interes = Currency(0);
        }
    }
    r.total = r.subtotal + r.interes;
    calculo.resultado = r;
    return calculo;
}

} // namespace stamps
