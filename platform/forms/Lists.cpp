/*
 * Keeps the items, selection and text of the list controls and raises their events. What a person
 * does enters through the User methods, which ignore a form that is not loaded and run inside
 * Form::Dispatch, where an enabled control goes through the code that setters use too. ListControl
 * tracks its selection by position and tells ComboBox through SelectionChanged to refresh the
 * text. DataCombo instead remembers the bound value and searches the row source again when asked
 * for the row.
 */
#include "platform/forms/Lists.h"

#include "platform/basic/Utf8.h"
#include "platform/forms/Form.h"
#include "platform/forms/Text.h"

namespace forms {

namespace {

// A person typed into a combo (an event boundary): an enabled drop-down combo takes the text
// (characters Windows-1252 cannot hold are dropped); otherwise the view draws the combo again as
// it stands.
template <class Combo, class Redraw>
void TypeInto(Combo& combo, std::string_view text, Redraw redraw) {
    Form& form = combo.OwnerForm();
    if (!form.IsLoaded()) {
        return;
    }
    form.Dispatch([&] {
        if (combo.Style() == ComboStyle::DropdownCombo && combo.EffectivelyEnabled()) {
            combo.SetText(basic::FromCodePoints(Windows1252Chars(text)));
        } else {
            redraw();
        }
    });
}

} // namespace

// ---- ListControl ----

void ListControl::CheckIndex(int index) const {
    if (index < 0 || index >= ListCount()) {
        throw RuntimeError(381, "Índice de la lista no válido");
    }
}

// Any negative index appends; an index equal to the count is also accepted and means the end.
int ListControl::AddItem(std::string text, int index) {
    if (index < 0) {
        index = ListCount();
    } else if (index > ListCount()) {
        throw RuntimeError(5, "Llamada a procedimiento o argumento no válido");
    }
    items_.insert(items_.begin() + index, Item{std::move(text), 0});
    // The selection stays on the same item, so neither SelectionChanged nor Click follows. With
    // item 2 selected, inserting at 1 moves the selection to 3, while inserting at 3 leaves it at
    // 2.
    if (listIndex_ >= index) {
        ++listIndex_;
    }
    Changed();
    return index;
}

void ListControl::RemoveItem(int index) {
    CheckIndex(index);
    items_.erase(items_.begin() + index);
    // Losing the selected item clears the selection without a Click; losing one above it only
    // shifts the position, 3 becoming 2.
    if (listIndex_ == index) {
        listIndex_ = -1;
        SelectionChanged();
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    Changed();
}

void ListControl::Clear() {
    items_.clear();
    const bool hadSelection = listIndex_ >= 0;
    // Reset before SelectionChanged, because the combo's override reads ListIndex and would
    // otherwise ask for an item that is gone.
    listIndex_ = -1;
    if (hadSelection) {
        SelectionChanged();
    }
    Changed();
}

const std::string& ListControl::List(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)].text;
}

long ListControl::ItemData(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)].data;
}

void ListControl::SetItemData(int index, long data) {
    CheckIndex(index);
    items_[static_cast<std::size_t>(index)].data = data;
}

void ListControl::SetListIndex(int index) {
    if (index != -1) {
        CheckIndex(index);
    }
    // Choosing the selected item again raises nothing, which also holds for a person's choice
    // through UserSelect.
    if (index == listIndex_) {
        return;
    }
    // Index and combo text are both up to date before Click runs, so its handler reads the new
    // selection.
    listIndex_ = index;
    SelectionChanged();
    Changed();
    RaiseClick();
}

int ListControl::FindItem(std::string_view text) const {
    for (int index = 0; index < ListCount(); ++index) {
        if (EqualsIgnoringCase(items_[static_cast<std::size_t>(index)].text, text)) {
            return index;
        }
    }
    return -1;
}

void ListControl::UserSelect(int index) {
    Form& form = OwnerForm();
    if (!form.IsLoaded() || index < -1 || index >= ListCount()) {
        return;
    }
    form.Dispatch([&] {
        if (EffectivelyEnabled()) {
            SetListIndex(index);
        } else {
            // A disabled control keeps its selection; the notification lets the view go back to
            // it.
            Changed();
        }
    });
}

// ---- ComboBox ----

ComboBox::ComboBox(Container& parent, std::string name, int index)
    : ListControl(parent, std::move(name), index) {}

void ComboBox::SetStyle(ComboStyle style) {
    style_ = style;
    Changed();
}

void ComboBox::SelectionChanged() {
    const int index = ListIndex();
    std::string text = index >= 0 ? List(index) : std::string();
    if (style_ == ComboStyle::DropdownCombo && index < 0) {
        return; // the typed text stays
    }
    text_ = std::move(text);
}

