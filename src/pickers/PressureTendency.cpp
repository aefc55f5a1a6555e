#include "pickers/PressureTendency.h"

#include <cmath>

#include "platform/text/Text.h"

namespace pickers {

namespace txt = platform::text;

std::optional<int> previousMainHour(const std::string& hour) {
    const double h = txt::val(hour);
    if (h < 0 || h > 21 || h != std::floor(h) || static_cast<int>(h) % 3 != 0) return std::nullopt;
    return (static_cast<int>(h) / 3 + 7) % 8;
}

bool hasLeadingNumber(const std::string& text) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    if (text[i] == '-' || text[i] == '+') ++i;
    if (i < text.size() && text[i] == '.') ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

std::vector<int> suitingCharacteristics(std::optional<double> change) {
    const double d = change.value_or(0);
    if (d > 0) return {0, 1, 2, 3};
    if (d < 0) return {5, 6, 7, 8};
    return {0, 4, 5};
}

std::string pressureChangeAmount(const std::string& now, const std::string& before) {
    return txt::str(txt::roundHalfEven(std::fabs(txt::val(now) - txt::val(before)), 1));
}

}  // namespace pickers
