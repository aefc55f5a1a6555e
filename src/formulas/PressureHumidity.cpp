#include "formulas/PressureHumidity.h"

#include "formulas/messages.h"
#include "platform/RuntimeError.h"
#include "platform/text/Text.h"

namespace formulas {
namespace {

using platform::text::roundHalfEven;

// Failure descriptions of the old runtime, which the observers know from the message box.
constexpr const char* kInvalidCall = "Invalid procedure call or argument";
constexpr const char* kOverflow = "Overflow";
constexpr const char* kDivisionByZero = "Division by zero";

// Newton steps of the dew point and wet bulb: always this many, no convergence test.
constexpr int kNewtonSteps = 100;

[[noreturn]] void fail(const char* description) { throw platform::RuntimeError(description); }

// Checked arithmetic: the runtime stops on these instead of carrying infinities along.
double finite(double v) {
    if (!std::isfinite(v)) fail(kOverflow);
    return v;
}
double ln(double x) {
    if (!(x > 0)) fail(kInvalidCall);
    return finite(std::log(x));
}
double div(double a, double b) {
    if (b == 0) fail(a == 0 ? kOverflow : kDivisionByZero);
    return finite(a / b);
}
double power(double base, double exponent) {
    if (base < 0 && exponent != std::floor(exponent)) fail(kInvalidCall);
    if (base == 0 && exponent < 0) fail(kInvalidCall);
    return finite(std::pow(base, exponent));
}
double expo(double x) { return finite(std::exp(x)); }

class Formulas {
public:
    explicit Formulas(const PhysicalConstants& k) : k_(k) {}

    double log10(double x) const { return ln(x) * k_.loge; }

    // Saturation vapour pressure over water at theta degC, with steam-point pressure p.
    double overWater(double theta, double p) const {
        const double x = div(373.16, theta + 273.16) - 1;
        const double l = -7.90298 * x + 5.02808 * log10(x + 1) -
                         1.3816e-7 * (power(10, 11.344 * (1 - (theta + 273.16) / 373.16)) - 1) +
                         0.0081328 * (power(10, -3.49149 * x) - 1) + log10(p);
        return power(10, l);
    }

    // The saturation over water with the steam-point pressure of the dew point, from the one at
    // 1013.25 hPa (the pressure enters the water formula as a factor).
    double saturationAt(double es1013) const { return es1013 * (k_.Pn / 1013.25); }

    // Saturation vapour pressure over ice at theta degC.
    double overIce(double theta) const {
        const double y = div(273.16, theta + 273.16) - 1;
        const double l =
            0.876793 * (1 - div(1, y + 1)) - 9.09718 * y - 3.56654 * log10(y + 1) + log10(6.1071);
        return power(10, l);
    }

    double latitude(const BarometerReadings& r) const {
        return (r.LatitudeDegrees + r.LatitudeMinutes / 60) * (k_.pi / 180);
    }

    // Barometer correction (temperature, gravity, height) and the station pressure.
    void pressure(const BarometerReadings& r, DerivedQuantities& out) const {
        const double a = k_.HgExpansion;
        const double b = k_.ScaleExpansion;
        const double g = k_.CisternExpansion;
        const double kc = k_.CisternRatio * 1.333224;
        const double B = r.Barometer;
        const double ta = r.AttachedThermometer;
        const double H = r.StationHeight;
        const double ct = div(-B * (a - b) * ta, 1 + a * ta) - (a - 3 * g) * kc * ta;
        const double phi = latitude(r);
        const double c2 = std::cos(2 * phi);
        const double cg = ((1 - 0.0026373 * c2 + 0.0000059 * c2 * c2) * (980.616 / 980.665) - 1) * B;
        const double ch = (-2.007e-7 * H) * B + (-1.14e-7 * (H / 2)) * B;
        out.BaroCorrection = finite((cg + ch) + ct);
        if (platform::text::val(r.PressureInstrument) == 1) {
            out.QFE = finite(B + *out.BaroCorrection);
        } else {
            out.QFE = finite(platform::text::cdbl(r.Barograph));
        }
    }

