#pragma once
// The rules of the wind and visibility boxes, on plain texts: what a box accepts while it
// is typed, what it becomes when it is left.
#include <optional>
#include <string>
#include <string_view>

namespace observation {

// ---- wind ----

enum class DirectionTyping {
    Accept,
    Refuse,
    Calm,      // "c"/"C": "CALM"
    CalmZero,  // a lone "0" in the mean direction: "000 "
    Variable,  // "v"/"V": "VRB "
};

// The mean direction while typed: degrees in tens up to 360, or a one-letter shortcut.
DirectionTyping WindDirectionTypingCheck(std::string_view text);
// The form of the variable-sector ends: any degrees up to 360, "0" is a digit, only the
// letter shortcuts.
DirectionTyping WindSectorTypingCheck(std::string_view text);

struct TextVerdict {
    bool refused = false;
    std::string text;  // the text the box is to hold when not refused
};

// The mean direction when left: one figure, or two that are not a multiple of ten, are
// refused; two figures are completed to three ("50" to "050").
TextVerdict WindDirectionLeave(std::string_view text);

// Whether the leading number of a direction text is a whole multiple of ten.
bool IsMultipleOfTen(std::string_view text);

enum class SpeedTyping { Accept, Refuse, AboveStationMaximum };

// A speed box (mean speed or gust) while typed; two or three figures above the station's
// maximum are to be confirmed.
SpeedTyping WindSpeedTypingCheck(std::string_view text, double stationMaximum);

struct SpeedLeave {
    enum Outcome { Keep, Refuse, ConfirmAbove49 } outcome = Keep;
    std::string text;
};

// The mean speed when left, against the direction: a calm needs 0, a direction other than
// calm or variable needs more than 0; one figure is completed to two.
SpeedLeave WindSpeedLeave(std::string_view speed, std::string_view direction);

// A maximum-wind or gust group dddff when left: empty becomes five blanks, anything but
// five characters is refused.
TextVerdict WindGroupLeave(std::string_view text);

// ---- visibility ----

// The typing rule of the visibility boxes: digits, with one point inside the first four
// characters; a fifth character and the one before it are digits.
bool VisibilityKeyFilter(std::string_view text);

struct VisibilityLeave {
    enum Outcome {
        Empty,    // nothing typed
        Refuse,   // out of range or unreadable: emptied, the focus back
        Keep,     // done, `text` is the box's text
        Confirm,  // `text` is written, then the observer confirms it
    } outcome = Keep;
    std::string text;
};

// The prevailing visibility when left: metres from three characters on, kilometres below.
VisibilityLeave PrevailingVisibilityLeave(std::string_view text);
// The minimum visibility when left: the same conversion, no question.
VisibilityLeave MinimumVisibilityLeave(std::string_view text);
// The 5-km steps of a prevailing visibility from 30 to 70 km.
std::string VisibilityFiveKmStep(std::string_view metres);
// The maximum visibility when left: the prevailing one's conversion and question, no steps.
VisibilityLeave MaximumVisibilityLeave(std::string_view text);
// Whether a maximum visibility in metres exceeds the minimum; with no minimum there is
// nothing to compare.
bool ExceedsMinimumVisibility(std::string_view maximum, std::string_view minimum);

// ---- directions of the minimum and maximum visibility ----

// A direction being typed must start with a compass letter.
bool StartsWithCompassLetter(std::string_view text);
// A direction when left, in capitals with north or south first ("en" to "NE"); empty stays
// empty, anything else is refused (nullopt).
std::optional<std::string> VisibilityDirectionLeave(std::string_view text);

}  // namespace observation
