// Focus as on Windows: Validate and LostFocus of the control left run before GotFocus of the
// next; a click moves the focus to the button first, so a field's LostFocus runs before the
// button's Click, and a refusal or a message box on the way cancels the click; Enter and Escape
// run the default and cancel buttons unless a KeyPress took the key; Tab follows the tab order.

#include "platform/forms/Keys.h"
#include "platform/forms/UserActions.h"
#include "support/SampleForm.h"
#include "support/ScriptedHostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace forms::user;
using Log = std::vector<std::string>;

namespace {

class FocusTest : public testsupport::HostTest {
protected:
    void SetUp() override { form.Show(); }
    void TypeYear(const char* year) {
        Type(form.txtAnio, year);
        form.log.clear();
    }
    testsupport::Frm_Muestra form{host};
};

TEST_F(FocusTest, ShowingTheFormFocusesTheFirstControlAfterActivate) {
    EXPECT_EQ(form.log, (Log{"Load", "Activate first", "txtDominio.GotFocus"}));
    EXPECT_EQ(form.ActiveControl(), &form.txtDominio);
}

TEST_F(FocusTest, ValidateAndLostFocusOfTheFieldRunBeforeTheButtonsClick) {
    TypeYear("2005");
    Click(form.Cmd_Aceptar);
    EXPECT_EQ(form.log, (Log{"txtAnio.Validate", "txtAnio.LostFocus", "Cmd_Aceptar.GotFocus",
                             "Cmd_Aceptar.Click"}));
    EXPECT_EQ(form.ActiveControl(), &form.Cmd_Aceptar);
}

TEST_F(FocusTest, ValidateCancelKeepsTheFocusAndNoClickHappens) {
    TypeYear("1850");
    Click(form.Cmd_Aceptar);
    EXPECT_EQ(form.log, Log{"txtAnio.Validate cancel"});
    EXPECT_EQ(form.ActiveControl(), &form.txtAnio);
    EXPECT_FALSE(Focus(form.txtDominio));
    EXPECT_EQ(form.txtAnio.Text(), "1850") << "a refusal keeps what the clerk typed";
}

TEST_F(FocusTest, AButtonThatCancelsIsReachedWithoutCheckingTheFieldLeft) {
    // Cancelar (its picture says so) closes the form even with a refused entry in a field.
    TypeYear("1850");
    Click(form.Cmd_Cancelar);
    EXPECT_EQ(form.log, (Log{"Cmd_Cancelar.Click", "QueryUnload 1", "Unload"}));
    EXPECT_FALSE(form.IsLoaded());

    // A field whose check raises a message: no message, and the click goes through.
    form.Show();
    Type(form.txtDominio, "ab");
    form.log.clear();
    Click(form.Cmd_Cancelar);
    EXPECT_EQ(form.log, (Log{"Cmd_Cancelar.Click", "QueryUnload 1", "Unload"}));
}

TEST_F(FocusTest, TheCheckHeldForACancelButtonRunsWhenTheFocusMovesOnWithoutItsClick) {
    Type(form.txtDominio, "ab");
    Focus(form.Cmd_Cancelar); // Tab or a press released elsewhere: no click
    form.log.clear();
    host.ExpectMessage("El dominio no tiene la forma correcta");
    Click(form.Cmd_Aceptar);
    EXPECT_EQ(form.log,
              (Log{"txtDominio.LostFocus", "Cmd_Aceptar.GotFocus", "txtDominio.GotFocus"}));
    EXPECT_EQ(form.ActiveControl(), &form.txtDominio);

    // Back to the field itself: nothing to check yet.
    Focus(form.Cmd_Cancelar);
    form.log.clear();
    Focus(form.txtDominio);
    EXPECT_EQ(form.log, Log{"txtDominio.GotFocus"});
}

TEST_F(FocusTest, ACheckHeldForACancelButtonThatLeavesTheFormOpenRunsBeforeTheNextAction) {
    // This Cancelar leaves the form open, and may disable the box it was reached from.
    bool desactiva = false;
    form.Cmd_Cancelar.Click = [&] {
        form.log.push_back("Cmd_Cancelar.Click");
        form.txtAnio.SetEnabled(!desactiva);
    };
    const Log rechazo{"txtAnio.Validate cancel", "txtAnio.GotFocus"};
    TypeYear("1850");
    Click(form.Cmd_Cancelar);
    EXPECT_EQ(form.log, Log{"Cmd_Cancelar.Click"});
    form.log.clear();
    Click(form.Cmd_Aceptar);
    EXPECT_EQ(form.log, rechazo);
    EXPECT_EQ(form.ActiveControl(), &form.txtAnio);

    // A disabled box cannot be corrected: its check waits until it is enabled again, whatever
    // then runs a button that checks.
    desactiva = true;
    const std::vector<std::pair<const char*, std::function<void()>>> acciones = {
        {"mouse", [&] { Click(form.Cmd_Aceptar); }},
        {"Enter", [&] { PressEnter(form); }},
        {"space", [&] { PressKey(form, forms::vbKeySpace); }},
    };
    for (const auto& [nombre, accion] : acciones) {
        SCOPED_TRACE(nombre);
        Click(form.Cmd_Cancelar);
        form.log.clear();
        Click(form.Cmd_Aceptar);
        EXPECT_EQ(form.log, (Log{"Cmd_Aceptar.GotFocus", "Cmd_Aceptar.Click"}));
        form.txtAnio.SetEnabled(true);
        form.log.clear();
        accion();
        EXPECT_EQ(form.log, rechazo);
        EXPECT_EQ(form.ActiveControl(), &form.txtAnio);
    }
    EXPECT_TRUE(form.IsLoaded());
}

// A message shown by the held check stops the button run where the focus already is (Enter, the
// space bar), as a refusal does.
TEST_F(FocusTest, AMessageFromACheckHeldForACancelButtonStopsTheButtonRunInPlace) {
    const std::vector<std::pair<const char*, std::function<void()>>> acciones = {
        {"Enter", [&] { PressEnter(form); }},
        {"space", [&] { PressKey(form, forms::vbKeySpace); }},
    };
    for (const auto& [nombre, accion] : acciones) {
        SCOPED_TRACE(nombre);
        Type(form.txtDominio, "ab");
        Focus(form.Cmd_Cancelar);
        form.txtDominio.SetEnabled(false); // the check waits while the box is disabled
        Focus(form.Cmd_Aceptar);
        form.txtDominio.SetEnabled(true);
        form.log.clear();
        host.ExpectMessage("El dominio no tiene la forma correcta");
        accion();
        EXPECT_EQ(form.log, (Log{"txtDominio.LostFocus", "txtDominio.GotFocus"}));
        EXPECT_EQ(form.ActiveControl(), &form.txtDominio);
        form.txtDominio.SetText("");
    }
}

// When a handler hides or disables the control that has the focus, the focus goes on to the next
// control of the tab order once the event is over. The control left is checked then, and left
// even when its check refuses; so the next Tab goes on from where the focus shows.
TEST_F(FocusTest, AControlAHandlerHidesIsCheckedAndLeftForTheNextOneAtTheEndOfTheEvent) {
    form.Chk_Postal.Click = [this] {
        form.log.push_back("Chk_Postal.Click");
        form.Chk_Postal.SetVisible(false);
    };
    form.Chk_Postal.Validate = [this](bool& Cancel) {
        form.log.push_back("Chk_Postal.Validate cancel");
        Cancel = true;
    };
    form.Chk_Postal.LostFocus = [this] { form.log.push_back("Chk_Postal.LostFocus"); };
    Focus(form.Chk_Postal);
    form.log.clear();
    PressKey(form, forms::vbKeySpace);
    EXPECT_EQ(form.log,
              (Log{"Chk_Postal.Click", "Chk_Postal.Validate cancel", "Chk_Postal.LostFocus"}));
    EXPECT_EQ(form.ActiveControl(), &form.Tabs_Datos);
    PressTab(form);
    EXPECT_EQ(form.ActiveControl(), &form.Opt_Auto);
}

// A text box hidden or disabled while it has the focus (Escape runs Cancelar where the focus is)
// has its check held, as when the focus goes to Cancelar: it runs once the box can be corrected
// and the clerk goes on to a control that checks, unless the form's code has put another text
// into the box meanwhile (the entry dropped, another record loaded). The box's own handlers
// reformatting the clerk's text do not give the check up.
TEST_F(FocusTest, ACheckHeldForABoxIsGivenUpWhenTheFormsCodeReplacesItsText) {
    const Log rechazo{"txtAnio.Validate cancel", "txtAnio.GotFocus"};
    // Enter in the year box: the box hides itself and pads what the clerk typed.
    form.txtAnio.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == forms::vbKeyReturn) {
            KeyAscii = 0;
            form.txtAnio.SetVisible(false);
            form.txtAnio.SetText("0" + form.txtAnio.Text());
        }
    };
    const auto reaparece = [&] {
        form.txtAnio.SetVisible(true);
        form.log.clear();
        Click(form.Chk_Postal);
    };
    const struct {
        const char* nombre;
        std::function<void()> deja; // how the clerk leaves the box, by what the form does
        bool reemplaza;             // the form's code puts another year in the box afterwards
        bool verifica;              // the year is checked once the box is back
    } casos[] = {
        {"oculta con el foco", [&] { form.Dispatch([&] { form.txtAnio.SetVisible(false); }); },
         false, true},
        {"desactivada con el foco", [&] { form.Dispatch([&] { form.txtAnio.SetEnabled(false); }); },
         false, true},
        {"Enter que la oculta y la rellena", [&] { PressEnter(form); }, false, true},
        {"oculta y reemplazada", [&] { form.Dispatch([&] { form.txtAnio.SetVisible(false); }); },
         true, false},
        {"dejada por Cancelar y reemplazada", [&] { Focus(form.Cmd_Cancelar); }, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        form.txtAnio.SetText("");
        Type(form.txtAnio, "185");
        form.log.clear();
        c.deja();
        EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "txtAnio.Validate cancel"), 0)
            << "the check waits";
        if (c.reemplaza) {
            form.Dispatch([&] { form.txtAnio.SetText("1700"); });
        }
        form.txtAnio.SetEnabled(true);
        reaparece();
        if (c.verifica) {
            EXPECT_EQ(form.log, rechazo);
            EXPECT_EQ(form.ActiveControl(), &form.txtAnio);
        } else {
            EXPECT_EQ(form.log, Log{"Chk_Postal.Click 1"});
            Click(form.Chk_Postal);
        }
    }
}

