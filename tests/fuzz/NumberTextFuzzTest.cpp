// Any text through every SYNOP and METAR group coder and every check function of the entry
// boxes, the past hours, the save and the formulas. A refusal (platform::RuntimeError) is an
// answer; what must never happen is an undefined conversion or overflow (caught when built
// for `make sanitize`) or a group that does not have the shape of its code.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "compose/MetarGroups.h"
#include "compose/SynopCompose.h"
#include "compose/SynopGroups.h"
#include "formulas/Calendar.h"
#include "formulas/MonthNames.h"
#include "formulas/PressureHumidity.h"
#include "observation/CloudChecks.h"
#include "observation/HeaderRules.h"
#include "observation/PrecipitationChecks.h"
#include "observation/PressureChecks.h"
#include "observation/SaveRules.h"
#include "observation/SurfaceChecks.h"
#include "observation/TemperatureChecks.h"
#include "observation/WindVisibilityChecks.h"
#include "pasthours/PastHoursChecks.h"
#include "pickers/SkyLetters.h"
#include "pickers/WeatherCodes.h"
#include "platform/RuntimeError.h"
#include "platform/text/Text.h"
#include "words/StationTypes.h"

namespace {

namespace txt = platform::text;
using namespace compose;
using namespace observation;

// Texts that have broken number coders before, or sit on a bound.
const std::vector<std::string> kAdversarial = {
    "",
    " ",
    "   ",
    "-",
    "+",
    ".",
    "-.",
    "/",
    "//",
    "TR",
    "tr",
    "T",
    "X",
    "+++++",
    "CALM",
    "VRB ",
    "000 ",
    "&H",
    "&H7FFF",
    "&HFFFF",
    "&H7FFFFFFF",
    "&HFFFFFFFFFFFFFFFFFFFF",
    "&O",
    "&O77777777777777777777777",
    "nan",
    "NaN",
    "-nan",
    "inf",
    "-inf",
    "Infinity",
    "1e400",
    "-1e400",
    "1e308",
    "-1.7976931348623157e308",
    "1e19",
    "-1e19",
    "+1e19",
    " -1e19 ",
    "1E+19",
    "1D19",
    "1d19",
    ".5e19",
    "1e18",
    "-1e18",
    "1.0000000000000001e18",
    "999999999999999999",
    "1000000000000000001",
    "9223372036854775807",
    "9223372036854775808",
    "-9223372036854775809",
    "2147483647",
    "2147483648",
    "-2147483649",
    "32767",
    "-32769",
    "1e9",
    "1e10",
    "4.9e-324",
    "1e-400",
    "0.9999999999",
    "0.99999999999999999",
    "99.5",
    "-99.5",
    "99.95",
    "-99.95",
    "100",
    "-100",
    "1500",
    "-1500",
    "999.95",
    "9999.5",
    "10000",
    "21000.1",
    "1e",
    "1e+",
    "e5",
    "1.2.3",
    "--1",
    "12,5",
    "1 000",
    "0x10",
    "۱۲۳",
    "٣",
    "۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹۹",
    "00",
    "03",
    "06",
    "12",
    "15",
    "18",
    "21",
    "24",
    std::string(40, '9'),
    "-" + std::string(40, '9'),
    std::string(400, '9'),
    "0." + std::string(400, '0') + "1",
};

// Random texts from the pieces of numbers, with a fixed seed so that a failure repeats.
class TextSource {
public:
    std::string next() {
        std::string s;
        const unsigned pieces = 1 + pick(4);
        for (unsigned i = 0; i < pieces; ++i) s += piece();
        return s;
    }

private:
    unsigned pick(unsigned n) { return static_cast<unsigned>(rng_() % n); }
    std::string digitRun() {
        const unsigned n = pick(8) == 0 ? 1 + pick(400) : 1 + pick(25);
        std::string d;
        for (unsigned i = 0; i < n; ++i) d += static_cast<char>('0' + pick(10));
        return d;
    }
    std::string piece() {
        static const char* const sign[] = {"-", "+", ""};
        static const char* const letters[] = {"e", "E", "D", "d"};
        static const char* const other[] = {" ",   ".", "/", "TR", "X",  "&H", "&O", "۵", "٧",
                                            "nan", "C", "V", "+",  "\t", "a",  "F",  ","};
        switch (pick(7)) {
            case 0:
                return sign[pick(3)];
            case 1:
            case 2:
                return digitRun();
            case 3:
                return std::string(letters[pick(4)]) + sign[pick(3)] + std::to_string(pick(500));
            case 4:
                return "." + digitRun();
            case 5:
                return kAdversarial[pick(static_cast<unsigned>(kAdversarial.size()))];
            default:
                return other[pick(sizeof other / sizeof *other)];
        }
    }
    std::mt19937_64 rng_{20261214};
};

std::vector<std::string> texts() {
    std::vector<std::string> all = kAdversarial;
    TextSource source;
    while (all.size() < 3000) all.push_back(source.next());
    return all;
}

bool figures(const std::string& s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '/')) return false;
    return true;
}

