// The fee query from its menu item: the week chosen on opening, and the three lists that
// "Aplicar" gathers in Tmp_Tasas_Consulta.

#include "TasasFixture.h"

#include "fees/Frm_Tasas_Consulta_Pagos.h"

#include <gtest/gtest.h>

#include <vector>

namespace feestest {
namespace {

using Consulta = fees::Frm_Tasas_Consulta_Pagos;

class ConsultaTest : public TasasTest {
protected:
    // Opens the query through its menu item, runs the script on the open form and then leaves by
    // Cmd_Salir, so a script need not close the form.
    void Con_Consulta(const std::function<void(Consulta&)>& guion) {
        Abrir<Consulta>(Principal().mnuConsultas, "Frm_Tasas_Consulta_Pagos", [guion](Consulta& f) {
            guion(f);
            ft::Click(f.Cmd_Salir);
        });
    }
    // A declared row of the week of 31/01/2005 (week 5), or a provisional one.
    void Detalle(int semana, int rectificativa, int nroDetalle, int nroBoletaTasa) {
        // Week -1 marks a provisional row and gives it deposit slip -1 as well; a declared row
        // gets slip 57. The receipt is the fee slip number as text, which lets a test recognise
        // the row in the grid.
        Db().Execute(
            "INSERT INTO Tasas_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle, "
            "Nro_Boleta, Dominio, ModAnio, Tasa, Imp_Pagado, Fecha_Pago, Nro_Recibo, "
            "Nro_Boleta_Tasa, Nro_sem_anio) VALUES (?, ?, ?, ?, ?, '0KM', 2005, 19, 500, ?, ?, ?, "
            "'5-2005')",
            {semana, DateSerial(2005, 1, 31), rectificativa, nroDetalle, semana == -1 ? -1 : 57,
             DateSerial(2005, 2, 1), std::to_string(nroBoletaTasa), nroBoletaTasa});
    }
    // Finds the column by its caption, taking the first match, and returns its cells from top to
    // bottom. An unknown caption or an empty grid gives an empty list, so front() may be used only
    // where a row is certain.
    static std::vector<std::string> Columna(const forms::Grid& grilla, const std::string& titulo) {
        int columna = -1;
        for (int i = 0; i < grilla.ColumnCount(); ++i) {
            if (grilla.Column(i).caption == titulo) {
                columna = i;
                break;
            }
        }
        std::vector<std::string> valores;
        for (int fila = 0; columna >= 0 && fila < grilla.RowCount(); ++fila) {
            valores.push_back(grilla.CellText(fila, columna));
        }
        return valores;
    }
};

TEST_F(ConsultaTest, OpeningChoosesTheWeekThatBeganLast) {
    Con_Consulta([&](Consulta& f) {
        EXPECT_EQ(f.Tabs_Consulta.Tab(), Consulta::kSeleccion);
        EXPECT_EQ(f.Dbg_Periodos.RowCount(), 6); // up to the week of today, 31/01/2005
        // Rows count from zero, so the last of six is row 5, which here also holds week 5.
        EXPECT_EQ(f.Dbg_Periodos.Row(), 5);
        EXPECT_EQ(f.Dbg_Periodos.CellText(5, 0), "5");
        EXPECT_EQ(f.Dbg_Periodos.CellText(5, 1), "31/01/2005");
        EXPECT_EQ(f.Dbg_Periodos.CellText(5, 2), "06/02/2005");
        // The selection is moved away first; otherwise the click on Cmd_Semana_Actual would prove
        // nothing.
        ft::SelectRow(f.Dbg_Periodos, 1);
        ft::Click(f.Cmd_Semana_Actual);
        EXPECT_EQ(f.Dbg_Periodos.Row(), 5);
    });
}

TEST_F(ConsultaTest, AplicarListsUnpaidPaidInTheWeekAndDeclared) {
    Boleta(10, false, DateSerial(2004, 12, 28), 500);         // unpaid, an old week
    Boleta(11, false, DateSerial(2005, 2, 1), 600, " ");      // its payment undone
    Boleta(12, true, DateSerial(2005, 1, 31), 700, "5-2005"); // paid, the week's first day
    Boleta(13, true, DateSerial(2005, 2, 6), 800, "5-2005");  // paid, the week's last day
    Boleta(14, true, DateSerial(2005, 2, 7), 900, "6-2005");  // paid the next week
    Boleta(15, true, DateSerial(2005, 1, 30), 100, "4-2005"); // paid the week before
    // The declared list comes from these rows and not from the payments, so slips 3 and 4 need no
    // Boleta.
    Detalle(5, 0, 1, 3);
    Detalle(5, 0, 2, 4);
    Detalle(-1, 0, 1, 12); // provisional: never listed
    Con_Consulta([&](Consulta& f) {
        // The second round shows that Aplicar empties its table first: without that, each list
        // would hold its rows twice.
        for (int vez = 0; vez < 2; ++vez) {
            ft::Click(f.Cmd_Aplicar);
            EXPECT_EQ(f.Tabs_Consulta.Tab(), Consulta::kNoPagadas);
            EXPECT_EQ(Columna(f.dgNoPagadas, "NºBoleta").front(), "10");
            // Slips 10 and 11 are listed whatever their dates: an unpaid slip belongs to no week.
            // Slip 11 shows that a blank week key still counts as unpaid.
            EXPECT_EQ(Columna(f.dgNoPagadas, "Tipo_Consulta"),
                      (std::vector<std::string>{"N", "N"}));
            EXPECT_EQ(Columna(f.dgPagadas, "NºBoleta").front(), "12");
            EXPECT_EQ(Columna(f.dgPagadas, "Tipo_Consulta"), (std::vector<std::string>{"P", "P"}));
            EXPECT_EQ(Columna(f.dgPagadas, "Sem-Anio"),
                      (std::vector<std::string>{"5-2005", "5-2005"}));
            // Both ends of the week are included. Slips 14 and 15, paid one day outside it on
            // either side, are absent.
            EXPECT_EQ(Columna(f.dgPagadas, "Fecha_Pago"),
                      (std::vector<std::string>{"31/01/2005", "06/02/2005"}));
            // Only the receipts of the declared rows appear; the provisional one, 12, is left out.
            EXPECT_EQ(Columna(f.dgEnDDJJ, "Nro_Recibo"), (std::vector<std::string>{"3", "4"}));
            EXPECT_EQ(Columna(f.dgEnDDJJ, "Tipo_Consulta"), (std::vector<std::string>{"D", "D"}));
        }
        EXPECT_EQ(Columna(f.dgNoPagadas, "Imp_Pagado"), (std::vector<std::string>{"500", "600"}));
        EXPECT_EQ(Columna(f.dgPagadas, "ND Copmp.").front(), "12345678");
        EXPECT_EQ(f.dgNoPagadas.Column(20).caption, "ND Vend.");
        EXPECT_EQ(f.dgEnDDJJ.Column(6).caption, "Nro_Boleta");

        // Another week: the unpaid slips stay, the paid ones are of that week.
        ft::SelectTab(f.Tabs_Consulta, Consulta::kSeleccion);
        // Row 4 is week 4, which ends on 30/01/2005, the day slip 15 was paid.
        ft::SelectRow(f.Dbg_Periodos, 4);
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(f.dgNoPagadas.RowCount(), 2);
        EXPECT_EQ(Columna(f.dgPagadas, "NºBoleta"), (std::vector<std::string>{"15"}));
        // Both declared rows are of week 5, so this list empties when the week changes.
        EXPECT_EQ(f.dgEnDDJJ.RowCount(), 0);
    });
    // The table keeps the result of the last Aplicar after the form is closed, so it can be read
    // here.
    const data::QueryResult d =
        Db().Query("SELECT * FROM Tmp_Tasas_Consulta WHERE Tipo_Consulta = 'D' ORDER BY ID");
    EXPECT_TRUE(d.Empty()); // the last query was of week 4
    const data::QueryResult todas = Db().Query("SELECT * FROM Tmp_Tasas_Consulta ORDER BY ID");
    // One paid slip of week 4 and the two unpaid ones.
    ASSERT_EQ(todas.rows.size(), 3U);
    // The lowest ID is the paid slip's, so the paid slips are gathered before the unpaid ones.
    EXPECT_EQ(todas.Get(0, "Nro_Boleta").AsLong(), 15);
    EXPECT_EQ(todas.Get(0, "Imp_Pagado").AsCurrency(), Currency(100));
    // A row taken from a payment has no declaration behind it: its start date stays null and its
    // week number 0.
    EXPECT_TRUE(todas.Get(0, "Fecha_Desde").IsNull());
    EXPECT_EQ(todas.Get(0, "Nro_Semana").AsLong(), 0);
}

TEST_F(ConsultaTest, DeclaredRowsCarryTheFeeSlipNumberAndTheDefaults) {
    Detalle(5, 1, 1, 40);
    Con_Consulta([&](Consulta& f) { ft::Click(f.Cmd_Aplicar); });
    const data::QueryResult d = Db().Query("SELECT * FROM Tmp_Tasas_Consulta");
    ASSERT_EQ(d.rows.size(), 1U);
    EXPECT_EQ(d.Get(0, "Tipo_Consulta").AsText(), "D");
    // The fee slip number, 40, goes into Nro_Boleta in place of deposit slip 57, while the column
    // named for it keeps its default of 0.
    EXPECT_EQ(d.Get(0, "Nro_Boleta").AsLong(), 40);
    EXPECT_EQ(d.Get(0, "Nro_Boleta_Tasa").AsLong(), 0);
    EXPECT_EQ(d.Get(0, "Rectificativa").AsLong(), 1);
    EXPECT_EQ(d.Get(0, "Fecha_Desde").AsDate(), DateSerial(2005, 1, 31));
    EXPECT_EQ(d.Get(0, "Exento").AsDouble(), 0);
    // The declared row inserted above has no such value; the query marks it as paid.
    EXPECT_TRUE(d.Get(0, "Pagado").AsBool());
}

} // namespace
} // namespace feestest
