// Every window opens wholly inside the screen, on screens down to the office's smallest
// (1024 x 768, the screen of these tests): a form too large for it shows its controls at their own
// size with scroll bars, and previews and the help window are placed inside the screen, not only
// sized to it. A form that grows or shrinks is placed again as it opened, unless the clerk moved
// it; a frame the window manager reports wrongly now and then narrows no window.

#include "support/OnScreen.h"
#include "platform/forms/Forms.h"
#include "platform/qt/FormView.h"
#include "platform/qt/Look.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/ReportView.h"
#include "platform/reports/Formula.h"
#include "platform/reports/Layout.h"
#include "platform/reports/ReportFakes.h"
#include "platform/reports/Template.h"
#include "support/ModalWindow.h"
#include "support/SampleForm.h"
#include "support/TestWindowClock.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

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
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    Frm_Grande form(host, GetParam());
    form.Show();
    qtview::FormView* view = host.ViewOf(form);
    ASSERT_NE(view, nullptr);
    Settle();
    EXPECT_TRUE(testsupport::WhollyOnScreen(*view, frame));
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
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    Frm_Panel_Alto form(host);
    form.Show();
    qtview::FormView* view = host.ViewOf(form);
    ASSERT_NE(view, nullptr);
    Settle();
    EXPECT_TRUE(testsupport::WhollyOnScreen(*view, frame));
    EXPECT_EQ(view->findChild<QScrollArea*>(QStringLiteral("Desplazamiento")), nullptr);

    form.Fra_Detalle.SetVisible(true);
    Settle();
    EXPECT_TRUE(testsupport::WhollyOnScreen(*view, frame));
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
    EXPECT_TRUE(testsupport::WhollyOnScreen(*view, frame));
    EXPECT_TRUE(testsupport::ShownWithoutScrolling(*view));

    // Shown once more, the panel gets its whole room again: nothing is squeezed.
    form.Fra_Detalle.SetVisible(true);
    Settle();
    scroll = view->findChild<QScrollArea*>(QStringLiteral("Desplazamiento"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_GE(scroll->widget()->height(), scroll->widget()->minimumSizeHint().height());
    EXPECT_TRUE(testsupport::WhollyOnScreen(*view, frame));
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
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    testsupport::Frm_Muestra principal(host);
    principal.Show();
    qtview::FormView* principalView = host.ViewOf(principal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(principalView));
    const QRect area = principalView->screen()->availableGeometry();
    principalView->move(area.right() - principalView->width() / 2, area.bottom() - 40);
    Settle();

    qtview::ReportPreviews previews(frame);
    const reports::WindowHandle handle = previews.ShowPreview(TallDocument(), "Recibo", 1);
    qtview::ReportView* preview = previews.Window(handle);
    ASSERT_NE(preview, nullptr);
    Settle();
    EXPECT_TRUE(testsupport::WhollyOnScreen(*preview, frame));
    EXPECT_GT(preview->height(), area.height() / 2) << "as tall as the screen allows";

    EXPECT_TRUE(host.OpenDocument(page));
    ASSERT_NE(host.HelpWindow(), nullptr);
    Settle();
    EXPECT_TRUE(testsupport::WhollyOnScreen(*host.HelpWindow(), frame));
    qputenv("PATH", path);
    preview->close();
    host.HelpWindow()->close();
    principal.Unload();
    Settle();
}

// Every report of the program previews wholly inside the screen: a preview's window follows its
// page's size (a landscape page is wider than the screen).
TEST(OnScreenWindows, EveryReportsPreviewFitsTheScreen) {
    qtview::KnownFrame frame;
    qtview::ReportPreviews previews(frame);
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
        EXPECT_TRUE(testsupport::WhollyOnScreen(*preview, frame)) << entry.path().filename();
        preview->close();
        Settle();
        ++seen;
    }
    EXPECT_GT(seen, 0) << "no report templates";
}

} // namespace

