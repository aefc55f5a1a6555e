// The evaporation pan, snow, radiation and sunshine rules on plain texts.
#include <gtest/gtest.h>

#include <string>

#include "observation/SurfaceChecks.h"

namespace {

using namespace observation;

TEST(DigitKeyFilter, WholeFiguresOrNotMeasured) {
    const struct {
        const char* text;
        bool accepted;
        bool withLonePoint;
    } cases[] = {
        {"", true, true},      {"/", true, true},     {"//", true, true},      {"0", true, true},
        {"15", true, true},    {"998", true, true},   {"12345", true, true},   {"123456", true, true},
        {"///", false, false}, {"1/", false, false},  {"/5", false, false},    {"a", false, false},
        {"12a", false, false}, {"1a3", false, false}, {"12a45", false, false}, {"12345a", false, false},
        {"1.5", false, false}, {"1ْ", false, false},   {"-1", false, false},    {".", false, true},
        {"1.", false, false},  {"..", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DigitKeyFilter(c.text), c.accepted) << c.text;
        EXPECT_EQ(DigitKeyFilter(c.text, true), c.withLonePoint) << c.text;
    }
}

TEST(PanFilters, WaterAndEvaporationWhileTyped) {
    const struct {
        const char* text;
        bool water;
        bool evaporation;
    } cases[] = {
        {"", true, true},     {"/", true, true},     {".", true, true},    {"-", true, true},
        {"1143", true, true}, {"-1000", true, true}, {"1.6", true, true},  {"-1.8", true, true},
        {".5", false, true},  {"-.5", true, true},   {"5a", false, false}, {"1.2.3", false, false},
        {"1-", false, false}, {"--1", false, false}, {"/5", false, false}, {"//", false, false},
        {"a", false, false},  {"1ْ", false, false},   {"+1", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PanWaterFilter(c.text), c.water) << c.text;
        EXPECT_EQ(EvaporationFilter(c.text), c.evaporation) << c.text;
    }
}

TEST(PanBalance, WaterAndEvaporationDeriveEachOther) {
    const struct {
        const char* rain;
        double water;
        const char* evaporation;
    } fromWater[] = {
        {"TR", 1143, "1"}, {"TR", 114, "0.1"}, {"2.5", -1000, "1.6"}, {"0", -2000, "-1.8"},
        {"3", 0, "3"},     {"0", 5714, "5"},   {"0", -57, "0"},
    };
    for (const auto& c : fromWater) {
        const PanRain r = PanRainOf(c.rain);
        ASSERT_EQ(r.kind, PanRain::Millimetres) << c.rain;
        EXPECT_EQ(EvaporationFromWater(c.water, r.mm), c.evaporation) << c.rain << " " << c.water;
    }
    const struct {
        const char* rain;
        double evaporation;
        const char* water;
    } fromEvaporation[] = {
        {"2.5", 4, "1714"}, {"3", 2, "-1143"},  {"TR", 1, "1143"},
        {"0", 0, "0"},      {"0", -1, "-1143"}, {"0", 100.5, "114839"},
    };
    for (const auto& c : fromEvaporation)
        EXPECT_EQ(WaterFromEvaporation(c.evaporation, PanRainOf(c.rain).mm), c.water)
            << c.rain << " " << c.evaporation;

    EXPECT_EQ(PanRainOf("").kind, PanRain::Unknown);
    EXPECT_EQ(PanRainOf("/").kind, PanRain::NotMeasured);
    for (const char* t : {"", "/", "-", ".", "-."}) EXPECT_FALSE(PanValueToDerive(t)) << t;
    for (const char* t : {"0", "-1", ".5", "1."}) EXPECT_TRUE(PanValueToDerive(t)) << t;
}

TEST(PanBalance, OnlyTheRainNotMeasuredSkipsWhatIsTypedInThePan) {
    const struct {
        const char* rain;
        int key;
        bool skipped;
    } cases[] = {
        {"/", '2', true},  {"/", '-', true},  {"/", '.', true},   {"/", ' ', true},
        {"/", '/', false},  // the observer's own "/" is taken, and sends him on
        {"/", 8, false},    // Backspace empties both boxes, as ever
        {"", '2', false},  {"0", '2', false}, {"TR", '2', false}, {"2.5", '2', false},
    };
    for (const auto& c : cases) EXPECT_EQ(PanKeySkipped(c.rain, c.key), c.skipped) << c.rain << " " << c.key;
}

TEST(Sunshine, HoursFromNoneToEighteen) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"", true},     {"/", true},    {"//", true},    {"0", true},     {"18", true},
        {"12.5", true}, {"18.0", true}, {"18.5", false}, {"-1", false},   {"19", false},
        {"abc", false}, {"12a", false}, {".", false},    {"1.2.", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SunshineAccepted(c.text), c.accepted) << c.text;
}

}  // namespace
