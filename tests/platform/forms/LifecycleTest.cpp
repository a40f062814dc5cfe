// The life of a form (Load, Activate, QueryUnload, Unload), modal children through the scripted
// host, what the scripted host does with messages nobody expected, and the event boundary that
// turns an escaping exception into an "Error N" message.

#include "platform/forms/UserActions.h"
#include "support/SampleDialog.h"
#include "support/SampleForm.h"
#include "support/ScriptedHostFixture.h"

#include <gtest/gtest.h>

using namespace forms::user;
using forms::MsgBoxResult;
using forms::MsgBoxStyle;
using Log = std::vector<std::string>;
using testsupport::Frm_Fecha_Pago;
using testsupport::Pedir_Fecha_Pago;

namespace {

// The form is built here but neither loaded nor shown, so each test decides where its life begins
// and can expect Load as the first entry of the log.
class LifecycleTest : public testsupport::HostTest {
protected:
    testsupport::Frm_Muestra form{host};
};

TEST_F(LifecycleTest, LoadOnceActivateEachTimeQueryUnloadBeforeUnload) {
    // The second Load finds the form loaded and does nothing, and Show does not load it again
    // either: the log holds a single Load before the first activation.
    form.Load();
    form.Load();
    form.Show();
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_TRUE(form.IsVisible());
    // A refusal stops Unload after QueryUnload: it returns false, the form stays loaded and no
    // "Unload" is logged. The second attempt asks again, hence two "QueryUnload 1" entries in a
    // row.
    form.refuseUnload = true;
    EXPECT_FALSE(form.Unload());
    EXPECT_TRUE(form.IsLoaded());
    form.refuseUnload = false;
    EXPECT_TRUE(form.Unload());
    EXPECT_FALSE(form.IsLoaded());
    // Showing an unloaded form loads it afresh, and its activation counts as the first again, so
    // "first" is relative to the latest load and not to the life of the object.
    form.Show();
    EXPECT_EQ(form.log,
              (Log{"Load", "Activate first", "txtDominio.GotFocus", "QueryUnload 1",
                   "QueryUnload 1", "Unload", "Load", "Activate first", "txtDominio.GotFocus"}));
}

// A form without a control box has no close box of its own; the one a desktop may draw clicks
// the cancel button while it is shown and enabled, as Escape does, and does nothing otherwise.
TEST_F(LifecycleTest,
       TheCloseBoxAsksQueryUnloadWithItsOwnModeAndAFormWithoutOneUsesItsCancelButton) {
    form.Show();
    form.log.clear();
    form.refuseUnload = true;
    CloseBox(form);
    EXPECT_TRUE(form.IsLoaded());
    form.refuseUnload = false;
    form.SetControlBox(false);
    // With no control box and the cancel button hidden, the close box has nothing to act on. The
    // form stays loaded and this step leaves no entry in the log.
    form.Cmd_Cancelar.SetVisible(false);
    CloseBox(form);
    EXPECT_TRUE(form.IsLoaded());
    form.SetControlBox(true);
    CloseBox(form);
    EXPECT_FALSE(form.IsLoaded());
    // The two QueryUnload entries are the refused close and the granted one. Mode 0 tells the
    // handler that the close box asked; an Unload called by code gives 1.
    EXPECT_EQ(form.log, (Log{"QueryUnload 0", "QueryUnload 0", "Unload"}));

    form.Show();
    form.Cmd_Cancelar.SetVisible(true);
    form.SetControlBox(false);
    form.log.clear();
    CloseBox(form);
    EXPECT_FALSE(form.IsLoaded());
    // The close goes through the cancel button's Click, whose handler unloads the form, so
    // QueryUnload sees mode 1 although the clerk used the close box.
    EXPECT_EQ(form.log, (Log{"Cmd_Cancelar.Click", "QueryUnload 1", "Unload"}));
}

TEST_F(LifecycleTest, AModalChildIsPlayedByItsScriptAndTheOwnerIsActivatedAgain) {
    form.Show();
    basic::Date answer;
    form.Cmd_Aceptar.Click = [&] {
        form.log.push_back("Cmd_Aceptar.Click");
        answer = Pedir_Fecha_Pago(host, "Ingrese la fecha de pago", "Impresion del Formulario",
                                  basic::DateSerial(2006, 12, 20));
        form.log.push_back("back");
    };
    // The script must be registered before the click: the dialog is shown inside the button's
    // handler, and the host plays the script while ShowModal is still running.
    host.WhenShown("Frm_Fecha_Pago", [](forms::Form& shown) {
        auto& dialog = dynamic_cast<Frm_Fecha_Pago&>(shown);
        EXPECT_EQ(dialog.Caption(), "Impresion del Formulario");
        EXPECT_EQ(dialog.Lbl_Cartel.Caption(), "Ingrese la fecha de pago");
        EXPECT_TRUE(dialog.IsModal());
        // The 22nd differs from the proposed 20th, so the check on the answer can tell a picked
        // date from the default handed back.
        PickDate(dialog.DTP_FechaPago, basic::DateSerial(2006, 12, 22));
        Click(dialog.Cmd_Aceptar);
    });
    form.log.clear();
    Click(form.Cmd_Aceptar);
    EXPECT_EQ(answer, basic::DateSerial(2006, 12, 22));
    EXPECT_EQ(host.ShownForms(), (Log{"Frm_Muestra", "Frm_Fecha_Pago"}));
    // The owner is active again before the code after ShowModal goes on; not a first activation.
    EXPECT_EQ(form.log, (Log{"txtDominio.LostFocus", "Cmd_Aceptar.GotFocus", "Cmd_Aceptar.Click",
                             "Activate", "back"}));

    // The answer still holds the 22nd from the first run, so a zero date afterwards proves that
    // cancelling returned one.
    host.WhenShown("Frm_Fecha_Pago", [](forms::Form& shown) {
        Click(dynamic_cast<Frm_Fecha_Pago&>(shown).Cmd_Cancelar);
    });
    Click(form.Cmd_Aceptar);
    EXPECT_TRUE(answer.IsZero()) << "cancelled: the zero date, whatever the picker shows";
}

TEST_F(LifecycleTest, AFormClosingItselfOnActivationNeverReachesItsScript) {
    struct Closing : forms::Form {
        explicit Closing(forms::Host& h) : Form(h, "Frm_Cierra") {}
        void Form_Activate() override { Unload(); }
    } closing(host);
    // No script is registered for this form. Form_Activate unloads it before the host would look
    // for one, so ShowModal returns by itself, yet the form is still listed as shown.
    closing.ShowModal();
    EXPECT_FALSE(closing.IsLoaded());
    EXPECT_EQ(host.ShownForms(), Log{"Frm_Cierra"});
}

TEST_F(LifecycleTest, ShowingAVisibleFormModallyIsAnError) {
    form.Show();
    // A try block instead of EXPECT_THROW gives access to the error's number. FAIL() returns from
    // the test if ShowModal raises nothing.
    try {
        form.ShowModal();
        FAIL() << "no error";
    } catch (const forms::RuntimeError& error) {
        EXPECT_EQ(error.Number(), 400);
    }
}

// A host whose failures are collected instead of failing the test, to see them.
class CollectingHost : public forms::ScriptedHost {};

TEST(ScriptedHostTest, AMessageNobodyExpectedIsAFailureAndGetsTheDefaultButton) {
    CollectingHost host;
    // Nobody queued an answer, so the box gets its default button: DefaultButton2 of a Yes/No box
    // is No. The recorded index counts from zero, which makes the second button 1.
    EXPECT_EQ(host.MsgBox("¿Continúa?",
                          MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2),
              MsgBoxResult::No);
    ASSERT_EQ(host.Failures().size(), 1U);
    EXPECT_NE(host.Failures()[0].find("¿Continúa?"), std::string::npos);
    ASSERT_EQ(host.Messages().size(), 1U);
    const auto& message = host.Messages()[0];
    EXPECT_EQ(message.title, "Quilvane");
    EXPECT_EQ(message.icon, forms::MsgBoxIcon::Question);
    EXPECT_EQ(message.buttons, forms::MsgBoxButtons::YesNo);
    EXPECT_EQ(message.defaultButton, 1);
}

TEST_F(LifecycleTest, HeldMessagesShowInTheirOrderOnceTheWritesAreOverAndAQuestionIsAFault) {
    // While messages are held, MsgBox returns OK at once and shows nothing. That works for a plain
    // notice only: a question's answer is needed before the code can go on, so it throws
    // logic_error instead of being held.
    host.WithMessagesHeld([&] {
        EXPECT_EQ(host.MsgBox("primero", MsgBoxStyle::Critical, "Error"), MsgBoxResult::OK);
        host.WithMessagesHeld([&] { host.MsgBox("segundo"); }); // the outer hold shows it
        EXPECT_THROW(host.MsgBox("¿Continúa?", MsgBoxStyle::YesNo), std::logic_error);
        EXPECT_TRUE(host.Messages().empty());
        // The expectations are queued last inside the hold because the boxes appear as the outer
        // hold ends, before the next line of the test runs. Ending the inner hold showed nothing,
        // as the empty message list above confirms.
        host.ExpectMessage("primero");
        host.ExpectMessage("segundo");
    });
    ASSERT_EQ(host.Messages().size(), 2U);
    EXPECT_EQ(host.Messages()[0].title, "Error");

    // Writes that fail drop what they held, and their error, shown alone, goes on to the event
    // boundary; the hold is over (a box asked next shows at once).
    host.ClearMessages();
    host.ExpectMessage("Error 5: disco lleno");
    // Guard is the event boundary: it catches the error that leaves the hold and shows it as
    // number 5. "tercero" is dropped, so the only expectation queued is for the error.
    host.Guard([&] {
        host.WithMessagesHeld([&] {
            host.MsgBox("tercero");
            throw std::runtime_error("disco lleno");
        });
    });
    // A hold left open by the exception would make this question throw logic_error; getting the
    // queued Yes shows that the hold was released during unwinding.
    host.QueueAnswer(MsgBoxResult::Yes);
    EXPECT_EQ(host.MsgBox("¿Continúa?", MsgBoxStyle::YesNo), MsgBoxResult::Yes);
    EXPECT_EQ(host.MessageTexts(),
              (std::vector<std::string>{"Error 5: disco lleno", "¿Continúa?"}));
}

// A loop that asks again after every OK (a clock that keeps refusing) ends after a handful of
// unexpected boxes instead of running forever.
TEST(ScriptedHostTest, UnexpectedMessagesWithoutEndEndTheProgram) {
    CollectingHost host;
    int asked = 0;
    EXPECT_THROW(
        for (;;) {
            // Counted before the call, so the box that throws ProgramEnd is included and the total
            // equals the limit exactly.
            ++asked;
            host.MsgBox("Hay problemas con la Fecha/Hora del sistema. ¡Corríjala!");
        },
        forms::ProgramEnd);
    EXPECT_EQ(asked, forms::ScriptedHost::kUnexpectedMessagesToEnd);
    EXPECT_TRUE(host.Ended());
}

TEST(ScriptedHostTest, MismatchedTextsImpossibleAnswersAndUnusedExpectationsAreFailures) {
    CollectingHost host;
    host.ExpectMessage("Operacion Finalizada");
    host.MsgBox("Backup Finalizado");
    host.QueueAnswer(MsgBoxResult::Yes);
    // Critical sets only the icon, so the box has a lone OK button. The queued Yes cannot be
    // given: the host records a failure and answers OK.
    EXPECT_EQ(host.MsgBox("Inserte un disquette", MsgBoxStyle::Critical), MsgBoxResult::OK);
    host.ExpectMessage("nunca");
    // An expectation that no message met can only be noticed at the end, so Verify adds the third
    // failure, after the wrong text and the impossible answer.
    EXPECT_FALSE(host.Verify());
    ASSERT_EQ(host.Failures().size(), 3U);
    EXPECT_NE(host.Failures()[0].find("Operacion Finalizada"), std::string::npos);
    EXPECT_NE(host.Failures()[1].find("Yes"), std::string::npos);
    EXPECT_NE(host.Failures()[2].find("nunca"), std::string::npos);
}

TEST(ScriptedHostTest, AFormShownWithoutAScriptIsAFailureAndIsHidden) {
    CollectingHost host;
    testsupport::Frm_Muestra form(host);
    // Nothing would ever close a modal form that has no script, so the host records the failure
    // and hides the form, which lets ShowModal return.
    form.ShowModal();
    EXPECT_FALSE(form.IsVisible());
    ASSERT_EQ(host.Failures().size(), 1U);
    EXPECT_NE(host.Failures()[0].find("Frm_Muestra"), std::string::npos);
}

TEST(ScriptedHostTest, DialogsAnswerFromTheirQueues) {
    CollectingHost host;
    host.QueueSaveFile("/media/diskette/Remito_1.txt");
    // A queued nullopt plays a clerk who cancels the dialog and is no failure. The last
    // SaveFileDialog also returns nullopt, but because its queue is empty, and that is counted as
    // one.
    host.QueueFolder(std::nullopt);
    host.QueueOpenFile("/media/diskette/Resp_Remito_1.txt");
    EXPECT_EQ(host.SaveFileDialog({.title = "Guardar Diskette Semanal",
                                   .folder = "/media/diskette",
                                   .fileName = "Remito_1.txt",
                                   .filter = "*.txt",
                                   .defaultExtension = "txt",
                                   .confirmOverwrite = true}),
              "/media/diskette/Remito_1.txt");
    EXPECT_EQ(host.ChooseFolder({.title = "Carpeta", .folder = "/tmp"}), std::nullopt);
    EXPECT_EQ(host.OpenFileDialog({.title = "Abrir", .folder = "/media/diskette"}),
              "/media/diskette/Resp_Remito_1.txt");
    EXPECT_EQ(host.SaveFileDialog({.title = "Otra"}), std::nullopt);
    EXPECT_EQ(host.Failures().size(), 1U) << "the last dialog was not expected";
    // The dialog nobody expected is recorded too, so the list has four requests although only
    // three answers were queued.
    ASSERT_EQ(host.FileDialogs().size(), 4U);
    EXPECT_EQ(host.FileDialogs()[0].fileName, "Remito_1.txt");
    EXPECT_TRUE(host.FileDialogs()[0].confirmOverwrite);
    host.SetBusy(true);
    host.SetBusy(false);
    EXPECT_EQ(host.BusyHistory(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(host.OpenDocument("Ayuda/Ayuda.htm"));
    EXPECT_EQ(host.OpenedDocuments(), Log{"Ayuda/Ayuda.htm"});
}

// One combined style with the parts it must split into and the answer its default button gives.
struct StyleCase {
    MsgBoxStyle style;
    forms::MsgBoxButtons buttons;
    forms::MsgBoxIcon icon;
    MsgBoxResult defaultAnswer;
};

class MessageStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(MessageStyles, SplitIntoButtonsIconAndDefault) {
    const auto request = forms::MakeMessageBox("x", GetParam().style, "", "Quilvane");
    EXPECT_EQ(request.buttons, GetParam().buttons);
    EXPECT_EQ(request.icon, GetParam().icon);
    EXPECT_EQ(request.DefaultAnswer(), GetParam().defaultAnswer);
    EXPECT_EQ(request.title, "Quilvane");
}

// Without a default flag the first button is the default: OKCancel gives OK and RetryCancel gives
// Retry. DefaultButton2 on YesNo gives No, and DefaultButton3 on YesNoCancel gives Cancel.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageStyles,
    ::testing::Values(
        StyleCase{MsgBoxStyle::OKOnly, forms::MsgBoxButtons::OKOnly, forms::MsgBoxIcon::None,
                  MsgBoxResult::OK},
        StyleCase{MsgBoxStyle::OKCancel | MsgBoxStyle::Critical, forms::MsgBoxButtons::OKCancel,
                  forms::MsgBoxIcon::Critical, MsgBoxResult::OK},
        StyleCase{MsgBoxStyle::YesNo | MsgBoxStyle::Exclamation | MsgBoxStyle::DefaultButton2,
                  forms::MsgBoxButtons::YesNo, forms::MsgBoxIcon::Exclamation, MsgBoxResult::No},
        StyleCase{MsgBoxStyle::YesNoCancel | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton3,
                  forms::MsgBoxButtons::YesNoCancel, forms::MsgBoxIcon::Question,
                  MsgBoxResult::Cancel},
        StyleCase{MsgBoxStyle::RetryCancel | MsgBoxStyle::Information,
                  forms::MsgBoxButtons::RetryCancel, forms::MsgBoxIcon::Information,
                  MsgBoxResult::Retry},
        // A default button beyond the buttons falls back on the last one.
        StyleCase{MsgBoxStyle::OKOnly | MsgBoxStyle::DefaultButton3, forms::MsgBoxButtons::OKOnly,
                  forms::MsgBoxIcon::None, MsgBoxResult::OK}));

struct ErrorCase {
    std::function<void()> fail;
    const char* shown;
};

// HostTest is already a fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class EventBoundary : public testsupport::HostTest,
                      public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(EventBoundary, ShowsTheErrorNumberAndDescriptionAndTheProgramGoesOn) {
    testsupport::Frm_Muestra form(host);
    form.Show();
    // "before" without "after" in the log shows that the exception left the handler at the failing
    // call, while Click itself returns normally to the test.
    form.Cmd_Aceptar.Click = [&] {
        form.log.push_back("before");
        GetParam().fail();
        form.log.push_back("after");
    };
    form.log.clear();
    host.ExpectMessage(GetParam().shown);
    Click(form.Cmd_Aceptar);
    EXPECT_EQ(form.log, (Log{"txtDominio.LostFocus", "Cmd_Aceptar.GotFocus", "before"}));
    ASSERT_EQ(host.Messages().size(), 1U);
    EXPECT_EQ(host.Messages()[0].text, GetParam().shown);
    EXPECT_EQ(host.Messages()[0].icon, forms::MsgBoxIcon::Critical);
    EXPECT_EQ(host.Messages()[0].title, "Quilvane");
    // The next event works as ever.
    Click(form.Chk_Postal);
    EXPECT_EQ(form.log.back(), "Chk_Postal.Click 1");
}

// The number follows the exception's type, and RuntimeError brings its own. overflow_error derives
// from runtime_error, which otherwise reads as 5, so the narrower type has to win. A thrown int is
// no std::exception and has no description, hence the general text.
INSTANTIATE_TEST_SUITE_P(
    Errors, EventBoundary,
    ::testing::Values(
        ErrorCase{[] { throw std::invalid_argument("No coinciden los tipos"); },
                  "Error 13: No coinciden los tipos"},
        ErrorCase{[] { throw forms::RuntimeError(52, "Nombre o número de archivo incorrecto"); },
                  "Error 52: Nombre o número de archivo incorrecto"},
        ErrorCase{[] { throw std::overflow_error("Desbordamiento"); }, "Error 6: Desbordamiento"},
        ErrorCase{[] { throw 7; }, "Error 5: Error desconocido"}));

TEST_F(LifecycleTest, OtherLayersCanTeachTheBoundaryTheirErrorNumbers) {
    struct DatabaseError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // This function is asked before the built-in numbering: DatabaseError is a runtime_error and
    // would otherwise read as 5. Returning nullopt hands other errors back, so invalid_argument
    // keeps its 13.
    host.SetErrorNumbering([](const std::exception& error) -> std::optional<long> {
        if (dynamic_cast<const DatabaseError*>(&error) != nullptr) {
            return -2147217900L;
        }
        return std::nullopt;
    });
    host.ExpectMessage("Error -2147217900: la tabla ya existe");
    host.Guard([] { throw DatabaseError("la tabla ya existe"); });
    // The message shown is "Error 13: x"; an expectation needs to give only part of the text.
    host.ExpectMessage("Error 13:");
    host.Guard([] { throw std::invalid_argument("x"); });
}

TEST_F(LifecycleTest, EndingTheProgramStopsEveryHandlerOnTheWayOut) {
    form.Show();
    form.Cmd_Aceptar.Click = [&] {
        Pedir_Fecha_Pago(host, "m", "t", basic::DateSerial(2006, 1, 1));
        form.log.push_back("after the dialog");
    };
    host.WhenShown("Frm_Fecha_Pago", [](forms::Form& shown) {
        auto& dialog = dynamic_cast<Frm_Fecha_Pago&>(shown);
        // End is called two handlers deep, inside the dialog's click, itself inside the ShowModal
        // of the form's click. ProgramEnd has to pass through both without being turned into an
        // error message.
        dialog.Cmd_Aceptar.Click = [&dialog] { dialog.GetHost().End(3); };
        Click(dialog.Cmd_Aceptar);
    });
    form.log.clear();
    Click(form.Cmd_Aceptar);
    EXPECT_TRUE(host.Ended());
    EXPECT_EQ(host.ExitCode(), 3);
    // Neither "Activate" nor "after the dialog" appears: the owner is not activated again as it is
    // after an ordinary dialog, and its handler does not resume.
    EXPECT_EQ(form.log, (Log{"txtDominio.LostFocus", "Cmd_Aceptar.GotFocus"}));
    // Nothing runs any more.
    Click(form.Chk_Postal);
    EXPECT_EQ(form.Chk_Postal.Value(), forms::vbUnchecked);
    // Clicks after the end are dropped quietly, but code that asks for a modal form gets
    // ProgramEnd, so it cannot carry on as if the form had been answered.
    EXPECT_THROW(form.ShowModal(), forms::ProgramEnd);
}

} // namespace