namespace {

// The window manager's frame as the placement counts with it: the latest reading that counts.
TEST(OnScreenWindows, TheKnownFrameIsTheLatestPlausibleReading) {
    qtview::KnownFrame frame;
    EXPECT_EQ(qtview::FrameAround(frame), QMargins(4, 30, 4, 4)) << "before any reading";
    frame.NoteReportedFrame(QMargins(8, 30, 8, 8));
    frame.NoteReportedFrame(QMargins(5, 26, 5, 5));
    EXPECT_EQ(qtview::FrameAround(frame), QMargins(5, 26, 5, 5)) << "a narrower frame replaces it";
    // Readings of a window being moved or resized, which never count.
    for (const QMargins& wrong :
         {QMargins(388, 26, 5, 5), QMargins(5, 26, 5, 65), QMargins(-3, 26, 5, 5), QMargins()}) {
        frame.NoteReportedFrame(wrong);
        EXPECT_EQ(qtview::FrameAround(frame), QMargins(5, 26, 5, 5))
            << wrong.left() << "," << wrong.top() << "," << wrong.right() << "," << wrong.bottom();
    }
    frame.NoteReportedFrame(QMargins(0, 64, 0, 0));
    EXPECT_EQ(qtview::FrameAround(frame), QMargins(0, 64, 0, 0));
}

// A query wider than 636 px (what a screen 1024 px wide less 388 px leaves).
class Frm_Consulta_Ancha : public forms::Form {
public:
    explicit Frm_Consulta_Ancha(forms::Host& host)
        : Form(host, "Frm_Consulta_Ancha", "Consulta de Cuotas, Multas, Certificados") {
        SetResizable(false);
        Txt_Dominio.Place(0, 0).SetWidthChars(100);
        Cmd_Buscar.SetCaption("Buscar");
        Cmd_Buscar.Place(0, 1);
    }