// A box left with a refused entry waits, disabled, for its check; another box that the form's code
// hides while it has the focus does not take its place, whether shown again at once or later.
// Both wait, and the box left first is checked first once it can be corrected.
TEST_F(FocusTest, ACheckWaitingForADisabledBoxOutlastsAnotherBoxHiddenWithTheFocus) {
    form.Cmd_Cancelar.Click = [this] { form.txtAnio.SetEnabled(false); };
    const auto oculta = [this] { form.txtDominio.SetVisible(false); };
    const auto muestra = [this] { form.txtDominio.SetVisible(true); };
    const std::vector<std::pair<const char*, std::function<void()>>> casos = {
        {"oculta y mostrada en una acción",
         [&] {
             form.Dispatch([&] {
                 oculta();
                 muestra();
             });
         }},
        {"oculta y mostrada en dos acciones",
         [&] {
             form.Dispatch(oculta);
             form.Dispatch(muestra);
         }},
    };
    for (const auto& [nombre, ocultaYMuestra] : casos) {
        SCOPED_TRACE(nombre);
        form.txtAnio.SetText("");
        Type(form.txtAnio, "1850");
        Click(form.Cmd_Cancelar);
        ASSERT_FALSE(form.txtAnio.Enabled());
        Focus(form.txtDominio);
        ocultaYMuestra();
        form.txtAnio.SetEnabled(true);
        form.log.clear();
        Click(form.Cmd_Aceptar);
        // The plate box is left (or its held check runs) on the way back to the year box.
        EXPECT_EQ(form.log,
                  (Log{"txtAnio.Validate cancel", "txtDominio.LostFocus", "txtAnio.GotFocus"}));
        EXPECT_EQ(form.ActiveControl(), &form.txtAnio);
    }
}

