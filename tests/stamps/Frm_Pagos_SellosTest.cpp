// The slip form from its menu item: opening, the act set-up, the vehicle boxes, the calculation
// on the screen and the acceptance that stores, numbers and prints the slip.

#include "FormulariosFixture.h"

#include "platform/basic/Format.h"
#include "registry/Frm_MarMod.h"
#include "stamps/Frm_ingresar_Permuta_sellos.h"
#include "support/Captions.h"
#include "support/Commits.h"

#include <gtest/gtest.h>

#include <optional>

namespace stampstest {
namespace {

// Works the slip form as a clerk does, from the menu item to the stored row. The helpers fill an
// act 1 slip for ABC123, whose registered vehicle supplies the model year, make and model, so that
// tests can concentrate on the one box or button they vary.
class PagosSellosTest : public FormulariosTest {
protected:
    // An act 1 slip of ABC123 for a contract with additional pages, not yet calculated.
    static void Llenar_Compraventa(stamps::Frm_Pagos_Sellos& f, const char* pactado = "5000",
                                   const char* fojas = "3") {
        // The act goes first because it decides which boxes are shown, and the rest are typed into
        // visible boxes. The plate is written in small letters on purpose: the stored slip must
        // hold ABC123.
        Elegir_Acto(f, 1);
        Escribir(f.txtDominio, "abc123");
        Escribir(f.Txt_Pactado, pactado);
        Escribir(f.Txt_fojas, fojas);
    }
    // The same for a contract of 5000 with 3 pages, calculated.
    static void Compraventa(stamps::Frm_Pagos_Sellos& f) {
        // Gives a total of 57,50: 1 % of 5000 is 50,00, and 3 pages at 2,50 add 7,50. Several
        // tests below start from that amount.
        Llenar_Compraventa(f);
        ft::Click(f.Cmd_Calcular_Sello);
    }
    // Issues that slip with the counter row missing ("") or holding `contador`.
    void Emitir_Con_Contador(const char* contador) {
        // Removing the row first guarantees at most one counter afterwards; two rows with code 15
        // would make the acceptance fail.
        Db().Execute("DELETE FROM Parametros WHERE CodParametro = 15");
        if (*contador != '\0') {
            Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) "
                         "VALUES (15, 'E', ?, 'Ultimo Nº de Boleta de Sellos')",
                         {std::string(contador)});
        }
        Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
            Compraventa(f);
            host.ExpectMessage("No olvide liquidar");
            ft::Click(f.Cmd_Aceptar);
            EXPECT_FALSE(f.IsLoaded());
        });
    }
};

TEST_F(PagosSellosTest, OpeningChoosesTransferTodayAndTheLastWeekAndBringsBackTheLastSlip) {
    // Stands for the slip printed last time: its window handle is kept in the program's globals,
    // and opening the form must bring that window to the front.
    const reports::WindowHandle anterior =
        viewer.ShowPreview(std::make_shared<reports::Document>(), "Anterior", 1);
    viewer.active = 0;
    g().Ventana_Reporte = anterior;
    // Shows that the script really ran. Without it, a form that did not open would skip the checks
    // inside and the test could still pass.
    bool abierto = false;
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        abierto = true;
        EXPECT_EQ(f.DbC_Tipos_Actos.BoundText(), "15");
        EXPECT_EQ(f.Txt_alicuota.Text(), "1,5 %");
        EXPECT_TRUE(f.Fra_fojas.EffectivelyVisible());
        EXPECT_EQ(f.DTP_Fecha_Entrada.Value(), DateSerial(2006, 4, 20));
        EXPECT_EQ(f.DTP_Fecha_otorgamiento.Value(), DateSerial(2006, 4, 20));
        EXPECT_EQ(f.DTP_Fecha_Pago_Sello_A_Cuenta.Value(), DateSerial(2006, 4, 20));
        // The test clock's day, 20 April 2006, lies in the week of Monday 17 to Sunday 23 April,
        // the sixteenth of the year.
        EXPECT_EQ(f.DBC_Semana.Text(), "16-2006");
        EXPECT_EQ(viewer.broughtToFront, std::vector<reports::WindowHandle>{anterior});
        // The flag must be down while the form is open and again after it has closed.
        EXPECT_FALSE(g().Mostrar_Reporte_Al_Activar);
        EXPECT_TRUE(f.Lbl_Ingrese_Datos.EffectivelyVisible());
        EXPECT_FALSE(f.Cmd_Aceptar.EffectivelyVisible());
        ft::Click(f.Cmd_Salir); // nothing calculated: no question
    });
    EXPECT_TRUE(abierto);
    EXPECT_FALSE(g().Mostrar_Reporte_Al_Activar);
}

TEST_F(PagosSellosTest, CaptionsBreakTheirLinesInsteadOfPaddingWithBlanks) {
    // The form is only built, not shown: captions are set by construction, so no script is needed.
    stamps::Frm_Pagos_Sellos f(program());
    EXPECT_EQ(testsupport::PaddedCaptions(f), std::vector<std::string>{});
    EXPECT_EQ(f.Cmd_Calcular_Sello.Caption(), "<< Actualizar\r\nImportes");
}

// One open form goes through six acts in turn, so what one act shows must be hidden again by the
// next. The flags of a row say which groups of inputs should be visible, followed by the label and
// the text of the rate box.
TEST_F(PagosSellosTest, EachModeShowsItsInputsOnly) {
    struct Caso {
        int acto;
        bool vehiculo, tasacion, pactado, subasta, otorgantes, permuta;
        const char* etiqueta;
        const char* alicuota;
    };
    // Act 1 takes a vehicle and a contract amount; act 15 adds the valuation and the auction box;
    // act 5 replaces the amounts with the exchange. Acts 9 and 11 have a fixed amount in pesos,
    // and act 20 is not taxed and shows a dash.
    const Caso casos[] = {
        {1, true, false, true, false, false, false, "Alicuota:", "1 %"},
        {15, true, true, true, true, false, false, "Alicuota:", "1,5 %"},
        {5, true, false, false, false, false, true, "Alicuota:", "1 %"},
        {9, false, false, false, false, true, false, "Importe:", "15 $"},
        {11, false, false, false, false, false, false, "Importe:", "8,5 $"},
        {20, false, false, false, false, false, false, "No gravado:", " - "},
    };
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.acto);
            Elegir_Acto(f, c.acto);
            EXPECT_EQ(f.Fra_por_Alicuota.Visible(), c.vehiculo);
            // A box can be marked visible inside a hidden frame, so its own flag is combined with
            // those of the frames around it.
            EXPECT_EQ(f.Txt_Tasacion.Visible() && f.Fra_tasacion.Visible() &&
                          f.Fra_Filas_Montos.Visible(),
                      c.tasacion);
            EXPECT_EQ(f.Fra_Filas_Montos.Visible(), c.pactado);
            EXPECT_EQ(f.Chk_Subasta.Visible() && f.Fra_Filas_Montos.Visible(), c.subasta);
            EXPECT_EQ(f.Fra_otorgantes.Visible(), c.otorgantes);
            EXPECT_EQ(f.Fra_Permuta.Visible(), c.permuta);
            EXPECT_EQ(f.Lbl_alicuota.Caption(), c.etiqueta);
            EXPECT_EQ(f.Txt_alicuota.Text(), c.alicuota);
        }
        // The rate of the last act of class "A" stays after an act of class "I".
        EXPECT_EQ(f.Acto().alicuota, 1.0F);
        // 85000 units are 8,50, an amount counting ten-thousandths. It comes from act 11, the last
        // with a fixed amount; act 20 leaves it alone.
        EXPECT_EQ(f.Acto().importeFijo, Currency::FromUnits(85000));
        ft::Click(f.Cmd_Salir);
    });
}

