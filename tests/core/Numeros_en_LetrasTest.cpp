/*
 * Checks how whole numbers, passed as strings of digits, are spelled in Spanish capitals. One
 * table covers numbers of up to nine digits, read in groups of three as millions, thousands and
 * units, and another covers a single group. The remaining test covers the optional ending, which
 * changes a closing UN to UNO.
 */
#include "core/Numeros_en_Letras.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The number stays text because its length counts: "000000345" is spelled as 345, but "0000000000"
// has ten digits and gives the limit message although its value is zero.
struct Caso {
    const char* digitos;
    const char* letras;
};

// Zero and empty input both give an empty text. A group of zeros adds no words: "1001000" splits
// into 1, 001 and 000, giving UN MILLON, UN MIL and nothing more. Exactly 100 is CIEN, also before
// MIL or MILLONES, while 101 starts with CIENTO.
TEST(NumeroEnLetrasTest, WritesTheAmountsOfTheForms) {
    const std::vector<Caso> casos = {
        {"0", ""},
        {"", ""},
        {"1", "UN"},
        {"7", "SIETE"},
        {"10", "DIEZ"},
        {"11", "ONCE"},
        {"15", "QUINCE"},
        {"16", "DIECISEIS"},
        {"19", "DIECINUEVE"},
        {"20", "VEINTE"},
        {"21", "VEINTIUN"},
        {"22", "VEINTIDOS"},
        {"23", "VEINTITRES"},
        {"30", "TREINTA"},
        {"31", "TREINTA Y UN"},
        {"45", "CUARENTA Y CINCO"},
        {"99", "NOVENTA Y NUEVE"},
        {"100", "CIEN"},
        {"101", "CIENTO UN"},
        {"110", "CIENTO DIEZ"},
        {"115", "CIENTO QUINCE"},
        {"120", "CIENTO VEINTE"},
        {"121", "CIENTO VEINTIUN"},
        {"200", "DOSCIENTOS"},
        {"205", "DOSCIENTOS CINCO"},
        {"500", "QUINIENTOS"},
        {"999", "NOVECIENTOS NOVENTA Y NUEVE"},
        {"1000", "UN MIL"},
        {"1001", "UN MIL UN"},
        {"1100", "UN MIL CIEN"},
        {"2000", "DOS MIL"},
        {"21000", "VEINTIUN MIL"},
        {"100000", "CIEN MIL"},
        {"101000", "CIENTO UN MIL"},
        {"1000000", "UN MILLON"},
        {"1000001", "UN MILLON UN"},
        {"1001000", "UN MILLON UN MIL"},
        {"2000000", "DOS MILLONES"},
        {"21000000", "VEINTIUN MILLONES"},
        {"100000000", "CIEN MILLONES"},
        {"000000345", "TRESCIENTOS CUARENTA Y CINCO"},
        {"123456789",
         "CIENTO VEINTITRES MILLONES CUATROCIENTOS CINCUENTA Y SEIS MIL SETECIENTOS OCHENTA Y "
         "NUEVE"},
        {"999999999", "NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL "
                      "NOVECIENTOS NOVENTA Y NUEVE"},
        {"1234567890", "Máximo permitido: 999999999"},
        {"0000000000", "Máximo permitido: 999999999"},
    };
    for (const Caso& caso : casos) {
        // The digits are printed on failure, since the loop alone would not tell which row broke.
        EXPECT_EQ(core::Numero_en_Letras(caso.digitos), caso.letras) << caso.digitos;
    }
}

TEST(NumeroEnLetrasTest, TheEndingFollowsOnlyTheLastUn) {
    EXPECT_EQ(core::Numero_en_Letras("21", "O"), "VEINTIUNO");
    EXPECT_EQ(core::Numero_en_Letras("31", "O"), "TREINTA Y UNO");
    EXPECT_EQ(core::Numero_en_Letras("21000", "O"), "VEINTIUN MIL");
    // Three groups of 1 in a row: the first two stay UN before MILLON and MIL, and just the
    // closing one takes the O.
    EXPECT_EQ(core::Numero_en_Letras("1001001", "O"), "UN MILLON UN MIL UNO");
    // The ending is ignored when the number does not close in UN.
    EXPECT_EQ(core::Numero_en_Letras("22", "O"), "VEINTIDOS");
}

// Leading zeros do not change a group, so "001" reads like "1". A fourth digit gives a message
// with this function's own limit, 999.
TEST(CentenasEnLetrasTest, OneGroupAndItsLimit) {
    const std::vector<Caso> casos = {
        {"0", ""},
        {"000", ""},
        {"1", "UN"},
        {"001", "UN"},
        {"100", "CIEN"},
        {"116", "CIENTO DIECISEIS"},
        {"200", "DOSCIENTOS"},
        {"222", "DOSCIENTOS VEINTIDOS"},
        {"909", "NOVECIENTOS NUEVE"},
        {"1000", "Máximo permitido: 999"},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(core::Centenas_en_Letras(caso.digitos), caso.letras) << caso.digitos;
    }
    EXPECT_EQ(core::Centenas_en_Letras("121", "O"), "CIENTO VEINTIUNO");
}

} // namespace
