// The Qt host: message boxes with the icon, title, buttons and default button asked for, a modal
// form in its own modal window, and the hourglass as the busy cursor.

#include "platform/qt/QtHost.h"
#include "platform/forms/Form.h"
#include "platform/forms/UserActions.h"
#include "platform/qt/FormView.h"
#include "platform/qt/Look.h"
#include "support/ModalWindow.h"
#include "support/OnScreen.h"
#include "support/SampleDialog.h"
#include "support/SampleForm.h"
#include "support/Screenshot.h"
#include "support/TestWindowClock.h"
#include "support/WindowClicks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

using forms::MsgBoxResult;
using forms::MsgBoxStyle;

namespace {

using testsupport::OnModal;

// The match is on the whole label, mnemonic ampersand included, so "Sí" would not find a button
// labelled "&Sí". When nothing matches, the failure is recorded without stopping the test and the
// result is null.
QAbstractButton* ButtonWithText(QMessageBox& box, const QString& text) {
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == text) {
            return button;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// One message box to ask for and what must come of it. Two fields double as switches in the test:
// the title "Quilvane" changes which title is passed to MsgBox, and "Enter" in pressed means the
// Return key instead of a button label.
struct BoxCase {
    MsgBoxStyle style;
    const char* title;
    QMessageBox::Icon icon;
    QStringList buttons;
    const char* defaultButton;
    const char* pressed;
    MsgBoxResult answer;
};

class QtMessageBoxes : public ::testing::TestWithParam<BoxCase> {};

// The checks run inside the handler, while MsgBox is still waiting for its answer. The handler is
// therefore handed over first, and it must press something, since that press is what lets MsgBox
// return the value compared at the end.
TEST_P(QtMessageBoxes, ShowWhatWasAskedAndAnswerWithTheButtonPressed) {
    const BoxCase& expected = GetParam();
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    OnModal([&expected](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QString::fromUtf8(expected.title));
        EXPECT_EQ(box->text(), "La fecha de alta ingresada es mayor");
        EXPECT_EQ(box->icon(), expected.icon);
        QStringList texts;
        for (QAbstractButton* button : box->buttons()) {
            texts << button->text();
        }
        // Both lists are sorted because the order in which a box hands out its buttons is not what
        // is under test. {"&Sí", "&No"} matches whichever of the two comes first, while a missing
        // or extra button still fails.
        texts.sort();
        QStringList wanted = expected.buttons;
        wanted.sort();
        EXPECT_EQ(texts, wanted);
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), QString::fromUtf8(expected.defaultButton));
        // The key goes to the box itself and names no button, so the answer shows that the default
        // button really works. In the "Fechas" case DefaultButton2 makes that "&No", and MsgBox
        // must return No.
        if (std::string(expected.pressed) == "Enter") {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (QAbstractButton* button =
                       ButtonWithText(*box, QString::fromUtf8(expected.pressed))) {
            button->click();
        }
    });
    // A case titled "Quilvane" passes a different title from the one it expects on the box, so it
    // checks the title the host supplies itself. The other cases expect their own title back
    // unchanged.
    EXPECT_EQ(host.MsgBox("La fecha de alta ingresada es mayor", expected.style,
                          std::string(expected.title) == "Quilvane" ? "" : expected.title),
              expected.answer);
}

