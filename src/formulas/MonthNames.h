#pragma once
// Month names of both calendars and their numbers, for the month combo boxes.
#include <array>
#include <string>
#include <string_view>

namespace formulas {

// English abbreviations of the Gregorian months and Persian names of the solar months,
// index 0 for month 1; the same texts in the same order are the combo-box items.
extern const std::array<std::string_view, 12> kGregorianMonthNames;
extern const std::array<std::string_view, 12> kSolarMonthNames;

struct MonthNameState {
    // The latest answer: "01" .. "12" for a name, a name for a number. An argument that
    // matches nothing leaves it as it was.
    std::string MonthResult;
    // Which names a number turns into: 0 the Persian solar name, anything else English.
    int MonthMode = 0;
};

// A name of either calendar (exact text: case, blanks and letter forms count) gives its
// two-digit number; a number 1 to 12, or a text that reads as one ("05"), gives the name
// chosen by state.MonthMode. Returns whether the argument matched.
bool MonthNameNumber(MonthNameState& state, std::string_view m);
bool MonthNameNumber(MonthNameState& state, double m);

}  // namespace formulas
