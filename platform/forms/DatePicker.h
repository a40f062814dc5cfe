#pragma once
// A date picker: a day shown as day/month/year, with an optional tick box; while the tick is off
// the picker holds no date.

#include "platform/basic/Date.h"
#include "platform/forms/Control.h"

#include <functional>
#include <optional>
#include <string>

namespace forms {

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

private:
    void Store(basic::Date date, bool checked);

    bool checkBox_ = false;
    bool checked_ = true;
    basic::Date date_;
};

// "dd/mm/yyyy": the form the picker shows.
std::string DayMonthYear(basic::Date date);

} // namespace forms
