/*
 * Runs whole prints through a ReportControl with rows held in memory, a viewer that records each
 * preview and a message sink that records each error box. A test sets the file name, formula,
 * title and copies, calls PrintReport, and then reads the result from viewer.shown or
 * messages.errors. In these tests a failed print returns handle 0 and leaves one error box, while
 * a good one returns the handle of its preview. The control keeps its settings from one print to
 * the next, so the order of setter calls is part of what is tested.
 */
#include "platform/reports/ReportControl.h"
#include "platform/reports/ReportFakes.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace reports;
using namespace reports::fakes;

namespace {

class ReportControlTest : public ::testing::Test {
protected:
    // The clock is fixed at 15 January 2007, so a date printed on the report can be compared with
    // a constant.
    ReportControlTest()
        : control(rows, viewer, messages, SampleTemplates(),
                  [] { return basic::DateSerial(2007, 1, 15); }) {
        // The table is added after the control is built, yet prints find it: the control works on
        // this same rows object and reads it at print time.
        rows.tables["Tmp_Muestra"] = SampleRows();
    }

    // The sample's detail rows printed, in order.
    static std::vector<std::string> Domains(const Document& doc) {
        std::vector<std::string> out;
        for (const Page& page : doc.pages) {
            for (const TextItem* t : page.Texts()) {
                // Nothing marks a text as a detail's domain, so it is told by its shape and place:
                // six characters, left edge at 15 mm, not bold, first digit at index 3. "AAA101"
                // passes; "Dominio", at the same left edge, has seven characters and does not.
                if (t->text.size() == 6 && t->box.x == 15 && t->font.bold == false &&
                    t->text.find_first_of("0123456789") == 3) {
                    out.push_back(t->text);
                }
            }
        }
        return out;
    }

    // Members are initialized in declaration order and the control is given the three fakes, so
    // they must stay declared above it.
    MemoryRows rows;
    RecordingViewer viewer;
    RecordingMessages messages;
    ReportControl control;
};

TEST_F(ReportControlTest, PrintRequestOpensThePreviewWithItsSettings) {
    EXPECT_EQ(control.WindowTitle(), "Impresión del Recibo");
    EXPECT_EQ(control.CopiesToPrinter(), 1);
    // Folder and extension are dropped: only "Muestra" counts, looked up as Muestra.json in the
    // control's template folder, as the last check of this test shows.
    control.SetReportFileName("C:\\Archivos de programa\\Trumane\\Muestra.rpt");
    // The rows hold "Camiones" with a capital, so this leaves CAM301 out only because text is
    // compared without regard to case. Nine of the ten rows remain.
    control.SetSelectionFormula("{Tmp_Muestra.Categoria} <> 'camiones'");
    control.SetWindowTitle("Impresión de la Muestra");
    const WindowHandle handle = control.PrintReport();
    ASSERT_NE(handle, 0);
    EXPECT_TRUE(messages.errors.empty());
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].title, "Impresión de la Muestra");
    EXPECT_EQ(viewer.shown[0].copies, 1);
    const Document& doc = *viewer.shown[0].document;
    EXPECT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(Domains(doc),
              (std::vector<std::string>{"AAA101", "AAA102", "AAA103", "AAA104", "AAA105", "AAA106",
                                        "AAA107", "MOT201", "MOT202"}));
    EXPECT_NE(doc.pages[0].FindText("15/01/2007"), nullptr);
    // The preview is the active window right after the print.
    EXPECT_EQ(Ventana_Activa(viewer), handle);
    EXPECT_EQ(control.TemplateFile(), SampleTemplates() / "Muestra.json");
}

