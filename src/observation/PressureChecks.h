#pragma once
// The rules of the pressure boxes of the entry window, on plain texts: the filter and the
// limits of a barometer or barograph reading, the filter of the three-hour pressure change,
// the METAR QNH group, and the texts the derived-quantity boxes show.
#include <optional>
#include <string>
#include <string_view>

#include "formulas/PressureHumidity.h"
#include "words/ElementLimits.h"

namespace observation {

// What a barometer or barograph reading is, judged whole.
struct PressureVerdict {
    enum Kind {
        Accepted,  // a reading, inside the limits
        Pending,   // on its way to a reading (fewer than three figures, or 100 to 105): not judged yet
        Refused,   // the message goes to the message dialog and the box is emptied
        Doubtful,  // outside the normal limits: the question is put to the observer
    };
    Kind kind = Accepted;
    std::string_view message;  // the refusal text, or the question
};

enum class PressureMoment {
    Typing,   // a change of the text: an unfinished reading waits, and a question once its
              // whole hectopascals are typed (not again for the decimals)
    Leaving,  // the box is left or Enter pressed: an unfinished reading is refused
};

// A reading is digits with at most one point, at least three figures before the point;
// the sukun and every other character are refused. Any reading of three figures or more is
// held against all four limits (Element::Pressure).
PressureVerdict JudgePressureReading(std::string_view text, const words::ElementLimits& limits,
                                     PressureMoment moment);

// The typing check of the three-hour pressure change: digits and one point, no sign.
std::optional<std::string_view> PressureChangeFilter(std::string_view text);
// Its limits when it is left: above 20 refused, above 5 asked (no minimum).
inline words::ElementLimits PressureChangeLimits() { return {20.0, 5.0, std::nullopt, std::nullopt}; }

// The METAR group QPHPHPHPH from the QNH box's text: whole hectopascals truncated, a
// leading 0 below 1000 ("1013.6" gives Q1013, "999.9" Q0999).
std::string QnhGroup(std::string_view qnh);

// The texts of the derived boxes from one computation; a quantity the computation did not
// reach gives an empty box. The METAR family carries no sea-level pressure and no 850 hPa
// height: their boxes show "+++++".
struct DerivedTexts {
    std::string correction;  // Text15
    std::string qfe;         // Text18
    std::string vapour;      // Text30
    std::string qff;         // Text21
    std::string qnh;         // Text19
    std::string qnhInches;   // Text20
    std::string h850;        // Text24
    std::string dewPoint;    // Text29
    std::string humidity;    // Text31
};
DerivedTexts DerivedBoxTexts(const formulas::DerivedQuantities& q, bool metarFamily);

// The humidity box keeps its number in RelHumidity on every change, typed or computed. The
// humidity mode computes from the humidity the observer typed in this observation (or took with
// Enter as the box showed it): the humidity computed back from a rounded wet bulb, or from the
// wet bulb of a dry bulb since corrected, is no reading. Lives for the run:
// app.module<HumidityInput>().
struct HumidityInput {
    double RelHumidity = 0;
    std::optional<double> typed;
};

// The readings a key release in a thermometer box computes from, as their boxes hold them.
struct TypedReadings {
    std::string_view dryBulb, wetBulb, attached, barometer, temperature12h;
    bool humidityMode = false;
    // The humidity mode's reading in the place of the wet bulb, which is worked out from it.
    std::optional<double> humidity;
};

enum class KeyUpRecompute {
    Wait,     // a reading missing or unfinished: nothing changes
    Nothing,  // the figures so far give nothing sound: the derived boxes show nothing
    Compute,
};

// What a key release in a thermometer box does: `withTemperature12h` for the box of the dry bulb
// of twelve hours before, which needs its own text; `barometer` the barometer reading judged as it
// is typed. A wet bulb the observer typed above the dry bulb (a dry bulb typed again, on its way
// from 1 to 12.3) is nothing to compute with; a wet bulb the humidity mode worked out is no
// reading to hold against the dry bulb.
KeyUpRecompute RecomputeOnKeyUp(const TypedReadings& r, bool withTemperature12h,
                                PressureVerdict::Kind barometer);

// A computation that judges the readings (the wet bulb to check, the humidity out of range) or
// failed. Made on figures still being typed, it is not shown: the judgement waits for the box to
// be left, the figures typed on stay in their box.
bool JudgesTheReadings(const formulas::DerivedQuantities& q);

}  // namespace observation
