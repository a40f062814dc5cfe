/*
 * Checks that a grid bound to the payments work table follows it without being bound again, as
 * rows are added and when the table is emptied. A bare form holds the grid, takes its columns and
 * row source from the table, and its cell texts are compared with amounts rounded for display
 * only.
 */
#include "collection/TempPagos.h"

#include "platform/forms/Forms.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

namespace {

class Frm_Grilla : public forms::Form {
public:
    explicit Frm_Grilla(forms::Host& host) : Form(host, "Frm_Grilla", "Grilla") {}
    forms::Grid Dbg_Pagar{*this, "Dbg_Pagar"};
};

using TempPagosTest = testsupport::ProgramTest;

// The payment grids show the rows added since the table was emptied, in order, with amounts as
// the receipt prints them (the stored four decimals stay in the table).
TEST_F(TempPagosTest, TheGridShowsTheWorkTableWithAmountsInTwoDecimals) {
    collection::Tabla_TempPagos tabla(program());
    Frm_Grilla form(host);
    form.Dbg_Pagar.SetColumns(collection::Tabla_TempPagos::Columnas_de_Grilla(
        {"Anio", "Cuota", "FechaPago", "Impuesto", "Interes", "Importe"}));
    form.Dbg_Pagar.SetRowSource(tabla.Para_Grilla());
    collection::Fila_TempPagos fila;
    fila.Anio = 2005;
    fila.Cuota = 3;
    fila.FechaPago = basic::DateSerial(2006, 12, 20);
    // Currency units are ten-thousandths: 38333333 is 3833.3333 and 9621667 is 962.1667, which add
    // up to exactly 4795.50.
    fila.Impuesto = basic::Currency::FromUnits(38333333);
    fila.Interes = basic::Currency::FromUnits(9621667);
    fila.Importe = fila.Impuesto + fila.Interes;
    tabla.Agregar(fila);
    // The same variable serves for the second row; the first must keep its own values, as the grid
    // still has to show instalment 3.
    fila.Cuota = 4;
    fila.FechaPago.reset();
    // This is -78.125, an exact tie that shows as -78,12 and not -78,13. The total, 3755.2083, is
    // rounded from its own four decimals to 3.755,21.
    fila.Interes = basic::Currency::FromUnits(-781250);
    fila.Importe = fila.Impuesto + fila.Interes;
    tabla.Agregar(fila);

    ASSERT_EQ(form.Dbg_Pagar.RowCount(), 2);
    const std::vector<std::string> primera = {"2005",     "3",      "20/12/2006",
                                              "3.833,33", "962,17", "4.795,50"};
    const std::vector<std::string> segunda = {"2005", "4", "", "3.833,33", "-78,12", "3.755,21"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(form.Dbg_Pagar.CellText(0, c), primera[static_cast<std::size_t>(c)]) << c;
        EXPECT_EQ(form.Dbg_Pagar.CellText(1, c), segunda[static_cast<std::size_t>(c)]) << c;
    }
    EXPECT_EQ(tabla.Filas().at(0).Impuesto, basic::Currency::FromUnits(38333333));

    tabla.Vaciar();
    EXPECT_EQ(form.Dbg_Pagar.RowCount(), 0);
}

} // namespace