// A present group is `width` figures ("/" counts as one).
void expectGroup(const std::optional<std::string>& g, size_t width, const std::string& in) {
    if (g) {
        EXPECT_TRUE(g->size() == width && figures(*g)) << "\"" << *g << "\" from \"" << in << "\"";
    }
}

// Runs one call; a refusal by platform::RuntimeError is a valid answer.
void attempt(const std::function<void()>& call) {
    try {
        call();
    } catch (const platform::RuntimeError&) {}
}

CloudLayers synopLayers(const std::string& t) {
    return {CloudLayer{t, t, "CB     9"}, CloudLayer{"3", t, "SC     4"}, CloudLayer{t, "600", "CU     2"},
            CloudLayer{t, t, "AC     3"}, CloudLayer{t, t, "CI     1"}};
}

FiveLayers metarLayers(const std::string& t) {
    return {CloudBoxes{t, t, "CB     9"}, CloudBoxes{"3", t, "CU     2"}, CloudBoxes{t, "600", "CB     3"},
            CloudBoxes{t, t, ""}, CloudBoxes{t, t, ""}};
}

void synopCoders(const std::string& t, const std::string& other) {
    attempt([&] { windGroups("5", t, "5"); });
    attempt([&] { windGroups("5", "120 ", t); });
    attempt([&] { windGroups(t, other, t); });
    const double v = txt::val(t);
    EXPECT_EQ(cloudBaseFigure(v).size(), 1u) << t;
    EXPECT_EQ(visibilityFigure(v).size(), 2u) << t;
    EXPECT_EQ(heightCode(v).size(), 2u) << t;
    EXPECT_EQ(heightCode(-v).size(), 2u) << t;
    attempt([&] { expectGroup(verticalVisibilityGroup(std::string_view(t)), 5, t); });
    for (char f : {'1', '2', '9'}) attempt([&] { expectGroup(temperatureGroup(f, t), 5, t); });
    attempt([&] { expectGroup(tendencyGroup("2", t), 5, t); });
    attempt([&] { tendencyGroup(t, other); });
    const std::string rh = humidityField(t);
    EXPECT_TRUE(rh.size() == 3 && (rh == "   " || figures(rh))) << "\"" << rh << "\" from \"" << t << "\"";
    attempt([&] { expectGroup(pressureGroup('4', t), 5, t); });
    attempt([&] { expectGroup(height850Group(t), 5, t); });
    height850Field(std::optional<std::string>("48123"), t, other);
    height850Field(std::nullopt, other, t);
    attempt([&] { layerGroups(synopLayers(t), other, std::nullopt); });
    attempt([&] { layerGroups(synopLayers(t), "", std::string("89/10")); });
    attempt([&] { lowestLayerBase(synopLayers(t)); });
    cloudTypeGroup(t, other, "CU     1", t, "AC     3", other);
    for (const char* hour : {"03", "15", "06", "12"}) {
        attempt([&] { expectGroup(minimumGroup(hour, t), 5, t); });
        attempt([&] { expectGroup(maximumGroup(hour, t), 5, t); });
        for (std::string_view type : {words::kStationType18h, words::kStationType12h, words::kStationType6h})
            attempt([&] { expectGroup(precipitationGroup(hour, type, t), 5, t); });
        attempt([&] { expectGroup(precipitation24Group(hour, t), 5, t); });
    }
    attempt([&] { precipitationGroup(t, other, t); });
    attempt([&] { expectGroup(soilGroup(t), 5, t); });
    attempt([&] {
        if (auto g = groundFigures(t)) {
            EXPECT_TRUE(g->sn.size() == 1 && g->tg.size() == 2 && figures(g->sn + g->tg))
                << "\"" << g->sn << g->tg << "\" from \"" << t << "\"";
        }
    });
    attempt([&] { expectGroup(groundGroup("2", t), 5, t); });
    attempt([&] { groundGroup(t, other); });
    attempt([&] { expectGroup(snowDepthFigure(t), 3, t); });
    snowGroup(t, "012");
    for (std::string_view instrument : words::kEvaporationInstruments)
        attempt([&] {
            const EvaporationResult e = evaporationGroup(t, instrument);
            if (e.kind == EvaporationResult::Group) expectGroup(e.group, 5, t);
        });
    attempt([&] { evaporationGroup(t, other); });
    attempt([&] { expectGroup(sunshineGroup(t), 5, t); });
    attempt([&] { expectGroup(radiationGroup(t, "1"), 5, t); });
    attempt([&] { expectGroup(radiationGroup("12", t), 5, t); });
    attempt([&] { expectGroup(radiationGroup(t, other), 5, t); });
    weatherGroup(t, other, t);
    genusFigure(CloudFamily::Low, t);
    amountFigure(t);

    DateBoxes dates{t, "12", "32", other, "10", "11"};
    attempt([&] { carryMonthEnd(dates); });
    dates = DateBoxes{"2026", t, "32", other, t, "1"};
    attempt([&] { carryMonthEnd(dates); });
    attempt([&] { reducedSunshineGroup(t); });
}

