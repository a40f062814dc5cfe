#pragma once
// The base of every control of a form, and the containers that hold controls (the form itself,
// frames and the pages of a tab container).
//
// A control is a member of its form's class, named as the screen names it, and registers itself
// with its form when constructed: `forms::TextBox txtDominio{*this, "txtDominio"};` or, inside a
// frame, `forms::TextBox txtNombre{Fra_datos, "txtNombre"};`. Its place in the container's grid
// of rows and columns is declared with Place (the Qt view lays the grid out); controls not placed
// follow one per row below the placed ones.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace forms {

class Form;
class Control;

enum class ControlKind {
    Label,
    TextBox,
    CommandButton,
    CheckBox,
    OptionButton,
    Frame,
    TabContainer,
    ComboBox,
    ListBox,
    DataCombo,
    Grid,
    DatePicker,
    Timer,
    ProgressBar,
    Image,
};

// A control's place in its container's grid.
struct Cell {
    int row = -1; // -1: not placed; laid out below the placed controls, one per row
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};

// Holds controls: the form, a frame, a page of a tab container. Option buttons of one container
// form one group.
class Container {
public:
    explicit Container(Form& form) : form_(&form) {}
    // Controls that outlive their container (an element of a control array declared before its
    // frame) are left without one.
    virtual ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Form& OwnerForm() const { return *form_; }
    const std::vector<Control*>& Children() const { return children_; }
    // Whether the container lets its controls show and work (its own state and its containers').
    virtual bool ShowsChildren() const = 0;
    virtual bool EnablesChildren() const = 0;
    // The children with their resolved cells: unplaced ones follow one per row after the last
    // placed row, in registration order.
    std::vector<std::pair<Control*, Cell>> Layout() const;

private:
    friend class Control;
    Form* form_;
    std::vector<Control*> children_;
};

class Control {
public:
    Control(Container& parent, std::string name, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual ControlKind Kind() const = 0;

    const std::string& Name() const { return name_; }
    // Index within a control array, -1 for a control of its own.
    int Index() const { return index_; }
    // "lblFieldLabel(12)" for an array element, the name otherwise.
    std::string FullName() const;
    Form& OwnerForm() const { return *form_; }
    Container& Parent() const { return *parent_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Enabled / visible with every container around it.
    bool EffectivelyEnabled() const;
    bool EffectivelyVisible() const;

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
    int TabIndex() const { return tabIndex_; }
    // Puts the control at that place of the form's tab order (0: first); the controls from that
    // place on move one place further, as the office's forms renumber them.
    void SetTabIndex(int tabIndex);
    // Whether moving the focus into this control runs the check of the control left (its
    // Validate and LostFocus). A control that does not (a button that cancels or leaves the form)
    // holds that check back until the focus moves on to one that does; the check is given up when
    // the form's code puts another text into the box left, or when the form closes. Unless set,
    // a control's kind decides.
    bool CausesValidation() const {
        return causesValidation_.value_or(CausesValidationByDefault());
    }
    void SetCausesValidation(bool causes) { causesValidation_ = causes; }

    const std::string& ToolTipText() const { return toolTip_; }
    void SetToolTipText(std::string text);
    std::string Tag;

    bool FontBold() const { return fontBold_; }
    void SetFontBold(bool bold);
    // Points; 0 means the form's normal type.
    double FontSize() const { return fontSize_; }
    void SetFontSize(double points);
    // 0xRRGGBB; nothing means the normal colour.
    std::optional<std::uint32_t> ForeColor() const { return foreColor_; }
    void SetForeColor(std::uint32_t rgb);

    Control& Place(int row, int column, int rowSpan = 1, int columnSpan = 1);
    const Cell& Placement() const { return cell_; }
    // A width hint in characters (0: the control's natural width).
    Control& SetWidthChars(int chars);
    int WidthChars() const { return widthChars_; }

    // Moves the focus here as code does (Validate / LostFocus of the control left, GotFocus of
    // this one). Asked while another focus move runs (from a LostFocus handler), it happens when
    // that move is over.
    void SetFocus();
    bool HasFocus() const;
    // Whether the control can take the focus now: its kind takes it, it is enabled and shown.
    bool CanHaveFocus() const;
    // Whether the kind of control takes the focus at all.
    virtual bool Focusable() const { return false; }
    virtual bool CausesValidationByDefault() const { return true; }

    // Events. Click and DblClick for the controls that have them; the focus events and KeyPress
    // for the controls that take the focus. KeyPress gets the key code and may change it; 0
    // swallows the key.
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(bool& Cancel)> Validate;
    std::function<void(int& KeyAscii)> KeyPress;

protected:
    // Tells the view that something shown changed.
    void Changed();
    // Runs one of the control's handlers, when it has one.
    template <class Handler, class... Args> void Raise(const Handler& handler, Args&&... args) {
        if (handler) {
            handler(std::forward<Args>(args)...);
        }
    }
    // The form's code put another text into the box: a check held for what the clerk had typed
    // there is given up (the entry was dropped, or another record loaded).
    void EntryReplacedByCode();
    void RaiseClick();
    // A key that reached the control after its KeyPress (typing, backspace, space ...).
    virtual void ApplyKey(int /*key*/) {}
    // The focus has just come to the control, before its GotFocus handler runs.
    virtual void FocusReceived() {}
    // A person's click, once the focus has reached the control (when it takes it).
    virtual void ClickedByUser() { RaiseClick(); }

private:
    friend class Form;
    friend class Container;
    Form* form_;
    Container* parent_;
    std::string name_;
    int index_;
    bool enabled_ = true;
    bool visible_ = true;
    bool tabStop_ = true;
    int tabIndex_ = 0;
    std::optional<bool> causesValidation_;
    std::string toolTip_;
    bool fontBold_ = false;
    double fontSize_ = 0.0;
    std::optional<std::uint32_t> foreColor_;
    Cell cell_;
    int widthChars_ = 0;
};

} // namespace forms
