// The printed forms of a declaration: the deposit slip A1125 with its barcode for a chosen
// payment date, the detail form A1126 and the plate-change report of a rectification; the pages
// they lay out, their PDF, and the screens as the Qt view draws them.

#include "DeclaracionFixture.h"

#include "declarations/Codigo_Barras_Boleta.h"
#include "engine/Intereses.h"
#include "platform/qt/Look.h"
#include "platform/qt/ReportView.h"
#include "platform/reports/Barcode.h"
#include "support/BarcodeDecoder.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace ddjjtest {
namespace {

using V = std::vector<std::string>;

// Drives the declaration screen through a scripted host and checks what printing leaves behind:
// rows in the Tmp_ tables, documents handed to the viewer, and dates and interest on the header.
// The fixture seeds week 5 straight into the database, opens the screen a week later and steps
// back to it, so rows must be in place before that step, or the week left and re-entered. Dialog
// answers and expected messages are queued before the click that raises them. Documents are then
// searched by text with this helper, which takes a negative page as not found, and some are saved
// as PDF or screenshot.
bool Tiene_Texto(const reports::Document& doc, const std::string& texto) {
    return doc.PageOf(texto) >= 0;
}

class ImpresionTest : public DeclaracionTest {
protected:
    // Week 5 (31/01 to 06/02/2005, due Monday 07/02) declared with slip 57: rectification 0 of
    // 1000 and rectification 1 adding 234,50.
    void Semana5_Declarada() {
        // Values bind by position, so the list below must follow the column order of the INSERT.
        // Three counts are fixed at 1, the closed mark and the interest at 0; any interest a test
        // finds later was written by printing.
        const auto cabecera = [this](int rect, int boleta, double importe, double otros, int pagos,
                                     int noCobradas, bool modif, int orden, int hora) {
            Db().Execute(
                "INSERT INTO RNA_DDJJ_Cabecera (Nro_Semana, Fecha_Desde, Rectificativa, "
                "Fecha_Hasta, Nro_Boleta, NroAgVehiculos, cant_pagos, Importe_Recaudado, "
                "Cant_Cuotas_multas, cant_Certif, Cant_Can_planes, Marca_Cerrada, Otros_Pagos, "
                "Intereses, Fecha_vto, Fecha_Pago, Cant_no_Cobradas, Fecha_Generacion, "
                "Hora_Generacion, Con_modif_dominio, nro_orden_modif) VALUES (5, ?, ?, ?, ?, ?, "
                "?, ?, 1, 1, 1, 0, ?, 0, ?, ?, ?, ?, ?, ?, ?)",
                {DateSerial(2005, 1, 31), rect, DateSerial(2005, 2, 6), boleta, kAgente, pagos,
                 importe, otros, DateSerial(2005, 2, 7), DateSerial(2005, 2, 7), noCobradas,
                 DateSerial(2005, 2, 7), basic::TimeSerial(hora, 0, 0), modif, orden});
        };
        // The hours 9 and 15 matter as much as the amounts: plate corrections are picked by
        // whether they fall between the two declarations.
        cabecera(0, 56, 1000, 0, 4, 1, false, 0, 9);
        // Otros_Pagos repeats the 1000 of rectification 0, so this row alone gives the week's
        // 234,50 + 1000 = 1234,50.
        cabecera(1, 57, 234.50, 1000, 10, 3, true, 2, 15);
    }
    // Adds a detail row to rectification 1, slip 57, with a fixed plan interest of 0,25. That
    // quarter shows in the expected sums: an instalment of 100 counts as 100,25, a fine of 10 as
    // 10,25. Pass Value() for a year or instalment the row does not have.
    void Linea_Declarada(int nro, const std::string& tipo, const std::string& dominio, Value anio,
                         Value cuota, double importe, double interes,
                         const std::string& comprobante, bool cobrado, bool negativa) {
        Db().Execute("INSERT INTO RNA_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, "
                     "Nro_Detalle, Nro_Boleta, Dominio, anio, Cuota, Importe, "
                     "Interes_Plan_Cuotas, Interes_fuera_termino, Tipo_Deuda, NroComprobante, "
                     "Cobrado, Negativa_Pago) VALUES (5, ?, 1, ?, 57, ?, ?, ?, ?, 0.25, ?, ?, ?, "
                     "?, ?)",
                     {DateSerial(2005, 1, 31), nro, dominio, anio, cuota, importe, interes, tipo,
                      comprobante, cobrado, negativa});
    }
    // 7 February already belongs to week 6, so one step back reaches week 5 and loads its latest
    // rectification. The ASSERT leaves only this helper when it fails; the calling test goes on.
    void Abrir_Semana5() {
        Hoy_Es(DateSerial(2005, 2, 7), 10);
        EXPECT_EQ(Pantalla().Lbl_Semana.Caption(), "6");
        Pantalla().UserClick(Pantalla().Cmd_Semana_anterior);
        ASSERT_EQ(Pantalla().Lbl_Semana.Caption(), "5");
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing
    // document comes back as null, so callers that dereference the result assert the number of
    // shown documents first.
    std::shared_ptr<const reports::Document> Impreso(std::size_t i) {
        EXPECT_GT(viewer.shown.size(), i);
        return viewer.shown.size() > i ? viewer.shown[i].document : nullptr;
    }
};

TEST_F(ImpresionTest, TheDepositSlipCarriesTheBarcodeTheWordsAndTheChosenDate) {
    // Daily rates are loaded only in the tests that pay after the due date; those that pay on it
    // need no interest.
    Tasas_2005();
    Semana5_Declarada();
    // Rectification 0 still holds 1000, yet the caption below stays at 1234,50: the earlier amount
    // reaches the screen through Otros_Pagos of the row shown, not by adding up the rows.
    Db().Execute("UPDATE RNA_DDJJ_Cabecera SET Importe_Recaudado = 1234.50, Otros_Pagos = 0 "
                 "WHERE Rectificativa = 1");
    Abrir_Semana5();
    EXPECT_EQ(Pantalla().Lbl_importe.Caption(), "1234,50"); // 0 + 0 + 1234,50 (rect 1)
    Db().Execute("UPDATE RNA_DDJJ_Cabecera SET Otros_Pagos = 1000 WHERE Rectificativa = 1");
    // Leaving the week and returning makes the screen read the changed header; the caption then
    // gives 1234,50 + 1000.
    Pantalla().UserClick(Pantalla().Cmd_Semana_Siguiente);
    Pantalla().UserClick(Pantalla().Cmd_Semana_anterior);
    EXPECT_EQ(Pantalla().Lbl_importe.Caption(), "2234,50");

    // Cancelled, and a date before the due date: nothing stored or printed.
    Date propuesta;
    // An empty Date plays the user cancelling, and the last argument receives the date the dialog
    // proposed. The answer has to be set first because the dialog opens and closes inside
    // UserClick.
    testsupport::AnswerPaymentDate(host, Date(), &propuesta);
    host.ExpectMessage("Operación cancelada");
    Pantalla().UserClick(Pantalla().Cmd_Imprimir);
    EXPECT_EQ(propuesta, DateSerial(2005, 2, 7)); // the stored payment date, the due date
    testsupport::AnswerPaymentDate(host, DateSerial(2005, 2, 4));
    host.ExpectMessage("No se puede elegir Fecha de Pago anterior a la fecha de vencimiento.\r\n"
                       "Operacion Cancelada");
    Pantalla().UserClick(Pantalla().Cmd_Imprimir);
    EXPECT_EQ(host.Messages().back().title, "Error");
    // Both refusals must stop before the slip's row is written, not merely before the preview.
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_EQ(Contar("Tmp_FA1125"), 0);

    // On the due date: no interest; the barcode reads back with its check digit.
    testsupport::AnswerPaymentDate(host, DateSerial(2005, 2, 7));
    Pantalla().UserClick(Pantalla().Cmd_Imprimir);
    const std::vector<Fila> tmp = Filas("SELECT * FROM Tmp_FA1125");
    ASSERT_EQ(tmp.size(), 1u);
    EXPECT_EQ(tmp[0].at("Cartel1").AsText(), "RENTAS");
    EXPECT_EQ(tmp[0].at("En_Letras").AsText(),
              "DOS MIL DOSCIENTOS TREINTA Y CUATRO con CINCUENTA /100");
    EXPECT_EQ(tmp[0].at("Nro_Semana").AsText(), "5");
    EXPECT_EQ(tmp[0].at("FECHA_DESDE").AsText(), "31/01/2005");
    EXPECT_EQ(tmp[0].at("FECHA_HASTA").AsText(), "06/02/2005");
    EXPECT_EQ(tmp[0].at("CodDoc").AsLong(), 20);
    EXPECT_EQ(tmp[0].at("NroDoc").AsLong(), 12345678);
    // The trailing blank is part of the stored text, and the page is searched for the same "57 "
    // further down.
    EXPECT_EQ(tmp[0].at("Nro_Boleta").AsText(), "57 ");
    EXPECT_EQ(tmp[0].at("rectificativa").AsText(), "1");
    // Reads as week 05, year 2005, then 001234, slip 00057, rectification 01, and three amounts of
    // eight digits in cents: 00123450 for the 1234,50, 00000000 for interest and 00123450 for the
    // total. The 1000 of Otros_Pagos is not in it, while the words above spell 2234,50.
    const std::string codigo = "0520050012340005701001234500000000000123450";
    // The decoder returns 44 digits, the 43 of the code and the check digit worked out from them.
    EXPECT_EQ(testsupport::DigitsOfSlipBarcode(tmp[0].at("codbar").AsBytes()),
              codigo + reports::CheckDigit(codigo));
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].title, "Impresión de la Declaración Jurada - Boleta de Depósito");
    // The shared pointer returned here is a temporary; the reference stays valid because
    // viewer.shown keeps its own pointer to the document.
    const reports::Document& boleta = *Impreso(0);
    ASSERT_EQ(boleta.pages.size(), 1u);
    for (const char* texto : {"RENTAS", "Formulario DGR A1125", "57 ", "31/01/2005",
                              "DOS MIL DOSCIENTOS TREINTA Y CUATRO con CINCUENTA /100", "1.234,50",
                              "0,00", "07/02/2005"}) {
        EXPECT_TRUE(Tiene_Texto(boleta, texto)) << texto;
    }
    // Paper groups thousands, "1.234,50", where the screen captions show "1234,50".
    const auto total = boleta.pages[0].FindText("1.234,50");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->align, reports::Align::Right);
    testsupport::SavePdf(boleta, "FA1125");

    // Printed again later: the second date and its interest win, on the header and the screen.
    testsupport::AnswerPaymentDate(host, DateSerial(2005, 2, 21));
    Pantalla().UserClick(Pantalla().Cmd_Imprimir);
    // The expected interest comes from the engine itself, over 14 days and on 1234,50 without the
    // 1000 of Otros_Pagos.
    const Currency intereses = engine::Calcular_Intereses(program(), DateSerial(2005, 2, 7),
                                                          DateSerial(2005, 2, 21), Pesos(1234.5));
    // Without this check a zero interest would let the comparisons below pass while proving
    // nothing.
    ASSERT_GT(intereses, Currency(0));
    const Fila cab = Filas("SELECT * FROM RNA_DDJJ_Cabecera WHERE Rectificativa = 1")[0];
    EXPECT_EQ(cab.at("Fecha_Pago").AsDate(), DateSerial(2005, 2, 21));
    EXPECT_EQ(cab.at("Intereses").AsCurrency(), intereses);
    EXPECT_EQ(Pantalla().Lbl_Fecha_Pago.Caption(), "21/02/2005");
    EXPECT_EQ(Pantalla().Lbl_Total.Caption(), declarations::Texto_Monto(Pesos(1234.5) + intereses));
    // Printing again replaces the slip's row instead of adding a second one.
    EXPECT_EQ(Contar("Tmp_FA1125"), 1);
}

