#pragma once
// The station's element limits and the rule a value is held against them: a value outside
// the absolute limits is refused, one outside the normal limits is put to the observer as a
// question. Comparisons are strict: a value equal to a limit passes.
#include <optional>
#include <string_view>

namespace words {

// The elements the station keeps limits for, numbered as the rows of the settings window's
// limits grid.
enum class Element {
    DryBulb = 1,
    WetBulb = 2,
    Rain = 3,
    Pressure = 4,
    Soil5cm = 5,
    Soil10To30cm = 6,
    Soil30To100cm = 7,
    Wind = 8,
    Evaporation = 9,
};

// The limits of one element. A limit left empty (nullopt) is not tested.
struct ElementLimits {
    std::optional<double> absMax, max, min, absMin;

    // Every limit read from its text by the number-reading rule (an empty or
    // non-numeric text counts as 0).
    static ElementLimits fromTexts(std::string_view absMax, std::string_view max, std::string_view min,
                                   std::string_view absMin);

    // Only the absolute pair, only the normal pair, only the two maxima, only the maximum.
    ElementLimits absolutePair() const { return {absMax, std::nullopt, std::nullopt, absMin}; }
    ElementLimits normalPair() const { return {std::nullopt, max, min, std::nullopt}; }
    ElementLimits maximaOnly() const { return {absMax, max, std::nullopt, std::nullopt}; }
    ElementLimits maximumOnly() const { return {std::nullopt, max, std::nullopt, std::nullopt}; }
};

enum class LimitOutcome {
    Inside,         // accepted without a word
    AboveAbsolute,  // refused
    BelowAbsolute,  // refused
    AboveNormal,    // to be confirmed
    BelowNormal,    // to be confirmed
};

inline bool isRefused(LimitOutcome o) {
    return o == LimitOutcome::AboveAbsolute || o == LimitOutcome::BelowAbsolute;
}
inline bool isDoubtful(LimitOutcome o) {
    return o == LimitOutcome::AboveNormal || o == LimitOutcome::BelowNormal;
}

// The absolute pair first (maximum before minimum); the normal pair only when the value
// passed it.
LimitOutcome LimitTest(double value, const ElementLimits& limits);

}  // namespace words
