/*
 * Checks the report preview from end to end: sample rows are filtered and rendered into a two-page
 * document, which is then written to PDF, painted on an image, shown in a window or printed. PDF
 * results are judged from outside, by running pdftotext, pdfimages and pdfinfo on the files, so
 * those tools must be on the PATH. The later tests drive real windows and check which one is
 * active and takes clicks while forms, message boxes and dialogs are open. Modal windows block
 * their caller, so what is to be done in them is handed to WhenModal before the step that opens
 * them.
 */
#include "platform/qt/ReportView.h"
#include "platform/qt/FormView.h"
#include "platform/qt/Look.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/ReportPdf.h"
#include "platform/reports/Barcode.h"
#include "platform/reports/Formula.h"
#include "platform/reports/Layout.h"
#include "platform/reports/ReportFakes.h"
#include "support/ModalWindow.h"
#include "support/SampleForm.h"
#include "support/WindowClicks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

// The QApplication of these tests is made by QtApplication.cpp.

namespace report_view_test {

using namespace reports;

namespace {

// Rows of the category 'camiones' are filtered out before rendering, which is why the PDF test
// expects CAM301 to be absent. The remaining rows fill two pages, a number that the paging,
// printing and PDF checks rely on.
std::shared_ptr<const Document> SampleDocument() {
    Formula f = Formula::Parse("{Tmp_Muestra.Categoria} <> 'camiones'");
    const RowSet all = fakes::SampleRows();
    // The formula is bound to the columns of the same row set that Select then filters, so both
    // steps must use `all`.
    f.Bind(all.columns);
    RenderOptions options;
    // A fixed day keeps the output the same on any date of running; the PDF test looks for it on
    // the first page as 15/01/2007.
    options.today = basic::DateSerial(2007, 1, 15);
    return std::make_shared<const Document>(
        Render(LoadTemplate(fakes::SampleTemplates() / "Muestra.json"), f.Select(all), options));
}

// The text of a PDF as pdftotext reads it (pages from `first` to `last`, 0 for all).
QString PdfText(const QString& file, int first = 0, int last = 0) {
    // With `first` at 0 no range is passed and the whole file is read; `last` counts only when
    // `first` is above 0. A call with 2 and 2 gives "-f 2 -l 2", the second page alone.
    QStringList args;
    if (first > 0) {
        args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l")
             << QString::number(last);
    }
    // The dash as output name makes pdftotext write to its standard output, from where the text is
    // collected below.
    args << file << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    // The wait is limited to 30 seconds and its result is not looked at. If the tool cannot start,
    // the text comes back empty and the checks that look for a text fail.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pages of the PDF that hold pictures, as pdfimages lists them.
QStringList PdfPicturePages(const QString& file) {
    // The result has one entry for each picture, not for each page, so a page with two pictures
    // would be listed twice. Comparing it with a list holding just "1" therefore checks both the
    // page and the number of pictures.
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    p.waitForFinished(30000);
    QStringList pages;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i) { // after the two heading lines
        const QStringList columns = lines[i].simplified().split(' ');
        // The output ends with a line break, so the last piece of the split is empty. Splitting
        // that piece still gives one empty column, and asking for more than one skips it.
        if (columns.size() > 1) {
            // The first column is the page number, kept as text.
            pages << columns[0];
        }
    }
    return pages;
}

// Takes the number from the "Pages:" line of pdfinfo, cutting off the six characters of that
// label. Without such a line, as when the tool or the file is missing, it returns -1, which cannot
// be mistaken for a page count.
int PdfPages(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        if (line.startsWith(QStringLiteral("Pages:"))) {
            return line.mid(6).trimmed().toInt();
        }
    }
    return -1;
}

using testsupport::ClickTool;
using testsupport::Settle;
using testsupport::TakesClicks;
using testsupport::WhenModal;

// Compares the Qt object name, not the title. The modal tests use it to pick out the form among
// the windows that may open.
bool Named(QWidget* window, const char* name) {
    return window->objectName() == QLatin1String(name);
}

} // namespace

