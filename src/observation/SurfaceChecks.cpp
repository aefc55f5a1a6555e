#include "observation/SurfaceChecks.h"

#include <algorithm>

#include "platform/text/Text.h"

namespace observation {

namespace text = platform::text;

namespace {

constexpr double kPanAreaCm2 = 11426.79;

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// A signed decimal number as it grows key by key: the sign only first, one point at most.
bool numberBeingTyped(std::string_view t, bool pointFirst) {
    const std::u32string s = text::toU32(t);
    if (s.empty()) return true;
    if (!isDigit(s[0]) && s[0] != U'-' && !(pointFirst && s[0] == U'.')) return false;
    int points = s[0] == U'.' ? 1 : 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if (isDigit(s[i])) continue;
        if (s[i] != U'.' || ++points > 1) return false;
    }
    return true;
}

}  // namespace

bool DigitKeyFilter(std::string_view t, bool lonePoint) {
    if (t == "/" || t == "//" || (lonePoint && t == ".")) return true;
    const std::u32string s = text::toU32(t);
    return std::all_of(s.begin(), s.end(), isDigit);
}

bool PanWaterFilter(std::string_view t) { return t == "/" || t == "." || numberBeingTyped(t, false); }

bool EvaporationFilter(std::string_view t) { return t == "/" || numberBeingTyped(t, true); }

PanRain PanRainOf(std::string_view t) {
    if (t.empty()) return {PanRain::Unknown, 0};
    if (t == "/") return {PanRain::NotMeasured, 0};
    return {PanRain::Millimetres, t == "TR" ? 0 : text::val(t)};
}

std::string EvaporationFromWater(double water, double rainMm) {
    return text::str(text::roundHalfEven(rainMm + water * 10 / kPanAreaCm2, 1));
}

std::string WaterFromEvaporation(double evaporation, double rainMm) {
    return text::str(text::roundHalfEven((evaporation - rainMm) * kPanAreaCm2 / 10, 0));
}

bool PanKeySkipped(std::string_view text06to06, int keyAscii) {
    return PanRainOf(text06to06).kind == PanRain::NotMeasured && keyAscii >= ' ' && keyAscii != '/';
}

bool PanValueToDerive(std::string_view t) {
    return !t.empty() && t != "/" && t != "-" && t != "." && t != "-.";
}

bool SunshineAccepted(std::string_view t) {
    if (t.empty() || t == "/" || t == "//") return true;
    const std::optional<double> hours = text::toNumber(t);
    return hours && *hours >= 0 && *hours <= 18;
}

}  // namespace observation
