// The payment entry of a stamp-duty slip, opened from its menu item.

#include "FormulariosFixture.h"
#include "Foto.h"

#include "stamps/Frm_Ingreso_del_Pago_Sellos.h"

#include <gtest/gtest.h>

#include <tuple>

namespace stampstest {
namespace {

using Pago = stamps::Frm_Ingreso_del_Pago_Sellos;

// Drives the payment entry from the main window's menu item against slips that `Boleta` stores
// beforehand. A script plays the clerk through Con_Pago, and the stored row is read back with
// Pago_de once the form has closed, so a test checks both what the screen showed and what reached
// the table.
class PagoTest : public FormulariosTest {
protected:
    // `guion` is captured by value because the host runs it later, when the click on the menu item
    // opens the form. A script may end with the form still open: it is then closed through Salir,
    // so the click can return. A script that closes the form itself is left alone, hence the
    // IsLoaded test.
    void Con_Pago(const std::function<void(Pago&)>& guion) {
        host.WhenShown("Frm_Ingreso_del_Pago_Sellos", [guion](forms::Form& form) {
            auto& f = dynamic_cast<Pago&>(form);
            guion(f);
            if (f.IsLoaded()) {
                ft::Click(f.Cmd_Salir);
            }
        });
        ft::Click(Principal().mnu_Ingresar_Pagos_sellos);
    }
    // The number is put in with SetText, so it skips the digit filter of the keyboard and can be
    // empty. The date goes through the picker as a clerk's choice would.
    static void Buscar(Pago& f, const std::string& numero, Date fecha) {
        f.Txt_Nro_Boleta.SetText(numero);
        ft::PickDate(f.DTP_FechaSello, fecha);
        ft::Click(f.Cmd_Buscar);
    }
    // True only when the search button shows and both data frames and Aceptar are hidden. Its
    // negation therefore proves just that one of the four differs, so a test that needs the entry
    // state checks further controls as well.
    static bool En_Busqueda(Pago& f) {
        return f.Cmd_Buscar.EffectivelyVisible() && !f.Fra_Datos.EffectivelyVisible() &&
               !f.Fra_ingreso_Datos.EffectivelyVisible() && !f.Cmd_Aceptar.EffectivelyVisible();
    }
    data::QueryResult Leer(int numero) {
        return Db().Query("SELECT * FROM RNAPagos_Sellos WHERE Nro_Boleta = ?", {numero});
    }
    // The fields the payment writes.
    using Campos = std::tuple<int, std::string, Date, std::string>;
    // Reads row 0, so the slip must exist. The receipt is compared as text, which keeps "00" apart
    // from "0".
    Campos Pago_de(int numero) {
        const data::QueryResult r = Leer(numero);
        return {r.Get(0, "Pagado").AsLong(), r.Get(0, "Nro_Recibo").AsText(),
                r.Get(0, "Fecha_Pago").AsDate(), r.Get(0, "Nro_Sem_Anio").AsText()};
    }
};

// Four refusals run one after another in the same open form, so a refusal that left something
// behind would spoil the next case. Slip 3 is stored as paid, slip 5 as unpaid with 19 April 2006
// as its payment date.
TEST_F(PagoTest, SearchRefusalsKeepTheSearchState) {
    Boleta(3, "ABC123", true, DateSerial(2006, 3, 3), DateSerial(2006, 4, 19), 80, 20);
    Boleta(5, "ABC123", false, DateSerial(2006, 3, 3), DateSerial(2006, 4, 19), 80, 20);
    struct Caso {
        std::string numero;
        Date fecha;
        std::string mensaje, titulo;
    };
    // Slip 5 is searched with 20 April, one day past its stored 19 April, which is enough to make
    // it expired. An empty `titulo` marks the message that comes without the "Error" title.
    const std::vector<Caso> casos = {
        {"", DateSerial(2006, 4, 19), "El Nº de Comprobante es incorrecto", "Error"},
        {"999", DateSerial(2006, 4, 19), "El Nº de Comprobante ingresado no se encuentra", ""},
        {"3", DateSerial(2006, 4, 19), "Ya ha ingresado este sello como PAGADO", "Error"},
        {"5", DateSerial(2006, 4, 20), "El sello está vencido, Reimprima para recalcular intereses",
         "Error"},
    };
    Con_Pago([&](Pago& f) {
        // The picker opens on the day of the test clock, 20 April 2006.
        EXPECT_EQ(f.DTP_FechaSello.ShownDate(), DateSerial(2006, 4, 20));
        EXPECT_TRUE(En_Busqueda(f));
        for (const Caso& c : casos) {
            // The expectation has to be queued before the click, because the message box is
            // answered while the click is still running.
            host.ExpectMessage(c.mensaje);
            Buscar(f, c.numero, c.fecha);
            if (c.titulo.empty()) { // a plain box: the program's title
                EXPECT_NE(host.Messages().back().title, "Error") << c.mensaje;
            } else {
                EXPECT_EQ(host.Messages().back().title, c.titulo) << c.mensaje;
            }
            EXPECT_TRUE(En_Busqueda(f)) << c.mensaje;
            // The refused number stays in the box for the clerk to correct.
            EXPECT_EQ(f.Txt_Nro_Boleta.Text(), c.numero);
        }
    });
    EXPECT_TRUE(host.Verify());
    // The expired slip 5 keeps its unpaid flag, receipt "0", date and week key: a refused search
    // writes nothing.
    EXPECT_EQ(Pago_de(5), Campos(0, "0", DateSerial(2006, 4, 19), "16-2006"));
}

TEST_F(PagoTest, AceptarMarksTheSlipPaidWithTheReceiptTheDateAndItsWeek) {
    // Its payment date is Sunday 6 February 2005; paying on the 3rd is early, so the search does
    // not call it expired.
    Boleta(12, "XYZ789", false, DateSerial(2005, 1, 20), DateSerial(2005, 2, 6), 1234.5, 7.5);
    Con_Pago([&](Pago& f) {
        ft::Type(f.Txt_Nro_Boleta, "0a12");
        // The letter is dropped as it is typed, and the leading zero stays. "012" still finds slip
        // 12, so the search reads the box as a number.
        EXPECT_EQ(f.Txt_Nro_Boleta.Text(), "012");
        ft::PickDate(f.DTP_FechaSello, DateSerial(2005, 2, 3));
        ft::Click(f.Cmd_Buscar);
        ASSERT_FALSE(En_Busqueda(f));
        EXPECT_FALSE(f.Cmd_Buscar.EffectivelyVisible());
        EXPECT_FALSE(f.Txt_Nro_Boleta.EffectivelyEnabled());
        EXPECT_FALSE(f.txtDominio.EffectivelyEnabled());
        EXPECT_EQ(f.txtDominio.Text(), "XYZ789");
        EXPECT_EQ(f.txtModanio.Text(), "2000");
        // 1234,50 plus 7,50 gives 1242,00, shown with a decimal comma.
        EXPECT_EQ(f.txtImp_Total_a_Pagar.Text(), "$ 1242,00");
        EXPECT_EQ(f.txtNro_Recibo.Text(), ""); // stored "0"
        // An empty receipt and a lone "0" are both refused, "0" being what an unpaid slip holds.
        // The entry stays open after each.
        for (const char* malo : {"", "0"}) {
            f.txtNro_Recibo.SetText(malo);
            host.ExpectMessage("Debe ingresar Nº de Recibo");
            ft::Click(f.Cmd_Aceptar);
            EXPECT_TRUE(f.Cmd_Aceptar.EffectivelyVisible()) << malo;
        }
        EXPECT_EQ(std::get<0>(Pago_de(12)), 0);
        // The blanks are trimmed and "00" is accepted, so the refusal is of the text "0" and not
        // of the value zero.
        f.txtNro_Recibo.SetText(" 00 ");
        ft::Click(f.Cmd_Aceptar);
        // Acceptance returns to the search with both boxes emptied and the focus on the slip
        // number, but keeps the chosen date, ready for the next slip of the same day.
        EXPECT_TRUE(En_Busqueda(f));
        EXPECT_EQ(f.Txt_Nro_Boleta.Text(), "");
        EXPECT_EQ(f.txtNro_Recibo.Text(), "");
        EXPECT_TRUE(f.Txt_Nro_Boleta.HasFocus());
        EXPECT_EQ(f.DTP_FechaSello.ShownDate(), DateSerial(2005, 2, 3));

        // The same slip again.
        host.ExpectMessage("Ya ha ingresado este sello como PAGADO");
        Buscar(f, "12", DateSerial(2005, 2, 3));
    });
    // 3 February 2005 falls in the week from Monday 31 January to Sunday 6 February, week 5, and
    // the key is written without a leading zero.
    EXPECT_EQ(Pago_de(12), Campos(1, "00", DateSerial(2005, 2, 3), "5-2005"));
    // Fecha_Pago took the 3rd, while the date the slip was issued with survives here.
    EXPECT_EQ(Leer(12).Get(0, "Fecha_Pago_inicial").AsDate(), DateSerial(2005, 2, 6));
}

TEST_F(PagoTest, CancelSalirAndAMissingWeekStoreNothing) {
    // A slip whose payment was undone: receipt one blank, the earlier payment date.
    Boleta(7, "ABC123", false, DateSerial(2004, 11, 1), DateSerial(2006, 4, 18), 80, 20);
    Db().Execute("UPDATE RNAPagos_Sellos SET Nro_Recibo = ' ' WHERE Nro_Boleta = 7");
    // The row as it stands before the form opens; the comparisons below need it unchanged after
    // each way out.
    const Campos antes = Pago_de(7);
    Con_Pago([&](Pago& f) {
        Buscar(f, "7", DateSerial(2006, 4, 18));
        // A receipt of one blank shows as an empty box, just as a stored "0" does.
        EXPECT_EQ(f.txtNro_Recibo.Text(), "");
        f.txtNro_Recibo.SetText("55");
        ft::Click(f.Cmd_Cancelar);
        EXPECT_TRUE(En_Busqueda(f));

        // A payment day that no week holds: nothing stored, the entry stays open.
        Db().Execute("DELETE FROM Periodos WHERE Fecha_Hasta < ?", {DateSerial(2004, 12, 31)});
        // 1 December 2004 is before the slip's payment date, so the search lets it through and
        // only Aceptar meets the missing week.
        Buscar(f, "7", DateSerial(2004, 12, 1));
        f.txtNro_Recibo.SetText("55");
        host.ExpectMessage("Semana no encontrada");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.Cmd_Aceptar.EffectivelyVisible());
        EXPECT_EQ(Pago_de(7), antes);
    });
    // The script ended with the entry open, so Con_Pago left it through Salir; that stored nothing
    // either.
    EXPECT_EQ(Pago_de(7), antes);
    // Salir after a search.
    Con_Pago([&](Pago& f) {
        Buscar(f, "7", DateSerial(2006, 4, 18));
        f.txtNro_Recibo.SetText("55");
    });
    EXPECT_EQ(Pago_de(7), antes);
    EXPECT_TRUE(host.Verify());
}

// The form is built and shown directly instead of through Con_Pago, which would close it as soon
// as the script ended. Here it stays open with slip 12 found and a receipt typed until Foto has
// drawn it.
TEST_F(PagoTest, RendersOffscreen) {
    Boleta(12, "XYZ789", false, DateSerial(2006, 4, 3), DateSerial(2006, 4, 19), 1234.5, 7.5);
    Pago f(program());
    host.Guard([&] { f.Show(); });
    Buscar(f, "12", DateSerial(2006, 4, 19));
    f.txtNro_Recibo.SetText("44871");
    Foto(f);
}

} // namespace
} // namespace stampstest
