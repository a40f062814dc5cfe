// The payment entry of a fee slip from its menu item: the search, the payment with its week key,
// the undo of a paid slip, and the refusals.

#include "TasasFixture.h"

#include "fees/Frm_Tasas_Ingreso_del_Pago.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace feestest {
namespace {

using Pago = fees::Frm_Tasas_Ingreso_del_Pago;

class IngresoPagoTest : public TasasTest {
protected:
    // Runs the script on the form opened from its menu item. The form is closed here only if the
    // script has not already done so, as a click on a closed form would be an error of the test.
    void Con_Pago(const std::function<void(Pago&)>& guion) {
        Abrir<Pago>(Principal().mnuIngresoPago, "Frm_Tasas_Ingreso_del_Pago", [guion](Pago& f) {
            guion(f);
            if (f.IsLoaded()) {
                ft::Click(f.Cmd_Salir);
            }
        });
    }
    static void Buscar(Pago& f, const std::string& numero) {
        f.Txt_Nro_Boleta.SetText(numero);
        ft::Click(f.Cmd_Buscar);
    }
    // The form has two states, searching and slip shown. Searching means that the search button is
    // visible while the slip's frame and Aceptar are not; the tests use this to see whether an
    // action ended or kept the slip.
    static bool En_Busqueda(Pago& f) {
        return f.Cmd_Buscar.EffectivelyVisible() && !f.Frame1.EffectivelyVisible() &&
               !f.Cmd_Aceptar.EffectivelyVisible();
    }
    // Pagado, Fecha_Pago, Nro_sem_anio.
    using Campos = std::tuple<bool, Date, std::string>;
    // Reads the stored row, not the screen, and expects the slip to exist.
    Campos Pago_de(int numero) {
        const data::QueryResult r =
            Db().Query("SELECT * FROM Tasas_Pagos WHERE Nro_Boleta = ?", {numero});
        return {r.Get(0, "Pagado").AsBool(), r.Get(0, "Fecha_Pago").AsDate(),
                r.Get(0, "Nro_sem_anio").AsText()};
    }
};

TEST_F(IngresoPagoTest, SearchShowsTheSlipAndProposesTheComputersDate) {
    Boleta(7, false, DateSerial(2005, 1, 25), 1234.5);
    Boleta(8, false, DateSerial(2005, 1, 25), 0.5);
    Boleta(9, false, DateSerial(2005, 1, 25), 0);
    // The guarded date stays behind: the proposal is the computer's own day.
    clock.now = Date(DateSerial(2005, 2, 4).Serial() + 0.25);
    struct Caso {
        std::string numero, importe;
    };
    // A whole amount, cents alone and zero: below one peso the box shows no digit before the
    // comma, so 0,5 reads ",50".
    for (const Caso& c : std::vector<Caso>{{"7", "1234,50"}, {"8", ",50"}, {"9", ",00"}}) {
        Con_Pago([&](Pago& f) {
            EXPECT_TRUE(En_Busqueda(f));
            // Typed key by key with a letter, a dash and a comma in front: the box must drop them
            // and keep the digits.
            ft::Type(f.Txt_Nro_Boleta, "a-," + c.numero);
            EXPECT_EQ(f.Txt_Nro_Boleta.Text(), c.numero);
            ft::Click(f.Cmd_Buscar);
            EXPECT_FALSE(En_Busqueda(f));
            EXPECT_FALSE(f.Cmd_Buscar.EffectivelyVisible());
            EXPECT_EQ(f.txtImp_Total_a_Pagar.Text(), c.importe);
            EXPECT_EQ(f.DTP_FechaTasa.Value(), DateSerial(2005, 2, 4));
            EXPECT_TRUE(f.DTP_FechaTasa.EffectivelyEnabled());
            // The form's date comes from the slip, while the payment date above is a proposal from
            // the clock.
            EXPECT_EQ(f.dpFechaFormulario.Value(), DateSerial(2005, 1, 25));
            ft::Click(f.Cmd_Cancelar);
            // Cancelling returns to an empty search with the focus in the box, ready for the next
            // number.
            EXPECT_TRUE(En_Busqueda(f));
            EXPECT_EQ(f.Txt_Nro_Boleta.Text(), "");
            EXPECT_TRUE(f.Txt_Nro_Boleta.HasFocus());
        });
    }
    // Searching and cancelling write nothing: the slip is still unpaid, with its old date and no
    // week key.
    EXPECT_EQ(Pago_de(7), Campos(false, DateSerial(2005, 1, 25), ""));
}

TEST_F(IngresoPagoTest, SearchRefusals) {
    Con_Pago([&](Pago& f) {
        // An empty number is refused as wrong, and 99 is well formed but not on file. For the
        // second, the empty title only means that the message must not be headed "Error".
        for (const auto& [numero, mensaje, titulo] :
             std::vector<std::tuple<std::string, std::string, std::string>>{
                 {"", "El Nº de Comprobante es incorrecto", "Error"},
                 {"99", "Atención !!!! El Nº de Comprobante ingresado no se encuentra", ""}}) {
            host.ExpectMessage(mensaje);
            Buscar(f, numero);
            if (titulo.empty()) {
                EXPECT_NE(host.Messages().back().title, "Error");
            } else {
                EXPECT_EQ(host.Messages().back().title, titulo);
            }
            EXPECT_TRUE(En_Busqueda(f));
            // The number stays in the box so that the clerk can correct it.
            EXPECT_EQ(f.Txt_Nro_Boleta.Text(), numero);
        }
    });
}

TEST_F(IngresoPagoTest, PaymentStoresTheDateAndTheWeekOfThatDate) {
    struct Caso {
        int numero;
        Date pago;
        std::string semana;
    };
    // The week key depends on the payment date alone. Slip 2 falls on the last day of 21/03 to
    // 27/03, and slip 3 gets the year 2005 although its week began in 2004.
    const std::vector<Caso> casos = {
        {1, DateSerial(2005, 2, 1), "5-2005"},
        {2, DateSerial(2005, 3, 27), "12-2005"}, // the week's last day
        {3, DateSerial(2005, 1, 2), "1-2005"},   // a week that began in December
    };
    for (const Caso& c : casos) {
        Boleta(c.numero, false, DateSerial(2005, 1, 25), 500);
    }
    Con_Pago([&](Pago& f) {
        // The three payments go through one open form, so this also checks that nothing of one
        // slip passes to the next.
        for (const Caso& c : casos) {
            Buscar(f, std::to_string(c.numero));
            ft::PickDate(f.DTP_FechaTasa, c.pago);
            // What the box shows by now does not matter: the slip found is written.
            f.Txt_Nro_Boleta.SetText("999");
            ft::Click(f.Cmd_Aceptar);
            EXPECT_TRUE(En_Busqueda(f));
            EXPECT_EQ(Pago_de(c.numero), Campos(true, c.pago, c.semana)) << c.numero;
        }
    });
    const data::QueryResult r =
        Db().Query("SELECT Fecha_Pago_inicial, Nro_Recibo FROM Tasas_Pagos");
    // The payment overwrites Fecha_Pago, but the initial date stays as it was. The slips were
    // entered alike, so whichever row comes first will do.
    EXPECT_EQ(r.Get(0, "Fecha_Pago_inicial").AsDate(), DateSerial(2005, 1, 25));
    EXPECT_EQ(r.Get(0, "Nro_Recibo").AsText(), "0");
}

TEST_F(IngresoPagoTest, PaidSlipIsOfferedForUndoing) {
    Boleta(4, true, DateSerial(2005, 2, 1), 500, "5-2005");
    Con_Pago([&](Pago& f) {
        // The first answer is Cancel: the form stays in the search with the number kept, which is
        // why the second search below needs no typing.
        host.ExpectMessage("Desea Deshacer dicho pago", MsgBoxResult::Cancel);
        Buscar(f, "4");
        const auto& pregunta = host.Messages().back();
        EXPECT_EQ(pregunta.text,
                  "Atención !!! La Tasa ya fué PAGADA\rDesea Deshacer dicho pago ? ");
        EXPECT_EQ(pregunta.title, "Deshacer Pagos");
        EXPECT_EQ(pregunta.buttons, forms::MsgBoxButtons::OKCancel);
        EXPECT_EQ(pregunta.icon, forms::MsgBoxIcon::None);
        EXPECT_TRUE(En_Busqueda(f));
        EXPECT_EQ(f.Txt_Nro_Boleta.Text(), "4");

        host.ExpectMessage("Desea Deshacer dicho pago", MsgBoxResult::OK);
        ft::Click(f.Cmd_Buscar);
        // From here Aceptar undoes the payment. The date is locked because undoing does not change
        // it.
        EXPECT_TRUE(f.Deshacer_Pago());
        EXPECT_FALSE(f.DTP_FechaTasa.EffectivelyEnabled());
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(En_Busqueda(f));
        // Undoing clears the paid mark and leaves the date, and the week key becomes one blank,
        // not an empty text. Code that looks for unpaid slips has to accept both.
        EXPECT_EQ(Pago_de(4), Campos(false, DateSerial(2005, 2, 1), " "));

        // Unpaid again, it can be paid again.
        Buscar(f, "4");
        EXPECT_FALSE(f.Deshacer_Pago());
        ft::PickDate(f.DTP_FechaTasa, DateSerial(2005, 3, 21));
        ft::Click(f.Cmd_Aceptar);
        // 21/03/2005 is the first day of week 12, and the new key replaces the blank.
        EXPECT_EQ(Pago_de(4), Campos(true, DateSerial(2005, 3, 21), "12-2005"));
    });
}

// The search button hides itself once the slip is found, while it has the focus: the focus goes on
// to the first date the clerk may change, so that after the "Deshacer Pagos" question one Tab
// reaches Aceptar.
TEST_F(IngresoPagoTest, AfterTheSearchTheFocusIsOnTheSlipAndTabGoesOnFromThere) {
    Boleta(4, true, DateSerial(2005, 2, 1), 500, "5-2005");
    Boleta(5, false, DateSerial(2005, 1, 25), 500);
    Con_Pago([&](Pago& f) {
        // On a paid slip the payment date is disabled, so the focus skips it and lands on the
        // form's date, one Tab from Aceptar. On an unpaid slip the payment date comes first and
        // the form's date after it.
        const struct {
            const char* numero;
            bool pagada;
            forms::Control* tras_buscar;
            forms::Control* tras_tab;
        } casos[] = {
            {"4", true, &f.dpFechaFormulario, &f.Cmd_Aceptar},
            {"5", false, &f.DTP_FechaTasa, &f.dpFechaFormulario},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.numero);
            if (c.pagada) {
                // Only the paid slip raises the question, and its answer must be ready before the
                // search button is clicked.
                host.ExpectMessage("Desea Deshacer dicho pago", MsgBoxResult::OK);
            }
            ft::Type(f.Txt_Nro_Boleta, c.numero);
            ft::Click(f.Cmd_Buscar);
            EXPECT_EQ(f.ActiveControl(), c.tras_buscar);
            ft::PressTab(f);
            EXPECT_EQ(f.ActiveControl(), c.tras_tab);
            // Goes back to the search, since both cases share the form.
            ft::Click(f.Cmd_Cancelar);
        }
    });
    // Confirms that the expected question was really asked.
    EXPECT_TRUE(host.Verify());
}

