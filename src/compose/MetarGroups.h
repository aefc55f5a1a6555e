#pragma once
// The groups of the METAR and SPECI messages, each from the texts of the entry window's
// boxes. Texts go in as the observer left them; a text that must be a number and is not
// throws platform::RuntimeError, whose description the composer shows.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace compose {

// ---- time ----
// hhmm of the report hour: "06" and "6" give 0600.
std::string metarUtc(const std::string& hour);
struct MetarTime {
    std::string utc;    // TXTUTC
    std::string group;  // ddhhmmZ; empty for the report types that have none
};
// The routine METAR is stamped ten minutes before its hour (day 12, hour 06: 120550Z);
// the half-hourly one carries its own minute time, which must already be four digits.
// Throws on a day that is not a number or an hour that is not 0 to 23.
MetarTime metarTimeGroup(const std::string& reportType, const std::string& day, const std::string& hour,
                         const std::string& minuteTime);
// A minute time of one to four digits, filled with "0" on the left to four; nullopt for
// anything else (empty, five digits, not digits).
std::optional<std::string> fillMinuteTime(const std::string& time);

// ---- wind ----
// Directions, "VRB " or a calm word; speeds in m/s, coded in knots (x 1.946). A variable
// direction at 0 kt is calm; the gust goes only 10 kt or more above the mean speed.
std::string windGroup(const std::string& direction, const std::string& speed, const std::string& gust);
// dndndnVdxdxdx; empty when the start of the sector is empty.
std::string variableWindGroup(const std::string& from, const std::string& to);

// ---- visibility ----
// VVVV with the direction letters behind it, or "9999" from 10 km up; truncated, never
// rounded up. The prevailing visibility goes without letters.
std::string visibilityGroup(double visibility, const std::string& direction);
// VNVNVNVNDv, the minimum visibility (m) with its direction letters; only below 1500 m, or
// below half the prevailing visibility (m) and below 5000 m; empty otherwise or when the box
// is empty. Throws when the box holds no number.
std::string minimumVisibilityGroup(const std::string& minimum, const std::string& direction,
                                   double prevailing);
// The visibility (m) the message carries for its present weather: the minimum where the
// message sends it, else the prevailing one. Throws when the minimum box holds no number.
double reportedVisibility(const std::string& minimum, double prevailing);
// VVhshshs in units of 30 m; "VV///" for "/", "//" or above 9000 m; empty for an empty box.
std::string verticalVisibilityGroup(const std::string& metres);
// The vertical visibility of the message: an obscured sky (total cloud 9) always has one, as
// its only sky group, "VV///" where the box is empty.
std::string messageVerticalVisibility(const std::string& totalCloud, const std::string& metres);

// ---- CAVOK, SKC, NSC ----
// Total cloud: 1 for "TR", else the number of oktas (throws when it is none).
double totalCloudValue(const std::string& totalCloud);
struct SkyInputs {
    std::string totalCloud;          // "0".."9" or "TR"
    double visibility = 0;           // prevailing visibility, m
    bool convective = false;         // a low layer is CU 2, CB 3 or CB 9
    double lowestBase = 0;           // m
    double obstacle = 0;             // the station's highest obstacle within 25 miles, m
    bool minimumReported = false;    // the message carries a minimum visibility
    bool weatherPhenomenon = false;  // see isWeatherPhenomenon
};
struct SkyWords {
    bool cavok = false;
    std::string skcNsc;  // "SKC", "NSC" or empty
};
// CAVOK and NSC need the lowest base above 1500 m and above the obstacle height. A reported
// minimum visibility rules CAVOK out, not SKC or NSC; where a phenomenon or a minimum rules
// CAVOK out, the sky is told as below 10 km.
SkyWords skyWords(const SkyInputs& in);
// A sky-state letter (" b", " bc" ...) is the only present weather that goes with CAVOK.
bool isSkyStateLetter(const std::string& weather);
// The METAR present weather of the report, as the picks left it.
struct PresentWeather {
    std::string first;       // the first present weather of the record (a text or a sky-state letter)
    bool picked = false;     // the first present-weather picture shows a symbol
    bool vicinity = false;   // a vicinity phenomenon is chosen
    std::string firstGroup;  // the two w'w' groups of the message
    std::string secondGroup;
};
// A phenomenon that CAVOK would hide: a w'w' group in the message, or a first present
// weather picked that is no sky-state letter. A vicinity phenomenon is not one: the
// message leaves it out at the visibilities of CAVOK.
bool isWeatherPhenomenon(const PresentWeather& w);
bool isConvectiveType(const std::string& typeItem);