// The cases combine button sets, icons and default buttons. The "Confirmar modificación?" case
// defaults to "&No" but presses "&Sí" and expects Yes, so an answer taken from the default instead
// of the button pressed would fail. A style without an icon flag expects NoIcon.
INSTANTIATE_TEST_SUITE_P(Styles, QtMessageBoxes,
                         ::testing::Values(BoxCase{MsgBoxStyle::OKOnly,
                                                   "Quilvane",
                                                   QMessageBox::NoIcon,
                                                   {"Aceptar"},
                                                   "Aceptar",
                                                   "Aceptar",
                                                   MsgBoxResult::OK},
                                           BoxCase{MsgBoxStyle::OKCancel | MsgBoxStyle::Critical,
                                                   "Error",
                                                   QMessageBox::Critical,
                                                   {"Aceptar", "Cancelar"},
                                                   "Aceptar",
                                                   "Cancelar",
                                                   MsgBoxResult::Cancel},
                                           BoxCase{MsgBoxStyle::YesNo | MsgBoxStyle::Exclamation |
                                                       MsgBoxStyle::DefaultButton2,
                                                   "Confirmar modificación?",
                                                   QMessageBox::Warning,
                                                   {"&Sí", "&No"},
                                                   "&No",
                                                   "&Sí",
                                                   MsgBoxResult::Yes},
                                           BoxCase{MsgBoxStyle::YesNo | MsgBoxStyle::Question |
                                                       MsgBoxStyle::DefaultButton2,
                                                   "Fechas",
                                                   QMessageBox::Question,
                                                   {"&Sí", "&No"},
                                                   "&No",
                                                   "Enter",
                                                   MsgBoxResult::No},
                                           BoxCase{MsgBoxStyle::YesNoCancel |
                                                       MsgBoxStyle::Information,
                                                   "Quilvane",
                                                   QMessageBox::Information,
                                                   {"&Sí", "&No", "Cancelar"},
                                                   "&Sí",
                                                   "Cancelar",
                                                   MsgBoxResult::Cancel},
                                           BoxCase{MsgBoxStyle::RetryCancel | MsgBoxStyle::Critical,
                                                   "Quilvane",
                                                   QMessageBox::Critical,
                                                   {"&Reintentar", "Cancelar"},
                                                   "&Reintentar",
                                                   "&Reintentar",
                                                   MsgBoxResult::Retry}));

// One click on the owner's button drives the whole test. Its handler opens the date form and waits
// there for the answer, the modal handler fills in and accepts the form, and the owner's log then
// shows in which order the owner was activated and the call returned.
TEST(QtHostTest, AModalFormRunsInItsOwnModalWindowAndItsOwnerIsActivatedAgain) {
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    testsupport::Frm_Muestra owner(host);
    basic::Date answer;
    // The handler stores the date through a captured reference and logs "back" only after the date
    // form has returned. The place of "back" in the log therefore marks the end of the modal call.
    owner.Cmd_Aceptar.Click = [&] {
        owner.log.push_back("Cmd_Aceptar.Click");
        answer = testsupport::Pedir_Fecha_Pago(host, "Ingrese la fecha de pago",
                                               "Impresion del Formulario DGR A1125",
                                               basic::DateSerial(2006, 12, 20));
        owner.log.push_back("back");
    };
    owner.Show();
    qtview::FormView* ownerView = host.ViewOf(owner);
    ASSERT_NE(ownerView, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(ownerView));
    // The size is checked fatally first, because the next line reads the second entry of the log.
    ASSERT_TRUE(owner.log.size() >= 2);
    EXPECT_EQ(owner.log[1], "Activate first");

    // This is set up before the click further down, which does not return until the date form has
    // closed.
    OnModal([ownerView](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), "Frm_Fecha_Pago");
        EXPECT_EQ(modal->windowTitle(), "Impresion del Formulario DGR A1125");
        // Centred over its owner, and wide enough for its title.
        const QPoint offset = modal->frameGeometry().center() - ownerView->frameGeometry().center();
        // The Manhattan length adds both distances, so a centre 2 px off in each direction passes
        // (4) and one 3 px across and 2 px down fails (5). The slack leaves room for rounding when
        // odd and even sizes are halved.
        EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
        EXPECT_GE(modal->width(), qtview::TitleWidth(*modal, modal->windowTitle()));
        // Window modality blocks the windows this one belongs to, where application modality would
        // block every window of the program.
        EXPECT_EQ(modal->windowModality(), Qt::WindowModal);
        EXPECT_FALSE(modal->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        auto* date = modal->findChild<QDateEdit*>("DTP_FechaPago");
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->date(), QDate(2006, 12, 20));
        // The date is moved from the proposed 20 to 27 December, so the answer checked at the end
        // cannot be the proposal handed straight back.
        date->setDate(QDate(2006, 12, 27));
        auto* accept = modal->findChild<QPushButton*>("Cmd_Aceptar");
        ASSERT_NE(accept, nullptr);
        QTest::mouseClick(accept, Qt::LeftButton);
    });
    // The entries made while the owner opened are dropped, so an "Activate" found below must come
    // from the date form closing.
    owner.log.clear();
    // The click runs the whole modal exchange before it returns, so the answer and the log can be
    // read on the next lines without waiting.
    QTest::mouseClick(ownerView->findChild<QPushButton*>("Cmd_Aceptar"), Qt::LeftButton);
    EXPECT_EQ(answer, basic::DateSerial(2006, 12, 27));
    ASSERT_GE(owner.log.size(), 3U);
    // "Activate" must stand just before "back": the owner is active again before the code that
    // asked for the date goes on.
    EXPECT_EQ(owner.log[owner.log.size() - 2], "Activate");
    EXPECT_EQ(owner.log.back(), "back");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A key typed on the keyboard: it goes to the active window, nowhere when none is active.
