/*
 * Checks the fee calculation for an act: Calcular_Tasa takes the data as typed texts and dates,
 * and returns either a result with the total or a refusal with its text and the field at fault.
 * The tables start from one valid act and vary its fields. Separate tests cover the minimum fee
 * and the reading and checking of a model year, which are free functions.
 */
#include "fees/Calculo_Tasa.h"
#include "stamps/Sellos.h"

#include "platform/basic/Date.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace feestest {
namespace {

using basic::Currency;
using basic::DateSerial;
using fees::Calcular_Tasa;
using fees::Campo_Tasa;
using fees::Datos_Tasa;
using fees::Rechazo_Tasa;
using fees::Resultado_Tasa;

const basic::Date kHoy = DateSerial(2005, 2, 3);

// A valid act at a rate of 0.5 percent, granted today and without exemption: 100000 gives 500.00.
// Tests change single fields of it, so a refusal can be traced to the change.
Datos_Tasa Tipo19(const std::string& pactado) {
    Datos_Tasa d;
    d.tipo = {"A", "T", 0.5F};
    d.pactado = pactado;
    d.tasacion = "";
    d.exento = "0";
    d.fechaOtorgamiento = kHoy;
    d.hoy = kHoy;
    return d;
}

// Turns a refusal into text as well, so an unexpected one shows its reason in the failed
// comparison instead of throwing from std::get.
std::string Total(const Datos_Tasa& d) {
    const auto r = Calcular_Tasa(d);
    if (const auto* rechazo = std::get_if<Rechazo_Tasa>(&r)) {
        return "rechazo: " + rechazo->texto;
    }
    return stamps::Texto_Monto(std::get<Resultado_Tasa>(r).total);
}

TEST(Calculo_Tasa, FeeIsTheRateOfTheLargerAmountWithMinimumBeforeExemption) {
    struct Caso {
        std::string pactado, tasacion, exento;
        bool conMarcaModelo;
        std::string total;
    };
    // Amounts are accepted with or without the currency sign and with a decimal comma, and an
    // empty exemption counts as none. With a model, 1500000 against a valuation of 2000000 gives
    // 0.5 percent of the latter, 10000.00. An exemption of 50 halves 500.00 to 250.00.
    const Caso casos[] = {
        {"100000", "", "0", false, "$ 500,00"},
        {"$ 100000,00", "$ 99,00", "", true, "$ 500,00"},
        {"300", "", "0", false, "$ 2,00"},                         // 1,50 raised to the minimum
        {"$ 1500000,00", "$ 2000000,00", "0", true, "$ 10000,00"}, // the valuation is the base
        {"2000000", "2000000", "0", true, "$ 10000,00"},
        {"$ 5000000,00", "$ 2000000,00", "0", false, "$ 25000,00"}, // valuation without a model
        {"300", "", "100", false, "$ 0,00"}, // dealer: minimum, then 100 % off
        {"100000", "", "100", false, "$ 0,00"},
        {"100000", "", "50", false, "$ 250,00"},
        {"1234,5", "", "0", false, "$ 6,17"}, // 6,1725 kept to four decimals
    };
    for (const Caso& c : casos) {
        Datos_Tasa d = Tipo19(c.pactado);
        d.tasacion = c.tasacion;
        d.exento = c.exento;
        d.conMarcaModelo = c.conMarcaModelo;
        EXPECT_EQ(Total(d), c.total) << c.pactado << " / " << c.tasacion << " / " << c.exento;
    }
    // The empty valuation does not stop the calculation; the result reports it in a flag beside
    // the total.
    const auto r = Calcular_Tasa(Tipo19("100000"));
    EXPECT_TRUE(std::get<Resultado_Tasa>(r).tasacionACero);
}

TEST(Calculo_Tasa, RefusalsInTheirOrderLeaveNoTotal) {
    struct Caso {
        Datos_Tasa d;
        std::string texto;
        Campo_Tasa campo;
    };
    // Applies one change to a fresh copy of the valid act, so the cases do not affect each other.
    auto con = [](auto cambio) {
        Datos_Tasa d = Tipo19("100000");
        cambio(d);
        return d;
    };
    const std::string factura = "El Monto de la Factura es incorrecto";
    const std::string tasacion = "El Monto de Tasación es incorrecto";
    // An invoice amount is refused when it is zero, empty, negative or unreadable, such as one
    // with two commas. The date case is one day after today, the nearest that can fail.
    const Caso casos[] = {
        {Tipo19("0"), factura, Campo_Tasa::Pactado},
        {Tipo19(""), factura, Campo_Tasa::Pactado},
        {Tipo19("1,2,3"), factura, Campo_Tasa::Pactado},
        {Tipo19("-5"), factura, Campo_Tasa::Pactado},
        {con([](Datos_Tasa& d) {
             d.tipo.modo = "T";
             d.conMarcaModelo = true;
             d.tasacion = "abc";
         }),
         tasacion, Campo_Tasa::Tasacion},
        // Mode "P" does not ask for the valuation, but an unreadable one never becomes the base.
        {con([](Datos_Tasa& d) {
             d.tipo.modo = "P";
             d.conMarcaModelo = true;
             d.tasacion = "1,2,3";
         }),
         tasacion, Campo_Tasa::Tasacion},
        // A mode that asks for no invoice still needs one that reads.
        {con([](Datos_Tasa& d) {
             d.tipo.modo = "X";
             d.pactado = "x";
         }),
         factura, Campo_Tasa::Pactado},
        {con([](Datos_Tasa& d) { d.fechaOtorgamiento = DateSerial(2005, 2, 4); }),
         "La fecha del otorgamiento es posdatada ", Campo_Tasa::Fecha_Otorgamiento},
        {con([](Datos_Tasa& d) { d.exento = "mucho"; }), "Debe ingresar un porcentaje válido",
         Campo_Tasa::Exento},
        // A type without a rate of its own is refused instead of taking a rate left before.
        {con([](Datos_Tasa& d) { d.tipo.clase = "I"; }),
         "No se puede calcular la tasa de este tipo de acto", Campo_Tasa::Ninguno},
    };
    for (const Caso& c : casos) {
        const auto r = Calcular_Tasa(c.d);
        ASSERT_TRUE(std::holds_alternative<Rechazo_Tasa>(r)) << c.texto << " " << c.d.pactado;
        // The comparison is exact, including the space that ends the text about the date.
        EXPECT_EQ(std::get<Rechazo_Tasa>(r).texto, c.texto) << c.d.pactado;
        EXPECT_EQ(std::get<Rechazo_Tasa>(r).campo, c.campo) << c.d.pactado;
    }
    // A grant date more than a year old is accepted and leaves the fee unchanged.
    EXPECT_EQ(Total(con([](Datos_Tasa& d) { d.fechaOtorgamiento = DateSerial(2004, 1, 1); })),
              "$ 500,00");
}

TEST(Calculo_Tasa, MinimumKeepsZeroAndRaisesSmallFees) {
    // Zero has to stay zero, or an act with nothing to pay would be charged the minimum.
    EXPECT_EQ(fees::Imp_minimo(Currency()), Currency());
    EXPECT_EQ(fees::Imp_minimo(Currency::FromUnits(1)), Currency(2));
    // A unit is a ten-thousandth: 19999 is 1.9999 and rises to 2, while 20001 is 2.0001 and stays
    // as it is.
    EXPECT_EQ(fees::Imp_minimo(Currency::FromUnits(19999)), Currency(2));
    EXPECT_EQ(fees::Imp_minimo(Currency::FromUnits(20001)), Currency::FromUnits(20001));
}

TEST(Calculo_Tasa, ModelYearIsWidenedAndCheckedAgainstThisYear) {
    struct Caso {
        std::string texto;
        std::optional<int> anio;
    };
    // Values up to 19 get 2000 added and those from 20 to 98 get 1900, so 19 gives 2019 and 20
    // gives 1920. Empty text reads as 0, three digits pass unchanged, and text that is not a
    // number gives no year.
    const Caso casos[] = {{"", 2000},   {"0", 2000},    {"5", 2005},
                          {"19", 2019}, {"20", 1920},   {"98", 1998},
                          {"150", 150}, {"2005", 2005}, {"2a", std::nullopt}};
    for (const Caso& c : casos) {
        EXPECT_EQ(fees::Ampliar_Anio_Modelo(c.texto), c.anio) << c.texto;
    }
    // Widening lets 150 through, so this check has to reject it. The valid range runs from 1900 to
    // the current year, both included.
    EXPECT_FALSE(fees::Anio_Modelo_Valido(150, 2005));
    EXPECT_FALSE(fees::Anio_Modelo_Valido(1899, 2005));
    EXPECT_TRUE(fees::Anio_Modelo_Valido(1900, 2005));
    EXPECT_TRUE(fees::Anio_Modelo_Valido(2005, 2005));
    EXPECT_FALSE(fees::Anio_Modelo_Valido(2006, 2005));
}

} // namespace
} // namespace feestest
