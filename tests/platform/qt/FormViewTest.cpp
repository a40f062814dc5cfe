// The Qt view of a form under the offscreen platform: every control becomes its widget under the
// control's name, the model shows in the widgets, and real key and mouse events (QTest) raise the
// model's events in the same order as the model's own test helpers.

#include "platform/qt/FormView.h"
#include "platform/forms/UserActions.h"
#include "platform/qt/Look.h"
#include "support/SampleForm.h"
#include "support/ScriptedHostFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using Log = std::vector<std::string>;

namespace {

template <class W> W* Find(QWidget& view, const char* name) {
    auto* widget = view.findChild<W*>(QString::fromUtf8(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// A sample form shown by the scripted host (Load, Activate, first focus) with its Qt window up.
class FormViewTest : public testsupport::HostTest {
protected:
    void SetUp() override {
        form.Show();
        view = std::make_unique<qtview::FormView>(form, frame);
        view->show();
        view->activateWindow(); // no window manager does it under a bare X server
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        form.log.clear();
    }
    void TearDown() override {
        view.reset();
        HostTest::TearDown();
    }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(*view, name); }
    void ClickWidget(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    testsupport::Frm_Muestra form{host};
    qtview::KnownFrame frame;
    std::unique_ptr<qtview::FormView> view;
};

TEST_F(FormViewTest, EachControlIsItsWidgetNamedAsTheControl) {
    EXPECT_EQ(view->objectName(), "Frm_Muestra");
    EXPECT_EQ(view->windowTitle(), "Muestra de controles");
    EXPECT_EQ(Find<QLabel>(*view, "lblFieldLabel(0)")->text(), "Dominio:");
    EXPECT_EQ(Find<QLabel>(*view, "Lbl_Cartel")->text(), "Ingrese los datos del vehículo");
    EXPECT_TRUE(Find<QLabel>(*view, "Lbl_Cartel")->font().bold());
    Edit("txtDominio");
    EXPECT_EQ(Find<QPushButton>(*view, "Cmd_Aceptar")->text(), "&Aceptar");
    EXPECT_TRUE(Find<QPushButton>(*view, "Cmd_Aceptar")->isDefault());
    EXPECT_EQ(Find<QPushButton>(*view, "Cmd_Aceptar")->toolTip(), "Aceptar los datos");
    auto* documents = Find<QComboBox>(*view, "Dcbo_Documentos");
    ASSERT_EQ(documents->count(), 3);
    EXPECT_EQ(documents->itemText(1), "CUIT");
    EXPECT_EQ(documents->currentIndex(), -1);
    auto* grid = Find<QTableView>(*view, "Dbg_Cuotas");
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Año");
    EXPECT_EQ(grid->model()->index(2, 2).data().toString(), "$ 131,00");
    EXPECT_EQ(Find<QDateEdit>(*view, "DTP_Fecha")->date(), QDate(2006, 12, 20));
    EXPECT_TRUE(Find<QCheckBox>(*view, "DTP_Fecha_tick")->isChecked());
    auto* tabs = Find<QTabWidget>(*view, "Tabs_Datos");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Cuotas");
    EXPECT_TRUE(Find<QRadioButton>(*view, "Opt_Auto")->isChecked());
    EXPECT_EQ(Find<QProgressBar>(*view, "Prg_Avance")->value(), 40);
    EXPECT_FALSE(Find<QTimer>(*view, "Timer1")->isActive());
    ASSERT_NE(view->ActionOf(form.mnuSalir), nullptr);
    EXPECT_EQ(view->ActionOf(form.mnuSalir)->text(), "&Salir");
    EXPECT_FALSE(view->ActionOf(form.mnuAyuda)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Edit("txtDominio"));
}

TEST_F(FormViewTest, ModelChangesShowInTheWidgets) {
    form.txtDominio.SetText("XYZ789");
    EXPECT_EQ(Edit("txtDominio")->text(), "XYZ789");
    form.Chk_Postal.SetValue(forms::vbChecked);
    EXPECT_TRUE(Find<QCheckBox>(*view, "Chk_Postal")->isChecked());
    form.Opt_Moto.SetValue(true);
    EXPECT_FALSE(Find<QRadioButton>(*view, "Opt_Auto")->isChecked());
    form.Fra_Botones.SetVisible(false);
    EXPECT_FALSE(Find<QPushButton>(*view, "Cmd_Aceptar")->isVisible());
    form.Fra_Tipo.SetEnabled(false);
    EXPECT_FALSE(Find<QRadioButton>(*view, "Opt_Moto")->isEnabled());
    form.Dcbo_Documentos.SetBoundText("27");
    EXPECT_EQ(Find<QComboBox>(*view, "Dcbo_Documentos")->currentText(), "CUIL");
    form.mnuNuevo.SetCaption("&Otro");
    EXPECT_EQ(view->ActionOf(form.mnuNuevo)->text(), "&Otro");
    form.SetCaption("Otro título");
    EXPECT_EQ(view->windowTitle(), "Otro título");
    // A row source changed by a handler shows when the event is over.
    form.Dispatch([this] { form.cuotas->AddRow({"2007", "1", "140,00"}); });
    EXPECT_EQ(Find<QTableView>(*view, "Dbg_Cuotas")->model()->rowCount(), 4);
    form.Dispatch([this] { form.txtAnio.SetFocus(); });
    EXPECT_EQ(QApplication::focusWidget(), Edit("txtAnio"));
}

// The same actions, once through the model's helpers and once through real Qt events, raise the
// same events in the same order.
TEST_F(FormViewTest, KeysAndClicksRaiseTheEventsOfTheModelInTheSameOrder) {
    testsupport::TestHost otherHost;
    testsupport::Frm_Muestra model(otherHost);
    model.Show();
    model.log.clear();
    forms::user::Type(model.txtDominio, "abc123");
    forms::user::Type(model.txtAnio, "19x85");
    forms::user::Click(model.Cmd_Aceptar);

    QTest::keyClicks(Edit("txtDominio"), "abc123");
    ClickWidget(Edit("txtAnio"));
    QTest::keyClicks(Edit("txtAnio"), "19x85");
    ClickWidget(Find<QPushButton>(*view, "Cmd_Aceptar"));

    EXPECT_EQ(form.log, model.log);
    EXPECT_EQ(form.log.back(), "Cmd_Aceptar.Click");
    EXPECT_EQ(Edit("txtDominio")->text(), "ABC123");
    EXPECT_EQ(Edit("txtAnio")->text(), "1985");
    EXPECT_EQ(QApplication::focusWidget(), Find<QPushButton>(*view, "Cmd_Aceptar"));
}

TEST_F(FormViewTest, ARefusedValidateKeepsTheFocusAndSwallowsTheClick) {
    ClickWidget(Edit("txtAnio"));
    QTest::keyClicks(Edit("txtAnio"), "1850");
    form.log.clear();
    ClickWidget(Find<QPushButton>(*view, "Cmd_Aceptar"));
    QTest::qWait(10);
    EXPECT_EQ(form.log, Log{"txtAnio.Validate cancel"});
    EXPECT_EQ(QApplication::focusWidget(), Edit("txtAnio"));
    // A click into another field is refused the same way, and its press does nothing.
    ClickWidget(Find<QComboBox>(*view, "Dcbo_Documentos"));
    QTest::qWait(10);
    EXPECT_EQ(form.ActiveControl(), &form.txtAnio);
    EXPECT_EQ(QApplication::focusWidget(), Edit("txtAnio"));
}

TEST_F(FormViewTest, EnterEscapeAndTabGoThroughTheModel) {
    QTest::keyClicks(Edit("txtDominio"), "abc123");
    form.log.clear();
    QTest::keyClick(Edit("txtDominio"), Qt::Key_Return);
    EXPECT_EQ(form.log, Log{"Cmd_Aceptar.Click"});
    QTest::keyClick(Edit("txtDominio"), Qt::Key_Tab);
    EXPECT_EQ(form.ActiveControl(), &form.txtAnio);
    EXPECT_EQ(QApplication::focusWidget(), Edit("txtAnio"));
    // The year box's filter swallows Enter: no default button.
    form.log.clear();
    QTest::keyClick(Edit("txtAnio"), Qt::Key_Return);
    EXPECT_EQ(form.log, Log{});
    QTest::keyClick(Edit("txtAnio"), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Edit("txtDominio"));
    form.log.clear();
    QTest::keyClick(Edit("txtDominio"), Qt::Key_Escape);
    EXPECT_EQ(form.log.front(), "Cmd_Cancelar.Click");
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_FALSE(view->isVisible());
}

TEST_F(FormViewTest, ChoicesInListsGridsAndPickersReachTheModel) {
    ClickWidget(Find<QRadioButton>(*view, "Opt_Moto"));
    EXPECT_TRUE(form.Opt_Moto.Value());
    EXPECT_FALSE(Find<QRadioButton>(*view, "Opt_Auto")->isChecked());
    ClickWidget(Find<QCheckBox>(*view, "Chk_Postal"));
    EXPECT_EQ(form.Chk_Postal.Value(), forms::vbChecked);

    auto* documents = Find<QComboBox>(*view, "Dcbo_Documentos");
    ClickWidget(Edit("txtAnio"));
    documents->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(documents, Qt::Key_Down);
    EXPECT_EQ(form.Dcbo_Documentos.BoundText(), "24");

    ClickWidget(Find<QCheckBox>(*view, "DTP_Fecha_tick"));
    EXPECT_EQ(form.DTP_Fecha.Value(), std::nullopt);
    EXPECT_FALSE(Find<QDateEdit>(*view, "DTP_Fecha")->isEnabled());

    auto* tabs = Find<QTabWidget>(*view, "Tabs_Datos");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    EXPECT_EQ(form.Tabs_Datos.Tab(), 1);
    auto* grid = Find<QTableView>(*view, "Dbg_Cuotas");
    const QPoint row2 = grid->visualRect(grid->model()->index(2, 0)).center();
    form.log.clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row2);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row2);
    EXPECT_EQ(form.cuotas->CurrentRow(), 2);
    ASSERT_FALSE(form.log.empty());
    EXPECT_EQ(form.log.front(), "Dbg_Cuotas.RowColChange 2");
    EXPECT_EQ(form.log.back(), "Dbg_Cuotas.DblClick 2") << ::testing::PrintToString(form.log);
}

TEST_F(FormViewTest, MenuItemsTimersAndTheCloseBoxGoThroughTheModel) {
    view->ActionOf(form.mnuNuevo)->trigger();
    EXPECT_EQ(form.log, Log{"mnuNuevo.Click"});

    form.Timer1.SetInterval(10);
    form.Timer1.SetEnabled(true);
    EXPECT_TRUE(Find<QTimer>(*view, "Timer1")->isActive());
    QTest::qWait(60);
    EXPECT_NE(std::find(form.log.begin(), form.log.end(), "Timer1.Tick"), form.log.end());
    form.Timer1.SetEnabled(false);
    EXPECT_FALSE(Find<QTimer>(*view, "Timer1")->isActive());

    form.refuseUnload = true;
    view->close();
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_TRUE(view->isVisible());
    form.refuseUnload = false;
    view->close();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_FALSE(view->isVisible());
}

// Data in a field that cannot be edited stays readable (4.5:1 at least) on a grey that says it
// cannot be edited; a locked field keeps its text colour on that grey.
TEST_F(FormViewTest, FieldsThatCannotBeEditedAreReadableAndLookIt) {
    form.txtDominio.SetText("ABC123");
    form.txtDominio.SetEnabled(false);
    form.txtAnio.SetLocked(true);
    auto* disabled = Edit("txtDominio");
    auto* locked = Edit("txtAnio");
    const QPalette& off = disabled->palette();
    EXPECT_GE(qtview::ContrastRatio(off.color(QPalette::Disabled, QPalette::Text),
                                    off.color(QPalette::Disabled, QPalette::Base)),
              4.5);
    EXPECT_NE(off.color(QPalette::Disabled, QPalette::Base),
              off.color(QPalette::Active, QPalette::Base));
    EXPECT_TRUE(locked->isReadOnly());
    const QPalette& ro = locked->palette();
    EXPECT_EQ(ro.color(QPalette::Active, QPalette::Base),
              ro.color(QPalette::Active, QPalette::Window));
    EXPECT_GE(qtview::ContrastRatio(ro.color(QPalette::Active, QPalette::Text),
                                    ro.color(QPalette::Active, QPalette::Base)),
              4.5);
}

// The focused button is drawn as such, though the Tab key never reaches Qt.
TEST_F(FormViewTest, TheFocusedButtonShowsItHasTheFocus) {
    auto* cancel = Find<QPushButton>(*view, "Cmd_Cancelar");
    form.txtDominio.SetFocus();
    QApplication::processEvents();
    const QImage without = cancel->grab().toImage();
    form.Cmd_Cancelar.SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(cancel->hasFocus());
    EXPECT_NE(cancel->grab().toImage(), without);
}

// The window's buttons follow the form.
TEST(FormViewFlags, WindowButtonsFollowTheForm) {
    testsupport::TestHost host;
    struct Case {
        bool controlBox, resizable, close, maximize;
    } cases[] = {
        {false, false, false, false},
        {false, true, false, false},
        {true, false, true, false},
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        forms::Form form(host, "Frm_Ventana", "Ventana");
        form.SetControlBox(c.controlBox);
        form.SetResizable(c.resizable);
        const Qt::WindowFlags flags = qtview::FormView::WindowFlagsOf(form);
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.close)
            << c.controlBox << c.resizable;
        EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), c.close);
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximize);
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.maximize);
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        qtview::KnownFrame frame;
        qtview::FormView view(form, frame);
        EXPECT_EQ(view.windowFlags().testFlag(Qt::WindowCloseButtonHint), c.close);
    }
}