void metarCoders(const std::string& t, const std::string& other) {
    metarUtc(t);
    attempt([&] { metarTimeGroup("METAR    ", t, "06", ""); });
    attempt([&] { metarTimeGroup("METAR    ", t, "00", ""); });
    attempt([&] { metarTimeGroup("METAR    ", "12", t, ""); });
    attempt([&] { metarTimeGroup("METAR(30')", t, "06", other); });
    fillMinuteTime(t);
    attempt([&] { windGroup("120", t, ""); });
    attempt([&] { windGroup("120", "5", t); });
    attempt([&] { windGroup(t, other, ""); });
    variableWindGroup(t, other);
    const double v = txt::val(t);
    const std::string vis = visibilityGroup(v, "");
    EXPECT_TRUE(vis.size() == 4 && figures(vis)) << "\"" << vis << "\" from \"" << t << "\"";
    attempt([&] {
        const std::string g = minimumVisibilityGroup(t, "NE", 10000);
        EXPECT_TRUE(g.empty() || g == "9999" || (g.size() == 6 && figures(g.substr(0, 4))))
            << "\"" << g << "\" from \"" << t << "\"";
    });
    attempt([&] { reportedVisibility(t, v); });
    // The picker's visibility limit reads both boxes as typed: a refusal, never a throw.
    for (const auto& [prevailing, minimum] : {std::pair{t, other}, std::pair{other, t}, std::pair{t, t}})
        for (int ww : {4, 10, 45})
            for (auto mode : {pickers::PickerMode::FirstMetar, pickers::PickerMode::SecondMetar}) {
                const pickers::PickInputs in{"5", "90", "3", prevailing, minimum, {}, ""};
                pickers::planPick(ww, mode, in, true);
                pickers::messageVisibility(in);
            }
    // The composers judge a pick again with the same rule, over the boxes as they are then.
    for (int ww : {4, 5, 10, 61}) {
        attempt([&] { pickers::firstGroupWrite(ww, t, v); });
        attempt([&] { pickers::unreportedRefusal(ww, t, v); });
    }
    attempt([&] {
        const std::string g = verticalVisibilityGroup(t);
        EXPECT_TRUE(g.empty() || (g.size() == 5 && g.compare(0, 2, "VV") == 0 && figures(g.substr(2))))
            << "\"" << g << "\" from \"" << t << "\"";
    });
    attempt([&] {
        const std::string g = messageVerticalVisibility(other, t);
        EXPECT_TRUE(g.empty() || (g.size() == 5 && g.compare(0, 2, "VV") == 0 && figures(g.substr(2))))
            << "\"" << g << "\" from \"" << t << "\"";
    });
    attempt([&] { totalCloudValue(t); });
    attempt([&] { skyWords(SkyInputs{t, v, false, txt::val(other), v}); });
    isSkyStateLetter(t);
    cloudAmountsMissing(metarLayers(t), other);
    attempt([&] { cloudHeightGroup(t); });
    cloudAmountWord(v);
    attempt([&] { lowestCloudBase(metarLayers(t), other, "5", ""); });
    attempt([&] { lowestCloudBase(metarLayers(t), other, t, other); });
    for (bool merge : {true, false}) {
        attempt([&] { cloudGroups(metarLayers(t), "7", merge); });
        attempt([&] { cloudGroups(metarLayers(t), t, merge); });
    }
    attempt([&] {
        const std::string g = metarTemperature(t);
        const std::string digits = g.size() == 3 && g[0] == 'M' ? g.substr(1) : g;
        EXPECT_TRUE(digits.size() == 2 && figures(digits)) << "\"" << g << "\" from \"" << t << "\"";
    });
    attempt([&] { temperatureGroup(t, other); });
    for (const auto& lacks : {metarLacks(t, other, t), metarLacks(other, t, other)}) {
        typeFirst(lacks);
        lacksQuestion(lacks, true);
    }
    attempt([&] {
        const std::string q = qnhGroup(t);
        EXPECT_TRUE(q.empty() || (q.size() == 5 && q[0] == 'Q' && figures(q.substr(1))))
            << "\"" << q << "\" from \"" << t << "\"";
    });
    attempt([&] { qnhInchesGroup(t); });
    MessageSlots slots{};
    slots[1] = t;
    slots[12] = other;
    splitBulletin(assembleMessage(t, slots));
}

