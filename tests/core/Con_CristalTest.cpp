/*
 * Exercises report printing, barcode fields and preview windows against a real work table, with
 * the message host and report viewer replaced by recorders. Each test puts rows in C_Tmp_FA1125
 * through Boleta(), calls the core functions on the fixture's own Program, and then inspects what
 * the viewer received and which window handles the program kept. The template has to be in the
 * program folder before a print, so the fixture copies it there first. Handles are compared with
 * zero throughout, since zero stands for no window.
 */
#include "core/Con_Cristal.h"

#include "core/Numeros_en_Letras.h"
#include "core/Program.h"
#include "platform/reports/Barcode.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kPlantilla = "Prueba_Boleta.rpt";
constexpr const char* kTituloBoleta = "Impresión de la Declaración Jurada - Boleta de Depósito";

// A program whose program folder holds the test's report template.
class ConCristalTest : public testsupport::ProgramTest {
protected:
    // Builds a second Program, apart from the base fixture's program(), because only this one has
    // the copied template under its program folder. It is given the same host, viewer and clock,
    // so the messages and previews checked in the tests are the ones it produced.
    ConCristalTest() {
        std::filesystem::create_directories(carpeta_.Path() / "reports");
        std::filesystem::copy_file(std::filesystem::path(TRUMANE_SOURCE_DIR) / "tests" / "core" /
                                       "templates" / "Prueba_Boleta.json",
                                   carpeta_.Path() / "reports" / "Prueba_Boleta.json");
        p_ = std::make_unique<core::Program>(host, viewer, clock,
                                             core::Program::Folders{WorkFolder(), carpeta_.Path()},
                                             program().Settings());
    }

    core::Program& p() { return *p_; }

    // A row of the deposit slips' work table, left as the current row of its recordset.
    data::Recordset& Boleta(const std::string& nroBoleta, const std::string& enLetras = "") {
        // Each call closes the recordset if an earlier call left it open, then runs the command
        // again before adding its row. A reference returned by an earlier call therefore follows
        // the reopened recordset, not the row it was first returned for.
        data::DataEnvironment& env = p().DataEnvironment1();
        data::Recordset& rs = env.rs("C_Tmp_FA1125");
        if (rs.IsOpen()) {
            rs.Close();
        }
        env.Execute("C_Tmp_FA1125");
        rs.AddNew();
        rs.Fields("Cartel1") = "RENTAS";
        rs.Fields("Nro_Boleta") = nroBoleta;
        rs.Fields("En_Letras") = enLetras;
        rs.Update();
        return rs;
    }

    // The slip numbers printed in a preview, in order.
    std::vector<std::string> Boletas(const testsupport::RecordingViewer::Shown& shown) {
        std::vector<std::string> out;
        for (const reports::Page& page : shown.document->pages) {
            for (const reports::TextItem* text : page.Texts()) {
                // The comparison is exact, so moving the column in the template makes this list
                // come back empty even though the numbers are printed.
                if (text->box.x == 80) { // the slip number's column (left margin 10)
                    out.push_back(text->text);
                }
            }
        }
        return out;
    }

    std::filesystem::path Bitmap() { return p().PrivateFolder() / "tmp.bmp"; }

private:
    // Declared before p_, so the program is destroyed before the folder it works in.
    testsupport::TempFolder carpeta_;
    std::unique_ptr<core::Program> p_;
};

// The pointers refer to items inside the document and are valid only while it lives.
std::vector<const reports::PictureItem*> Pictures(const reports::Document& document) {
    std::vector<const reports::PictureItem*> out;
    for (const reports::Page& page : document.pages) {
        for (const reports::PageItem& item : page.items) {
            if (const auto* picture = std::get_if<reports::PictureItem>(&item)) {
                out.push_back(picture);
            }
        }
    }
    return out;
}