// A picture button without a caption says what it does: its own tooltip, else its picture.
TEST_F(FormViewTest, ACaptionlessPictureButtonSaysWhatItDoes) {
    auto* cancel = Find<QPushButton>(*view, "Cmd_Cancelar");
    form.Cmd_Cancelar.SetCaption("");
    EXPECT_EQ(cancel->toolTip(), "Cancelar");
    EXPECT_EQ(cancel->accessibleName(), "Cancelar");
    form.Cmd_Cancelar.SetToolTipText("Cancelar Cambios y Salir");
    EXPECT_EQ(cancel->toolTip(), "Cancelar Cambios y Salir");
    EXPECT_EQ(cancel->accessibleName(), "Cancelar Cambios y Salir");
    form.Cmd_Cancelar.SetCaption("&Cancelar");
    EXPECT_EQ(cancel->accessibleName(), "Cancelar");
}

// F10 (and Alt alone, through the style) opens the menu bar, whose captions are readable; a
// form's picture stays behind the controls and out of the menu bar.
TEST_F(FormViewTest, TheMenuBarIsReadableAndOpensFromTheKeyboard) {
    form.SetPicture(TRUMANE_SOURCE_DIR "/core/resources/Quilvane.png");
    auto* bar = Find<QMenuBar>(*view, "menuBar");
    const QPalette& shades = bar->palette();
    EXPECT_TRUE(shades.brush(QPalette::Window).textureImage().isNull());
    EXPECT_GE(
        qtview::ContrastRatio(shades.color(QPalette::ButtonText), shades.color(QPalette::Button)),
        4.5);
    EXPECT_GE(
        qtview::ContrastRatio(shades.color(QPalette::WindowText), shades.color(QPalette::Window)),
        4.5);
    EXPECT_EQ(view->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation), 1);

    QTest::keyClick(Edit("txtDominio"), Qt::Key_F10);
    EXPECT_EQ(bar->activeAction(), view->ActionOf(form.mnuArchivo));
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    EXPECT_TRUE(form.log.empty()) << ::testing::PrintToString(form.log);
}

