#pragma once
// The rules of the precipitation boxes, on plain texts: the typing rule, the indicator rule
// of the main hours, the working copy of the report's hour and the sums made from the eight
// working copies of the past three-hour periods.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace observation {

enum class RainTyping { Accept, Refuse, Trace };

// "/" alone, a trace from a first "T"/"t", or figures with at most one point.
RainTyping RainTypingCheck(std::string_view text);

// The amount as it is judged when left: empty or a lone point is "0".
std::string RainNormalised(std::string_view amount);

// At 00, 06, 12 and 18 UTC an amount other than "0" needs iR = 1 (the first figure of iRiX);
// an unreadable indicator counts as not 1.
bool RainRefusedByIndicator(std::string_view amount, std::string_view iRiX, std::string_view hour);

// The working copy of the three-hour period that ends at the hour of the report, as an index
// into the copies 00, 03, ... 21 (copy 00 holds 21-00); none for an empty or other hour.
std::optional<int> RainCopyIndex(std::string_view hour);

// The eight working copies, indexed by their hour / 3 (00, 03, 06 ... 21).
using RainCopies = std::array<std::string, 8>;

struct RainSums {
    std::optional<std::string> past6;  // the six-hour box, at 00, 06, 12 and 18 UTC
    std::string text53;                // 06 to 06 UTC (empty when not its hour)
    std::string text51;                // day total (empty when not its hour)
    bool leadingZero = true;           // whether the amount's leading point gets its "0"
};

// The sums after the report's amount was stored into its copy, at a synoptic hour index
// (RainCopyIndex); none at 03, 09, 15 and 21 UTC. At a 12-hour station the six-hour amount
// at 06 UTC also holds the period 12-15, and the night periods 15-18, 18-21 and 21-00, which
// it has no box for (their rain is in the 03 UTC amount), count 0.
std::optional<RainSums> RainSumsAt(const RainCopies& copies, int copyIndex, bool twelveHourStation);

// ".5" shown as "0.5".
std::string RainWithLeadingZero(std::string_view amount);

}  // namespace observation