TEST_F(ConCristalTest, DepositSlipWithItsBarcodePrintsEndToEnd) {
    // Interleaved 2 of 5 encodes digits in pairs. These are 19 digits, so an odd length is covered
    // too.
    const std::string digitos = "1125000123456200512";
    data::Recordset& rs = Boleta("00012345", core::Numero_en_Letras("1234") + " con 50/100");
    ASSERT_TRUE(core::Codigo_de_Barras_en_Campo(p(), digitos, rs.Fields("codbar")));
    // Update saves the row before the report reads the table, and Requery reloads it, so the bytes
    // compared further down are the stored ones.
    rs.Update();
    rs.Requery();
    EXPECT_FALSE(std::filesystem::exists(Bitmap())) << "the scratch bitmap is removed";

    // No formula, copies or window kind are given: one copy is expected, and the handle is only
    // returned.
    const core::WindowHandle ventana =
        core::Imprimir_Reporte(p(), {.reporte = kPlantilla, .titulo = kTituloBoleta});
    ASSERT_NE(ventana, 0);
    ASSERT_EQ(viewer.shown.size(), 1u);
    const auto& shown = viewer.shown[0];
    EXPECT_EQ(shown.title, kTituloBoleta);
    EXPECT_EQ(shown.copies, 1);
    EXPECT_EQ(core::Ventana_Activa(p()), ventana);
    const reports::Page& page = shown.document->pages.at(0);
    EXPECT_NE(page.FindText("RENTAS"), nullptr);
    EXPECT_NE(page.FindText("00012345"), nullptr);
    EXPECT_NE(page.FindText("UN MIL DOSCIENTOS TREINTA Y CUATRO con 50/100"), nullptr);

    // The picture printed is the barcode of the digits, as stored in the field.
    const auto pictures = Pictures(*shown.document);
    ASSERT_EQ(pictures.size(), 1u);
    rs.MoveFirst();
    EXPECT_EQ(pictures[0]->data, rs.Fields("codbar").AsBytes());
    // The byte comparison above shows that the report passes the stored picture through unchanged.
    // Decoding it and comparing with a fresh drawing shows that it is the right barcode.
    const auto impreso = reports::DecodeBmp(pictures[0]->data);
    const auto esperado = reports::DrawInterleaved2of5(digitos, reports::BarcodeOptions{});
    ASSERT_TRUE(impreso.has_value());
    ASSERT_TRUE(esperado.has_value());
    EXPECT_EQ(impreso->width, esperado->width);
    EXPECT_EQ(impreso->pixels, esperado->pixels);
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(ConCristalTest, BarcodeThatCannotBeDrawnLeavesTheFieldAlone) {
    data::Recordset& rs = Boleta("00000001");
    // A valid barcode goes in first. With an empty field, a failed call that cleared it would look
    // the same as one that left it alone.
    ASSERT_TRUE(core::Codigo_de_Barras_en_Campo(p(), "12345678", rs.Fields("codbar")));
    rs.Update();
    const data::Bytes antes = rs.Fields("codbar").AsBytes();
    ASSERT_FALSE(antes.empty());

    host.ExpectMessage("Error al crear el codigo de barra");
    // The letters cannot be encoded, as the symbology holds digits only. The failed call must also
    // leave the row out of edit mode, or a later Update could write a half-made change.
    EXPECT_FALSE(core::Codigo_de_Barras_en_Campo(p(), "12AB", rs.Fields("codbar")));
    EXPECT_EQ(rs.GetEditMode(), data::Recordset::EditMode::None);
    EXPECT_EQ(rs.Fields("codbar").AsBytes(), antes);
    EXPECT_FALSE(std::filesystem::exists(Bitmap()));
}

TEST_F(ConCristalTest, FormulaAndCopiesServeOnePrintOnly) {
    // The rows go in out of order, so the 1, 2, 3 expected from the unfiltered print cannot come
    // from insertion order.
    Boleta("2");
    Boleta("1");
    Boleta("3");
    // The slip of one voucher, in two copies.
    const core::WindowHandle primera =
        core::Imprimir_Reporte(p(), {.reporte = kPlantilla,
                                     .titulo = "Impresión del Comprobante de Sellos",
                                     .formula = "{Tmp_FA1125.Nro_Boleta} = '2'",
                                     .copias = 2,
                                     .ventana = core::Ventana::Reporte});
    ASSERT_NE(primera, 0);
    EXPECT_EQ(p().Globales().Ventana_Reporte, primera);
    // Both settings live on the shared Cry_Impresion object, so they must be back at their
    // defaults as soon as the print returns. Otherwise the next print would inherit the filter and
    // the two copies.
    EXPECT_EQ(p().Cry_Impresion().SelectionFormula(), "");
    EXPECT_EQ(p().Cry_Impresion().CopiesToPrinter(), 1);

    // The next print, which sets neither, prints every row once.
    ASSERT_NE(core::Imprimir_Reporte(p(), {.reporte = kPlantilla, .titulo = kTituloBoleta}), 0);
    ASSERT_EQ(viewer.shown.size(), 2u);
    EXPECT_EQ(viewer.shown[0].copies, 2);
    EXPECT_EQ(viewer.shown[0].title, "Impresión del Comprobante de Sellos");
    EXPECT_EQ(Boletas(viewer.shown[0]), (std::vector<std::string>{"2"}));
    EXPECT_EQ(viewer.shown[1].copies, 1);
    EXPECT_EQ(Boletas(viewer.shown[1]), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(p().Globales().Ventana_Reporte, primera) << "a print that keeps nothing";
}

TEST_F(ConCristalTest, PreviewsAreKeptByKindAndBroughtBackWhileOpen) {
    Boleta("1");
    const core::WindowHandle recibo =
        core::Imprimir_Reporte(p(), {.reporte = kPlantilla,
                                     .titulo = "Impresión del Recibo de Cuotas",
                                     .ventana = core::Ventana::Recibo});
    const core::WindowHandle multa = core::Imprimir_Reporte(
        p(), {.reporte = kPlantilla,
              .titulo = "Impresión de la Multa por Infracción a los Deberes Formales",
              .ventana = core::Ventana::Multa});
    core::Variables_globales& g = p().Globales();
    EXPECT_EQ(g.Ventana_Recibo, recibo);
    EXPECT_EQ(g.Ventana_Multa, multa);
    // Each kind has its own handle, so printing a receipt and a fine leaves this one at zero.
    EXPECT_EQ(g.Ventana_Reporte, 0);
    EXPECT_NE(recibo, multa);

    // The vehicle form brings the fine and then the receipt back to the front.
    core::Traer_Ventana_al_Frente(p(), g.Ventana_Multa);
    core::Traer_Ventana_al_Frente(p(), g.Ventana_Recibo);
    EXPECT_EQ(viewer.broughtToFront, (std::vector<reports::WindowHandle>{multa, recibo}));
    EXPECT_EQ(core::Ventana_Activa(p()), recibo);

    // A preview the clerk has closed, and no window at all, do nothing.
    viewer.Close(multa);
    core::Traer_Ventana_al_Frente(p(), g.Ventana_Multa);
    core::Traer_Ventana_al_Frente(p(), g.Ventana_Reporte);
    EXPECT_EQ(viewer.broughtToFront.size(), 2u);
}

TEST_F(ConCristalTest, AReportThatCannotBeMadeKeepsNoEarlierWindow) {
    Boleta("1");
    const core::WindowHandle recibo = core::Imprimir_Reporte(
        p(), {.reporte = kPlantilla, .titulo = "Recibo", .ventana = core::Ventana::Recibo});
    ASSERT_NE(recibo, 0);

    host.ExpectMessage("No se encontró el reporte");
    EXPECT_EQ(core::Imprimir_Reporte(p(), {.reporte = "No_Existe.rpt",
                                           .titulo = "Recibo",
                                           .formula = "{Tmp_FA1125.Nro_Boleta} = '1'",
                                           .ventana = core::Ventana::Recibo}),
              0);
    // The earlier receipt preview is still open, yet its handle is dropped: a failed print of a
    // kind resets that kind to zero, so a caller cannot bring an outdated preview forward as if it
    // were the new one. The formula is cleared on this path as well.
    EXPECT_EQ(p().Globales().Ventana_Recibo, 0);
    EXPECT_EQ(p().Cry_Impresion().SelectionFormula(), "");
    EXPECT_EQ(viewer.shown.size(), 1u);
}

} // namespace
