#include "pasthours/PastHoursChecks.h"

#include <algorithm>

#include "pasthours/messages.h"
#include "platform/RuntimeError.h"
#include "platform/text/Text.h"

namespace pasthours {

namespace {

// The character of code 250 in code page 1256.
constexpr char32_t kSukun = U'\u0652';

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool digitOrPoint(char32_t c) { return isDigit(c) || c == U'.'; }

const char* typingMessage(Row row) {
    switch (row) {
        case Row::Temperature:
            return msg::kTemperatureCheck;
        case Row::Rainfall:
            return msg::kRainfallCheck;
        case Row::Pressure:
            break;
    }
    return msg::kPressureCheck;
}

bool readsAsNumber(std::u32string_view s, bool minus) {
    if (minus && !s.empty() && s.front() == U'-') s.remove_prefix(1);
    int digits = 0, points = 0;
    for (char32_t c : s) {
        if (isDigit(c))
            ++digits;
        else if (c == U'.')
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

}  // namespace

Row rowOfBox(int k) {
    if (k < 1 || k > 24) throw platform::RuntimeError("Subscript out of range");
    return k <= 8 ? Row::Temperature : k <= 16 ? Row::Rainfall : Row::Pressure;
}

Verdict NumberTypingCheck(Row row, std::string_view text) {
    const std::u32string s = platform::text::toU32(text);
    const std::size_t n = s.size();
    if (n == 0) return {};
    const Verdict refusal{"", typingMessage(row)};
    const bool leadingMinus = row == Row::Temperature;
    const char32_t first = s[0];

    // A second point among the first four characters; a leading minus or letter keeps the
    // rule out.
    if (isDigit(first) || first == U'/' || first == U'.' || first == kSukun) {
        if (std::count(s.begin(), s.begin() + static_cast<long>(std::min<std::size_t>(n, 4)), U'.') >= 2)
            return refusal;
    }
    if (first == U'T' || first == U't') return {"TR", ""};

    bool ok = true;
    switch (n) {
        case 1:
            ok = digitOrPoint(first) || first == U'/' || (leadingMinus && first == U'-');
            break;
        case 2:
            ok = (digitOrPoint(first) || (leadingMinus && first == U'-')) && digitOrPoint(s[1]);
            break;
        case 3:
            ok = digitOrPoint(s[1]) && digitOrPoint(s[2]);
            break;
        case 4:
            ok = digitOrPoint(s[2]) && digitOrPoint(s[3]);
            break;
        default:
            break;
    }
    return ok ? Verdict{std::string(text), ""} : refusal;
}

Verdict NumberLeaveCheck(Row row, std::string_view text) {
    const Verdict pass{std::string(text), ""};
    if (text.empty()) return pass;
    if (row == Row::Rainfall && (text == "/" || text == "TR")) return pass;
    if (readsAsNumber(platform::text::toU32(text), row == Row::Temperature)) return pass;
    return {"", row == Row::Rainfall ? msg::kRainfallCheck : msg::kValueCheck};
}

std::string hourBoxText(std::string_view text) {
    if (text == "24") return "00";
    constexpr std::string_view kKept[] = {"", "0", "1", "2", "00", "03", "06", "09", "12", "15", "18", "21"};
    return std::find(std::begin(kKept), std::end(kKept), text) != std::end(kKept) ? std::string(text)
                                                                                  : std::string();
}

bool isPartialHour(std::string_view text) { return text == "0" || text == "1" || text == "2"; }

}  // namespace pasthours