// ---- clouds ----
struct CloudBoxes {
    std::string amount, height, type;  // type is empty for the middle and high layers
};
using FiveLayers = std::array<CloudBoxes, 5>;  // low 1, 2, 3, middle, high
// The entry check: no amount given although the sky is neither clear nor obscured.
bool cloudAmountsMissing(const FiveLayers& layers, const std::string& totalCloud);
// Three digits of hundreds of feet (a 30 m step each); throws when not a number.
std::string cloudHeightGroup(const std::string& metres);
// FEW, SCT, BKN, OVC for 0..8 oktas; empty otherwise.
std::string cloudAmountWord(double oktas);
// The lowest base of all layers with a base (heights read by their leading number);
// the previous value when no layer has one (none from lowestLayerBase); the vertical visibility
// under an obscured sky.
std::optional<std::string> lowestLayerBase(const FiveLayers& layers, const std::string& totalCloud,
                                           const std::string& verticalVisibility);
std::string lowestCloudBase(const FiveLayers& layers, const std::string& previous,
                            const std::string& totalCloud, const std::string& verticalVisibility);

struct CloudGroups {
    std::vector<std::string> groups;  // in message order, at most five
    bool tooMuchMerged = false;       // two layers at one base add up to more than 8 oktas
};
// Every convective low layer, then the other layers by the 1-3-5 okta rule, in the
// order of the boxes. Convective layers whose typed bases are the same text become one
// group (when `merge`), ending in CB when either is CB.
CloudGroups cloudGroups(const FiveLayers& layers, const std::string& totalCloud, bool merge);

// ---- temperature and pressure ----
// Whole degrees, halves up, "M" below zero: 2.5 gives 03, -2.5 M02, -0.3 M00. Throws
// RuntimeError("Overflow") when the whole degrees need three figures.
std::string metarTemperature(const std::string& celsius);
// TT/TdTd, or TT/// without the dew point; nothing at all without the air temperature, which
// no decoder reads a group without. An empty box or a "/" is a temperature not there.
std::string temperatureGroup(const std::string& dryBulb, const std::string& dewPoint);
// Q and four figures of the whole hPa; empty when the box holds no number, or a negative
// one or one of 10000 or more, which the four figures cannot hold.
std::string qnhGroup(const std::string& hpa);
// A and the inches times 100; empty for an empty box; throws when it is not a number.
std::string qnhInchesGroup(const std::string& inches);

// ---- what the message goes without ----
// Boxes left empty (never typed, or emptied by a box entered since); a "/" is the observer's own
// word that the element was not observed, and is no gap.
struct MetarLacks {
    bool temperature = false;  // the dry bulb: the whole temperature group stays out
    bool dewPoint = false;     // the group goes as TT///
    bool qnh = false;
    bool any() const { return temperature || dewPoint || qnh; }
    bool operator==(const MetarLacks&) const = default;
};
MetarLacks metarLacks(const std::string& dryBulb, const std::string& dewPoint, const std::string& qnh);
// The box the observer types first to fill what is lacking: the dry bulb, else the wet bulb
// (the dew point is worked out from it; in the humidity mode the humidity, from which the wet
// bulb is worked out), else the barometer (the QNH).
enum class TypeFirst { DryBulb, WetBulb, Humidity, Barometer };
TypeFirst typeFirst(const MetarLacks& lacks, bool humidityMode = false);
// The question asked before a METAR (or SPECI) goes without them, naming what it goes without.
std::string lacksQuestion(const MetarLacks& lacks, bool speci);

// ---- message ----
// The twenty group slots in message order: AUTO, wind, variable wind, visibility, maximum
// visibility, RVR, w'w', w'w', SKC/NSC, VV, five clouds, TT/TdTd, QNH, RE, wind shear, NLC.
using MessageSlots = std::array<std::string, 20>;
// One blank before every present group (the last nine trimmed), "=" at the end; the
// head (the SPECI date-time group) goes first, without a blank.
std::string assembleMessage(const std::string& head, const MessageSlots& slots);
// The two bulletin lines: the whole text when it has at most 48 characters, else cut at
// its last blank at or before position 48.
std::pair<std::string, std::string> splitBulletin(const std::string& message);

}  // namespace compose
