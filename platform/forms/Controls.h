#pragma once
// The simple controls: labels, text boxes, buttons, check and option buttons, frames, tab
// containers, timers, progress bars and images. Properties are read with their name
// (Text(), Caption(), Value()) and written with Set...; setting a property from code raises the
// events the handlers expect then (Text raises Change, a check box's Value raises Click).

#include "platform/forms/Control.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

enum class Alignment { Left, Right, Center };

class Label : public Control {
public:
    Label(Container& parent, std::string name, int index = -1);
    ControlKind Kind() const override { return ControlKind::Label; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    Alignment TextAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);

private:
    std::string caption_;
    Alignment alignment_ = Alignment::Left;
    bool wordWrap_ = false;
};

class TextBox : public Control {
public:
    TextBox(Container& parent, std::string name, int index = -1);
    ControlKind Kind() const override { return ControlKind::TextBox; }
    bool Focusable() const override { return true; }

    const std::string& Text() const { return text_; }
    // Raises Change when the text differs; the caret goes to the start.
    void SetText(std::string_view text);
    // Characters a person may type; 0 means no limit. Code may set a longer text.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength);
    // A locked box shows its text but a person cannot change it.
    bool Locked() const { return locked_; }
    void SetLocked(bool locked);
    Alignment TextAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);

    // Selection, in characters. Setting SelStart empties the selection.
    int SelStart() const { return selStart_; }
    void SetSelStart(int start);
    int SelLength() const { return selLength_; }
    void SetSelLength(int length);
    std::string SelText() const;
    // Replaces the selection (raises Change).
    void SetSelText(std::string_view text);

    std::function<void()> Change;

    // An edit a person made without typing keys (pasting, cutting, the Delete key): the new
    // text, of which characters Windows-1252 cannot hold are dropped and what passes MaxLength is
    // cut; the caret goes to `caret`. Raises Change when the text changed.
    void UserEdit(std::string_view text, int caret);
    // A person pasted or dropped text into the box: each character goes through KeyPress as if
    // typed (a key rule leaves out what it refuses and changes what it changes, capitals for
    // instance), line breaks and other control characters are left out, and what passes
    // replaces the selection at once, cut to MaxLength (one Change); when nothing passes the box
    // stays as it was.
    void UserPaste(std::string_view text);
    // A person moved the caret or the selection (no event).
    void UserSelect(int start, int length);

protected:
    void ApplyKey(int key) override;

private:
    void Replace(std::u32string& text, std::u32string_view insert);
    void Store(std::u32string_view text, int caret);

    std::string text_;
    int maxLength_ = 0;
    bool locked_ = false;
    Alignment alignment_ = Alignment::Left;
    int selStart_ = 0;
    int selLength_ = 0;
};

class CommandButton : public Control {
public:
    CommandButton(Container& parent, std::string name, int index = -1);
    ~CommandButton() override;
    ControlKind Kind() const override { return ControlKind::CommandButton; }
    bool Focusable() const override { return true; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // A picture button shows a picture: a picture file, or one of the standard pictures
    // "aceptar", "cancelar", "salir", "imprimir", "buscar", "agregar", "eliminar", "modificar".
    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string picture);
    // Enter runs the default button, Escape the cancel button; one of each per form.
    bool Default() const;
    void SetDefault(bool isDefault);
    bool Cancel() const;
    void SetCancel(bool isCancel);

    // The search or continue button of a stage of the form (Buscar, "Continuar >>"): Enter in
    // any other control of the form runs it while it is the form's only such button shown and
    // enabled, also when that control's key filter discards the Enter character. Never a button
    // that writes or prints (Aceptar of a payment, a deregistration, a correction or an undo,
    // Imprimir of a slip), so that a second Enter records nothing; the one exception, the
    // instalment receipt's Imprimir, runs from its plate box only (`onlyFrom`: the boxes Enter
    // runs it from; empty: every control of the form).
    bool RunsOnEnter() const { return runsOnEnter_; }
    void SetRunsOnEnter(bool runs, std::vector<const Control*> onlyFrom = {});
    // Whether Enter in `box` (nullptr: no control has the focus) runs this stage button.
    bool RunsOnEnterFrom(const Control* box) const;

    // Value = True from code: raises Click without moving the focus.
    void DoClick();

