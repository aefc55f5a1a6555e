#pragma once
// The rules of the evaporation pan, snow, radiation and sunshine boxes, on plain texts.
#include <optional>
#include <string>
#include <string_view>

namespace observation {

// Whole figures, or "/" and "//" for not measured: the snow depths, the radiation and (with
// a lone point as well) the pan's wind run.
bool DigitKeyFilter(std::string_view text, bool lonePoint = false);

// The water added to the pan (cc, signed) and the evaporation (mm) while typed: a number
// being written, "/" for not measured. A point may start the evaporation; in the water box
// it may only stand alone.
bool PanWaterFilter(std::string_view text);
bool EvaporationFilter(std::string_view text);

// The 06 to 06 precipitation the pan balance needs: nothing yet, not measured, or mm.
struct PanRain {
    enum Kind { Unknown, NotMeasured, Millimetres } kind = Unknown;
    double mm = 0;  // a trace counts 0
};
PanRain PanRainOf(std::string_view text06to06);

// Water and evaporation derive each other through the pan's area: E = R + W x 10 / A, one
// decimal; W = (E - R) x A / 10, whole cubic centimetres. Halves go to the even neighbour.
std::string EvaporationFromWater(double water, double rainMm);
std::string WaterFromEvaporation(double evaporation, double rainMm);

// With the 06 to 06 precipitation not measured, the water and the evaporation are "/" and
// nothing else: a typed character other than "/" is not taken in either box.
bool PanKeySkipped(std::string_view text06to06, int keyAscii);

// Whether a key released in the water or evaporation box leaves a text to derive from:
// neither empty nor "/" nor a lone sign or point.
bool PanValueToDerive(std::string_view text);

// The sunshine duration when left: empty, "/" and "//" stand, else a number of hours
// from 0 to 18.
bool SunshineAccepted(std::string_view text);

}  // namespace observation