    // Dew point (degC, unrounded) by Newton's method on the water formula.
    double dewPoint(double e) const {
        const double logPn = log10(k_.Pn);
        const double logE = log10(e);
        const double ln10 = std::log(10.0);
        double T = 273.16;
        for (int i = 0; i < kNewtonSteps; ++i) {
            const double p1 = power(10, 11.344 * (1 - T / 373.16));
            const double p2 = power(10, -3.49149 * (div(373.16, T) - 1));
            const double f = -7.90298 * (div(373.16, T) - 1) + 5.02808 * log10(div(373.16, T)) -
                             1.3816e-7 * (p1 - 1) + 0.0081328 * (p2 - 1) + logPn - logE;
            const double fp = div(2949.0424324, T * T) - div(5.02808 * k_.loge, T) +
                              1.3816e-7 * (11.344 / 373.16) * ln10 * p1 +
                              div(10.596098316635523 * ln10 * p2, T * T);
            T = finite(T - div(f, fp));
        }
        return T - 273.16;
    }

    double virtualTemperature(const BarometerReadings& r, double e, double qfe) const {
        const double t12 = platform::text::val(r.Temperature12h);
        return div((r.DryBulb + t12) / 2 + 273.15, 1 - div(0.378 * e, qfe));
    }

    double seaLevel(const BarometerReadings& r, double qfe, double tv) const {
        const double phi = latitude(r);
        const double s1 = std::sin(phi);
        const double s2 = std::sin(2 * phi);
        const double gphi = 9.780356 * (1 + 0.0052885 * s1 * s1 - 0.0000059 * s2 * s2);
        const double H = r.StationHeight;
        return finite(qfe * expo(div(gphi * H, k_.R * (tv + 0.00325 * H))));
    }

    double qnh(const BarometerReadings& r, double qfe) const {
        const double n = 0.190284;
        const double K = power(1013.25, n) * 0.0065 / 288;
        const double p = qfe - 0.3;
        return finite(p * power(1 + div(K * r.StationHeight, power(p, n)), div(1, n)));
    }

    // QNH in hectopascals and inches; the humidity computation rounds both.
    void putQnh(const BarometerReadings& r, double qfe, DerivedQuantities& out, bool rounded) const {
        const double hPa = qnh(r, qfe);
        out.QNH = rounded ? roundHalfEven(hPa, 1) : hPa;
        out.QNHInches = rounded ? roundHalfEven(*out.QNH / 33.86389, 2) : hPa / 33.86389;
    }

    double height850(const BarometerReadings& r, double qfe, double tv) const {
        const double phi = latitude(r);
        const double s1 = std::sin(phi);
        const double s2 = std::sin(2 * phi);
        const double g = 978.0356 * (1 + 0.0052885 * s1 * s1 - 0.0000059 * s2 * s2) / 100;
        const double rad = div(2 * g, 3.085462e-6 + 2.27e-9 * std::cos(2 * phi) - 2e-12 * std::cos(4 * phi));
        const double H = r.StationHeight;
        const double zs = (g * rad / 9.80665) * div(H, rad + H);
        return finite(tv * 287.05 * ln(div(qfe, 850)) / 9.80665 + zs);
    }

