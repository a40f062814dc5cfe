#include "platform/forms/Form.h"

#include "platform/forms/Controls.h"
#include "platform/forms/CountScope.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Menu.h"

#include <algorithm>

namespace forms {

namespace {

// A focus move that a LostFocus handler bounces back and forth ends after this many rounds.
constexpr int kMaxFocusRounds = 16;

bool Usable(const Control& control) {
    return control.EffectivelyEnabled() && control.EffectivelyVisible();
}

class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

} // namespace

Form::Form(Host& host, std::string name, std::string caption)
    : Container(*this), host_(&host), name_(std::move(name)), caption_(std::move(caption)) {
    if (caption_.empty()) {
        caption_ = name_;
    }
}

Form::~Form() {
    host_->NotifyFormDestroyed(*this);
}

void Form::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    FormChanged();
}

void Form::SetControlBox(bool controlBox) {
    controlBox_ = controlBox;
    FormChanged();
}

void Form::SetResizable(bool resizable) {
    resizable_ = resizable;
    FormChanged();
}

void Form::SetPicture(std::string path) {
    picture_ = std::move(path);
    FormChanged();
}

void Form::SetIcon(std::string path) {
    icon_ = std::move(path);
    FormChanged();
}

// ---- Lifecycle ----

void Form::Load() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    activatedOnce_ = false;
    FormChanged();
    Form_Load();
}

void Form::ShowModal() {
    if (host_->Ended()) {
        throw ProgramEnd{host_->ExitCode()};
    }
    if (visible_) {
        throw RuntimeError(400, "El formulario ya está a la vista; no se puede mostrar en forma "
                                "modal");
    }
    Form* owner = host_->ActiveForm();
    Load();
    if (!loaded_) {
        return;
    }
    visible_ = true;
    modal_ = true;
    host_->NoteInterruption();
    FormChanged();
    try {
        host_->RunModal(*this);
    } catch (...) {
        modal_ = false;
        throw;
    }
    modal_ = false;
    if (visible_) {
        // The window went away by other means than Hide or Unload.
        visible_ = false;
        host_->NotifyFormClosed(*this);
        FormChanged();
    }
    if (host_->Ended()) {
        throw ProgramEnd{host_->ExitCode()};
    }
    if (owner != nullptr && owner != this && owner->loaded_ && owner->visible_) {
        host_->NotifyFormActivated(*owner);
    }
}

void Form::Show() {
    if (host_->Ended()) {
        throw ProgramEnd{host_->ExitCode()};
    }
    Load();
    if (!loaded_ || visible_) {
        return;
    }
    visible_ = true;
    FormChanged();
    host_->ShowModeless(*this);
}

void Form::Hide() {
    Load();
    if (!visible_) {
        return;
    }
    visible_ = false;
    heldChecks_.Clear();
    host_->NotifyFormClosed(*this);
    FormChanged();
}

bool Form::Unload() {
    return UnloadWith(UnloadMode::FormCode);
}

bool Form::UnloadWith(UnloadMode mode) {
    if (!loaded_) {
        return true;
    }
    if (unloading_) {
        // Unload asked again from the form's own QueryUnload or Unload handler.
        return false;
    }
    bool cancel = false;
    {
        FlagScope unloading(unloading_);
        Form_QueryUnload(cancel, mode);
        if (!cancel) {
            Form_Unload(cancel);
        }
    }
    if (cancel) {
        return false;
    }
    loaded_ = false;
    visible_ = false;
    activatedOnce_ = false;
    active_ = nullptr;
    initialFocus_ = nullptr;
    pendingFocus_ = nullptr;
    heldChecks_.Clear();
    host_->NotifyFormClosed(*this);
    FormChanged();
    return true;
}

void Form::RaiseActivate() {
    firstActivation_ = !activatedOnce_;
    activatedOnce_ = true;
    try {
        Form_Activate();
    } catch (...) {
        firstActivation_ = false;
        throw;
    }
    firstActivation_ = false;
    if (loaded_ && visible_ && active_ == nullptr) {
        FocusFirstControl();
    }
}

void Form::FocusFirstControl() {
    Control* first = initialFocus_;
    initialFocus_ = nullptr;
    if (first == nullptr || !first->CanHaveFocus()) {
        first = NextInTabOrder(false);
    }
    if (first != nullptr) {
        MoveFocus(*first);
    }
}

MsgBoxResult Form::MsgBox(std::string_view text, MsgBoxStyle style, std::string_view title) {
    return host_->MsgBox(text, style, title);
}

