#pragma once
// The station type and the evaporation instrument of the station record: the exact texts
// the settings window offers and every reader compares, character for character.
#include <array>
#include <optional>
#include <string_view>

namespace words {

// Station types, in the order they are offered.
inline constexpr std::array<std::string_view, 4> kStationTypes = {
    "ايستگاه 12 ساعته",
    "ايستگاه 18 ساعته",
    "ايستگاه 24 ساعته",
    "ايستگاه 6 ساعته",
};
inline constexpr std::string_view kStationType12h = kStationTypes[0];
inline constexpr std::string_view kStationType18h = kStationTypes[1];
inline constexpr std::string_view kStationType24h = kStationTypes[2];
inline constexpr std::string_view kStationType6h = kStationTypes[3];

// Evaporation instruments and crops, in the order they are offered; the position is the
// figure iE of group 5EEEiE (WMO code table 1806). Doubled inner blanks and trailing
// blanks belong to the texts.
inline constexpr std::array<std::string_view, 10> kEvaporationInstruments = {
    "USA طشت تبخير سنج باز  (بدون پوشش) مدل ",               // 0
    "USA طشت تبخير سنج باز  (باپوشش مشبك يا تور سيمي) مدل",  // 1
    "(Sunken) GGI - 3000  طشت تبخير سنج مدل ",               // 2
    "تانك (مخزن) 20 متر مربعي",                              // 3
    "ساير وسائل اندازه گيري",                                // 4
    "برنج",                                                  // 5
    "گندم",                                                  // 6
    "(Maize) ذرت",                                           // 7
    "(Sorghum) ذرت خوشه اي",                                 // 8
    "ديگر محصولات",                                          // 9
};

// Hours of activity of a station type (12, 18, 24 or 6); nullopt for any other text.
std::optional<int> StationTypeHours(std::string_view stype);
// True only for the exact text of the 12-hour station.
bool IsTwelveHourStation(std::string_view stype);
// The figure iE (0..9) of an evaporation text; nullopt for any other text.
std::optional<int> EvaporationFigure(std::string_view stasht);

}  // namespace words
