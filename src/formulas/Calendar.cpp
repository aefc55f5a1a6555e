#include "formulas/Calendar.h"

#include <cmath>

#include "platform/text/Text.h"

namespace formulas {
namespace {

// Larger parts cannot give an int result.
constexpr long long kPartLimit = 1'000'000'000;

constexpr long long floorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days from 1 January 1970 of a proleptic Gregorian date (month 1..12, day from 1).
constexpr long long gregorianDayNumber(long long y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const long long era = floorDiv(y, 400);
    const long long yoe = y - era * 400;
    const long long mp = (m + 9) % 12;  // March is 0
    const long long doy = (153 * mp + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The leap years repeat every 33 years: residues 0, 4, ... 28 counted from 1309.
constexpr long long kCycleBase = 1309;

// Number of solar leap years before `y`, counted from the cycle base (negative before it).
long long solarLeapsBefore(long long y) {
    const long long r = y - kCycleBase;
    const long long cycles = floorDiv(r, 33);
    const long long rem = r - cycles * 33;  // 0..32
    return cycles * 8 + (rem + 3) / 4;
}

// 1 Farvardin 1389 is 21 March 2010.
constexpr long long kAnchorSolarYear = 1389;

long long solarYearStart(long long y) {
    constexpr long long anchor = gregorianDayNumber(2010, 3, 21);
    return anchor + 365 * (y - kAnchorSolarYear) + solarLeapsBefore(y) - solarLeapsBefore(kAnchorSolarYear);
}

long long solarDayNumber(long long y, int m, long long d) {
    const long long monthStart = m <= 7 ? 31 * (m - 1) : 186 + 30 * (m - 7);
    return solarYearStart(y) + monthStart + d - 1;
}

std::optional<long long> wholeNumber(double v) {
    if (!std::isfinite(v) || v != std::floor(v) || std::fabs(v) > kPartLimit) return std::nullopt;
    return static_cast<long long>(v);
}

std::string twoDigits(int m) {
    return std::string(1, static_cast<char>('0' + m / 10)) + static_cast<char>('0' + m % 10);
}

}  // namespace

DatePart::DatePart(int value) {
    if (value >= -kPartLimit && value <= kPartLimit) value_ = value;
}

DatePart::DatePart(std::string_view text) {
    if (const auto v = platform::text::toNumber(text)) value_ = wholeNumber(*v);
}

bool isSolarLeapYear(long long solarYear) {
    const long long r = solarYear - kCycleBase;
    const long long rem = r - floorDiv(r, 33) * 33;
    return rem % 4 == 0 && rem != 32;
}

bool isGregorianLeapYear(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int solarMonthLength(long long solarYear, int month) {
    if (month < 1 || month > 12) return 0;
    if (month <= 6) return 31;
    if (month <= 11) return 30;
    return isSolarLeapYear(solarYear) ? 30 : 29;
}

int gregorianMonthLength(long long y, int month) {
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && isGregorianLeapYear(y)) return 29;
    return lengths[month - 1];
}

// Each month of one calendar starts inside a fixed month of the other (Farvardin in March,
// January in Dey, ...). Day d of the month is day d + offset of that overlapping month,
// carried once into the following month when it runs past its length.

namespace {
// Years the calendars are read in: beyond them a date part is unreadable, not a year of
// another era.
bool inYearRange(long long year) { return year >= 1 && year <= 9999; }
}  // namespace

DateConversion SolarToGregorian(CalendarState& state, DatePart year, DatePart month, DatePart day) {
    const auto y = year.value();
    if (!y || !inYearRange(*y)) return DateConversion::Unreadable;
    state.SolarLeapFlag = isSolarLeapYear(*y) ? 1 : 0;
    const auto m = month.value();
    if (!m) return DateConversion::Unreadable;
    if (*m < 1 || *m > 12) return DateConversion::MonthOutside;
    const auto d = day.value();
    if (!d) return DateConversion::Unreadable;

    const int sm = static_cast<int>(*m);
    const int gm = sm <= 10 ? sm + 2 : sm - 10;
    const long long gy = sm <= 10 ? *y + 621 : *y + 622;
    const long long offset = solarDayNumber(*y, sm, 1) - gregorianDayNumber(gy, gm, 1);
    const long long dd = *d + offset;
    const int bound = gregorianMonthLength(gy, gm);
    if (dd > bound) {
        state.GregorianYear = static_cast<int>(gm == 12 ? gy + 1 : gy);
        state.GregorianMonth = twoDigits(gm == 12 ? 1 : gm + 1);
        state.GregorianDay = static_cast<int>(dd - bound);
    } else {
        state.GregorianYear = static_cast<int>(gy);
        state.GregorianMonth = twoDigits(gm);
        state.GregorianDay = static_cast<int>(dd);
    }
    return DateConversion::Converted;
}

DateConversion GregorianToSolar(CalendarState& state, DatePart year, DatePart month, DatePart day) {
    const auto y = year.value();
    if (!y || !inYearRange(*y)) return DateConversion::Unreadable;
    state.GregorianLeapFlag = isGregorianLeapYear(*y) ? 1 : 0;
    const auto m = month.value();
    if (!m) return DateConversion::Unreadable;
    if (*m < 1 || *m > 12) return DateConversion::MonthOutside;
    const auto d = day.value();
    if (!d) return DateConversion::Unreadable;

    const int gm = static_cast<int>(*m);
    const int sm = gm <= 3 ? gm + 9 : gm - 3;
    const long long sy = gm <= 3 ? *y - 622 : *y - 621;
    const long long offset = gregorianDayNumber(*y, gm, 1) - solarDayNumber(sy, sm, 1);
    const long long dd = *d + offset;
    const int bound = solarMonthLength(sy, sm);
    if (dd > bound) {
        state.SolarYear = static_cast<int>(sm == 12 ? sy + 1 : sy);
        state.SolarMonth = sm == 12 ? 1 : sm + 1;
        state.SolarDay = static_cast<int>(dd - bound);
    } else {
        state.SolarYear = static_cast<int>(sy);
        state.SolarMonth = sm;
        state.SolarDay = static_cast<int>(dd);
    }
    return DateConversion::Converted;
}

}  // namespace formulas