TEST_F(PagosSellosTest, PlateAndModelYearBoxes) {
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        // "0km" passes as a plate for a vehicle not yet registered. It is put in capitals, and the
        // make and model button appears because no stored vehicle can supply them.
        Escribir(f.txtDominio, "0km");
        EXPECT_EQ(f.txtDominio.Text(), "0KM");
        EXPECT_TRUE(f.Cmd_elegir_MarMod.Visible());

        host.ExpectMessage("El dominio no posee la forma correcta");
        Escribir(f.txtDominio, "AB12");
        // A plate of the wrong shape keeps the focus in its box, so the clerk cannot move on with
        // it.
        EXPECT_TRUE(f.txtDominio.HasFocus());

        // The vehicle's other plate brings its own plate, model year, codes and descriptions.
        f.txtDominio.SetText("");
        // M0123456 is stored as the Nuevodom of ABC123. The search finds the row by it, and the
        // box is rewritten with the row's Dominio.
        Escribir(f.txtDominio, "M0123456");
        EXPECT_EQ(f.txtDominio.Text(), "ABC123");
        EXPECT_EQ(f.txtModanio.Text(), "2000");
        EXPECT_EQ(f.txtCodMar.Text(), "101");
        EXPECT_EQ(f.Txt_Desc_Marca.Text(), "EJEMPLAR AUTOMOTORES");
        EXPECT_EQ(f.Txt_Desc_Modelo.Text(), "SEDAN PRUEBA 1.6");
        // The stored vehicle has given the make and model codes, so choosing them by hand is no
        // longer offered.
        EXPECT_FALSE(f.Cmd_elegir_MarMod.Visible());
        // The plate brings no vehicle type; the list stays without a selection and the clerk must
        // choose.
        EXPECT_EQ(f.cbXTipo.ListIndex(), -1);

        // Short years are completed to four digits: 5 becomes 2005, and 85 becomes 1985 rather
        // than 2085.
        for (auto [tipeado, anio] : {std::pair{"5", "2005"}, std::pair{"85", "1985"}}) {
            f.txtModanio.SetText("");
            Escribir(f.txtModanio, tipeado);
            EXPECT_EQ(f.txtModanio.Text(), anio);
        }
        // An emptied year box takes back 2000, the year registered for ABC123.
        Vaciar(f.txtModanio);
        EXPECT_EQ(f.txtModanio.Text(), "2000");
        // Refused are a year before 1900, a three-digit one that is not completed, and 2007, the
        // year after the test clock's. Each refusal keeps the focus in the box.
        for (const char* malo : {"1899", "150", "2007"}) {
            SCOPED_TRACE(malo);
            f.txtModanio.SetText("");
            host.ExpectMessage("El Año es incorrecto");
            Escribir(f.txtModanio, malo);
            EXPECT_TRUE(f.txtModanio.HasFocus());
        }
        f.txtModanio.SetText("2000");
        ft::Click(f.Cmd_Salir);
    });
}

// The percentage is adjusted on leaving the box, without a message. Ticking the exemption starts
// from 100, and unticking it sets the box to 0, so a hidden percentage cannot reduce the stamp.
TEST_F(PagosSellosTest, ExemptionBoxKeepsItsPercentageBetweenOneAndAHundred) {
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        ft::Click(f.chk_Exento);
        EXPECT_TRUE(f.Txt_Exento.EffectivelyVisible());
        EXPECT_EQ(f.Txt_Exento.Text(), "100");
        // 150 is lowered to 100, 0,5 is raised to 1, and 33,333 is cut to two decimals. The box is
        // cleared first so that each value is typed into an empty box.
        for (auto [tipeado, queda] :
             {std::pair{"150", "100"}, std::pair{"0,5", "1"}, std::pair{"33,333", "33,33"}}) {
            f.Txt_Exento.SetText("");
            Escribir(f.Txt_Exento, tipeado);
            EXPECT_EQ(f.Txt_Exento.Text(), queda);
        }
        // With the exemption still ticked, an emptied box means a full exemption and not none.
        Vaciar(f.Txt_Exento);
        EXPECT_EQ(f.Txt_Exento.Text(), "100");
        ft::Click(f.chk_Exento);
        EXPECT_EQ(f.Txt_Exento.Text(), "0");
        EXPECT_FALSE(f.Txt_Exento.EffectivelyVisible());
        ft::Click(f.Cmd_Salir);
    });
}

// Aceptar must be offered only for amounts that match the inputs on screen. The changes arrive by
// a click, a key, a direct SetText and a list choice, so hiding the button cannot depend on one of
// these ways.
TEST_F(PagosSellosTest, AnyChangeAfterTheCalculationHidesAceptar) {
    const std::vector<std::pair<const char*, std::function<void(stamps::Frm_Pagos_Sellos&)>>>
        cambios = {
            {"Subasta", [](auto& f) { ft::Click(f.Chk_Subasta); }},
            {"contract", [](auto& f) { ft::Type(f.Txt_Pactado, "1"); }},
            {"exemption", [](auto& f) { f.Txt_Exento.SetText("50"); }},
            {"type", [](auto& f) { ft::Choose(f.cbXTipo, 3); }},
        };
    for (const auto& [nombre, cambio] : cambios) {
        SCOPED_TRACE(nombre);
        Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
            // The vehicle is described by hand, which leaves the plate out of these cases.
            ft::Click(f.Opt_Cargar);
            Escribir(f.txtModanio, "2000");
            Escribir(f.Txt_Desc_Marca, "MARCA");
            Escribir(f.Txt_Desc_Modelo, "MODELO");
            ft::Choose(f.cbXTipo, 0);
            Escribir(f.Txt_Tasacion, "10000");
            Escribir(f.Txt_Pactado, "8000");
            host.ExpectMessage("No olvide especificar las fojas");
            ft::Click(f.Cmd_Calcular_Sello);
            // The form opens with act 15 at 1,5 %. The stamp is taken on the greater of the
            // valuation 10000 and the contract 8000, so 150,00; no pages were given, hence the
            // reminder.
            EXPECT_EQ(f.Txt_Total.Text(), "$ 150,00");
            EXPECT_TRUE(f.Cmd_Aceptar.EffectivelyVisible());
            // Salir and Aceptar take turns: while the amounts can be accepted Salir is hidden, and
            // the change below brings it back.
            EXPECT_FALSE(f.Cmd_Salir.Visible());
            // The old amounts are still on screen after the change, which is why Salir asks its
            // question in this state.
            cambio(f);
            EXPECT_FALSE(f.Cmd_Aceptar.EffectivelyVisible());
            EXPECT_TRUE(f.Cmd_Salir.Visible());
            // Leaving with amounts shown asks first; No keeps the form open.
            host.ExpectMessage("¿Realmente desea Salir sin grabar", MsgBoxResult::No);
            ft::Click(f.Cmd_Salir);
            EXPECT_TRUE(f.IsLoaded());
            host.ExpectMessage("¿Realmente desea Salir sin grabar", MsgBoxResult::Yes);
            ft::Click(f.Cmd_Salir);
        });
    }
}

