#include "observation/CloudChecks.h"

#include <array>

#include "observation/HeaderRules.h"
#include "platform/text/Text.h"
#include "words/ReportType.h"

namespace observation {

namespace text = platform::text;

namespace {

bool isTrace(char32_t c) { return c == U'T' || c == U't'; }
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool inRange(int code, std::initializer_list<std::pair<int, int>> ranges) {
    for (auto [from, to] : ranges)
        if (code >= from && code <= to) return true;
    return false;
}

}  // namespace

// ---- total cloud ----

TotalCloudTyping TotalCloudTypingCheck(std::string_view t) {
    const std::u32string s = text::toU32(t);
    if (s.empty() || t == "TR") return TotalCloudTyping::Accept;
    if (isTrace(s[0])) return TotalCloudTyping::Trace;
    if (s.size() == 1 && isDigit(s[0])) return TotalCloudTyping::Accept;
    return TotalCloudTyping::Refuse;
}

int TotalCloudQuestions(std::string_view totalCloud, std::string_view ww) {
    const std::optional<double> code = text::toNumber(ww);
    if (ww.empty() || !code) return 0;
    double n = 1;
    if (totalCloud != "TR") {
        const std::optional<double> v = text::toNumber(totalCloud);
        if (totalCloud.empty() || !v) return 0;
        n = *v;
    }
    if (n >= 8) return 0;
    // A code outside 0 to 99 is in neither set.
    if (!(*code >= 0 && *code <= 99)) return 0;
    const int c = static_cast<int>(*code);
    if (c != *code) return 0;
    // Precipitation at the station and thunderstorms, in two overlapping sets.
    const bool setA = inRange(c, {{68, 79}, {83, 86}, {88, 88}, {93, 94}});
    const bool setB = inRange(c, {{58, 67}, {80, 82}, {87, 99}});
    return static_cast<int>(setA) + static_cast<int>(setB);
}

double TotalCloudForAmounts(std::string_view totalCloud) {
    if (totalCloud.empty() || totalCloud == "TR") return 0;
    return text::toNumber(totalCloud).value_or(0);
}

// ---- layer amounts ----

bool EnterPassesLayerBy(std::string_view amount, bool typedInVisit) {
    return amount.empty() || (amount == "0" && !typedInVisit);
}

AmountTyping LayerAmountCheck(std::string_view amount, std::string_view totalCloud, CloudLevel level) {
    const std::u32string s = text::toU32(amount);
    if (s.empty()) return AmountTyping::Accept;
    if (isTrace(s[0])) return amount == "TR" ? AmountTyping::Accept : AmountTyping::Trace;
    if (s.size() > 1) return s[1] == U'R' ? AmountTyping::Refuse : AmountTyping::RefuseForm;
    if (level == CloudLevel::High && s[0] == U'X') return AmountTyping::Accept;
    const char32_t top = level == CloudLevel::Low ? U'8' : U'9';
    if (s[0] < U'0' || s[0] > top) return AmountTyping::Refuse;
    // A layer hidden by the one below is "9" whatever the total.
    if (s[0] == U'9') return AmountTyping::Accept;
    return s[0] - U'0' > TotalCloudForAmounts(totalCloud) ? AmountTyping::Refuse : AmountTyping::Accept;
}

// ---- base heights ----

bool LowBaseTypingAccepted(std::string_view base) {
    for (char c : base)
        if (c < '0' || c > '9') return false;
    return true;
}

bool BaseOutOfRange(std::string_view base, CloudLevel level) {
    if (base == "0" || (base == "X" && level != CloudLevel::Low)) return false;
    // Blanks or a sign make no height, though they would make a number.
    if (base.empty() || !LowBaseTypingAccepted(base)) return true;
    const double v = text::val(base);
    switch (level) {
        case CloudLevel::Low:
            return v < 30 || v > 2500;
        case CloudLevel::Middle:
            return v < 1500 || v > 3900;
        case CloudLevel::High:
            return v < 3300 || v > 6900;
    }
    return true;
}

HighCloudRecheck recheckHighCloudBase(std::string_view t) {
    if (t.empty()) return HighCloudRecheck::Zero;
    if (t == "0" || t == "X") return HighCloudRecheck::Pass;
    return BaseOutOfRange(t, CloudLevel::High) ? HighCloudRecheck::Refuse : HighCloudRecheck::Pass;
}

std::optional<std::string> LowestLowBase(std::string_view first, std::string_view second,
                                         std::string_view third, bool firstAsTyped) {
    const double v1 = text::val(first);
    if (v1 == 0) return std::nullopt;
    std::string lowest = firstAsTyped ? std::string(first) : text::str(v1);
    double value = v1;
    for (std::string_view other : {second, third}) {
        const double v = text::val(other);
        if (v != 0 && v < value) {
            value = v;
            lowest = text::str(v);
        }
    }
    return lowest;
}

bool LayerHoldsCloud(std::string_view amountText, std::string_view typeText) {
    const std::string amount = text::trim(amountText), type = text::trim(typeText);
    return (!amount.empty() && amount != "0") || (!type.empty() && type != "0" && type != "X" && type != "/");
}

std::optional<int> LayerWithoutBase(const std::array<LayerTexts, 5>& layers) {
    for (int i = 0; i < 5; ++i) {
        const LayerTexts& l = layers[i];
        const std::string amount = text::trim(l.amount), base = text::trim(l.base), type = text::trim(l.type);
        const bool hidden = amount == "X" || amount == "9" || base == "X" || type == "X";
        if (i >= 3 && hidden) continue;
        if (LayerHoldsCloud(amount, type) && (base.empty() || base == "0")) return i;
    }
    return std::nullopt;
}

// ---- cloud types ----

std::optional<std::string> CloudTypeItem(std::string_view typed, CloudLevel level) {
    static constexpr std::array<const char*, 10> low = {"       0", "CU     1", "CU     2", "CB     3",
                                                        "SC     4", "SC     5", "ST,FS  6", "FS,FCU 7",
                                                        "CU,SC  8", "CB     9"};
    static constexpr std::array<const char*, 10> middle = {"       0", "AS     1", "AS     2", "AC     3",
                                                           "AC     4", "AC     5", "AC     6", "AC,AS  7",
                                                           "AC     8", "AC     9"};
    static constexpr std::array<const char*, 10> high = {"       0", "CI     1", "CI     2", "CI     3",
                                                         "CI     4", "CS     5", "CS     6", "CS     7",
                                                         "CS     8", "CC,CS  9"};
    if (typed == "x" || typed == "X") return "       X";
    if (typed.size() != 1 || typed[0] < '0' || typed[0] > '9') return std::nullopt;
    const auto& items = level == CloudLevel::Low ? low : level == CloudLevel::Middle ? middle : high;
    return items[typed[0] - '0'];
}

bool TraceTypeRefused(std::string_view amount, std::string_view type) {
    return (amount == "TR" || amount == "tr") &&
           (type == "CB     9" || type == "CU     2" || type == "CB     3");
}

SameLowType SameLowTypeCheck(std::string_view first, std::string_view second, std::string_view third) {
    if (first == "       0") return SameLowType::None;
    if (second == first) return SameLowType::AsSecond;
    if (third == first) return SameLowType::AsThird;
    return SameLowType::None;
}

// ---- Enter out of the cloud layers ----

CloudExit AfterOvercast(std::string_view reportType, std::string_view hour) {
    if (words::isMetarFamily(words::readReportType(reportType))) return CloudExit::Remarks;
    if (hour == "15" || hour == "03") return CloudExit::MinimumTemperature;
    return CloudExit::Precipitation;
}

std::vector<CloudExit> HighLayerExits(std::string_view reportType, std::string_view hour) {
    std::vector<CloudExit> moves;
    const bool lateHours = hour == "21" || hour == "18";
    if (lateHours || hour == "12" || hour == "09" || hour == "06" || hour == "00")
        moves.push_back(CloudExit::Precipitation);
    if (hour == "15" || hour == "03") moves.push_back(CloudExit::MinimumTemperature);
    if (words::isMetarFamily(words::readReportType(reportType))) moves.push_back(CloudExit::Remarks);
    if (lateHours) moves.push_back(CloudExit::Precipitation);
    return moves;
}

}  // namespace observation
