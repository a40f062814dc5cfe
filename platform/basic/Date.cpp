/*
 * Converts between date serials, calendar fields and texts, and does calendar arithmetic on them.
 * A serial is first unpacked by ToMoment into a whole day and whole seconds into that day; the
 * arithmetic runs on those integers, and FromMoment packs the result again. The two civil calendar
 * functions count days from 1970, so kZeroDay is added or subtracted wherever a day number crosses
 * between them and a serial. The text readers check their fields before building a date and return
 * nothing on bad input, which CDate turns into an exception. No state is kept between calls.
 */
#include "platform/basic/Date.h"

#include "platform/basic/Errors.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace basic {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil calendar algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is taken to begin in March, so January and February belong to the year before and
    // the leap day comes last, where it shifts no other month.
    y -= m <= 2;
    // Integer division truncates toward zero; the 399 makes it round down for negative years,
    // which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, working back from the 400-year era to the year, the day of that
// March-based year and the month. Day -25569 gives era 4, yoe 299, doy 304 and mp 9, which is
// 30/12/1899.
constexpr void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Works out to -25569. Subtract it from a 1970-based day to get a serial day; add it to go the
// other way.
constexpr std::int64_t kZeroDay = DaysFromCivil(1899, 12, 30);

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must already be 1 to 12, since it indexes the table directly.
int DaysInMonth(int y, int m) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[static_cast<std::size_t>(m - 1)];
}

// A moment as whole days from the zero date and whole seconds into that day.
struct Moment {
    // May be negative for days before the zero date.
    std::int64_t day = 0;
    // Counts forward from midnight even on a negative day, 0 to 86399 once ToMoment has built it.
    std::int64_t second = 0;
};

// Unpacks a serial, rounding the time to the nearest second. For -1.25 modf gives -1 and -0.25, so
// the day is -1 and the second 21600, which is 06:00.
Moment ToMoment(Date d) {
    const double s = d.Serial();
    // Far beyond the years 100 to 9999 that dates hold (and NaN): no calendar day to compute.
    if (!(std::fabs(s) < 1e12)) {
        throw OverflowError();
    }
    double whole = 0;
    double frac = std::modf(s, &whole);
    Moment m;
    if (s < 0) {
        // The whole part is the day; the fraction, whatever its sign, is the time.
        m.day = static_cast<std::int64_t>(whole);
        frac = std::fabs(frac);
    } else {
        m.day = static_cast<std::int64_t>(whole);
    }
    m.second = std::llround(frac * kSecondsPerDay);
    // Rounding can reach a full 86400 seconds, as with a time half a second or less before
    // midnight; that moment is 00:00:00 of the next day.
    if (m.second >= kSecondsPerDay) {
        m.second -= kSecondsPerDay;
        m.day += 1;
    }
    return m;
}

// Packs a day and a count of seconds into a serial. The seconds may be negative or exceed a day:
// whole days are carried first, so day 0 with -3600 seconds becomes day -1 with 82800.
Date FromMoment(std::int64_t day, std::int64_t second) {
    day += second / kSecondsPerDay;
    second %= kSecondsPerDay;
    if (second < 0) {
        second += kSecondsPerDay;
        day -= 1;
    }
    const double frac = static_cast<double>(second) / kSecondsPerDay;
    const double dayValue = static_cast<double>(day);
    // On a negative day the time is subtracted, because the fraction is read back by its absolute
    // value: day -1 at 06:00 must be -1.25, as -0.75 would read as day 0 at 18:00.
    return Date(day >= 0 ? dayValue + frac : dayValue - frac);
}

// Seconds on one continuous line, for the hour, minute and second intervals.
std::int64_t LinearSeconds(Date d) {
    const Moment m = ToMoment(d);
    return m.day * kSecondsPerDay + m.second;
}

