#include "words/StationTypes.h"

namespace words {

std::optional<int> StationTypeHours(std::string_view stype) {
    static constexpr int hours[] = {12, 18, 24, 6};
    for (std::size_t i = 0; i < kStationTypes.size(); ++i)
        if (stype == kStationTypes[i]) return hours[i];
    return std::nullopt;
}

bool IsTwelveHourStation(std::string_view stype) { return stype == kStationType12h; }

std::optional<int> EvaporationFigure(std::string_view stasht) {
    for (std::size_t i = 0; i < kEvaporationInstruments.size(); ++i)
        if (stasht == kEvaporationInstruments[i]) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace words