// Salir can be clicked from a box with a refused value without the box's check getting in the way.
// If the clerk then decides to stay, that check must not be lost: the next calculation has to run
// it.
TEST_F(PagosSellosTest, ARefusedPlateOrModelYearLeftForSalirIsCheckedAgainWhenTheFormStaysOpen) {
    struct Caso {
        forms::TextBox stamps::Frm_Pagos_Sellos::*caja;
        const char* tipeado;
        const char* mensaje;
    };
    // Each row names the box, a value it refuses and the message of that refusal; the other box
    // keeps its good value from Compraventa.
    const Caso casos[] = {
        {&stamps::Frm_Pagos_Sellos::txtDominio, "AB12", "El dominio no posee la forma correcta"},
        {&stamps::Frm_Pagos_Sellos::txtModanio, "1899", "El Año es incorrecto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipeado);
        Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
            Compraventa(f);
            forms::TextBox& caja = f.*c.caja;
            // The value is typed over the old one but the box is not left, so its check has not
            // run when Salir is clicked. Escribir would have left it too early.
            ft::Focus(caja);
            caja.UserSelect(0, forms::CharCount(caja.Text()));
            ft::TypeKeys(f, c.tipeado);
            // Salir, answered No: the form stays open with the refused box.
            host.ExpectMessage("¿Realmente desea Salir sin grabar", MsgBoxResult::No);
            // Only the question about leaving is expected here; a message from the box's own check
            // would fail the test.
            ft::Click(f.Cmd_Salir);
            EXPECT_TRUE(f.IsLoaded());
            // The delayed check runs now, stops the calculation and puts the focus back on the
            // box.
            host.ExpectMessage(c.mensaje);
            ft::Click(f.Cmd_Calcular_Sello);
            EXPECT_TRUE(caja.HasFocus());
            EXPECT_FALSE(f.Cmd_Aceptar.EffectivelyVisible());
            host.ExpectMessage("¿Realmente desea Salir sin grabar", MsgBoxResult::Yes);
            ft::Click(f.Cmd_Salir);
        });
        EXPECT_TRUE(Boletas().Empty());
        EXPECT_TRUE(host.Verify());
    }
}

// A number too large for the amount type must end in the box's own message instead of an overflow
// further on. The other visible boxes hold good values, so the message can only come from the box
// under test.
TEST_F(PagosSellosTest, AmountsAndCountsBeyondWhatTheAmountTypeHoldsAreRefused) {
    struct Caso {
        int acto;
        forms::TextBox stamps::Frm_Pagos_Sellos::*caja;
        const char* tipeado;
        const char* mensaje;
    };
    using F = stamps::Frm_Pagos_Sellos;
    // Amounts count ten-thousandths, so 999999999999999 needs about 10^19 units, more than the 9,2
    // x 10^18 of a signed 64-bit count. "1e30" is short enough for a small box, yet huge when read
    // as a number with an exponent.
    const Caso casos[] = {
        {1, &F::Txt_Pactado, "999999999999999", "El Monto del Contrato es incorrecto"},
        {1, &F::Txt_Pactado, "99999999999999999999", "El Monto del Contrato es incorrecto"},
        {15, &F::Txt_Tasacion, "999999999999999", "El Monto de Tasación es incorrecto"},
        // The pages box takes four characters.
        {1, &F::Txt_fojas, "1e30", "El Nº de Fojas adicionales es incorrecto"},
        {9, &F::Txt_Otorgantes, "1e30", "El Nº de Otorgantes es incorrecto"},
        {9, &F::Txt_Otorgantes, "99999999999999", "El Nº de Otorgantes es incorrecto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipeado);
        Con_Boleta([&](F& f) {
            Elegir_Acto(f, c.acto);
            const std::pair<forms::TextBox*, const char*> validos[] = {
                {&f.txtDominio, "ABC123"}, {&f.Txt_Pactado, "5000"}, {&f.Txt_Tasacion, "10000"},
                {&f.Txt_Otorgantes, "2"},  {&f.Txt_fojas, "3"},
            };
            // Boxes the act does not show are skipped: act 9, for one, has no plate or contract to
            // fill.
            for (const auto& [caja, texto] : validos) {
                if (caja->EffectivelyVisible()) {
                    Escribir(*caja, texto);
                }
            }
            // UserEdit replaces the content directly, so the key filter cannot remove the "e" or
            // shorten the number beforehand.
            ft::Focus(f.*c.caja);
            (f.*c.caja).UserEdit(c.tipeado, forms::CharCount(c.tipeado));
            host.ExpectMessage(c.mensaje);
            ft::Click(f.Cmd_Calcular_Sello);
            EXPECT_FALSE(f.Cmd_Aceptar.EffectivelyVisible());
            // Stops here if no message came, because back() on an empty list is undefined.
            ASSERT_FALSE(host.Messages().empty());
            EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
            EXPECT_EQ(host.Messages().back().title, "Error");
            // Nothing was calculated, so Salir closes the form without its question.
            ft::Click(f.Cmd_Salir);
        });
    }
    EXPECT_TRUE(Boletas().Empty());
}

// One commit: the slip, its number and the clock's stamp.
TEST_F(PagosSellosTest, AcceptedSlipIsStoredNumberedAndPrinted) {
    // Left empty until just before Aceptar, so commits made while the form opens and calculates
    // are not counted.
    std::optional<testsupport::Commits> commits;
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        Compraventa(f);
        // 50,00 of stamp plus 7,50 for the pages.
        EXPECT_EQ(f.Txt_Total.Text(), "$ 57,50");
        host.ExpectMessage("No olvide liquidar (si corresponde) el sello por pago en cuotas ");
        // The clock moves on half a minute (30 of the 86400 seconds of a day), so the time found
        // in parameter 14 must have been written by this acceptance and not at an earlier moment.
        clock.now = basic::Date(clock.now.Serial() + 30.0 / 86400.0);
        commits.emplace(Db());
        ft::Click(f.Cmd_Aceptar);
        EXPECT_FALSE(f.IsLoaded());
    });
    EXPECT_EQ(commits->Hechos(), 1);
    EXPECT_EQ(
        Db().Query("SELECT Valor FROM Parametros WHERE CodParametro = 14").Get(0, "Valor").AsText(),
        basic::Format(clock.now, "hh:mm:ss"));
    // Ends the counting before the two further slips are issued; the object is not needed for
    // them.
    commits.reset();
    // There was no counter row before: the first slip creates it with 1.
    EXPECT_EQ(Parametro15(), "1");
    ASSERT_EQ(viewer.shown.size(), 1U);
    EXPECT_EQ(viewer.shown[0].title, "Impresión del Comprobante de Sellos");
    // The handle of the printed slip is kept in the globals, where the next opening of the form
    // finds it to bring the window to the front.
    EXPECT_EQ(g().Ventana_Reporte, viewer.shown[0].handle);
    EXPECT_EQ(viewer.broughtToFront.back(), viewer.shown[0].handle);
    EXPECT_FALSE(g().Mostrar_Reporte_Al_Activar);

    const data::QueryResult r = Boletas();
    ASSERT_EQ(r.rows.size(), 1U);
    EXPECT_EQ(r.Get(0, "Nro_Boleta").AsLong(), 1);
    EXPECT_EQ(r.Get(0, "Dominio").AsText(), "ABC123");
    EXPECT_EQ(r.Get(0, "modanio").AsLong(), 2000);
    EXPECT_EQ(r.Get(0, "Nro_sello").AsLong(), 1);
    // A slip without a stamp on account stores "-" as its kind and as its week key, and an amount
    // of zero, while the cash desk and the order number stay null. Readers of the table have to
    // tell these cases apart.
    EXPECT_EQ(r.Get(0, "Con_sello_a_Cuenta").AsText(), "-");
    EXPECT_EQ(r.Get(0, "Nro_Sem_Anio").AsText(), "-");
    EXPECT_EQ(r.Get(0, "Importe_sello_a_cuenta").AsCurrency(), Currency(0));
    EXPECT_TRUE(r.Get(0, "Nro_Caja_sello_a_cuenta").IsNull());
    EXPECT_TRUE(r.Get(0, "Nro_orden_diferencia").IsNull());
    // Make and model are joined with a blank and cut at 30 characters: 20 for the make, one blank
    // and the first 9 of the model.
    EXPECT_EQ(r.Get(0, "Des_mar_mod").AsText(), "EJEMPLAR AUTOMOTORES SEDAN PRU");
    EXPECT_EQ(r.Get(0, "Pactado").AsCurrency(), Currency(5000));
    EXPECT_EQ(r.Get(0, "Imp_sello_Calculado").AsCurrency(), Currency(50));
    EXPECT_EQ(r.Get(0, "Importe_Fojas").AsCurrency(), Currency::FromUnits(75000));
    // 575000 units are 57,50: the 50,00 of the stamp plus the 7,50 of the pages.
    EXPECT_EQ(r.Get(0, "Imp_Total_a_Pagar").AsCurrency(), Currency::FromUnits(575000));
    // An empty receipt box is stored as "0", which the payment entry shows as an empty box again.
    EXPECT_EQ(r.Get(0, "Nro_Recibo").AsText(), "0");
    EXPECT_EQ(r.Get(0, "Nro_otorgantes").AsLong(), 0);
    EXPECT_EQ(r.Get(0, "exento").AsDouble(), 0.0);
    EXPECT_EQ(r.Get(0, "Pagado").AsLong(), 0);
    EXPECT_EQ(r.Get(0, "Fecha_Pago_inicial").AsDate(), DateSerial(2006, 4, 20));
    EXPECT_EQ(r.Get(0, "Tipo_CeroOcho").AsText(), "08");
    // The purchase data belongs to act 19; an act 1 slip does not open that dialog and leaves the
    // columns null.
    EXPECT_TRUE(r.Get(0, "Factura_0km").IsNull());

    // The next slip takes the next number; a counter left at 41 gives 42.
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        Compraventa(f);
        host.ExpectMessage("No olvide liquidar");
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Parametro15(), "2");
    // Moves the counter by hand to show that the next number comes from the stored value and not
    // from counting the slips.
    Db().Execute("UPDATE Parametros SET Valor = '41' WHERE CodParametro = 15");
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        Compraventa(f);
        host.ExpectMessage("No olvide liquidar");
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Parametro15(), "42");
    // The rows come ordered by slip number (1, 2 and 42), so the third is the new one.
    EXPECT_EQ(Boletas().Get(2, "Nro_Boleta").AsLong(), 42);
}

