#include "pickers/GroundState.h"

#include "platform/text/Text.h"

namespace pickers {

namespace txt = platform::text;

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string groundPicture(bool snow, int digit) {
    return std::string("wmo/WeatherSymbol_WMO_StateOfGround_") + (snow ? "Eprime_" : "E_") +
           std::to_string(digit);
}

GroundChoice planGroundState(bool snow, int digit, const GroundInputs& in) {
    const std::string n = std::to_string(digit);
    const bool notMeasured = in.groundMinimum == "/";
    const std::string signAndDegrees = txt::trim(in.sn) + txt::trim(in.tg);
    GroundChoice c;
    c.record = n;
    c.picture = groundPicture(snow, digit);
    if (snow) {
        c.EE1 = "/";
        c.SS1 = n;
        c.group3 = notMeasured ? "3////" : "3/" + signAndDegrees;
        // Without the depth the composer completes the group when it runs.
        c.group4 = "4" + n + txt::trim(in.ssss);
    } else {
        c.EE1 = n;
        c.group3 = "3" + n + (notMeasured ? "///" : signAndDegrees);
        c.group4 = "     ";
    }
    return c;
}

GroundKey decideGroundKey(int keyCode, const std::string& box) {
    using A = GroundKey::Action;
    // An empty box (a modifier or arrow key, a backspace over the point) waits like a lone point.
    if (keyCode == 13 || box.empty()) return {};
    if (box[0] == '.') {
        if (box.size() == 1) return {};
        if (isDigit(box[1])) return {A::Choose, true, box[1] - '0'};
        return {A::Close};
    }
    if (isDigit(box[0])) return {A::Choose, false, box[0] - '0'};
    return {A::Close};
}

}  // namespace pickers