// Maps 0 to 29 and 30 to 99 into their centuries; any other year, negative ones included, passes
// through unchanged.
int WindowYear(int year) {
    if (year >= 0 && year <= 29) {
        return 2000 + year;
    }
    if (year >= 30 && year <= 99) {
        return 1900 + year;
    }
    return year;
}

// Division rounding down, where the language truncates toward zero: -1 by 12 gives -1, not 0.
// Month rollover and boundary counts rely on this below zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

} // namespace

// The seconds are rounded before the day is taken, so a time that rounds up to midnight yields the
// next day here and 00:00:00 in TimePart.
Date Date::DatePart() const {
    return FromMoment(ToMoment(*this).day, 0);
}

Date Date::TimePart() const {
    return FromMoment(0, ToMoment(*this).second);
}

DateParts Split(Date d) {
    const Moment m = ToMoment(d);
    DateParts p;
    CivilFromDays(m.day + kZeroDay, p.year, p.month, p.day);
    p.hour = static_cast<int>(m.second / 3600);
    p.minute = static_cast<int>(m.second / 60 % 60);
    p.second = static_cast<int>(m.second % 60);
    return p;
}

Date DateSerial(int year, int month, int day) {
    std::int64_t y = WindowYear(year);
    // Months roll over into years, then days roll over from the first of the month.
    std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
    // Month 0 of 2005 gives m0 = -1, so the year drops to 2004 and m0 becomes 11, December. The
    // two-digit window has been applied before this rollover.
    y += FloorDiv(m0, 12);
    m0 -= FloorDiv(m0, 12) * 12;
    const std::int64_t first = DaysFromCivil(y, static_cast<unsigned>(m0 + 1), 1);
    // The day is only an offset from the first of the month, so 0 is the last day of the month
    // before.
    return FromMoment(first - kZeroDay + day - 1, 0);
}

Date TimeSerial(int hour, int minute, int second) {
    return FromMoment(0, static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second);
}

Date DateTime(int year, int month, int day, int hour, int minute, int second) {
    const Moment date = ToMoment(DateSerial(year, month, day));
    // Joins day and seconds through FromMoment rather than adding two serials, which would go
    // wrong before the zero date. Hours past 23 carry into the following days.
    return FromMoment(date.day, static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second);
}

int Year(Date d) {
    return Split(d).year;
}
int Month(Date d) {
    return Split(d).month;
}
int Day(Date d) {
    return Split(d).day;
}
int Hour(Date d) {
    return Split(d).hour;
}
int Minute(Date d) {
    return Split(d).minute;
}
int Second(Date d) {
    return Split(d).second;
}

int Weekday(Date d) {
    // The zero date, 30/12/1899, was a Saturday (7).
    const std::int64_t day = ToMoment(d).day;
    // The second modulo keeps the result in 0 to 6 for negative days: day -8 gives -2, then 5, so
    // 6, a Friday.
    return static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
}

int Weekday(Date d, int firstDayOfWeek) {
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7) {
        throw InvalidCallError();
    }
    // Adding 7 keeps the difference from going negative: Sunday counted from Monday is (1 - 2 + 7)
    // % 7 + 1 = 7.
    return (Weekday(d) - firstDayOfWeek + 7) % 7 + 1;
}