TEST_F(PagosSellosTest, ReceiptBoxTakesWhatTheSlipKeeps) {
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        Compraventa(f);
        Escribir(f.Txt_Nro_Recibo, "1234567890123456789012345");
        // Of the 25 digits typed the box takes the first 20, and the stored receipt below has the
        // same 20, so nothing is cut silently on saving.
        EXPECT_EQ(f.Txt_Nro_Recibo.Text(), "12345678901234567890");
        ft::Click(f.Cmd_Calcular_Sello);
        host.ExpectMessage("No olvide liquidar");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_FALSE(f.IsLoaded());
    });
    EXPECT_EQ(Boletas().Get(0, "Nro_Recibo").AsText(), "12345678901234567890");
}

TEST_F(PagosSellosTest, LateSlipStoresTheInterestAsShown) {
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        Llenar_Compraventa(f);
        // The dates are set before calculating: the interest runs from the grant on 3 March to the
        // entry on 28 March 2006.
        f.DTP_Fecha_otorgamiento.SetValue(DateSerial(2006, 3, 3));
        f.DTP_Fecha_Entrada.SetValue(DateSerial(2006, 3, 28));
        ft::Click(f.Cmd_Calcular_Sello);
        // The interest is held to the cent: 57,50 plus 0,06 gives 57,56. The stored row has 600
        // and 575600 units, so no hidden fraction makes the total differ from what the clerk saw.
        EXPECT_EQ(f.txt_interes.Text(), "$ 0,06");
        EXPECT_EQ(f.Txt_Total.Text(), "$ 57,56");
        host.ExpectMessage("No olvide liquidar");
        ft::Click(f.Cmd_Aceptar);
    });
    const data::QueryResult r = Boletas();
    EXPECT_EQ(r.Get(0, "interes").AsCurrency(), Currency::FromUnits(600));
    EXPECT_EQ(r.Get(0, "Imp_Total_a_Pagar").AsCurrency(), Currency::FromUnits(575600));
    // The payment date of the slip is the entry date, not the test clock's day. The week key of a
    // stamp on account depends on it.
    EXPECT_EQ(r.Get(0, "Fecha_Pago").AsDate(), DateSerial(2006, 3, 28));
}

TEST_F(PagosSellosTest, StampsOnAccountStoreTheirKindWeekAndCashDesk) {
    // Paid outside the registry: the week key of the slip's payment date.
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        // The slip is already calculated when the tick box is clicked, so it has to be calculated
        // again with the amount on account.
        Compraventa(f);
        ft::Click(f.Chk_Pago_fuera_registro);
        EXPECT_FALSE(f.Lbl_Sin_Sello_a_Cuenta.EffectivelyVisible());
        Escribir(f.Txt_Importe_Sello_a_cuenta, "40");
        Escribir(f.Txt_Nro_caja_a_cuenta, "7");
        ft::Click(f.Cmd_Calcular_Sello);
        // 57,50 less the 40,00 already paid.
        EXPECT_EQ(f.Txt_Total.Text(), "$ 17,50");
        host.ExpectMessage("No olvide liquidar");
        ft::Click(f.Cmd_Aceptar);
    });
    // A payment date in no week: the message, and an empty key.
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        Llenar_Compraventa(f, "8000", "1");
        // The entry date gives the payment date, and no stored week holds 1 December 2004.
        f.DTP_Fecha_Entrada.SetValue(DateSerial(2004, 12, 1));
        f.DTP_Fecha_otorgamiento.SetValue(DateSerial(2004, 12, 1));
        ft::Click(f.Chk_Pago_fuera_registro);
        Escribir(f.Txt_Importe_Sello_a_cuenta, "40");
        Escribir(f.Txt_Nro_caja_a_cuenta, "7");
        ft::Click(f.Cmd_Calcular_Sello);
        // The two messages are expected in this order. Here a missing week does not stop the
        // acceptance: the slip is stored with an empty key, whereas the payment entry refuses to
        // store in the same case.
        host.ExpectMessage("Semana no encontrada");
        host.ExpectMessage("No olvide liquidar");
        ft::Click(f.Cmd_Aceptar);
    });
    const data::QueryResult r = Boletas();
    ASSERT_EQ(r.rows.size(), 2U);
    // "P" marks a stamp paid outside the registry. It carries a cash desk and a payment date of
    // its own, but no order number, which belongs to differences.
    EXPECT_EQ(r.Get(0, "Con_sello_a_Cuenta").AsText(), "P");
    EXPECT_EQ(r.Get(0, "Nro_Sem_Anio").AsText(), "16-2006");
    EXPECT_EQ(r.Get(0, "Nro_Caja_sello_a_cuenta").AsLong(), 7);
    EXPECT_EQ(r.Get(0, "Importe_sello_a_cuenta").AsCurrency(), Currency(40));
    EXPECT_EQ(r.Get(0, "Fecha_Pago_Sello_A_Cuenta").AsDate(), DateSerial(2006, 4, 20));
    EXPECT_TRUE(r.Get(0, "Nro_orden_diferencia").IsNull());
    EXPECT_EQ(r.Get(1, "Nro_Sem_Anio").AsText(), "");
}

