// The two forms printed for a fee declaration: the deposit slip A1601 with its barcode, its words
// and the payment date the clerk chooses, and the detail form A1609; the pages they lay out, a
// PDF of each, and the declaration screen as the Qt view draws it.

#include "RendicionFixture.h"

#include "core/Frm_Fecha_Pago.h"
#include "declarations/Codigo_Barras_Boleta.h"
#include "engine/Intereses.h"
#include "platform/qt/ReportPdf.h"
#include "platform/reports/Barcode.h"
#include "support/BarcodeDecoder.h"
#include "support/PrintedForms.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

namespace tasastest {
namespace {

// The helpers prepare a print: Semana5_Declarada fills the database, and Fecha_de_Pago scripts the
// date dialog that the click on Cmd_Imprimir will open. Both must be called before that click.
class FormulariosTest : public RendicionTest {
protected:
    // Week 5 declared with deposit slip 57 for 1234,50.
    void Semana5_Declarada(double importe = 1234.5) {
        // The arguments are the rectification number, the deposit slip, the amount of this
        // declaration and the amount declared before it, here none.
        Cabecera(0, 57, importe, 0);
        Db().Execute("UPDATE Tasas_DDJJ_Cabecera SET Cant_Pagos = 5");
        // Five equal payments add up to the header's amount: 1234,50 gives 246,90 each, on fee
        // slips 41 to 45.
        for (int i = 1; i <= 5; ++i) {
            Detalle(0, i, 57, importe / 5, 40 + i);
        }
    }
    // Only registers the answer; the dialog appears during a later print. An empty date means the
    // clerk cancels. When propuesta is given, it receives the date the dialog offered before the
    // answer changes it, so it must still be alive when the print runs.
    void Fecha_de_Pago(Date fecha, Date* propuesta = nullptr) {
        host.WhenShown("Frm_Fecha_Pago", [fecha, propuesta](forms::Form& f) {
            auto& dialogo = dynamic_cast<core::Frm_Fecha_Pago&>(f);
            EXPECT_EQ(dialogo.Caption(), "Impresion del Formulario DGR A1125");
            if (propuesta) {
                *propuesta = dialogo.DTP_FechaPago.Value().value_or(Date());
            }
            if (fecha.IsZero()) {
                dialogo.UserClick(dialogo.Cmd_Cancelar);
            } else {
                dialogo.DTP_FechaPago.SetValue(fecha);
                dialogo.UserClick(dialogo.Cmd_Aceptar);
            }
        });
    }
    void Guardar_PDF(const reports::Document& doc, const std::string& nombre) {
        testsupport::SavePdf(doc, nombre);
    }
    // Reads the first row without checking that there is one, so call it only after a print that
    // stored its row.
    std::string En_Letras() {
        return Filas("SELECT En_Letras FROM Tmp_FA1125")[0].at("En_Letras").AsText();
    }
};

TEST_F(FormulariosTest, TheDepositSlipCarriesThe43DigitBarcodeTheWordsAndTheChosenDate) {
    // The late payment further down needs interest rates for 2005. The tests that pay on the due
    // date, 07/02/2005, do without them.
    Tasas_de_Interes(2005);
    Semana5_Declarada();
    auto& p = Semana5();

    // Cancelled, and a date before the due date: nothing stored or printed.
    Date propuesta;
    Fecha_de_Pago(Date(), &propuesta);
    host.ExpectMessage("Operación cancelada");
    p.UserClick(p.Cmd_Imprimir);
    // With nothing chosen yet, the dialog offers 07/02/2005, the day after the week ends on the
    // 6th.
    EXPECT_EQ(propuesta, DateSerial(2005, 2, 7));
    Fecha_de_Pago(DateSerial(2005, 2, 4));
    host.ExpectMessage("No se puede elegir Fecha de Pago anterior a la fecha de vencimiento.\r\n"
                       "Operacion Cancelada");
    p.UserClick(p.Cmd_Imprimir);
    EXPECT_EQ(host.Messages().back().title, "Error");
    EXPECT_TRUE(viewer.shown.empty());
    // Both refusals happen before the scratch row is written, so the table is still empty after
    // two attempts.
    EXPECT_EQ(Contar("Tmp_FA1125"), 0);

    // On the due date: no interest.
    Fecha_de_Pago(DateSerial(2005, 2, 7));
    p.UserClick(p.Cmd_Imprimir);
    const std::vector<Fila> tmp = Filas("SELECT * FROM Tmp_FA1125");
    ASSERT_EQ(tmp.size(), 1u);
    EXPECT_EQ(tmp[0].at("Cartel1").AsText(), "RENTAS");
    EXPECT_EQ(tmp[0].at("En_Letras").AsText(), "UN MIL DOSCIENTOS TREINTA Y CUATRO con "
                                               "CINCUENTA /100");
    EXPECT_EQ(tmp[0].at("Nro_Semana").AsText(), "5");
    EXPECT_EQ(tmp[0].at("FECHA_DESDE").AsText(), "31/01/2005");
    EXPECT_EQ(tmp[0].at("FECHA_HASTA").AsText(), "06/02/2005");
    EXPECT_EQ(tmp[0].at("CodDoc").AsLong(), 20);
    EXPECT_EQ(tmp[0].at("NroDoc").AsLong(), 12345678);
    EXPECT_EQ(tmp[0].at("Nro_Boleta").AsText(), "57 ");
    EXPECT_EQ(tmp[0].at("rectificativa").AsText(), "0");
    // The digits follow the data above: week 05, year 2005, 000123 for the number 123, slip 00057,
    // then in cents the amount 0000123450, the interest 00000000 and the total 00123450. That
    // makes 43.
    const std::string codigo = "0520050001230005700001234500000000000123450";
    // The picture encodes a check digit after the 43, so the decoded text is compared with both
    // joined.
    EXPECT_EQ(testsupport::DigitsOfSlipBarcode(tmp[0].at("codbar").AsBytes()),
              codigo + reports::CheckDigit(codigo));
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].title, "Impresión de la Declaración Jurada - Boleta de Depósito");
    const reports::Document& boleta = *viewer.shown[0].document;
    ASSERT_EQ(boleta.pages.size(), 1u);
    // Paper amounts have a thousands point, 1.234,50, which the screen labels leave out. PageOf
    // gives a negative number for a text that is on no page.
    for (const char* texto : {"RENTAS", "Formulario DGR A1601", "57 ", "123", "31/01/2005",
                              "UN MIL DOSCIENTOS TREINTA Y CUATRO con CINCUENTA /100", "1.234,50",
                              "0,00", "07/02/2005"}) {
        EXPECT_GE(boleta.PageOf(texto), 0) << texto;
    }
    // Both copies of the slip carry the barcode picture stored with the row.
    int codigos = 0;
    // Page items are of several kinds; get_if returns null for those that are not pictures, and
    // they are skipped.
    for (const reports::PageItem& item : boleta.pages[0].items) {
        if (const auto* imagen = std::get_if<reports::PictureItem>(&item)) {
            EXPECT_EQ(imagen->data, tmp[0].at("codbar").AsBytes());
            ++codigos;
        }
    }
    EXPECT_EQ(codigos, 2);
    Guardar_PDF(boleta, "FA1601");

