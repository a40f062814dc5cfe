// The fee slip form from its menu item: opening, the fee type, the model year, the make/model
// with its valuation, the calculation on the screen, the checks of Aceptar and the slip stored,
// numbered and printed.

#include "TasasFixture.h"

#include "fees/Boleta_Tasa.h"
#include "fees/Frm_Tasas_Pagos.h"
#include "fees/Montos_en_Letras.h"
#include "platform/basic/Format.h"
#include "support/Captions.h"
#include "support/Commits.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

namespace feestest {
namespace {

using Boleta_Form = fees::Frm_Tasas_Pagos;

// The helpers drive the form as a user would, through focus, selected text and keys, because the
// form reacts when a box is left and not only when its text changes. Cases that set a value by
// code (SetText, SetBoundText, SetValue) do so to get a state that those reactions would alter or
// refuse.
class TasasPagosTest : public TasasTest {
protected:
    // Opens the form from its menu item and hands it to the script. A script has to finish by
    // closing the form: with Salir before a calculation, with Cancelar after one, or with an
    // Aceptar that succeeds.
    void Con_Boleta(const std::function<void(Boleta_Form&)>& guion) {
        Abrir<Boleta_Form>(Principal().mnuFormularioPagos, "Frm_Tasas_Pagos", guion);
    }
    // Types over a box's text and leaves it for the invoice number (a box that does nothing
    // when left).
    static void Escribir(forms::TextBox& caja, const std::string& texto) {
        ft::Focus(caja);
        // Selecting the whole text makes the keys replace it instead of being added to it. The
        // length is counted in characters, not in bytes of the string.
        caja.UserSelect(0, forms::CharCount(caja.Text()));
        ft::TypeKeys(caja.OwnerForm(), texto);
        // Moving the focus away is what makes the form check and reformat the box. The cast to a
        // reference throws std::bad_cast if the box belongs to another form, so a misuse can't go
        // unnoticed.
        ft::Focus(dynamic_cast<Boleta_Form&>(caja.OwnerForm()).Txt_Nro_Factura);
    }
    // Escribir can't empty a box: with no keys to type, the selected text would simply stay. Here
    // the edit sets the empty text directly, with the caret at 0, and then the box is left in the
    // same way.
    static void Vaciar(forms::TextBox& caja) {
        ft::Focus(caja);
        caja.UserEdit("", 0);
        ft::Focus(dynamic_cast<Boleta_Form&>(caja.OwnerForm()).Txt_Nro_Factura);
    }
    // The form swaps its buttons once a fee is calculated: Aceptar appears and Salir goes. Both
    // are required, so a form showing the two buttons at once doesn't count as calculated.
    static bool Calculado(Boleta_Form& f) {
        return f.Cmd_Aceptar.EffectivelyVisible() && !f.Cmd_Salir.EffectivelyVisible();
    }
    // Issues a slip of 100000 with the counter row missing ("") or holding `contador`.
    void Emitir_Con_Contador(const char* contador) {
        // The row is deleted first so that the counter has one row or none, whatever was there
        // before; two rows for code 18 are refused when the slip is stored.
        Db().Execute("DELETE FROM Parametros WHERE CodParametro = 18");
        if (*contador != '\0') {
            Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) "
                         "VALUES (18, 'E', ?, 'Ultimo Nº de Boleta de Tasas')",
                         {std::string(contador)});
        }
        Con_Boleta([&](Boleta_Form& f) {
            Escribir(f.Txt_Pactado, "100000");
            Documentos(f);
            // Calculating comes after the amount, since Aceptar is hidden until then. The form
            // closing is the sign that Aceptar went through, because a refusal leaves it loaded.
            ft::Click(f.Cmd_Calcular_Tasa);
            ft::Click(f.Cmd_Aceptar);
            EXPECT_FALSE(f.IsLoaded());
        });
    }
    // A slip whose documents pass every check: buyer DNI 12345678 (known), seller CUIT 30.
    static void Documentos(Boleta_Form& f) {
        ft::Choose(f.Dcbo_DocumentosC, "DOCUMENTO NACIONAL DE IDENTIDAD");
        Escribir(f.txtNroDocC, "12345678");
        Escribir(f.Txt_Nro_Factura, "1234");
        ft::Choose(f.Dcbo_Documentos, "C.U.I.T. 30");
        Escribir(f.txtNroDoc, "712345671");
    }
};

