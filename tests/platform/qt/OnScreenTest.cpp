// Every window opens wholly inside the screen, on screens down to the office's smallest
// (1024 x 768, the screen of these tests): a form too large for it shows its controls at their own
// size with scroll bars, and previews and the help window are placed inside the screen, not only
// sized to it.

#include "support/OnScreen.h"
#include "platform/forms/Forms.h"
#include "platform/qt/FormView.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/ReportView.h"
#include "platform/reports/Formula.h"
#include "platform/reports/Layout.h"
#include "platform/reports/ReportFakes.h"
#include "platform/reports/Template.h"
#include "support/SampleForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// A form with more boxes, and wider ones, than a 1024 x 768 screen can show.
class Frm_Grande : public forms::Form {
public:
    Frm_Grande(forms::Host& host, bool resizable) : Form(host, "Frm_Grande", "Datos del trámite") {
        SetResizable(resizable);
        for (int row = 0; row < kRows; ++row) {
            Txt_Dato.Add(*this, row).Place(row, 0).SetWidthChars(150);
        }
    }

    static constexpr int kRows = 40;
    forms::ControlArray<forms::TextBox> Txt_Dato{"Txt_Dato"};
};

class OnScreen : public ::testing::TestWithParam<bool> {};

TEST_P(OnScreen, AFormTooLargeForTheScreenScrollsItsControlsAtTheirOwnSize) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1024, 768));
    }
    qtview::QtHost host;
    Frm_Grande form(host, GetParam());
    form.Show();
    qtview::FormView* view = host.ViewOf(form);
    ASSERT_NE(view, nullptr);
    Settle();
    EXPECT_TRUE(testsupport::WhollyOnScreen(*view));
    auto* scroll = view->findChild<QScrollArea*>(QStringLiteral("Desplazamiento"));
    ASSERT_NE(scroll, nullptr);
    QWidget* controls = scroll->widget();
    ASSERT_NE(controls, nullptr);
    // Nothing shrunk: each box keeps the width it asks for, the surface holds them all.
    QWidget* last = view->WidgetOf(form.Txt_Dato(Frm_Grande::kRows - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_GE(last->width(), last->sizeHint().width());
    EXPECT_GE(controls->height(), controls->minimumSizeHint().height());
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
    // The box that takes the focus comes into view, its start first (it is wider than the
    // window).
    form.Txt_Dato(Frm_Grande::kRows - 1).SetFocus();
    Settle();
    const QRect shown(last->mapTo(scroll->viewport(), QPoint()), last->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown.topLeft()));
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown.bottomLeft()));
    form.Unload();
    Settle();
}

INSTANTIATE_TEST_SUITE_P(FixedAndResizable, OnScreen, ::testing::Bool());

// A form of fixed size that fits the screen as it opens, with a panel hidden at start that makes it
// taller than the screen, and a button below the panel.
class Frm_Panel_Alto : public forms::Form {
public:
    explicit Frm_Panel_Alto(forms::Host& host) : Form(host, "Frm_Panel_Alto", "Datos del pago") {
        SetResizable(false);
        Lbl_Titulo.SetCaption("Pago");
        Lbl_Titulo.Place(0, 0);
        Fra_Detalle.Place(1, 0);
        Fra_Detalle.SetVisible(false);
        for (int row = 0; row < kRows; ++row) {
            Txt_Dato.Add(Fra_Detalle, row).Place(row, 0).SetWidthChars(20);
        }
        Cmd_Salir.SetCaption("Salir");
        Cmd_Salir.Place(2, 0);
    }

    static constexpr int kRows = 30;
    forms::Label Lbl_Titulo{*this, "Lbl_Titulo"};
    forms::Frame Fra_Detalle{*this, "Fra_Detalle"};
    forms::ControlArray<forms::TextBox> Txt_Dato{"Txt_Dato"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};
};

