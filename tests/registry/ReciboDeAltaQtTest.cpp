// A registration as the clerk makes it on the real windows (offscreen, 1024 x 768): the plate
// entry hides itself and opens the vehicle screen, Aceptar prints the fine and the receipt, and
// both previews stay usable, the receipt in front, while the vehicle screen is still open.

#include "collection/Frm_re_impresion_recibo.h"
#include "registry/Frm_Adm_vehiculos2.h"
#include "registry/Frm_Ingreso_Dominio2.h"

#include "Alta_Completa.h"
#include "platform/forms/UserActions.h"
#include "platform/qt/FormView.h"
#include "platform/qt/Look.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/ReportView.h"
#include "support/ModalWindow.h"
#include "support/SampleProgram.h"
#include "support/WindowClicks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace ft = forms::user;
using basic::DateSerial;

using testsupport::ClickThroughWindow;
using testsupport::ClickTool;
using testsupport::Settle;
using testsupport::TakesClicks;

// Registers a late vehicle from the plate entry to the printed receipt, using real windows and
// clicks. The steps run inside nested modal windows, so the answer to a window is always queued
// before the click that opens it. Control goes from the plate entry to the vehicle screen, through
// the message boxes and the receipt form to the two previews, and then back out by the Salir
// buttons. The previews are found through the window handles kept in the program's globals.
void ClickButton(QWidget& window, const char* name) {
    auto* button = window.findChild<QAbstractButton*>(QString::fromUtf8(name));
    ASSERT_NE(button, nullptr) << name;
    ClickThroughWindow(*button);
}

bool Named(QWidget* window, const char* name) {
    return window->objectName() == QLatin1String(name);
}

// Answers the next message box whose text holds `text` with its button `answer`.
void AnswerBox(const char* text, const char* answer) {
    // The first function picks the window and the second acts on it later, after AnswerBox has
    // returned. The text pointers are captured as they are, so they must outlive this call, as
    // string literals do.
    testsupport::WhenModal(
        [text](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            return box != nullptr && box->text().contains(QString::fromUtf8(text));
        },
        [answer](QWidget* w) {
            // The cast holds because the first function accepted nothing but a message box.
            for (QAbstractButton* button : static_cast<QMessageBox*>(w)->buttons()) {
                // The button's text must match exactly, mnemonic ampersand included, as in "&Sí".
                // The box's own text need only contain the words given.
                if (button->text() == QString::fromUtf8(answer)) {
                    ClickThroughWindow(*button);
                    return;
                }
            }
            ADD_FAILURE() << "no button " << answer;
        });
}

// The main window beneath the office's screens.
class Frm_Principal_de_Prueba : public forms::Form {
public:
    explicit Frm_Principal_de_Prueba(forms::Host& host) : Form(host, "Frm_Principal", "Principal") {
        // Members are initialised before the constructor's body runs, so the label can be used
        // here although it is declared further down.
        Lbl_Cartel.SetCaption("Registro de vehículos");
        Lbl_Cartel.Place(0, 0);
    }
    forms::Label Lbl_Cartel{*this, "Lbl_Cartel"};
};

class ReciboDeAltaQtTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (reports::WindowHandle handle : {g().Ventana_Recibo, g().Ventana_Multa}) {
            // A handle without a window gives null and is passed over, so the clean-up also works
            // when a test stopped before anything was printed.
            if (qtview::ReportView* view = previews.Window(handle)) {
                view->close();
            }
        }
        principal.Unload();
        Settle();
    }

    core::Variables_globales& g() { return sample.program().Globales(); }

    // A new car of a new owner, registered on 01/10/2026 and presented on 15/12/2026: more
    // than 30 days late, so it owes the fine.
    static void Completar_Alta_Tardia(registry::Frm_Adm_vehiculos2& f) {
        // From 1 October to 15 December there are 75 days, well past the 30 that bring the fine.
        testsupport::Completar_Alta(f, {"DOCUMENTO NACIONAL DE IDENTIDAD", "31222333",
                                        "SOSA, RAUL ALTA", "0", "2026", "MOT-ALTA-1",
                                        DateSerial(2026, 10, 1), DateSerial(2026, 12, 15),
                                        "AV. DE LAS PRUEBAS", "250"});
    }

    // The order of these members matters: the host and the previews take the frame, the sample
    // program takes both of them, and the main form takes the host. They are destroyed in the
    // reverse order, so none outlives what it refers to.
    qtview::KnownFrame frame;
    qtview::QtHost host{frame};
    qtview::ReportPreviews previews{frame};
    testsupport::SampleProgram sample{host, previews};
    Frm_Principal_de_Prueba principal{host};
};

