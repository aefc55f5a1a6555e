#pragma once
// Conversion of one date between the solar Hijri and the Gregorian calendars.
//
// The results live in a CalendarState that the caller keeps: a call that cannot convert
// (a month outside 1 to 12, an unreadable part) leaves the previous results in place,
// which the date boxes rely on.
//
// The solar years follow the official calendar, exact for every day of 1300 to 1500:
// Esfand has 30 days in eight years of every 33 (1309, 1313, ... 1337, then 1342, ...),
// and the same cycle is carried on beyond that range. A day beyond the month is carried
// once into the next month and no further (40 Farvardin 1389 is 29 April 2010); day 0 is
// the day before the first of the month.
#include <optional>
#include <string>
#include <string_view>

namespace formulas {

struct CalendarState {
    // Results of SolarToGregorian.
    int GregorianYear = 0;
    std::string GregorianMonth;  // "01" .. "12"
    int GregorianDay = 0;        // no leading zero; callers pad it
    // Results of GregorianToSolar.
    int SolarYear = 0;
    int SolarMonth = 0;  // 1 .. 12
    int SolarDay = 0;
    // 1 when the solar year of the latest SolarToGregorian has a 30-day Esfand.
    int SolarLeapFlag = 0;
    // 1 when the Gregorian year of the latest GregorianToSolar is a leap year.
    int GregorianLeapFlag = 0;
};

// One part of a date as the windows hand it over: a number or the text of a box
// ("05", "1389", " 7"). A text is read strictly; it must be a whole number.
class DatePart {
public:
    DatePart(int value);
    DatePart(std::string_view text);
    DatePart(const char* text) : DatePart(std::string_view(text)) {}
    DatePart(const std::string& text) : DatePart(std::string_view(text)) {}

    // The whole number, or empty when the part is not one (or beyond +-1e9).
    std::optional<long long> value() const { return value_; }

private:
    std::optional<long long> value_;
};

enum class DateConversion {
    Converted,     // the three date results were written
    MonthOutside,  // the month is a number outside 1 to 12: results unchanged
    Unreadable,    // a part is not a whole number, or the year is outside 1 to 9999: results
                   // unchanged
};

// Sets state.SolarLeapFlag from the year (when the year is readable), then the Gregorian
// results when the month is 1 to 12.
DateConversion SolarToGregorian(CalendarState& state, DatePart year, DatePart month, DatePart day);

// Sets state.GregorianLeapFlag from the year (when the year is readable), then the solar
// results when the month is 1 to 12.
DateConversion GregorianToSolar(CalendarState& state, DatePart year, DatePart month, DatePart day);

// Helpers of the conversions, also for the windows that check a typed day; a month
// outside 1 to 12 has length 0.
bool isSolarLeapYear(long long solarYear);
bool isGregorianLeapYear(long long gregorianYear);
int solarMonthLength(long long solarYear, int month);
int gregorianMonthLength(long long gregorianYear, int month);

}  // namespace formulas
