#include "platform/forms/DatePicker.h"

#include "platform/forms/Form.h"

#include <cstdio>

namespace forms {

DatePicker::DatePicker(Container& parent, std::string name, int index)
    : Control(parent, std::move(name), index) {}

void DatePicker::SetCheckBox(bool hasCheckBox) {
    checkBox_ = hasCheckBox;
    if (!checkBox_) {
        checked_ = true;
    }
    Changed();
}

std::optional<basic::Date> DatePicker::Value() const {
    if (!checked_) {
        return std::nullopt;
    }
    return date_;
}

void DatePicker::SetValue(std::optional<basic::Date> value) {
    if (!value) {
        if (!checkBox_) {
            throw RuntimeError(380, "Valor de propiedad no válido");
        }
        Store(date_, false);
        return;
    }
    Store(value->DatePart(), true);
}

void DatePicker::Store(basic::Date date, bool checked) {
    const bool changed = date != date_ || checked != checked_;
    date_ = date;
    checked_ = checked;
    Changed();
    if (changed && Change) {
        Change();
    }
}

void DatePicker::UserSetDate(basic::Date date) {
    Form& form = OwnerForm();
    if (!form.IsLoaded()) {
        return;
    }
    form.Dispatch([&] {
        if (EffectivelyEnabled()) {
            Store(date.DatePart(), true);
        } else {
            Changed();
        }
    });
}

void DatePicker::UserSetChecked(bool checked) {
    Form& form = OwnerForm();
    if (!form.IsLoaded()) {
        return;
    }
    form.Dispatch([&] {
        if (EffectivelyEnabled() && checkBox_) {
            Store(date_, checked);
        } else {
            Changed();
        }
    });
}

std::string DayMonthYear(basic::Date date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", basic::Day(date), basic::Month(date),
                  basic::Year(date));
    return text;
}

} // namespace forms