TEST_F(FormViewTest, EveryPasteIntoATextBoxGoesThroughItsKeyRule) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Ctrl+V into the year box, whose rule lets digits only.
    clipboard->setText(QStringLiteral("19x85"));
    ClickWidget(Edit("txtAnio"));
    QTest::keyClick(Edit("txtAnio"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.txtAnio.Text(), "1985");
    EXPECT_EQ(Edit("txtAnio")->text(), "1985");

    // Shift+Insert into the plate box, whose rule makes capitals.
    clipboard->setText(QStringLiteral("abc123"));
    ClickWidget(Edit("txtDominio"));
    QTest::keyClick(Edit("txtDominio"), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(form.txtDominio.Text(), "ABC123");

    // The context menu's "Paste" over the year box's text (selected when the box is entered).
    clipboard->setText(QStringLiteral("2-0-0-1"));
    ClickWidget(Edit("txtAnio"));
    form.txtAnio.SetText("");
    QTimer::singleShot(0, [] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        // "Paste" in the language of the program's Qt translations.
        const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(paste)) {
                action->trigger();
            }
        }
        menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                Edit("txtAnio")->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(Edit("txtAnio"), &menuEvent);
    EXPECT_EQ(form.txtAnio.Text(), "2001");

    // Text dropped on the plate box.
    form.txtDominio.SetText("");
    QMimeData dropped;
    dropped.setText(QStringLiteral("xyz789"));
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Edit("txtDominio"), &enter);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Edit("txtDominio"), &drop);
    EXPECT_EQ(form.txtDominio.Text(), "XYZ789");
    EXPECT_EQ(Edit("txtDominio")->text(), "XYZ789");
}