TEST_F(TasasPagosTest, OpeningChoosesTheNewVehicleFeeTodayAndBringsBackTheLastSlip) {
    // An earlier preview is left open and its handle kept in the shared state, with the flag
    // asking for it to be shown. Opening the form has to bring exactly that window to the front,
    // once, and clear the flag.
    const reports::WindowHandle anterior =
        viewer.ShowPreview(std::make_shared<reports::Document>(), "Anterior", 1);
    g().Ventana_Reporte = anterior;
    g().Mostrar_Reporte_Al_Activar = true;
    // The checks live inside the script, so they would pass unseen if the form never opened. This
    // flag, tested after the form closes, proves that the script ran.
    bool abierto = false;
    Con_Boleta([&](Boleta_Form& f) {
        abierto = true;
        EXPECT_EQ(f.DbC_Tipos_Actos.BoundText(), "19");
        EXPECT_EQ(f.DbC_Tipos_Actos.Text(), "0 Km con FACTURA");
        // 0.5 has an exact binary form, so comparing the float for equality is sound here. Another
        // rate, such as 0.3, would have to be written with the same float suffix to match.
        EXPECT_EQ(f.Tipo().alicuota, 0.5F);
        EXPECT_EQ(f.Txt_alicuota.Text(), "0,5 %");
        EXPECT_FALSE(f.Txt_alicuota.Visible());
        EXPECT_EQ(f.txtModAnio.Text(), "2005");
        EXPECT_EQ(f.txtDominio.Text(), "0KM");
        EXPECT_FALSE(f.txtDominio.Visible());
        EXPECT_EQ(f.DTP_Fecha_otorgamiento.Value(), DateSerial(2005, 2, 2));
        EXPECT_TRUE(f.Cmd_elegir_MarMod.EffectivelyVisible());
        EXPECT_FALSE(Calculado(f));
        EXPECT_EQ(viewer.broughtToFront, std::vector<reports::WindowHandle>{anterior});
        EXPECT_FALSE(g().Mostrar_Reporte_Al_Activar);
        ft::Click(f.Cmd_Salir);
    });
    EXPECT_TRUE(abierto);
    EXPECT_FALSE(g().Mostrar_Reporte_Al_Activar);
}

TEST_F(TasasPagosTest, CaptionsBreakTheirLinesInsteadOfPaddingWithBlanks) {
    // The form is built without being shown, which is enough to read its captions. An empty list
    // means that none is padded, and a failure prints the ones that are.
    Boleta_Form f(program());
    EXPECT_EQ(testsupport::PaddedCaptions(f), std::vector<std::string>{});
}

TEST_F(TasasPagosTest, ModelYearIsWidenedOrRefused) {
    struct Caso {
        std::string tecleado, queda;
        bool rechazado;
    };
    // Short years are widened: 5 becomes 2005, 98 becomes 1998 and an empty box becomes 2000. A
    // refused year keeps the text as typed: 150 has three digits, and 2006 is past the 2005 in
    // which the test runs, while 1900 is accepted.
    const std::vector<Caso> casos = {
        {"5", "2005", false}, {"98", "1998", false},  {"", "2000", false},
        {"150", "150", true}, {"2006", "2006", true}, {"1900", "1900", false},
    };
    Con_Boleta([&](Boleta_Form& f) {
        for (const Caso& c : casos) {
            if (c.rechazado) {
                // The message has to be announced before the box is left, because leaving it is
                // what raises the message.
                host.ExpectMessage("El Año es incorrecto");
            }
            if (c.tecleado.empty()) {
                Vaciar(f.txtModAnio);
            } else {
                Escribir(f.txtModAnio, c.tecleado);
            }
            EXPECT_EQ(f.txtModAnio.Text(), c.queda) << c.tecleado;
            if (c.rechazado) {
                EXPECT_EQ(host.Messages().back().title, "error");
                // Escribir had already moved on to the invoice number, so finding the focus here
                // shows that the form took it back to the refused year.
                EXPECT_TRUE(f.txtModAnio.HasFocus()) << c.tecleado;
                f.txtModAnio.SetText("2005");
            }
        }
        ft::Click(f.Cmd_Salir);
    });
}