TEST_F(IngresoPagoTest, PaymentOutsideASingleWeekIsNotStored) {
    Boleta(5, false, DateSerial(2005, 1, 25), 500);
    // A second week holding 02/02/2005, and no week for 2006.
    Db().Execute("INSERT INTO Periodos (Nro_semana, Fecha_Desde, Fecha_Hasta) VALUES (99, ?, ?)",
                 {DateSerial(2005, 2, 2), DateSerial(2005, 2, 2)});
    Con_Pago([&](Pago& f) {
        Buscar(f, "5");
        // The first day lies in two weeks and the second in none. Both are refused with the same
        // message, because the key needs exactly one week.
        for (const Date dia : {DateSerial(2005, 2, 2), DateSerial(2006, 1, 10)}) {
            ft::PickDate(f.DTP_FechaTasa, dia);
            host.ExpectMessage("Semana no encontrada");
            ft::Click(f.Cmd_Aceptar);
            EXPECT_FALSE(En_Busqueda(f)); // the clerk may correct the date
            // The slip is unchanged after the refusal: no paid mark, date or key has been stored
            // on its own.
            EXPECT_EQ(Pago_de(5), Campos(false, DateSerial(2005, 1, 25), ""));
        }
        // 03/02/2005 lies in week 5 alone, since the added week covers a single day, so the same
        // open slip can now be paid.
        ft::PickDate(f.DTP_FechaTasa, DateSerial(2005, 2, 3));
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(Pago_de(5), Campos(true, DateSerial(2005, 2, 3), "5-2005"));
    });
}

} // namespace
} // namespace feestest
