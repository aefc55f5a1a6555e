/*
 * Checks the conversion of dates between the solar and the Gregorian calendar, both ways, against
 * three references: picked dates, a day-by-day walk through 201 solar years, and a pair of
 * fixed-offset formulas. Both conversions return an outcome and leave their results in a
 * CalendarState the caller owns. The tests therefore use a fresh state where old results could
 * hide an error, a copy of a known one where results must survive a failed call, and a single
 * reused one in the long loops. The walk takes its leap years from a table written out here, so it
 * does not depend on the leap rule under test.
 */
#include "formulas/Calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sstream>
#include <string>

namespace {

using formulas::CalendarState;
using formulas::DateConversion;
using formulas::DatePart;
using formulas::GregorianToSolar;
using formulas::SolarToGregorian;
namespace chr = std::chrono;

// Official solar leap years (30-day Esfand) of 1300 to 1500.
const std::set<int> kOfficialLeapYears = {
    1300, 1304, 1309, 1313, 1317, 1321, 1325, 1329, 1333, 1337, 1342, 1346, 1350, 1354, 1358, 1362, 1366,
    1370, 1375, 1379, 1383, 1387, 1391, 1395, 1399, 1403, 1408, 1412, 1416, 1420, 1424, 1428, 1432, 1436,
    1441, 1445, 1449, 1453, 1457, 1461, 1465, 1469, 1474, 1478, 1482, 1486, 1490, 1494, 1498};

// The inputs are DateParts because a row may give numbers or texts. The expected month is a
// string: the conversion returns it as two digits, so "3" would not pass for "03". The leap value
// belongs to the solar year put in, not to the Gregorian year that comes out.
struct SolarCase {
    DatePart year, month, day;
    int gy;
    std::string gm;
    int gd;
    int leap;
    const char* note;
};

// Days outside the month are inputs with a defined result here, not errors. Day 80 of month 1 of
// 1389 is 100 counted from the start of March; one carry takes off March's 31 and leaves 69 in
// month "04", although April has only 30 days.
TEST(SolarToGregorian, KnownDates) {
    const SolarCase cases[] = {
        {1389, 1, 1, 2010, "03", 21, 0, "1 Farvardin, common year"},
        {1391, 1, 1, 2012, "03", 20, 1, "1 Farvardin of a leap year"},
        {1389, 7, 1, 2010, "09", 23, 0, "1 Mehr"},
        {1389, 9, 9, 2010, "11", 30, 0, "9 Azar"},
        {1389, 9, 10, 2010, "12", 1, 0, "Azar carries at 30"},
        {1388, 10, 10, 2009, "12", 31, 0, "10 Dey"},
        {1388, 10, 11, 2010, "01", 1, 0, "carry into the next Gregorian year"},
        {1389, 11, 1, 2011, "01", 21, 0, "1 Bahman"},
        {1390, 12, 10, 2012, "02", 29, 0, "29 February"},
        {1390, 12, 11, 2012, "03", 1, 0, "after 29 February"},
        {1390, 12, 29, 2012, "03", 19, 0, "last day of a common year"},
        {1391, 12, 30, 2013, "03", 20, 1, "30 Esfand of a leap year"},
        {1402, 12, 10, 2024, "02", 29, 0, "29 February 2024"},
        {1403, 12, 11, 2025, "03", 1, 1, "common February in a solar leap year"},
        {1372, 1, 1, 1993, "03", 21, 0, "first day the fixed rule matched"},
        {1407, 12, 29, 2029, "03", 19, 0, "last day the fixed rule matched; 1407 is common"},
        {1408, 1, 1, 2029, "03", 20, 1, "the fixed rule gave 30 Esfand 1407"},
        {1371, 1, 1, 1992, "03", 21, 0, "the fixed rule gave 20 March"},
        {1300, 1, 1, 1921, "03", 21, 1, "first year of the exact range"},
        {1478, 12, 10, 2100, "02", 28, 1, "2100 has no 29 February"},
        {1478, 12, 11, 2100, "03", 1, 1, "so the next day is 1 March"},
        {1500, 12, 29, 2122, "03", 20, 0, "last day of the exact range"},
        {1389, 1, 40, 2010, "04", 29, 0, "a day beyond the month is carried once"},
        {1389, 1, 0, 2010, "03", 20, 0, "day 0 is the day before the first"},
        {1389, 1, 80, 2010, "04", 69, 0, "and no further than once"},
        {"1389", "05", "1", 2010, "07", 23, 0, "texts as the boxes hold them"},
        {" 1389", "5", "0001", 2010, "07", 23, 0, "outer blanks and leading zeros"},
    };
    // Each row gets a new state, so a value left by the row before cannot make this one pass.
    for (const auto& c : cases) {
        CalendarState s;
        EXPECT_EQ(SolarToGregorian(s, c.year, c.month, c.day), DateConversion::Converted) << c.note;
        EXPECT_EQ(s.GregorianYear, c.gy) << c.note;
        EXPECT_EQ(s.GregorianMonth, c.gm) << c.note;
        EXPECT_EQ(s.GregorianDay, c.gd) << c.note;
        EXPECT_EQ(s.SolarLeapFlag, c.leap) << c.note;
    }
}

// Here the result month is a number, unlike the two-digit text of the other direction. The leap
// value is that of the Gregorian year put in: 20 March 2013 gives 30 Esfand of the leap year 1391,
// yet expects 0, because 2013 is a common year.
struct GregorianCase {
    DatePart year, month, day;
    int sy, sm, sd;
    int leap;
    const char* note;
};

// The rows sit on both sides of the year change, which moves between 20 and 21 March: 20 March is
// already 1 Farvardin in 2012, but still 30 Esfand in 2013.
TEST(GregorianToSolar, KnownDates) {
    const GregorianCase cases[] = {
        {2010, 3, 21, 1389, 1, 1, 0, "1 Farvardin 1389"},
        {2012, 3, 20, 1391, 1, 1, 1, "1 Farvardin of a leap year"},
        {2013, 3, 20, 1391, 12, 30, 0, "30 Esfand"},
        {2013, 3, 21, 1392, 1, 1, 0, "carry into the next solar year"},
        {2010, 1, 1, 1388, 10, 11, 0, "1 January"},
        {2012, 2, 29, 1390, 12, 10, 1, "29 February"},
        {2013, 3, 1, 1391, 12, 11, 0, "the year after a leap year"},
        {2010, 12, 1, 1389, 9, 10, 0, "1 December"},
        {2010, 10, 23, 1389, 8, 1, 0, "1 Aban"},
        {2029, 3, 19, 1407, 12, 29, 0, "last day of 1407"},
        {2029, 3, 20, 1408, 1, 1, 0, "the fixed rule gave 30 Esfand 1407"},
        {1992, 3, 21, 1371, 1, 1, 1, "the fixed rule gave 2 Farvardin"},
        {1921, 3, 21, 1300, 1, 1, 0, "first day of the exact range"},
        {2100, 3, 1, 1478, 12, 11, 0, "2100 is a common year"},
        {2010, 1, 35, 1388, 11, 15, 0, "a day beyond the month is carried once"},
        {2010, 4, 0, 1389, 1, 11, 0, "day 0 is the day before the first"},
        {"2010", "03", "21", 1389, 1, 1, 0, "texts as the boxes hold them"},
    };
    for (const auto& c : cases) {
        CalendarState s;
        EXPECT_EQ(GregorianToSolar(s, c.year, c.month, c.day), DateConversion::Converted) << c.note;
        EXPECT_EQ(s.SolarYear, c.sy) << c.note;
        EXPECT_EQ(s.SolarMonth, c.sm) << c.note;
        EXPECT_EQ(s.SolarDay, c.sd) << c.note;
        EXPECT_EQ(s.GregorianLeapFlag, c.leap) << c.note;
    }
}

// A call that cannot convert keeps the caller's previous results; the leap flag follows
// the year whenever the year can be read.
TEST(Calendar, UnconvertibleCallsKeepThePreviousResults) {
    // The starting state comes from two successful calls, so it holds real dates to lose. It also
    // has the solar flag at 0 (1390) and the Gregorian flag at 1 (2012), so a failing call with
    // the year 1391 must turn both over.
    CalendarState s;
    ASSERT_EQ(SolarToGregorian(s, 1390, 12, 10), DateConversion::Converted);
    ASSERT_EQ(GregorianToSolar(s, 2012, 2, 29), DateConversion::Converted);
    const CalendarState before = s;

    // One row feeds both directions, so its inputs must fail with the same outcome in each. Only
    // the expected flags differ, since the same number is read once as a solar and once as a
    // Gregorian year.
    struct Case {
        DatePart year, month, day;
        DateConversion outcome;
        int solarLeap;      // expected SolarLeapFlag after the solar call
        int gregorianLeap;  // expected GregorianLeapFlag after the Gregorian call
    };
    // A month that can be read but is not 1 to 12 gives MonthOutside. A day of 40 would be
    // carried, but two billion counts as Unreadable, like an empty text or a fraction.
    const Case cases[] = {
        {1391, 0, 5, DateConversion::MonthOutside, 1, 0},
        {1389, 13, 5, DateConversion::MonthOutside, 0, 0},
        {2011, 13, 5, DateConversion::MonthOutside, 0, 0},
        {2016, 0, 5, DateConversion::MonthOutside, 0, 1},
        {1391, "x", 5, DateConversion::Unreadable, 1, 0},
        {1391, 3, "", DateConversion::Unreadable, 1, 0},
        {1391, 3, "5.5", DateConversion::Unreadable, 1, 0},
        {1391, 3, 2'000'000'000, DateConversion::Unreadable, 1, 0},
    };
    for (const auto& c : cases) {
        CalendarState t = before;
        EXPECT_EQ(SolarToGregorian(t, c.year, c.month, c.day), c.outcome);
        EXPECT_EQ(t.GregorianYear, before.GregorianYear);
        EXPECT_EQ(t.GregorianMonth, before.GregorianMonth);
        EXPECT_EQ(t.GregorianDay, before.GregorianDay);
        EXPECT_EQ(t.SolarLeapFlag, c.solarLeap);

        // Set back first, so that the Gregorian call is measured from the known state and not from
        // what the solar call left.
        t = before;
        EXPECT_EQ(GregorianToSolar(t, c.year, c.month, c.day), c.outcome);
        EXPECT_EQ(t.SolarYear, before.SolarYear);
        EXPECT_EQ(t.SolarMonth, before.SolarMonth);
        EXPECT_EQ(t.SolarDay, before.SolarDay);
        EXPECT_EQ(t.GregorianLeapFlag, c.gregorianLeap);
    }

    // An unreadable year leaves even the flags alone.
    CalendarState t = before;
    // Both calls work on the same copy: neither may write a flag, so the second still starts from
    // the original values.
    EXPECT_EQ(SolarToGregorian(t, "abc", 1, 1), DateConversion::Unreadable);
    EXPECT_EQ(GregorianToSolar(t, "abc", 1, 1), DateConversion::Unreadable);
    EXPECT_EQ(t.SolarLeapFlag, before.SolarLeapFlag);
    EXPECT_EQ(t.GregorianLeapFlag, before.GregorianLeapFlag);
}

// Years outside 1 to 9999 are unreadable: no date of another era.
TEST(Calendar, YearsOutsideOneTo9999AreUnreadable) {
    CalendarState s;
    ASSERT_EQ(SolarToGregorian(s, 1390, 12, 10), DateConversion::Converted);
    ASSERT_EQ(GregorianToSolar(s, 2012, 2, 29), DateConversion::Converted);
    const CalendarState before = s;
    // Zero, negative and five-digit years, as numbers and as text. Month and day are valid, so the
    // year alone causes the outcome, and the flags must stay as they were too.
    for (DatePart y : {DatePart(0), DatePart(-5), DatePart(10000), DatePart("99999"), DatePart(-2'000'000)}) {
        CalendarState t = before;
        EXPECT_EQ(SolarToGregorian(t, y, 1, 1), DateConversion::Unreadable);
        EXPECT_EQ(GregorianToSolar(t, y, 1, 1), DateConversion::Unreadable);
        EXPECT_EQ(t.GregorianYear, before.GregorianYear);
        EXPECT_EQ(t.SolarYear, before.SolarYear);
        EXPECT_EQ(t.SolarLeapFlag, before.SolarLeapFlag);
        EXPECT_EQ(t.GregorianLeapFlag, before.GregorianLeapFlag);
    }
    CalendarState t = before;
    // The edges that stay inside.
    EXPECT_EQ(GregorianToSolar(t, 9999, 12, 31), DateConversion::Converted);
    EXPECT_EQ(SolarToGregorian(t, 1, 1, 1), DateConversion::Converted);
    // Solar year 1 begins in March of 1 + 621 = 622.
    EXPECT_EQ(t.GregorianYear, 622);
}

// Puts a whole date into one string, so that one comparison covers all three parts and a failure
// prints the full date. The numbers are not padded, so both sides of a comparison must be built
// here.
std::string describe(int y, int m, int d) {
    std::ostringstream o;
    o << d << "/" << m << "/" << y;
    return o.str();
}

// Every day of the solar years 1300 to 1500, walked one by one beside the Gregorian days
// from 21 March 1921: both conversions land on the walked date, and each year begins on
// the day after 29 or 30 Esfand as the official leap years say.
TEST(Calendar, EveryDayOfSolarYears1300To1500) {
    // A plain day count: adding one day crosses months, leap days and the common year 2100 through
    // the standard library, without the code under test.
    chr::sys_days gregorian = chr::year{1921} / chr::March / 21;
    int mismatches = 0;
    std::string first;
    // Counts each mismatch but keeps only the first text. The walk covers 201 * 365 + 49 leap days
    // = 73414 days, and one early slip could otherwise print tens of thousands of failures.
    auto note = [&](const std::string& what) {
        if (mismatches++ == 0) first = what;
    };

    CalendarState s;
    std::string lastEsfand;  // Gregorian date of the previous year's last day, "y-m-d"
    for (int y = 1300; y <= 1500; ++y) {
        const bool leap = kOfficialLeapYears.count(y) != 0;
        for (int m = 1; m <= 12; ++m) {
            // Six months of 31 days, five of 30, then Esfand with 30 or 29 by the table above. A
            // wrong length here would shift every later day of the walk.
            const int length = m <= 6 ? 31 : m <= 11 ? 30 : leap ? 30 : 29;
            for (int d = 1; d <= length; ++d, gregorian += chr::days{1}) {
                const chr::year_month_day g{gregorian};
                const int gy = static_cast<int>(g.year());
                const int gm = static_cast<int>(static_cast<unsigned>(g.month()));
                const int gd = static_cast<int>(static_cast<unsigned>(g.day()));

                // The outcome is tested first, so the month text is parsed only after a successful
                // conversion. The size test catches a month without its leading zero, which the
                // number comparison would let through.
                if (SolarToGregorian(s, y, m, d) != DateConversion::Converted || s.GregorianYear != gy ||
                    std::stoi(s.GregorianMonth) != gm || s.GregorianDay != gd ||
                    s.GregorianMonth.size() != 2 || s.SolarLeapFlag != (leap ? 1 : 0)) {
                    // The added "0" lets an empty month text read as 0; std::stoi throws on an
                    // empty string, and that would end the test before the mismatch is noted.
                    note("solar " + describe(y, m, d) + " gave " +
                         describe(s.GregorianYear, std::stoi("0" + s.GregorianMonth), s.GregorianDay) +
                         ", walked " + describe(gy, gm, gd));
                }
                // The first year is left out because no last day has been stored before it.
                if (m == 1 && d == 1 && y > 1300) {
                    // The day after the previous year's last day.
                    const chr::year_month_day before{gregorian - chr::days{1}};
                    const std::string expected =
                        describe(static_cast<int>(before.year()),
                                 static_cast<int>(static_cast<unsigned>(before.month())),
                                 static_cast<int>(static_cast<unsigned>(before.day())));
                    if (expected != lastEsfand)
                        note("1 Farvardin " + std::to_string(y) + " does not follow " + lastEsfand);
                }
                // Stored from the conversion's result, not from the walked date, so the check at
                // the next 1 Farvardin shows a gap or an overlap between the converted years.
                if (m == 12 && d == length)
                    lastEsfand = describe(s.GregorianYear, std::stoi(s.GregorianMonth), s.GregorianDay);

                // The input is the walked date, not the result of the solar call, so two errors
                // that cancel each other in a round trip still show.
                if (GregorianToSolar(s, gy, gm, gd) != DateConversion::Converted || s.SolarYear != y ||
                    s.SolarMonth != m || s.SolarDay != d) {
                    note("Gregorian " + describe(gy, gm, gd) + " gave " +
                         describe(s.SolarYear, s.SolarMonth, s.SolarDay) + ", walked " + describe(y, m, d));
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "first: " << first;
    // The walk ended on the first day of 1501.
    EXPECT_EQ(chr::year_month_day{gregorian}, chr::year{2122} / chr::March / 21);
}

// The leap test and the length of month 12 are separate functions; both are held to the same table
// so that they cannot drift apart.
TEST(Calendar, SolarLeapFlagFollowsTheOfficialYears) {
    for (int y = 1300; y <= 1500; ++y) {
        EXPECT_EQ(formulas::isSolarLeapYear(y), kOfficialLeapYears.count(y) != 0) << y;
        EXPECT_EQ(formulas::solarMonthLength(y, 12), kOfficialLeapYears.count(y) != 0 ? 30 : 29) << y;
    }
}

// The fixed month-offset tables the observers have used so far; they match the official
// calendar from 1 Farvardin 1372 to 29 Esfand 1407, where the results must not change.
namespace fixed_tables {

bool gregorianLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Adds a fixed offset for each solar month to the day and, if that passes the end of the Gregorian
// month, carries once. 10 Dey 1388: 10 + 21 = 31, which fits December 2009; 11 Dey gives 32 and
// becomes 1 January 2010. The month must be 1 to 12, as it indexes the tables.
void solarToGregorian(int y, int m, int d, int& gy, int& gm, int& gd) {
    static const int k[] = {20, 20, 21, 21, 22, 22, 22, 22, 21, 21, 20, 19};
    static const int bound[] = {31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 28};
    // L is 1 when y + 621, the Gregorian year in which the solar year starts, divides by four. Its
    // 29 February has then passed, so the dates fall one day earlier: 1 Farvardin 1391 is 1 + 20 -
    // 1 = 20 March 2012.
    const int L = (y + 1) % 4 == 0 ? 1 : 0;
    // F does the same for y + 622, whose February falls in month 12. It lengthens that February to
    // 29 days: 10 Esfand 1390 is 10 + 19 = 29 and stays in February 2012.
    const int F = (y + 2) % 4 == 0 ? 1 : 0;
    const int D = d + k[m - 1] - L;
    const int B = bound[m - 1] + (m == 12 ? F : 0);
    const int noCarry = m <= 10 ? m + 2 : m - 10;
    const bool carry = D > B;
    gm = carry ? noCarry % 12 + 1 : noCarry;
    gd = carry ? D - B : D;
    // Month 10 is the only one that starts in December, so only there does the carry decide the
    // year.
    gy = m <= 9 ? y + 621 : m == 10 ? (carry ? y + 622 : y + 621) : y + 622;
}

// The reverse, again with one offset and at most one carry. 21 March 2013: 21 + 10 = 31 passes the
// 30 days of Esfand 1391 and becomes 1 Farvardin 1392.
void gregorianToSolar(int g, int m, int d, int& sy, int& sm, int& sd) {
    const int L = gregorianLeap(g) ? 1 : 0;
    const int P = gregorianLeap(g - 1) ? 1 : 0;
    static const int base[] = {10, 11, 9, 11, 10, 10, 9, 9, 9, 8, 9, 9};
    // A leap day shifts the dates for a year after it: January and February feel last year's (P),
    // April to December this year's (L), and March can feel either.
    const int offset = base[m - 1] + (m <= 2 ? P : m == 3 ? L + P : L);
    static const int bound[] = {30, 30, 29, 31, 31, 31, 31, 31, 31, 30, 30, 30};
    // After a Gregorian leap year, the Esfand that ends in this March is taken to have 30 days.
    const int B = bound[m - 1] + (m == 3 ? P : 0);
    const int D = d + offset;
    const int noCarry = m <= 3 ? m + 9 : m - 3;
    const bool carry = D > B;
    sm = carry ? noCarry % 12 + 1 : noCarry;
    sd = carry ? D - B : D;
    // The solar year changes within March, so there the carry into month 1 picks the year; the
    // other months have a fixed difference.
    sy = m <= 2 ? g - 622 : m == 3 ? (carry ? g - 621 : g - 622) : g - 621;
}

}  // namespace fixed_tables

// Days 0 to 45 are included so that the single carry is compared as well as the real dates. Unlike
// the long walk, this stops at the first difference.
TEST(Calendar, Unchanged1372To1407IncludingDaysOutsideTheMonth) {
    CalendarState s;
    for (int y = 1372; y <= 1407; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 0; d <= 45; ++d) {
                int gy = 0, gm = 0, gd = 0;
                fixed_tables::solarToGregorian(y, m, d, gy, gm, gd);
                SolarToGregorian(s, y, m, d);
                ASSERT_EQ(describe(s.GregorianYear, std::stoi(s.GregorianMonth), s.GregorianDay),
                          describe(gy, gm, gd))
                    << "solar " << describe(y, m, d);
            }
        }
    }
    // 21 March 1993 to 19 March 2029; the days of March 1993 before the range and those of
    // March 2029 after it are where the fixed tables were wrong.
    for (int g = 1993; g <= 2029; ++g) {
        for (int m = 1; m <= 12; ++m) {
            if ((g == 1993 && m < 3) || (g == 2029 && m > 3)) continue;
            const int from = g == 1993 && m == 3 ? 21 : 0;
            // March 2029 ends at 19 because the two calendars part the next day: for 20 March the
            // tables give 20 + 10 = 30 Esfand 1407, while the official date is 1 Farvardin 1408.
            // Other months run on to 40 to compare carried days, except March 1993, which stops at
            // 31.
            const int to = g == 2029 && m == 3 ? 19 : g == 1993 && m == 3 ? 31 : 40;
            for (int d = from; d <= to; ++d) {
                int sy = 0, sm = 0, sd = 0;
                fixed_tables::gregorianToSolar(g, m, d, sy, sm, sd);
                GregorianToSolar(s, g, m, d);
                ASSERT_EQ(describe(s.SolarYear, s.SolarMonth, s.SolarDay), describe(sy, sm, sd))
                    << "Gregorian " << describe(g, m, d);
            }
        }
    }
}

}  // namespace
