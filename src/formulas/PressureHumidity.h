#pragma once
// Barometer correction, station and sea-level pressure, QNH, the 850 hPa height, vapour
// pressure, dew point, relative humidity, and the wet bulb from a typed humidity.
//
// Both computations run their steps in a fixed order and stop at the first failure; the
// result holds exactly the quantities this call computed, so nothing of an earlier
// observation is ever shown as belonging to this one. Nothing is thrown: a run-time
// failure (a barograph text that is not a number, a logarithm of zero, an overflow) is
// reported in `Error` with the description the message box shows.
#include <cmath>
#include <optional>
#include <string>

namespace formulas {

// Physical constants; the station settings window sets these values when it loads.
struct PhysicalConstants {
    double pi = 4.0 * std::atan(1.0);
    double R = 287.05;                // gas constant of dry air, J/(kg K), for QFF
    double Pn = 1013.246;             // saturation pressure over water at the steam point, hPa
    double loge = 0.434294481903252;  // log10(e)
    double HgExpansion = 0.00018181;
    double ScaleExpansion = 0.0000184;
    double CisternRatio = 34.0;
    double CisternExpansion = 0.00001;
};

// The station's position and one set of readings, as the entry window has them.
struct BarometerReadings {
    double StationHeight = 0;    // H, m
    double LatitudeDegrees = 0;  // whole degrees
    double LatitudeMinutes = 0;
    // Dry bulb of 12 hours before, as typed: its leading number counts, else 0.
    std::string Temperature12h;
    double DryBulb = 0;              // t, degC
    double AttachedThermometer = 0;  // ta, degC
    double Barometer = 0;            // B, hPa
    double BarometerError = 0;       // accepted for the callers' sake; enters no result
    // Pressure-instrument setting of the station: numeric value 1 takes QFE from the
    // barometer, anything else from the barograph text.
    std::string PressureInstrument = "1";
    // Barograph reading as typed; converted strictly, and only at a barograph station.
    std::string Barograph;
};

// What one call computed. An absent quantity was not reached by this call.
struct DerivedQuantities {
    std::optional<double> BaroCorrection;  // hPa
    std::optional<double> QFE;             // hPa
    std::optional<double> VapourPressure;  // hPa
    std::optional<double> QFF;             // hPa; platform::text::str gives its published text
    std::optional<double> QNH;             // hPa
    std::optional<double> QNHInches;       // inHg
    std::optional<double> H850;            // m; platform::text::str gives its published text
    std::optional<double> DewPoint;        // degC
    std::optional<double> RelHumidity;     // %, ComputePressureHumidity only
    std::optional<double> WetBulb;         // degC, ComputeWetBulbFromHumidity only

    // Text for the message dialog (see messages.h), when the call has one to show.
    std::optional<std::string> Message;
    // No vapour pressure (below zero, or zero): the reading it came from is to be typed again,
    // the wet bulb or, in the humidity mode, the humidity. Message names it; the quantities that
    // do not come from it (the correction, the station pressure and QNH) are computed.
    bool WetBulbCleared = false;
    bool HumidityCleared = false;
    // Description of a run-time failure, for a message box with OK.
    std::optional<std::string> Error;
};

// Derived quantities from the readings and the wet bulb tw (degC). A vapour pressure of zero or
// below stops after it and QNH, with kCheckWetBulb and WetBulbCleared. A vapour pressure beyond
// saturation over water at the dry bulb (an ice bulb may read above the dry bulb) is saturation:
// that vapour pressure, the dew point the dry bulb, the humidity 100. A humidity below 0.2 keeps
// every result and adds kHumidityOutOfRange.
DerivedQuantities ComputePressureHumidity(const BarometerReadings& readings, double wetBulb,
                                          const PhysicalConstants& constants = {});

// What the barometer alone gives, whatever the psychrometer holds: the correction, the station
// pressure and QNH, as the computation of the mode gives them (the humidity's, `humidityMode`,
// rounds QNH to 1 decimal and its inches to 2). Nothing after them.
DerivedQuantities ComputePressure(const BarometerReadings& readings, bool humidityMode,
                                  const PhysicalConstants& constants = {});

// The wet bulb (1 decimal) and the other derived quantities from the readings and a
// relative humidity in percent; RelHumidity stays absent. A humidity that leaves no vapour
// pressure at two decimals stops after it and QNH, with kCheckHumidity and HumidityCleared; one
// rounded beyond saturation is saturation, as above.
DerivedQuantities ComputeWetBulbFromHumidity(const BarometerReadings& readings, double relHumidity,
                                             const PhysicalConstants& constants = {});

}  // namespace formulas
