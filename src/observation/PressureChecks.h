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
    Typing,   // a change of the text: an unfinished reading waits, and the normal limits wait for
              // the reading whole (a figure on the way asks nothing)
    Leaving,  // the box is left or Enter pressed: an unfinished reading is refused, and one
              // outside the normal limits is put to the observer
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
// reach gives an empty box, and so does a humidity it finds out of range. The METAR family
// carries no sea-level pressure and no 850 hPa height: their boxes show "+++++". Without the dry
// bulb of twelve hours before that the report asks for, neither is worked out.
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
DerivedTexts DerivedBoxTexts(const formulas::DerivedQuantities& q, bool metarFamily,
                             bool withoutTemperature12h = false);

// The humidity box keeps its number in RelHumidity on every change, typed or computed. Lives for
// the run: app.module<HumidityInput>().
struct HumidityInput {
    double RelHumidity = 0;
};

// The readings the derived quantities are worked out from, as their boxes hold them.
struct TypedReadings {
    std::string_view dryBulb, wetBulb, attached;
    std::string_view pressure;  // the barometer reading, or at a barograph station the station pressure
    std::string_view temperature12h;
    bool humidityMode = false;
    // The humidity mode's reading in the place of the wet bulb, which is worked out from it.
    std::optional<double> humidity;
    // A barograph station types its station pressure: no attached thermometer enters it.
    bool barograph = false;
};

// Whether the readings give derived quantities: each one there and whole (a lone "-" or "." is a
// figure on the way, so is a pressure reading `pressure` judges unfinished or refused). In the
// normal mode a wet bulb the observer typed above the dry bulb gives nothing; in the humidity mode
// the wet bulb is worked out, not read.
bool ReadingsComplete(const TypedReadings& r, PressureVerdict::Kind pressure);
// Whether they give what the barometer gives (the correction, the station pressure and QNH): the
// pressure reading, the dry bulb and, but at a barograph station, the attached thermometer there
// and whole, whatever the psychrometer and the dry bulb of twelve hours before hold.
bool PressureReadingsComplete(const TypedReadings& r, PressureVerdict::Kind pressure);

// The humidity mode is offered below -2 degrees, below -1 at a 12-hour station's night hours
// (18, 21 and 00 UTC).
bool HumidityModeOffered(double dryBulb, bool twelveHourNight);

}  // namespace observation
