// The two queries of transfers in progress: the filters of the first and their refusals, and the
// transfers with payments of the second.

#include "CierreFixture.h"

#include "transfers/Frm_Transferencias_Consulta.h"
#include "transfers/Frm_Transferencias_Finalizables.h"

#include <functional>

namespace {

using namespace cierretest;
using transfers::Frm_Transferencias_Consulta;
using transfers::Frm_Transferencias_Finalizables;

// Stores the same four transfers before each test and runs either query screen through one
// template, so that the tests differ only in what the clerk does. The plates read from a grid are
// compared as a list, which checks content, order and repetitions together.
class ConsultasTest : public CierreTest {
protected:
    ConsultasTest() {
        // Three transfers approved on different days, and one whose model is unknown.
        const char* dominios[] = {"AAA111", "BBB222", "CCC333"};
        for (int i = 0; i < 3; ++i) {
            Transferencia t = Tramite();
            t.dominio = dominios[i];
            // Only BBB222 gets an old plate. The operation dates run on consecutive days: AAA111
            // on 10, BBB222 on 11 and CCC333 on 12 December 2005, which the date filter test
            // relies on.
            t.viejo = i == 1 ? std::optional<std::string>("M0123456") : std::nullopt;
            t.operacion = DateSerial(2005, 12, 10 + i);
            Guardar(t);
        }
        Transferencia t = Tramite();
        t.dominio = "DDD444";
        Guardar(t);
        // The model is changed after saving, and only for DDD444. Both queries are expected to
        // leave this transfer out, so the lists below hold three plates although four are stored.
        Db().Execute("UPDATE Transferencias_en_tramite SET codmod = 9 WHERE Dominio = 'DDD444'");
    }

    // The handler is registered between construction and ShowModal because it needs the screen's
    // name and must be in place when the screen appears. It presses Salir after the clerk's steps
    // so that the modal call returns; a clerk must therefore leave the screen open.
    template <class F> void Abrir(const std::function<void(F&)>& clerk) {
        F pantalla(program());
        host.WhenShown(pantalla.Name(), [&](forms::Form& form) {
            clerk(dynamic_cast<F&>(form));
            ft::Click(dynamic_cast<F&>(form).Cmd_Salir);
        });
        host.Guard([&] { pantalla.ShowModal(); });
    }

