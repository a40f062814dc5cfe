#pragma once
// A date picker: a day shown as day/month/year, with an optional tick box; while the tick is off
// the picker holds no date.
//
// What a person types goes in at the part of the day the caret is in (the day when the picker
// was reached by Tab, the part clicked on otherwise): a whole date typed, with or without
// separators ("01/11/2026", "1-11-2026", "01112026"), is that date from whatever part the typing
// started in; otherwise each part typed replaces its part, from the caret's on.

#include "platform/basic/Date.h"
#include "platform/forms/Control.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

// The parts of the day a picker shows, left to right.
enum class DatePart { Day, Month, Year };

class DatePicker : public Control {
public:
    DatePicker(Container& parent, std::string name, int index = -1);
    ControlKind Kind() const override { return ControlKind::DatePicker; }
    bool Focusable() const override { return true; }

    bool HasCheckBox() const { return checkBox_; }
    void SetCheckBox(bool hasCheckBox);
    bool Checked() const { return checked_; }

    // The day chosen; nothing while the tick box is cleared.
    std::optional<basic::Date> Value() const;
    // A date sets the day (the time of day is dropped) and ticks the box; nothing clears the tick
    // (only a picker with a tick box can hold no date). Raises Change when the value changed.
    void SetValue(std::optional<basic::Date> value);
    // The day shown, also while the tick is off.
    basic::Date ShownDate() const { return date_; }

    std::function<void()> Change;

    // A person picked a day, or ticked or cleared the box.
    void UserSetDate(basic::Date date);
    void UserSetChecked(bool checked);

    // The part what is typed next goes into.
    DatePart CaretPart() const { return caret_; }
    // A person put the caret into a part (a click, an arrow key): what is typed next starts
    // there, as a new entry (no event).
    void UserPlaceCaret(DatePart part);

protected:
    // A digit or a separator typed while the picker has the focus.
    void ApplyKey(int key) override;
    void FocusReceived() override;

private:
    void Store(basic::Date date, bool checked);
    void StartTyping(DatePart part);

    bool checkBox_ = false;
    bool checked_ = true;
    basic::Date date_;
    // The entry under way: the characters typed since the caret was placed, the part and the day
    // it started from.
    DatePart caret_ = DatePart::Day;
    DatePart typedFrom_ = DatePart::Day;
    basic::Date typedOver_;
    std::string typed_;
};

// What typing `typed` (digits and the separators "/", "-", ".") gives in a picker that showed
// `shown`, the entry starting at the part `from`.
struct TypedDate {
    basic::Date date;
    // The part the next character goes into.
    DatePart next = DatePart::Day;
    // A whole date was typed: the entry is over.
    bool whole = false;
};
TypedDate ReadTypedDate(basic::Date shown, DatePart from, std::string_view typed);

// "dd/mm/yyyy": the form the picker shows.
std::string DayMonthYear(basic::Date date);

} // namespace forms