    // A button that cancels or leaves the form: the picture "cancelar" or "salir", or a caption
    // or tooltip that says so ("Cancelar", "Cancelar Cambios y Salir", "Salir"). Moving the focus
    // onto it does not check the box left, so that a refused entry cannot keep the form open.
    bool CancelsOrLeaves() const;

protected:
    void ApplyKey(int key) override;
    bool CausesValidationByDefault() const override { return !CancelsOrLeaves(); }

private:
    std::string caption_;
    std::string picture_;
    bool runsOnEnter_ = false;
    std::vector<const Control*> runsOnEnterFrom_;
};

inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

class CheckBox : public Control {
public:
    CheckBox(Container& parent, std::string name, int index = -1);
    ControlKind Kind() const override { return ControlKind::CheckBox; }
    bool Focusable() const override { return true; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // vbUnchecked, vbChecked or vbGrayed. Setting a different value raises Click.
    int Value() const { return value_; }
    void SetValue(int value);
    bool Checked() const { return value_ == vbChecked; }
    void SetChecked(bool checked) { SetValue(checked ? vbChecked : vbUnchecked); }

protected:
    void ApplyKey(int key) override;
    void ClickedByUser() override;

private:
    std::string caption_;
    int value_ = vbUnchecked;
};

// Option buttons of one container form a group: setting one clears the others.
class OptionButton : public Control {
public:
    OptionButton(Container& parent, std::string name, int index = -1);
    ControlKind Kind() const override { return ControlKind::OptionButton; }
    bool Focusable() const override { return true; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    bool Value() const { return value_; }
    // Setting True clears the others of the group and raises Click (when it was not set).
    void SetValue(bool value);
    // The other option buttons of the same container.
    std::vector<OptionButton*> Group() const;

protected:
    void ApplyKey(int key) override;
    void ClickedByUser() override;

private:
    std::string caption_;
    bool value_ = false;
};

// A frame groups controls: it is shown, hidden, enabled or disabled as one.
class Frame : public Control, public Container {
public:
    Frame(Container& parent, std::string name, int index = -1);
    ControlKind Kind() const override { return ControlKind::Frame; }
    using Control::OwnerForm;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // A borderless frame only groups; it draws nothing.
    bool Border() const { return border_; }
    void SetBorder(bool border);

    bool ShowsChildren() const override { return EffectivelyVisible(); }
    bool EnablesChildren() const override { return EffectivelyEnabled(); }

private:
    std::string caption_;
    bool border_ = true;
};

class TabContainer;

// One page of a tab container; its controls show only while it is the current tab.
class TabPage : public Container {
public:
    TabPage(TabContainer& tabs, int index);
    TabContainer& Tabs() const { return *tabs_; }
    int PageIndex() const { return index_; }
    bool ShowsChildren() const override;
    bool EnablesChildren() const override;

private:
    TabContainer* tabs_;
    int index_;
};

// A tabbed panel: pages with captions, one shown at a time. Changing the tab raises Click.
class TabContainer : public Control {
public:
    TabContainer(Container& parent, std::string name, std::vector<std::string> captions,
                 int index = -1);
    ControlKind Kind() const override { return ControlKind::TabContainer; }
    bool Focusable() const override { return true; }

    int Tabs() const { return static_cast<int>(pages_.size()); }
    TabPage& Page(int tab) const;
    const std::string& TabCaption(int tab) const;
    void SetTabCaption(int tab, std::string caption);
    // The tab in front.
    int Tab() const { return tab_; }
    void SetTab(int tab);

    // A person clicked a tab.
    void UserSelectTab(int tab);

private:
    std::vector<std::unique_ptr<TabPage>> pages_;
    std::vector<std::string> captions_;
    int tab_ = 0;
};

// A timer: while enabled with an interval above 0, it raises Tick every Interval milliseconds
// (the Qt view drives it; tests tick it by hand).
class Timer : public Control {
public:
    Timer(Container& parent, std::string name, int index = -1);
    ControlKind Kind() const override { return ControlKind::Timer; }

    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    bool Running() const { return Enabled() && interval_ > 0; }

    std::function<void()> Tick;

    // One interval has passed (an event boundary); nothing happens while the timer is stopped.
    void UserTick();

private:
    int interval_ = 0;
};

class ProgressBar : public Control {
public:
    ProgressBar(Container& parent, std::string name, int index = -1);
    ControlKind Kind() const override { return ControlKind::ProgressBar; }

    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max);
    int Value() const { return value_; }
    // A value outside the range is an error, as it was (380, invalid property value).
    void SetValue(int value);

private:
    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
};

class Image : public Control {
public:
    Image(Container& parent, std::string name, int index = -1);
    ControlKind Kind() const override { return ControlKind::Image; }

    // A picture file.
    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string path);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

private:
    std::string picture_;
    bool stretch_ = false;
};

} // namespace forms