TEST_F(ReportControlTest, SettingsStayUntilSetAgainAndCallersResetThem) {
    // A path with forward slashes leads to the same template as one with backslashes.
    control.SetReportFileName("/opt/trumane/Muestra.rpt");
    // The remittance: two copies and a formula.
    control.SetCopiesToPrinter(2);
    // Only slips 1 and 2 satisfy this, which are AAA101 and AAA102.
    control.SetSelectionFormula("{Tmp_Muestra.Nro_Boleta} <= 2");
    ASSERT_NE(control.PrintReport(), 0);
    // A second print that sets nothing keeps both.
    ASSERT_NE(control.PrintReport(), 0);
    // The callers set them back: formula right after the print, copies when the form closes.
    control.SetSelectionFormula("");
    control.SetCopiesToPrinter(1);
    ASSERT_NE(control.PrintReport(), 0);
    ASSERT_EQ(viewer.shown.size(), 3u);
    EXPECT_EQ(viewer.shown[0].copies, 2);
    EXPECT_EQ(viewer.shown[1].copies, 2);
    EXPECT_EQ(viewer.shown[2].copies, 1);
    EXPECT_EQ(Domains(*viewer.shown[0].document), (std::vector<std::string>{"AAA101", "AAA102"}));
    EXPECT_EQ(Domains(*viewer.shown[1].document), (std::vector<std::string>{"AAA101", "AAA102"}));
    // With no formula every row prints, the category the first prints left out included.
    EXPECT_EQ(Domains(*viewer.shown[2].document).size(), 10u);
    // The row source is handed the formula on each print, the empty one included. MemoryRows
    // ignores it and returns the whole table, so the shorter lists above prove that the rows are
    // filtered again after they are read.
    EXPECT_EQ(rows.formulasSeen, (std::vector<std::string>{"{Tmp_Muestra.Nro_Boleta} <= 2",
                                                           "{Tmp_Muestra.Nro_Boleta} <= 2", ""}));
    // A count of 0 is not kept; the control still reports one copy.
    control.SetCopiesToPrinter(0);
    EXPECT_EQ(control.CopiesToPrinter(), 1);
}

TEST_F(ReportControlTest, FailuresAreErrorBoxesAndOpenNoWindow) {
    // The message is a fragment to be found inside the error text, not the full text. The cases
    // fail at different steps: parsing the formula, finding its field, comparing a text field with
    // a number, finding the template, and having no file name at all.
    struct Case {
        const char* file;
        const char* formula;
        const char* message;
    } cases[] = {
        {"Muestra.rpt", "{Tmp_Muestra.Nro_Boleta} = ",
         "La fórmula de selección \"{Tmp_Muestra.Nro_Boleta} = \" no es válida"},
        {"Muestra.rpt", "{Tmp_Muestra.Boleta} = 1",
         "nombra el campo {Tmp_Muestra.Boleta}, que el reporte no tiene"},
        {"Muestra.rpt", "{Tmp_Muestra.Dominio} = 1", "compara el campo {Tmp_Muestra.Dominio}"},
        {"NoExiste.rpt", "", "No se encontró el reporte"},
        {"", "", "No se indicó el reporte a imprimir."},
    };
    for (const Case& c : cases) {
        // Emptied for each case so that the count of one below belongs to this print alone. The
        // viewer is not emptied, so the check after the loop covers all the cases together.
        messages.errors.clear();
        control.SetReportFileName(c.file);
        control.SetSelectionFormula(c.formula);
        EXPECT_EQ(control.PrintReport(), 0) << c.message;
        ASSERT_EQ(messages.errors.size(), 1u) << c.message;
        EXPECT_NE(messages.errors[0].text.find(c.message), std::string::npos)
            << messages.errors[0].text;
        EXPECT_EQ(messages.errors[0].title, "Error");
    }
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_EQ(Ventana_Activa(viewer), 0);
}

TEST_F(ReportControlTest, RowSourceFailureIsAnErrorBox) {
    // With no table, MemoryRows::Read throws from map::at. PrintReport has to turn that exception
    // into an error box and a 0 handle instead of letting it reach the caller.
    rows.tables.clear(); // the work table cannot be read
    control.SetReportFileName("Muestra");
    EXPECT_EQ(control.PrintReport(), 0);
    ASSERT_EQ(messages.errors.size(), 1u);
    // Finding the text at position 0 makes this a prefix check; what follows the colon comes from
    // the failure itself and is left open.
    EXPECT_EQ(messages.errors[0].text.rfind("No se pudo imprimir el reporte \"Muestra\": ", 0), 0u);
}

