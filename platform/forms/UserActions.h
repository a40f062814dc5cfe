#pragma once
// A person's actions on a form, for tests (namespace forms::user): they go through the same entry
// points the Qt view uses (Form::User*), so handlers see the events in the order a person's
// actions raise them.
//
//   using namespace forms::user;
//   Type(form.txtDominio, "abc123");   // KeyPress and Change for each key
//   Click(form.Cmd_Aceptar);           // LostFocus of txtDominio, GotFocus, then Click

#include "platform/basic/Date.h"

#include <string_view>

namespace forms {
class CheckBox;
class Control;
class DataCombo;
class DatePicker;
class Form;
class Grid;
class ListControl;
class MenuItem;
class TabContainer;
class TextBox;
class Timer;
} // namespace forms

namespace forms::user {

// Clicks into the box (moving the focus there) and types the text key by key: each character
// raises KeyPress and, when it changes the text, Change.
void Type(TextBox& box, std::string_view text);
// Clicks into the box and pastes the text over its selection (see TextBox::UserPaste).
void Paste(TextBox& box, std::string_view text);
// Types into whatever control has the focus.
void TypeKeys(Form& form, std::string_view text);
void PressKey(Form& form, int key);
void PressEnter(Form& form);
void PressEscape(Form& form);
void PressBackspace(Form& form);
void PressTab(Form& form, bool backwards = false);

// A person's click: the focus moves to the control first (LostFocus of the control left runs
// before the Click).
void Click(Control& control);
void Click(MenuItem& item);
void DoubleClick(Control& control);
// Puts the focus on a control by clicking into it; false when it did not get there.
bool Focus(Control& control);
// The window's close box.
void CloseBox(Form& form);

// Choosing in lists, grids, date pickers and tab containers (the focus moves there first).
void Choose(ListControl& list, int index);
void Choose(ListControl& list, std::string_view text);
void ChooseRow(DataCombo& combo, int row);
void Choose(DataCombo& combo, std::string_view listText);
void SelectRow(Grid& grid, int row);
void DoubleClickRow(Grid& grid, int row);
void PickDate(DatePicker& picker, basic::Date date);
void SetTick(DatePicker& picker, bool checked);
void SelectTab(TabContainer& tabs, int tab);

// One interval of a timer passes.
void Tick(Timer& timer);

} // namespace forms::user
