#include "observation/WindVisibilityChecks.h"

#include <cmath>
#include <optional>
#include <utility>

#include "platform/text/Text.h"

namespace observation {

namespace text = platform::text;

namespace {

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

bool IsMultipleOfTen(std::string_view t) {
    const double v = text::val(t) / 10;
    return v == std::floor(v);
}

DirectionTyping WindDirectionTypingCheck(std::string_view t) {
    if (t.empty() || t == "000 " || t == "VRB " || t == "CALM") return DirectionTyping::Accept;
    if (t == "C" || t == "c") return DirectionTyping::Calm;
    if (t == "V" || t == "v") return DirectionTyping::Variable;
    if (t == "0") return DirectionTyping::CalmZero;
    const std::u32string s = text::toU32(t);
    if (s.size() >= 4 || !isDigit(s[0])) return DirectionTyping::Refuse;
    for (size_t i = 1; i < s.size(); ++i)
        if (!isDigit(s[i])) return DirectionTyping::Refuse;
    if (s.size() == 3 && (!IsMultipleOfTen(t) || text::val(t) > 360)) return DirectionTyping::Refuse;
    return DirectionTyping::Accept;
}

DirectionTyping WindSectorTypingCheck(std::string_view t) {
    if (t.empty() || t == "VRB " || t == "CALM") return DirectionTyping::Accept;
    if (t == "C" || t == "c") return DirectionTyping::Calm;
    if (t == "V" || t == "v") return DirectionTyping::Variable;
    const std::u32string s = text::toU32(t);
    if (s.size() >= 4) return DirectionTyping::Refuse;
    for (char32_t c : s)
        if (!isDigit(c)) return DirectionTyping::Refuse;
    if (s.size() == 3 && text::val(t) > 360) return DirectionTyping::Refuse;
    return DirectionTyping::Accept;
}

TextVerdict WindDirectionLeave(std::string_view t) {
    const int n = text::len(t);
    if (n == 1) return {true, ""};
    if (n == 2) {
        if (!IsMultipleOfTen(t)) return {true, ""};
        return {false, "0" + std::string(t)};
    }
    return {false, std::string(t)};
}

SpeedTyping WindSpeedTypingCheck(std::string_view t, double stationMaximum) {
    if (t.empty()) return SpeedTyping::Accept;
    const std::u32string s = text::toU32(t);
    if (s.size() >= 4) return SpeedTyping::Refuse;
    for (char32_t c : s)
        if (!isDigit(c)) return SpeedTyping::Refuse;
    if (s.size() >= 2 && text::val(t) > stationMaximum) return SpeedTyping::AboveStationMaximum;
    return SpeedTyping::Accept;
}

SpeedLeave WindSpeedLeave(std::string_view speed, std::string_view direction) {
    if (speed.empty()) return {SpeedLeave::Keep, ""};
    const double v = text::val(speed);
    const bool calm = direction == "000 " || direction == "CALM";
    if (v == 0 && !calm && direction != "VRB ") return {SpeedLeave::Refuse, ""};
    if (calm && v != 0) return {SpeedLeave::Refuse, ""};
    std::string out(speed);
    if (text::len(out) == 1) out = "0" + out;
    return {v > 49 ? SpeedLeave::ConfirmAbove49 : SpeedLeave::Keep, out};
}

TextVerdict WindGroupLeave(std::string_view t) {
    if (t.empty()) return {false, "     "};
    if (text::len(t) != 5) return {true, ""};
    return {false, std::string(t)};
}

bool VisibilityKeyFilter(std::string_view t) {
    const std::u32string s = text::toU32(t);
    if (s.empty()) return true;
    // Digits throughout but for a single point among the first four; the sukun, a minus or
    // a second point can never make a readable distance.
    int points = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (isDigit(s[i])) continue;
        if (s[i] != U'.' || i == 0 || i >= 4 || ++points > 1) return false;
    }
    // From five characters on the fourth and fifth are figures.
    return s.size() < 5 || (isDigit(s[3]) && isDigit(s[4]));
}

namespace {

// Kilometres (one or two characters, or a fraction below 100) become metres; a metre value
// typed with leading zeros loses them. Empty when the whole text is no number.
std::optional<std::string> toMetres(std::string_view t, double leading) {
    const std::optional<double> whole = text::toNumber(t);
    if (!whole) return std::nullopt;
    const std::u32string s = text::toU32(t);
    if (s.size() <= 2) return text::str(*whole * 1000);
    if (leading < 100) {
        if (s[1] == U'.' || s[2] == U'.') return text::str(*whole * 1000);
        return text::str(*whole);
    }
    return std::string(t);
}

// Metres from three characters on (out of range above 2999), kilometres below, with the
// question on extreme kilometre values.
VisibilityLeave leaveInMetres(std::string_view t) {
    if (t.empty()) return {VisibilityLeave::Empty, ""};
    const double leading = text::val(t);
    if (text::len(t) > 2 && leading > 2999) return {VisibilityLeave::Refuse, ""};
    const auto metres = toMetres(t, leading);
    if (!metres) return {VisibilityLeave::Refuse, ""};
    if (text::len(t) > 2) return {VisibilityLeave::Keep, *metres};
    const double v = text::val(*metres);
    if (v > 20000 || v < 100) return {VisibilityLeave::Confirm, *metres};
    return {VisibilityLeave::Keep, *metres};
}

}  // namespace

// The 5-km steps only reach values the observer is asked about; the handler applies them
// after the answer.
VisibilityLeave PrevailingVisibilityLeave(std::string_view t) { return leaveInMetres(t); }

VisibilityLeave MaximumVisibilityLeave(std::string_view t) { return leaveInMetres(t); }

bool ExceedsMinimumVisibility(std::string_view maximum, std::string_view minimum) {
    return minimum.empty() || text::val(minimum) < text::val(maximum);
}

VisibilityLeave MinimumVisibilityLeave(std::string_view t) {
    if (t.empty()) return {VisibilityLeave::Empty, ""};
    const std::optional<double> whole = text::toNumber(t);
    if (!whole || (text::len(t) > 2 && *whole > 2999)) return {VisibilityLeave::Refuse, ""};
    return {VisibilityLeave::Keep, *toMetres(t, *whole)};
}

std::string VisibilityFiveKmStep(std::string_view metres) {
    const double v = text::val(metres);
    for (int k = 30000; k <= 65000; k += 5000)
        if (v > k && v < k + 5000) return std::to_string(k);
    return std::string(metres);
}

bool StartsWithCompassLetter(std::string_view t) {
    return !t.empty() && std::string_view("NSWEnswe").find(t.front()) != std::string_view::npos;
}

std::optional<std::string> VisibilityDirectionLeave(std::string_view t) {
    // Each direction in capitals or in small letters, never mixed.
    static constexpr std::pair<std::string_view, std::string_view> known[] = {
        {"E", "E"},   {"N", "N"},   {"S", "S"},   {"W", "W"},   {"NE", "NE"}, {"NW", "NW"},
        {"SE", "SE"}, {"SW", "SW"}, {"EN", "NE"}, {"WN", "NW"}, {"ES", "SE"}, {"WS", "SW"},
    };
    if (t.empty()) return std::string();
    for (const auto& [typed, normal] : known)
        if (t == typed || t == text::lower(typed)) return std::string(normal);
    return std::nullopt;
}

}  // namespace observation
