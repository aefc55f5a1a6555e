#include "formulas/PressureHumidity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "formulas/messages.h"

namespace {

using formulas::BarometerReadings;
using formulas::ComputePressureHumidity;
using formulas::ComputeWetBulbFromHumidity;
using formulas::DerivedQuantities;
namespace messages = formulas::messages;

// Texts are changed through std::string(...): GCC 12 at -O3 warns (-Wrestrict, falsely)
// when a literal is assigned over a non-empty string.

// Station at 100 m, 37 degrees north, barometer station.
BarometerReadings lowland() {
    return {.StationHeight = 100,
            .LatitudeDegrees = 37,
            .LatitudeMinutes = 0,
            .Temperature12h = "20",
            .DryBulb = 25.0,
            .AttachedThermometer = 24.0,
            .Barometer = 1005.0,
            .BarometerError = 0,
            .PressureInstrument = "1",
            .Barograph = {}};
}

// Station at 1200 m, 35 degrees 41 minutes north, below freezing.
BarometerReadings upland() {
    return {.StationHeight = 1200,
            .LatitudeDegrees = 35,
            .LatitudeMinutes = 41,
            .Temperature12h = "-4",
            .DryBulb = -2.0,
            .AttachedThermometer = 15.0,
            .Barometer = 880.0,
            .BarometerError = 0,
            .PressureInstrument = "1",
            .Barograph = {}};
}

// Expected values: unrounded ones to 6 decimals, rounded ones exactly; kAbsent where the
// call must not have computed the quantity, kAny where it must have but the row gives no
// figure.
constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();
constexpr double kAny = std::numeric_limits<double>::infinity();

struct Expected {
    double baroCorrection, qfe, vapour, qff, qnh, qnhInches, h850, dewPoint, relHumidity, wetBulb;
};

void expectQuantity(const std::optional<double>& got, double want, const char* name,
                    const std::string& note) {
    if (std::isnan(want)) {
        EXPECT_FALSE(got.has_value()) << name << " should be absent: " << note;
    } else if (std::isinf(want)) {
        EXPECT_TRUE(got.has_value()) << name << " missing: " << note;
    } else {
        ASSERT_TRUE(got.has_value()) << name << " missing: " << note;
        EXPECT_NEAR(*got, want, 1e-6) << name << ": " << note;
    }
}

void expectAll(const DerivedQuantities& r, const Expected& e, const std::string& note) {
    expectQuantity(r.BaroCorrection, e.baroCorrection, "BaroCorrection", note);
    expectQuantity(r.QFE, e.qfe, "QFE", note);
    expectQuantity(r.VapourPressure, e.vapour, "VapourPressure", note);
    expectQuantity(r.QFF, e.qff, "QFF", note);
    expectQuantity(r.QNH, e.qnh, "QNH", note);
    expectQuantity(r.QNHInches, e.qnhInches, "QNHInches", note);
    expectQuantity(r.H850, e.h850, "H850", note);
    expectQuantity(r.DewPoint, e.dewPoint, "DewPoint", note);
    expectQuantity(r.RelHumidity, e.relHumidity, "RelHumidity", note);
    expectQuantity(r.WetBulb, e.wetBulb, "WetBulb", note);
}

struct PressureCase {
    BarometerReadings readings;
    double wetBulb;
    Expected expected;
    std::optional<std::string_view> message;
    bool wetBulbCleared;
    const char* note;
};

TEST(ComputePressureHumidity, WorkedExamplesAndLimits) {
    auto dry2 = lowland();
    dry2.DryBulb = 2.0;
    auto tooDry = lowland();
    tooDry.DryBulb = 30.0;
    auto tooWet = lowland();
    tooWet.DryBulb = 20.0;
    auto desert = lowland();
    desert.DryBulb = 40.0;
    const PressureCase cases[] = {
        {lowland(),
         18.0,
         {-4.895682, 1000.104318, 15.036190, 1011.639814, 1011.750481, 29.876972, 1515.299129, 13.07, 47.48,
          kAbsent},
         std::nullopt,
         false,
         "water formula"},
        {upland(),
         -3.0,
         {-3.311430, 876.688570, 4.126, 1017.750836, 1012.447217, 29.897546, 1443.604356, -5.28, 78.21,
          kAbsent},
         std::nullopt,
         false,
         "ice formula"},
        {lowland(),
         18.4,
         {-4.895682, 1000.104318, 15.880692, kAny, kAny, kAny, kAny, 13.91, 50.14, kAbsent},
         std::nullopt,
         false,
         "wet bulb derived from 50 %"},
        {upland(),
         -2.9,
         {-3.311430, 876.688570, 4.229, kAny, kAny, kAny, kAny, kAny, 80.17, kAbsent},
         std::nullopt,
         false,
         "wet bulb derived from 80 %"},
        {dry2,
         0.09,
         {-4.895682, 1000.104318, 4.777, kAny, kAny, kAny, kAny, kAny, kAny, kAbsent},
         std::nullopt,
         false,
         "0.09 is below 0.1: ice, rounded to 3 decimals"},
        {tooDry,
         5.0,
         {-4.895682, 1000.104318, kAny, kAbsent, 1011.750481, 29.876972, kAbsent, kAbsent, kAbsent, kAbsent},
         messages::kCheckWetBulb,
         true,
         "negative vapour pressure stops after it and QNH, which does not come from it"},
        {tooWet,
         21.0,
         {-4.895682, 1000.104318, kAny, kAny, kAny, kAny, kAny, 20.0, 100.0, kAbsent},
         std::nullopt,
         false,
         "a humidity above 100 is saturation at the dry bulb"},
        {desert,
         16.55,
         {-4.895682, 1000.104318, kAny, kAny, kAny, kAny, kAny, kAny, 0.11, kAbsent},
         messages::kHumidityOutOfRange,
         false,
         "humidity below 0.2 keeps every result"},
    };
    for (const auto& c : cases) {
        const auto r = ComputePressureHumidity(c.readings, c.wetBulb);
        expectAll(r, c.expected, c.note);
        EXPECT_EQ(r.Message, c.message ? std::optional<std::string>(std::string(*c.message)) : std::nullopt)
            << c.note;
        EXPECT_EQ(r.WetBulbCleared, c.wetBulbCleared) << c.note;
        EXPECT_FALSE(r.Error) << c.note << ": " << r.Error.value_or("");
    }
}

TEST(ComputePressureHumidity, WetBulbThresholdAndNegativeVapourPressure) {
    auto r = lowland();
    r.DryBulb = 2.0;
    // 0.1 takes the water formula and keeps every digit.
    const auto water = ComputePressureHumidity(r, 0.1);
    ASSERT_TRUE(water.VapourPressure);
    EXPECT_NEAR(*water.VapourPressure, 4.63406, 5e-6);
    EXPECT_NE(*water.VapourPressure, 4.634);

    r.DryBulb = 30.0;
    const auto negative = ComputePressureHumidity(r, 5.0);
    ASSERT_TRUE(negative.VapourPressure);
    EXPECT_NEAR(*negative.VapourPressure, -11.258, 5e-4);
}

TEST(ComputePressureHumidity, InputsThatDoNotCountOrCountAsZero) {
    const auto base = ComputePressureHumidity(lowland(), 18.0);

    auto withError = lowland();
    withError.BarometerError = 3.7;
    const auto same = ComputePressureHumidity(withError, 18.0);
    EXPECT_EQ(same.QFF, base.QFF);
    EXPECT_EQ(same.QFE, base.QFE);
    EXPECT_EQ(same.H850, base.H850);

    // The 12-hour temperature counts by its leading number; none at all is 0.
    auto zero = lowland();
    zero.Temperature12h = std::string("0");
    const auto atZero = ComputePressureHumidity(zero, 18.0);
    EXPECT_NE(atZero.QFF, base.QFF);
    for (const char* text : {"", "abc", " 0x"}) {
        auto t12 = lowland();
        t12.Temperature12h = std::string(text);
        const auto got = ComputePressureHumidity(t12, 18.0);
        EXPECT_EQ(got.QFF, atZero.QFF) << '"' << text << '"';
        EXPECT_EQ(got.H850, atZero.H850) << '"' << text << '"';
    }
    auto leading = lowland();
    leading.Temperature12h = std::string("20abc");
    EXPECT_EQ(ComputePressureHumidity(leading, 18.0).QFF, base.QFF);
}

TEST(ComputePressureHumidity, BarographStationTakesQfeFromTheBarograph) {
    auto r = lowland();
    r.PressureInstrument = std::string("2");
    r.Barograph = "998.5";
    const auto got = ComputePressureHumidity(r, 18.0);
    ASSERT_TRUE(got.BaroCorrection && got.QFE && got.QFF);
    EXPECT_NEAR(*got.BaroCorrection, -4.895682, 1e-6);
    EXPECT_EQ(*got.QFE, 998.5);
    EXPECT_LT(*got.QFF, 1011.0);
    EXPECT_FALSE(got.Error);
}

struct FailureCase {
    BarometerReadings readings;
    double sixth;  // wet bulb, or humidity for the wet-bulb computation
    bool fromHumidity;
    const char* error;
    // What the call still computed before it stopped.
    bool qfe, vapour, wetBulb, qff, qnh;
    const char* note;
};

TEST(DerivedQuantities, RunTimeFailuresAreReportedWithWhatWasComputed) {
    auto barograph = [](const char* text) {
        auto r = lowland();
        r.PressureInstrument = std::string("0");
        r.Barograph = text;
        return r;
    };
    const FailureCase cases[] = {
        {barograph(""), 18.0, false, "Type mismatch", false, false, false, false, false, "empty barograph"},
        {barograph("99x"), 18.0, false, "Type mismatch", false, false, false, false, false,
         "barograph not a number"},
        {barograph("0.2"), 18.0, false, "Invalid procedure call or argument", true, true, false, true, false,
         "station pressure at or below 0.3 hPa stops at QNH"},
        {barograph(""), 50.0, true, "Type mismatch", false, false, false, false, false,
         "empty barograph, humidity"},
    };
    for (const auto& c : cases) {
        const auto r = c.fromHumidity ? ComputeWetBulbFromHumidity(c.readings, c.sixth)
                                      : ComputePressureHumidity(c.readings, c.sixth);
        EXPECT_EQ(r.Error, std::optional<std::string>(c.error)) << c.note;
        EXPECT_TRUE(r.BaroCorrection) << c.note;
        EXPECT_EQ(r.QFE.has_value(), c.qfe) << c.note;
        EXPECT_EQ(r.VapourPressure.has_value(), c.vapour) << c.note;
        EXPECT_EQ(r.WetBulb.has_value(), c.wetBulb) << c.note;
        EXPECT_EQ(r.QFF.has_value(), c.qff) << c.note;
        EXPECT_EQ(r.QNH.has_value(), c.qnh) << c.note;
        EXPECT_FALSE(r.QNHInches || r.H850 || r.DewPoint || r.RelHumidity) << c.note;
        EXPECT_FALSE(r.Message) << c.note;
    }
}

// An ice bulb may read up to 0.2 above the dry bulb from -3.2 down, and the ice formula then
// gives more vapour than the air holds over water: that is saturation. The humidity is 100, the
// dew point the dry bulb and the vapour pressure the one whose dew point it is (the humidity of
// 100 worked back gives it), never a humidity above 100 or a dew point above the air.
TEST(ComputePressureHumidity, AnIceBulbAboveTheDryBulbIsSaturation) {
    for (int dryTenths = -55; dryTenths <= -32; ++dryTenths) {
        for (int above = 0; above <= 2; ++above) {
            auto r = upland();
            r.DryBulb = dryTenths / 10.0;
            const double wet = (dryTenths + above) / 10.0;
            const std::string note = std::to_string(r.DryBulb) + " beside " + std::to_string(wet);
            const auto q = ComputePressureHumidity(r, wet);
            ASSERT_TRUE(q.RelHumidity && q.DewPoint && q.VapourPressure && q.QFF && q.H850) << note;
            EXPECT_FALSE(q.Message || q.Error || q.WetBulbCleared) << note;
            EXPECT_LE(*q.RelHumidity, 100.0) << note;
            EXPECT_LE(*q.DewPoint, r.DryBulb) << note;
            // 0.2 above from -4.8 gave 100.02 to 101.19 before it was held to saturation.
            if (above == 2 && dryTenths >= -48) {
                EXPECT_EQ(*q.RelHumidity, 100.0) << note;
                EXPECT_EQ(*q.DewPoint, r.DryBulb) << note;
                const auto saturated = ComputeWetBulbFromHumidity(r, 100);
                ASSERT_TRUE(saturated.VapourPressure) << note;
                EXPECT_NEAR(*q.VapourPressure, *saturated.VapourPressure, 0.005) << note;
            }
        }
    }
}

// A vapour pressure of nothing is a reading to type again, never a run-time failure: the wet
// bulb whose vapour rounds to 0.000, or in the humidity mode a humidity of a few per cent that
// leaves nothing at two decimals in the coldest air. The message names the reading; the
// correction, the station pressure and QNH, which do not come from it, are computed, and
// nothing after the vapour pressure.
TEST(DerivedQuantities, NoVapourPressureRefusesTheReadingItCameFrom) {
    struct Case {
        double dryBulb;
        double sixth;  // the wet bulb, or the humidity
        bool fromHumidity;
    };
    for (const Case c : {Case{7.2, -1.4, false}, Case{-39.9, -40.1, false}, Case{-35.1, 1, true},
                         Case{-40, 2, true}, Case{-45, 3, true}, Case{-50, 5, true}, Case{-8, 0, true}}) {
        auto r = upland();
        r.Barometer = 881.6;
        r.DryBulb = c.dryBulb;
        const std::string note = std::to_string(c.dryBulb) + " with " + std::to_string(c.sixth);
        const auto q =
            c.fromHumidity ? ComputeWetBulbFromHumidity(r, c.sixth) : ComputePressureHumidity(r, c.sixth);
        EXPECT_FALSE(q.Error) << note << ": " << q.Error.value_or("");
        EXPECT_EQ(q.Message, std::string(c.fromHumidity ? messages::kCheckHumidity : messages::kCheckWetBulb))
            << note;
        EXPECT_EQ(q.HumidityCleared, c.fromHumidity) << note;
        EXPECT_EQ(q.WetBulbCleared, !c.fromHumidity) << note;
        EXPECT_EQ(q.VapourPressure, 0.0) << note;
        ASSERT_TRUE(q.BaroCorrection && q.QFE && q.QNH && q.QNHInches) << note;
        const auto computed =
            c.fromHumidity ? ComputeWetBulbFromHumidity(r, 50) : ComputePressureHumidity(r, c.dryBulb);
        EXPECT_EQ(*q.QNH, *computed.QNH) << note;
        EXPECT_EQ(*q.QNHInches, *computed.QNHInches) << note;
        EXPECT_FALSE(q.QFF || q.H850 || q.DewPoint || q.RelHumidity || q.WetBulb) << note;
    }
}

// The barometer alone gives what the whole computation of its mode gives of the correction, the
// station pressure and QNH, and nothing else; a barograph text that is no number is a failure.
TEST(ComputePressure, WhatTheWholeComputationGivesOfThePressure) {
    struct Case {
        BarometerReadings readings;
        bool humidityMode;
        const char* note;
    };
    auto barograph = upland();
    barograph.PressureInstrument = "0";
    barograph.Barograph = "876.35";
    for (const Case& c :
         {Case{lowland(), false, "lowland, wet bulb"}, Case{lowland(), true, "lowland, humidity"},
          Case{upland(), false, "upland, wet bulb"}, Case{upland(), true, "upland, humidity"},
          Case{barograph, false, "barograph, wet bulb"}, Case{barograph, true, "barograph, humidity"}}) {
        const DerivedQuantities q = formulas::ComputePressure(c.readings, c.humidityMode);
        const DerivedQuantities whole = c.humidityMode
                                            ? ComputeWetBulbFromHumidity(c.readings, 80)
                                            : ComputePressureHumidity(c.readings, c.readings.DryBulb - 1);
        ASSERT_FALSE(whole.Error || whole.Message) << c.note;
        EXPECT_FALSE(q.Error || q.Message || q.WetBulbCleared || q.HumidityCleared) << c.note;
        EXPECT_EQ(q.BaroCorrection, whole.BaroCorrection) << c.note;
        EXPECT_EQ(q.QFE, whole.QFE) << c.note;
        EXPECT_EQ(q.QNH, whole.QNH) << c.note;
        EXPECT_EQ(q.QNHInches, whole.QNHInches) << c.note;
        EXPECT_FALSE(q.VapourPressure || q.QFF || q.H850 || q.DewPoint || q.RelHumidity || q.WetBulb)
            << c.note;
    }
    barograph.Barograph = "87x";
    const DerivedQuantities failed = formulas::ComputePressure(barograph, false);
    EXPECT_TRUE(failed.Error);
    EXPECT_FALSE(failed.QFE || failed.QNH);
}

// In the humidity mode the vapour pressure is rounded to two decimals, which in the coldest air
// can carry it beyond saturation: the dew point is then the dry bulb, never above it.
TEST(ComputeWetBulbFromHumidity, NeverADewPointAboveTheDryBulb) {
    auto r = upland();
    for (int dryTenths = -600; dryTenths <= -21; dryTenths += 7) {
        r.DryBulb = dryTenths / 10.0;
        for (int humidityTenths = 900; humidityTenths <= 1000; humidityTenths += 3) {
            const auto q = ComputeWetBulbFromHumidity(r, humidityTenths / 10.0);
            ASSERT_TRUE(q.DewPoint) << r.DryBulb << " at " << humidityTenths;
            ASSERT_LE(*q.DewPoint, r.DryBulb) << r.DryBulb << " at " << humidityTenths / 10.0;
        }
    }
    // -35.2 at 99.2 % gave a dew point of -35.1, and -60 at 80 % one of -59.6.
    for (const auto& [dry, humidity] : {std::pair{-35.2, 99.2}, std::pair{-60.0, 80.0}}) {
        r.DryBulb = dry;
        const auto q = ComputeWetBulbFromHumidity(r, humidity);
        ASSERT_TRUE(q.DewPoint && q.VapourPressure && q.WetBulb) << dry;
        EXPECT_EQ(*q.DewPoint, dry);
        EXPECT_EQ(*q.VapourPressure, *ComputeWetBulbFromHumidity(r, 100).VapourPressure) << dry;
    }
}

TEST(ComputeWetBulbFromHumidity, WorkedExamples) {
    struct Case {
        BarometerReadings readings;
        double humidity;
        Expected expected;
        const char* note;
    };
    const Case cases[] = {
        {lowland(),
         50.0,
         {-4.895682, 1000.104318, 15.84, 1011.6, 1011.8, 29.88, 1515.731723, 13.9, kAbsent, 18.4},
         "water"},
        {upland(),
         80.0,
         {-3.311430, 876.688570, 4.22, 1017.7, 1012.4, 29.9, kAny, -5.0, kAbsent, -2.9},
         "ice"},
    };
    for (const auto& c : cases) {
        const auto r = ComputeWetBulbFromHumidity(c.readings, c.humidity);
        expectAll(r, c.expected, c.note);
        EXPECT_FALSE(r.Message) << c.note;
        EXPECT_FALSE(r.WetBulbCleared) << c.note;
        EXPECT_FALSE(r.Error) << c.note;
    }
}

// The dry bulb, not the wet bulb, picks ice or water once. With 20 % the two formulas
// round differently: ice gives -4.2 and water -4.0 at both dry bulbs.
TEST(ComputeWetBulbFromHumidity, DryBulbChoosesIceOrWater) {
    struct Case {
        double dryBulb;
        double wetBulb;
    };
    for (const Case c : {Case{0.09, -4.2}, Case{0.1, -4.0}}) {
        auto r = lowland();
        r.DryBulb = c.dryBulb;
        const auto got = ComputeWetBulbFromHumidity(r, 20.0);
        ASSERT_TRUE(got.WetBulb) << c.dryBulb;
        EXPECT_EQ(*got.WetBulb, c.wetBulb) << c.dryBulb;
        // The humidity's vapour pressure comes from the water formula at 1013.25 either way.
        EXPECT_EQ(*got.VapourPressure, 1.23) << c.dryBulb;
    }
}

}  // namespace