// Each page is read on its own, so the test also fixes where the page break falls: AAA105 is on
// the first page and AAA106 on the second. The amounts must add up as well: the group total
// 1.236.768,64 plus 95,75 gives the general total 1.236.864,39.
TEST(ReportView, PdfHoldsTheTextsOfEachPage) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Muestra.pdf"));
    QString error;
    ASSERT_TRUE(qtview::WriteReportPdf(*SampleDocument(), file, &error)) << error.toStdString();
    EXPECT_EQ(PdfPages(file), 2);
    const QString first = PdfText(file, 1, 1);
    const QString second = PdfText(file, 2, 2);
    for (const char* text : {"Listado de Pagos", "15/01/2007", "Categoría: Autos", "AAA101",
                             "01/12/2006", "100,00", "AAA105", "Página 1", "de 2"}) {
        // The literals hold accented letters in UTF-8, so they are converted explicitly before the
        // search.
        EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text;
    }
    for (const char* text :
         {"AAA106", "1.234.567,89", "Pagos: 7", "Total 1.236.768,64", "Categoría: Motos", "MOT202",
          "Total 95,75", "Total general", "1.236.864,39", "Página 2"}) {
        EXPECT_TRUE(second.contains(QString::fromUtf8(text))) << text;
    }
    EXPECT_FALSE(first.contains(QStringLiteral("AAA106")));
    // The one row with a picture prints it on the first page.
    EXPECT_EQ(PdfPicturePages(file), QStringList{QStringLiteral("1")});
    // No range is given, so both pages are searched.
    EXPECT_FALSE(PdfText(file).contains(QStringLiteral("CAM301")));
    // A file that cannot be written is a failure, with its reason.
    EXPECT_FALSE(qtview::WriteReportPdf(
        *SampleDocument(), dir.filePath(QStringLiteral("no/such/folder/x.pdf")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("No se pudo escribir")));
}

// The document is built by hand in millimetres, so that each item's place in the image can be
// worked out. At 4 pixels to the millimetre the picture box at 10, 10 of 80 by 15 covers the
// pixels from 40, 40, 320 wide and 60 high.
TEST(ReportView, PaintsTextsLinesAndTheBarcodePicture) {
    const std::string slip = "0520050001230004200001234560000078900124245";
    const auto bitmap = DrawInterleaved2of5(slip, BarcodeOptions{});
    // The drawing function returns an optional value, so it must be checked before the bitmap is
    // dereferenced below.
    ASSERT_TRUE(bitmap.has_value());
    Document doc;
    doc.width = 100;
    doc.height = 50;
    doc.pages.resize(1);
    doc.pages[0].items.push_back(PictureItem{Rect{10, 10, 80, 15}, EncodeBmp(*bitmap)});
    TextItem text;
    text.box = Rect{10, 30, 80, 8};
    text.text = "Boleta de Depósito";
    text.font.size = 14;
    doc.pages[0].items.push_back(text);
    doc.pages[0].items.push_back(LineItem{10, 45, 90, 45, 0.5});

    const double k = 4; // pixels to the millimetre
    // The size is the page's own at this scale: 100 by 4 is 400 and 50 by 4 is 200.
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter has a block of its own so that it is destroyed, and has finished with the
        // image, before the pixels are read.
        QPainter painter(&image);
        qtview::PaintReportPage(painter, doc, 0, k);
    }
    // Counts the pixels with a grey value under 128. QRect's bottom and right are the last row and
    // column inside it, so the loops include them and a rectangle of 320 by 30 gives 9600 pixels,
    // of which the bars must darken more than a quarter, 2400.
    auto darkIn = [&](const QRect& r) {
        int dark = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                dark += qGray(image.pixel(x, y)) < 128;
            }
        }
        return dark;
    };
    // Bars across the picture's box and nothing outside it; the text and the line drawn.
    EXPECT_GT(darkIn(QRect(40, 40, 320, 30)), 320 * 30 / 4);
    // Rows 0 to 37 lie above the picture, which starts at row 40, and must stay white over the
    // full width.
    EXPECT_EQ(darkIn(QRect(0, 0, 400, 38)), 0);
    // This is the text's box, 30 mm down and 8 mm high. The exact shape of the letters depends on
    // the fonts of the machine, so a small number of dark pixels is enough.
    EXPECT_GT(darkIn(QRect(40, 120, 320, 32)), 50);
    // The line at 45 mm falls on row 180, inside this band of rows 178 to 181. It runs from column
    // 40 to 360, so a single solid row of 320 pixels already passes the limit of 300.
    EXPECT_GT(darkIn(QRect(40, 178, 320, 4)), 300);
}

