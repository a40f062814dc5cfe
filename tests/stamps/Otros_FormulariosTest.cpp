// The reprint of an unpaid slip, the undo of a slip's payment, the act-type list, the
// declaration preview and the printed slip.

#include "FormulariosFixture.h"
#include "Foto.h"

#include "platform/basic/Format.h"
#include "platform/qt/Look.h"
#include "platform/qt/ReportPdf.h"
#include "stamps/Frm_Cons_tipos_Sellos.h"
#include "stamps/Frm_Deshacer_Pagos_sellos.h"
#include "stamps/Frm_Reimpresion_boleta_sellos.h"
#include "stamps/Frm_Vista_Previa_Rendicion_Sellos.h"
#include "stamps/Frm_ingresar_Permuta_sellos.h"
#include "stamps/Sellos.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace stampstest {
namespace {

// Most tests here open a form from its menu item and work it inside a handler registered
// beforehand. The helpers differ in who closes the form, and the stored slip is read back from the
// table once the form has done its work.
class OtrosFormulariosTest : public FormulariosTest {
protected:
    // The slip form's vehicle, typed from the tax office's report: no lookup.
    static void Vehiculo_Cargado_a_Mano(stamps::Frm_Pagos_Sellos& boleta) {
        boleta.Opt_Cargar.SetValue(true);
        boleta.Txt_Desc_Marca.SetText("EJEMPLAR AUTOMOTORES");
        boleta.Txt_Desc_Modelo.SetText("SEDAN PRUEBA 1.6");
        boleta.txtModanio.SetText("2000");
    }
    // The reprint form stays open after printing, so the helper closes it when the test body has
    // not. The body is copied into the handler, which is registered before the menu click that
    // shows the form.
    void Con_Reimpresion(const std::function<void(stamps::Frm_Reimpresion_boleta_sellos&)>& g) {
        host.WhenShown("Frm_Reimpresion_boleta_sellos", [g](forms::Form& form) {
            auto& f = dynamic_cast<stamps::Frm_Reimpresion_boleta_sellos&>(form);
            g(f);
            if (f.IsLoaded()) {
                ft::Click(f.Cmd_Salir);
            }
        });
        ft::Click(Principal().MnuReimpresion_Boleta_sellos);
    }
    // Unlike the reprint helper, this one does not close the form. The body has to end with a step
    // that does, such as a confirmed undo or the refusal on an empty list.
    void Con_Deshacer(const std::function<void(stamps::Frm_Deshacer_Pagos_sellos&)>& g) {
        host.WhenShown("Frm_Deshacer_Pagos_sellos", [g](forms::Form& form) {
            g(dynamic_cast<stamps::Frm_Deshacer_Pagos_sellos&>(form));
        });
        ft::Click(Principal().Mnu_Deshacer_Pago_de_Sello);
    }
    data::QueryResult Leer_Boleta(int numero) {
        return Db().Query("SELECT * FROM RNAPagos_Sellos WHERE Nro_Boleta = ?", {numero});
    }
};

// ---- Reprint ----

TEST_F(OtrosFormulariosTest, ReprintRecomputesTheInterestFromTheDayAfterTheDueDate) {
    // Granted 03/03/2006, due 27/03; the interest of March and April runs at 0,1 % a day.
    const Date otorgada = DateSerial(2006, 3, 3);
    struct Caso {
        const char* nombre;
        Date fecha;
        double aCuenta;
        Currency interes, total;
    };
    // The interest runs on this base, the 80 and the 20 passed to Recalcular_Boleta added
    // together.
    const Currency base(100);
    // The due amount is base plus interest less what was paid on account. On 07/04 that is 100 + 1
    // = 101. With 100,40 on account only 0,60 is left, and the interest is cut to the same 0,60.
    // With 102 the result would be -1, and both are zero.
    const Caso casos[] = {
        {"up to the day after the due date, no interest", DateSerial(2006, 3, 28), 30, Currency(0),
         Currency(70)},
        {"ten days of interest", DateSerial(2006, 4, 7), 0, Currency(1), Currency(101)},
        {"on account equal to the base", DateSerial(2006, 4, 7), 100, Currency(1), Currency(1)},
        {"on account above by less than the interest", DateSerial(2006, 4, 7), 100.4,
         Currency::FromUnits(6000), Currency::FromUnits(6000)},
        {"on account above by more than the interest", DateSerial(2006, 4, 7), 102, Currency(0),
         Currency(0)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const stamps::Reimpresion r =
            stamps::Recalcular_Boleta(program(), otorgada, Currency(80), Currency(20),
                                      Currency::FromDouble(c.aCuenta), c.fecha);
        EXPECT_EQ(r.interes, c.interes);
        EXPECT_EQ(r.total, c.total);
    }
    EXPECT_EQ(base, Currency(100));
    // An interest of exactly half a cent (1,005 on 100,50) goes to the even cent: the total
    // printed and declared is 101,50, not 101,505.
    const stamps::Reimpresion medio =
        stamps::Recalcular_Boleta(program(), otorgada, Currency(80), Currency::FromDouble(20.5),
                                  Currency(0), DateSerial(2006, 4, 7));
    // The interest is rounded before it is added, so the total is 100,50 + 1,00.
    EXPECT_EQ(medio.interes, Currency(1));
    EXPECT_EQ(medio.total, Currency::FromDouble(101.5));
}

// Tries the refusals one after another in the same open form, and only then a reprint that
// succeeds. Slip 8 is already paid and slip 9 has a payment date later than today.
TEST_F(OtrosFormulariosTest, ReprintRefusalsAndTheStoredSlip) {
    Boleta(7, "ABC123", false, DateSerial(2006, 3, 3), DateSerial(2006, 4, 19), 80, 20);
    Boleta(8, "ABC123", true, DateSerial(2006, 3, 3), DateSerial(2006, 4, 19), 80, 20);
    Boleta(9, "ABC123", false, DateSerial(2006, 4, 1), DateSerial(2006, 4, 25), 80, 20);
    Con_Reimpresion([&](stamps::Frm_Reimpresion_boleta_sellos& f) {
        EXPECT_EQ(f.DTP_fechaPago.Value(), DateSerial(2006, 4, 20));
        // The box drops the letter as it is typed, so the click that follows meets an empty
        // number.
        ft::Type(f.txt_Nro_Boleta, "a");
        EXPECT_EQ(f.txt_Nro_Boleta.Text(), "");
        host.ExpectMessage(" el Nº es incorrecto");
        ft::Click(f.Cmd_re_impresion);
        ft::Type(f.txt_Nro_Boleta, "77");
        host.ExpectMessage("El Nº de Comprobante ingresado no se encuentra");
        ft::Click(f.Cmd_re_impresion);
        f.txt_Nro_Boleta.SetText("8");
        host.ExpectMessage("Ya ha ingresado este sello como PAGADO");
        ft::Click(f.Cmd_re_impresion);

        f.txt_Nro_Boleta.SetText("7");
        // 19/04 is the slip's own payment date but lies before today, 20/04. The refusal also puts
        // the picker back to today.
        ft::PickDate(f.DTP_fechaPago, DateSerial(2006, 4, 19));
        host.ExpectMessage("La fecha de Pago es incorrecta, debe ser mayor o igual a hoy");
        ft::Click(f.Cmd_re_impresion);
        EXPECT_EQ(f.DTP_fechaPago.Value(), DateSerial(2006, 4, 20));

        f.txt_Nro_Boleta.SetText("9");
        // The lower limit is the later of today and the slip's stored payment date, here 25/04.
        // The picker moves to that date and stays there.
        host.ExpectMessage("La fecha de Pago es incorrecta, debe ser mayor o igual a 25/04/2006");
        ft::Click(f.Cmd_re_impresion);
        EXPECT_EQ(f.DTP_fechaPago.Value(), DateSerial(2006, 4, 25));

        // No date is picked for this reprint: it uses the 25/04 left by the refusal above, which
        // is why the stored slip is expected to carry that date.
        f.txt_Nro_Boleta.SetText("7");
        ft::Click(f.Cmd_re_impresion);
        EXPECT_TRUE(f.IsLoaded()); // it stays open for the next slip
    });
    const data::QueryResult r = Leer_Boleta(7);
    // From 28/03, the day after the due date, to 25/04: 28 days on 100 at 0,1 % a day.
    EXPECT_EQ(r.Get(0, "interes").AsCurrency(), Currency::FromUnits(28000));
    // Units are ten-thousandths, so this is 102,80: the base of 100 and 28 x 0,10 of interest.
    EXPECT_EQ(r.Get(0, "Imp_Total_a_Pagar").AsCurrency(), Currency::FromUnits(1028000));
    EXPECT_EQ(r.Get(0, "Fecha_Pago").AsDate(), DateSerial(2006, 4, 25));
    // The date the slip had before the reprint is kept here, while Fecha_Pago takes the new one.
    EXPECT_EQ(r.Get(0, "Fecha_Pago_inicial").AsDate(), DateSerial(2006, 4, 19));
    // 25/04 lies in the week after 16, so the key does not follow the new payment date.
    EXPECT_EQ(r.Get(0, "Nro_Sem_Anio").AsText(), "16-2006");
    ASSERT_EQ(viewer.shown.size(), 1U);
    // The report window is the last one raised, so it does not stay behind the form that remains
    // open.
    EXPECT_EQ(viewer.broughtToFront.back(), viewer.shown[0].handle);
}

// Enter in the slip number goes on to the date and neither re-dates nor prints the slip, from
// either box: only a click on "Imprimir" does.
TEST_F(OtrosFormulariosTest, EnterInTheReprintNeverRedatesNorPrintsTheSlip) {
    Boleta(7, "ABC123", false, DateSerial(2006, 3, 3), DateSerial(2006, 4, 19), 80, 20);
    // Joins the stored date and total into one text, so that a single comparison before and after
    // tells whether the slip was changed.
    const auto guardada = [this] {
        const data::QueryResult r = Leer_Boleta(7);
        return basic::Format(r.Get(0, "Fecha_Pago").AsDate(), "dd/mm/yyyy") + " " +
               r.Get(0, "Imp_Total_a_Pagar").AsText();
    };
    const std::string antes = guardada();
    Con_Reimpresion([&](stamps::Frm_Reimpresion_boleta_sellos& f) {
        ft::Type(f.txt_Nro_Boleta, "7");
        ft::PressEnter(f);
        EXPECT_EQ(f.ActiveControl(), &f.DTP_fechaPago);
        // Enter leaves the number in its box, so the click further down still knows which slip to
        // print.
        EXPECT_EQ(f.txt_Nro_Boleta.Text(), "7");
        // A new, valid date is chosen before the second Enter. If that key triggered the reprint,
        // the stored date and total would change and the next check would fail.
        ft::PickDate(f.DTP_fechaPago, DateSerial(2006, 4, 25));
        ft::PressEnter(f);
        EXPECT_EQ(guardada(), antes);
        EXPECT_TRUE(viewer.shown.empty());
        ft::Click(f.Cmd_re_impresion);
    });
    // The click changes the slip with the same number and date, which proves that the earlier
    // Enters had everything needed to print and still did not.
    EXPECT_NE(guardada(), antes);
    EXPECT_EQ(viewer.shown.size(), 1U);
}

// ---- Undo ----

TEST_F(OtrosFormulariosTest, UndoListsPaidSlipsAndUndoesTheChosenOne) {
    // Only slips 3 and 4 can be listed: 5 is not paid, and 6 has act 55, which is not among the
    // known act types.
    Boleta(3, "ABC123", true, DateSerial(2006, 3, 3), DateSerial(2006, 4, 19), 80, 20);
    Boleta(4, "XYZ789", true, DateSerial(2006, 3, 3), DateSerial(2006, 4, 18), 80, 20);
    Boleta(5, "ABC123", false, DateSerial(2006, 3, 3), DateSerial(2006, 4, 19), 80, 20);
    Boleta(6, "ABC123", true, DateSerial(2006, 3, 3), DateSerial(2006, 4, 19), 80, 20, 0, 55);
    Con_Deshacer([&](stamps::Frm_Deshacer_Pagos_sellos& f) {
        // Paid slips of a known act only.
        ASSERT_EQ(f.Dbg_Sellos.RowCount(), 2);
        EXPECT_EQ(f.Dbg_Sellos.Column(3).caption, "Fecha_Otrorg.");
        EXPECT_EQ(f.Dbg_Sellos.CellText(1, 0), "4");
        EXPECT_EQ(f.Dbg_Sellos.CellText(1, 2), "15-Transferencia");
        EXPECT_EQ(f.Dbg_Sellos.CellText(1, 4), "18/04/2006");
        EXPECT_EQ(f.Dbg_Sellos.CellText(1, 5), "100,00");
        // A search text that is not a plain number empties the list without any message.
        for (const char* malo : {"x", "-4", "4 4"}) {
            f.Txt_Nro_Boleta.SetText(malo);
            ft::Click(f.Cmd_Buscar);
            EXPECT_EQ(f.Dbg_Sellos.RowCount(), 0) << malo;
        }
        f.Txt_Nro_Boleta.SetText("4");
        ft::Click(f.Cmd_Buscar);
        ASSERT_EQ(f.Dbg_Sellos.RowCount(), 1);
        // Answering No leaves the form open with the slip still selected, so the same button can
        // be tried again with Yes.
        host.ExpectMessage("¿Realmente desea deshacer el pago seleccionado?", MsgBoxResult::No);
        ft::Click(f.Cmd_deshacer_pago_seleccionado);
        EXPECT_TRUE(f.IsLoaded());
        host.ExpectMessage("¿Realmente desea deshacer el pago seleccionado?", MsgBoxResult::Yes);
        ft::Click(f.Cmd_deshacer_pago_seleccionado);
        EXPECT_FALSE(f.IsLoaded());
    });
    const data::QueryResult r = Leer_Boleta(4);
    // The undo clears the paid mark and turns the receipt into a single blank, not a null or an
    // empty text. The payment date and the week key stay as they were.
    EXPECT_EQ(r.Get(0, "Pagado").AsLong(), 0);
    EXPECT_EQ(r.Get(0, "Nro_Recibo").AsText(), " ");
    EXPECT_EQ(r.Get(0, "Fecha_Pago").AsDate(), DateSerial(2006, 4, 18));
    EXPECT_EQ(r.Get(0, "Nro_Sem_Anio").AsText(), "16-2006");
    // The other paid slip of the list must not be touched.
    EXPECT_EQ(Leer_Boleta(3).Get(0, "Pagado").AsLong(), 1);

    // An empty list: no question, the refusal, and the form closes.
    Con_Deshacer([&](stamps::Frm_Deshacer_Pagos_sellos& f) {
        f.Txt_Nro_Boleta.SetText("999");
        ft::Click(f.Cmd_Buscar);
        host.ExpectMessage("Pago a deshacer no encontrado");
        ft::Click(f.Cmd_deshacer_pago_seleccionado);
        EXPECT_FALSE(f.IsLoaded());
    });
}

// ---- Act types ----

TEST_F(OtrosFormulariosTest, ActTypesAreListedAsTheyStandWhenTheFormOpens) {
    // Set from inside the handler and checked after the form has closed. Starting at zero, it also
    // shows that the form really opened.
    int filas = 0;
    auto abrir = [&] {
        host.WhenShown("Frm_Cons_tipos_Sellos", [&](forms::Form& form) {
            auto& f = dynamic_cast<stamps::Frm_Cons_tipos_Sellos&>(form);
            filas = f.DataGrid1.RowCount();
            EXPECT_EQ(f.DataGrid1.Column(6).caption, "Modo_calculo");
            EXPECT_EQ(f.DataGrid1.CellText(0, 1), "Contrato de compraventa de automotor");
            ft::Click(f.Cmd_Salir);
        });
        ft::Click(Principal().mnu_tipos_sellos);
    };
    abrir();
    EXPECT_EQ(filas, 9);
    // The row is added between two openings. Ten rows at the second show that the list is read
    // again each time and not kept from the first.
    Db().Execute("INSERT INTO Tipos_Sellos (Nro_Sello, Acto, Clase) VALUES (30, 'Nuevo', 'I')");
    abrir();
    EXPECT_EQ(filas, 10);
}

// ---- Declaration preview ----

TEST_F(OtrosFormulariosTest, PreviewAnswersAndEmptiesItsWorkTable) {
    auto llenar = [this] {
        // The rows go in out of order on purpose. The grid must sort them by order and then by
        // sub-number, which gives 1, "-" and 2.
        for (auto [orden, sub] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{1, 1}}) {
            Db().Execute("INSERT INTO Vista_previa_DDJJ_Sellos (NRO_DE_ORDEN, Sub_NRO, DOMINIO, "
                         "TOTAL) VALUES (?, ?, 'ABC123', '10,00')",
                         {orden, sub});
        }
    };
    llenar();
    host.WhenShown("Frm_Vista_Previa_Rendicion_Sellos", [&](forms::Form& form) {
        auto& f = dynamic_cast<stamps::Frm_Vista_Previa_Rendicion_Sellos&>(form);
        EXPECT_EQ(f.Caption(), "Vista Previa de la Rendicion de Sellos");
        // The total and the count are the values passed by the caller. The three rows hold 10,00
        // each, so a label that added them up would show 30,00.
        EXPECT_EQ(f.Lbl_total.Caption(), "1234,50");
        EXPECT_EQ(f.Lbl_cant_pagadas.Caption(), "3");
        ASSERT_EQ(f.DataGrid1.RowCount(), 3);
        EXPECT_EQ(f.DataGrid1.CellText(0, 0), "1");
        EXPECT_EQ(f.DataGrid1.CellText(1, 0), "-");
        EXPECT_EQ(f.DataGrid1.CellText(2, 0), "2");
        // Answering No to the question keeps the preview open and accepts nothing; the form has to
        // be cancelled to end it.
        host.ExpectMessage("¿Está seguro de que los datos son correctos?", MsgBoxResult::No);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.IsLoaded());
        EXPECT_FALSE(g().Rendicion_Aceptada);
        ft::Click(f.Cmd_Cancelar);
    });
    // Set to true beforehand, so that the check in the handler and the false result prove that the
    // preview resets the flag and does not return an old answer.
    g().Rendicion_Aceptada = true;
    // 12345000 units of a ten-thousandth are the 1234,50 shown on the form.
    EXPECT_FALSE(stamps::Mostrar_Vista_Previa_Rendicion(program(), stamps::kVistaPreviaSellos,
                                                        Currency::FromUnits(12345000), 3));
    EXPECT_TRUE(Db().Query("SELECT * FROM Vista_previa_DDJJ_Sellos").Empty());