TEST_F(TasasPagosTest, CalculationOnTheScreen) {
    struct Caso {
        std::string nombre;
        bool marcaModelo, habitualista;
        std::string factura, total, mensaje;
    };
    // The fee is 0,5 % of the larger of invoice and valuation. An invoice of 100000 gives 500; 300
    // would give 1,50 and is raised to 2,00; with a valuation of 2000000, an invoice of 1500000
    // pays 10000 and not 7500. A dealer is 100 % exempt and pays 0. Amounts that are zero, empty
    // or not a number are refused.
    const std::vector<Caso> casos = {
        {"invoice alone", false, false, "100000", "$ 500,00", ""},
        {"the minimum", false, false, "300", "$ 2,00", ""},
        {"valuation above the invoice", true, false, "1500000", "$ 10000,00", ""},
        {"valuation equal to the invoice", true, false, "2000000", "$ 10000,00", ""},
        {"a dealer pays nothing", false, true, "100000", "$ 0,00", ""},
        {"invoice 0", false, false, "0", "", "El Monto de la Factura es incorrecto"},
        {"invoice empty", false, false, "", "", "El Monto de la Factura es incorrecto"},
        {"invoice 1,2,3", false, false, "1,2,3", "", "El Monto de la Factura es incorrecto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Con_Boleta([&](Boleta_Form& f) {
            if (c.marcaModelo) {
                ft::Click(f.Cmd_elegir_MarMod);
                // The valuation is looked up for the make and model that the chooser returns and
                // for the model year in the box, so the year has to be set before this click.
                EXPECT_EQ(f.Txt_Tasacion.Text(), "$ 2000000,00");
                EXPECT_EQ(f.Txt_Desc_Marca.Text(), "EJEMPLAR AUTOMOTORES");
            }
            if (c.habitualista) {
                ft::Click(f.chk_Exento);
                EXPECT_EQ(f.Txt_Exento.Text(), "100");
                EXPECT_TRUE(f.Txt_Exento.EffectivelyVisible());
                // Ticking the dealer box fills in the 100 % and shows it, but the percentage can't
                // be edited by the user.
                EXPECT_FALSE(f.Txt_Exento.EffectivelyEnabled());
            }
            if (c.factura.empty()) {
                Vaciar(f.Txt_Pactado);
            } else {
                Escribir(f.Txt_Pactado, c.factura);
            }
            // No calculation can produce this text. If it is still there after a refusal, the
            // total was left alone; after a success it has to be gone.
            f.Txt_Total.SetText("sin calcular");
            if (!c.mensaje.empty()) {
                host.ExpectMessage(c.mensaje);
            }
            ft::Click(f.Cmd_Calcular_Tasa);
            if (c.mensaje.empty()) {
                EXPECT_EQ(f.Txt_Total.Text(), c.total);
                EXPECT_TRUE(Calculado(f));
                if (!c.marcaModelo) {
                    // Without a chosen make and model the valuation is a plain 0, unlike the "$
                    // 0,00" shown when a lookup finds no valuation.
                    EXPECT_EQ(f.Txt_Tasacion.Text(), "0");
                }
                ft::Click(f.Cmd_Cancelar);
            } else {
                EXPECT_EQ(host.Messages().back().title, "Error");
                EXPECT_EQ(f.Txt_Total.Text(), "sin calcular");
                EXPECT_FALSE(Calculado(f));
                ft::Click(f.Cmd_Salir);
            }
        });
    }
    // Calculating and then cancelling writes no slip; storing is left to Aceptar.
    EXPECT_TRUE(Boletas().Empty());
}

