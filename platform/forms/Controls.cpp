/*
 * Implements the behaviour of the simple controls: how code and a person change their values, and
 * which notices and events follow. A setter stores the new value, tells the view through Changed
 * and, where the control has an event for it, raises that last, so handlers see the finished
 * state. Text edits, pastes, tab clicks and timer ticks by contrast enter through the form's
 * Dispatch and take effect only while the form is loaded. Typed keys reach ApplyKey after
 * KeyPress, and in a text box they end in the same Replace and Store steps as a paste.
 */
#include "platform/forms/Controls.h"

#include "platform/basic/Utf8.h"
#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Text.h"

#include <algorithm>

namespace forms {

namespace {

// Cuts to maxLength characters, where 0 means no limit: "ABCDE" with 3 gives "ABC". The result is
// a view into the caller's text, which must live as long as it is used.
std::u32string_view Clip(std::u32string_view text, int maxLength) {
    if (maxLength > 0 && text.size() > static_cast<std::size_t>(maxLength)) {
        return text.substr(0, static_cast<std::size_t>(maxLength));
    }
    return text;
}

} // namespace

// ---- Label ----

Label::Label(Container& parent, std::string name, int index)
    : Control(parent, std::move(name), index) {
    SetTabStop(false);
}

void Label::SetCaption(std::string caption) {
    if (caption_ != caption) {
        caption_ = std::move(caption);
        Changed();
    }
}

void Label::SetAlignment(Alignment alignment) {
    alignment_ = alignment;
    Changed();
}

void Label::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    Changed();
}

// ---- TextBox ----

TextBox::TextBox(Container& parent, std::string name, int index)
    : Control(parent, std::move(name), index) {}

// An unchanged text returns early, which keeps a held check and raises no Change. This also ends
// recursion from a Change handler that sets the text: if it turns "ab" into "AB", the nested
// Change sets "AB" again and stops here.
void TextBox::SetText(std::string_view text) {
    if (text == text_) {
        return;
    }
    text_ = std::string(text);
    selStart_ = 0;
    selLength_ = 0;
    EntryReplacedByCode();
    Changed();
    Raise(Change);
}

void TextBox::SetMaxLength(int maxLength) {
    maxLength_ = std::max(0, maxLength);
    Changed();
}

void TextBox::SetLocked(bool locked) {
    locked_ = locked;
    Changed();
}

void TextBox::SetAlignment(Alignment alignment) {
    alignment_ = alignment;
    Changed();
}

void TextBox::SetSelStart(int start) {
    // Positions count characters and not UTF-8 bytes, so "Ñandú" allows 0 to 5 although it takes 7
    // bytes.
    selStart_ = std::clamp(start, 0, CharCount(text_));
    selLength_ = 0;
    Changed();
}

void TextBox::SetSelLength(int length) {
    // The selection may not pass the end of the text: with 5 characters and the start at 3, at
    // most 2 are selected.
    selLength_ = std::clamp(length, 0, CharCount(text_) - selStart_);
    Changed();
}

// Relies on selStart_ lying within the text, as substr throws otherwise. SetText and Store, which
// change the text, keep this true by resetting or clamping the selection.
std::string TextBox::SelText() const {
    const std::u32string text = basic::ToCodePoints(text_);
    return basic::FromCodePoints(std::u32string_view(text).substr(
        static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_)));
}

// Inserting exactly what is selected leaves the text alone, so a held check survives; Replace
// still runs, to empty the selection and move the caret behind it. MaxLength is not applied to
// text from code.
void TextBox::SetSelText(std::string_view insert) {
    if (SelText() != insert) {
        EntryReplacedByCode();
    }
    std::u32string text = basic::ToCodePoints(text_);
    Replace(text, basic::ToCodePoints(insert));
}

// Puts insert in the place of the selection and the caret behind it. In "ABCD" with start 1 and
// length 2, inserting "X" gives "AXD" with the caret at 2.
void TextBox::Replace(std::u32string& text, std::u32string_view insert) {
    const auto start = static_cast<std::size_t>(std::min<int>(selStart_, text.size()));
    const auto length = std::min(static_cast<std::size_t>(selLength_), text.size() - start);
    text.replace(start, length, insert);
    Store(text, static_cast<int>(start + insert.size()));
}