void entryChecks(const std::string& t, const std::string& other) {
    const double v = txt::val(t);
    // Clouds.
    TotalCloudTypingCheck(t);
    TotalCloudQuestions(t, other);
    TotalCloudQuestions("5", t);
    TotalCloudQuestions("TR", t);
    TotalCloudForAmounts(t);
    for (CloudLevel level : {CloudLevel::Low, CloudLevel::Middle, CloudLevel::High}) {
        LayerAmountCheck(t, other, level);
        LayerAmountCheck("3", t, level);
        BaseOutOfRange(t, level);
        CloudTypeItem(t, level);
    }
    LowBaseTypingAccepted(t);
    LowestLowBase(t, other, "600", true);
    LowestLowBase("300", t, other, false);
    TraceTypeRefused(t, other);
    LayerWithoutBase(
        {{{t, other, t}, {other, t, other}, {"3", t, "CU     1"}, {t, "", other}, {"1", "", t}}});
    SameLowTypeCheck(t, other, t);
    AfterOvercast(t, other);
    HighLayerExits(other, t);
    // Precipitation.
    RainTypingCheck(t);
    RainNormalised(t);
    RainRefusedByIndicator(t, other, t);
    RainRefusedByIndicator("5", "1", t);
    RainRefusedByIndicator("5", "2", t);
    if (auto i = RainCopyIndex(t)) {
        EXPECT_TRUE(*i >= 0 && *i < 8) << t;
    }
    RainCopies copies{t, other, "TR", "/", t, "1.5", other, t};
    for (int i = 0; i < 8; ++i)
        for (bool three : {true, false}) RainSumsAt(copies, i, three);
    RainWithLeadingZero(t);
    // Pressure.
    const auto limits = words::ElementLimits::fromTexts(other, "1030", "990", t);
    for (PressureMoment moment : {PressureMoment::Typing, PressureMoment::Leaving}) {
        JudgePressureReading(t, limits, moment);
        JudgePressureReading(t, PressureChangeLimits(), moment);
    }
    PressureChangeFilter(t);
    QnhGroup(t);
    for (PressureVerdict::Kind verdict : {PressureVerdict::Accepted, PressureVerdict::Pending}) {
        const TypedReadings typed{t, other, t, other, t, false, std::nullopt, false};
        ReadingsComplete(typed, verdict);
        PressureReadingsComplete(typed, verdict);
    }
    // Surface.
    DigitKeyFilter(t, true);
    DigitKeyFilter(t, false);
    PanWaterFilter(t);
    EvaporationFilter(t);
    const PanRain pan = PanRainOf(t);
    EvaporationFromWater(v, pan.mm);
    WaterFromEvaporation(v, txt::val(other));
    PanValueToDerive(t);
    SunshineAccepted(t);
    // Temperature.
    for (auto variant : {TemperatureFilterVariant::Standard, TemperatureFilterVariant::LongTextOnly,
                         TemperatureFilterVariant::NotObservedMark})
        TemperatureKeyFilter(t, variant);
    IsPartialTemperature(t);
    if (auto g = GroundMinimumGroup(t)) {
        EXPECT_TRUE(g->sn.size() == 1 && g->tg.size() == 2 && figures(g->sn + g->tg))
            << "\"" << g->sn << g->tg << "\" from \"" << t << "\"";
    }
    DryBulbDoubtfulWithSnow(t, 71);
    WetBulbAboveDryBulb(v, txt::val(other));
    FollowsLastSynopticHour(t, other);
    FollowsLastSynopticHour("06", t);
    const PastHourTemperatures past{t, other, t, "", t, other, t, other};
    for (int hour : {3, 15}) {
        MinimumAgainstPastHours(hour, v, past);
        MaximumAgainstPastHours(hour, v, past);
    }
    RoundedTemperature(t);
    HumidityRefusal(t);
    // Wind and visibility.
    WindDirectionTypingCheck(t);
    WindSectorTypingCheck(t);
    WindDirectionLeave(t);
    IsMultipleOfTen(t);
    WindSpeedTypingCheck(t, txt::val(other));
    WindSpeedLeave(t, other);
    WindSpeedLeave(t, "CALM");
    WindGroupLeave(t);
    VisibilityKeyFilter(t);
    PrevailingVisibilityLeave(t);
    MinimumVisibilityLeave(t);
    MaximumVisibilityLeave(t);
    VisibilityFiveKmStep(t);
    ExceedsMinimumVisibility(t, other);
    StartsWithCompassLetter(t);
    VisibilityDirectionLeave(t);
}