TEST_F(FormViewTest, AScreenshotOfTheSampleFormIsWritten) {
    form.txtDominio.SetText("ABC123");
    form.Dcbo_Documentos.SetBoundText("30");
    const QString folder = QStringLiteral(TRUMANE_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Frm_Muestra.png");
    const QPixmap shot = view->grab();
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(shot.save(path));
    EXPECT_GT(shot.width(), 200);
    EXPECT_GT(shot.height(), 150);
}

// Tab and Shift+Tab leave a date picker for the next and the previous control at the first press,
// as from any other box, while the arrow keys still move between its day, month and year; also
// when the focus came to the picker because a handler hid the control that had it (a search
// button that hides itself).
TEST_F(FormViewTest, TabLeavesADatePickerAndTheArrowsMoveWithinIt) {
    auto* date = Find<QDateEdit>(*view, "DTP_Fecha");
    ClickWidget(Edit("txtAnio"));
    Find<QComboBox>(*view, "Dcbo_Documentos")->setFocus(Qt::MouseFocusReason);
    QTest::qWait(10);
    ASSERT_EQ(form.ActiveControl(), &form.Dcbo_Documentos);
    form.Dispatch([this] { form.Dcbo_Documentos.SetVisible(false); });
    QTest::qWait(10);
    ASSERT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(form.ActiveControl(), &form.DTP_Fecha);

    QTest::keyClick(date, Qt::Key_Up);
    EXPECT_EQ(form.DTP_Fecha.Value(), basic::DateSerial(2006, 12, 21));
    for (int press = 0; press < 3 && date->currentSection() == QDateTimeEdit::DaySection; ++press) {
        QTest::keyClick(date, Qt::Key_Right);
    }
    QTest::keyClick(date, Qt::Key_Down);
    EXPECT_EQ(form.DTP_Fecha.Value(), basic::DateSerial(2006, 11, 21));

    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(form.ActiveControl(), &form.Chk_Postal);
    EXPECT_EQ(QApplication::focusWidget(), Find<QCheckBox>(*view, "Chk_Postal"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), date);
    QTest::keyClick(date, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(form.ActiveControl(), &form.txtAnio);
    EXPECT_EQ(QApplication::focusWidget(), Edit("txtAnio"));
}

// A date typed after a click into a date box is the date typed, from whatever part the click left
// the caret in (Home included), as after Tab; a part typed alone after a click changes that part.
TEST_F(FormViewTest, ADateTypedAfterAClickIsTheDateTyped) {
    auto* date = Find<QDateEdit>(*view, "DTP_Fecha");
    auto* edit = date->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // A click on the character at `position` of "dd/mm/yyyy".
    const auto clickAt = [&](int position) {
        const QString text = edit->text();
        const int x = edit->contentsRect().left() + edit->textMargins().left() + 2 +
                      edit->fontMetrics().horizontalAdvance(text.left(position)) +
                      edit->fontMetrics().horizontalAdvance(text.at(position)) / 2;
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
        QTest::qWait(10);
    };
    const struct {
        const char* how;
        int position;
        std::vector<Qt::Key> before;
        const char* typed;
        basic::Date expected;
    } cases[] = {
        {"day, Home", 0, {Qt::Key_Home}, "01/11/2026", basic::DateSerial(2026, 11, 1)},
        {"day", 1, {}, "01112026", basic::DateSerial(2026, 11, 1)},
        {"month", 4, {}, "01/11/2026", basic::DateSerial(2026, 11, 1)},
        {"year", 8, {}, "01112026", basic::DateSerial(2026, 11, 1)},
        {"day alone", 0, {}, "01", basic::DateSerial(2006, 12, 1)},
        {"month alone", 4, {}, "03", basic::DateSerial(2006, 3, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        form.DTP_Fecha.SetValue(basic::DateSerial(2006, 12, 20));
        ClickWidget(Edit("txtAnio"));
        clickAt(c.position);
        ASSERT_EQ(form.ActiveControl(), &form.DTP_Fecha);
        for (Qt::Key key : c.before) {
            QTest::keyClick(QApplication::focusWidget(), key);
        }
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.typed));
        EXPECT_EQ(forms::DayMonthYear(form.DTP_Fecha.ShownDate()), forms::DayMonthYear(c.expected));
        EXPECT_EQ(date->date().toString(QStringLiteral("dd/MM/yyyy")).toStdString(),
                  forms::DayMonthYear(c.expected));
    }
    // Reached by Tab, as before.
    form.DTP_Fecha.SetValue(basic::DateSerial(2006, 12, 20));
    ClickWidget(Edit("txtAnio"));
    Find<QComboBox>(*view, "Dcbo_Documentos")->setFocus(Qt::MouseFocusReason);
    QTest::qWait(10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), date);
    QTest::keyClicks(date, QStringLiteral("01112026"));
    EXPECT_EQ(forms::DayMonthYear(form.DTP_Fecha.ShownDate()), "01/11/2026");
}

// Escape in an open drop-down list or calendar closes that list only; the next Escape reaches
// the form.
TEST_F(FormViewTest, EscapeClosesAnOpenListOrCalendarAndNotTheForm) {
    auto* documents = Find<QComboBox>(*view, "Dcbo_Documentos");
    ClickWidget(Edit("txtAnio"));
    documents->setFocus(Qt::MouseFocusReason);
    QTest::qWait(10);
    documents->showPopup();
    QWidget* list = documents->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(form.IsLoaded());

    auto* date = Find<QDateEdit>(*view, "DTP_Fecha");
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2));
    QWidget* calendar = date->calendarWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->isVisible(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_TRUE(form.IsLoaded());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form.IsLoaded());
}

} // namespace

