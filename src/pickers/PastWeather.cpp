#include "pickers/PastWeather.h"

#include <optional>

#include "compose/SynopGroups.h"
#include "platform/text/Text.h"

namespace pickers {

namespace txt = platform::text;

namespace {
// A digit the record or a member holds, else nothing (a letter, a blank, empty).
std::optional<int> digitOf(const std::string& s) {
    const std::string t = txt::trim(s);
    if (t.size() != 1 || t[0] < '0' || t[0] > '9') return std::nullopt;
    return t[0] - '0';
}
}  // namespace

std::string pastWeatherPicture(int code) {
    // 0 to 2 have no symbol: their figure shows the pick; 3 joins the duststorm and
    // blowing-snow symbols.
    if (code <= 2) return "PastWeather_" + std::to_string(code);
    if (code == 3) return "PastWeather_3";
    return "wmo/WeatherSymbol_WMO_PastWeather_W1W2_" + std::to_string(code);
}

PastWeatherPlan planPastWeather(bool second, int code, const PastWeatherState& now) {
    PastWeatherPlan plan;
    std::string W1 = now.W1, W2 = now.W2;
    const std::string digit = std::to_string(code);
    if (second) {
        if (code > 0 && digitOf(now.W1).value_or(0) < code) {
            plan.refused = true;
            return plan;
        }
        W2 = digit;
    } else {
        W1 = digit;
        if (digitOf(now.W2).value_or(0) > code) {
            plan.withdrawW2 = true;
            W2.clear();
        }
    }
    plan.group = compose::weatherGroup(now.ww, W1, W2).value_or("     ");
    return plan;
}

}  // namespace pickers
