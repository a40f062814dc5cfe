#pragma once
// List controls: the combo box and list box with items set by code (each with an item data
// number), and the data-bound combo whose rows come from a row source (a recordset).

#include "platform/forms/Control.h"
#include "platform/forms/RowSource.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// Items set by code, and the selected one (ListIndex, -1 for none).
class ListControl : public Control {
public:
    using Control::Control;
    bool Focusable() const override { return true; }

    // Adds an item at the end or before `index`; returns its position.
    int AddItem(std::string text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return static_cast<int>(items_.size()); }
    const std::string& List(int index) const;
    long ItemData(int index) const;
    void SetItemData(int index, long data);
    // -1 for none. Setting another item raises Click.
    int ListIndex() const { return listIndex_; }
    void SetListIndex(int index);
    // The first item with that text (ignoring case), -1 when none.
    int FindItem(std::string_view text) const;

    // A person chose an item (an event boundary).
    void UserSelect(int index);

protected:
    // The selection moved: the combo follows with its text.
    virtual void SelectionChanged() {}

private:
    struct Item {
        std::string text;
        long data = 0;
    };
    void CheckIndex(int index) const;

    std::vector<Item> items_;
    int listIndex_ = -1;
};

enum class ComboStyle { DropdownCombo, DropdownList };

class ComboBox : public ListControl {
public:
    ComboBox(Container& parent, std::string name, int index = -1);
    ControlKind Kind() const override { return ControlKind::ComboBox; }

    // A drop-down list only chooses; a drop-down combo also takes typed text.
    ComboStyle Style() const { return style_; }
    void SetStyle(ComboStyle style);
    // The chosen item's text, or what was typed into a drop-down combo.
    const std::string& Text() const { return text_; }
    // A drop-down list chooses the item of that text (none when no item has it); a drop-down
    // combo takes the text and raises Change.
    void SetText(std::string_view text);

    std::function<void()> Change;

    // A person typed into a drop-down combo (characters Windows-1252 cannot hold are dropped).
    void UserEdit(std::string_view text);

protected:
    void SelectionChanged() override;

private:
    ComboStyle style_ = ComboStyle::DropdownCombo;
    std::string text_;
};

class ListBox : public ListControl {
public:
    ListBox(Container& parent, std::string name, int index = -1);
    ControlKind Kind() const override { return ControlKind::ListBox; }
};

// A combo that lists one column (ListField) of a row source and whose value is another column
// (BoundColumn) of the chosen row: BoundText. Setting BoundText chooses the row with that value;
// when no row has it, nothing is chosen and the text is empty. The combo does not move the row
// source's current row.
class DataCombo : public Control {
public:
    DataCombo(Container& parent, std::string name, int index = -1);
    ControlKind Kind() const override { return ControlKind::DataCombo; }
    bool Focusable() const override { return true; }

    void SetRowSource(std::shared_ptr<RowSource> rows);
    const std::shared_ptr<RowSource>& Rows() const { return rows_; }
    const std::string& ListField() const { return listField_; }
    void SetListField(std::string column);
    // The column whose value is BoundText; the list field when not set.
    const std::string& BoundColumn() const;
    void SetBoundColumn(std::string column);
    ComboStyle Style() const { return style_; }
    void SetStyle(ComboStyle style);

    // The list as shown: the list field of every row.
    int ListCount() const;
    std::string ListText(int row) const;

    std::string BoundText() const;
    void SetBoundText(std::string_view value);
    // The chosen row's list text, or what was typed into a drop-down combo.
    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    // The row chosen, -1 when none (looked up again, so it follows the row source).
    int SelectedRow() const;
    bool MatchedWithList() const { return SelectedRow() >= 0; }

    std::function<void()> Change;

    // A person chose a row of the list: Click (and Change when the text changed).
    void UserSelectRow(int row);
    void UserEdit(std::string_view text);

private:
    int ColumnOf(const std::string& column) const;
    int FindRow(int column, std::string_view value) const;
    void Choose(int row);
    void SetTextRaising(std::string text);

    std::shared_ptr<RowSource> rows_;
    std::string listField_;
    std::string boundColumn_;
    ComboStyle style_ = ComboStyle::DropdownList;
    std::string boundValue_;
    bool chosen_ = false;
    std::string text_;
};

} // namespace forms
