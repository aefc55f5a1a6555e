#pragma once
// The station's element limits and the test an entry box applies with them: a value
// outside the absolute limits is refused, one outside the normal limits is put to the
// observer as a question. Comparisons are strict: a value equal to a limit passes.
//
// Elements: 1 dry bulb, 2 wet bulb, 3 rain, 4 pressure, 5 soil 5 cm, 6 soil 10-30 cm,
// 7 soil 30-100 cm, 8 wind, 9 evaporation.
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/App.h"
#include "platform/forms/Control.h"

namespace shell {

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

// The four limits of element 1..9 as the station store holds them now (loading the
// settings window unseen when it is not loaded), each read by the number-reading rule.
// Boxes without a field (rain and wind minima, evaporation minimum) hold nothing and read 0:
// callers that must not test them take maximaOnly() or the like.
ElementLimits StationLimits(platform::forms::App& app, int element);

// What the entry box check did.
enum class LimitVerdict {
    NotTested,  // the box was empty (or an exempt "/")
    Accepted,   // inside the limits
    Confirmed,  // outside the normal limits, the observer answered Yes
    Refused,    // outside the absolute limits: message dialog, box emptied and focused
    Declined,   // outside the normal limits, the observer answered No: box emptied and focused
};

struct LimitCheckTexts {
    std::string refusal;   // shown in the message dialog, modeless
    std::string question;  // asked in a Yes/No message box (style 36, empty title)
    // A refusal below the absolute minimum, when it has words of its own; else `refusal`.
    std::optional<std::string> refusalBelow;
    // "/" (not observed) is not tested.
    bool slashExempt = false;
};

// The check of an entry box: an empty box is not tested; the value is the box's text read
// by the number-reading rule ("-", "." and "-." read 0). A refusal puts the text into the
// message dialog, empties the box, gives it the focus and shows the dialog modeless; a
// doubtful value asks the question, and No empties the box and gives it the focus.
LimitVerdict ElementLimitCheck(platform::forms::TextControl& box, const ElementLimits& limits,
                               const LimitCheckTexts& texts);
// The same with both pairs of the station's limits of element 1..9.
LimitVerdict ElementLimitCheck(platform::forms::TextControl& box, int element, const LimitCheckTexts& texts);

}  // namespace shell