void headerAndSaveRules(const std::string& t, const std::string& other) {
    checkHourText(t);
    hourValue(t);
    for (std::string_view type : {words::kStationType12h, words::kStationType18h}) {
        isReducedHour(t, type);
        isReducedHourText(t, type);
        hourLayout(t, type);
    }
    group9GGgg(t);
    recordKey(t, other, t, other);
    expectedSynopticHour(t);
    checkMinuteText(t);
    minuteLocksH850(t);
    observation::fillMinuteTime(t);
    solarMonthByName(t);
    gregorianMonthByName(t);
    formulas::CalendarState calendar;
    solarKeyUp(calendar, "1", t, other, t);
    solarKeyUp(calendar, "1", "1405", t, other);
    solarKeyUp(calendar, "1", "1405", "7", t);
    gregorianKeyUp(calendar, t, other, t);
    gregorianKeyUp(calendar, "2026", t, other);
    gregorianKeyUp(calendar, "2026", "2", t);
    for (const bool solar : {true, false}) {
        judgeDateText(t, true, solar);
        judgeDateText(t, false, solar);
    }
    leadingZero(t);
    skyLettersByHumidity(t);
    pickers::skyLetterOf(t);
    pickers::skyLettersAllowed(t);
    attempt([&] { weatherGroupOmitted(t); });
    attempt([&] { openerVisibility(t, other, false); });
    openerVisibility(t, other, true);
    recheckHighCloudBase(t);

    for (bool solar : {true, false}) {
        save::DateTexts date{t, "12", "32"};
        save::rollOver(date, solar);
        date = save::DateTexts{"1405", t, other};
        save::rollOver(date, solar);
        date = save::DateTexts{other, "1", t};
        save::rollOver(date, solar);
    }
    save::hourValue(t);
    save::PastHours bound, working;
    save::updatePastHours(bound, working, "SYNOP    ", t, other, t);
    save::DataFileInputs in;
    in.stationType = std::string(words::kStationType18h);
    in.reportType = "SYNOP    ";
    in.hour = "15";
    in.gregorian = {t, "12", "31"};
    std::string refusal;
    save::itDatFileName(in, refusal);
    in.gregorian = {"2026", other, t};
    save::itDatFileName(in, refusal);
    in.hour = t;
    save::dataFilePlan(in);
    save::recordKey(in.gregorian, t);
    save::inchesQnh(t);
    EXPECT_LE(save::noteToStore(t).size(), t.size());
}

