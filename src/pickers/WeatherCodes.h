#pragma once
// The present-weather codes ww 00 to 99: what a pick of each code checks against the
// observation, what it writes in each picker mode, and the two texts of its tool tip.
// One table of the hundred codes; the picker window only applies what planPick decides.
#include <array>
#include <optional>
#include <string>

#include "observation/PickerMode.h"

namespace pickers {

using observation::PickerMode;

// The observation as its boxes hold it when the symbol is clicked.
struct PickInputs {
    std::string totalCloud;          // oktas "0" to "9" or "TR"
    std::string humidity;            // relative humidity in percent
    std::string wind;                // wind speed in m/s
    std::string prevailing;          // prevailing visibility, m
    std::string minimum;             // minimum visibility, m; empty when not typed
    std::array<std::string, 3> low;  // types of the low layers, 8-character items
    std::string middle;              // type of the middle cloud
    bool humidityMode = false;       // the humidity is typed, not worked out from the wet bulb
};

// What an accepted pick writes for one METAR group (with the symbol's picture).
struct GroupWrite {
    std::string record;         // the archive's record box
    std::string slot;           // the coded-group slot
    std::optional<int> txtpic;  // the code kept for the composers; empty: left as it was
};

struct PickPlan {
    enum class Outcome {
        Accept,   // write what the plan says, close the picker
        Refuse,   // write what the plan says, show the message, the picker stays open
        Ask,      // ask the message; plan again with the answer
        Decline,  // No to the question: close the picker, write nothing
    };
    Outcome outcome = Outcome::Accept;
    std::string message;
    // SYNOP ww mode: the SYNOP record box, the SYNOP picture and the accepted SYNOP ww.
    bool synop = false;
    std::optional<GroupWrite> first, second;
};

// The visibility the checks of a SYNOP pick read: the minimum when typed, else the prevailing
// one.
const std::string& checkVisibility(const PickInputs& in);
// The visibility the checks of a METAR pick read: the one the message carries, the prevailing
// visibility or the minimum where the message sends it (a minimum it leaves out counts for
// nothing); none while the prevailing one is not a number, or the minimum typed is not.
std::optional<double> messageVisibility(const PickInputs& in);

// One click on the symbol of code (0..99) in the picker mode, with the observation.
// confirmed: the answer to the question, once it was asked. The METAR and SPECI composers plan
// each pick they send again, with the observation as it stands when they run.
PickPlan planPick(int code, PickerMode pickerMode, const PickInputs& in,
                  std::optional<bool> confirmed = std::nullopt);

// The rule of the METAR groups reported only up to a visibility, for a pick of code (one with
// a METAR use) at these visibilities: the minimum's text (a number or empty) and the prevailing
// visibility in metres. Part of planPick, which the composers run again for each pick sent.
// What a pick for the first group writes: above the limit no group, the record as the code says.
GroupWrite firstGroupWrite(int code, const std::string& minimum, double prevailing);
// The refusal of a pick for the second group; empty where the message sends it.
std::string unreportedRefusal(int code, const std::string& minimum, double prevailing);

// Whether the METAR sends a group of the vicinity list at the prevailing visibility (the
// text of its box, an empty one as 0): only up to 7999 m.
bool vicinityReported(const std::string& prevailing);

// "00" .. "99".
std::string twoDigits(int code);
// The picture resource of the code's WMO symbol.
std::string symbolPicture(int code);

// The tool tip of a symbol: the title line naming its METAR and SYNOP codes, and the Persian
// description. Shown exactly as stored, blanks included.
struct WeatherTip {
    const char* codeLine;
    const char* description;
};
const WeatherTip& weatherTip(int code);

}  // namespace pickers