    forms::TextBox Txt_Dominio{*this, "Txt_Dominio"};
    forms::CommandButton Cmd_Buscar{*this, "Cmd_Buscar"};
};

struct Placements {
    QRect form;
    QRect preview;
    QRect saveDialog;
};

// Where a form, a preview asked for from it and a save dialog over the preview open, placed with
// `frame`.
Placements PlacedWith(qtview::KnownFrame& frame) {
    QTemporaryDir dir;
    qtview::QtHost host(frame);
    qtview::ReportPreviews previews(frame);
    Frm_Consulta_Ancha form(host);
    form.Show();
    Settle();
    Placements placed;
    placed.form = host.ViewOf(form)->geometry();
    EXPECT_TRUE(testsupport::ShownWithoutScrolling(*host.ViewOf(form)));
    qtview::ReportView* preview = previews.Window(
        previews.ShowPreview(TallDocument(), "Vista Previa de la Rendicion de Sellos", 1));
    Settle();
    placed.preview = preview->geometry();
    testsupport::WhenModal([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
                           [&](QWidget* dialog) {
                               placed.saveDialog = dialog->geometry();
                               static_cast<QFileDialog*>(dialog)->reject();
                           });
    forms::FileDialogRequest request;
    request.title = "Guardar Diskette";
    request.folder = dir.path().toStdString();
    request.fileName = "Rendicion_de_Sellos_Semana_52-2006_Registro_0042.txt";
    EXPECT_EQ(host.SaveFileDialog(request), std::nullopt);
    preview->close();
    form.Unload();
    Settle();
    return placed;
}

// A frame read far too wide (388 px on one side, as once while a window grew and moved) does not
// narrow the windows that open after it, nor push them aside.
TEST(OnScreenWindows, AFrameReadFarTooWideLeavesLaterWindowsAtTheirOwnSizeAndPlace) {
    qtview::KnownFrame unread;
    const Placements own = PlacedWith(unread);
    ASSERT_GT(own.form.width(), 1024 - 388);
    ASSERT_GT(own.preview.width(), 1024 - 388);

    qtview::KnownFrame frame;
    frame.NoteReportedFrame(QMargins(388, 26, 5, 5));
    const Placements after = PlacedWith(frame);
    EXPECT_EQ(after.form, own.form);
    EXPECT_EQ(after.preview, own.preview);
    EXPECT_EQ(after.saveDialog, own.saveDialog);
}

// A form whose code shows a panel beside its fields, and hides it again.
class Frm_Panel_Lateral : public forms::Form {
public:
    explicit Frm_Panel_Lateral(forms::Host& host)
        : Form(host, "Frm_Panel_Lateral", "Pago de Sellos") {
        SetResizable(false);
        Txt_Dominio.Place(0, 0).SetWidthChars(12);
        Fra_A_Cuenta.Place(0, 1, 2, 1);
        Fra_A_Cuenta.SetVisible(false);
        for (int row = 0; row < kRows; ++row) {
            Txt_Importe.Add(Fra_A_Cuenta, row).Place(row, 0).SetWidthChars(30);
        }
        Cmd_Aceptar.SetCaption("Aceptar");
        Cmd_Aceptar.Place(1, 0);
    }

    static constexpr int kRows = 8;
    forms::TextBox Txt_Dominio{*this, "Txt_Dominio"};
    forms::Frame Fra_A_Cuenta{*this, "Fra_A_Cuenta"};
    forms::ControlArray<forms::TextBox> Txt_Importe{"Txt_Importe"};
    forms::CommandButton Cmd_Aceptar{*this, "Cmd_Aceptar"};
};

::testing::AssertionResult CentredOver(const QWidget& window, const QWidget& owner) {
    const QPoint off = window.geometry().center() - owner.geometry().center();
    if (std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "centre " << off.x() << "," << off.y() << " px from its owner's, " << window.width()
           << "x" << window.height() << " px";
}

// What the window manager reports, on its own, for a window: a place, or a size.
void ReportPlace(QWidget& view, const QPoint& place) {
    view.windowHandle()->setPosition(place);
    Settle();
}

// The program's main window shown, on a host that reads the test's window clock: what the forms
// of these tests open over. Closed again at the test's end.
struct MainWindowOnTheClock {
    qtview::KnownFrame frame;
    qtview::QtHost host{frame};
    testsupport::TestWindowClock clock;
    testsupport::Frm_Muestra principal{host};

    MainWindowOnTheClock() {
        host.SetWindowClock(clock.Clock());
        principal.Show();
    }
    ~MainWindowOnTheClock() {
        principal.Unload();
        Settle();
    }
    MainWindowOnTheClock(const MainWindowOnTheClock&) = delete;
    MainWindowOnTheClock& operator=(const MainWindowOnTheClock&) = delete;

    QWidget* Owner() { return host.ViewOf(principal); }
};

// Grown or shrunk by its code, the form is placed again as it opened, over the window beneath it,
// also when the window system reports places while it catches up with the view's own moves; once
// the clerk has moved it, it stays where the clerk put it.
TEST(OnScreenWindows, AFormThatChangesItsSizeIsCentredAgainUntilTheClerkMovesIt) {
    MainWindowOnTheClock desk;
    QWidget* owner = desk.Owner();
    ASSERT_TRUE(QTest::qWaitForWindowActive(owner));
    owner->move(150, 120);
    Settle();

    Frm_Panel_Lateral form(desk.host);
    testsupport::WhenModal(
        [](QWidget* w) { return w->objectName() == QLatin1String("Frm_Panel_Lateral"); },
        [&](QWidget* view) {
            Settle();
            EXPECT_TRUE(CentredOver(*view, *owner)) << "opened";
            const QSize small = view->size();
            const auto toggle = [&](bool shown) {
                form.Fra_A_Cuenta.SetVisible(shown);
                EXPECT_TRUE(QTest::qWaitFor([&] {
                    Settle();
                    return (view->width() > small.width()) == shown;
                }));
            };
            for (bool shown : {true, false, true, false}) {
                // Right after the view's own move, the window system reports an older place.
                desk.clock.now += 100;
                ReportPlace(*view, view->geometry().topLeft() + QPoint(-60, 40));
                desk.clock.now += 100;
                toggle(shown);
                EXPECT_TRUE(CentredOver(*view, *owner)) << (shown ? "grown" : "shrunk");
                EXPECT_TRUE(testsupport::WhollyOnScreen(*view, desk.frame));
            }

            // A moment later the clerk drags it: the window manager moves it.
            desk.clock.now += 1000;
            const QPoint clerks = view->geometry().topLeft() + QPoint(-120, 90);
            ReportPlace(*view, clerks);
            ASSERT_EQ(view->geometry().topLeft(), clerks);
            for (bool shown : {true, false}) {
                toggle(shown);
                EXPECT_EQ(view->geometry().topLeft(), clerks) << (shown ? "grown" : "shrunk");
            }
            form.Unload();
        });
    form.ShowModal();
}

// Right after a form opens, the window manager may report the window's size before it maps it
// (100 x 30): the form is placed from its own size all the same, and ends centred and whole on
// the screen once the window has its size back.
TEST(OnScreenWindows, AFormIsPlacedFromItsOwnSizeNotFromASizeReportedWhileItMaps) {
    MainWindowOnTheClock desk;
    QWidget* owner = desk.Owner();
    ASSERT_TRUE(QTest::qWaitForWindowActive(owner));

    Frm_Consulta_Ancha form(desk.host);
    testsupport::WhenModal(
        [](QWidget* w) { return w->objectName() == QLatin1String("Frm_Consulta_Ancha"); },
        [&](QWidget* view) {
            const QSize own = view->size();
            view->windowHandle()->resize(100, 30);
            Settle();
            QCoreApplication::postEvent(view, new QEvent(QEvent::LayoutRequest));
            Settle();
            view->windowHandle()->resize(own);
            Settle();
            EXPECT_EQ(view->size(), own);
            EXPECT_TRUE(CentredOver(*view, *owner));
            EXPECT_TRUE(testsupport::WhollyOnScreen(*view, desk.frame));
            form.Unload();
        });
    form.ShowModal();
}

// A move the window system reports while it catches up with the view's own leaves the window whole
// on the screen (the clerk dragging a form that changes size); a move of the clerk's keeps the
// clerk's place, beyond the screen's side, but brings a title bar above the screen back within
// reach.
TEST(OnScreenWindows, NoMoveLeavesTheTitleBarOutOfReach) {
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    testsupport::TestWindowClock clock;
    host.SetWindowClock(clock.Clock());
    Frm_Panel_Lateral form(host);
    form.Show();
    QWidget* view = host.ViewOf(form);
    ASSERT_NE(view, nullptr);
    Settle();
    const QRect area = view->screen()->availableGeometry();
    const int top = area.top() + qtview::FrameAround(frame).top();

    clock.now += 200;
    form.Fra_A_Cuenta.SetVisible(true);
    Settle();
    clock.now += 200;
    ReportPlace(*view, QPoint(view->x(), top - 20));
    EXPECT_TRUE(testsupport::WhollyOnScreen(*view, frame)) << "caught up";

    clock.now += 1000;
    ReportPlace(*view, QPoint(area.right() - 200, top - 30));
    EXPECT_EQ(view->geometry().topLeft(), QPoint(area.right() - 200, top)) << "the clerk's";
    clock.now += 1000;
    ReportPlace(*view, QPoint(area.left() - view->width() / 2, top + 50));
    EXPECT_EQ(view->geometry().topLeft(), QPoint(area.left() - view->width() / 2, top + 50));
    form.Unload();
    Settle();
}

// Right after a form opens, the window manager reports the place the window had while it took it
// into its frame (0,0), or another place it never applied: the form stays centred over the window
// beneath it. A drag of the clerk's later than that is the clerk's, and the form stays where the
// clerk put it.
TEST(OnScreenWindows, APlaceReportedBeforeTheWindowSystemAppliedTheFormsOwnLeavesItCentred) {
    MainWindowOnTheClock desk;
    QWidget* owner = desk.Owner();
    ASSERT_TRUE(QTest::qWaitForWindowActive(owner));
    owner->move(150, 120);
    Settle();
    const QRect area = owner->screen()->availableGeometry();

    for (const QPoint& reported : {QPoint(0, 0), QPoint(area.right() - 60, area.bottom() - 40)}) {
        SCOPED_TRACE(testing::Message() << "reported " << reported.x() << "," << reported.y());
        Frm_Panel_Lateral form(desk.host);
        testsupport::WhenModal(
            [](QWidget* w) { return w->objectName() == QLatin1String("Frm_Panel_Lateral"); },
            [&](QWidget* view) {
                Settle();
                desk.clock.now += 50;
                ReportPlace(*view, reported);
                EXPECT_TRUE(CentredOver(*view, *owner)) << "the window manager's report";

                desk.clock.now += 1000;
                const QPoint clerks = view->geometry().topLeft() + QPoint(-100, 60);
                ReportPlace(*view, clerks);
                EXPECT_EQ(view->geometry().topLeft(), clerks) << "the clerk's drag";
                form.Unload();
            });
        form.ShowModal();
    }
}

} // namespace