TEST_F(TasasPagosTest, WhatHidesAceptarAndWhatDoesNot) {
    Con_Boleta([&](Boleta_Form& f) {
        // Reformatting happens in two stages. While typing, the point turns into the decimal
        // comma, and only on leaving the box is the amount cut to two decimals and given its
        // currency sign, so 1.234 ends as $ 1,23.
        ft::Type(f.Txt_Pactado, "1.234");
        EXPECT_EQ(f.Txt_Pactado.Text(), "1,234"); // the point is the decimal comma
        ft::Focus(f.Txt_Nro_Factura);
        EXPECT_EQ(f.Txt_Pactado.Text(), "$ 1,23");
        Escribir(f.Txt_Pactado, "100000");
        // The invoice number takes digits only: the letter and the hyphen are dropped as they are
        // typed.
        ft::Type(f.Txt_Nro_Factura, "a1-2");
        EXPECT_EQ(f.Txt_Nro_Factura.Text(), "12");

        auto calcular = [&] {
            ft::Click(f.Cmd_Calcular_Tasa);
            // A failed ASSERT inside a lambda leaves only the lambda, so the test would go on with
            // the next change and report it too.
            ASSERT_TRUE(Calculado(f));
        };
        // Changes that keep the fee shown.
        calcular();
        // Neither the act's date, the documents nor a total typed by hand enters into the fee, so
        // the calculation stays valid and Aceptar stays available.
        ft::PickDate(f.DTP_Fecha_otorgamiento, DateSerial(2005, 1, 20));
        Documentos(f);
        Escribir(f.Txt_Total, "1500");
        EXPECT_TRUE(Calculado(f));
        // Changes that hide it.
        for (const auto& cambio : std::vector<std::function<void()>>{
                 [&] { Escribir(f.Txt_Pactado, "200000"); },
                 [&] { Escribir(f.txtModAnio, "2004"); },
                 [&] { ft::Click(f.chk_Exento); },
                 [&] { ft::Click(f.DbC_Tipos_Actos); },
                 [&] {
                     eleccion.codmar.clear(); // the chooser cancelled: the boxes stay
                     ft::Click(f.Cmd_elegir_MarMod);
                 },
             }) {
            // The fee is calculated again before each change, since the previous one hid Aceptar.
            // Otherwise only the first change would be proved to hide it. The changes add up: once
            // ticked, the dealer box stays ticked for the later rounds.
            calcular();
            cambio();
            EXPECT_FALSE(Calculado(f));
        }
        EXPECT_EQ(f.Txt_Desc_Marca.Text(), "");
        // The cancelled chooser still counts as opened. Cancelling left the make empty, yet the
        // click alone was enough to hide the fee.
        EXPECT_EQ(elecciones, 1);
        ft::Click(f.Cmd_Salir);
    });
}

TEST_F(TasasPagosTest, ChooserAndValuationRefusals) {
    Con_Boleta([&](Boleta_Form& f) {
        // A make/model without a valuation for the year: $ 0,00, no message.
        eleccion = {"102", "1", "ABC", "XYZ"};
        ft::Click(f.Cmd_elegir_MarMod);
        EXPECT_EQ(f.Txt_Tasacion.Text(), "$ 0,00");
        EXPECT_EQ(f.Txt_Desc_Modelo.Text(), "XYZ");
        // A make/model the table no longer holds.
        eleccion = {"103", "7", "OTRA", "OTRO"};
        host.ExpectMessage("Error al buscar valuacion");
        ft::Click(f.Cmd_elegir_MarMod);
        EXPECT_EQ(f.Txt_Tasacion.Text(), "$ 0,00");
        // No model year: the chooser is not shown.
        f.txtModAnio.SetText("");
        host.ExpectMessage("Debe ingresar el Modelo Año antes de elegir la tasación");
        ft::Click(f.Cmd_elegir_MarMod);
        // Of the three clicks only the first two reached the chooser; the missing year stopped the
        // third before it was shown.
        EXPECT_EQ(elecciones, 2);
        EXPECT_TRUE(f.txtModAnio.HasFocus());
        f.txtModAnio.SetText("2005");
        // A fee type of another class has no rate of its own: no fee is calculated.
        f.DbC_Tipos_Actos.SetBoundText("30");
        // The rate of the previous type is still held at this point. A calculation that looked
        // only at the rate would give 500 for the invoice below, so the refusal has to come from
        // the class of the type.
        EXPECT_EQ(f.Tipo().alicuota, 0.5F);
        Escribir(f.Txt_Pactado, "100000");
        host.ExpectMessage("No se puede calcular la tasa de este tipo de acto");
        ft::Click(f.Cmd_Calcular_Tasa);
        EXPECT_FALSE(Calculado(f));
        // The act dated tomorrow.
        f.DbC_Tipos_Actos.SetBoundText("19");
        // The test's today is 2 February 2005, so the 3rd is the nearest date that is refused. The
        // type goes back to 19 first, or its own refusal would hide this one.
        ft::PickDate(f.DTP_Fecha_otorgamiento, DateSerial(2005, 2, 3));
        host.ExpectMessage("La fecha del otorgamiento es posdatada ");
        ft::Click(f.Cmd_Calcular_Tasa);
        EXPECT_EQ(host.Messages().back().title, "error");
        EXPECT_FALSE(Calculado(f));
        ft::Click(f.Cmd_Salir);
    });
}