    // A later date: its interest is stored, shown and carried by the words and the barcode.
    Fecha_de_Pago(DateSerial(2005, 2, 21));
    p.UserClick(p.Cmd_Imprimir);
    // The expected interest for the 14 days from 07/02 to 21/02 comes from the engine itself, so
    // the test fixes no rate. The check that it is above zero keeps the comparisons below from
    // passing on two zeros.
    const Currency intereses = engine::Calcular_Intereses(program(), DateSerial(2005, 2, 7),
                                                          DateSerial(2005, 2, 21), Pesos(1234.5));
    ASSERT_GT(intereses, Currency(0));
    const Fila cab = Cabeceras()[0];
    EXPECT_EQ(cab.at("Fecha_Pago").AsDate(), DateSerial(2005, 2, 21));
    EXPECT_EQ(cab.at("Intereses").AsCurrency(), intereses);
    EXPECT_EQ(p.Lbl_Fecha_Pago.Caption(), "21/02/2005");
    EXPECT_EQ(p.Lbl_Total.Caption(), declarations::Texto_Monto(Pesos(1234.5) + intereses));
    // Two prints have succeeded by now and the table still has one row: a print replaces the row
    // of the one before.
    EXPECT_EQ(Contar("Tmp_FA1125"), 1);
    // The next print proposes the date stored.
    Fecha_de_Pago(Date(), &propuesta);
    host.ExpectMessage("Operación cancelada");
    p.UserClick(p.Cmd_Imprimir);
    EXPECT_EQ(propuesta, DateSerial(2005, 2, 21));
}

