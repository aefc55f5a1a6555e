#include "observation/PressureChecks.h"

#include <algorithm>
#include <cmath>

#include "observation/TemperatureChecks.h"
#include "observation/messages_pressure.h"
#include "platform/text/Text.h"

namespace observation {

namespace txt = platform::text;
namespace msg = messages::pressure;

namespace {

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isNumberChar(char32_t c) { return isDigit(c) || c == U'.'; }

PressureVerdict refuse(std::string_view m) { return {PressureVerdict::Refused, m}; }

}  // namespace

PressureVerdict JudgePressureReading(std::string_view text, const words::ElementLimits& limits,
                                     PressureMoment moment) {
    const std::u32string s = txt::toU32(text);
    const std::size_t n = s.size();
    const bool leaving = moment == PressureMoment::Leaving;
    if (n == 0) return leaving ? refuse(msg::kCheckPressure) : PressureVerdict{PressureVerdict::Pending, {}};
    const auto point = std::find(s.begin(), s.end(), U'.');
    const std::size_t whole = static_cast<std::size_t>(point - s.begin());  // figures before the point
    // A point among the first three characters, a second point, or a first character that
    // is no digit: the long text.
    if (point != s.end() && whole < 3) return refuse(msg::kCheckPressure);
    if (std::count(s.begin(), s.end(), U'.') >= 2) return refuse(msg::kCheckPressure);
    if (!isDigit(s[0])) return refuse(msg::kCheckPressure);
    if (n == 2 && !isNumberChar(s[1])) return refuse(msg::kCheckPressureShort);
    if (n == 3 && !isNumberChar(s[1])) return refuse(msg::kCheckPressure);
    if (n == 3 && !isNumberChar(s[2])) return refuse(msg::kCheckPressureShort);
    for (char32_t c : s)
        if (!isNumberChar(c)) return refuse(msg::kCheckPressure);

    const double v = txt::val(text);
    const bool unfinished = whole < 3 || (n == 3 && v > 99 && v < 106);
    if (unfinished) {
        if (leaving) return refuse(msg::kCheckPressure);
        return {PressureVerdict::Pending, {}};
    }
    switch (words::LimitTest(v, limits)) {
        case words::LimitOutcome::BelowAbsolute:
            return refuse(msg::kPressureBelowLimit);
        case words::LimitOutcome::AboveAbsolute:
            return refuse(msg::kPressureAboveLimit);
        case words::LimitOutcome::AboveNormal:
        case words::LimitOutcome::BelowNormal:
            // Asked of the reading whole: 866 may still become 866.4, and the keys typed on
            // would answer a question raised on the way.
            if (leaving) return {PressureVerdict::Doubtful, msg::kConfirmPressure};
            return {};
        case words::LimitOutcome::Inside:
            return {};
    }
    return {};
}

std::optional<std::string_view> PressureChangeFilter(std::string_view text) {
    const std::u32string s = txt::toU32(text);
    if (std::count(s.begin(), s.end(), U'.') >= 2) return msg::kCheckPressureChange;
    for (char32_t c : s)
        if (!isNumberChar(c)) return msg::kCheckPressureChange;
    return std::nullopt;
}

std::string QnhGroup(std::string_view qnh) {
    const double q = txt::val(qnh);
    const std::string whole = txt::str(std::trunc(q));
    return q > 999.9 ? "Q" + whole : "Q0" + whole;
}

namespace {
std::string rounded(const std::optional<double>& v, int decimals) {
    return v ? txt::str(txt::roundHalfEven(*v, decimals)) : std::string();
}
}  // namespace

DerivedTexts DerivedBoxTexts(const formulas::DerivedQuantities& q, bool metarFamily,
                             bool withoutTemperature12h) {
    DerivedTexts t;
    t.correction = rounded(q.BaroCorrection, 1);
    t.qfe = rounded(q.QFE, 1);
    t.vapour = rounded(q.VapourPressure, 2);
    t.qff = metarFamily ? "+++++" : withoutTemperature12h ? "" : rounded(q.QFF, 1);
    t.qnh = rounded(q.QNH, 1);
    t.qnhInches = rounded(q.QNHInches, 2);
    if (txt::len(t.qnhInches) == 4) t.qnhInches += "0";
    t.h850 = metarFamily ? "+++++" : withoutTemperature12h ? "" : rounded(q.H850, 1);
    t.dewPoint = rounded(q.DewPoint, 1);
    // A humidity out of range (the formulas say so) is no value to keep.
    if (!q.Message) t.humidity = rounded(q.RelHumidity, 1);
    return t;
}

bool PressureReadingsComplete(const TypedReadings& r, PressureVerdict::Kind pressure) {
    // An unfinished reading (101 on the way to 1013) is no pressure to compute with.
    if (txt::len(r.pressure) < 3 || pressure == PressureVerdict::Pending ||
        pressure == PressureVerdict::Refused)
        return false;
    auto whole = [](std::string_view t) { return !IsPartialTemperature(t); };
    return whole(r.dryBulb) && (r.barograph || whole(r.attached));
}

bool ReadingsComplete(const TypedReadings& r, PressureVerdict::Kind pressure) {
    if (!PressureReadingsComplete(r, pressure)) return false;
    auto whole = [](std::string_view t) { return !IsPartialTemperature(t); };
    if (!r.temperature12h.empty() && IsPartialTemperature(r.temperature12h)) return false;
    if (r.humidityMode) return r.humidity.has_value();
    return whole(r.wetBulb) && !WetBulbAboveDryBulb(txt::val(r.dryBulb), txt::val(r.wetBulb));
}

bool HumidityModeOffered(double dryBulb, bool twelveHourNight) {
    return dryBulb < (twelveHourNight ? -1.0 : -2.0);
}

}  // namespace observation
