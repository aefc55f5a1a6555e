/*
 * Times two humidity calculations on one fixed set of barometer readings: one starts from a
 * wet-bulb temperature, the other finds the wet bulb from a humidity.
 */
#include <benchmark/benchmark.h>

#include "formulas/PressureHumidity.h"

namespace {

formulas::BarometerReadings readings() {
    formulas::BarometerReadings r;
    r.StationHeight = 100;
    r.LatitudeDegrees = 37;
    r.Temperature12h = "20";
    r.DryBulb = 25.0;
    r.AttachedThermometer = 24.0;
    r.Barometer = 1005.0;
    return r;
}

void BM_ComputePressureHumidity(benchmark::State& state) {
    const auto r = readings();
    double wetBulb = 18.0;
    for (auto _ : state) {
        // Makes the compiler assume the input may have changed, so it cannot work out the result
        // once and reuse it; the same call on the result keeps the calculation from being dropped.
        benchmark::DoNotOptimize(wetBulb);
        auto result = formulas::ComputePressureHumidity(r, wetBulb);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ComputePressureHumidity)->Unit(benchmark::kMicrosecond);

void BM_ComputeWetBulbFromHumidity(benchmark::State& state) {
    const auto r = readings();
    double humidity = 50.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(humidity);
        auto result = formulas::ComputeWetBulbFromHumidity(r, humidity);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ComputeWetBulbFromHumidity)->Unit(benchmark::kMicrosecond);

}  // namespace