// Panels placed in one spot take turns there: the form keeps its size, and the button below them
// stays where it was, whichever panel is shown.
class Frm_Paneles : public forms::Form {
public:
    explicit Frm_Paneles(forms::Host& host) : Form(host, "Frm_Paneles", "Paneles") {
        SetResizable(false);
        Fra_Chico.Place(0, 0);
        Lbl_Chico.SetCaption("Dominio");
        Fra_Grande.Place(0, 0);
        Fra_Grande.SetVisible(false);
        for (int fila = 0; fila < 4; ++fila) {
            Txt_Dato.Add(Fra_Grande, fila).Place(fila, 0).SetWidthChars(60);
        }
        Cmd_Salir.SetCaption("Salir");
        Cmd_Salir.Place(1, 0);
    }

    forms::Frame Fra_Chico{*this, "Fra_Chico"};
    forms::Label Lbl_Chico{Fra_Chico, "Lbl_Chico"};
    forms::Frame Fra_Grande{*this, "Fra_Grande"};
    forms::ControlArray<forms::TextBox> Txt_Dato{"Txt_Dato"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};
};

TEST(FormViewPaneles, PanelsInOneSpotKeepTheFormsSizeAsTheyTakeTurns) {
    testsupport::TestHost host;
    Frm_Paneles form(host);
    form.Show();
    qtview::KnownFrame frame;
    qtview::FormView view(form, frame);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QSize tamano = view.size();
    QWidget* salir = Find<QPushButton>(view, "Cmd_Salir");
    const QPoint lugar = salir->mapTo(&view, QPoint(0, 0));
    EXPECT_GT(tamano.width(), Find<QWidget>(view, "Txt_Dato(0)")->sizeHint().width());

    for (bool grande : {true, false}) {
        form.Fra_Grande.SetVisible(grande);
        form.Fra_Chico.SetVisible(!grande);
        QApplication::processEvents();
        EXPECT_EQ(view.size(), tamano) << grande;
        EXPECT_EQ(salir->mapTo(&view, QPoint(0, 0)), lugar) << grande;
    }
    form.Unload();
}