// The common end of typing, edits and pastes. Unlike SetText it does not give up a held check,
// because a person's entry still has to be checked; SetSelText does that itself before coming
// here.
void TextBox::Store(std::u32string_view text, int caret) {
    std::string stored = basic::FromCodePoints(text);
    const bool changed = stored != text_;
    text_ = std::move(stored);
    selStart_ = std::clamp(caret, 0, static_cast<int>(text.size()));
    selLength_ = 0;
    // Sent even when the text is the same, since the caret or the selection may have moved.
    Changed();
    if (changed) {
        Raise(Change);
    }
}

void TextBox::ApplyKey(int key) {
    if (locked_) {
        return;
    }
    std::u32string text = basic::ToCodePoints(text_);
    if (key == vbKeyBack) {
        if (selLength_ == 0) {
            if (selStart_ == 0) {
                return;
            }
            // Without a selection, Backspace selects the character before the caret, so that
            // Replace deletes it like any selected text.
            --selStart_;
            selLength_ = 1;
        }
        Replace(text, {});
        return;
    }
    const auto code = static_cast<char32_t>(key);
    if (key < 0 || !IsWindows1252Char(code)) {
        return;
    }
    // The length after typing, with the selected characters gone. In a box limited to 10 and
    // holding 10, a key is refused with nothing selected (11) but accepted with 2 selected (9).
    const int length = static_cast<int>(text.size()) - selLength_ + 1;
    if (maxLength_ > 0 && length > maxLength_) {
        return;
    }
    Replace(text, std::u32string_view(&code, 1));
}

void TextBox::UserEdit(std::string_view edited, int caret) {
    if (locked_ || !OwnerForm().IsLoaded()) {
        // The view may already show the refused edit; this notice lets it go back to the stored
        // text.
        Changed();
        return;
    }
    // The lambda captures the arguments by reference, so Dispatch has to run it before returning.
    OwnerForm().Dispatch([&] {
        const std::u32string kept = Windows1252Chars(edited);
        Store(Clip(kept, maxLength_), caret);
    });
}

void TextBox::UserPaste(std::string_view pasted) {
    if (locked_ || !OwnerForm().IsLoaded()) {
        Changed();
        return;
    }
    OwnerForm().Dispatch([&] {
        std::u32string kept;
        for (const char32_t c : basic::ToCodePoints(pasted)) {
            int key = static_cast<int>(c);
            if (key < ' ') {
                continue; // a line break is no Enter, a tab no Tab
            }
            // The handler gets the key by reference and may change it. A key set to 0 fails the
            // test below and is left out.
            Raise(KeyPress, key);
            if (key >= ' ' && IsWindows1252Char(static_cast<char32_t>(key))) {
                kept += static_cast<char32_t>(key);
            }
        }
        // Read only after the KeyPress handlers have run, since they may have changed the text or
        // the selection.
        std::u32string text = basic::ToCodePoints(text_);
        if (maxLength_ > 0) {
            // The selected characters make room: with a limit of 10, 8 characters and 3 of them
            // selected, 5 fit. A longer text set by code can make this negative, hence the floor
            // of 0 below.
            const int room = maxLength_ - (static_cast<int>(text.size()) - selLength_);
            kept.resize(std::min(kept.size(), static_cast<std::size_t>(std::max(0, room))));
        }
        // Like refused keys, a paste of which nothing passes leaves the box as it was.
        if (!kept.empty()) {
            Replace(text, kept);
        }
    });
}

// Clamps the start first, because the room for the length depends on it: in 5 characters, start 4
// and length 9 select 1. The view is not notified.
void TextBox::UserSelect(int start, int length) {
    const int count = CharCount(text_);
    selStart_ = std::clamp(start, 0, count);
    selLength_ = std::clamp(length, 0, count - selStart_);
}

// ---- CommandButton ----

CommandButton::CommandButton(Container& parent, std::string name, int index)
    : Control(parent, std::move(name), index) {}

// Lets the form drop its pointers to this button while it is still a complete CommandButton; the
// base destructor runs afterwards.
CommandButton::~CommandButton() {
    OwnerForm().ForgetButton(*this);
}

void CommandButton::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Changed();
}

void CommandButton::SetPicture(std::string picture) {
    picture_ = std::move(picture);
    Changed();
}

bool CommandButton::Default() const {
    return OwnerForm().DefaultButton() == this;
}

void CommandButton::SetDefault(bool isDefault) {
    if (isDefault) {
        OwnerForm().SetDefaultButton(this);
    } else if (Default()) {
        // Reached only when this button holds the role, so clearing it here cannot take the role
        // from another button.
        OwnerForm().SetDefaultButton(nullptr);
    }
    Changed();
}