TEST_F(ImpresionTest, AnInterestOfHalfACentIsPrintedAsTheScreenAndTheBarcodeCarryIt) {
    Tasas_2005();
    Semana5_Declarada();
    // Chosen so that one day's interest ends exactly on half a cent: 12345 x 0,001 = 12,345.
    Db().Execute("UPDATE RNA_DDJJ_Cabecera SET Importe_Recaudado = 12345 WHERE Rectificativa = 1");
    Abrir_Semana5();
    // One day late at 0,1 % a day: 12,345, which the header keeps.
    testsupport::AnswerPaymentDate(host, DateSerial(2005, 2, 8));
    Pantalla().UserClick(Pantalla().Cmd_Imprimir);
    const Fila cab = Filas("SELECT * FROM RNA_DDJJ_Cabecera WHERE Rectificativa = 1")[0];
    // Currency counts ten-thousandths, so 123450 units are 12,3450: the header keeps the unrounded
    // interest and rounding happens only where it is shown or encoded.
    ASSERT_EQ(cab.at("Intereses").AsCurrency(), Currency::FromUnits(123450));
    // Half a cent goes to the even digit, 12,34; rounding half up would give 12,35 here and
    // 12357,35 in the total.
    EXPECT_EQ(Pantalla().Lbl_Intereses.Caption(), "12,34");
    EXPECT_EQ(Pantalla().Lbl_Total.Caption(), "12357,34");
    const std::string codigo = testsupport::DigitsOfSlipBarcode(
        Filas("SELECT codbar FROM Tmp_FA1125")[0].at("codbar").AsBytes());
    // From position 27 come the last two amounts of the code: interest 00001234 and total
    // 01235734, that is 12,34 and 12357,34.
    EXPECT_EQ(codigo.substr(27, 16), "0000123401235734");

    ASSERT_EQ(viewer.shown.size(), 1u);
    // The printed figures must add up as a reader would add them: 12.345,00 + 12,34 = 12.357,34.
    testsupport::ExpectAmountsAddUp(*Impreso(0), {{"Importe", "12.345,00"}, {"Intereses", "12,34"}},
                                    {"Total a depositar", "12.357,34"});
}