TEST_F(PagosSellosTest, ANegativeAmountOnAccountIsRefused) {
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        Llenar_Compraventa(f);
        ft::Click(f.Chk_Pago_fuera_registro);
        Escribir(f.Txt_Nro_caja_a_cuenta, "7");
        // Put in the box without keys (pasted).
        ft::Focus(f.Txt_Importe_Sello_a_cuenta);
        // UserEdit goes round the box's filter, so the minus reaches the calculation. Subtracting
        // -100 would raise the total instead of lowering it.
        f.Txt_Importe_Sello_a_cuenta.UserEdit("-100", 4);
        host.ExpectMessage("El importe del sello pagado fuera del registro es incorrecto");
        ft::Click(f.Cmd_Calcular_Sello);
        EXPECT_FALSE(f.Cmd_Aceptar.EffectivelyVisible());
        // The refusal comes before any amount is shown, and for that reason Salir closes the form
        // without a question.
        EXPECT_EQ(f.Txt_Total.Text(), "");
        ft::Click(f.Cmd_Salir);
    });
    EXPECT_TRUE(Boletas().Empty());
}

TEST_F(PagosSellosTest, APastedAmountOnAccountLosesTheMinusItsBoxRefuses) {
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        Llenar_Compraventa(f);
        ft::Click(f.Chk_Pago_fuera_registro);
        Escribir(f.Txt_Nro_caja_a_cuenta, "7");
        // Paste passes through the same filter as the keys: the minus is dropped and 100 remains.
        // The test before this one covers the value that gets past the filter.
        ft::Paste(f.Txt_Importe_Sello_a_cuenta, "-100");
        EXPECT_EQ(f.Txt_Importe_Sello_a_cuenta.Text(), "100");
        ft::Click(f.Cmd_Calcular_Sello);
        // 57,50 less 100,00 would be -42,50; the total stops at zero.
        EXPECT_EQ(f.Txt_Total.Text(), "$ 0,00");
        host.ExpectMessage("No olvide liquidar");
        ft::Click(f.Cmd_Aceptar);
    });
    const data::QueryResult r = Boletas();
    ASSERT_EQ(r.rows.size(), 1U);
    // The whole 100 is stored although only 57,50 was due, so the slip keeps what was really paid
    // on account.
    EXPECT_EQ(r.Get(0, "Importe_sello_a_cuenta").AsCurrency(), Currency(100));
    EXPECT_EQ(r.Get(0, "Imp_Total_a_Pagar").AsCurrency(), Currency(0));
}

// A difference slip is charged against a stamp already declared. The week, the plate and the order
// number find that stamp; its total becomes the amount on account, and the act and the model year
// are taken over from it.
TEST_F(PagosSellosTest, DifferenceOnADeclaredStampFindsItByWeekPlateAndOrder) {
    // Two stamps of ABC123 declared in week 5 of 2006.
    for (auto [orden, total] : {std::pair{1, 30.0}, std::pair{2, 45.0}}) {
        // Both rows have the same week and plate and differ only in their order number, so a
        // search that ignored it could bring back the wrong amount.
        Db().Execute("INSERT INTO RNA_DDJJ_Sellos_Det (Nro_Semana, Fecha_Desde, Rectificativa, "
                     "Nro_Detalle, Nro_Boleta, Dominio, modanio, Nro_sello, Des_mar_mod, "
                     "Imp_Total_a_Pagar) VALUES (5, ?, 0, ?, 77, 'ABC123', 1998, 15, "
                     "'EJEMPLAR SEDAN', ?)",
                     {DateSerial(2006, 1, 30), orden, total});
    }
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        ft::Click(f.Chk_Pago_fuera_registro);
        ft::Click(f.Opt_Diferencia);
        EXPECT_TRUE(f.Fra_Semana.EffectivelyVisible());
        EXPECT_FALSE(f.Txt_Nro_caja_a_cuenta.EffectivelyVisible());
        EXPECT_EQ(f.Lbl_Fecha_a_cuenta.Caption(), "Fecha de Pago:");
        // Act 1 is chosen so that the later change to 15 can only come from the stamp found.
        Elegir_Acto(f, 1);
        ft::Choose(f.DBC_Semana, "05-2006");

        host.ExpectMessage("El Nº de orden es incorrecto");
        // The search checks its inputs in turn: the order number first, then the plate, and only
        // then the table. Each step supplies just the input asked for and meets the next refusal.
        ft::Click(f.Cmd_Buscar_Sello);
        Escribir(f.Txt_nro_orden, "2");
        host.ExpectMessage("Antes debe ingresar el dominio");
        ft::Click(f.Cmd_Buscar_Sello);
        Escribir(f.txtDominio, "ABC123");
        f.Txt_nro_orden.SetText("3");
        host.ExpectMessage("El sello a rectificar no fue encontrado");
        ft::Click(f.Cmd_Buscar_Sello);

        f.Txt_nro_orden.SetText("2");
        ft::Click(f.Cmd_Buscar_Sello);
        // Act 15, model year 1998 and the amount of 45 come from the second declared row.
        EXPECT_EQ(f.DbC_Tipos_Actos.BoundText(), "15");
        EXPECT_EQ(f.txtModanio.Text(), "1998");
        EXPECT_EQ(f.Txt_Importe_Sello_a_cuenta.Text(), "$ 45,00");
        // Act and plate are locked once the stamp is found, so the slip cannot drift away from the
        // stamp whose amount it deducts.
        EXPECT_FALSE(f.Fra_Tipos_Actos.Enabled());
        EXPECT_FALSE(f.txtDominio.Enabled());

        // Another order number needs the search again.
        f.Txt_nro_orden.SetText("1");
        // The amount of the other stamp is cleared at once, so it cannot be deducted under the new
        // order number.
        EXPECT_EQ(f.Txt_Importe_Sello_a_cuenta.Text(), "");
        ft::Click(f.Cmd_Buscar_Sello);
        EXPECT_EQ(f.Txt_Importe_Sello_a_cuenta.Text(), "$ 30,00");

        ft::Click(f.Opt_Cargar);
        Escribir(f.Txt_Desc_Marca, "EJEMPLAR");
        Escribir(f.Txt_Desc_Modelo, "SEDAN");
        ft::Choose(f.cbXTipo, 0);
        Escribir(f.Txt_Tasacion, "10000");
        Escribir(f.Txt_Pactado, "8000");
        Escribir(f.Txt_fojas, "1");
        ft::Click(f.Cmd_Calcular_Sello);
        // 1,5 % of the greater 10000 is 150,00; one page adds 2,50 and the declared stamp takes
        // off 30,00, which leaves 122,50.
        EXPECT_EQ(f.Txt_Total.Text(), "$ 122,50");
        // The reminder about payment in instalments seen with act 1 is not expected for this
        // transfer.
        ft::Click(f.Cmd_Aceptar);
    });
    const data::QueryResult r = Boletas();
    ASSERT_EQ(r.rows.size(), 1U);
    EXPECT_EQ(r.Get(0, "Con_sello_a_Cuenta").AsText(), "D");
    // The key is stored as the week list shows it, with its leading zero.
    EXPECT_EQ(r.Get(0, "Nro_Sem_Anio").AsText(), "05-2006");
    // A difference has no cash desk or payment date on account: the first is stored as 0 and the
    // second as null, while the order number is filled. The reverse holds for kind "P".
    EXPECT_EQ(r.Get(0, "Nro_Caja_sello_a_cuenta").AsLong(), 0);
    EXPECT_EQ(r.Get(0, "Nro_orden_diferencia").AsLong(), 1);
    EXPECT_EQ(r.Get(0, "Importe_sello_a_cuenta").AsCurrency(), Currency(30));
    EXPECT_TRUE(r.Get(0, "Fecha_Pago_Sello_A_Cuenta").IsNull());
}