TEST_F(TasasPagosTest, AceptarChecksInOrderAndKeepsWhatWasTyped) {
    // A case spoils one thing on a form that is otherwise ready to be accepted, then names the
    // message expected and the control that has to receive the focus, so the user lands on what
    // needs correcting.
    struct Caso {
        std::string nombre;
        std::function<void(Boleta_Form&)> estropear;
        std::string mensaje;
        std::function<forms::Control&(Boleta_Form&)> foco;
    };
    const std::vector<Caso> casos = {
        {"buyer's type", [](Boleta_Form& f) { f.Dcbo_DocumentosC.SetBoundText(""); },
         "No ha completado el Tipo de Documento del Comprador",
         [](Boleta_Form& f) -> forms::Control& { return f.Dcbo_DocumentosC; }},
        {"buyer's number", [](Boleta_Form& f) { f.txtNroDocC.SetText(""); },
         "No ha completado el CUIT del Comprador",
         [](Boleta_Form& f) -> forms::Control& { return f.txtNroDocC; }},
        {"buyer's CUIT",
         [](Boleta_Form& f) {
             // Type 20 with 12345678 reads as 20-01234567-8. The weighted sum is 116, which leaves
             // 6 when divided by 11, so the check digit would have to be 5 and the 8 is refused.
             f.Dcbo_DocumentosC.SetBoundText("20");
             f.txtNroDocC.SetText("12345678");
         },
         "El dígito verificador del número de C.U.I.T. es incorrecto.",
         [](Boleta_Form& f) -> forms::Control& { return f.txtNroDocC; }},
        {"buyer's name",
         [](Boleta_Form& f) {
             f.Dcbo_DocumentosC.SetBoundText("21");
             f.txtNroDocC.SetText("999");
             // The known buyer loaded by Documentos leaves the name box disabled, and a disabled
             // box can't take the focus. It is enabled by hand because a number set by code
             // doesn't go through the box being left. Blanks alone count as no name.
             f.txtContribuyente.SetEnabled(true);
             f.txtContribuyente.SetText("  ");
         },
         "Debe ingresar el Nombre del Comprador",
         [](Boleta_Form& f) -> forms::Control& { return f.txtContribuyente; }},
        {"invoice number", [](Boleta_Form& f) { f.Txt_Nro_Factura.SetText(""); },
         "No ha ingresado el Nº de factura",
         [](Boleta_Form& f) -> forms::Control& { return f.Txt_Nro_Factura; }},
        {"seller's type", [](Boleta_Form& f) { f.Dcbo_Documentos.SetBoundText(""); },
         "No ha completado el Tipo de Documento del Vendedor",
         [](Boleta_Form& f) -> forms::Control& { return f.Dcbo_Documentos; }},
        {"seller's number", [](Boleta_Form& f) { f.txtNroDoc.SetText(" "); },
         "No ha completado el CUIT del Vendedor",
         [](Boleta_Form& f) -> forms::Control& { return f.txtNroDoc; }},
        {"seller's CUIT", [](Boleta_Form& f) { f.txtNroDoc.SetText("712345679"); },
         "El dígito verificador del número de C.U.I.T. es incorrecto.",
         [](Boleta_Form& f) -> forms::Control& { return f.txtNroDoc; }},
        {"act dated later after the calculation",
         [](Boleta_Form& f) { f.DTP_Fecha_otorgamiento.SetValue(DateSerial(2005, 2, 3)); },
         "La fecha del otorgamiento es posdatada ",
         [](Boleta_Form& f) -> forms::Control& { return f.DTP_Fecha_otorgamiento; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Con_Boleta([&](Boleta_Form& f) {
            Escribir(f.Txt_Pactado, "100000");
            Documentos(f);
            ft::Click(f.Cmd_Calcular_Tasa);
            ASSERT_TRUE(Calculado(f));
            // The damage is done after the calculation, so Aceptar has to repeat the checks
            // itself. The posdated act shows why: the date was valid when the fee was calculated,
            // and changing it doesn't hide the button.
            c.estropear(f);
            host.ExpectMessage(c.mensaje);
            ft::Click(f.Cmd_Aceptar);
            EXPECT_TRUE(f.IsLoaded());
            // A refusal must not cost the user the work done: the form stays in its calculated
            // state with the same total, and Aceptar can be pressed again after the correction.
            EXPECT_TRUE(Calculado(f));
            EXPECT_EQ(f.Txt_Total.Text(), "$ 500,00");
            EXPECT_TRUE(c.foco(f).HasFocus());
            ft::Click(f.Cmd_Cancelar);
        });
    }
    EXPECT_TRUE(Boletas().Empty());
    // The counter has no row at all, so a refused slip neither uses up a number nor creates the
    // counter.
    EXPECT_EQ(Contador(), "<none>");
    EXPECT_TRUE(viewer.shown.empty());
}

TEST_F(TasasPagosTest, ANegativeTotalIsRefusedAndNothingStored) {
    Con_Boleta([&](Boleta_Form& f) {
        Escribir(f.Txt_Pactado, "100000");
        Documentos(f);
        ft::Click(f.Cmd_Calcular_Tasa);
        // Pasted over the total, the minus its rule refuses is left out.
        ft::Focus(f.Txt_Total);
        f.Txt_Total.UserSelect(0, forms::CharCount(f.Txt_Total.Text()));
        ft::Paste(f.Txt_Total, "-5");
        EXPECT_EQ(f.Txt_Total.Text(), "5");
        // A negative total that got past the rule (an edit without keys) is refused at Aceptar.
        f.Txt_Total.UserEdit("-5", 2);
        host.ExpectMessage("El importe de la Tasa a Pagar no puede ser negativo");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.IsLoaded());
        EXPECT_TRUE(f.Txt_Total.HasFocus());
        // The refused total stays as typed for the user to correct; it is not replaced by the
        // calculated 500.
        EXPECT_EQ(f.Txt_Total.Text(), "-5");
        ft::Click(f.Cmd_Cancelar);
    });
    EXPECT_TRUE(Boletas().Empty());
    EXPECT_EQ(Contador(), "<none>");
    EXPECT_TRUE(viewer.shown.empty());
}

// One commit: the slip, its number, the new buyer and the clock's stamp.
TEST_F(TasasPagosTest, AceptarStoresNumbersRegistersTheBuyerAndPrints) {
    std::optional<testsupport::Commits> commits;
    // First slip: a new buyer of type 20 with a valid CUIT, make and model chosen, the total
    // typed over by hand.
    Con_Boleta([&](Boleta_Form& f) {
        // The blanks around both names are there to be trimmed: the slip has to store them as "ABC
        // XYZ", with a single blank between.
        eleccion = {"102", "1", "  ABC ", "XYZ  "};
        ft::Click(f.Cmd_elegir_MarMod);
        Escribir(f.Txt_Pactado, "100000");
        Documentos(f);
        ft::Choose(f.Dcbo_DocumentosC, "C.U.I.T. / C.U.I.L. 20");
        Escribir(f.txtNroDocC, "12345678"); // 20-012345678-?: the check digit below
        EXPECT_TRUE(f.txtContribuyente.EffectivelyEnabled()); // not known
        f.txtNroDocC.SetText("");
        // This number is valid for type 20: it reads as 20-02876543-7, whose weighted sum of 180
        // leaves 4 when divided by 11, and 11 - 4 is 7.
        Escribir(f.txtNroDocC, "28765437");
        Escribir(f.txtContribuyente, "PEDRO NUEVO");
        ft::PickDate(f.DTP_Fecha_otorgamiento, DateSerial(2005, 1, 28));
        ft::Click(f.Cmd_Calcular_Tasa);
        EXPECT_EQ(f.Txt_Total.Text(), "$ 500,00");
        Escribir(f.Txt_Total, "1500");
        // A date serial counts days, so 30 / 86400 moves the clock on by thirty seconds. The time
        // stamped in row 14 can then be told apart from one taken when the form was opened.
        clock.now = basic::Date(clock.now.Serial() + 30.0 / 86400.0);
        // Counting starts just before Aceptar so that nothing written earlier is included. One
        // commit for the whole slip means that a failure halfway can't leave a number used without
        // its slip, or a buyer without one.
        commits.emplace(Db());
        ft::Click(f.Cmd_Aceptar);
        EXPECT_FALSE(f.IsLoaded());
    });
    EXPECT_EQ(commits->Hechos(), 1);
    EXPECT_EQ(
        Db().Query("SELECT Valor FROM Parametros WHERE CodParametro = 14").Get(0, "Valor").AsText(),
        basic::Format(clock.now, "hh:mm:ss"));
    commits.reset();
    ASSERT_EQ(Boletas().rows.size(), 1U);
    EXPECT_EQ(Contador(), "1");
    const data::QueryResult contador =
        Db().Query("SELECT Tipo, Descripcion FROM Parametros WHERE CodParametro = 18");
    EXPECT_EQ(contador.Get(0, "Tipo").AsText(), "E");
    EXPECT_EQ(contador.Get(0, "Descripcion").AsText(), "Ultimo Nº de Boleta de Tasas");
    {
        const data::QueryResult b = Boletas();
        EXPECT_EQ(b.Get(0, "Nro_Boleta").AsLong(), 1);
        EXPECT_EQ(b.Get(0, "Dominio").AsText(), "0KM");
        EXPECT_EQ(b.Get(0, "ModAnio").AsLong(), 2005);
        EXPECT_EQ(b.Get(0, "Tasa").AsLong(), 19);
        EXPECT_EQ(b.Get(0, "Des_Mar_mod").AsText(), "ABC XYZ");
        EXPECT_EQ(b.Get(0, "Tasacion").AsCurrency(), Currency(0));
        EXPECT_EQ(b.Get(0, "Pactado").AsCurrency(), Currency(100000));
        // What is stored as payable is the 1500 typed over the total, not the 500 calculated, and
        // the amount in words below follows it too.
        EXPECT_EQ(b.Get(0, "Imp_a_Pagar").AsCurrency(), Currency(1500));
        EXPECT_EQ(b.Get(0, "Fecha_Pago").AsDate(), DateSerial(2005, 2, 2));
        EXPECT_EQ(b.Get(0, "Fecha_Pago_inicial").AsDate(), DateSerial(2005, 2, 2));
        EXPECT_EQ(b.Get(0, "Fecha_otorgamiento").AsDate(), DateSerial(2005, 1, 28));
        EXPECT_EQ(b.Get(0, "Nro_Recibo").AsText(), "0");
        EXPECT_EQ(b.Get(0, "Exento").AsDouble(), 0);
        EXPECT_EQ(b.Get(0, "Factura_0km").AsText(), "1234");
        EXPECT_EQ(b.Get(0, "CodDoc_vendedor").AsLong(), 30);
        EXPECT_EQ(b.Get(0, "NroDoc_vendedor").AsLong(), 712345671);
        // An ordinary slip is stored as unpaid and has no week yet; the dealer's slip further on
        // is the opposite case.
        EXPECT_FALSE(b.Get(0, "Pagado").AsBool());
        EXPECT_EQ(b.Get(0, "Nro_sem_anio").AsText(), "");
        EXPECT_EQ(b.Get(0, "CodDoc").AsLong(), 20);
        EXPECT_EQ(b.Get(0, "NroDoc").AsLong(), 28765437);
        EXPECT_EQ(b.Get(0, "Monto").AsText(), fees::Monto_Boleta_Tasa(Currency(1500)));
    }
    EXPECT_EQ(Db().Query("SELECT nombre FROM RNAContribDG WHERE CodDoc = 20 AND NroDoc = 28765437")
                  .Get(0, "nombre")
                  .AsText(),
              "PEDRO NUEVO");
    ASSERT_EQ(viewer.shown.size(), 1U);
    EXPECT_EQ(viewer.shown[0].title, "Impresión del Comprobante de Tasas");
    EXPECT_EQ(viewer.broughtToFront.back(), g().Ventana_Reporte);
    EXPECT_NE(g().Ventana_Reporte, 0);
    EXPECT_FALSE(g().Mostrar_Reporte_Al_Activar);

    // Second slip: a dealer, the known buyer: paid at once with the week of today, 0,00.
    Con_Boleta([&](Boleta_Form& f) {
        Escribir(f.Txt_Pactado, "100000");
        ft::Click(f.chk_Exento);
        Documentos(f);
        EXPECT_EQ(f.txtContribuyente.Text(), "JUAN GOMEZ");
        EXPECT_FALSE(f.txtContribuyente.EffectivelyEnabled());
        ft::Click(f.Cmd_Calcular_Tasa);
        ft::Click(f.Cmd_Aceptar);
    });
    const data::QueryResult b = Boletas();
    ASSERT_EQ(b.rows.size(), 2U);
    EXPECT_EQ(b.Get(1, "Nro_Boleta").AsLong(), 2);
    EXPECT_EQ(Contador(), "2");
    EXPECT_TRUE(b.Get(1, "Pagado").AsBool());
    // Nothing is owed, so the slip counts as paid today. 2 February 2005 lies in week 5, which
    // runs from 31 January to 6 February, hence the key 5-2005.
    EXPECT_EQ(b.Get(1, "Nro_sem_anio").AsText(), "5-2005");
    EXPECT_EQ(b.Get(1, "Exento").AsDouble(), 100);
    EXPECT_EQ(b.Get(1, "Imp_a_Pagar").AsCurrency(), Currency(0));
    // No make or model was chosen, so only the blank that separates the two names is left.
    EXPECT_EQ(b.Get(1, "Des_Mar_mod").AsText(), " ");
    EXPECT_EQ(b.Get(1, "Monto").AsText(), "Son Pesos:  CON 0/100");
    // The buyers are the one known from the start and the one added by the first slip. Using the
    // known buyer again adds no second row.
    EXPECT_EQ(Db().Query("SELECT COUNT(*) AS n FROM RNAContribDG").Get(0, "n").AsLong(), 2);
    EXPECT_EQ(
        Db().Query("SELECT nombre FROM RNAContribDG WHERE CodDoc = 21").Get(0, "nombre").AsText(),
        "JUAN GOMEZ");
    EXPECT_EQ(viewer.shown.size(), 2U);
}

TEST_F(TasasPagosTest, SlipNumberComesFromTheCounterInFull) {
    // 39999 is already beyond what a 16-bit integer holds (32767), so the test fails if the number
    // is narrowed anywhere between the counter, the slip and the report formula.
    Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) "
                 "VALUES (18, 'E', '39999', 'Ultimo Nº de Boleta de Tasas')");
    Con_Boleta([&](Boleta_Form& f) {
        Escribir(f.Txt_Pactado, "100000");
        Documentos(f);
        ft::Click(f.Cmd_Calcular_Tasa);
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Boletas().Get(0, "Nro_Boleta").AsLong(), 40000);
    EXPECT_EQ(Contador(), "40000");
    EXPECT_EQ(program().Cry_Impresion().SelectionFormula(), "");
    EXPECT_EQ(fees::Formula_Boleta_Tasa(program(), 40000),
              "{Tasas_Pagos.Nro_Boleta} = 40000 and {RNARegistro.CodDoc} = 30 and "
              "{RNARegistro.NroDoc} = 20123456789");
}