TEST_F(ImpresionTest, ASlipWhoseBarcodeIsNot43DigitsIsNeitherStoredNorPrinted) {
    Semana5_Declarada();
    // A negative amount cannot be written in digits alone, so the code breaks the 43-digit rule
    // even though the payment date is accepted.
    Db().Execute("UPDATE RNA_DDJJ_Cabecera SET Importe_Recaudado = -10 WHERE Rectificativa = 1");
    Abrir_Semana5();
    testsupport::AnswerPaymentDate(host, DateSerial(2005, 2, 7));
    host.ExpectMessage(declarations::kCodigoBarrasInvalido);
    Pantalla().UserClick(Pantalla().Cmd_Imprimir);
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_EQ(Contar("Tmp_FA1125"), 0);
}

TEST_F(ImpresionTest, TheDetailFormJoinsInstalmentsAndTheRectificationAddsThePlateReport) {
    Semana5_Declarada();
    int n = 0;
    // Instalment 3 is left out on purpose: the gap must give two ranges, 1-2 and 4-5, instead of
    // one.
    for (int cuota : {1, 2, 4, 5}) {
        Linea_Declarada(++n, "D", "AAA111", 2005, cuota, 100, 0, "", true, false);
    }
    Linea_Declarada(++n, "D", "AAA111", 2005, 6, 50, 0, "", false, true); // refused
    // Two consecutive fines, which must stay on separate lines where instalments would join.
    Linea_Declarada(++n, "M", "BBB222", 2005, 21, 10, 0, "", true, false);
    Linea_Declarada(++n, "M", "BBB222", 2005, 22, 10, 0, "", true, false);
    // The four certificates cover each outcome: collected, nothing owed (amount 0), owed but not
    // collected, and refused.
    Linea_Declarada(++n, "C", "CCC333", Value(), Value(), 80, 5, "555", true, false);
    Linea_Declarada(++n, "C", "CCC333", Value(), Value(), 0, 0, "556", false, false);
    Linea_Declarada(++n, "C", "CCC333", Value(), Value(), 40, 0, "557", false, false);
    Linea_Declarada(++n, "C", "CCC333", Value(), Value(), 40, 0, "558", false, true);
    Linea_Declarada(++n, "P", "DDD444", 2004, 999, 1234.5, 0, "20041234", true, false);
    Linea_Declarada(++n, "P", "DDD444", 2004, 999, 10, 0, "20041235", false, false);
    // Another year's week 5 is not this week.
    Db().Execute("INSERT INTO RNA_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, "
                 "Nro_Detalle, Dominio, Tipo_Deuda, Cobrado, Negativa_Pago) VALUES (5, ?, 0, 1, "
                 "'OTRO01', 'D', 1, 0)",
                 {DateSerial(2004, 1, 26)});
    // Plate corrections: one between the two declarations, one before the first.
    const auto cambio = [this](Date fecha, int hora, const char* antes, const char* despues) {
        Db().Execute("INSERT INTO RNAOperaciones_Modif_Dominio (Fecha, hora, Dominio_Antes, "
                     "Dominio_Despues, Marca_operacion) VALUES (?, ?, ?, ?, 'C')",
                     {fecha, basic::TimeSerial(hora, 0, 0), antes, despues});
    };
    // 11:00 lies between the declarations of 09:00 and 15:00, so this change is reported; the next
    // one, at 08:00, precedes both and is left out.
    cambio(DateSerial(2005, 2, 7), 11, "AAA111", "AAA112");
    cambio(DateSerial(2005, 2, 7), 8, "ZZZ999", "ZZZ998");
    Abrir_Semana5();

    host.ExpectMessage("Se han encontrado modificaciones de dominio, se imprimirá un informe a "
                       "adjuntar");
    Pantalla().UserClick(Pantalla().Cmd_Imprimir_f1126);
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Information);

    std::vector<std::string> lineas;
    for (const Fila& f : Filas("SELECT * FROM Tmp_F1126B ORDER BY Nro")) {
        lineas.push_back(Renglon(f));
    }
    // Collected and uncollected lines come first and refused ones last, each group ordered by type
    // C, D, M, P whatever the order of insertion. Joined instalments add up, 2 x 100,25 = 200,5.
    // The certificate gives 80 + 5 = 85, without the 0,25 that the plan line does include: 1234,5
    // + 0,25 = 1234,75.
    EXPECT_EQ(lineas,
              (V{"1|N|CCC333|555||85|85,00 ", "2|N|CCC333|556||0|SIN DEUDA  ",
                 "3|N|CCC333|557||0|NO COBRADO ", "4|N|AAA111||1/2005-2/2005|200,5|200,50 ",
                 "5|N|AAA111||4/2005-5/2005|200,5|200,50 ", "6|N|BBB222||21/2005|10,25|10,25 ",
                 "7|N|BBB222||22/2005|10,25|10,25 ", "8|N|DDD444|2004-1234|999|1234,75|1234,75 ",
                 "9|N|DDD444|2004-1235||0|NO COBRADO ", "10|S|CCC333|558||-|NEGATIVA ",
                 "11|S|AAA111||6/2005|-|NEGATIVA "}));
    const Fila a = Filas("SELECT * FROM Tmp_F1126A")[0];
    EXPECT_EQ(a.at("NroAgVehiculos").AsLong(), kAgente);
    EXPECT_EQ(a.at("Nro_Semana").AsLong(), 5);
    // Matches the header's 10 payments plus 3 not collected, and also the 13 detail rows inserted
    // above, although joining leaves only 11 printed lines.
    EXPECT_EQ(a.at("Cant_Constancias_Adjuntadas").AsLong(), 13);
    // Importe_Recaudado plus Otros_Pagos of the rectification, 234,50 + 1000, not the sum of the
    // detail lines.
    EXPECT_EQ(a.at("Total_Recaudado").AsCurrency(), Pesos(1234.5));
    EXPECT_EQ(a.at("Nro_Boleta").AsLong(), 57);
    EXPECT_EQ(a.at("rectificativa").AsLong(), 1);
    EXPECT_EQ(a.at("FECHA_HASTA").AsDate(), DateSerial(2005, 2, 6));
    const std::vector<Fila> cambios = Filas("SELECT * FROM Tmp_Modif_dominios");
    ASSERT_EQ(cambios.size(), 1u);
    EXPECT_EQ(cambios[0].at("Dominio_Antes").AsText(), "AAA111");
    // The order number is the one seeded in the header of rectification 1.
    EXPECT_EQ(cambios[0].at("nro_orden_modif").AsLong(), 2);
    EXPECT_EQ(cambios[0].at("rectificativa").AsLong(), 1);

    ASSERT_EQ(viewer.shown.size(), 2u);
    EXPECT_EQ(viewer.shown[0].title, "Impresión de la Declaración Jurada - Detalle");
    EXPECT_EQ(viewer.shown[1].title,
              "Impresión de la Declaración Jurada - Informe de Modificaciones de Dominios");
    const reports::Document& detalle = *Impreso(0);
    for (const char* texto : {"Formulario DGR A1126", "1/2005-2/2005", "2004-1234", "SIN DEUDA  ",
                              "NEGATIVA ", "1.234,50", "13", "11"}) {
        EXPECT_TRUE(Tiene_Texto(detalle, texto)) << texto;
    }
    EXPECT_FALSE(Tiene_Texto(detalle, "OTRO01"));
    testsupport::SavePdf(detalle, "FA1126");
    const reports::Document& informe = *Impreso(1);
    EXPECT_TRUE(Tiene_Texto(informe, "AAA112"));
    EXPECT_FALSE(Tiene_Texto(informe, "ZZZ998"));
    testsupport::SavePdf(informe, "DomModif");

    // Clicked again: the same tables; a first declaration prints the detail form alone.
    host.ExpectMessage("Se han encontrado modificaciones de dominio");
    Pantalla().UserClick(Pantalla().Cmd_Imprimir_f1126);
    EXPECT_EQ(Contar("Tmp_F1126B"), 11);
    // Rectification 0 becomes the latest. It was seeded without plate changes, so the next click
    // expects no message.
    Db().Execute("DELETE FROM RNA_DDJJ_Cabecera WHERE Rectificativa = 1");
    Pantalla().UserClick(Pantalla().Cmd_Semana_Siguiente);
    Pantalla().UserClick(Pantalla().Cmd_Semana_anterior);
    Pantalla().UserClick(Pantalla().Cmd_Imprimir_f1126);
    // Two documents from each of the first two clicks and one from the last: 2 + 2 + 1.
    EXPECT_EQ(viewer.shown.size(), 5u);
}