    // Wet bulb (degC, unrounded) from the vapour pressure by Newton's method on the
    // psychrometer equation; the dry bulb picks ice or water once.
    double wetBulb(double t, double e, double qfe) const {
        const double ln10 = std::log(10.0);
        const bool ice = t < 0.1;
        double tw = 0;
        for (int i = 0; i < kNewtonSteps; ++i) {
            const double T = tw + 273.16;
            double F = 0;
            double Fp = 0;
            if (ice) {
                F = e - (overIce(tw) - 0.00072 * (t - tw) * qfe);
                const double ei = power(10, div(-2484.985689, T) + 9.883015031 -
                                                div(3.56654 * ln(div(273.16, T)), ln10) - 0.00320981476 * tw);
                Fp = (div(2484.985689, T * T) + div(3.56654, T * ln10) - 0.00320981476) * (-ei) * ln10 -
                     qfe * 0.00072;
            } else {
                F = e - (overWater(tw, k_.Pn) - 0.000799 * (t - tw) * qfe);
                const double q = power(10, div(-1302.884408, T) + 3.49149);
                const double s = power(10, 3.039982848 - 0.0303998285 * tw);
                const double ew =
                    power(10, div(-2949.076017, T) + 7.894847338 + div(5.02808 * ln(div(373.16, T)), ln10) -
                                  1.3816e-7 * s + 0.0081328 * q + div(ln(k_.Pn), ln10));
                Fp = (div(10.59609831 * ln10 * q, T * T) + div(2949.076017, T * T) - div(5.02808, T * ln10) +
                      4.200040306e-9 * s * ln10) *
                         (-ew) * ln10 -
                     qfe * 0.000799;
            }
            tw = finite(tw - div(F, Fp));
        }
        return tw;
    }

private:
    const PhysicalConstants& k_;
};

}  // namespace

DerivedQuantities ComputePressure(const BarometerReadings& readings, bool humidityMode,
                                  const PhysicalConstants& constants) {
    DerivedQuantities out;
    const Formulas f(constants);
    try {
        f.pressure(readings, out);
        f.putQnh(readings, *out.QFE, out, humidityMode);
    } catch (const platform::RuntimeError& failure) {
        out.Error = failure.what();
    }
    return out;
}

DerivedQuantities ComputePressureHumidity(const BarometerReadings& readings, double wetBulb,
                                          const PhysicalConstants& constants) {
    DerivedQuantities out;
    const Formulas f(constants);
    try {
        f.pressure(readings, out);
        const double qfe = *out.QFE;
        const double t = readings.DryBulb;
        const double tw = wetBulb;
        double e = 0;
        if (tw < 0.1) {
            e = roundHalfEven(finite(f.overIce(tw) - 0.00072 * (t - tw) * qfe), 3);
        } else {
            e = finite(f.overWater(tw, constants.Pn) - 0.000799 * (t - tw) * qfe);
        }
        out.VapourPressure = e;
        // No vapour beside the dry bulb: the wet bulb is to be typed again. The QNH does not
        // come from it.
        if (!(e > 0)) {
            out.Message = std::string(messages::kCheckWetBulb);
            out.WetBulbCleared = true;
            f.putQnh(readings, qfe, out, false);
            return out;
        }
        // An ice bulb may read above the dry bulb; what it gives beyond saturation is saturation.
        const double es = f.overWater(t, 1013.25);
        const double saturation = f.saturationAt(es);
        const bool saturated = e > saturation;
        if (saturated) out.VapourPressure = e = saturation;
        const double tv = f.virtualTemperature(readings, e, qfe);
        out.QFF = f.seaLevel(readings, qfe, tv);
        f.putQnh(readings, qfe, out, false);
        out.H850 = f.height850(readings, qfe, tv);
        out.DewPoint = roundHalfEven(saturated ? t : f.dewPoint(e), 2);
        const double rh = saturated ? 100 : roundHalfEven(div(e, es) * 100, 2);
        out.RelHumidity = rh;
        if (rh < 0.2) out.Message = std::string(messages::kHumidityOutOfRange);
    } catch (const platform::RuntimeError& failure) {
        out.Error = failure.what();
    }
    return out;
}

DerivedQuantities ComputeWetBulbFromHumidity(const BarometerReadings& readings, double relHumidity,
                                             const PhysicalConstants& constants) {
    DerivedQuantities out;
    const Formulas f(constants);
    try {
        f.pressure(readings, out);
        const double qfe = *out.QFE;
        const double t = readings.DryBulb;
        const double es = f.overWater(t, 1013.25);
        double e = roundHalfEven(finite(es * relHumidity / 100), 2);
        out.VapourPressure = e;
        // A humidity too small to leave any vapour at two decimals is to be typed again.
        if (!(e > 0)) {
            out.Message = std::string(messages::kCheckHumidity);
            out.HumidityCleared = true;
            f.putQnh(readings, qfe, out, true);
            return out;
        }
        // Two decimals are coarse in the coldest air: rounded up beyond saturation, the vapour
        // would give a dew point above the dry bulb.
        const double saturation = f.saturationAt(es);
        const bool saturated = e > saturation;
        if (saturated) {
            e = saturation;
            out.VapourPressure = roundHalfEven(e, 2);
        }
        out.WetBulb = roundHalfEven(f.wetBulb(t, e, qfe), 1);
        out.DewPoint = roundHalfEven(saturated ? t : f.dewPoint(e), 1);
        const double tv = f.virtualTemperature(readings, e, qfe);
        out.QFF = roundHalfEven(f.seaLevel(readings, qfe, tv), 1);
        f.putQnh(readings, qfe, out, true);
        out.H850 = f.height850(readings, qfe, tv);
    } catch (const platform::RuntimeError& failure) {
        out.Error = failure.what();
    }
    return out;
}

}  // namespace formulas