// Shown once open, the panel does not push the form, and the button below it, off the screen: the
// form scrolls, wholly inside the screen.
TEST(OnScreenWindows, APanelShownAfterOpeningKeepsTheFormInsideTheScreen) {
    qtview::QtHost host;
    Frm_Panel_Alto form(host);
    form.Show();
    qtview::FormView* view = host.ViewOf(form);
    ASSERT_NE(view, nullptr);
    Settle();
    EXPECT_TRUE(testsupport::WhollyOnScreen(*view));
    EXPECT_EQ(view->findChild<QScrollArea*>(QStringLiteral("Desplazamiento")), nullptr);

    form.Fra_Detalle.SetVisible(true);
    Settle();
    EXPECT_TRUE(testsupport::WhollyOnScreen(*view));
    auto* scroll = view->findChild<QScrollArea*>(QStringLiteral("Desplazamiento"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // The button below the panel comes into view with the focus.
    form.Txt_Dato(0).SetFocus();
    Settle();
    form.Cmd_Salir.SetFocus();
    Settle();
    QWidget* salir = view->WidgetOf(form.Cmd_Salir);
    ASSERT_NE(salir, nullptr);
    const QRect shown(salir->mapTo(scroll->viewport(), QPoint()), salir->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown));

    // Hidden again, the form fits and shows whole, without an empty scroll strip.
    form.Fra_Detalle.SetVisible(false);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        Settle();
        return view->findChild<QScrollArea*>(QStringLiteral("Desplazamiento")) == nullptr;
    }));
    EXPECT_TRUE(testsupport::WhollyOnScreen(*view));
    EXPECT_TRUE(testsupport::ShownWithoutScrolling(*view));
    form.Unload();
    Settle();
}

std::shared_ptr<const reports::Document> TallDocument() {
    reports::Formula some = reports::Formula::Parse("{Tmp_Muestra.Categoria} <> 'camiones'");
    const reports::RowSet rows = reports::fakes::SampleRows();
    some.Bind(rows.columns);
    reports::RenderOptions options;
    options.today = basic::DateSerial(2007, 1, 15);
    return std::make_shared<const reports::Document>(
        reports::Render(reports::LoadTemplate(reports::fakes::SampleTemplates() / "Muestra.json"),
                        some.Select(rows), options));
}

// A preview asked for from a window in a corner of the screen, and the help window, open wholly
// inside the screen.
TEST(OnScreenWindows, PreviewsAndHelpArePlacedInsideTheScreen) {
    QTemporaryDir dir;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toUtf8()); // no desktop opener: help in the program's own window
    const std::string page = dir.filePath(QStringLiteral("Ayuda.htm")).toStdString();
    { std::ofstream(page) << "<html><head><title>Ayuda</title></head><body>Pagos</body></html>"; }
    qtview::QtHost host;
    testsupport::Frm_Muestra principal(host);
    principal.Show();
    qtview::FormView* principalView = host.ViewOf(principal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(principalView));
    const QRect area = principalView->screen()->availableGeometry();
    principalView->move(area.right() - principalView->width() / 2, area.bottom() - 40);
    Settle();

    qtview::ReportPreviews previews;
    const reports::WindowHandle handle = previews.ShowPreview(TallDocument(), "Recibo", 1);
    qtview::ReportView* preview = previews.Window(handle);
    ASSERT_NE(preview, nullptr);
    Settle();
    EXPECT_TRUE(testsupport::WhollyOnScreen(*preview));
    EXPECT_GT(preview->height(), area.height() / 2) << "as tall as the screen allows";

    EXPECT_TRUE(host.OpenDocument(page));
    ASSERT_NE(host.HelpWindow(), nullptr);
    Settle();
    EXPECT_TRUE(testsupport::WhollyOnScreen(*host.HelpWindow()));
    qputenv("PATH", path);
    preview->close();
    host.HelpWindow()->close();
    principal.Unload();
    Settle();
}

// Every report of the program previews wholly inside the screen: a preview's window follows its
// page's size (a landscape page is wider than the screen).
TEST(OnScreenWindows, EveryReportsPreviewFitsTheScreen) {
    qtview::ReportPreviews previews;
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(TRUMANE_SOURCE_DIR) / "reports")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const reports::Template tpl = reports::LoadTemplate(entry.path());
        auto document = std::make_shared<reports::Document>();
        document->name = tpl.name;
        document->width = tpl.page.width;
        document->height = tpl.page.height;
        document->pages.emplace_back();
        const reports::WindowHandle handle =
            previews.ShowPreview(document, entry.path().stem().string(), 1);
        qtview::ReportView* preview = previews.Window(handle);
        ASSERT_NE(preview, nullptr);
        Settle();
        EXPECT_TRUE(testsupport::WhollyOnScreen(*preview)) << entry.path().filename();
        preview->close();
        Settle();
        ++seen;
    }
    EXPECT_GT(seen, 0) << "no report templates";
}

} // namespace