// Plate entry, "Dominio no encontrado", the vehicle screen in registration mode, Aceptar: the fine
// and the receipt come up in front of the vehicle screen, the receipt active, and both take the
// clerk's clicks (pages, print, PDF) while the vehicle screen stays open.
TEST_F(ReciboDeAltaQtTest, TheFineAndTheReceiptOfARegistrationAreUsableOverTheVehicleScreen) {
    principal.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.ViewOf(principal)));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("recibo.pdf"));
    const QString printed = dir.filePath(QStringLiteral("impreso.pdf"));
    // Becomes true only after the last check on the previews. A failed assertion inside a script
    // leaves just that script, so this flag shows whether the whole path was travelled.
    bool checked = false;

    auto onTheVehicleScreen = [&](QWidget* vehicleWindow) {
        // The window was chosen by its name; the cast to a reference throws if the model behind it
        // is of another type.
        auto& f = dynamic_cast<registry::Frm_Adm_vehiculos2&>(
            static_cast<qtview::FormView*>(vehicleWindow)->Model());
        Completar_Alta_Tardia(f);
        // The two boxes and the receipt form come up while Cmd_Aceptar is being handled, so their
        // answers have to be waiting before that click.
        AnswerBox("presentado mas de 30", "Aceptar");
        AnswerBox("Deuda Generada", "Aceptar");
        testsupport::WhenModal(
            [](QWidget* w) { return Named(w, "Frm_re_impresion_recibo"); },
            [](QWidget* receiptForm) { ClickButton(*receiptForm, "Cmd_re_impresion"); });
        ClickButton(*vehicleWindow, "Cmd_Aceptar");
        Settle();

        // The handles are read after the click, because it is the registration that opens both
        // previews.
        qtview::ReportView* receipt = previews.Window(g().Ventana_Recibo);
        qtview::ReportView* fine = previews.Window(g().Ventana_Multa);
        ASSERT_NE(receipt, nullptr);
        ASSERT_NE(fine, nullptr);
        EXPECT_TRUE(vehicleWindow->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), receipt);

        // The fine lies behind the receipt, yet the modal vehicle screen must not block it.
        EXPECT_TRUE(TakesClicks(*fine));
        testsupport::WhenModal([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
                               [&](QWidget* dialog) {
                                   auto* files = static_cast<QFileDialog*>(dialog);
                                   files->selectFile(pdf);
                                   // QFileDialog declares accept as protected, so it is invoked by
                                   // name through the meta-object.
                                   QMetaObject::invokeMethod(files, "accept");
                               });
        ClickTool(*receipt, "GuardarPdf");
        // QFileInfo gives size 0 for a file that does not exist, so this also proves that the file
        // was written.
        EXPECT_TRUE(QFileInfo(pdf).size() > 0);
        testsupport::WhenModal([](QWidget* w) { return qobject_cast<QPrintDialog*>(w) != nullptr; },
                               [&](QWidget* dialog) {
                                   auto* print = static_cast<QPrintDialog*>(dialog);
                                   // The output is sent to a PDF file, so no printer is needed.
                                   // This has to be set before the dialog is accepted.
                                   print->printer()->setOutputFormat(QPrinter::PdfFormat);
                                   print->printer()->setOutputFileName(printed);
                                   print->done(QDialog::Accepted);
                               });
        ClickTool(*receipt, "Imprimir");
        EXPECT_TRUE(QFileInfo(printed).size() > 0);
        checked = true;
        // Leaves the vehicle screen, which lets the click that opened it in the plate entry
        // return.
        ClickButton(*vehicleWindow, "Cmd_Salir");
    };

    // Each form receives a function that makes the form it opens next: the plate entry makes the
    // vehicle screen, and that one makes the receipt form.
    registry::Frm_Ingreso_Dominio2 ingreso(sample.program(), [](core::Program& p) {
        return std::make_unique<registry::Frm_Adm_vehiculos2>(p, [](core::Program& q) {
            return std::make_unique<collection::Frm_re_impresion_recibo>(q);
        });
    });
    // Queued before ShowModal, which does not return until the plate entry is closed.
    testsupport::WhenModal([](QWidget* w) { return Named(w, "Frm_Ingreso_Dominio2"); },
                           [&](QWidget* plateWindow) {
                               auto* plate = plateWindow->findChild<QLineEdit*>("txtDominio");
                               ASSERT_NE(plate, nullptr);
                               QTest::keyClicks(plate, "NUE123");
                               AnswerBox("no se encuentra registrado", "&Sí");
                               testsupport::WhenModal(
                                   [](QWidget* w) { return Named(w, "Frm_Adm_vehiculos2"); },
                                   onTheVehicleScreen);
                               ClickButton(*plateWindow, "Cmd_Alta_Modificación");
                               // Reached once the vehicle screen has been left; closing the plate
                               // entry here is what ends ShowModal below.
                               ClickButton(*plateWindow, "Cmd_Salir");
                           });
    host.Guard([&] { ingreso.ShowModal(); });
    EXPECT_TRUE(checked);
}

} // namespace
