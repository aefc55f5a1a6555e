#include "observation/PrecipitationChecks.h"

#include <vector>

#include "platform/text/Text.h"

namespace observation {

namespace text = platform::text;

RainTyping RainTypingCheck(std::string_view t) {
    if (t.empty() || t == "/") return RainTyping::Accept;
    if (t[0] == 'T' || t[0] == 't') return t == "TR" ? RainTyping::Accept : RainTyping::Trace;
    int points = 0;
    for (char c : t) {
        if (c == '.' && ++points == 1) continue;
        if (c < '0' || c > '9') return RainTyping::Refuse;
    }
    return RainTyping::Accept;
}

std::string RainNormalised(std::string_view amount) {
    if (amount.empty() || amount == ".") return "0";
    return std::string(amount);
}

bool RainRefusedByIndicator(std::string_view amount, std::string_view iRiX, std::string_view hour) {
    const auto h = text::wholePart(text::val(hour));
    if (amount == "0" || !h || (*h != 0 && *h != 6 && *h != 12 && *h != 18)) return false;
    return iRiX.empty() || iRiX[0] != '1';
}

std::optional<int> RainCopyIndex(std::string_view hour) {
    const std::optional<double> h = text::toNumber(hour);
    if (hour.empty() || !h || *h < 0 || *h > 21 || *h != static_cast<int>(*h) ||
        static_cast<int>(*h) % 3 != 0)
        return std::nullopt;
    return static_cast<int>(*h) / 3;
}

namespace {

// One period: "TR" is 0, "/" (and anything that is no amount) not measured.
std::optional<double> periodValue(const std::string& copy) {
    if (copy == "TR") return 0.0;
    if (copy == "/") return std::nullopt;
    return text::toNumber(copy);
}

struct Sum {
    bool slash = false;
    bool trace = false;
    double value = 0;
};

Sum sumOf(const RainCopies& copies, const std::vector<int>& parts) {
    Sum s;
    for (int i : parts) {
        const auto v = periodValue(copies[i]);
        if (!v)
            s.slash = true;
        else
            s.value += *v;
        if (copies[i] == "TR") s.trace = true;
    }
    return s;
}

}  // namespace

std::optional<RainSums> RainSumsAt(const RainCopies& given, int copyIndex, bool twelveHourStation) {
    const int hour = copyIndex * 3;
    if (hour % 6 != 0) return std::nullopt;
    RainCopies copies = given;
    if (twelveHourStation)
        for (int night : {0, 6, 7}) copies[night] = "0";
    std::vector<int> six;
    switch (hour) {
        case 18:
            six = {5, 6};
            break;
        case 12:
            six = {3, 4};
            break;
        case 6:
            six = twelveHourStation ? std::vector<int>{1, 2, 5} : std::vector<int>{1, 2};
            break;
        default:
            six = {7, 0};
            break;
    }
    RainSums out;
    const Sum s6 = sumOf(copies, six);
    if (s6.slash)
        out.past6 = "/";
    else if (s6.value == 0 && s6.trace)
        out.past6 = "TR";
    else
        out.past6 = text::str(s6.value);

    const Sum day = sumOf(copies, {0, 1, 2, 3, 4, 5, 6, 7});
    const std::string dayText = day.slash ? "/" : text::str(day.value);
    if (!day.slash && day.value == 0 && day.trace) {
        out.text53 = out.text51 = "TR";
    } else {
        if (hour == 6) out.text53 = dayText;
        if (hour == 0) out.text51 = dayText;
    }
    out.leadingZero = !day.slash;
    return out;
}

std::string RainWithLeadingZero(std::string_view amount) {
    if (amount != "0" && !amount.empty() && amount[0] == '.') return "0" + text::trim(amount);
    return std::string(amount);
}

}  // namespace observation