// ---- Registry ----

void Form::Register(Control& control) {
    control.tabIndex_ = static_cast<int>(controls_.size());
    controls_.push_back(&control);
}

void Form::Register(MenuItem& item, bool topLevel) {
    if (topLevel) {
        menuBar_.push_back(&item);
    }
    menuItems_.push_back(&item);
}

void Form::Forget(const MenuItem& item) {
    std::erase(menuBar_, &item);
    std::erase(menuItems_, &item);
}

Control* Form::FindControl(std::string_view name, int index) const {
    for (Control* control : controls_) {
        if (control->Name() == name && control->Index() == index) {
            return control;
        }
    }
    return nullptr;
}

MenuItem* Form::FindMenuItem(std::string_view name) const {
    for (MenuItem* item : menuItems_) {
        if (!item->Name().empty() && item->Name() == name) {
            return item;
        }
    }
    return nullptr;
}

void Form::SetDefaultButton(CommandButton* button) {
    CommandButton* previous = defaultButton_;
    defaultButton_ = button;
    if (previous != nullptr && previous != button) {
        ControlChanged(*previous);
    }
}

void Form::SetCancelButton(CommandButton* button) {
    cancelButton_ = button;
}

CommandButton* Form::StageButton() const {
    CommandButton* found = nullptr;
    for (Control* control : controls_) {
        if (control->Kind() != ControlKind::CommandButton || !Usable(*control) ||
            !static_cast<CommandButton*>(control)->RunsOnEnter()) {
            continue;
        }
        if (found != nullptr) {
            return nullptr; // two stages' buttons at once: Enter cannot tell which
        }
        found = static_cast<CommandButton*>(control);
    }
    return found;
}

void Form::ForgetButton(const CommandButton& button) {
    if (defaultButton_ == &button) {
        defaultButton_ = nullptr;
    }
    if (cancelButton_ == &button) {
        cancelButton_ = nullptr;
    }
}

void Form::ControlChanged(Control& control) {
    if (observer_ != nullptr) {
        observer_->ControlChanged(control);
    }
}

void Form::MenuChanged(MenuItem& item) {
    if (observer_ != nullptr) {
        observer_->MenuChanged(item);
    }
}

void Form::FormChanged() {
    if (observer_ != nullptr) {
        observer_->FormChanged();
    }
}

// ---- Focus ----

void Form::RequestFocus(Control& control) {
    if (!loaded_ || !visible_) {
        // Not on screen yet: the focus starts there when the form is shown.
        initialFocus_ = &control;
        return;
    }
    if (!control.CanHaveFocus()) {
        return;
    }
    MoveFocus(control);
}

bool Form::MoveFocus(Control& target, bool byForm) {
    if (inTransition_) {
        pendingFocus_ = &target;
        return false;
    }
    Control* next = &target;
    for (int round = 0; next != nullptr && round < kMaxFocusRounds; ++round) {
        pendingFocus_ = nullptr;
        // A move asked by a handler on the way is the form's code, no longer the form's own move.
        Transition(*next, byForm && round == 0);
        next = pendingFocus_;
    }
    pendingFocus_ = nullptr;
    return active_ == &target;
}

bool Form::Transition(Control& target, bool byForm) {
    if (active_ == &target) {
        return !target.CausesValidation() || CheckHeldInPlace();
    }
    if (!target.CanHaveFocus()) {
        return false;
    }
    FlagScope moving(inTransition_);
    Control* leaving = active_;
    // A control that a handler hid or disabled cannot keep the focus, whatever its check says.
    const bool stranded = leaving != nullptr && !leaving->CanHaveFocus();
    // The control whose check (Validate, then LostFocus) this move runs, if any, the box whose
    // held check it runs, and the one that only hears that it lost the focus.
    Control* checked = nullptr;
    Control* held = nullptr;
    Control* told = nullptr;
    if (leaving == nullptr) {
        // Nothing is left.
    } else if (stranded && leaving->Kind() == ControlKind::TextBox && leaving->CausesValidation()) {
        // A box hidden or disabled with the focus (Escape ran Cancelar where the focus was): its
        // check is held as when the focus goes to Cancelar.
        heldChecks_.Hold(*leaving);
    } else if (!leaving->CausesValidation()) {
        told = leaving;
    } else if (target.CausesValidation() || stranded) {
        checked = leaving;
    } else {
        heldChecks_.Hold(*leaving); // checked when the focus reaches a control that checks
    }
    if (target.CausesValidation()) {
        heldChecks_.GiveUp(target); // back in the box: it is checked when it is left again
        // A box that cannot take the focus now (disabled or hidden) keeps its check waiting, so
        // that it runs once the box can be corrected; the form's own move leaves it for the
        // person's next move.
        if (!byForm) {
            held = heldChecks_.TakeReady(&target);
        }
    }
    if (checked != nullptr) {
        bool cancel = false;
        checked->Raise(checked->Validate, cancel);
        if (cancel && !stranded) {
            return false;
        }
    }
    const auto moveOn = [&] {
        // The focus has moved by the time the control left hears of it, as on Windows.
        active_ = &target;
        if (observer_ != nullptr) {
            observer_->FocusChanged();
        }
        for (Control* left : {told, checked}) {
            if (left != nullptr) {
                left->Raise(left->LostFocus);
            }
        }
    };
    if (held == nullptr) {
        moveOn();
    } else if (RunHeldCheck(*held, moveOn) == CheckOutcome::Refused) {
        return false; // the focus goes back to the held box
    }
    target.FocusReceived();
    target.Raise(target.GotFocus);
    return true;
}