void ComboBox::SetText(std::string_view text) {
    if (style_ == ComboStyle::DropdownList) {
        // Text that no item has gives -1, which clears the selection and the text. This path
        // raises Click when the selection moves, not Change.
        SetListIndex(FindItem(text));
        return;
    }
    if (text == text_) {
        return;
    }
    text_ = std::string(text);
    Changed();
    if (Change) {
        Change();
    }
}

void ComboBox::UserEdit(std::string_view text) {
    TypeInto(*this, text, [this] { Changed(); });
}

// ---- ListBox ----

ListBox::ListBox(Container& parent, std::string name, int index)
    : ListControl(parent, std::move(name), index) {}

// ---- DataCombo ----

DataCombo::DataCombo(Container& parent, std::string name, int index)
    : Control(parent, std::move(name), index) {}

// The bound value and text are kept; SelectedRow looks the value up in the new rows.
void DataCombo::SetRowSource(std::shared_ptr<RowSource> rows) {
    rows_ = std::move(rows);
    Changed();
}

void DataCombo::SetListField(std::string column) {
    listField_ = std::move(column);
    Changed();
}

const std::string& DataCombo::BoundColumn() const {
    return boundColumn_.empty() ? listField_ : boundColumn_;
}

void DataCombo::SetBoundColumn(std::string column) {
    boundColumn_ = std::move(column);
    Changed();
}

void DataCombo::SetStyle(ComboStyle style) {
    style_ = style;
    Changed();
}

int DataCombo::ColumnOf(const std::string& column) const {
    if (!rows_) {
        return -1;
    }
    return rows_->ColumnIndex(column);
}

int DataCombo::ListCount() const {
    return rows_ ? rows_->RowCount() : 0;
}

std::string DataCombo::ListText(int row) const {
    const int column = ColumnOf(listField_);
    if (column < 0 || row < 0 || row >= ListCount()) {
        return {};
    }
    return rows_->Text(row, column);
}

// Compares exactly, case included, unlike ListControl::FindItem, and the first of several equal
// rows wins. A missing row source needs no test of its own, since ColumnOf then gives column -1.
// Rows that a paged source has not read yet are not searched.
int DataCombo::FindRow(int column, std::string_view value) const {
    if (column < 0) {
        return -1;
    }
    for (int row = 0; row < rows_->RowCount(); ++row) {
        if (rows_->Text(row, column) == value) {
            return row;
        }
    }
    return -1;
}

int DataCombo::SelectedRow() const {
    if (!chosen_) {
        return -1;
    }
    return FindRow(ColumnOf(BoundColumn()), boundValue_);
}

std::string DataCombo::BoundText() const {
    return chosen_ ? boundValue_ : std::string();
}

// A value found in no row leaves nothing chosen, with BoundText and the text both empty.
void DataCombo::SetBoundText(std::string_view value) {
    const int row = FindRow(ColumnOf(BoundColumn()), value);
    chosen_ = row >= 0;
    boundValue_ = chosen_ ? std::string(value) : std::string();
    SetTextRaising(chosen_ ? ListText(row) : std::string());
}

// Text matching a row's list field chooses that row, even when it was typed. Otherwise the choice
// is dropped: "Mad" with only "Madrid" listed stays as text in a drop-down combo and becomes empty
// in a drop-down list, and BoundText is empty in both.
void DataCombo::SetText(std::string_view text) {
    const int row = FindRow(ColumnOf(listField_), text);
    if (row >= 0) {
        Choose(row);
        return;
    }
    chosen_ = false;
    boundValue_.clear();
    SetTextRaising(style_ == ComboStyle::DropdownCombo ? std::string(text) : std::string());
}

void DataCombo::Choose(int row) {
    const int bound = ColumnOf(BoundColumn());
    // Without a usable bound column the row's text still shows, but no row counts as chosen and
    // BoundText stays empty.
    chosen_ = bound >= 0;
    boundValue_ = chosen_ ? rows_->Text(row, bound) : std::string();
    SetTextRaising(ListText(row));
}

// Callers set the chosen state and bound value first, so a Change handler sees them together with
// the new text. The view is notified even when the text is equal, as the bound value may differ;
// Change needs a different text.
void DataCombo::SetTextRaising(std::string text) {
    const bool changed = text != text_;
    text_ = std::move(text);
    Changed();
    if (changed && Change) {
        Change();
    }
}

void DataCombo::UserSelectRow(int row) {
    Form& form = OwnerForm();
    if (!form.IsLoaded() || row < 0 || row >= ListCount()) {
        return;
    }
    form.Dispatch([&] {
        if (!EffectivelyEnabled()) {
            Changed();
            return;
        }
        Choose(row);
        // Click follows Change and comes even when the same row is picked again, unlike in
        // ListControl.
        RaiseClick();
    });
}

void DataCombo::UserEdit(std::string_view text) {
    TypeInto(*this, text, [this] { Changed(); });
}

} // namespace forms
