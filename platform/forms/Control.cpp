/*
 * Ties each control to its container and its form, and turns property changes into notices to the
 * form. Construction enters the control in both lists and destruction takes it out again, so the
 * form must outlive its controls while a container need not. Enabled and visible states are
 * resolved by asking upwards through the containers; focus and tab order are left to the form.
 */
#include "platform/forms/Control.h"

#include "platform/forms/Form.h"

#include <algorithm>

namespace forms {

// A child destroyed later finds no parent and skips erasing itself from this list, which is gone
// by then.
Container::~Container() {
    for (Control* child : children_) {
        child->parent_ = nullptr;
    }
}

// The first pass finds the row below the placed children, the second hands out rows from there.
// With a child at row 2 spanning 2 rows, nextRow is 4, so unplaced children get rows 4, 5 and so
// on.
std::vector<std::pair<Control*, Cell>> Container::Layout() const {
    std::vector<std::pair<Control*, Cell>> cells;
    int nextRow = 0;
    for (Control* child : children_) {
        const Cell& cell = child->Placement();
        if (cell.row >= 0) {
            nextRow = std::max(nextRow, cell.row + cell.rowSpan);
        }
    }
    for (Control* child : children_) {
        Cell cell = child->Placement();
        if (cell.row < 0) {
            cell.row = nextRow++;
        }
        cells.emplace_back(child, cell);
    }
    return cells;
}

Control::Control(Container& parent, std::string name, int index)
    : form_(&parent.OwnerForm()), parent_(&parent), name_(std::move(name)), index_(index) {
    parent.children_.push_back(this);
    // Runs before the derived part of the control exists, so Register must not call Kind() or rely
    // on overrides.
    form_->Register(*this);
}

Control::~Control() {
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    // The form keeps plain pointers to its controls, which would dangle if they were not cleared
    // here.
    std::erase(form_->controls_, this);
    if (form_->active_ == this) {
        form_->active_ = nullptr;
    }
    if (form_->initialFocus_ == this) {
        form_->initialFocus_ = nullptr;
    }
    if (form_->pendingFocus_ == this) {
        form_->pendingFocus_ = nullptr;
    }
    form_->heldChecks_.GiveUp(*this);
}

std::string Control::FullName() const {
    if (index_ < 0) {
        return name_;
    }
    return name_ + "(" + std::to_string(index_) + ")";
}

void Control::SetEnabled(bool enabled) {
    if (enabled_ != enabled) {
        enabled_ = enabled;
        Changed();
    }
}

void Control::SetVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        Changed();
    }
}

bool Control::EffectivelyEnabled() const {
    // A frame answers EnablesChildren with its own EffectivelyEnabled, so the question climbs
    // container by container; a control without a container counts as disabled.
    return enabled_ && parent_ != nullptr && parent_->EnablesChildren();
}

bool Control::EffectivelyVisible() const {
    return visible_ && parent_ != nullptr && parent_->ShowsChildren();
}

void Control::SetToolTipText(std::string text) {
    toolTip_ = std::move(text);
    Changed();
}

void Control::SetFontBold(bool bold) {
    fontBold_ = bold;
    Changed();
}

void Control::SetFontSize(double points) {
    fontSize_ = points;
    Changed();
}

void Control::SetForeColor(std::uint32_t rgb) {
    foreColor_ = rgb;
    Changed();
}

Control& Control::Place(int row, int column, int rowSpan, int columnSpan) {
    cell_ = Cell{row, column, std::max(1, rowSpan), std::max(1, columnSpan)};
    return *this;
}

Control& Control::SetWidthChars(int chars) {
    widthChars_ = std::max(0, chars);
    return *this;
}

void Control::SetTabIndex(int tabIndex) {
    form_->MoveInTabOrder(*this, tabIndex);
}

void Control::SetFocus() {
    form_->RequestFocus(*this);
}

bool Control::HasFocus() const {
    return form_->ActiveControl() == this;
}

bool Control::CanHaveFocus() const {
    return Focusable() && EffectivelyEnabled() && EffectivelyVisible();
}

void Control::Changed() {
    form_->ControlChanged(*this);
}

void Control::EntryReplacedByCode() {
    form_->heldChecks_.GiveUp(*this);
}

void Control::RaiseClick() {
    // A check held for a button that cancels or leaves stays held after its click: it is given up
    // when the form closes or its code puts another text into the box, so a form the button leaves
    // open with the clerk's entry checks the box again.
    if (Click) {
        Click();
    }
}

} // namespace forms