    static std::vector<std::string> Dominios(const forms::Grid& grid) {
        std::vector<std::string> v;
        for (int r = 0; r < grid.RowCount(); ++r) {
            v.push_back(grid.CellText(r, 0));
        }
        return v;
    }
    using Lista = std::vector<std::string>;
};

TEST_F(ConsultasTest, TheQueryOpensWithEveryTransferAndTheFilterTodos) {
    Abrir<Frm_Transferencias_Consulta>([&](Frm_Transferencias_Consulta& f) {
        EXPECT_EQ(f.Caption(), "Consulta de Transferencias en trámite");
        EXPECT_EQ(Dominios(f.DBG_Transferencias), (Lista{"AAA111", "BBB222", "CCC333"}));
        EXPECT_EQ(f.DBG_Transferencias.ColumnCount(), 12);
        EXPECT_EQ(f.DBG_Transferencias.Column(3).caption, "Fecha_Ultima_Certificacion_Firma");
        EXPECT_EQ(f.DBG_Transferencias.CellText(0, 2), "10/12/2005");
        EXPECT_EQ(f.DBG_Transferencias.CellText(1, 1), "M0123456");
        EXPECT_EQ(f.DBG_Transferencias.CellText(0, 6), "EJEMPLAR");
        EXPECT_EQ(f.DBG_Transferencias.CellText(0, 9), "CUIT 24");
        EXPECT_EQ(f.Cbo_Filtrar.ListIndex(), 0);
        EXPECT_TRUE(f.Fra_Filtrar0.Visible());
        EXPECT_FALSE(f.Fra_Filtrar1.Visible());
        EXPECT_EQ(f.DTP_Fecha_Operacion_Desde.ShownDate(), Hoy());
        EXPECT_EQ(f.DTP_Fecha_Operacion_Hasta.ShownDate(), Hoy());

        // Choosing a filter only swaps the frame of its boxes. The list is not narrowed until
        // Aplicar is pressed, so all three rows are still there.
        ft::Choose(f.Cbo_Filtrar, 2);
        EXPECT_FALSE(f.Fra_Filtrar0.Visible());
        EXPECT_TRUE(f.Fra_Filtrar2.Visible());
        EXPECT_EQ(f.DBG_Transferencias.RowCount(), 3);
    });
}

TEST_F(ConsultasTest, APlateIsSoughtInCapitalsAndOnlyAsThePlate) {
    Abrir<Frm_Transferencias_Consulta>([&](Frm_Transferencias_Consulta& f) {
        ft::Choose(f.Cbo_Filtrar, 1);
        host.ExpectMessage("Debe ingresar un dominio");
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(f.ActiveControl(), &f.Txt_Dominio);
        // A refused search leaves the previous list in place and puts the focus on the box to
        // correct.
        EXPECT_EQ(f.DBG_Transferencias.RowCount(), 3);

        ft::Type(f.Txt_Dominio, "bbb222");
        EXPECT_EQ(f.Txt_Dominio.Text(), "BBB222");
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(Dominios(f.DBG_Transferencias), (Lista{"BBB222"}));

        // This is the old plate of BBB222, shown in the grid's second column, yet the search finds
        // nothing: the filter compares the current plate alone.
        f.Txt_Dominio.SetText("M0123456");
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(f.DBG_Transferencias.RowCount(), 0);

        ft::Focus(f.Txt_Dominio);
        f.Txt_Dominio.SetText("12");
        host.ExpectMessage("El dominio ingresado es incorrecto");
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(f.ActiveControl(), &f.Txt_Dominio);
        f.Txt_Dominio.SetText("");
        ft::Choose(f.Cbo_Filtrar, 0);
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(f.DBG_Transferencias.RowCount(), 3);
    });
    EXPECT_EQ(host.Messages()[0].icon, forms::MsgBoxIcon::Critical);
    EXPECT_EQ(host.Messages()[1].title, "Error");
}

// From 11 to 11 December finds BBB222, so a range of a single day is valid; extending it to 12
// adds CCC333, and AAA111 of the 10th stays outside. A start of 13 after an end of 12 is refused,
// and the two rows of the last valid search remain.
TEST_F(ConsultasTest, OperationDatesNarrowTheListBothDaysIncluded) {
    Abrir<Frm_Transferencias_Consulta>([&](Frm_Transferencias_Consulta& f) {
        ft::Choose(f.Cbo_Filtrar, 2);
        ft::PickDate(f.DTP_Fecha_Operacion_Desde, DateSerial(2005, 12, 11));
        ft::PickDate(f.DTP_Fecha_Operacion_Hasta, DateSerial(2005, 12, 11));
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(Dominios(f.DBG_Transferencias), (Lista{"BBB222"}));
        ft::PickDate(f.DTP_Fecha_Operacion_Hasta, DateSerial(2005, 12, 12));
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(Dominios(f.DBG_Transferencias), (Lista{"BBB222", "CCC333"}));

        ft::PickDate(f.DTP_Fecha_Operacion_Desde, DateSerial(2005, 12, 13));
        host.ExpectMessage("La fecha desde debe ser anterior o igual a la fecha hasta");
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(f.ActiveControl(), &f.DTP_Fecha_Operacion_Desde);
        EXPECT_EQ(f.DBG_Transferencias.RowCount(), 2);
    });
}

TEST_F(ConsultasTest, TheSecondQueryListsATransferOncePerPaymentDue) {
    // AAA111 has two payments that count, one for today and one of five days ago, and so appears
    // twice. CCC333 has no payment and is not listed.
    Pago("AAA111", Hoy(), "D", false, Hoy());
    Pago("AAA111", Hoy(), "C", false, Dias(-5));
    Pago("BBB222", Hoy(), "D", false, Dias(1)); // not yet due
    Pago("DDD444", Hoy(), "D", false, Hoy());   // a model the query cannot name
    Abrir<Frm_Transferencias_Finalizables>([&](Frm_Transferencias_Finalizables& f) {
        EXPECT_EQ(f.Caption(), "Consulta de Transferencias con pagos");
        EXPECT_EQ(Dominios(f.DataGrid1), (Lista{"AAA111", "AAA111"}));
        EXPECT_EQ(f.DataGrid1.ColumnCount(), 13);
        EXPECT_EQ(f.DataGrid1.Column(4).caption, "Fecha_Presentacion");
    });
}

} // namespace
