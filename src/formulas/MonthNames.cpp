/*
 * Turns month names into numbers and back through two parallel tables, where index plus one is the
 * month number. Text is compared with both tables first, and only text matching no name is read as
 * a number; that path and the numeric overload share one lookup, which writes the caller's state
 * only on success.
 */
#include "formulas/MonthNames.h"

#include <cmath>
#include <optional>

#include "platform/text/Text.h"

namespace formulas {

const std::array<std::string_view, 12> kGregorianMonthNames = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

const std::array<std::string_view, 12> kSolarMonthNames = {
    "فروردين", "ارديبهشت", "خرداد", "تير", "مرداد", "شهريور", "مهر", "آبان", "آذر", "دي", "بهمن", "اسفند"};

namespace {

// Holds for 0 to 99 only: 7 gives "07", 12 gives "12".
std::string twoDigits(int m) {
    return std::string(1, static_cast<char>('0' + m / 10)) + static_cast<char>('0' + m % 10);
}

bool nameOfNumber(MonthNameState& state, std::optional<double> number) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too; 2.5
    // fails the floor test. The cast below therefore yields an index of 0 to 11.
    if (!number || !(*number >= 1 && *number <= 12) || *number != std::floor(*number)) return false;
    const auto i = static_cast<std::size_t>(*number) - 1;
    state.MonthResult = std::string(state.MonthMode == 0 ? kSolarMonthNames[i] : kGregorianMonthNames[i]);
    return true;
}

}  // namespace

bool MonthNameNumber(MonthNameState& state, std::string_view m) {
    for (std::size_t i = 0; i < 12; ++i) {
        if (m == kGregorianMonthNames[i] || m == kSolarMonthNames[i]) {
            state.MonthResult = twoDigits(static_cast<int>(i) + 1);
            return true;
        }
    }
    // A text that reads as a number equals that number.
    return nameOfNumber(state, platform::text::toNumber(m));
}

bool MonthNameNumber(MonthNameState& state, double m) { return nameOfNumber(state, m); }

}  // namespace formulas