TEST_F(FormulariosTest, AnInterestOfHalfACentIsPrintedAsTheScreenAndTheBarcodeCarryIt) {
    Tasas_de_Interes(2005);
    Semana5_Declarada(12345);
    auto& p = Semana5();
    // One day late at 0,1 % a day: 12,345, which the header keeps.
    Fecha_de_Pago(DateSerial(2005, 2, 8));
    p.UserClick(p.Cmd_Imprimir);
    // Currency counts ten-thousandths, so 123450 units are 12,3450. The header keeps the half cent
    // that the label below cannot show.
    ASSERT_EQ(Cabeceras()[0].at("Intereses").AsCurrency(), Currency::FromUnits(123450));
    // The half cent goes down to 12,34, and the total, the words, the barcode and the paper must
    // agree with it. If one of them rounded up to 12,35, the slip would contradict itself by a
    // cent.
    EXPECT_EQ(p.Lbl_Intereses.Caption(), "12,34");
    EXPECT_EQ(p.Lbl_Total.Caption(), "12357,34");
    EXPECT_EQ(En_Letras(), "DOCE MIL TRESCIENTOS CINCUENTA Y SIETE con TREINTA Y CUATRO /100");
    const std::string codigo = testsupport::DigitsOfSlipBarcode(
        Filas("SELECT codbar FROM Tmp_FA1125")[0].at("codbar").AsBytes());
    // Offset 27 skips week, year, number, slip and amount (2+4+6+5+10 digits). What follows is
    // eight digits of interest, 00001234, and eight of total, 01235734, both in cents.
    EXPECT_EQ(codigo.substr(27, 16), "0000123401235734");

    ASSERT_EQ(viewer.shown.size(), 1u);
    // The printed parts must add up to the printed total: 12.345,00 + 12,34 = 12.357,34.
    testsupport::ExpectAmountsAddUp(*viewer.shown[0].document,
                                    {{"Importe", "12.345,00"}, {"Intereses", "12,34"}},
                                    {"Total a depositar", "12.357,34"});
}

TEST_F(FormulariosTest, TheWordsOfTheTotalComeFromItsCents) {
    // The cases cover each shape of the text: no cents part for a whole amount, a leading blank
    // and no peso words below one peso, and a wording of its own for zero.
    struct Caso {
        double importe;
        const char* letras;
    } casos[] = {
        {1234.0, "UN MIL DOSCIENTOS TREINTA Y CUATRO"},
        {0.5, " con CINCUENTA /100"},
        {0.0, "Cero con Cero /100"},
        {45000.0, "CUARENTA Y CINCO MIL"},
    };
    for (const Caso& c : casos) {
        // The header of the case before has to go, or two declarations with the same week and slip
        // would stand side by side.
        Db().Execute("DELETE FROM Tasas_DDJJ_Cabecera");
        Cabecera(0, 57, c.importe, 0);
        // Each case opens its own screen, which reads the header just inserted; one step back from
        // the opening week reaches week 5.
        fees::Frm_Tasas_Rendicion p(program());
        p.Show();
        p.UserClick(p.Cmd_Semana_anterior);
        Fecha_de_Pago(DateSerial(2005, 2, 7));
        p.UserClick(p.Cmd_Imprimir);
        EXPECT_EQ(En_Letras(), c.letras) << c.importe;
        p.Unload();
    }
}

TEST_F(FormulariosTest, ASlipWhoseBarcodeIsNot43DigitsIsNeitherStoredNorPrinted) {
    // The sixth digit of the slip number would make the code 44 digits long.
    Cabecera(0, 123456, 10, 0); // a slip number wider than its five digits
    auto& p = Semana5();
    Fecha_de_Pago(DateSerial(2005, 2, 7));
    host.ExpectMessage(declarations::kCodigoBarrasInvalido);
    p.UserClick(p.Cmd_Imprimir);
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_EQ(Contar("Tmp_FA1125"), 0);
    EXPECT_EQ(Cabeceras()[0].at("Intereses").AsCurrency(), Pesos(0));
}

TEST_F(FormulariosTest, ABarcodeThatCannotBeDrawnIsReportedWithNothingOpen) {
    Cabecera(0, 57, 10, 0);
    auto& p = Semana5();
    Fecha_de_Pago(DateSerial(2005, 2, 7));
    // The scratch picture cannot be written: a folder stands where it goes.
    std::filesystem::create_directories(program().PrivateFolder() / "tmp.bmp");
    // The check runs at the moment the message is raised. A message box waits for the clerk, so
    // the transaction must be closed before it appears, or the database would stay held meanwhile.
    host.OnMessage = [this](const forms::ScriptedHost::Message&) {
        EXPECT_EQ(Db().TransactionLevel(), 0);
    };
    host.ExpectMessage("Error al crear el codigo de barra");
    p.UserClick(p.Cmd_Imprimir);
    // The hook is removed so that it judges this one message only.
    host.OnMessage = nullptr;
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_EQ(Contar("Tmp_FA1125"), 0);
    EXPECT_EQ(Cabeceras()[0].at("Intereses").AsCurrency(), Pesos(0));
}