TEST_F(ReportControlTest, SlipSelectedByNumberAndAgentOverTwoTables) {
    const auto folder = std::filesystem::path(TRUMANE_BINARY_DIR) / "test-reports-slip";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, closed at the end of this statement, so the template is fully on
    // disk before PrintReport reads it.
    std::ofstream(folder / "Boleta_Sello.json") << R"J({
        "source": {"tables": ["RNAPagos_Sellos", "RNARegistro"]},
        "detail": {"height": 10, "items": [
          {"type": "text", "x": 0, "y": 0, "width": 40, "height": 5,
           "field": "RNAPagos_Sellos.Nro_Boleta", "prefix": "Boleta "},
          {"type": "text", "x": 50, "y": 0, "width": 40, "height": 5,
           "field": "RNAPagos_Sellos.Importe", "format": "#,##0.00"}]}})J";
    RowSet slips;
    slips.columns = {{"RNAPagos_Sellos", "Nro_Boleta"},
                     {"RNAPagos_Sellos", "Importe"},
                     {"RNARegistro", "CodDoc"},
                     {"RNARegistro", "NroDoc"}};
    // Six slips share the same agent, so only the slip number can single one out. Slip 123 carries
    // 123 * 10 = 1230, printed as "1.230,00".
    for (int n = 120; n <= 125; ++n) {
        slips.rows.push_back(
            Row{Value(n), Value(basic::Currency(n * 10)), Value(30), Value(712345678)});
    }
    // MemoryRows looks rows up by the first table of the source, so the joined rows of both tables
    // are stored under that name.
    rows.tables["RNAPagos_Sellos"] = slips;
    // A second control over the same fakes, differing in its template folder. Its clock is left
    // empty; this template prints no date.
    ReportControl slipControl(rows, viewer, messages, folder, {});
    slipControl.SetReportFileName("C:\\Trumane\\Boleta_Sello.rpt");
    slipControl.SetWindowTitle("Impresión del Comprobante de Sellos");
    const std::string formula = "{RNAPagos_Sellos.Nro_Boleta} = " + std::to_string(123) +
                                " and {RNARegistro.CodDoc} = " + std::to_string(30) +
                                " and {RNARegistro.NroDoc} = " + std::to_string(712345678);
    slipControl.SetSelectionFormula(formula);
    const WindowHandle slip = slipControl.PrintReport();
    ASSERT_NE(slip, 0) << (messages.errors.empty() ? "" : messages.errors[0].text);
    slipControl.SetSelectionFormula("");
    const Document& doc = *viewer.shown.back().document;
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto texts = doc.pages[0].Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "Boleta 123");
    EXPECT_EQ(texts[1]->text, "1.230,00");
    std::filesystem::remove_all(folder);
}

TEST_F(ReportControlTest, BringingAPreviewBackWorksOnlyWhileItIsOpen) {
    control.SetReportFileName("Muestra");
    const WindowHandle receipt = control.PrintReport();
    // Printing the same report again opens a second preview with its own handle and leaves the
    // first one open.
    const WindowHandle fine = control.PrintReport();
    ASSERT_NE(receipt, fine);
    EXPECT_EQ(Ventana_Activa(viewer), fine);
    Traer_Ventana_al_Frente(viewer, receipt);
    EXPECT_EQ(Ventana_Activa(viewer), receipt);
    viewer.Close(receipt);
    Traer_Ventana_al_Frente(viewer, receipt); // closed: nothing happens
    Traer_Ventana_al_Frente(viewer, 0);       // never a window: nothing happens
    // Only the first request is on the list; the ones for the closed window and for handle 0 left
    // no trace.
    EXPECT_EQ(viewer.broughtToFront, (std::vector<WindowHandle>{receipt}));
    Traer_Ventana_al_Frente(viewer, fine);
    EXPECT_EQ(Ventana_Activa(viewer), fine);
}

} // namespace