// Follows one preview through its life: paging, zoom, printing and saving. The controls are found
// by object name, so renaming one in the window breaks this test even if the window still works.
TEST(ReportView, PreviewNavigatesZoomsAndPrintsItsCopies) {
    qtview::KnownFrame frame;
    qtview::ReportPreviews previews(frame);
    const WindowHandle handle =
        previews.ShowPreview(SampleDocument(), "Impresión de la Muestra", 2);
    ASSERT_NE(handle, 0);
    qtview::ReportView* view = previews.Window(handle);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Impresión de la Muestra"));
    EXPECT_EQ(view->PageCount(), 2);
    auto* label = view->findChild<QLabel*>(QStringLiteral("NumeroPagina"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Página 1 de 2"));
    auto* next = view->findChild<QAction*>(QStringLiteral("Siguiente"));
    auto* previous = view->findChild<QAction*>(QStringLiteral("Anterior"));
    ASSERT_TRUE(next && previous);
    EXPECT_FALSE(previous->isEnabled());
    next->trigger();
    // CurrentPage counts from 0 while the label counts from 1, so page 1 here is shown as "Página
    // 2 de 2".
    EXPECT_EQ(view->CurrentPage(), 1);
    EXPECT_EQ(label->text(), QStringLiteral("Página 2 de 2"));
    EXPECT_FALSE(next->isEnabled());
    view->NextPage(); // past the last page: stays
    EXPECT_EQ(view->CurrentPage(), 1);
    view->FirstPage();
    EXPECT_EQ(view->CurrentPage(), 0);

    auto* page = view->findChild<QWidget*>(QStringLiteral("Pagina"));
    ASSERT_NE(page, nullptr);
    // The width is taken before the zoom changes, and twice that width is expected at 2.0, so the
    // preview must open at 100%. The margin of 2 pixels allows for rounding.
    const int width = page->width();
    view->SetZoom(2.0);
    EXPECT_NEAR(page->width(), 2 * width, 2);
    EXPECT_EQ(view->findChild<QComboBox*>(QStringLiteral("Zoom"))->currentText(),
              QStringLiteral("200%"));
    page->repaint(); // paints without trouble at any zoom

    // The print dialog starts with the report's copies; the pages go to the printer.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    view->SetUpPrinter(printer);
    EXPECT_EQ(printer.copyCount(), 2);
    // The number of copies is checked before the output is turned to a PDF file, which lets the
    // printing run without a real printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("impreso.pdf")));
    ASSERT_TRUE(qtview::PrintReportPages(printer, view->Document()));
    const int printed = PdfPages(printer.outputFileName());
    // A printer that makes copies itself receives the two pages once. Otherwise PrintReportPages
    // has to send them again for the second copy, and the file holds 2 by 2, that is 4 pages.
    EXPECT_EQ(printed, printer.supportsMultipleCopies() ? 2 : 4);
    EXPECT_TRUE(PdfText(printer.outputFileName()).contains(QStringLiteral("Total general")));

    // Save as PDF from the preview.
    const QString saved = dir.filePath(QStringLiteral("guardado.pdf"));
    ASSERT_TRUE(view->SaveAsPdf(saved));
    EXPECT_TRUE(PdfText(saved).contains(QStringLiteral("MOT201")));
    view->close();
    Settle();
}

// Handles stay bound to their own windows: closing one preview ends its handle and leaves the
// other usable. The preview shown last starts as the active one.
TEST(ReportView, PreviewsAreRememberedByHandleUntilClosed) {
    qtview::KnownFrame frame;
    qtview::ReportPreviews previews(frame);
    const WindowHandle receipt = previews.ShowPreview(SampleDocument(), "Recibo", 1);
    const WindowHandle fine = previews.ShowPreview(SampleDocument(), "Multa", 1);
    ASSERT_NE(receipt, fine);
    Settle();
    EXPECT_EQ(Ventana_Activa(previews), fine);
    Traer_Ventana_al_Frente(previews, receipt);
    Settle();
    EXPECT_EQ(Ventana_Activa(previews), receipt);

    previews.Window(receipt)->close();
    Settle();
    EXPECT_EQ(previews.Window(receipt), nullptr);
    // The other preview is still open, yet closing the active one does not pass its place on; 0
    // means that no preview is active.
    EXPECT_EQ(Ventana_Activa(previews), 0);
    // A closed window's handle, 0 and an unknown handle do nothing.
    Traer_Ventana_al_Frente(previews, receipt);
    Traer_Ventana_al_Frente(previews, 0);
    Traer_Ventana_al_Frente(previews, 987654);
    EXPECT_EQ(Ventana_Activa(previews), 0);
    // The remaining preview becomes active again only when it is asked for by its handle.
    Traer_Ventana_al_Frente(previews, fine);
    EXPECT_EQ(Ventana_Activa(previews), fine);
    previews.Window(fine)->close();
    Settle();
}

TEST(ReportView, ReportControlOpensItsPreviewThroughTheScreen) {
    fakes::MemoryRows rows;
    rows.tables["Tmp_Muestra"] = fakes::SampleRows();
    fakes::RecordingMessages messages;
    qtview::KnownFrame frame;
    qtview::ReportPreviews previews(frame);
    // The control gets its rows, preview windows, messages, template folder and clock from
    // outside, so the test runs on rows in memory and on a fixed day.
    ReportControl control(rows, previews, messages, fakes::SampleTemplates(),
                          [] { return basic::DateSerial(2007, 1, 15); });
    // The report is asked for by an .rpt name, while the template that SampleDocument loads from
    // this same folder is Muestra.json.
    control.SetReportFileName("Muestra.rpt");
    control.SetWindowTitle("Solicitudes de Informes de Deuda y Certificados - REMITO");
    control.SetCopiesToPrinter(2);
    const WindowHandle handle = control.PrintReport();
    ASSERT_NE(handle, 0);
    EXPECT_EQ(Ventana_Activa(previews), handle);
    qtview::ReportView* view = previews.Window(handle);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Copies(), 2);
    EXPECT_EQ(view->windowTitle().toStdString(), control.WindowTitle());
    // The copies are changed between two prints of the same control, and the new preview must
    // carry the new number, 1 instead of 2.
    control.SetCopiesToPrinter(1);
    const WindowHandle next = control.PrintReport();
    EXPECT_EQ(previews.Window(next)->Copies(), 1);
    view->close();
    previews.Window(next)->close();
    Settle();
}

// A form open over the main window asks for a preview: the preview comes in front with the focus,
// takes the clerk's clicks (pages, PDF) while the form stays open, and closing it returns to the
// form. The main window beneath the form stays blocked.
TEST(ReportView, APreviewAskedByAnOpenFormIsInFrontAndUsable) {
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    qtview::ReportPreviews previews(frame);
    testsupport::Frm_Muestra principal(host);
    testsupport::Frm_Muestra form(host);
    // Filled in by the click handler while the form is open, and read by the checks after the
    // click.
    WindowHandle handle = 0;
    form.Cmd_Aceptar.Click = [&] { handle = previews.ShowPreview(SampleDocument(), "Recibo", 1); };
    principal.Show();
    QWidget* principalView = host.ViewOf(principal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(principalView));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("recibo.pdf"));

    // The checks sit in a lambda of their own because a failed ASSERT returns from the function it
    // is in. It then leaves just this lambda, and the caller still unloads the form, without which
    // ShowModal would not return.
    auto check = [&](QWidget* formView) {
        QTest::mouseClick(formView->findChild<QPushButton*>(QStringLiteral("Cmd_Aceptar")),
                          Qt::LeftButton);
        Settle();
        qtview::ReportView* view = previews.Window(handle);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), view);
        EXPECT_TRUE(formView->isVisible());
        EXPECT_FALSE(TakesClicks(*principalView));

        ClickTool(*view, "Siguiente");
        EXPECT_EQ(view->CurrentPage(), 1);
        // Registered before the tool is clicked, since the file dialog runs inside that click and
        // holds it until it is answered.
        WhenModal([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
                  [&](QWidget* dialog) {
                      auto* files = static_cast<QFileDialog*>(dialog);
                      files->selectFile(pdf);
                      // QFileDialog declares accept as protected, so it is called by name through
                      // the meta-object.
                      QMetaObject::invokeMethod(files, "accept");
                  });
        ClickTool(*view, "GuardarPdf");
        EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("MOT201")));

        view->close();
        Settle();
        EXPECT_EQ(previews.Window(handle), nullptr);
        EXPECT_EQ(QApplication::activeWindow(), formView);
    };
    // The main window has the same form type but is opened with Show, so the modal window found
    // here is the second form.
    WhenModal([](QWidget* w) { return Named(w, "Frm_Muestra"); },
              [&](QWidget* formView) {
                  check(formView);
                  form.Unload();
              });
    form.ShowModal();
    principal.Unload();
    Settle();
}

