// The 43 digits of a deposit slip's barcode and the amount in words of the slip.

#include "declarations/Codigo_Barras_Boleta.h"
#include "declarations/Frm_Rendicion_Cuotas_etc.h"

#include <gtest/gtest.h>

namespace {

using basic::Currency;
using basic::DateSerial;
using declarations::Codigo_Barras_Boleta;
using declarations::Codigo_Barras_Valido;

Currency Pesos(double monto) {
    return Currency::FromDouble(monto);
}

TEST(Codigo_Barras_Boleta, EightFieldsPaddedToTheirPlaces) {
    struct Caso {
        int semana;
        basic::Date desde;
        int boleta, rect;
        double importe, interes;
        std::string codigo;
    } casos[] = {
        {5, DateSerial(2005, 1, 31), 57, 0, 1234.50, 12.34,
         "0520050012340005700001234500000123400124684"},
        // A week from December carries its first day's year; cents exact on the total.
        {52, DateSerial(2004, 12, 27), 1, 3, 1234.29, 12,
         "5220040012340000103001234290000120000124629"},
        // The interest is rounded to the cent half to even; the amount's cents are cut; the
        // total is the two fields before it added.
        {1, DateSerial(2005, 1, 3), 99999, 99, 0.019, 0.125,
         "0120050012349999999000000010000001200000013"},
        // An interest of exactly half a cent: 12,345 is 12,34 in its field and in the total
        // (rounded away from zero, the total said 1246,85 beside 1234,50 and 12,34).
        {5, DateSerial(2005, 1, 31), 57, 0, 1234.50, 12.345,
         "0520050012340005700001234500000123400124684"},
        {5, DateSerial(2005, 1, 31), 57, 0, 1234.50, 12.355,
         "0520050012340005700001234500000123600124686"},
    };
    for (const Caso& c : casos) {
        const std::string codigo = Codigo_Barras_Boleta(c.semana, c.desde, 1234, c.boleta, c.rect,
                                                        Pesos(c.importe), Pesos(c.interes));
        EXPECT_EQ(codigo, c.codigo);
        EXPECT_TRUE(Codigo_Barras_Valido(codigo));
    }
}

TEST(Codigo_Barras_Boleta, FieldsOutOfTheirPlacesAreRefused) {
    const auto codigo = [](int boleta, int rect, double importe) {
        return Codigo_Barras_Boleta(5, DateSerial(2005, 1, 31), 1234, boleta, rect, Pesos(importe),
                                    Currency(0));
    };
    EXPECT_FALSE(Codigo_Barras_Valido(codigo(100000, 0, 10)));
    EXPECT_FALSE(Codigo_Barras_Valido(codigo(57, 100, 10)));
    EXPECT_FALSE(Codigo_Barras_Valido(codigo(57, 1, -10))); // a negative rectification
    EXPECT_FALSE(Codigo_Barras_Valido(codigo(57, 1, 1000000)));
    EXPECT_TRUE(Codigo_Barras_Valido(codigo(57, 1, 999999.99)));
}

TEST(Importe_en_Letras, WholePartThenCentsOverOneHundred) {
    using declarations::Importe_en_Letras;
    EXPECT_EQ(Importe_en_Letras(Pesos(1234.29)),
              "UN MIL DOSCIENTOS TREINTA Y CUATRO con VEINTINUEVE /100");
    EXPECT_EQ(Importe_en_Letras(Pesos(40000)), "CUARENTA MIL");
    EXPECT_EQ(Importe_en_Letras(Pesos(0.5)), " con CINCUENTA /100");
    EXPECT_EQ(Importe_en_Letras(Currency(0)), "Cero con Cero /100");
}

} // namespace