void pastHoursChecks(const std::string& t) {
    for (auto row : {pasthours::Row::Temperature, pasthours::Row::Rainfall, pasthours::Row::Pressure}) {
        pasthours::NumberTypingCheck(row, t);
        pasthours::NumberLeaveCheck(row, t);
    }
    pasthours::hourBoxText(t);
    pasthours::isPartialHour(t);
}

void formulasOf(const std::string& t, const std::string& other) {
    formulas::CalendarState state;
    formulas::SolarToGregorian(state, t, "7", "12");
    formulas::SolarToGregorian(state, "1405", t, other);
    formulas::SolarToGregorian(state, "1405", "7", t);
    formulas::GregorianToSolar(state, t, other, "1");
    formulas::GregorianToSolar(state, "2026", "12", t);
    formulas::MonthNameState names;
    formulas::MonthNameNumber(names, t);
    formulas::MonthNameNumber(names, txt::val(t));

    const double v = txt::val(t), w = txt::val(other);
    formulas::BarometerReadings r;
    r.StationHeight = w;
    r.LatitudeDegrees = 35;
    r.Temperature12h = t;
    r.DryBulb = v;
    r.AttachedThermometer = 20;
    r.Barometer = 880;
    r.Barograph = t;
    formulas::ComputePressureHumidity(r, w);
    formulas::ComputePressure(r, v > 0);
    r.PressureInstrument = "2";
    r.Barometer = v;
    formulas::ComputePressureHumidity(r, 12);
    formulas::ComputeWetBulbFromHumidity(r, v);
    formulas::ComputePressure(r, true);
}

TEST(NumberTextFuzz, EveryCoderAndCheckTakesAnyText) {
    const std::vector<std::string> all = texts();
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string& t = all[i];
        const std::string& other = all[(i * 7 + 3) % all.size()];
        SCOPED_TRACE("text \"" + t + "\", other \"" + other + "\"");
        synopCoders(t, other);
        metarCoders(t, other);
        entryChecks(t, other);
        headerAndSaveRules(t, other);
        pastHoursChecks(t);
        formulasOf(t, other);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
