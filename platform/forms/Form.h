#pragma once
// A form: one screen of the program. Each screen is a class deriving from Form, with its controls
// as members named as the screen names them and its handlers as member functions:
//
//   class Frm_Fecha_Pago : public forms::Form {
//   public:
//       explicit Frm_Fecha_Pago(forms::Host& host);
//       forms::Label Lbl_Cartel{*this, "Lbl_Cartel"};
//       forms::DatePicker DTP_FechaPago{*this, "DTP_FechaPago"};
//       forms::CommandButton Cmd_Aceptar{*this, "Cmd_Aceptar"};
//   private:
//       void Form_Load() override;
//       void Cmd_Aceptar_Click();
//   };
//   Frm_Fecha_Pago::Frm_Fecha_Pago(forms::Host& host)
//       : Form(host, "Frm_Fecha_Pago", "Fecha de Pago") {
//       SetControlBox(false);
//       Lbl_Cartel.Place(0, 0, 1, 2);           // row, column, row span, column span
//       DTP_FechaPago.Place(1, 0, 1, 2);
//       Cmd_Aceptar.Place(2, 0);
//       Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
//   }
//
// A screen is shown with ShowModal() (the host runs it: a Qt dialog, or a test's script), and it
// talks to the person only through its host: MsgBox(...) here, GetHost() for dialogs, the
// hourglass and the end of the program.
//
// Lifecycle: Load once per loading (Form_Load), Activate on every activation
// (Form_Activate; IsFirstActivation tells the first), QueryUnload that may cancel, Unload.
// The focus is part of the model: the active control, SetFocus, Validate and LostFocus of the
// control left before GotFocus of the next. When a handler hides or disables the control that
// has the focus, the form moves the focus on to the next control of the tab order once the
// person's action is over.
//
// The User* functions are where a person's actions enter the form; the Qt view and the test
// helpers call them. Each is an event boundary (see Host::Guard).

#include "platform/forms/Control.h"
#include "platform/forms/HeldChecks.h"
#include "platform/forms/Host.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class CommandButton;
class MenuItem;

// Why a form is being unloaded, as QueryUnload tells it.
enum class UnloadMode { FormControlMenu = 0, FormCode = 1, AppWindows = 2, TaskManager = 3 };

// What a view of the form is told. Every call can be answered by reading the model again.
class FormObserver {
public:
    virtual ~FormObserver() = default;
    virtual void ControlChanged(Control& control) = 0;
    virtual void MenuChanged(MenuItem& item) = 0;
    // Caption, shown/hidden/unloaded state.
    virtual void FormChanged() = 0;
    virtual void FocusChanged() = 0;
    // An event from outside has run to its end: a good moment to read bound rows again.
    virtual void EventFinished() = 0;
};

class Form : public Container {
public:
    Form(Host& host, std::string name, std::string caption = {});
    ~Form() override;

    Host& GetHost() const { return *host_; }
    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    // Window decorations: a form without a control box cannot be closed from its title bar.
    bool ControlBox() const { return controlBox_; }
    void SetControlBox(bool controlBox);
    bool Resizable() const { return resizable_; }
    void SetResizable(bool resizable);
    // A picture file shown behind the controls, and the window's icon.
    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string path);
    const std::string& Icon() const { return icon_; }
    void SetIcon(std::string path);

    bool IsLoaded() const { return loaded_; }
    bool IsVisible() const { return visible_; }
    bool IsModal() const { return modal_; }

    // Loads the form: raises Form_Load when the form is not loaded.
    void Load();
    // Shows the form modally and returns when it has been hidden or unloaded.
    void ShowModal();
    // Shows the form and returns at once (the main window).
    void Show();
    void Hide();
    // Unloads the form: QueryUnload and Unload may cancel it (false then).
    bool Unload();
    // True during the Activate event of the first activation since the form was loaded.
    bool IsFirstActivation() const { return firstActivation_; }

    MsgBoxResult MsgBox(std::string_view text, MsgBoxStyle style = MsgBoxStyle::OKOnly,
                        std::string_view title = {});

    // Controls in registration order, and lookup by name (and index for a control array).
    const std::vector<Control*>& Controls() const { return controls_; }
    Control* FindControl(std::string_view name, int index = -1) const;
    // The menu bar's top-level items, and lookup of any item by name.
    const std::vector<MenuItem*>& MenuBar() const { return menuBar_; }
    MenuItem* FindMenuItem(std::string_view name) const;

    // The control that has the focus (nullptr when none).
    Control* ActiveControl() const { return active_; }
    // The default button (Enter), nullptr when none.
    CommandButton* DefaultButton() const { return defaultButton_; }
    // The search or continue button of the stage the form is in (CommandButton::RunsOnEnter):
    // the only one shown and enabled, nullptr when none is or several are.
    CommandButton* StageButton() const;
    // The button that Escape clicks now, nullptr when none: the one marked as the cancel button
    // (CommandButton::SetCancel), unless a screen whose way out changes with its state answers
    // by itself. Escape and the close box click it only while it is shown and enabled.
    virtual CommandButton* CancelButton() { return cancelButton_; }

    // ---- A person's actions (event boundaries) ----
    // Runs an action as an event coming from outside: errors are reported by the host, and the
    // view is told when it is over.
    void Dispatch(const std::function<void()>& action);
    // Puts the focus on a control (a click into a field). False when it did not get there.
    bool UserFocus(Control& control);
    // A key typed while the form is active: KeyPress of the active control, then Enter runs the
    // default button and Escape the cancel button unless the handler swallowed the key; other
    // keys reach the control (typing into a text box, space on a button or check box). Enter in
    // a control other than a button runs the stage's button (StageButton), from the boxes it
    // names when it names some, even when a key filter swallowed it.
    void UserKeyPress(int key);
    // The Tab key (Shift+Tab backwards): the focus moves to the next control in tab order.
    void UserTab(bool backwards = false);
    // Pressing the mouse on a control moves the focus to it first; true when the focus got there
    // with nothing in between (no refusal, no message box), so that the release clicks it.
    bool UserMouseDown(Control& control);
    // Releasing the mouse on a control pressed with UserMouseDown.
    void UserMouseUp(Control& control, bool pressArmed);
    // Press and release: the click of a person.
    void UserClick(Control& control);
    void UserDoubleClick(Control& control);
    // The window's close box. A form without a control box has none of its own, but a desktop
    // may still draw one: it then leaves the form the way Escape does, or not at all.
    void UserClose();

    void SetObserver(FormObserver* observer) { observer_ = observer; }
    FormObserver* Observer() const { return observer_; }

    // Container.
    bool ShowsChildren() const override { return true; }
    bool EnablesChildren() const override { return true; }

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(bool& /*Cancel*/, UnloadMode /*mode*/) {}
    virtual void Form_Unload(bool& /*Cancel*/) {}