// A form prints a report and then tells the clerk something: the box comes in front of the
// preview and takes the Enter typed on the keyboard, and once it is answered the preview is the
// active window again.
TEST(ReportView, AMessageBoxOverAPreviewTakesTheKeysAndGivesThemBack) {
    // Two modal steps are nested: the form's click handler shows the preview and then the message
    // box, and does not finish until the box is answered. The handler for the box must therefore
    // be in place before the form's button is clicked.
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    qtview::ReportPreviews previews(frame);
    testsupport::Frm_Muestra principal(host);
    testsupport::Frm_Muestra form(host);
    WindowHandle handle = 0;
    form.Cmd_Aceptar.Click = [&] {
        handle = previews.ShowPreview(SampleDocument(), "Detalle", 1);
        host.MsgBox(
            "Se han encontrado modificaciones de dominio, se imprimirá un informe a adjuntar",
            forms::MsgBoxStyle::Information);
    };
    principal.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.ViewOf(principal)));
    // Shows that the box really appeared and was answered; without it, the checks inside the inner
    // callback could be skipped unnoticed.
    bool answered = false;
    WhenModal([](QWidget* w) { return Named(w, "Frm_Muestra"); },
              [&](QWidget* formView) {
                  WhenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                            [&](QWidget* box) {
                                Settle();
                                EXPECT_EQ(QApplication::activeWindow(), box);
                                // The box must be centred on the preview, not on the form. The two
                                // offsets are added without sign, so 2 across and 2 down still
                                // pass while 3 and 2 do not.
                                const QPoint offset =
                                    box->frameGeometry().center() -
                                    previews.Window(handle)->frameGeometry().center();
                                EXPECT_LE(offset.manhattanLength(), 4) << "over the preview";
                                ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
                                // The key goes to the window that holds the keyboard focus, not
                                // straight to the box, so the box is answered only if it really
                                // has the focus.
                                QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
                                answered = true;
                            });
                  auto* accept = formView->findChild<QPushButton*>(QStringLiteral("Cmd_Aceptar"));
                  // The button's centre is translated into the form's coordinates, as the point is
                  // given relative to the form. The result is not used here; what matters is the
                  // click that sets off the handler.
                  TakesClicks(*formView, accept->mapTo(formView, accept->rect().center()));
                  Settle();
                  EXPECT_TRUE(answered);
                  EXPECT_EQ(QApplication::activeWindow(), previews.Window(handle));
                  form.Unload();
              });
    form.ShowModal();
    // If the callback above did not get as far as opening a preview, there is nothing to close.
    if (qtview::ReportView* view = previews.Window(handle)) {
        view->close();
    }
    principal.Unload();
    Settle();
}

