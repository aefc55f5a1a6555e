#pragma once
// Coders of the single SYNOP groups: plain box texts in, five-character groups out.
//
// An absent group is std::nullopt (the store shows it as five blanks). A box that must hold
// a number and does not raises platform::RuntimeError("Type mismatch"), which ends the
// composer through its error path.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace compose {

// ---- section 1 ----
struct WindGroups {
    std::string Nddff;
    std::optional<std::string> fff00;  // 00fff, for a speed of 99 units or more
};
// N from the total cloud ("TR", "tr", "T", "t" give 1), dd from the direction ("VRB " 99,
// but 00 at speed 0; "000 " and "CALM" 00), ff from the speed (empty 0). A speed of 100 or
// more gives ff 99.
// Throws RuntimeError("Overflow") for a direction or speed beyond 1e18.
WindGroups windGroups(std::string_view totalCloud, std::string_view direction, std::string_view speed);

// h of WMO code table 1600 from the lowest cloud base in metres; "/" when no base is known.
std::string cloudBaseFigure(double lowestBase);
// VV of WMO code table 4377 from the visibility in metres; every range truncates to the
// code figure of the shorter distance.
std::string visibilityFigure(double metres);
// hshs of WMO code table 1677 from a height in metres.
std::string heightCode(double metres);
// 89/hshs from the vertical visibility ("/" and "//" give 89///); absent when empty.
std::optional<std::string> verticalVisibilityGroup(std::string_view text);

// One temperature group: figure, sign figure, the magnitude in tenths as three digits.
// Absent at 100 degrees or more. Used for 1SnTTT, 2SnTdTdTd, 9SnTwTwTw, the extremes and
// the soil groups.
std::optional<std::string> temperatureGroup(char figure, std::string_view celsius);
// 5appp; absent when the change is empty.
std::optional<std::string> tendencyGroup(std::string_view a, std::string_view change);
// Relative humidity as three characters; "   " outside 0 to 100. A humidity not there (no
// number) is "000": the collectors read the field by its columns.
std::string humidityField(std::string_view percent);
// 3P0P0P0 / 4PPPP: figure and the pressure in tenths without its thousands digit; throws
// RuntimeError("Overflow") beyond 1e17 hPa.
std::string pressureGroup(char figure, std::string_view hPa);
// 4a3hhh of the 850 hPa surface: 48 and the height's last three digits; absent for "+++++"
// and beyond 1e18 m.
std::optional<std::string> height850Group(std::string_view metres);
// The record's field of 4a3hhh: the group at a main hour of a station between 750 and
// 2300 m, else five blanks.
std::string height850Field(const std::optional<std::string>& group, std::string_view elevation,
                           std::string_view hour);

// ---- clouds ----
enum class CloudFamily { Low, Middle, High };
// Genus figure (WMO code table 0500) of a type item; empty when the item has none.
std::string genusFigure(CloudFamily family, std::string_view item);
// Amount figure of a layer: 0 for a trace, else the amount as typed.
std::string amountFigure(std::string_view amount);

struct CloudLayer {
    std::string amount, base, type;  // amount box, base box (metres), type item
};
// The five layers in the order low 1, low 2, low 3, middle, high.
using CloudLayers = std::array<CloudLayer, 5>;
// The four 8NsChshs slots; `first` is what the first slot held before (a vertical
// visibility group or nothing).
std::array<std::optional<std::string>, 4> layerGroups(const CloudLayers& layers,
                                                      std::string_view verticalVisibility,
                                                      const std::optional<std::string>& first);

struct CloudTypeGroup {
    std::optional<std::string> group;  // 8NhCLCMCH
    std::string CL, CM, CH;            // the figures, "X" written "/"; empty when not built
};
// 8NhCLCMCH; absent when the total cloud is "0" or "9".
CloudTypeGroup cloudTypeGroup(std::string_view totalCloud, std::string_view Nh, std::string_view clItem,
                              std::string_view middleAmount, std::string_view cmItem,
                              std::string_view chItem);

// ---- extremes and precipitation ----
// 2SnTnTnTn at 03 UTC, 1SnTxTxTx at 15 UTC; absent at other hours.
std::optional<std::string> minimumGroup(std::string_view hour, std::string_view celsius);
std::optional<std::string> maximumGroup(std::string_view hour, std::string_view celsius);
// 6RRRtR from the 6-hour amount (empty reads "0"); tR by the hour and the station type.
std::optional<std::string> precipitationGroup(std::string_view hour, std::string_view stationType,
                                              std::string_view amount);
// 7R24R24R24R24 at 06 UTC.
std::optional<std::string> precipitation24Group(std::string_view hour, std::string_view amount);

// ---- section-3 groups of the ground, snow, evaporation, sunshine and radiation ----
// 1SnTTT of a soil box; absent when the box is empty or "-".
std::optional<std::string> soilGroup(std::string_view celsius);
struct GroundFigures {
    std::string sn, tg;
};
// sn and TgTg of the ground minimum; nullopt for "/", "", ".", "-" and "-.", and for a
// minimum whose whole degrees need three figures.
std::optional<GroundFigures> groundFigures(std::string_view celsius);
// 3EsnTgTg from the picked state of ground E and the ground minimum; absent without E and
// for a minimum that TgTg cannot hold.
std::optional<std::string> groundGroup(std::string_view E, std::string_view groundMinimum);
// sss of the snow depth (997 below half a centimetre); nullopt for an empty box and for "/"
// or "//" (not measured).
std::optional<std::string> snowDepthFigure(std::string_view cm);
// 4E'sss; a state E' not picked is written "/".
std::string snowGroup(std::string_view Eprime, const std::string& sss);

struct EvaporationResult {
    enum Kind { Absent, Group, Negative, NoInstrumentFigure } kind = Absent;
    std::string group;
};
// 5EEEiE from the evaporation in mm and the station's instrument text.
EvaporationResult evaporationGroup(std::string_view mm, std::string_view instrument);
// 55SSS from the sunshine hours, brought to whole tenths; absent for "" and ".".
std::optional<std::string> sunshineGroup(std::string_view hours);
// 2FFFF from the radiation and the station's coefficient; absent when empty, negative or
// beyond four figures.
std::optional<std::string> radiationGroup(std::string_view radiation, std::string_view coefficient);

// ---- weather ----
// 7wwW1W2 from the picked ww (two digits) and W1, W2 (one digit each); a part not picked
// is "/". Absent when nothing is picked.
std::optional<std::string> weatherGroup(std::string_view ww, std::string_view W1, std::string_view W2);

// ---- wind-rose record ----
// The dddff wind of the wind-rose record from an Nddff group; nullopt when the group is
// five blanks (the wind stays as it was).
std::optional<std::string> windRoseWind(std::string_view nddff);

}  // namespace compose
