#pragma once
// The rules of the temperature boxes of the entry window, on plain texts and numbers: the
// keystroke filter, the ground-minimum group, the dry bulb under a snow-type present
// weather, the wet bulb against the dry bulb, the three-hour continuity of the synoptic
// hours and the extremes against the past synoptic hours.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "words/ElementLimits.h"

namespace observation {

enum class TemperatureFilterVariant {
    Standard,
    LongTextOnly,     // every refusal shows the long text (maximum temperature)
    NotObservedMark,  // "/" alone passes (pan water temperatures, ground minimum)
};

// The keystroke filter of a temperature box, run on the whole text at every change. A text
// on its way to a number passes ("", ".", "-", "-." and any prefix of -ddd.d of at most five
// characters); anything else is refused with the text returned. The sukun and every
// character other than the digits, one point and a leading minus are refused.
std::optional<std::string_view> TemperatureKeyFilter(
    std::string_view text, TemperatureFilterVariant variant = TemperatureFilterVariant::Standard);

// True for the texts the filter passes before any number is typed.
bool IsPartialTemperature(std::string_view text);

// Sign digit and two-digit whole degrees of the ground minimum for 3EsnTgTg, from a text
// the filter accepted: halves go away from zero on the decimal value as written ("2.5" and
// "2.50" give 03, "2.45" gives 02). Nothing for "/" and the partial texts, nor for a
// minimum of 99.5 degrees or more either way, which two figures cannot hold.
struct GroundMinimumFigures {
    std::string sn, tg;
};
std::optional<GroundMinimumFigures> GroundMinimumGroup(std::string_view text);

// Present-weather codes of snow, ice pellets and hail (68-79, 83-86, 88, 93, 94).
bool IsSnowTypeCode(int ww);
// A dry bulb that is put to the observer while such a code is picked: above 3 degrees.
bool DryBulbDoubtfulWithSnow(std::string_view dryBulb, int ww);

// The wet bulb above the dry bulb; at -3.2 degrees and below it may exceed it by 0.2.
bool WetBulbAboveDryBulb(double dryBulb, double wetBulb);

// The hour typed follows the last stored synoptic hour by three hours ("21" by 0).
bool FollowsLastSynopticHour(std::string_view hour, std::string_view lastHour);

// Dry bulbs of the synoptic hours 00, 03, ... 21 as the past-hours working copies hold
// them; an empty text is an hour not stored.
using PastHourTemperatures = std::array<std::string, 8>;

struct PastHourViolation {
    std::string_view message;
    std::string replacement;  // the extreme of the past hours compared, as plain text
};
// At 03 and 15 UTC the extremes are held against the three synoptic hours before; the
// first hour (in the order 00, 21, 18 and 12, 09, 06) that lies below the minimum or above
// the maximum is the violation. Hours not stored are left out. Other hours: nothing.
std::optional<PastHourViolation> MinimumAgainstPastHours(int hour, double minimum,
                                                         const PastHourTemperatures& past);
std::optional<PastHourViolation> MaximumAgainstPastHours(int hour, double maximum,
                                                         const PastHourTemperatures& past);

// The attached thermometer's own limits: refused beyond -5 and 45 degrees, asked beyond 5 and 40.
inline words::ElementLimits AttachedThermometerLimits() { return {45.0, 40.0, 5.0, -5.0}; }

// The humidity the observer types in the humidity mode: a number from 0.2 to 100 %. Nothing for
// one taken, and for an empty box; the refusal's text otherwise.
std::optional<std::string_view> HumidityRefusal(std::string_view text);

// The rounding of a temperature box when it is accepted: one decimal, halves to even,
// shortest text ("12.0" becomes "12"). Nothing for a text without a number ("-", ".").
std::optional<std::string> RoundedTemperature(std::string_view text);

}  // namespace observation