// Letter case is ignored, but blanks are not trimmed. Note that "y" is the day of the year while
// "yyyy" is the year.
Interval ParseInterval(std::string_view code) {
    std::string c;
    for (char ch : code) {
        c += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    if (c == "yyyy")
        return Interval::Year;
    if (c == "q")
        return Interval::Quarter;
    if (c == "m")
        return Interval::Month;
    if (c == "y")
        return Interval::DayOfYear;
    if (c == "d")
        return Interval::Day;
    if (c == "w")
        return Interval::Weekday;
    if (c == "ww")
        return Interval::Week;
    if (c == "h")
        return Interval::Hour;
    if (c == "n")
        return Interval::Minute;
    if (c == "s")
        return Interval::Second;
    throw InvalidCallError(); // an unknown interval code
}

Date DateAdd(Interval interval, std::int64_t number, Date d) {
    const Moment m = ToMoment(d);
    switch (interval) {
    case Interval::Year:
    case Interval::Quarter:
    case Interval::Month: {
        const std::int64_t months = interval == Interval::Year      ? number * 12
                                    : interval == Interval::Quarter ? number * 3
                                                                    : number;
        const DateParts p = Split(d);
        // Months are counted from zero on one line, so one floor division yields both year and
        // month: 29/02/2004 plus a year is 24061, which is month 1 (February) of 2005, and the day
        // is then limited to 28.
        std::int64_t total = static_cast<std::int64_t>(p.year) * 12 + (p.month - 1) + months;
        const int y = static_cast<int>(FloorDiv(total, 12));
        const int mo = static_cast<int>(total - FloorDiv(total, 12) * 12) + 1;
        const int day = std::min(p.day, DaysInMonth(y, mo));
        const std::int64_t dayNumber =
            DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(day)) - kZeroDay;
        return FromMoment(dayNumber, m.second);
    }
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday:
        return FromMoment(m.day + number, m.second);
    case Interval::Week:
        return FromMoment(m.day + number * 7, m.second);
    case Interval::Hour:
        // The sum may leave the day in either direction; FromMoment carries the excess.
        return FromMoment(m.day, m.second + number * 3600);
    case Interval::Minute:
        return FromMoment(m.day, m.second + number * 60);
    case Interval::Second:
        return FromMoment(m.day, m.second + number);
    }
    return d;
}

Date DateAdd(std::string_view interval, std::int64_t number, Date d) {
    return DateAdd(ParseInterval(interval), number, d);
}

std::int64_t DateDiff(Interval interval, Date a, Date b) {
    // Both dates are unpacked before the interval is looked at, so a serial without a calendar day
    // raises OverflowError for every interval.
    const DateParts pa = Split(a);
    const DateParts pb = Split(b);
    const Moment ma = ToMoment(a);
    const Moment mb = ToMoment(b);
    switch (interval) {
    case Interval::Year:
        // Only the year numbers count: 31/12/2005 to 01/01/2006 is 1.
        return pb.year - pa.year;
    case Interval::Quarter:
        return (static_cast<std::int64_t>(pb.year) * 4 + (pb.month - 1) / 3) -
               (static_cast<std::int64_t>(pa.year) * 4 + (pa.month - 1) / 3);
    case Interval::Month:
        return (static_cast<std::int64_t>(pb.year) * 12 + pb.month) -
               (static_cast<std::int64_t>(pa.year) * 12 + pa.month);
    case Interval::DayOfYear:
    case Interval::Day:
        return mb.day - ma.day;
    case Interval::Weekday:
        // Truncates toward zero, so 13 days is 1 and -6 days is 0.
        return (mb.day - ma.day) / 7;
    case Interval::Week:
        // Sundays crossed: the zero date is a Saturday, so Sunday-based weeks start at day 1.
        return FloorDiv(mb.day - 1, 7) - FloorDiv(ma.day - 1, 7);
    case Interval::Hour:
        // Each side is floored before subtracting, which counts hour marks passed rather than
        // elapsed hours: 10:59 to 11:00 is 1.
        return FloorDiv(LinearSeconds(b), 3600) - FloorDiv(LinearSeconds(a), 3600);
    case Interval::Minute:
        return FloorDiv(LinearSeconds(b), 60) - FloorDiv(LinearSeconds(a), 60);
    case Interval::Second:
        return LinearSeconds(b) - LinearSeconds(a);
    }
    return 0;
}

std::int64_t DateDiff(std::string_view interval, Date a, Date b) {
    return DateDiff(ParseInterval(interval), a, b);
}