bool CommandButton::Cancel() const {
    return OwnerForm().CancelButton() == this;
}

void CommandButton::SetCancel(bool isCancel) {
    if (isCancel) {
        OwnerForm().SetCancelButton(this);
    } else if (Cancel()) {
        OwnerForm().SetCancelButton(nullptr);
    }
}

void CommandButton::DoClick() {
    RaiseClick();
}

namespace {

// A caption without its access-key marks and outer blanks.
std::string Plain(std::string_view text) {
    std::string plain;
    for (const char c : text) {
        if (c != '&') {
            plain += c;
        }
    }
    const auto first = plain.find_first_not_of(' ');
    // A text of blanks or marks alone ends here, as substr would throw on npos. Otherwise " &Salir
    // " becomes "Salir".
    if (first == std::string::npos) {
        return {};
    }
    return plain.substr(first, plain.find_last_not_of(' ') - first + 1);
}

// "Cancelar" may begin a longer text, so "Cancelar Cambios y Salir" counts, while "Salir" must be
// the whole text. Capitals matter.
bool SaysCancelOrLeave(std::string_view text) {
    const std::string plain = Plain(text);
    return plain.starts_with("Cancelar") || plain == "Salir";
}

} // namespace

void CommandButton::SetRunsOnEnter(bool runs, std::vector<const Control*> onlyFrom) {
    runsOnEnter_ = runs;
    runsOnEnterFrom_ = std::move(onlyFrom);
}

// Compares addresses only and never looks into the listed controls. With an empty list a null box
// passes too; with a filled list it passes only if null is listed.
bool CommandButton::RunsOnEnterFrom(const Control* box) const {
    if (!runsOnEnter_) {
        return false;
    }
    return runsOnEnterFrom_.empty() || std::find(runsOnEnterFrom_.begin(), runsOnEnterFrom_.end(),
                                                 box) != runsOnEnterFrom_.end();
}

// Worked out on each call, so a new caption, picture or tooltip also changes whether the button
// causes validation, unless SetCausesValidation has fixed that.
bool CommandButton::CancelsOrLeaves() const {
    return picture_ == "cancelar" || picture_ == "salir" || SaysCancelOrLeave(caption_) ||
           SaysCancelOrLeave(ToolTipText());
}

void CommandButton::ApplyKey(int key) {
    if (key == vbKeySpace) {
        OwnerForm().ClickButton(*this);
    }
}

// ---- CheckBox ----

CheckBox::CheckBox(Container& parent, std::string name, int index)
    : Control(parent, std::move(name), index) {}

void CheckBox::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Changed();
}

void CheckBox::SetValue(int value) {
    if (value < vbUnchecked || value > vbGrayed) {
        throw RuntimeError(380, "Valor de propiedad no válido");
    }
    if (value == value_) {
        return;
    }
    value_ = value;
    Changed();
    RaiseClick();
}

// A grayed box becomes checked, like an unchecked one. SetValue raises Click, so this override
// must not raise it again.
void CheckBox::ClickedByUser() {
    SetValue(value_ == vbChecked ? vbUnchecked : vbChecked);
}

void CheckBox::ApplyKey(int key) {
    if (key == vbKeySpace) {
        ClickedByUser();
    }
}

// ---- OptionButton ----

OptionButton::OptionButton(Container& parent, std::string name, int index)
    : Control(parent, std::move(name), index) {}

void OptionButton::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Changed();
}

// The Kind test is what makes the downcast valid. The button must still have its container,
// because Parent() dereferences the pointer.
std::vector<OptionButton*> OptionButton::Group() const {
    std::vector<OptionButton*> group;
    for (Control* sibling : Parent().Children()) {
        if (sibling != this && sibling->Kind() == ControlKind::OptionButton) {
            group.push_back(static_cast<OptionButton*>(sibling));
        }
    }
    return group;
}

void OptionButton::SetValue(bool value) {
    if (value == value_) {
        return;
    }
    value_ = value;
    Changed();
    // Clearing a button touches no other and raises no Click, so a group may end up with none set.
    if (!value) {
        return;
    }
    for (OptionButton* other : Group()) {
        if (other->value_) {
            // Written directly, so the others notify the view without running their setters. This
            // button's Click comes after the loop, when it is the one left set.
            other->value_ = false;
            other->Changed();
        }
    }
    RaiseClick();
}

void OptionButton::ClickedByUser() {
    SetValue(true);
}

void OptionButton::ApplyKey(int key) {
    if (key == vbKeySpace) {
        SetValue(true);
    }
}