void Type(Qt::Key key) {
    // The key is sent to whichever window has the focus, not to a widget chosen by the test. Sent
    // straight to a widget, it would arrive even if the activation had been lost, and the tests
    // would not notice.
    QWindow* window = QGuiApplication::focusWindow();
    ASSERT_NE(window, nullptr) << "no active window takes the key";
    QTest::keyClick(window, key, Qt::NoModifier);
}

void TypeText(const QString& text) {
    for (const QChar c : text) {
        // The focus window is looked up again for each character, since a key may open or close a
        // window. Each event carries its character as text with an unknown key code, so a box
        // takes it as typing.
        QWindow* window = QGuiApplication::focusWindow();
        ASSERT_NE(window, nullptr) << "no active window takes the key";
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, c, Qt::NoModifier);
    }
}

using testsupport::ClickThroughWindow;

// Enter in a box of a form over the main window opens a check of what is about to be closed; its
// Aceptar asks the question and closes it. Afterwards the form is the active window with its focus
// back in the box, and the clerk's typing goes on there.
TEST(QtHostFocus, WhenAModalFormAndItsQuestionCloseTheFormBeneathTakesTheKeysAgain) {
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    testsupport::Frm_Muestra principal(host);
    testsupport::Frm_Muestra form(host);
    testsupport::Frm_Muestra check(host);
    // The key is passed by reference and set to zero before the check opens. Once ShowModal comes
    // back, the caller of this handler finds zero there and not Return.
    form.txtDominio.KeyPress = [&](int& key) {
        if (key == forms::vbKeyReturn) {
            key = 0;
            check.ShowModal();
        }
    };
    check.Cmd_Aceptar.Click = [&] {
        // DefaultButton2 puts the default on "&No", so the test has to click "&Sí" itself. Any
        // other answer would leave the check loaded and its ShowModal waiting.
        if (host.MsgBox("¿Está seguro de que los datos son correctos?",
                        MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
                        "¿Cerrar DDJJ?") == MsgBoxResult::Yes) {
            check.Unload();
        }
    };
    principal.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.ViewOf(principal)));
    // The expectations sit inside handlers that run only if their window appears. These flags make
    // the test fail when one of them never ran, instead of passing with nothing checked.
    bool checked = false;
    bool done = false;
    // The handlers are nested in the order the windows open: the form, the check, then the
    // question. Each level sets up the handler for the next window before the key or click that
    // opens it, because that key or click returns only once the window has closed. The calls then
    // unwind from the question back to the form.
    testsupport::WhenModal(
        [&](QWidget* w) { return w == host.ViewOf(form); },
        [&](QWidget* formView) {
            QWidget* plate = static_cast<qtview::FormView*>(formView)->WidgetOf(form.txtDominio);
            ClickThroughWindow(*plate);
            TypeText(QStringLiteral("AB"));
            testsupport::WhenModal(
                [&](QWidget* w) { return w == host.ViewOf(check); },
                [&](QWidget* checkView) {
                    testsupport::WhenModal(
                        [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                        [](QWidget* box) {
                            ClickThroughWindow(*ButtonWithText(*static_cast<QMessageBox*>(box),
                                                               QStringLiteral("&Sí")));
                        });
                    ClickThroughWindow(*checkView->findChild<QPushButton*>("Cmd_Aceptar"));
                    checked = true;
                });
            // Return runs the box's KeyPress handler, and with it the check and its question,
            // before this call ends. Processing the remaining events lets any activation change
            // still pending arrive before the active window is read.
            Type(Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_TRUE(checked);
            EXPECT_FALSE(check.IsLoaded());
            EXPECT_EQ(QApplication::activeWindow(), formView);
            // An active window is not enough: the focus could have moved to another control of the
            // form, and typing would then miss the box.
            EXPECT_EQ(QApplication::focusWidget(), plate);
            TypeText(QStringLiteral("C123"));
            // "AB" was typed before the check and "C123" after it. If the box selected its text on
            // getting the focus back, the new typing would replace it and leave "C123"; with the
            // caret lost to the start, it would read "C123AB".
            EXPECT_EQ(form.txtDominio.Text(), "ABC123");
            done = true;
            form.Unload();
        });
    form.ShowModal();
    EXPECT_TRUE(done);
    principal.Unload();
}

// The desktop activates the main window under an open form (a quick second click that lands on it
// once the form shrank): the form takes the activation back, and with it the keys.
TEST(QtHostFocus, AWindowBlockedByAModalFormHandsTheActivationToIt) {
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    testsupport::Frm_Muestra principal(host);
    testsupport::Frm_Muestra form(host);
    principal.Show();
    QWidget* principalView = host.ViewOf(principal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(principalView));
    bool done = false;
    testsupport::WhenModal([&](QWidget* w) { return w == host.ViewOf(form); },
                           [&](QWidget* formView) {
                               principalView->activateWindow();
                               // Two rounds of events leave room first for the main window's
                               // activation and then for the one that answers it.
                               QApplication::processEvents();
                               QApplication::processEvents();
                               EXPECT_EQ(QApplication::activeWindow(), formView);
                               form.txtDominio.SetFocus();
                               QApplication::processEvents();
                               // The active window alone would not prove that the keys follow it,
                               // so the test also types and reads the text back from the form's
                               // box.
                               TypeText(QStringLiteral("AB"));
                               EXPECT_EQ(form.txtDominio.Text(), "AB");
                               done = true;
                               form.Unload();
                           });
    form.ShowModal();
    EXPECT_TRUE(done);
    principal.Unload();
}

// A short text under a long title: the box is as wide as its title needs, and opens centred
// (on the screen when no window owns it).
TEST(QtHostTest, AMessageBoxIsWideEnoughForItsTitleAndCentred) {
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    OnModal([](QWidget* modal) {
        // The text "Fin" needs far less room than the title, so a box sized from its text and
        // button alone would fail here.
        EXPECT_GE(modal->width(), qtview::TitleWidth(*modal, QStringLiteral("Backup Finalizado")));
        const QRect screen = modal->screen()->availableGeometry();
        const QPoint offset = modal->frameGeometry().center() - screen.center();
        EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
        EXPECT_TRUE(testsupport::SaveScreenshot(*modal, "MsgBox_Backup_Finalizado"));
        QTest::keyClick(modal, Qt::Key_Return);
    });
    // The style names an icon and no buttons, and the answer is still OK, so Return in the handler
    // has an OK button to press.
    EXPECT_EQ(host.MsgBox("Fin", MsgBoxStyle::Information, "Backup Finalizado"), MsgBoxResult::OK);
}

// The weekly files have long names: the save dialog shows the proposed one, and the earlier ones
// listed in the folder, whole, beside the other columns, and stays inside the screen.
TEST(QtHostTest, TheSaveDialogShowsLongFileNamesWhole) {
    QTemporaryDir dir;
    // This file is last week's (48) and the proposed name is for week 49, so the list has a long
    // name of its own to show. It ends in .txt because the request's filter would hide any other
    // kind.
    QFile earlier(dir.filePath(QStringLiteral("Diskette_Agente_Vehiculos_990001_Sem_48-2026.txt")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    bool shown = false;
    testsupport::WhenModal(
        [](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
        [&](QWidget* dialog) {
            // The view is found by the object name that Qt gives it in its own file dialog, so
            // this relies on the host showing Qt's dialog and not the desktop's native one.
            auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(files, nullptr);
            // The dialog's file model reads the folder in the background, so the list may still be
            // empty when the dialog appears. The loop waits up to 100 times 20 ms, about 2
            // seconds, and the assertion after it fails if no row came.
            for (int wait = 0; wait < 100 && files->model()->rowCount(files->rootIndex()) == 0;
                 ++wait) {
                QTest::qWait(20);
            }
            ASSERT_GT(files->model()->rowCount(files->rootIndex()), 0);
            const int name = files->header()->sectionSize(0);
            // The cast is needed to call sizeHintForColumn, which is public in QAbstractItemView
            // but protected in QTreeView. The hint is the width the names ask for, so a narrower
            // column would cut them short.
            EXPECT_GE(name, static_cast<QAbstractItemView*>(files)->sizeHintForColumn(0));
            EXPECT_GE(files->viewport()->width(), name);
            EXPECT_EQ(files->horizontalScrollBar()->maximum(), 0) << "the other columns fit too";
            EXPECT_TRUE(testsupport::WhollyOnScreen(*dialog, frame));
            shown = true;
            // Rejecting the dialog stands for the clerk cancelling, and it is why SaveFileDialog
            // must return no file name below.
            static_cast<QFileDialog*>(dialog)->reject();
        });
    forms::FileDialogRequest request;
    request.title = "Guardar Diskette";
    request.folder = dir.path().toStdString();
    request.fileName = "Diskette_Agente_Vehiculos_990001_Sem_49-2026.txt";
    request.filter = "Archivos de texto (*.txt)";
    EXPECT_EQ(host.SaveFileDialog(request), std::nullopt);
    EXPECT_TRUE(shown);
}

// On a machine without a desktop opener the help page opens in the program's own window; a page
// that cannot be read is a failure the caller reports.
TEST(QtHostTest, WithoutADesktopOpenerHelpOpensInTheProgramsOwnWindow) {
    const QByteArray path = qgetenv("PATH");
    // The process number in the name keeps test programs that run at the same time out of each
    // other's folder.
    const QString folder = QDir::tempPath() + QStringLiteral("/trumane-sin-abridor-") +
                           QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(QDir().mkpath(folder));
    // The search path now holds a single folder with no programs in it, so no desktop opener can
    // be found there. The variable belongs to the whole process, so it is put back before the test
    // ends, for the tests that follow.
    qputenv("PATH", folder.toUtf8());
    const std::string page = (folder + QStringLiteral("/Ayuda.htm")).toStdString();
    {
        // The stream is a temporary that ends with this statement, so the page is written out and
        // closed before the host is asked to open it.
        std::ofstream(page) << "<html><head><title>Ayuda de Quilvane</title></head>"
                               "<body><h1>Ingreso de pagos</h1></body></html>";
    }
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    EXPECT_TRUE(host.OpenDocument(page));
    ASSERT_NE(host.HelpWindow(), nullptr);
    EXPECT_TRUE(host.HelpWindow()->isVisible());
    EXPECT_EQ(host.HelpWindow()->windowTitle(), "Ayuda de Quilvane");
    auto* browser = qobject_cast<QTextBrowser*>(host.HelpWindow());
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Ingreso de pagos")));
    EXPECT_FALSE(host.OpenDocument((folder + QStringLiteral("/NoExiste.htm")).toStdString()));
    qputenv("PATH", path);
    QDir(folder).removeRecursively();
}

// Escape closes the help window, as it closes every other window of the program.
TEST(QtHostTest, EscapeClosesTheHelpWindow) {
    QTemporaryDir dir;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toUtf8()); // no desktop opener
    const std::string page = dir.filePath(QStringLiteral("Ayuda.htm")).toStdString();
    { std::ofstream(page) << "<html><head><title>Ayuda</title></head><body>Pagos</body></html>"; }
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    ASSERT_TRUE(host.OpenDocument(page));
    // The path matters only while the host looks for an opener, so it is restored as soon as the
    // page is open.
    qputenv("PATH", path);
    QWidget* help = host.HelpWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help, Qt::Key_Escape);
    // The window is still asked for its state after Escape, so closing it must hide it and not
    // delete it at once.
    EXPECT_FALSE(help->isVisible());
}

// One way of losing the activation after a form closes, and whether the window beneath must get it
// back. The name also becomes part of the test's name, so it has to be unique and free of spaces.
struct LostActivation {
    const char* name;
    qint64 afterClosingMs; // by the host's window clock
    bool otherProgramsWindow;
    bool givenBack;
};

// GoogleTest finds this function by the type's namespace and prints the case's name in its
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const LostActivation& lost, std::ostream* out) {
    *out << lost.name;
}

class QtHostActivation : public ::testing::TestWithParam<LostActivation> {};

// Once a form closes, the window beneath it is active. An activation it loses right after to no
// window (the second click of a double click on Cancelar, landing on the desktop) comes back to
// it, so that typed keys reach it; one that another program's window takes (the clerk went on to
// another program) stays there, and so does one lost later than the moment after the form closed.
TEST_P(QtHostActivation, TheWindowBeneathAClosedFormTakesBackOnlyTheProgramsOwnGap) {
    const LostActivation& lost = GetParam();
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    testsupport::TestWindowClock clock;
    // The host reads the test's clock, which moves when the test adds to it. The 200 and 1200 ms
    // of the cases are therefore exact, however slowly the test itself runs.
    host.SetWindowClock(clock.Clock());
    bool otherProgramActive = false;
    // The variable is captured by reference, so the host sees the value set later, just before the
    // activation is lost.
    host.SetOtherProgramActive([&] { return otherProgramActive; });
    testsupport::Frm_Muestra principal(host);
    principal.Show();
    QWidget* owner = host.ViewOf(principal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(owner));
    testsupport::Frm_Muestra form(host);
    testsupport::WhenModal([](QWidget*) { return true; },
                           [&](QWidget*) { forms::user::Click(form.Cmd_Cancelar); });
    form.ShowModal();
    testsupport::Settle();
    // The main window must be active at this point. Otherwise the end of the test could not tell
    // an activation given back from one that never came.
    ASSERT_EQ(QApplication::activeWindow(), owner);

    // The clock moves between the form's closing and the loss, so the host sees the loss as coming
    // that much later.
    clock.now += lost.afterClosingMs;
    // The desktop activates a window that is not the program's: the test's own stands in for it,
    // gone at once, so that the program is left with no window active.
    otherProgramActive = lost.otherProgramsWindow;
    // A bare QWindow is no widget, so Qt reports no active widget window while it holds the
    // activation.
    QWindow elsewhere;
    elsewhere.show();
    elsewhere.requestActivate();
    // The activation has to reach the program before the window is destroyed, or there would be no
    // loss for the host to answer.
    testsupport::Settle();
    elsewhere.destroy();
    testsupport::Settle();
    // Comparing with the expected flag checks both directions: the owner must be active again in
    // the first case, and must not be in the other two.
    EXPECT_EQ(QApplication::activeWindow() == owner, lost.givenBack);
    principal.Unload();
}

// The first two cases share the 200 ms and differ in who took the activation; the first and the
// third differ in the time alone. The limit lies somewhere between 200 and 1200 ms, and the cases
// do not fix it more closely.
INSTANTIATE_TEST_SUITE_P(
    RightAfterAndLater, QtHostActivation,
    ::testing::Values(LostActivation{"ToNoWindowRightAfter", 200, false, true},
                      LostActivation{"ToAnotherProgramRightAfter", 200, true, false},
                      LostActivation{"ToNoWindowLater", 1200, false, false}),
    [](const ::testing::TestParamInfo<LostActivation>& info) { return info.param.name; });

TEST(QtHostTest, TheHourglassIsTheBusyCursor) {
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    host.SetBusy(true);
    // Qt keeps override cursors on a stack. A host that pushed one for each call would still have
    // one left after the single SetBusy(false) below.
    host.SetBusy(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    host.SetBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "not a counter: one call restores it";
}

} // namespace