// One open form meets three obstacles on the way to acceptance and then succeeds. The counter
// starts at 41, so the final 42 shows that none of the failed attempts used up a number.
TEST_F(PagosSellosTest, RefusalsAndCancellationsOfAceptarTouchNoCounter) {
    Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) "
                 "VALUES (15, 'E', '41', 'Ultimo Nº de Boleta de Sellos')");
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        Elegir_Acto(f, 19);
        Escribir(f.txtDominio, "ABC123");
        Escribir(f.Txt_Pactado, "10000");
        ft::Click(f.Chk_Pago_fuera_registro);
        Escribir(f.Txt_Importe_Sello_a_cuenta, "10");
        Escribir(f.Txt_Nro_caja_a_cuenta, "7");
        ft::Click(f.Cmd_Calcular_Sello);

        // A payment outside dated tomorrow.
        ft::PickDate(f.DTP_Fecha_Pago_Sello_A_Cuenta, DateSerial(2006, 4, 21));
        // The test clock stands at 20 April 2006, and a stamp cannot have been paid on the 21st.
        // The date is put back afterwards so that the next step meets only its own refusal.
        host.ExpectMessage("La Fecha de Pago del Sello a cuenta es incorrecta");
        ft::Click(f.Cmd_Aceptar);
        ft::PickDate(f.DTP_Fecha_Pago_Sello_A_Cuenta, DateSerial(2006, 4, 20));

        // The voucher left blank: No goes back to it.
        f.Txt_Tipo_CeroOcho.SetText("");
        f.Txt_Nro_CeroOcho.SetText(" ");
        // An empty voucher is allowed but has to be confirmed. No returns the focus to its first
        // box.
        host.ExpectMessage("No ha completado los datos del Comprobante (08,etc)", MsgBoxResult::No);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.Txt_Tipo_CeroOcho.HasFocus());

        // The purchase data cancelled.
        factura = "0";
        // Yes lets the acceptance go on to the purchase-data dialog. Its answer "0" means
        // cancelled, and the acceptance stops with the form open and Aceptar still on offer.
        host.ExpectMessage("No ha completado los datos del Comprobante", MsgBoxResult::Yes);
        host.ExpectMessage("Ha cancelodo el pago del sello");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.IsLoaded());
        EXPECT_TRUE(f.Cmd_Aceptar.EffectivelyVisible());
        EXPECT_EQ(Parametro15(), "41");
        EXPECT_TRUE(Boletas().Empty());

        // The first two digits are the document code, 21, and the rest is the number, 20111222.
        // The fixture's dialog script reads these members when it runs, so changing them here
        // changes its next answer.
        factura = "0001-00001234";
        cuit = "2120111222";
        // The voucher is still blank, so the question is put again; the earlier Yes is not
        // remembered.
        host.ExpectMessage("No ha completado los datos del Comprobante", MsgBoxResult::Yes);
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Parametro15(), "42");
    const data::QueryResult r = Boletas();
    ASSERT_EQ(r.rows.size(), 1U);
    // The emptied voucher type is stored as one blank, not as an empty text or a null.
    EXPECT_EQ(r.Get(0, "Tipo_CeroOcho").AsText(), " ");
    EXPECT_EQ(r.Get(0, "Nro_CeroOcho").AsText(), " ");
    EXPECT_EQ(r.Get(0, "Factura_0km").AsText(), "0001-00001234");
    EXPECT_EQ(r.Get(0, "CodDoc_vendedor").AsLong(), 21);
    EXPECT_EQ(r.Get(0, "NroDoc_vendedor").AsLong(), 20111222);
}

// With act 1 the calculation lets a missing plate, year or description pass, and it is Aceptar
// that refuses them. The steps repair one fault at a time, in the order in which the form reports
// them.
TEST_F(PagosSellosTest, AcceptanceChecksThePlateTheModelYearAndTheDescriptions) {
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        Elegir_Acto(f, 1);
        ft::Click(f.Opt_Cargar);
        Escribir(f.Txt_Desc_Marca, " ");
        Escribir(f.Txt_Desc_Modelo, " ");
        ft::Choose(f.cbXTipo, 0);
        Escribir(f.Txt_Pactado, "5000");
        Escribir(f.Txt_fojas, "1");
        // Each pair has the message expected first and the repair that clears it, so the following
        // round must reach the next message.
        const std::vector<std::pair<std::string, std::function<void()>>> pasos = {
            {"Debe ingresar el Dominio", [&] { Escribir(f.txtDominio, "XYZ789"); }},
            {"El modelo Año es incorrecto", [&] { Escribir(f.txtModanio, "1998"); }},
            {"Debe ingresar las descripciones de marca y modelo o bien elegirlas",
             [&] { Escribir(f.Txt_Desc_Modelo, "MODELO"); }},
        };
        for (const auto& [texto, arreglo] : pasos) {
            // A repair hides Aceptar, as the end of the loop checks, so the amounts are calculated
            // afresh on each round.
            ft::Click(f.Cmd_Calcular_Sello);
            host.ExpectMessage(texto);
            ft::Click(f.Cmd_Aceptar);
            EXPECT_TRUE(f.IsLoaded());
            arreglo();
            EXPECT_FALSE(f.Cmd_Aceptar.EffectivelyVisible());
        }
        // The last repair is not followed by an acceptance. The form is left with amounts still on
        // screen, which brings up the question.
        host.ExpectMessage("¿Realmente desea Salir sin grabar", MsgBoxResult::Yes);
        ft::Click(f.Cmd_Salir);
    });
    // No counter row was created, so a refused acceptance does not even set the counter up.
    EXPECT_EQ(Parametro15(), "<none>");
    EXPECT_TRUE(Boletas().Empty());
}