private:
    friend class Control;
    friend class Host;
    friend class CommandButton;
    friend class MenuItem;

    void Register(Control& control);
    void Register(MenuItem& item, bool topLevel);
    void Forget(const MenuItem& item);
    void SetDefaultButton(CommandButton* button);
    void SetCancelButton(CommandButton* button);
    void ForgetButton(const CommandButton& button);
    void ControlChanged(Control& control);
    void MenuChanged(MenuItem& item);
    void FormChanged();

    // Focus moves. A move `byForm` is the form's own (see LeaveStrandedControl).
    void RequestFocus(Control& control);
    bool MoveFocus(Control& target, bool byForm = false);
    bool Transition(Control& target, bool byForm);
    // The control that has the focus on the form on screen when a handler hid or disabled it, so
    // that it can no longer keep it; nullptr otherwise.
    Control* StrandedControl() const;
    // At the end of a person's action: when a handler hid or disabled the control that has the
    // focus, the focus goes on to the next control of the tab order that can take it; from a
    // button that hid itself, to the next box the clerk types in, when there is one. The control
    // left is checked then (a text box's check is held, see HeldChecks), and the focus leaves it
    // even when that check refuses; a check held for another box waits for the person's next
    // move.
    void LeaveStrandedControl();
    // The controls in tab order.
    std::vector<Control*> TabOrder() const;
    void MoveInTabOrder(Control& control, int place);
    // The next control of the tab order that can take the focus (and is `wanted`, when given).
    Control* NextInTabOrder(bool backwards,
                            const std::function<bool(const Control&)>& wanted = {}) const;
    // The next box of the tab order a clerk types in, nullptr when none can take the focus.
    Control* NextBoxInTabOrder() const;
    bool TakesTabStop(const Control& control) const;
    void FocusFirstControl();

    // Lifecycle.
    void RaiseActivate();
    bool UnloadWith(UnloadMode mode);
    void ClickButton(CommandButton& button);
    // Clicks the cancel button when it can be clicked now; false when there is none.
    bool ClickCancelButton();
    // The checks held for boxes, run where the focus already is: a control that checks clicked
    // while it has the focus, or a button run with Enter. True when nothing stopped the action (a
    // refusal sends the focus back to the box).
    bool CheckHeldInPlace();
    void RunStageButton(CommandButton& stage, Control* box);
    // Moves the focus to `control` as pressing it with the mouse does: true when the focus got
    // there with no message shown on the way (a check's message stops the click).
    bool PressOn(Control& control);
    // Runs the held check of `held`: its Validate, then `moveOn` (what the focus does meanwhile),
    // then its LostFocus. A refusal sends the focus back to the box, to be corrected, and
    // `moveOn` does not run.
    CheckOutcome RunHeldCheck(Control& held, const std::function<void()>& moveOn);

    Host* host_;
    std::string name_;
    std::string caption_;
    bool controlBox_ = true;
    bool resizable_ = false;
    std::string picture_;
    std::string icon_;
    bool loaded_ = false;
    bool visible_ = false;
    bool modal_ = false;
    bool unloading_ = false;
    bool activatedOnce_ = false;
    bool firstActivation_ = false;
    std::vector<Control*> controls_;
    std::vector<MenuItem*> menuBar_;
    std::vector<MenuItem*> menuItems_;
    Control* active_ = nullptr;
    Control* initialFocus_ = nullptr;
    Control* pendingFocus_ = nullptr;
    HeldChecks heldChecks_;
    bool inTransition_ = false;
    // Events of this form under way, nested (a modal form's events run inside one of ours).
    int eventDepth_ = 0;
    CommandButton* defaultButton_ = nullptr;
    CommandButton* cancelButton_ = nullptr;
    FormObserver* observer_ = nullptr;
};

} // namespace forms
