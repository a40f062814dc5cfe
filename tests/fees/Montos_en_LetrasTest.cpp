/*
 * Checks the two ways a fee amount is put into words: the slip's, with cents as digits over 100,
 * and the deposit's, with cents in words. Expected texts are built with core::Numero_en_Letras, so
 * only the joining, the rounding and the zero cases are tested here, not the spelling of numbers.
 */
#include "fees/Montos_en_Letras.h"

#include "core/Numeros_en_Letras.h"

#include <gtest/gtest.h>

#include <string>

namespace feestest {
namespace {

using basic::Currency;

TEST(Montos_en_Letras, SlipAmountWritesWholePesosAndCentsInDigits) {
    const std::string sesentaYUno = core::Numero_en_Letras("61");
    struct Caso {
        Currency total;
        std::string texto;
    };
    // FromUnits counts ten-thousandths of a peso: 617300 is 61.73. Cents are not padded (61.05
    // gives 5/100), and half cents go to the even cent: 61.055 and 61.065 both give 6/100.
    const Caso casos[] = {
        {Currency::FromUnits(617300), "Son Pesos: " + sesentaYUno + " CON 73/100"},
        {Currency::FromUnits(610500), "Son Pesos: " + sesentaYUno + " CON 5/100"},
        {Currency(500), "Son Pesos: " + core::Numero_en_Letras("500") + " CON 0/100"},
        {Currency::FromUnits(610550), "Son Pesos: " + sesentaYUno + " CON 6/100"},
        {Currency::FromUnits(610650), "Son Pesos: " + sesentaYUno + " CON 6/100"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(fees::Monto_Boleta_Tasa(c.total), c.texto) << c.total.Units();
    }
}

TEST(Montos_en_Letras, DepositTotalAddsCentsInWordsOnlyWhenThereAreSome) {
    const std::string cincuenta = core::Numero_en_Letras("50");
    struct Caso {
        Currency total;
        std::string texto;
    };
    // With no whole pesos the text starts at " con ", leading space included, as for 5000 units
    // (0.50); a total of zero has a wording of its own.
    const Caso casos[] = {
        {Currency::FromUnits(12345000),
         core::Numero_en_Letras("1234") + " con " + cincuenta + " /100"},
        {Currency(1234), core::Numero_en_Letras("1234")},
        {Currency::FromUnits(5000), " con " + cincuenta + " /100"},
        {Currency(), "Cero con Cero /100"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(fees::Total_en_Letras_Deposito(c.total), c.texto) << c.total.Units();
    }
}

} // namespace
} // namespace feestest