TEST_F(PagosSellosTest, ASlipThatCannotBeStoredConsumesNoNumber) {
    Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) "
                 "VALUES (15, 'E', '41', 'Ultimo Nº de Boleta de Sellos')");
    // The trigger makes the insert of the slip fail inside the acceptance, as a full disk might,
    // and its text must reach the clerk.
    Db().Execute("CREATE TRIGGER Falla_Boleta BEFORE INSERT ON RNAPagos_Sellos "
                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        Compraventa(f);
        host.ExpectMessage("disco lleno");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.IsLoaded());
        // Cancelar leaves without the question that Salir would ask.
        ft::Click(f.Cmd_Cancelar);
    });
    // The number and the slip stand or fall together: the counter is still at 41, so the next slip
    // will not leave a gap.
    EXPECT_EQ(Parametro15(), "41");
    EXPECT_TRUE(Boletas().Empty());
    EXPECT_TRUE(viewer.shown.empty());
}

// The slip counter's rule is the counters' (tested with them): here a slip declared above it.
TEST_F(PagosSellosTest, ASlipNumberIsAboveTheCounterAndTheSlipsDeclared) {
    Db().Execute("INSERT INTO RNA_DDJJ_Sellos_Det (Nro_Semana, Fecha_Desde, Rectificativa, "
                 "Nro_Detalle, Nro_Boleta_Sellos) VALUES (22, '2006-05-29 00:00:00', 0, 1, 5)");
    // The counter holds 2 but slip 5 is already declared. The new number is one above the greater
    // of the two, 6, and the counter moves up to 6 as well.
    Emitir_Con_Contador("2");
    EXPECT_EQ(Parametro15(), "6");
    EXPECT_EQ(Boletas().Get(0, "Nro_Boleta").AsLong(), 6);
}

TEST_F(PagosSellosTest, ARepeatedCounterIsReportedOnceRolledBack) {
    Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES "
                 "(15, 'E', '7', 'a'), (15, 'E', '9', 'b')");
    // Runs at the moment a message is shown. The transaction must be closed by then, since a clerk
    // may leave the box open for a long time and the database would stay locked meanwhile.
    host.OnMessage = [this](const forms::ScriptedHost::Message&) {
        EXPECT_EQ(Db().TransactionLevel(), 0);
    };
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        Compraventa(f);
        // With two rows for code 15 there is no telling which number counts, so the acceptance
        // stops instead of picking one.
        host.ExpectMessage("registros con el código 15");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.IsLoaded());
        ft::Click(f.Cmd_Cancelar);
    });
    EXPECT_TRUE(Boletas().Empty());
    EXPECT_TRUE(viewer.shown.empty());
}

TEST_F(PagosSellosTest, ChooserAndValuationLookup) {
    // The only valuation stored is 20000 for make 101, model 1, of model year 2006; another year
    // finds none.
    Valuacion(2006, 2006, 1, 101, 1, 20000, 1.0F);
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        // The chooser is not opened without a model year.
        host.ExpectMessage("Debe ingresar el Modelo Año antes de elegir la tasación");
        ft::Click(f.Cmd_elegir_MarMod);
        Escribir(f.txtModanio, "2006");
        ft::Click(f.Cmd_elegir_MarMod);
        EXPECT_EQ(f.txtCodMar.Text(), "101");
        EXPECT_EQ(f.txtCodMod.Text(), "1");
        EXPECT_EQ(f.Txt_Desc_Modelo.Text(), "SEDAN PRUEBA 1.6");
        // The choice brings the vehicle type with it, unlike a plate search, which leaves the list
        // without a selection.
        EXPECT_EQ(f.cbXTipo.ListIndex(), 0);

        // 9 % of 20000 is 1800, which leaves the 18200,00 shown. The message tells the clerk why
        // the box differs from the stored valuation.
        host.ExpectMessage("se devalúa en un 9 %");
        ft::Click(f.Cmd_Calcular_tasacion);
        EXPECT_EQ(host.Messages().back().title, "Tasación");
        EXPECT_EQ(f.Txt_Tasacion.Text(), "$ 18200,00");

        // A model without a valuation empties the box.
        f.txtModanio.SetText("2005");
        host.ExpectMessage("No se encontró valuación para el vehículo seleccionado");
        ft::Click(f.Cmd_Calcular_tasacion);
        // The valuation of 2006 must not stay behind beside the year 2005.
        EXPECT_EQ(f.Txt_Tasacion.Text(), "");

        // A cancelled choice keeps the vehicle.
        eleccion = {};
        ft::Click(f.Cmd_elegir_MarMod);
        EXPECT_EQ(f.txtCodMar.Text(), "101");
        ft::Click(f.Cmd_Salir);
    });
}

// The other tests answer the chooser from `eleccion`; here the registry's real form opens and a
// row is selected in it, to show that the two forms fit together.
TEST_F(PagosSellosTest, TheProgramsChooserIsTheRegistrys) {
    host.WhenShown("Frm_MarMod", [](forms::Form& form) {
        auto& chooser = dynamic_cast<registry::Frm_MarMod&>(form);
        ft::SelectRow(chooser.DbG_MarMod, 1); // 101 / 1, the sedan
        ft::Click(chooser.Cmd_Aceptar);
    });
    host.WhenShown("Frm_Pagos_Sellos", [](forms::Form& form) {
        auto& f = dynamic_cast<stamps::Frm_Pagos_Sellos&>(form);
        Escribir(f.txtModanio, "2000");
        ft::Click(f.Cmd_elegir_MarMod);
        EXPECT_EQ(f.txtCodMar.Text(), "101");
        EXPECT_EQ(f.txtCodMod.Text(), "1");
        EXPECT_EQ(f.Txt_Desc_Marca.Text(), "EJEMPLAR AUTOMOTORES");
        EXPECT_EQ(f.cbXTipo.ListIndex(), 0);
        ft::Click(f.Cmd_Salir);
    });
    // The slip form is built here and shown modally without the main window, so the list of shown
    // forms holds just the slip and the chooser, in that order.
    stamps::Frm_Pagos_Sellos boleta(program());
    host.Guard([&] { boleta.ShowModal(); });
    EXPECT_EQ(host.ShownForms(), (std::vector<std::string>{"Frm_Pagos_Sellos", "Frm_MarMod"}));
}

