#pragma once
// The rules of the total cloud and cloud-layer boxes, on plain texts: what a box accepts
// while it is typed, the bounds of the layer bases, the items a typed code figure becomes,
// and where Enter leaves the cloud layers.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace observation {

enum class CloudLevel { Low, Middle, High };

// ---- total cloud N ----

enum class TotalCloudTyping {
    Accept,  // empty, a figure "0" to "9" or "TR"
    Trace,   // a first "T"/"t": the box becomes "TR"
    Refuse,
};
TotalCloudTyping TotalCloudTypingCheck(std::string_view text);

// How often N is to be confirmed against the SYNOP present weather ww (0, 1 or 2 questions):
// precipitation at the station or a thunderstorm under a sky not overcast. "TR" counts as 1
// okta; a ww or an N that is no number asks nothing.
int TotalCloudQuestions(std::string_view totalCloud, std::string_view ww);

// N as the layer amounts are held against it: "TR", and a box that holds no number, are 0.
double TotalCloudForAmounts(std::string_view totalCloud);

// ---- layer amounts ----

enum class AmountTyping {
    Accept,
    Trace,       // a first "T"/"t": the box becomes "TR"
    Refuse,      // the amount message
    RefuseForm,  // two characters, neither a trace nor ending in "R"
};
// A layer amount while typed: one figure not above N, or a trace. A low amount takes "0" to
// "8"; a middle or high amount also "9" (hidden by the layer below) whatever N is; a high
// amount also "X".
AmountTyping LayerAmountCheck(std::string_view amount, std::string_view totalCloud, CloudLevel level);

// Enter in an amount passes the rest of its layer by when the amount holds no layer of the
// observer's: nothing, or a "0" not typed in the visit (as the window writes an amount left empty,
// or one only looked at). A "0" he types leads on to the layer's type, whose type and base are
// then his to mend by keys.
bool EnterPassesLayerBy(std::string_view amount, bool typedInVisit);

// ---- base heights (metres) ----

// A low base while typed: figures only.
bool LowBaseTypingAccepted(std::string_view base);
// Whether a base lies outside its level's bounds (low 30-2500, middle 1500-3900, high
// 3300-6900, bounds included). "0" (no layer) is inside, and so is "X" (hidden) in the middle
// and high levels; a text that is not wholly a number is outside.
bool BaseOutOfRange(std::string_view base, CloudLevel level);

// The remarks box's re-check of the high-cloud base: an empty box becomes "0"; the bounds
// are those of the high-layer box itself (3300 to 6900), "0" and "X" pass.
enum class HighCloudRecheck { Pass, Zero, Refuse };
HighCloudRecheck recheckHighCloudBase(std::string_view text);

// The lowest non-zero base of the three low layers, for the SYNOP layer; none while the first
// layer's base is 0 (the SYNOP layer's height then stays). The first base is taken as typed
// or written as a number; a lower one is always written as a number.
std::optional<std::string> LowestLowBase(std::string_view first, std::string_view second,
                                         std::string_view third, bool firstAsTyped);

// A layer with cloud: an amount other than "0", or a type other than none ("0", "X", "/").
bool LayerHoldsCloud(std::string_view amount, std::string_view type);

// The first of the five layers (0 to 2 low, 3 middle, 4 high) with an amount or a type but
// no base: its base box is empty (the window refused what was typed there) or "0". A middle
// or high layer marked "X" or of amount "9" is hidden by the cloud below and needs none.
struct LayerTexts {
    std::string_view amount, base, type;
};
std::optional<int> LayerWithoutBase(const std::array<LayerTexts, 5>& layers);

// ---- cloud types ----

// The item a code figure typed alone becomes ("6" is "ST,FS  6" in a low layer, "x" is
// "       X" everywhere); none for any other text.
std::optional<std::string> CloudTypeItem(std::string_view typed, CloudLevel level);

// A trace of low cloud cannot be of these types.
bool TraceTypeRefused(std::string_view amount, std::string_view type);

// The first low layer's type picked again in a higher layer ("       0" may repeat).
enum class SameLowType { None, AsSecond, AsThird };
SameLowType SameLowTypeCheck(std::string_view first, std::string_view second, std::string_view third);

// ---- Enter out of the cloud layers ----

enum class CloudExit { Remarks, MinimumTemperature, Precipitation };

// Enter in the base of an overcast low or middle layer.
CloudExit AfterOvercast(std::string_view reportType, std::string_view hour);

// Enter in the high base (or an empty high amount): the moves in the order they are made;
// the focus ends in the last one that can take it.
std::vector<CloudExit> HighLayerExits(std::string_view reportType, std::string_view hour);

}  // namespace observation