    llenar();
    // The same form serves the fees declaration: the caption passed in changes, and so does the
    // question asked on acceptance.
    host.WhenShown("Frm_Vista_Previa_Rendicion_Sellos", [&](forms::Form& form) {
        auto& f = dynamic_cast<stamps::Frm_Vista_Previa_Rendicion_Sellos&>(form);
        EXPECT_EQ(f.Caption(), "Vista Previa de la Rendicion de Tasas");
        host.ExpectMessage("¿Que la cantidad de comprobantes concuerda?", MsgBoxResult::Yes);
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_TRUE(stamps::Mostrar_Vista_Previa_Rendicion(program(), stamps::kVistaPreviaTasas,
                                                       Currency(10), 3));
    // The work table is emptied after an acceptance as well as after a cancellation, so callers
    // must take what they need from it before the preview ends.
    EXPECT_TRUE(Db().Query("SELECT * FROM Vista_previa_DDJJ_Sellos").Empty());
    EXPECT_EQ(host.Messages().back().title, "¿Cerrar DDJJ?");
}

// ---- The printed slip ----

TEST_F(OtrosFormulariosTest, SlipPrintsItsFieldsTheActAndTheAgent) {
    Boleta(123456, "ABC123", false, DateSerial(2006, 3, 3), DateSerial(2006, 4, 19), 1234.5, 7.5);
    // A second slip that must not be printed. Its absence from the page, checked below, shows that
    // the report is limited to the requested number.
    Boleta(2, "XYZ789", false, DateSerial(2006, 3, 3), DateSerial(2006, 4, 19), 80, 20);
    const reports::WindowHandle ventana = stamps::Imprimir_Boleta_Sello(program(), 123456);
    ASSERT_NE(ventana, 0);
    // The handle is also kept in the shared state, where it must be the same as the one returned.
    EXPECT_EQ(g().Ventana_Reporte, ventana);
    ASSERT_EQ(viewer.shown.size(), 1U);
    EXPECT_EQ(viewer.shown[0].title, "Impresión del Comprobante de Sellos");
    const reports::Document& doc = *viewer.shown[0].document;
    ASSERT_EQ(doc.pages.size(), 1U);
    const reports::Page& page = doc.pages[0];
    for (const char* texto :
         {"123456", "ABC123", "Transferencia de dominio", "1.234,50", "7,50", "$ 1.242,00",
          "REGISTRO DE PRUEBA Nº 1", "03/03/2006", "19/04/2006", "16-2006"}) {
        EXPECT_NE(page.FindText(texto), nullptr) << texto;
    }
    const reports::TextItem* total = page.FindText("$ 1.242,00");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->align, reports::Align::Right);
    EXPECT_EQ(page.FindText("XYZ789"), nullptr);
    // The selection formula is not left on the shared control.
    EXPECT_EQ(program().Cry_Impresion().SelectionFormula(), "");

    const QString folder = QStringLiteral(TRUMANE_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    QString error;
    ASSERT_TRUE(qtview::WriteReportPdf(doc, folder + "/Boleta_Sello.pdf", &error))
        << error.toStdString();
    EXPECT_GT(QFileInfo(folder + "/Boleta_Sello.pdf").size(), 1000);
}

// ---- The screens on the screen ----

TEST_F(OtrosFormulariosTest, TheOtherScreensRenderOffscreen) {
    Boleta(3, "ABC123", true, DateSerial(2006, 3, 3), DateSerial(2006, 4, 19), 80, 20);
    Boleta(4, "XYZ789", true, DateSerial(2006, 3, 3), DateSerial(2006, 4, 18), 1234.5, 7.5);
    stamps::Frm_Reimpresion_boleta_sellos reimpresion(program());
    stamps::Frm_Deshacer_Pagos_sellos deshacer(program());
    stamps::Frm_Cons_tipos_Sellos tipos(program());
    // The list type is written out because the three pointers have different types and no common
    // one could be deduced.
    for (forms::Form* form : std::initializer_list<forms::Form*>{&reimpresion, &deshacer, &tipos}) {
        host.Guard([&] { form->Show(); });
        Foto(*form);
        form->Unload();
    }

    stamps::Frm_Pagos_Sellos boleta(program());
    host.Guard([&] { boleta.Show(); });
    Vehiculo_Cargado_a_Mano(boleta);
    // The exchange dialog holds on to the slip form it is given, so the slip form is declared
    // first, filled in before and unloaded last.
    stamps::Frm_ingresar_Permuta_sellos permuta(program(), boleta, {});
    host.Guard([&] { permuta.Show(); });
    permuta.Txt_Tasacion.SetText("$ 5000,00");
    permuta.Txt_Pactado.SetText("$ 4000,00");
    permuta.Txt_Pactado2.SetText("$ 3000,00");
    Foto(permuta);
    permuta.Unload();
    boleta.Unload();

    // The insert names no columns, so the values depend on the column order of the table. A column
    // added or moved there has to be followed here.
    Db().Execute("INSERT INTO Vista_previa_DDJJ_Sellos VALUES (1, 1, '2006-04-03 00:00:00', "
                 "'15-Transferencia', '4471', 'ABC123', '2000', 'EJEMPLAR SEDAN', '8000,00', "
                 "'10000,00', '05/04/2006', '150,00', '0,00', '150,00')");
    // The query is run again after the insert, as the form would otherwise show what it held
    // before the new row. The rows are then put in the grid by hand, since the form is shown here
    // without Mostrar_Vista_Previa_Rendicion.
    core::Reejecutar(program(), "C_Vista_Previa_Sellos_Consulta");
    stamps::Frm_Vista_Previa_Rendicion_Sellos vista(program());
    vista.SetCaption(stamps::kVistaPreviaSellos);
    vista.Lbl_total.SetCaption("150,00");
    vista.Lbl_cant_pagadas.SetCaption("1");
    host.Guard([&] { vista.Show(); });
    vista.Mostrar_Filas();
    Foto(vista);
    vista.Unload();
}

// ---- The slip form on the screen ----

TEST_F(OtrosFormulariosTest, SlipFormRendersOffscreen) {
    stamps::Frm_Pagos_Sellos f(program());
    host.Guard([&] { f.Show(); });
    Elegir_Acto(f, 1);
    f.txtDominio.SetText("ABC123");
    f.Txt_Desc_Marca.SetText("EJEMPLAR AUTOMOTORES");
    f.Txt_Desc_Modelo.SetText("SEDAN PRUEBA 1.6");
    f.txtModanio.SetText("2000");
    f.Txt_Pactado.SetText("$ 5000,00");
    f.Txt_fojas.SetText("3");
    f.Chk_Pago_fuera_registro.SetChecked(true);
    f.Txt_Importe_Sello_a_cuenta.SetText("$ 10,00");
    f.Txt_Nro_caja_a_cuenta.SetText("7");
    // Calculates before the picture is taken, so that it shows the form with its results and not
    // just the typed values.
    ft::Click(f.Cmd_Calcular_Sello);
    Foto(f, {}, 400);
    f.Unload();
}

// The exchange dialog has a close box of its own: through the window it still closes the dialog.
TEST_F(OtrosFormulariosTest, TheExchangeDialogsCloseBoxStillClosesIt) {
    stamps::Frm_Pagos_Sellos boleta(program());
    host.Guard([&] { boleta.Show(); });
    Vehiculo_Cargado_a_Mano(boleta);
    stamps::Frm_ingresar_Permuta_sellos permuta(program(), boleta, {});
    host.Guard([&] { permuta.Show(); });
    {
        // The inner block makes the view and its frame go before the dialog they refer to, since
        // locals are destroyed in reverse order at its end.
        qtview::KnownFrame frame;
        qtview::FormView view(permuta, frame);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        // Closes through the window and not through the form, which is the path under test: the
        // form must end up unloaded and the window hidden.
        view.close();
        EXPECT_FALSE(permuta.IsLoaded());
        EXPECT_FALSE(view.isVisible());
    }
    boleta.Unload();
}

} // namespace
} // namespace stampstest
