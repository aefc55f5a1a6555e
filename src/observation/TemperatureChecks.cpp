#include "observation/TemperatureChecks.h"

#include <algorithm>
#include <cmath>

#include "formulas/messages.h"
#include "observation/messages_temperature.h"
#include "platform/text/Text.h"

namespace observation {

namespace txt = platform::text;
namespace msg = messages::temperature;

namespace {

// Characters are judged by their code in code page 1256; the sukun (250) is no digit.
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isNumberChar(char32_t c) { return isDigit(c) || c == U'.'; }
bool isLeadingChar(char32_t c) { return isNumberChar(c) || c == U'-'; }

}  // namespace

bool IsPartialTemperature(std::string_view t) { return t.empty() || t == "." || t == "-" || t == "-."; }

std::optional<std::string_view> TemperatureKeyFilter(std::string_view text,
                                                     TemperatureFilterVariant variant) {
    if (IsPartialTemperature(text)) return std::nullopt;
    if (variant == TemperatureFilterVariant::NotObservedMark && text == "/") return std::nullopt;
    const std::u32string s = txt::toU32(text);
    const std::size_t n = s.size();
    const std::string_view shortText = variant == TemperatureFilterVariant::LongTextOnly
                                           ? msg::kCheckTemperature
                                           : msg::kCheckTemperatureShort;
    if (std::count(s.begin(), s.end(), U'.') >= 2) return msg::kCheckTemperature;
    if (n > 5) return shortText;
    if (!isLeadingChar(s[0])) return msg::kCheckTemperature;
    // The last two characters first, with the texts the observers know for them.
    switch (n) {
        case 2:
            if (!isNumberChar(s[1])) return shortText;
            break;
        case 3:
            if (!isNumberChar(s[1])) return msg::kCheckTemperature;
            if (!isNumberChar(s[2])) return shortText;
            break;
        case 4:
        case 5:
            if (!isNumberChar(s[n - 2]) || !isNumberChar(s[n - 1])) return msg::kCheckTemperature;
            break;
        default:
            break;
    }
    // The whole text reads as a number: nothing but digits and the point after the first.
    for (std::size_t i = 1; i < n; ++i)
        if (!isNumberChar(s[i])) return msg::kCheckTemperature;
    return std::nullopt;
}

std::optional<GroundMinimumFigures> GroundMinimumGroup(std::string_view text) {
    if (IsPartialTemperature(text) || text == "/") return std::nullopt;
    const double v = txt::val(text);
    const double degrees = txt::roundHalfUp(std::fabs(v), 0);
    if (!(degrees <= 99)) return std::nullopt;
    GroundMinimumFigures g;
    g.sn = v < 0 ? "1" : "0";
    g.tg = txt::padLeft(txt::str(degrees), 2);
    return g;
}

bool IsSnowTypeCode(int ww) {
    return (ww >= 68 && ww <= 79) || (ww >= 83 && ww <= 86) || ww == 88 || ww == 93 || ww == 94;
}

bool DryBulbDoubtfulWithSnow(std::string_view dryBulb, int ww) {
    return !IsPartialTemperature(dryBulb) && IsSnowTypeCode(ww) && txt::val(dryBulb) > 3;
}

bool WetBulbAboveDryBulb(double dryBulb, double wetBulb) {
    const double allowed = dryBulb > -3.2 ? 0 : 0.2;
    // Well below what is allowed, as a wet bulb mostly is, no rounding can take it above.
    if (wetBulb - dryBulb < allowed - 1e-6) return false;
    // Decided on the difference as written, so that -4.8 against -5.0 is exactly 0.2.
    return txt::roundHalfEven(wetBulb - dryBulb, 10) > allowed;
}

bool FollowsLastSynopticHour(std::string_view hour, std::string_view lastHour) {
    if (lastHour == "21") return txt::val(hour) == 0;
    return txt::val(hour) == txt::val(lastHour) + 3;
}

namespace {

struct PastRow {
    int index;  // 0 for 00 UTC ... 7 for 21 UTC
    std::string_view minimumMessage, maximumMessage;
};

// The three hours held against the extremes, in the order they are compared.
const std::array<PastRow, 3>* rowsFor(int hour) {
    static const std::array<PastRow, 3> at03 = {{{0, msg::kMinimumAgainst00, msg::kMaximumAgainst00},
                                                 {7, msg::kMinimumAgainst21, msg::kMaximumAgainst21},
                                                 {6, msg::kMinimumAgainst18, msg::kMaximumAgainst18}}};
    static const std::array<PastRow, 3> at15 = {{{4, msg::kMinimumAgainst12, msg::kMaximumAgainst12},
                                                 {3, msg::kMinimumAgainst09, msg::kMaximumAgainst09},
                                                 {2, msg::kMinimumAgainst06, msg::kMaximumAgainst06}}};
    if (hour == 3) return &at03;
    if (hour == 15) return &at15;
    return nullptr;
}

std::optional<PastHourViolation> againstPastHours(int hour, double value, const PastHourTemperatures& past,
                                                  bool minimum) {
    const auto* rows = rowsFor(hour);
    if (!rows) return std::nullopt;
    std::optional<PastHourViolation> violation;
    std::optional<double> extreme;
    for (const PastRow& row : *rows) {
        const std::string& stored = past[row.index];
        if (stored.empty()) continue;
        const double v = txt::val(stored);
        if (!extreme || (minimum ? v < *extreme : v > *extreme)) extreme = v;
        if (!violation && (minimum ? v < value : v > value))
            violation = PastHourViolation{minimum ? row.minimumMessage : row.maximumMessage, {}};
    }
    if (violation) violation->replacement = txt::str(*extreme);
    return violation;
}

}  // namespace

std::optional<PastHourViolation> MinimumAgainstPastHours(int hour, double minimum,
                                                         const PastHourTemperatures& past) {
    return againstPastHours(hour, minimum, past, true);
}

std::optional<PastHourViolation> MaximumAgainstPastHours(int hour, double maximum,
                                                         const PastHourTemperatures& past) {
    return againstPastHours(hour, maximum, past, false);
}

std::optional<std::string_view> HumidityRefusal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::optional<double> h = txt::toNumber(text);
    if (!h) return msg::kCheckHumidity;
    if (*h > 100 || *h < 0.2) return formulas::messages::kHumidityOutOfRange;
    return std::nullopt;
}

std::optional<std::string> RoundedTemperature(std::string_view text) {
    const std::optional<double> v = txt::toNumber(text);
    if (!v) return std::nullopt;
    return txt::str(txt::roundHalfEven(*v, 1));
}

}  // namespace observation
