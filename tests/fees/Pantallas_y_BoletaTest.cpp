// The printed fee slip (its page model and a PDF), the fee screens drawn by the Qt view into
// build/screenshots/<Form>.png, and the week keys.

#include "TasasFixture.h"

#include "fees/Boleta_Tasa.h"
#include "fees/Frm_Tasas_Consulta_Pagos.h"
#include "fees/Frm_Tasas_Ingreso_del_Pago.h"
#include "fees/Frm_Tasas_Pagos.h"
#include "fees/Semana_Tasa.h"
#include "platform/qt/Look.h"
#include "platform/qt/ReportPdf.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace feestest {
namespace {

class PantallasTest : public TasasTest {};

// The macro must expand to a string literal, since it is joined to the folder name at compile
// time.
const QString kCarpeta = QStringLiteral(TRUMANE_BINARY_DIR "/screenshots");

// Draws a shown form with the Qt view into build/screenshots/<name>.png.
void Foto(forms::Form& form, const std::string& nombre = {}) {
    // An empty name leaves the picture named after the form; a second picture of the same form
    // needs a name of its own or it would replace the first.
    const auto view = testsupport::Screenshot(form, nombre);
    EXPECT_GT(view->width(), 300) << form.Name();
}

// Escape typed in an amount box (a box whose filter takes digits and the comma only) leaves the
// fee slip form by its Salir, the form's only way out.
TEST_F(PantallasTest, EscapeFromAnAmountBoxLeavesTheSlipFormByItsSalir) {
    // Stays false if an ASSERT in the lambda fails, because ASSERT returns from the lambda only
    // and the test body goes on to the check at the end.
    bool cerrado = false;
    Abrir<fees::Frm_Tasas_Pagos>(
        Principal().mnuFormularioPagos, "Frm_Tasas_Pagos", [&](fees::Frm_Tasas_Pagos& f) {
            qtview::KnownFrame frame;
            qtview::FormView view(f, frame);
            view.show();
            view.activateWindow();
            // Keyboard focus is given only to an active window, so the focus checks below would be
            // unreliable before this wait ends.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
            f.Dispatch([&f] { f.Txt_Pactado.SetFocus(); });
            auto* pactado = view.findChild<QLineEdit*>(QStringLiteral("Txt_Pactado"));
            ASSERT_NE(pactado, nullptr);
            // Proves that focus set on the form model has reached the Qt widget; the keys that
            // follow go through the widget's own event handling.
            ASSERT_EQ(QApplication::focusWidget(), pactado);
            QTest::keyClicks(pactado, "1500");
            EXPECT_EQ(f.Txt_Pactado.Text(), "1500");
            QTest::keyClick(pactado, Qt::Key_Escape);
            // Read while the form object is still in reach, inside the handler; both the model and
            // the Qt window must have closed on the one key.
            cerrado = !f.IsLoaded();
            EXPECT_FALSE(view.isVisible());
        });
    EXPECT_TRUE(cerrado);
}

// After the "Deshacer Pagos" question, one Tab from where the focus shows reaches Aceptar.
TEST_F(PantallasTest, OneTabAfterTheUndoQuestionReachesAceptar) {
    // The slip is already paid, under week key 5-2005, which is what makes the search ask about
    // undoing the payment.
    Boleta(4, true, DateSerial(2005, 2, 1), 500, "5-2005");
    Abrir<fees::Frm_Tasas_Ingreso_del_Pago>(
        Principal().mnuIngresoPago, "Frm_Tasas_Ingreso_del_Pago",
        [&](fees::Frm_Tasas_Ingreso_del_Pago& f) {
            qtview::KnownFrame frame;
            qtview::FormView view(f, frame);
            view.show();
            view.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
            auto* numero = view.findChild<QLineEdit*>(QStringLiteral("Txt_Nro_Boleta"));
            ASSERT_NE(numero, nullptr);
            QTest::mouseClick(numero, Qt::LeftButton);
            QTest::keyClicks(numero, "4");
            // The answer must be queued before the click, since the question is raised while the
            // click is being handled.
            host.ExpectMessage("Desea Deshacer dicho pago", MsgBoxResult::OK);
            QTest::mouseClick(view.findChild<QWidget*>(QStringLiteral("Cmd_Buscar")),
                              Qt::LeftButton);
            // The search button had the focus when clicked and is now hidden, so the focus has to
            // have moved elsewhere.
            ASSERT_FALSE(f.Cmd_Buscar.Visible());
            // The key goes to whichever widget really holds the focus, not to a named one; naming
            // it would hide a focus left in the wrong place.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(f.ActiveControl(), &f.Cmd_Aceptar);
            EXPECT_EQ(QApplication::focusWidget(),
                      view.findChild<QWidget*>(QStringLiteral("Cmd_Aceptar")));
            // Aceptar is not pressed, so the test closes the form itself.
            f.Unload();
        });
    // Fails if the expected question did not come up.
    EXPECT_TRUE(host.Verify());
}

TEST_F(PantallasTest, SlipPrintsTheFeeTheBuyerTheSellerAndTheAgent) {
    // Slip 57 is the one printed. Slip 58, with a fee of 80, is there to show that the report
    // picks out a single slip: its "$ 80,00" must not be found on the page.
    Boleta(57, false, DateSerial(2005, 2, 2), 1234.5);
    Boleta(58, false, DateSerial(2005, 2, 2), 80);
    // The words are written straight into the row, so the text searched for below is the stored
    // one and does not depend on the routine that spells amounts.
    Db().Execute("UPDATE Tasas_Pagos SET Monto = 'Son Pesos: UN MIL DOSCIENTOS TREINTA Y CUATRO "
                 "CON 50/100' WHERE Nro_Boleta = 57");
    const reports::WindowHandle ventana = fees::Imprimir_Boleta_Tasa(program(), 57);
    ASSERT_NE(ventana, 0);
    // The handle returned to the caller is also kept in the program's globals, and the two must
    // agree.
    EXPECT_EQ(g().Ventana_Reporte, ventana);
    ASSERT_EQ(viewer.shown.size(), 1U);
    EXPECT_EQ(viewer.shown[0].title, "Impresión del Comprobante de Tasas");
    const reports::Document& doc = *viewer.shown[0].document;
    ASSERT_EQ(doc.pages.size(), 1U);
    const reports::Page& page = doc.pages[0];
    // Texts are searched for as printed, with a point for thousands and a comma for decimals: the
    // fee 1234.5 becomes "$ 1.234,50", and 246.900,00 is 200 times that fee.
    for (const char* texto :
         {"57", "0KM", "2005", "EJEMPLAR AUTOMOTORES SEDAN", "$ 1.234,50", "246.900,00",
          "Son Pesos: UN MIL DOSCIENTOS TREINTA Y CUATRO CON 50/100", "0001-1234", "712345678",
          "12345678", "02/02/2005", "REGISTRO DE PRUEBA Nº 1", "Agente de Tasas Nº 7302"}) {
        EXPECT_NE(page.FindText(texto), nullptr) << texto;
    }
    EXPECT_EQ(page.FindText("$ 80,00"), nullptr);
    EXPECT_EQ(program().Cry_Impresion().SelectionFormula(), "");

    // mkpath also succeeds when the folder is already there, so repeated runs pass; it must come
    // before the PDF is written.
    ASSERT_TRUE(QDir().mkpath(kCarpeta));
    QString error;
    ASSERT_TRUE(qtview::WriteReportPdf(doc, kCarpeta + "/Boleta_Tasa.pdf", &error))
        << error.toStdString();
    // A size floor only: it catches an empty or cut-off file, while the content was checked on the
    // page model above.
    EXPECT_GT(QFileInfo(kCarpeta + "/Boleta_Tasa.pdf").size(), 1000);
}

TEST_F(PantallasTest, FeeScreensRenderOffscreen) {
    Boleta(10, false, DateSerial(2005, 1, 25), 500);
    Boleta(12, true, DateSerial(2005, 2, 1), 700, "5-2005");

    // The callback stands in for the choice of make and model by filling the four MarMod globals,
    // so no picker screen has to be played.
    fees::Frm_Tasas_Pagos boleta(program(), [](core::Program& p) {
        p.Globales().MarMod_CodMar = "101";
        p.Globales().MarMod_CodMod = "1";
        p.Globales().MarMod_Marca = "EJEMPLAR AUTOMOTORES";
        p.Globales().MarMod_Modelo = "SEDAN PRUEBA 1.6";
    });
    host.Guard([&] { boleta.Show(); });
    ft::Click(boleta.Cmd_elegir_MarMod);
    boleta.Txt_Pactado.SetText("$ 1500000,00");
    ft::Choose(boleta.Dcbo_DocumentosC, "DOCUMENTO NACIONAL DE IDENTIDAD");
    ft::Type(boleta.txtNroDocC, "12345678");
    ft::Focus(boleta.Txt_Nro_Factura);
    ft::Type(boleta.Txt_Nro_Factura, "0001-12345");
    ft::Click(boleta.Cmd_Calcular_Tasa);
    EXPECT_EQ(boleta.Txt_Total.Text(), "$ 10000,00");
    // Taken before Unload, so the picture shows the form with its fields filled in and the fee
    // calculated.
    Foto(boleta);
    boleta.Unload();

    fees::Frm_Tasas_Ingreso_del_Pago pago(program());
    host.Guard([&] { pago.Show(); });
    pago.Txt_Nro_Boleta.SetText("10");
    ft::Click(pago.Cmd_Buscar);
    Foto(pago);
    pago.Unload();

    fees::Frm_Tasas_Consulta_Pagos consulta(program());
    host.Guard([&] { consulta.Show(); });
    Foto(consulta);
    ft::Click(consulta.Cmd_Aplicar);
    // The filter is applied before the tab is changed, and the paid slips are then drawn under a
    // separate name so that both views are kept.
    ft::SelectTab(consulta.Tabs_Consulta, fees::Frm_Tasas_Consulta_Pagos::kPagadas);
    Foto(consulta, "Frm_Tasas_Consulta_Pagos_Pagadas");
    consulta.Unload();
}

// A key is the week number, unpadded, a dash and the year. A week inside one year gives one key;
// 29/12/2008 to 04/01/2009 touches two years, so week 1 gives "1-2008" and then "1-2009", in date
// order.
TEST(SemanaTasa, KeysOfAWeekAcrossTheYearEnd) {
    EXPECT_EQ(fees::Clave_Semana(5, 2005), "5-2005");
    EXPECT_EQ(fees::Clave_Semana(12, 2005), "12-2005");
    EXPECT_EQ(fees::Claves_Semana(5, DateSerial(2005, 1, 31), DateSerial(2005, 2, 6)),
              std::vector<std::string>{"5-2005"});
    EXPECT_EQ(fees::Claves_Semana(1, DateSerial(2008, 12, 29), DateSerial(2009, 1, 4)),
              (std::vector<std::string>{"1-2008", "1-2009"}));
}

} // namespace
} // namespace feestest