TEST_F(PagosSellosTest, TheOldModelValuationNeedsAModelYearTypedAndOld) {
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        ft::Click(f.Opt_Cargar);
        Escribir(f.txtDominio, "XYZ789");
        Escribir(f.Txt_Desc_Marca, "MARCA");
        Escribir(f.Txt_Desc_Modelo, "MODELO");
        ft::Choose(f.cbXTipo, 0);
        // The typed valuation is what must survive the steps below, as long as no model year says
        // that the vehicle is old.
        Escribir(f.Txt_Tasacion, "50000");
        Escribir(f.Txt_Pactado, "40000");
        Escribir(f.Txt_fojas, "1");
        // The model year left empty: leaving the type or the grant date keeps the valuation,
        // and the calculation refuses the year before touching it.
        for (forms::Control* caja : {static_cast<forms::Control*>(&f.cbXTipo),
                                     static_cast<forms::Control*>(&f.DTP_Fecha_otorgamiento)}) {
            // Visiting the control and leaving it runs its leaving code, which looks at the model
            // year. An empty year must not be read as a very old one.
            ft::Focus(*caja);
            ft::Focus(f.Txt_Nro_Recibo);
        }
        EXPECT_EQ(f.Txt_Tasacion.Text(), "$ 50000,00");
        // For a transfer the year is demanded already by the calculation, since the valuation
        // depends on it.
        host.ExpectMessage("El modelo Año es incorrecto");
        ft::Click(f.Cmd_Calcular_Sello);
        EXPECT_EQ(f.Txt_Tasacion.Text(), "$ 50000,00");
        EXPECT_FALSE(f.Cmd_Aceptar.EffectivelyVisible());
        Escribir(f.txtModanio, "2000");
        ft::Click(f.Cmd_Calcular_Sello);
        // 1,5 % of the typed 50000, which is more than the contract's 40000.
        EXPECT_EQ(f.TXT_IMPORTE_SELLO.Text(), "$ 750,00");

        // An old model takes the fixed valuation; once the year is no longer old it goes.
        Escribir(f.txtModanio, "1985");
        // The year 1985 replaces the typed 50000 with the fixed valuation of 3000,00 and locks the
        // box, so the clerk cannot change it.
        EXPECT_EQ(f.Txt_Tasacion.Text(), "$ 3000,00");
        EXPECT_TRUE(f.Txt_Tasacion.Locked());
        Escribir(f.txtModanio, "1995");
        // The fixed amount does not apply to 1995. The box is emptied and unlocked for a new
        // valuation; the 50000 typed earlier does not come back.
        EXPECT_EQ(f.Txt_Tasacion.Text(), "");
        EXPECT_FALSE(f.Txt_Tasacion.Locked());
        host.ExpectMessage("¿Realmente desea Salir sin grabar", MsgBoxResult::Yes);
        ft::Click(f.Cmd_Salir);
    });
}

// Leaving the grant date looks up the vehicle's valuation again, 5000 here. That must not replace
// the greater amount of 6000 handed back by the exchange dialog, so the same calculation is done
// before and after.
TEST_F(PagosSellosTest, LeavingTheGrantDateKeepsTheExchangesGreaterAmounts) {
    Valuacion(2006, 2000, 1, 101, 1, 5000, 1.0F);
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        Elegir_Acto(f, 5);
        Escribir(f.txtDominio, "ABC123");
        host.WhenShown("Frm_ingresar_Permuta_sellos", [&](forms::Form& form) {
            auto& p = dynamic_cast<stamps::Frm_ingresar_Permuta_sellos&>(form);
            Escribir(p.Txt_Pactado, "6000");
            // With this box ticked the second side is other goods valued at 0, so its contract
            // amount of 3000 is the greater one.
            ft::Click(p.Chk_tasacion);
            Escribir(p.Txt_Pactado2, "3000");
            ft::Click(p.Cmd_Aceptar);
        });
        ft::Click(f.Cmd_ingresar_permuta);
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            host.ExpectMessage("No olvide especificar las fojas");
            ft::Click(f.Cmd_Calcular_Sello);
            EXPECT_EQ(f.Lbl_mayor1.Caption(), "6000");
            // The stamp is 1 % of the mean of both sides: (6000 + 3000) / 2 is 4500, which gives
            // 45,00. If the valuation of 5000 had taken over, the second round would show 40,00.
            EXPECT_EQ(f.TXT_IMPORTE_SELLO.Text(), "$ 45,00");
            // The grant date left again looks the valuation up.
            ft::Focus(f.DTP_Fecha_otorgamiento);
            ft::Focus(f.Txt_Nro_Recibo);
        }
        host.ExpectMessage("¿Realmente desea Salir sin grabar", MsgBoxResult::Yes);
        ft::Click(f.Cmd_Salir);
    });
}

// Follows the dialog through a refused opening, a closing without an answer, an incomplete
// acceptance and a good one. Only the last hands amounts back to the slip.
TEST_F(PagosSellosTest, ExchangeDialogHandsBackTheGreaterAmounts) {
    Valuacion(2006, 2000, 1, 101, 1, 5000, 1.0F);
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        Elegir_Acto(f, 5);
        // The dialog needs the first vehicle from the slip form, so without one the button only
        // gives a message.
        host.ExpectMessage("Aún no ha elegido/ingresado los datos del vehículo");
        ft::Click(f.Cmd_ingresar_permuta);

        Escribir(f.txtDominio, "ABC123");
        // Closed by its close box: nothing comes back.
        host.WhenShown("Frm_ingresar_Permuta_sellos",
                       [](forms::Form& form) { ft::CloseBox(form); });
        ft::Click(f.Cmd_ingresar_permuta);
        // The label keeps its starting 0 after the close box, so a dialog left that way counts as
        // no exchange entered.
        EXPECT_EQ(f.Lbl_mayor1.Caption(), "0");

        host.WhenShown("Frm_ingresar_Permuta_sellos", [&](forms::Form& form) {
            auto& p = dynamic_cast<stamps::Frm_ingresar_Permuta_sellos&>(form);
            EXPECT_EQ(p.Lbl_MarMod1.Caption(), "EJEMPLAR AUTOMOTORES SEDAN PRUEBA 1.6");
            EXPECT_EQ(p.Txt_Tasacion.Text(), "$ 5000,00");
            // This valuation was looked up for ABC123, and the clerk cannot type over it.
            EXPECT_TRUE(p.Txt_Tasacion.Locked());
            Escribir(p.Txt_Pactado, "4000");
            // Only the first side has a contract amount so far. The acceptance is refused and the
            // dialog stays open for the rest.
            host.ExpectMessage("No ha completado algunos datos");
            ft::Click(p.Cmd_Aceptar);
            ft::Click(p.Chk_tasacion);
            EXPECT_EQ(p.Lbl_MarMod2.Caption(), "Otros Bienes...");
            EXPECT_EQ(p.Txt_Tasacion2.Text(), "0");
            Escribir(p.Txt_Pactado2, "3000");
            ft::Click(p.Cmd_Aceptar);
        });
        ft::Click(f.Cmd_ingresar_permuta);
        // For each side the greater of valuation and contract comes back: 5000 against 4000 for
        // the vehicle, and 3000 against 0 for the other goods.
        EXPECT_EQ(f.Lbl_mayor1.Caption(), "5000");
        EXPECT_EQ(f.Lbl_mayor2.Caption(), "3000");
        host.ExpectMessage("No olvide especificar las fojas");
        ft::Click(f.Cmd_Calcular_Sello);
        // 1 % of the mean of 5000 and 3000, that is of 4000.
        EXPECT_EQ(f.TXT_IMPORTE_SELLO.Text(), "$ 40,00");
        ft::Click(f.Cmd_Cancelar);
    });
    EXPECT_FALSE(g().Mostrar_Reporte_Al_Activar); // the menu clears it when the form has closed
    // The calculated exchange was cancelled, so no slip is stored.
    EXPECT_TRUE(Boletas().Empty());
}

} // namespace
} // namespace stampstest