// Cancelar hides itself: the form moves the focus on to the plate box, which does not run the
// year's held check (the clerk asked to cancel); the clerk's next move does.
TEST_F(FocusTest, TheFormsOwnFocusMoveLeavesAHeldCheckForTheClerksNextMove) {
    form.Cmd_Cancelar.Click = [this] { form.Cmd_Cancelar.SetVisible(false); };
    TypeYear("1850");
    Click(form.Cmd_Cancelar);
    EXPECT_EQ(form.ActiveControl(), &form.txtDominio);
    EXPECT_EQ(form.log, Log{"txtDominio.GotFocus"});
    form.log.clear();
    Click(form.Cmd_Aceptar);
    EXPECT_EQ(form.log,
              (Log{"txtAnio.Validate cancel", "txtDominio.LostFocus", "txtAnio.GotFocus"}));
}

// A form hidden and shown again starts afresh: the checks it held are given up.
TEST_F(FocusTest, ChecksHeldAreGivenUpWhenTheFormCloses) {
    form.Cmd_Cancelar.Click = [this] { form.Hide(); };
    TypeYear("1850");
    Click(form.Cmd_Cancelar);
    form.Show();
    form.log.clear();
    Click(form.Cmd_Aceptar);
    EXPECT_EQ(form.log, (Log{"Cmd_Aceptar.GotFocus", "Cmd_Aceptar.Click"}));
}