Control* Form::StrandedControl() const {
    if (!loaded_ || !visible_ || active_ == nullptr || active_->CanHaveFocus()) {
        return nullptr;
    }
    return active_;
}

void Form::LeaveStrandedControl() {
    for (int round = 0; round < kMaxFocusRounds && StrandedControl() != nullptr; ++round) {
        Control* next = nullptr;
        if (active_->Kind() == ControlKind::CommandButton) {
            next = NextBoxInTabOrder(); // the button opened the next stage: its first box
        }
        if (next == nullptr) {
            next = NextInTabOrder(false);
        }
        if (next == nullptr) {
            return;
        }
        MoveFocus(*next, true);
    }
}

bool Form::TakesTabStop(const Control& control) const {
    if (!control.TabStop() || !control.CanHaveFocus()) {
        return false;
    }
    // Within an option group the Tab key stops at the chosen option only.
    if (control.Kind() == ControlKind::OptionButton) {
        const auto& option = static_cast<const OptionButton&>(control);
        if (!option.Value()) {
            for (const OptionButton* other : option.Group()) {
                if (other->Value() && other->CanHaveFocus()) {
                    return false;
                }
            }
        }
    }
    return true;
}

Control* Form::NextBoxInTabOrder() const {
    return NextInTabOrder(false, [](const Control& control) {
        const ControlKind kind = control.Kind();
        return kind == ControlKind::TextBox || kind == ControlKind::ComboBox ||
               kind == ControlKind::DataCombo || kind == ControlKind::DatePicker;
    });
}

std::vector<Control*> Form::TabOrder() const {
    std::vector<Control*> order = controls_;
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->TabIndex() < b->TabIndex();
    });
    return order;
}

void Form::MoveInTabOrder(Control& control, int place) {
    std::vector<Control*> order = TabOrder();
    std::erase(order, &control);
    const auto at = static_cast<std::size_t>(std::clamp(place, 0, static_cast<int>(order.size())));
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), &control);
    for (std::size_t index = 0; index < order.size(); ++index) {
        order[index]->tabIndex_ = static_cast<int>(index);
    }
}

Control* Form::NextInTabOrder(bool backwards,
                              const std::function<bool(const Control&)>& wanted) const {
    std::vector<Control*> order = TabOrder();
    if (backwards) {
        std::reverse(order.begin(), order.end());
    }
    const auto count = order.size();
    std::size_t start = 0;
    if (active_ != nullptr) {
        auto found = std::find(order.begin(), order.end(), active_);
        start = static_cast<std::size_t>(found - order.begin()) + 1;
    }
    for (std::size_t step = 0; step < count; ++step) {
        Control* candidate = order[(start + step) % count];
        if (candidate != active_ && TakesTabStop(*candidate) && (!wanted || wanted(*candidate))) {
            return candidate;
        }
    }
    return nullptr;
}

// ---- A person's actions ----

void Form::Dispatch(const std::function<void()>& action) {
    {
        CountScope event(eventDepth_);
        host_->Guard(action);
        if (eventDepth_ == 1) {
            host_->Guard([this] { LeaveStrandedControl(); });
        }
    }
    if (observer_ != nullptr) {
        observer_->EventFinished();
    }
}

bool Form::UserFocus(Control& control) {
    bool arrived = false;
    if (!loaded_ || !visible_) {
        return false;
    }
    Dispatch([&] { arrived = MoveFocus(control); });
    return arrived;
}