// "Guardar como PDF" proposes the report's name in the working folder, beside the database.
TEST(ReportView, SavingAsPdfProposesTheWorkingFolder) {
    QTemporaryDir work;
    // The current folder belongs to the whole process, so it is kept here and put back once the
    // dialog has been answered, before the results are compared.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    qtview::KnownFrame frame;
    qtview::ReportPreviews previews(frame);
    qtview::ReportView* view = previews.Window(previews.ShowPreview(SampleDocument(), "Recibo", 1));
    ASSERT_NE(view, nullptr);
    Settle();
    QString proposed;
    WhenModal([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
              [&](QWidget* dialog) {
                  // The proposal is read before the dialog is rejected, so nothing is saved.
                  // Taking value(0) gives an empty string if nothing is selected, and the
                  // comparison then fails without an index error.
                  proposed = static_cast<QFileDialog*>(dialog)->selectedFiles().value(0);
                  static_cast<QFileDialog*>(dialog)->reject();
              });
    ClickTool(*view, "GuardarPdf");
    QDir::setCurrent(before);
    // The expected name comes from the document, not from the window title "Recibo".
    const QString name = QString::fromStdString(view->Document().name) + QStringLiteral(".pdf");
    EXPECT_EQ(proposed.toStdString(), QDir(work.path()).filePath(name).toStdString());
    view->close();
    Settle();
}

TEST(ReportView, EscapeClosesThePreviewAsItsCloseBoxDoes) {
    qtview::KnownFrame frame;
    qtview::ReportPreviews previews(frame);
    const WindowHandle handle = previews.ShowPreview(SampleDocument(), "Recibo", 1);
    qtview::ReportView* view = previews.Window(handle);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QWidget* focus = QApplication::focusWidget();
    // The key is sent to the focused widget if it lies inside the preview, as a typed key would
    // be, and otherwise to the preview itself.
    QTest::keyClick(focus != nullptr && view->isAncestorOf(focus) ? focus : view, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(previews.Window(handle), nullptr);
}

// From a working folder outside the home folder, the print dialog proposes the report's PDF file
// in the working folder, and still starts on a printer.
TEST(ReportView, PrintingToAPdfFileProposesTheWorkingFolder) {
    QTemporaryDir home;
    QTemporaryDir work;
    // Both HOME and the current folder are shared by the whole process; they are kept here and
    // restored as soon as the dialog closes.
    const QByteArray homeBefore = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    // The case under test needs a working folder that does not lie under the home folder, so this
    // is confirmed before the preview opens.
    ASSERT_FALSE(QDir::currentPath().startsWith(QDir::homePath()));
    qtview::KnownFrame frame;
    qtview::ReportPreviews previews(frame);
    qtview::ReportView* view = previews.Window(previews.ShowPreview(SampleDocument(), "Recibo", 1));
    ASSERT_NE(view, nullptr);
    Settle();
    QString proposed;
    bool onAPrinter = false;
    WhenModal([](QWidget* w) { return qobject_cast<QPrintDialog*>(w) != nullptr; },
              [&](QWidget* dialog) {
                  // The field is found by its object name inside Qt's own dialog. Where the dialog
                  // has no such field, the proposal stays empty and the comparison below fails.
                  if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) {
                      proposed = file->text();
                  }
                  // The last entry prints to a file; a machine with no printer has only that one.
                  auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
                  // With three entries, indexes 0 and 1 are printers and 2 is the file, so the
                  // index must be under 2.
                  onAPrinter =
                      printers != nullptr &&
                      (printers->count() == 1 || printers->currentIndex() < printers->count() - 1);
                  static_cast<QDialog*>(dialog)->reject();
              });
    ClickTool(*view, "Imprimir");
    QDir::setCurrent(before);
    qputenv("HOME", homeBefore);
    const QString name = QString::fromStdString(view->Document().name) + QStringLiteral(".pdf");
    EXPECT_EQ(proposed.toStdString(), QDir(work.path()).filePath(name).toStdString());
    EXPECT_TRUE(onAPrinter);
    view->close();
    Settle();
}

// A slip printed by a form that then closes stays open and in front; a later form that brings it
// to the front finds it usable, and so is the help window opened while a form is open.
TEST(ReportView, APreviewOutlivesTheFormThatAskedAndStaysUsableUnderLaterForms) {
    // PATH is kept for the whole test and restored at its end, because the tests that read PDF
    // files need it to find their tools.
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir dir;
    qputenv("PATH", dir.path().toUtf8()); // no desktop opener: help in the program's own window
    const std::string page = dir.filePath(QStringLiteral("Ayuda.htm")).toStdString();
    { std::ofstream(page) << "<html><head><title>Ayuda</title></head><body>Pagos</body></html>"; }
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    qtview::ReportPreviews previews(frame);
    testsupport::Frm_Muestra principal(host);
    principal.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.ViewOf(principal)));

    testsupport::Frm_Muestra slipForm(host);
    WindowHandle slip = 0;
    // The order matters: the preview is opened while the form is still there, the form is unloaded
    // from inside its own click, and only then is the preview brought to the front.
    slipForm.Cmd_Aceptar.Click = [&] {
        slip = previews.ShowPreview(SampleDocument(), "Boleta", 1);
        slipForm.Unload();
        Traer_Ventana_al_Frente(previews, slip);
    };
    WhenModal([](QWidget* w) { return Named(w, "Frm_Muestra"); },
              [](QWidget* formView) {
                  QTest::mouseClick(formView->findChild<QPushButton*>("Cmd_Aceptar"),
                                    Qt::LeftButton);
              });
    slipForm.ShowModal();
    Settle();
    qtview::ReportView* view = previews.Window(slip);
    ASSERT_NE(view, nullptr);
    // The form is gone by now, so the preview must stand on its own: visible, active and open to
    // clicks.
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), view);
    EXPECT_TRUE(TakesClicks(*view));

    testsupport::Frm_Muestra laterForm(host);
    WhenModal([](QWidget* w) { return Named(w, "Frm_Muestra"); },
              [&](QWidget*) {
                  // The preview was opened before this modal form, so being brought to the front
                  // must also make it usable: its button has to turn the page while the form is
                  // still open.
                  Traer_Ventana_al_Frente(previews, slip);
                  Settle();
                  EXPECT_EQ(QApplication::activeWindow(), view);
                  ClickTool(*view, "Siguiente");
                  EXPECT_EQ(view->CurrentPage(), 1);
                  EXPECT_TRUE(host.OpenDocument(page));
                  // The help window exists only if the page was opened inside the program, so it
                  // is checked before it is dereferenced.
                  ASSERT_NE(host.HelpWindow(), nullptr);
                  EXPECT_TRUE(TakesClicks(*host.HelpWindow()));
                  laterForm.Unload();
              });
    laterForm.ShowModal();
    qputenv("PATH", path);
    view->close();
    principal.Unload();
    Settle();
}

} // namespace report_view_test