TEST_F(FocusTest, WhichButtonsCancelOrLeave) {
    struct Case {
        const char* caption;
        const char* picture;
        const char* tooltip;
        bool leaves;
    };
    const std::vector<Case> cases = {
        {"Cancelar", "", "", true},
        {"&Salir", "", "", true},
        {"", "salir", "", true},
        {"", "", "Cancelar Cambios  y Salir", true},
        {"", "aceptar", "Aceptar Cambios y Salir", false},
        {"Aceptar", "aceptar", "", false},
        {"Imprimir", "imprimir", "Imprimir  boleta de pago", false},
    };
    for (const Case& c : cases) {
        forms::CommandButton button{form, "Cmd_Prueba"};
        button.SetCaption(c.caption);
        button.SetPicture(c.picture);
        button.SetToolTipText(c.tooltip);
        EXPECT_EQ(button.CancelsOrLeaves(), c.leaves) << c.caption << c.picture << c.tooltip;
        EXPECT_EQ(button.CausesValidation(), !c.leaves);
        button.SetCausesValidation(c.leaves); // a screen may say otherwise
        EXPECT_EQ(button.CausesValidation(), c.leaves);
    }
}

TEST_F(FocusTest, AMessageShownOnLeavingAFieldCancelsTheClick) {
    Type(form.txtDominio, "ab");
    form.log.clear();
    host.ExpectMessage("El dominio no tiene la forma correcta");
    Click(form.Cmd_Aceptar);
    // The field sends the focus back to itself once the move to the button is over.
    EXPECT_EQ(form.log,
              (Log{"txtDominio.LostFocus", "Cmd_Aceptar.GotFocus", "txtDominio.GotFocus"}));
    EXPECT_EQ(form.ActiveControl(), &form.txtDominio);
    ASSERT_EQ(host.Messages().size(), 1U);
    EXPECT_EQ(host.Messages()[0].title, "Error");
    EXPECT_EQ(host.Messages()[0].icon, forms::MsgBoxIcon::Critical);
}

TEST_F(FocusTest, AFieldThatTakesTheFocusBackWithoutAMessageAlsoCancelsTheClick) {
    form.txtDominio.LostFocus = [this] {
        form.log.push_back("txtDominio.LostFocus");
        form.txtDominio.SetFocus();
    };
    form.log.clear();
    Click(form.Cmd_Aceptar);
    EXPECT_EQ(form.log,
              (Log{"txtDominio.LostFocus", "Cmd_Aceptar.GotFocus", "txtDominio.GotFocus"}));
}

TEST_F(FocusTest, AFieldThatPassesLetsTheClickThrough) {
    Type(form.txtDominio, "abc123");
    form.log.clear();
    Click(form.Cmd_Aceptar);
    EXPECT_EQ(form.log, (Log{"txtDominio.LostFocus", "Cmd_Aceptar.GotFocus", "Cmd_Aceptar.Click"}));
}

struct KeyCase {
    const char* field;
    int key;
    const char* click; // the click expected, "" for none
};

