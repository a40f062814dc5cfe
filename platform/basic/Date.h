#pragma once
// The office's date and time value: a serial number of days counted from 30/12/1899 (the zero
// date), with the time of day as the fraction. Negative serials carry the day in the whole part
// and the time as the absolute fraction (-1.25 is 29/12/1899 06:00). Reading the calendar parts
// of a serial with no calendar day (NaN, or a trillion days away) raises OverflowError (error 6).

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace basic {

class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(double serial) : serial_(serial) {}

    constexpr double Serial() const { return serial_; }
    // The day alone (time 00:00:00) and the time alone (on the zero date).
    Date DatePart() const;
    Date TimePart() const;
    bool IsZero() const { return serial_ == 0.0; }

    friend constexpr bool operator==(Date a, Date b) { return a.serial_ == b.serial_; }
    friend constexpr auto operator<=>(Date a, Date b) { return a.serial_ <=> b.serial_; }

private:
    double serial_ = 0.0;
};

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

// Breaks a date into its calendar parts; seconds are rounded to the nearest whole second.
DateParts Split(Date d);

// DateSerial / TimeSerial: months and days out of range roll over into the next or previous ones
// (DateSerial(2005, 13, 1) is 01/01/2006, DateSerial(2005, 3, 0) is 28/02/2005). Years 0 to 29
// mean 2000 to 2029 and 30 to 99 mean 1930 to 1999.
Date DateSerial(int year, int month, int day);
Date TimeSerial(int hour, int minute, int second);
// A date and a time joined in one value.
Date DateTime(int year, int month, int day, int hour, int minute, int second);

int Year(Date d);
int Month(Date d);
int Day(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);
// Day of the week with Sunday = 1 ... Saturday = 7 (Sunday is the default first day).
int Weekday(Date d);
// Day of the week counted from another first day, given by the numbers Weekday gives the days
// (1 Sunday ... 7 Saturday): from Monday (2), Saturday is 6 and Sunday 7. Another first day
// throws InvalidCallError.
int Weekday(Date d, int firstDayOfWeek);

// The intervals of DateAdd and DateDiff: "yyyy" year, "q" quarter, "m" month, "y" / "d" / "w"
// day (for DateAdd), "ww" week, "h" hour, "n" minute, "s" second.
enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };
// An unknown code throws InvalidCallError (error 5, a std::invalid_argument).
Interval ParseInterval(std::string_view code);

// DateAdd: a month or year added to a month end falls on the last day of the target month
// (31/01/2005 + 1 month = 28/02/2005).
Date DateAdd(Interval interval, std::int64_t number, Date d);
Date DateAdd(std::string_view interval, std::int64_t number, Date d);
// DateDiff counts the boundaries crossed from a to b: days and larger units compare the
// calendar parts and ignore the time; "w" counts whole weeks of days; "ww" counts Sundays.
std::int64_t DateDiff(Interval interval, Date a, Date b);
std::int64_t DateDiff(std::string_view interval, Date a, Date b);

// Reads a day/month/year text ("20/12/2006", "1/2/05", "20-12-2006", with an optional time
// "hh:mm[:ss]" after a blank) or a time alone ("14:30:05", which sits on the zero date).
// Two-digit years follow the window of DateSerial. Nothing is returned for a text that is not
// a valid date (31/02/2005 included).
std::optional<Date> ParseDate(std::string_view text);
// As ParseDate, but a text that is not a date throws TypeMismatchError (error 13, a
// std::invalid_argument).
Date CDate(std::string_view text);
// The date as stored in the database: "YYYY-MM-DD HH:MM:SS".
std::string ToIsoText(Date d);
std::optional<Date> FromIsoText(std::string_view text);

} // namespace basic
