/*
 * Turns a person's gestures into calls on the form, control or menu item concerned, so tests run
 * the model's own focus and event rules without a window. Keys and clicks go through the form,
 * while choices in lists, grids, date pickers and tabs first pass Reach and then call the
 * control's own User method. A choice is dropped silently when the focus is refused.
 */
#include "platform/forms/UserActions.h"

#include "platform/basic/Utf8.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Lists.h"
#include "platform/forms/Menu.h"

namespace forms::user {

void Type(TextBox& box, std::string_view text) {
    Form& form = box.OwnerForm();
    if (!box.HasFocus()) {
        form.UserFocus(box);
    }
    TypeKeys(form, text);
}

// Pastes only if the box already has the focus or gets it now; a refused move leaves the text
// unchanged.
void Paste(TextBox& box, std::string_view text) {
    if (box.HasFocus() || box.OwnerForm().UserFocus(box)) {
        box.UserPaste(text);
    }
}

void TypeKeys(Form& form, std::string_view text) {
    // One key press per code point, not per byte: "é" is two bytes in UTF-8 but a single key.
    for (char32_t c : basic::ToCodePoints(text)) {
        form.UserKeyPress(static_cast<int>(c));
    }
}

void PressKey(Form& form, int key) {
    form.UserKeyPress(key);
}
void PressEnter(Form& form) {
    form.UserKeyPress(vbKeyReturn);
}
void PressEscape(Form& form) {
    form.UserKeyPress(vbKeyEscape);
}
void PressBackspace(Form& form) {
    form.UserKeyPress(vbKeyBack);
}
void PressTab(Form& form, bool backwards) {
    form.UserTab(backwards);
}

void Click(Control& control) {
    control.OwnerForm().UserClick(control);
}
void Click(MenuItem& item) {
    item.UserClick();
}
// The single click comes first, so its handlers have run before those of the double click.
void DoubleClick(Control& control) {
    Click(control);
    control.OwnerForm().UserDoubleClick(control);
}
bool Focus(Control& control) {
    return control.OwnerForm().UserFocus(control);
}
void CloseBox(Form& form) {
    form.UserClose();
}

namespace {

// A person's click on a list moves the focus there first; a refused move leaves the list alone.
bool Reach(Control& control) {
    // A control that already has the focus is not asked to take it again.
    return control.HasFocus() || control.OwnerForm().UserFocus(control);
}

} // namespace

void Choose(ListControl& list, int index) {
    if (Reach(list)) {
        list.UserSelect(index);
    }
}

void Choose(ListControl& list, std::string_view text) {
    Choose(list, list.FindItem(text));
}

void ChooseRow(DataCombo& combo, int row) {
    if (Reach(combo)) {
        combo.UserSelectRow(row);
    }
}

// Picks the first row whose text matches exactly, case included; without a match nothing happens,
// not even a focus move.
void Choose(DataCombo& combo, std::string_view listText) {
    for (int row = 0; row < combo.ListCount(); ++row) {
        if (combo.ListText(row) == listText) {
            ChooseRow(combo, row);
            return;
        }
    }
}

void SelectRow(Grid& grid, int row) {
    if (Reach(grid)) {
        grid.UserSelectRow(row);
    }
}

void DoubleClickRow(Grid& grid, int row) {
    SelectRow(grid, row);
    grid.OwnerForm().UserDoubleClick(grid);
}

void PickDate(DatePicker& picker, basic::Date date) {
    if (Reach(picker)) {
        picker.UserSetDate(date);
    }
}

void SetTick(DatePicker& picker, bool checked) {
    if (Reach(picker)) {
        picker.UserSetChecked(checked);
    }
}

void SelectTab(TabContainer& tabs, int tab) {
    if (Reach(tabs)) {
        tabs.UserSelectTab(tab);
    }
}

// Fires the timer directly, so a test does not wait for the interval.
void Tick(Timer& timer) {
    timer.UserTick();
}

} // namespace forms::user
