#pragma once
// Texts of the recent-weather picker, exactly as the observer sees them.
#include <array>

namespace pickers::msg {

inline constexpr const char* kRecentFog = "      در هواي گذشـتـه متار مورد استفاده واقع نميشود   ";

// The tool-tip title lines this picker words differently from the present-weather picker.
struct RecentTipLine {
    int code;
    const char* codeLine;
};
inline constexpr std::array<RecentTipLine, 9> kRecentTipLines{{
    {6, " METAR  HZ                   SYNOP CODE   06"},
    {19, "METAR CODE FC           SYNOP CODE 19"},
    {30, "METAR CODE REDS          SYNOP CODE 30"},
    {31, "METAR CODE REDS            SYNOP CODE 31"},
    {32, "METAR CODE REDS            SYNOP CODE 32"},
    {33, "METAR CODE REDS           SYNOP CODE 33"},
    {34, "METAR CODE REDS            SYNOP CODE 34"},
    {35, "METAR CODE REDS            SYNOP CODE 35"},
    {38, "METAR CODE BLSN             SYNOP CODE 38"},
}};

}  // namespace pickers::msg