void Form::UserKeyPress(int key) {
    if (!loaded_) {
        return;
    }
    Dispatch([&] {
        Control* control = active_;
        int code = key;
        if (control != nullptr) {
            control->Raise(control->KeyPress, code);
        }
        if (code == vbKeyReturn) {
            if (control != nullptr && control->Kind() == ControlKind::CommandButton &&
                Usable(*control)) {
                ClickButton(static_cast<CommandButton&>(*control));
                return;
            }
            if (defaultButton_ != nullptr && Usable(*defaultButton_)) {
                ClickButton(*defaultButton_);
                return;
            }
        }
        if (key == vbKeyReturn &&
            (control == nullptr || control->Kind() != ControlKind::CommandButton)) {
            CommandButton* stage = StageButton();
            if (stage != nullptr && stage->RunsOnEnterFrom(control)) {
                RunStageButton(*stage, control);
                return;
            }
        }
        if (code == 0) {
            return;
        }
        if (code == vbKeyEscape && ClickCancelButton()) {
            return;
        }
        if (control != nullptr && Usable(*control)) {
            control->ApplyKey(code);
        }
    });
}

void Form::UserTab(bool backwards) {
    if (!loaded_ || !visible_) {
        return;
    }
    Dispatch([&] {
        if (Control* next = NextInTabOrder(backwards)) {
            MoveFocus(*next);
        }
    });
}

bool Form::UserMouseDown(Control& control) {
    bool armed = false;
    if (!loaded_ || !visible_) {
        return false;
    }
    Dispatch([&] {
        if (!Usable(control)) {
            return;
        }
        if (!control.Focusable()) {
            armed = true;
            return;
        }
        armed = PressOn(control);
    });
    return armed;
}

void Form::UserMouseUp(Control& control, bool pressArmed) {
    if (!pressArmed || !loaded_) {
        return;
    }
    Dispatch([&] {
        if (Usable(control) && (!control.Focusable() || active_ == &control)) {
            control.ClickedByUser();
        }
    });
}

void Form::UserClick(Control& control) {
    UserMouseUp(control, UserMouseDown(control));
}

void Form::UserDoubleClick(Control& control) {
    if (!loaded_) {
        return;
    }
    Dispatch([&] {
        if (Usable(control) && control.DblClick) {
            control.DblClick();
        }
    });
}

void Form::UserClose() {
    if (!loaded_) {
        return;
    }
    if (!controlBox_) {
        Dispatch([&] { ClickCancelButton(); });
        return;
    }
    Dispatch([&] { UnloadWith(UnloadMode::FormControlMenu); });
}

// Enter in a box runs the stage's button as the clerk's click on it would: the box is left first,
// so its check and what it does when left (a plate box that brings back a held entry) run before
// the button, and a refused box keeps the focus with the button not run. When the button is still
// there after its work, the focus goes back to the box, where the clerk goes on typing.
void Form::RunStageButton(CommandButton& stage, Control* box) {
    if (!PressOn(stage)) {
        return;
    }
    stage.ClickedByUser();
    if (box != nullptr && active_ == &stage && box->CanHaveFocus()) {
        MoveFocus(*box);
    }
}

bool Form::PressOn(Control& control) {
    const auto interruptions = host_->Interruptions();
    return MoveFocus(control) && host_->Interruptions() == interruptions;
}

void Form::ClickButton(CommandButton& button) {
    if (button.CausesValidation() && !CheckHeldInPlace()) {
        return;
    }
    button.DoClick();
}

bool Form::ClickCancelButton() {
    CommandButton* cancel = CancelButton();
    if (cancel == nullptr || !Usable(*cancel)) {
        return false;
    }
    ClickButton(*cancel);
    return true;
}

bool Form::CheckHeldInPlace() {
    while (Control* held = heldChecks_.TakeReady(active_)) {
        if (RunHeldCheck(*held, [] {}) != CheckOutcome::Passed) {
            return false;
        }
    }
    return true;
}

CheckOutcome Form::RunHeldCheck(Control& held, const std::function<void()>& moveOn) {
    const auto interruptions = host_->Interruptions();
    bool cancel = false;
    held.Raise(held.Validate, cancel);
    if (cancel) {
        // The refused box gets the focus back, to be corrected (once the move under way is over).
        MoveFocus(held);
        return CheckOutcome::Refused;
    }
    moveOn();
    held.Raise(held.LostFocus);
    return host_->Interruptions() == interruptions ? CheckOutcome::Passed
                                                   : CheckOutcome::Interrupted;
}

} // namespace forms