class EnterAndEscape : public FocusTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EnterAndEscape, RunTheDefaultOrCancelButtonUnlessKeyPressTookTheKey) {
    auto& field = std::string(GetParam().field) == "txtDominio" ? form.txtDominio : form.txtAnio;
    Type(field, "2");
    form.log.clear();
    PressKey(form, GetParam().key);
    const std::string click = GetParam().click;
    if (click.empty()) {
        EXPECT_EQ(form.log, Log{});
    } else {
        ASSERT_FALSE(form.log.empty());
        EXPECT_EQ(form.log.front(), click);
    }
    // The button is pressed where the focus is: the field is not left.
    for (const std::string& entry : form.log) {
        EXPECT_EQ(entry.find("LostFocus"), std::string::npos) << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EnterAndEscape,
    ::testing::Values(KeyCase{"txtDominio", forms::vbKeyReturn, "Cmd_Aceptar.Click"},
                      KeyCase{"txtDominio", forms::vbKeyEscape, "Cmd_Cancelar.Click"},
                      // The digits-only filter of the year box swallows Enter and Escape.
                      KeyCase{"txtAnio", forms::vbKeyReturn, ""},
                      KeyCase{"txtAnio", forms::vbKeyEscape, ""}));

TEST_F(FocusTest, EnterOnAFocusedButtonClicksThatButtonAndADisabledDefaultDoesNothing) {
    Focus(form.Cmd_Cancelar);
    form.log.clear();
    PressEnter(form);
    EXPECT_EQ(form.log.front(), "Cmd_Cancelar.Click");

    form.Show();
    Focus(form.txtDominio);
    form.Cmd_Aceptar.SetEnabled(false);
    form.log.clear();
    PressEnter(form);
    EXPECT_EQ(form.log, Log{});
}

// Enter in any control of a stage whose one search or continue button shows runs that button, also
// from a box whose key filter discards the Enter character (the year box keeps its digits); with
// the buttons of two stages shown Enter cannot tell which, and a hidden one is not run.
TEST_F(FocusTest, EnterAnywhereRunsTheStagesOneSearchOrContinueButton) {
    form.Cmd_Aceptar.SetDefault(false);
    forms::CommandButton buscar{form.Fra_Botones, "Cmd_Buscar"};
    forms::CommandButton continuar{form.Fra_Botones, "Cmd_Continuar"};
    for (forms::CommandButton* boton : {&buscar, &continuar}) {
        boton->SetRunsOnEnter(true);
        boton->Click = [this, boton] { form.log.push_back(boton->Name() + ".Click"); };
    }
    continuar.SetVisible(false);
    Type(form.txtAnio, "2005");
    // As the clerk's click on the button: the box is left (its check and LostFocus) first, and the
    // focus comes back to it when the button is still there.
    const struct {
        const char* lugar;
        forms::Control* caja;
        Log antes;
    } lugares[] = {
        {"caja de dígitos", &form.txtAnio, {"txtAnio.Validate", "txtAnio.LostFocus"}},
        {"caja de dominio", &form.txtDominio, {"txtDominio.LostFocus"}},
        {"casilla", &form.Chk_Postal, {}},
    };
    for (const auto& c : lugares) {
        SCOPED_TRACE(c.lugar);
        Focus(*c.caja);
        form.log.clear();
        PressEnter(form);
        Log esperado = c.antes;
        esperado.push_back("Cmd_Buscar.Click");
        ASSERT_GE(form.log.size(), esperado.size());
        EXPECT_EQ(Log(form.log.begin(), form.log.begin() + esperado.size()), esperado);
        EXPECT_EQ(form.ActiveControl(), c.caja);
    }
    EXPECT_EQ(form.txtAnio.Text(), "2005");

    continuar.SetVisible(true);
    form.log.clear();
    PressEnter(form);
    EXPECT_EQ(form.log, Log{}) << "two stages' buttons";
    buscar.SetEnabled(false);
    PressEnter(form);
    EXPECT_EQ(form.log, Log{"Cmd_Continuar.Click"});
    continuar.SetVisible(false);
    form.log.clear();
    PressEnter(form);
    EXPECT_EQ(form.log, Log{});

    // A refused box keeps the focus and the button does not run.
    buscar.SetEnabled(true);
    Focus(form.txtDominio);
    Type(form.txtAnio, "1850");
    form.log.clear();
    PressEnter(form);
    EXPECT_EQ(form.log, Log{"txtAnio.Validate cancel"});
    EXPECT_EQ(form.ActiveControl(), &form.txtAnio);
}

// A stage button that names the boxes Enter runs it from is run from those only.
TEST_F(FocusTest, AStageButtonRunsOnlyFromTheBoxesItNames) {
    form.Cmd_Aceptar.SetDefault(false);
    forms::CommandButton imprimir{form.Fra_Botones, "Cmd_Imprimir"};
    imprimir.SetRunsOnEnter(true, {&form.txtDominio});
    imprimir.Click = [this] { form.log.push_back("Cmd_Imprimir.Click"); };
    Type(form.txtAnio, "2005");
    for (forms::Control* caja :
         std::initializer_list<forms::Control*>{&form.txtDominio, &form.txtAnio, &form.DTP_Fecha}) {
        SCOPED_TRACE(caja->Name());
        Focus(*caja);
        form.log.clear();
        PressEnter(form);
        const bool corrio =
            std::find(form.log.begin(), form.log.end(), "Cmd_Imprimir.Click") != form.log.end();
        EXPECT_EQ(corrio, caja == &form.txtDominio);
    }
}

// A button that hides itself (it opened the next stage) leaves the focus on the next box the clerk
// types in, not on the next button.
TEST_F(FocusTest, AButtonThatHidesItselfLeavesTheFocusOnTheNextBox) {
    form.Cmd_Aceptar.Click = [this] { form.Cmd_Aceptar.SetVisible(false); };
    Click(form.Cmd_Aceptar);
    EXPECT_EQ(form.ActiveControl(), &form.txtDominio);
}

TEST_F(FocusTest, SpaceClicksTheFocusedButtonAndTicksTheFocusedCheckBox) {
    Focus(form.Chk_Postal);
    form.log.clear();
    PressKey(form, forms::vbKeySpace);
    EXPECT_EQ(form.log, Log{"Chk_Postal.Click 1"});
    Focus(form.Cmd_Aceptar);
    form.log.clear();
    PressKey(form, forms::vbKeySpace);
    EXPECT_EQ(form.log, Log{"Cmd_Aceptar.Click"});
}

std::vector<std::string> TabWalk(forms::Form& form, int steps) {
    std::vector<std::string> names;
    for (int step = 0; step < steps; ++step) {
        form.UserTab();
        names.push_back(form.ActiveControl() ? form.ActiveControl()->FullName() : "-");
    }
    return names;
}

TEST_F(FocusTest, TabFollowsTheTabOrderSkippingWhatCannotTakeTheFocus) {
    // Labels, frames, the progress bar and the timer take no focus; of an option group only the
    // chosen option; the grid lies on the tab page not shown.
    EXPECT_EQ(TabWalk(form, 11), (Log{"txtAnio", "Dcbo_Documentos", "DTP_Fecha", "Chk_Postal",
                                      "Tabs_Datos", "Opt_Auto", "Opt_Particular", "Cbo_Plan",
                                      "Cmd_Aceptar", "Cmd_Cancelar", "txtDominio"}));

    form.Fra_Botones.SetEnabled(false);
    form.Chk_Postal.SetVisible(false);
    form.Tabs_Datos.SetTab(1);
    EXPECT_EQ(TabWalk(form, 6), (Log{"txtAnio", "Dcbo_Documentos", "DTP_Fecha", "Tabs_Datos",
                                     "Dbg_Cuotas", "txtDominio"}));
    form.UserTab(true);
    EXPECT_EQ(form.ActiveControl(), &form.Dbg_Cuotas);
}

TEST_F(FocusTest, SetFocusOnAControlThatCannotTakeItIsIgnored) {
    form.Chk_Postal.SetEnabled(false);
    form.Chk_Postal.SetFocus();
    form.Dbg_Cuotas.SetFocus(); // on the hidden tab page
    EXPECT_EQ(form.ActiveControl(), &form.txtDominio);
    form.log.clear();
    Click(form.Chk_Postal);
    EXPECT_EQ(form.log, Log{}) << "a disabled check box takes no click";
}

TEST_F(FocusTest, SetFocusBeforeTheFormIsShownChoosesWhereTheFocusStarts) {
    testsupport::Frm_Muestra other{host};
    other.txtAnio.SetFocus();
    other.Show();
    EXPECT_EQ(other.log, (Log{"Load", "Activate first", "txtAnio.GotFocus"}));
}

TEST_F(FocusTest, FocusMovesThatBounceForeverStop) {
    // Two fields that each send the focus back to themselves: the moves end after a few rounds.
    form.txtDominio.LostFocus = [this] { form.txtDominio.SetFocus(); };
    form.txtAnio.LostFocus = [this] { form.txtAnio.SetFocus(); };
    Focus(form.txtAnio);
    EXPECT_NE(form.ActiveControl(), nullptr);
}

} // namespace
