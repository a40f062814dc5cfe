#include "core/Listas.h"

#include <gtest/gtest.h>

namespace {

// Amounts in grids: what is collected for them, their value at the cent (a half cent to the
// even one, as the declaration and the printed receipt take it), "." between thousands, ","
// before the decimals; a text that is no amount stays.
TEST(ListasTest, AnAmountShowsWithTwoDecimalsAsTheReceiptPrintsIt) {
    const struct {
        const char* guardado;
        const char* mostrado;
    } casos[] = {
        {"3833,3333", "3.833,33"},
        {"962,1667", "962,17"},
        {"78,125", "78,12"},
        {"-78,125", "-78,12"},
        {"78,135", "78,14"},
        {"50,005", "50,00"},
        {"0,005", "0,00"},
        {"1234,5", "1.234,50"},
        {"7", "7,00"},
        {"0", "0,00"},
        {"-1234567,891", "-1.234.567,89"},
        {"999999,995", "1.000.000,00"},
        {"", ""},
        {"abc", "abc"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(core::Texto_Importe(c.guardado), c.mostrado) << c.guardado;
    }
}

TEST(ListasTest, AnAmountIsRoundedOnceFromTheStoredValueInEveryGridsPattern) {
    // Rounded first to four decimals, 0,004999 became 0,0050 and showed as 0,01.
    const struct {
        const char* guardado;
        const char* formato;
        const char* mostrado;
    } casos[] = {
        {"0.004999", "###,###,###,##0.00", "0,00"},
        {"0,004999", "0.00", "0,00"},
        {"0,00499999", "Currency", "$ 0,00"},
        {"1234,565", "Currency", "$ 1.234,57"},
        {"-2,005", "0.00", "-2,01"},
        {"abc", "Currency", "abc"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(core::Formato_Importe(c.guardado, c.formato), c.mostrado)
            << c.guardado << " " << c.formato;
    }
    EXPECT_EQ(core::Texto_Importe("0,004999"), "0,00");
}

TEST(ListasTest, AStoredDateShowsDayMonthYear) {
    EXPECT_EQ(core::Texto_Fecha("2006-12-20 00:00:00"), "20/12/2006");
    EXPECT_EQ(core::Texto_Fecha(""), "");
    EXPECT_EQ(core::Texto_Fecha("20/12/2006"), "20/12/2006");
}

} // namespace
