#include "platform/forms/DatePicker.h"

#include "platform/forms/Form.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace forms {

namespace {

// The years a date typed into a picker may take: those of the office's dates.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 9999;

bool IsDigit(int key) {
    return key >= '0' && key <= '9';
}

bool IsDateSeparator(int key) {
    return key == '/' || key == '-' || key == '.';
}

int DaysInMonth(int year, int month) {
    return basic::Day(basic::DateSerial(year, month + 1, 0));
}

// Digits typed for a part: how many fill it.
std::size_t Width(DatePart part) {
    return part == DatePart::Year ? 4 : 2;
}

struct DayMonthYearParts {
    int day;
    int month;
    int year;
};

std::optional<basic::Date> MakeDate(const DayMonthYearParts& p) {
    if (p.year < kFirstYear || p.year > kLastYear || p.month < 1 || p.month > 12 || p.day < 1 ||
        p.day > DaysInMonth(p.year, p.month)) {
        return std::nullopt;
    }
    return basic::DateSerial(p.year, p.month, p.day);
}

// A whole date: eight digits (ddmmyyyy), or day, month and a four-digit year between separators.
std::optional<basic::Date> WholeDate(std::string_view typed) {
    std::vector<std::string> parts(1);
    for (const char c : typed) {
        if (IsDateSeparator(c)) {
            parts.emplace_back();
        } else {
            parts.back().push_back(c);
        }
    }
    if (parts.size() == 1 && typed.size() == 8) {
        parts = {std::string(typed.substr(0, 2)), std::string(typed.substr(2, 2)),
                 std::string(typed.substr(4))};
    }
    if (parts.size() != 3 || parts[0].empty() || parts[0].size() > 2 || parts[1].empty() ||
        parts[1].size() > 2 || parts[2].size() != 4) {
        return std::nullopt;
    }
    return MakeDate({std::stoi(parts[0]), std::stoi(parts[1]), std::stoi(parts[2])});
}

// The day with one part replaced by the digits typed for it. A day the month does not have, a
// month out of range or a year not yet whole leaves the day as it was; a month or a year that
// the day does not fit takes the month's last day.
basic::Date WithPart(basic::Date date, DatePart part, const std::string& digits) {
    DayMonthYearParts p{basic::Day(date), basic::Month(date), basic::Year(date)};
    const int value = std::stoi(digits);
    switch (part) {
    case DatePart::Day:
        p.day = value;
        break;
    case DatePart::Month:
        p.month = value;
        break;
    case DatePart::Year:
        if (digits.size() < Width(part)) {
            return date;
        }
        p.year = value;
        break;
    }
    if (part != DatePart::Day && p.month >= 1 && p.month <= 12 && p.year >= kFirstYear &&
        p.year <= kLastYear) {
        p.day = std::min(p.day, DaysInMonth(p.year, p.month));
    }
    return MakeDate(p).value_or(date);
}

} // namespace

TypedDate ReadTypedDate(basic::Date shown, DatePart from, std::string_view typed) {
    if (const std::optional<basic::Date> whole = WholeDate(typed)) {
        return {*whole, DatePart::Day, true};
    }
    // Part after part from the caret's: a part ends when full or with a separator (one typed
    // right after a full part only confirms the move on).
    basic::Date date = shown;
    int part = static_cast<int>(from);
    std::string digits;
    const int last = static_cast<int>(DatePart::Year);
    for (const char c : typed) {
        if (part > last) {
            break;
        }
        if (IsDateSeparator(c)) {
            if (!digits.empty()) {
                ++part;
                digits.clear();
            }
            continue;
        }
        digits.push_back(c);
        date = WithPart(date, static_cast<DatePart>(part), digits);
        if (digits.size() == Width(static_cast<DatePart>(part))) {
            ++part;
            digits.clear();
        }
    }
    return {date, static_cast<DatePart>(std::min(part, last)), false};
}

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
    typed_.clear(); // an entry under way is over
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

void DatePicker::UserPlaceCaret(DatePart part) {
    StartTyping(part);
}

void DatePicker::FocusReceived() {
    StartTyping(DatePart::Day);
}

void DatePicker::StartTyping(DatePart part) {
    caret_ = part;
    typed_.clear();
}

void DatePicker::ApplyKey(int key) {
    if (!IsDigit(key) && !IsDateSeparator(key)) {
        return;
    }
    if (!checked_ || !EffectivelyEnabled()) {
        return;
    }
    if (typed_.empty()) {
        typedFrom_ = caret_;
        typedOver_ = date_;
    }
    typed_.push_back(static_cast<char>(key));
    const TypedDate typed = ReadTypedDate(typedOver_, typedFrom_, typed_);
    if (typed.whole) {
        typed_.clear();
    }
    caret_ = typed.next;
    Store(typed.date, true);
}

std::string DayMonthYear(basic::Date date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", basic::Day(date), basic::Month(date),
                  basic::Year(date));
    return text;
}

} // namespace forms