TEST_F(ImpresionTest, ScreenshotOfTheSlipAtOneHundredPercentAndItsPdf) {
    Semana5_Declarada();
    Abrir_Semana5();
    testsupport::AnswerPaymentDate(host, DateSerial(2005, 2, 7));
    Pantalla().UserClick(Pantalla().Cmd_Imprimir);
    ASSERT_EQ(viewer.shown.size(), 1u);
    // Declared before the view that is given it, so it is destroyed after it.
    qtview::KnownFrame frame;
    qtview::ReportView vista(viewer.shown[0].document, QStringLiteral("FA1125"), 1, frame);
    vista.resize(900, 1000);
    vista.SetZoom(1.0);
    vista.show();
    EXPECT_TRUE(testsupport::SaveScreenshot(vista, "FA1125_Vista_Previa_100"));
    testsupport::SavePdf(*viewer.shown[0].document, "FA1125_Codigo_de_Barras");
}

TEST_F(ImpresionTest, ScreenshotsOfTheDeclarationScreenAndItsPreview) {
    Semana5_Declarada();
    Abrir_Semana5();
    testsupport::Screenshot(Pantalla());
    // Paid on 11 January, inside week 2, to give the preview something to list once the screen
    // gets there.
    Cuota_Pagada("ABC123", 2005, 1, 100, DateSerial(2005, 1, 11));
    Cuota_Pagada("ABC123", 2005, 2, 100, DateSerial(2005, 1, 11));
    Certificado("GHI789", 555, 80, 5);
    Pantalla().UserClick(Pantalla().Cmd_Semana_anterior);
    Pantalla().UserClick(Pantalla().Cmd_Semana_anterior);
    Pantalla().UserClick(Pantalla().Cmd_Semana_anterior);
    ASSERT_EQ(Pantalla().Lbl_Semana.Caption(), "2");
    // Registered before the click because the preview opens inside it. The handler has to close
    // the form itself, and cancelling does so without accepting the declaration.
    host.WhenShown("Frm_Vista_Previa_Rendicion", [this](forms::Form& f) {
        auto& v = dynamic_cast<declarations::Frm_Vista_Previa_Rendicion&>(f);
        testsupport::Screenshot(v);
        v.UserClick(v.Cmd_Cancelar);
    });
    Pantalla().UserClick(Pantalla().Cmd_Generar);
    // The handler checks nothing, so the picture it writes is what shows that the preview was
    // opened.
    EXPECT_TRUE(std::filesystem::exists(std::string(TRUMANE_BINARY_DIR) +
                                        "/screenshots/Frm_Vista_Previa_Rendicion.png"));
}

} // namespace
} // namespace ddjjtest