TEST_F(FormulariosTest, TheDetailFormHasOneRowPerDeclaredSlipAndTheWeeksTotal) {
    // The week has an original declaration of 300 and a rectification of 700 more on slip 57. The
    // form must print the rectification with the total of both, 1000.
    Cabecera(0, 56, 300, 0);
    Cabecera(1, 57, 700, 300);
    Db().Execute("UPDATE Tasas_DDJJ_Cabecera SET Cant_Pagos = 5 WHERE Rectificativa = 1");
    for (int i = 1; i <= 5; ++i) {
        // The detail belongs to rectification 1: five slips of 200 make up the 1000.
        Detalle(1, i, 57, 200, 40 + i);
    }
    // This leftover row must disappear: the query below expects exactly five rows, numbered from
    // 1.
    Db().Execute("INSERT INTO Tmp_F1323A (Nro_Detalle) VALUES (99)"); // a print before
    auto& p = Semana5();
    p.UserClick(p.Cmd_Imprimir_f1126);
    const std::vector<Fila> filas = Filas("SELECT * FROM Tmp_F1323A ORDER BY Nro_Detalle");
    ASSERT_EQ(filas.size(), 5u);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const Fila& f = filas[i];
        EXPECT_EQ(f.at("Nro_Detalle").AsLong(), static_cast<long>(i + 1));
        // Each row repeats the week's total of 1000, not its own 200, and likewise the count, slip
        // and rectification of the header.
        EXPECT_EQ(f.at("Total_Recaudado").AsCurrency(), Pesos(1000));
        EXPECT_EQ(f.at("Cant_Constancias_Adjuntadas").AsText(), "5");
        EXPECT_EQ(f.at("Nro_Boleta").AsLong(), 57);
        EXPECT_EQ(f.at("rectificativa").AsText(), "1");
        EXPECT_EQ(f.at("Nro_Semana").AsText(), "5");
        EXPECT_EQ(f.at("FECHA_HASTA").AsText(), "06/02/2005");
        EXPECT_EQ(f.at("NroDoc").AsLong(), 12345678);
    }
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].title, "Impresión de la Declaración Jurada de Sellos - Detalle");
    const reports::Document& detalle = *viewer.shown[0].document;
    // 41 and 45 are the first and last fee slips, so finding both shows that the list was printed
    // to its end.
    for (const char* texto :
         {"Formulario DGR A1609", "1.000,00", "41", "45", "AA000AA", "200,00", "123"}) {
        EXPECT_GE(detalle.PageOf(texto), 0) << texto;
    }
    Guardar_PDF(detalle, "FA1609");
    // The header is not changed by the detail form.
    EXPECT_EQ(Cabeceras()[1].at("Fecha_Pago").AsDate(), DateSerial(2005, 2, 7));
}

TEST_F(FormulariosTest, TheDeclarationScreenAsTheClerkSeesIt) {
    Cabecera(0, 56, 300, 0);
    // A rectification of 934,50 over 300 already declared, with 12,25 of interest.
    Cabecera(1, 57, 934.5, 300, 12.25);
    Db().Execute("UPDATE Tasas_DDJJ_Cabecera SET Cant_Pagos = 5 WHERE Rectificativa = 1");
    auto& p = Semana5();
    // The view owns the button looked up below, so it has to stay alive while the pointer is used.
    const auto view = testsupport::Screenshot(p);
    auto* imprimir = view->findChild<QPushButton*>("Cmd_Imprimir");
    ASSERT_NE(imprimir, nullptr);
    EXPECT_TRUE(imprimir->isVisible());
    EXPECT_EQ(imprimir->text().toStdString(), "Formulario de Pago DGR A1601");
    // The declared amount covers the whole week: 300 + 934,50 = 1234,50.
    EXPECT_EQ(p.Lbl_importe.Caption(), "1234,50");
    // The total to pay leaves out what was declared before: 934,50 + 12,25 = 946,75.
    EXPECT_EQ(p.Lbl_Total.Caption(), "946,75");
}

} // namespace
} // namespace tasastest
