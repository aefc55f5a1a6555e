#include "words/ElementLimits.h"

#include "platform/text/Text.h"

namespace words {

namespace txt = platform::text;

ElementLimits ElementLimits::fromTexts(std::string_view absMax, std::string_view max, std::string_view min,
                                       std::string_view absMin) {
    return {txt::val(absMax), txt::val(max), txt::val(min), txt::val(absMin)};
}

LimitOutcome LimitTest(double v, const ElementLimits& l) {
    const bool aboveAbs = l.absMax && v > *l.absMax;
    const bool belowAbs = l.absMin && v < *l.absMin;
    if (aboveAbs) return LimitOutcome::AboveAbsolute;
    if (belowAbs) return LimitOutcome::BelowAbsolute;
    const bool above = l.max && v > *l.max;
    const bool below = l.min && v < *l.min;
    if (above) return LimitOutcome::AboveNormal;
    if (below) return LimitOutcome::BelowNormal;
    return LimitOutcome::Inside;
}

}  // namespace words