namespace {

// Splits "12/05/2006" or "14:30:00" into its numbers; false when a part is not a number.
bool SplitNumbers(std::string_view text, std::string_view separators, std::vector<int>& out,
                  std::vector<int>& widths) {
    out.clear();
    widths.clear();
    std::size_t i = 0;
    while (true) {
        std::size_t start = i;
        long value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value = value * 10 + (text[i] - '0');
            // Stops long digit runs before value can overflow.
            if (value > 99999) {
                return false;
            }
            ++i;
        }
        // Each separator must have digits on both sides, so an empty text, a doubled separator or
        // a trailing one is refused.
        if (i == start) {
            return false;
        }
        out.push_back(static_cast<int>(value));
        // Widths include leading zeros, letting ParseDayPart tell "05" from "0005".
        widths.push_back(static_cast<int>(i - start));
        if (i == text.size()) {
            return true;
        }
        if (separators.find(text[i]) == std::string_view::npos) {
            return false;
        }
        ++i;
    }
}

std::optional<Moment> ParseDayPart(std::string_view text) {
    std::vector<int> n, w;
    if (!SplitNumbers(text, "/-.", n, w) || n.size() != 3) {
        return std::nullopt;
    }
    int day = n[0], month = n[1], year = n[2];
    int yearWidth = w[2];
    if (w[0] == 4) { // year first, as the database and some files write it
        year = n[0];
        day = n[2];
        yearWidth = 4;
    }
    // Only years written with one or two digits go through the window; "0005" stays 5 and is
    // refused below.
    if (yearWidth <= 2) {
        year = WindowYear(year);
    }
    // The month is checked before DaysInMonth is called, because that function indexes its table
    // with it.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    return Moment{DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                      kZeroDay,
                  0};
}

// Takes hours and minutes with optional seconds, and returns seconds since midnight. "24:00" is
// refused.
std::optional<std::int64_t> ParseTimePart(std::string_view text) {
    std::vector<int> n, w;
    if (!SplitNumbers(text, ":", n, w) || n.size() < 2 || n.size() > 3) {
        return std::nullopt;
    }
    const int h = n[0], mi = n[1], s = n.size() == 3 ? n[2] : 0;
    if (h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(h) * 3600 + mi * 60 + s;
}

std::string_view TrimBlanks(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) {
        t.remove_prefix(1);
    }
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) {
        t.remove_suffix(1);
    }
    return t;
}

} // namespace

std::optional<Date> ParseDate(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) {
        return std::nullopt;
    }
    // The text is already trimmed, so a blank found here lies between two parts. "T" is accepted
    // as well, as in "2006-05-12T14:30:00".
    const std::size_t blank = text.find_first_of(" T");
    if (blank == std::string_view::npos) {
        if (text.find(':') != std::string_view::npos) {
            const auto t = ParseTimePart(text);
            return t ? std::optional<Date>(FromMoment(0, *t)) : std::nullopt;
        }
        const auto d = ParseDayPart(text);
        return d ? std::optional<Date>(FromMoment(d->day, 0)) : std::nullopt;
    }
    const auto d = ParseDayPart(text.substr(0, blank));
    const auto t = ParseTimePart(TrimBlanks(text.substr(blank + 1)));
    // Once there is a separator both halves must be valid; a good date with a bad time is refused
    // whole.
    if (!d || !t) {
        return std::nullopt;
    }
    return FromMoment(d->day, *t);
}

Date CDate(std::string_view text) {
    if (auto d = ParseDate(text)) {
        return *d;
    }
    throw TypeMismatchError();
}

std::string ToIsoText(Date d) {
    const DateParts p = Split(d);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day,
                  p.hour, p.minute, p.second);
    return buffer;
}

std::optional<Date> FromIsoText(std::string_view text) {
    text = TrimBlanks(text);
    // The length is tested first so that positions 4 and 7 exist. This checks only the layout;
    // ParseDate validates the numbers and accepts a missing time.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    return ParseDate(text);
}

} // namespace basic