// ---- Frame ----

Frame::Frame(Container& parent, std::string name, int index)
    : Control(parent, std::move(name), index), Container(parent.OwnerForm()) {}

void Frame::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Control::Changed();
}

void Frame::SetBorder(bool border) {
    border_ = border;
    Control::Changed();
}

// ---- TabContainer ----

TabPage::TabPage(TabContainer& tabs, int index)
    : Container(tabs.OwnerForm()), tabs_(&tabs), index_(index) {}

bool TabPage::ShowsChildren() const {
    return tabs_->EffectivelyVisible() && tabs_->Tab() == index_;
}

// Does not look at the current tab: controls on a page behind stay enabled, and it is
// ShowsChildren that keeps them from taking the focus.
bool TabPage::EnablesChildren() const {
    return tabs_->EffectivelyEnabled();
}

TabContainer::TabContainer(Container& parent, std::string name, std::vector<std::string> captions,
                           int index)
    : Control(parent, std::move(name), index), captions_(std::move(captions)) {
    // Builds one page per caption, so pages_ and captions_ have the same length and one checked
    // index fits both.
    for (std::size_t page = 0; page < captions_.size(); ++page) {
        pages_.push_back(std::make_unique<TabPage>(*this, static_cast<int>(page)));
    }
}

TabPage& TabContainer::Page(int tab) const {
    if (tab < 0 || tab >= Tabs()) {
        throw RuntimeError(380, "Valor de propiedad no válido");
    }
    return *pages_[static_cast<std::size_t>(tab)];
}

const std::string& TabContainer::TabCaption(int tab) const {
    return captions_[static_cast<std::size_t>(Page(tab).PageIndex())];
}

void TabContainer::SetTabCaption(int tab, std::string caption) {
    captions_[static_cast<std::size_t>(Page(tab).PageIndex())] = std::move(caption);
    Changed();
}

void TabContainer::SetTab(int tab) {
    // Called for its range check alone: a wrong tab throws before anything changes.
    Page(tab);
    if (tab == tab_) {
        return;
    }
    tab_ = tab;
    Changed();
    RaiseClick();
}

void TabContainer::UserSelectTab(int tab) {
    Form& form = OwnerForm();
    // A wrong tab from the view is ignored here, where SetTab would throw.
    if (!form.IsLoaded() || tab < 0 || tab >= Tabs()) {
        return;
    }
    form.Dispatch([&] {
        if (EffectivelyEnabled()) {
            SetTab(tab);
        } else {
            // The view may already show the clicked tab, so it is told to return to the current
            // one.
            Changed();
        }
    });
}

// ---- Timer ----

Timer::Timer(Container& parent, std::string name, int index)
    : Control(parent, std::move(name), index) {
    SetTabStop(false);
}

void Timer::SetInterval(int milliseconds) {
    // A negative interval becomes 0, which stops the timer, since Running needs more than 0.
    interval_ = std::max(0, milliseconds);
    Changed();
}

void Timer::UserTick() {
    Form& form = OwnerForm();
    if (!form.IsLoaded()) {
        return;
    }
    form.Dispatch([&] {
        // Tested inside Dispatch, so that a timer stopped by the time the tick is handled stays
        // silent.
        if (Running() && Tick) {
            Tick();
        }
    });
}

// ---- ProgressBar ----

ProgressBar::ProgressBar(Container& parent, std::string name, int index)
    : Control(parent, std::move(name), index) {
    SetTabStop(false);
}

void ProgressBar::SetRange(int min, int max) {
    if (min >= max) {
        throw RuntimeError(380, "Valor de propiedad no válido");
    }
    min_ = min;
    max_ = max;
    // Pulls the value into the new range instead of failing: a value of 80 becomes 50 after
    // SetRange(0, 50).
    value_ = std::clamp(value_, min_, max_);
    Changed();
}

void ProgressBar::SetValue(int value) {
    if (value < min_ || value > max_) {
        throw RuntimeError(380, "Valor de propiedad no válido");
    }
    value_ = value;
    Changed();
}

// ---- Image ----

Image::Image(Container& parent, std::string name, int index)
    : Control(parent, std::move(name), index) {
    SetTabStop(false);
}

// Only stores the path; no file is opened here, so a wrong path raises no error at this point.
void Image::SetPicture(std::string path) {
    picture_ = std::move(path);
    Changed();
}

void Image::SetStretch(bool stretch) {
    stretch_ = stretch;
    Changed();
}

} // namespace forms