// The slip counter's rule is the counters' (tested with them): here a slip declared above it.
TEST_F(TasasPagosTest, ASlipNumberIsAboveTheCounterAndTheSlipsDeclared) {
    // The counter alone would give 101, a number that a declaration already holds. The next number
    // is taken above the larger of the two: 101 + 1 = 102.
    Db().Execute("INSERT INTO Tasas_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, "
                 "Nro_Detalle, Nro_Boleta_Tasa) VALUES (22, '2006-05-29 00:00:00', 0, 1, 101)");
    Emitir_Con_Contador("100");
    EXPECT_EQ(Contador(), "102");
    EXPECT_EQ(Boletas().Get(0, "Nro_Boleta").AsLong(), 102);
}

TEST_F(TasasPagosTest, RefusalsBeforeStoringLeaveNothingWritten) {
    // A dealer's slip on a day no week holds, and a counter with two rows.
    Db().Execute("DELETE FROM Periodos WHERE Fecha_Desde = ?", {DateSerial(2005, 1, 31)});
    Con_Boleta([&](Boleta_Form& f) {
        Escribir(f.Txt_Pactado, "100000");
        ft::Click(f.chk_Exento);
        Documentos(f);
        ft::Click(f.Cmd_Calcular_Tasa);
        host.ExpectMessage("Semana no encontrada");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.IsLoaded());
        // Without the exemption no week is looked up, so Aceptar can get as far as the counter.
        // Unticking hides the fee, which is why it is calculated again.
        ft::Click(f.chk_Exento);
        ft::Click(f.Cmd_Calcular_Tasa);
        Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES "
                     "(18, 'E', '7', 'a'), (18, 'E', '9', 'b')");
        // Shown once the slip's transaction has been rolled back.
        host.OnMessage = [this](const forms::ScriptedHost::Message&) {
            EXPECT_EQ(Db().TransactionLevel(), 0);
        };
        host.ExpectMessage("18");
        ft::Click(f.Cmd_Aceptar);
        host.OnMessage = nullptr;
        EXPECT_TRUE(f.IsLoaded());
        ft::Click(f.Cmd_Cancelar);
    });
    EXPECT_TRUE(Boletas().Empty());
    // The one row is the buyer known beforehand, so neither refusal left a buyer behind.
    EXPECT_EQ(Db().Query("SELECT COUNT(*) AS n FROM RNAContribDG").Get(0, "n").AsLong(), 1);
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_TRUE(g().Mostrar_Reporte_Al_Activar);
}

} // namespace
} // namespace feestest
