#pragma once
// The 3-hour pressure change of the tendency picker, from the texts of the boxes.
#include <optional>
#include <string>
#include <vector>

namespace pickers {

// The main hour three hours before the report's hour, as the index 0..7 of the past
// pressures 00, 03 .. 21 UTC; nullopt when the hour is not a main hour. The hour counts by
// its leading number ("03" and "3" alike; an empty box is 00).
std::optional<int> previousMainHour(const std::string& hour);
// True when the text begins (after blanks) with a number.
bool hasLeadingNumber(const std::string& text);
// The characteristics a (0..8) that suit a change D in hPa; no D counts as no change.
std::vector<int> suitingCharacteristics(std::optional<double> change);
// The amount ppp: |now - before| to one decimal, halves to even, in its shortest text.
std::string pressureChangeAmount(const std::string& now, const std::string& before);

}  // namespace pickers
