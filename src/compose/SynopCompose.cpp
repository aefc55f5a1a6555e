#include "compose/SynopCompose.h"

#include <cmath>
#include <limits>
#include <tuple>

#include "compose/messages_synop.h"
#include "formulas/Calendar.h"
#include "platform/RuntimeError.h"
#include "platform/text/Text.h"
#include "words/ReportType.h"
#include "words/StationTypes.h"

namespace compose {

namespace txt = platform::text;
using platform::forms::Date;
using platform::forms::DateTime;

namespace {

bool absent(const std::string& slot) { return slot.empty() || slot == kBlank5; }

double comparable(std::string_view s) {
    if (auto v = txt::toNumber(s)) return *v;
    return std::numeric_limits<double>::infinity();
}

Date addOneDay(Date d, int step) {
    d.day += step;
    if (d.day > formulas::gregorianMonthLength(d.year, d.month)) {
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    } else if (d.day < 1) {
        if (--d.month < 1) {
            d.month = 12;
            --d.year;
        }
        d.day = formulas::gregorianMonthLength(d.year, d.month);
    }
    return d;
}

std::string two(int v) { return txt::padLeft(std::to_string(v), 2); }

// Both calendars from one Gregorian date.
void setDates(DateBoxes& d, const Date& g) {
    d.gYear = txt::padLeft(std::to_string(g.year), 4);
    d.gMonth = two(g.month);
    d.gDay = two(g.day);
    formulas::CalendarState state;
    if (formulas::GregorianToSolar(state, g.year, g.month, g.day) == formulas::DateConversion::Converted) {
        d.sYear = std::to_string(state.SolarYear);
        d.sMonth = two(state.SolarMonth);
        d.sDay = two(state.SolarDay);
    }
}

void copyDates(SynopSlots& s, const DateBoxes& d) {
    s.TXTYEARmi = d.gYear;
    s.TXTMONTHMI = d.gMonth;
    s.TXTDAYmi = d.gDay;
    s.TXTYEARsh = d.sYear;
    s.TXTMONTHSH = d.sMonth;
    s.TXTDAYsh = d.sDay;
}

void fillEmpty(std::string& box) {
    if (box.empty()) box = "0";
}

}  // namespace

void clearSynopGroups(SynopSlots& s) {
    for (std::string* slot : {&s.Text76,  &s.Text77,  &s.Text78,  &s.Text79, &s.Text80, &s.Text81, &s.Text82,
                              &s.Text83,  &s.Text84,  &s.Text86,  &s.Text89, &s.Text90, &s.Text92, &s.Text93,
                              &s.Text94,  &s.Text95,  &s.Text96,  &s.Text97, &s.Text98, &s.Text99, &s.Text100,
                              &s.Text101, &s.Text102, &s.Text104, &s.Text105})
        *slot = kBlank5;
    for (std::string& slot : s.soil) slot = kBlank5;
    s.Text103 = "   ";
}

std::string lowestCloudBase(const CloudLayers& layers, const std::string& current) {
    return lowestLayerBase(layers).value_or(current);
}

std::optional<std::string> lowestLayerBase(const CloudLayers& layers) {
    const std::string& first = layers[0].base;
    if (first != "0") {
        std::string lowest = first;
        for (int i = 1; i < 5; ++i) {
            const std::string& b = layers[i].base;
            if (i >= 3 && b == "X") continue;
            if (b != "0" && comparable(b) < comparable(lowest)) lowest = b;
        }
        return lowest;
    }
    if (layers[3].base != "0") return layers[3].base;
    if (layers[4].base != "/" && layers[4].base != "0") return layers[4].base;
    return std::nullopt;
}

std::string messageText(const SynopSlots& s) {
    std::string out;
    if (!absent(s.Text76)) out = s.Text76;
    auto add = [&](const std::string& slot) {
        if (!absent(slot)) out += " " + slot;
    };
    // iR 2 (code table 1819) announces 6RRRtR in section 3, after the 5-groups and their
    // radiation groups; the record keeps the group in its own field all the same.
    const bool rainInSection3 = !s.Text76.empty() && s.Text76[0] == '2';
    const std::string none;
    const std::string& section1Rain = rainInSection3 ? none : s.Text84;
    const std::string& section3Rain = rainInSection3 ? s.Text84 : none;
    for (const std::string* slot : {&s.Text77, &s.Text78, &s.Text79, &s.Text80, &s.Text81, &s.Text82,
                                    &s.Text83, &section1Rain, &s.Text85, &s.Text86})
        add(*slot);
    if (!s.Text88.empty() && s.Text88 != "   ") out += " " + s.Text88;
    for (const std::string* slot :
         {&s.Text89, &s.Text90, &s.Text91, &s.Text92, &s.Text94, &s.Text95, &s.Text96, &section3Rain,
          &s.Text97, &s.Text98, &s.Text99, &s.Text100, &s.Text101})
        add(*slot);
    if (!s.TXT_QNT.empty()) out += " QNT" + txt::trim(s.TXT_QNT);
    return out + "=";
}

std::pair<std::string, std::string> bulletinLines(const std::string& message) {
    if (message.size() <= 61) return {message, ""};
    // The last blank at position 61 or before (counted from 1).
    const size_t blank = message.rfind(' ', 60);
    if (blank == std::string::npos) return {message, ""};
    return {message.substr(0, blank), message.substr(blank + 1)};
}

std::string scdataHead(const SynopSlots& s, const std::string& index) {
    return "2" + index + txt::mid(s.TXTYEARmi, 3, 2) + s.TXTMONTHMI + s.TXTDAYmi + s.Text75;
}

std::string scdataRecord(const SynopSlots& s, const std::string& index, const std::string& height850Field,
                         std::string_view hour) {
    const auto h = txt::toNumber(hour);
    const bool soilHour = h && (*h == 3 || *h == 9 || *h == 15);
    std::string r = scdataHead(s, index);
    for (const std::string* f : {&s.Text76, &s.Text77, &s.Text78, &s.Text79, &s.Text80, &s.Text81, &s.Text82,
                                 &s.Text83, &s.Text84, &s.Text85, &s.Text86, &s.Text87})
        r += *f;
    r += "333";
    for (const std::string* f : {&s.Text89, &s.Text90, &s.Text91, &s.Text92}) r += *f;
    r += height850Field;
    for (const std::string* f : {&s.Text94, &s.Text95, &s.Text96, &s.Text97, &s.Text98, &s.Text99, &s.Text100,
                                 &s.Text101, &s.Text102, &s.Text103, &s.Text104, &s.Text105})
        r += *f;
    r += soilHour ? "999" : "   ";
    for (const std::string& f : s.soil) r += f;
    return r + "      " + s.Text7;
}

std::string windRoseRecord(const SynopSlots& s, const std::string& index) {
    return index + txt::mid(s.TXTYEARmi, 3, 2) + s.TXTMONTHMI + s.TXTDAYmi + s.Text75 + "***" + s.Text34 +
           "*******";
}

bool observerListAllowed(std::string_view reportType, int synop, int metar, int speci) {
    const words::ReportType t = words::readReportType(reportType);
    if (t == words::ReportType::Speci) return speci == 1;
    if (t == words::ReportType::Metar || t == words::ReportType::Metar30)
        return metar == 1 || synop == 1 || speci == 1;
    if (t == words::ReportType::Synop) return synop == 1 || speci == 1;
    return metar * synop == 1;
}

bool rollMidnightReport(DateBoxes& d, std::string_view stationType, std::string_view hour,
                        const DateTime& clock) {
    if (stationType != words::kStationType24h || clock.hour != 23 || hour != "00") return false;
    setDates(d, addOneDay(clock.date(), +1));
    return true;
}

bool stepBackTwelveHourReport(DateBoxes& d, std::string_view stationType, std::string_view hour,
                              const DateTime& clock) {
    if (!words::IsTwelveHourStation(stationType) || (hour != "18" && hour != "21") || clock.hour >= 15)
        return false;
    setDates(d, addOneDay(clock.date(), -1));
    return true;
}

bool carryMonthEnd(DateBoxes& d) {
    const auto y = txt::toNumber(d.gYear), m = txt::toNumber(d.gMonth), day = txt::toNumber(d.gDay);
    if (!y || !m || !day || *m < 1 || *m > 12 || *m != std::floor(*m) || *y != std::floor(*y)) return false;
    if (!(std::fabs(*y) <= 1e9)) return false;  // no real year, and beyond an int
    const Date g{static_cast<int>(*y), static_cast<int>(*m), 0};
    if (*day != formulas::gregorianMonthLength(g.year, g.month) + 1) return false;
    setDates(d, g.month == 12 ? Date{g.year + 1, 1, 1} : Date{g.year, g.month + 1, 1});
    return true;
}

Indicators indicatorsOf(std::string_view iRiX) {
    const double number = txt::cdbl(iRiX);
    Indicators out;
    out.iX = static_cast<int>(number - 10 * std::floor(number / 10));
    if (!iRiX.empty() && iRiX[0] >= '0' && iRiX[0] <= '9') out.iR = iRiX[0] - '0';
    return out;
}

bool weatherGroupLeftOut(int iX) { return iX == 2 || iX == 3 || iX == 5 || iX == 6; }

bool weatherGroupRequired(int iX) { return iX == 1 || iX == 4; }

bool rainAgreesWithIndicator(int iR, const std::optional<std::string>& group) {
    if (iR == 1) return group.has_value();
    if ((iR != 3 && iR != 4) || !group) return true;
    const std::string RRR = group->substr(1, 3);
    return RRR == "000" || RRR == "///";
}

SynopRun composeSynop(SynopBoxes& b, SynopSlots& s, SynopFigures& figures, const StationSettings& station,
                      const DateTime& clock) {
    SynopRun run;
    // Nothing of an earlier run may be saved with this one.
    s.TXTSCDATA.clear();
    s.TXTgolbad.clear();
    // The box the run reads: one that holds no number it can code is named to the observer.
    const char* box = nullptr;
    try {
        // The group 7wwW1W2 from the picks as they stand.
        const auto weather = weatherGroup(b.ww, b.W1, b.W2);
        box = msg::kBoxIndicators;
        const Indicators indicators = indicatorsOf(b.iRiX);
        if (weatherGroupRequired(indicators.iX) && !weather) {
            run.outcome = SynopRun::WeatherNotChosen;
            return run;
        }
        // The group 6RRRtR of the 6-hour amount (an empty box reads 0) against iR.
        box = msg::kBoxRain;
        const auto rain = precipitationGroup(b.hour, station.type, b.past6.empty() ? "0" : b.past6);
        if (!rainAgreesWithIndicator(indicators.iR, rain)) {
            run.outcome = SynopRun::RainDisagrees;
            return run;
        }
        const bool rainLeftOut = indicators.iR == 3 || indicators.iR == 4;

        CloudLayers& L = b.layers;
        const bool anyTrace = [&] {
            for (const CloudLayer& l : L)
                if (l.amount == "TR" || l.amount == "tr") return true;
            return false;
        }();
        if (!anyTrace && L[4].amount != "X" && b.totalCloud != "0" && b.totalCloud != "9") {
            double sum = 0;
            for (const CloudLayer& l : L) sum += txt::val(l.amount);
            if (sum == 0) {
                run.outcome = SynopRun::LowCloudMissing;
                return run;
            }
        }

        clearSynopGroups(s);
        // A sky-state letter picked for the weather stands in the record, not in the message.
        s.Text85 = weatherGroupLeftOut(indicators.iX) ? kBlank5 : weather.value_or(kBlank5);
        box = msg::kBoxGroundMinimum;
        if (auto ground = groundGroup(b.groundState, b.groundMinimum)) s.Text91 = *ground;

        // Section 1: wind, cloud base and visibility.
        box = msg::kBoxWind;
        const WindGroups wind = windGroups(b.totalCloud, b.direction, b.speed);
        s.Text77 = wind.Nddff;
        if (wind.fff00) s.Text78 = *wind.fff00;
        if (auto w = windRoseWind(s.Text77)) s.Text34 = *w;

        box = msg::kBoxCloudHeight;
        std::string h;
        if (b.totalCloud == "9") {
            h = "/";
        } else if (b.totalCloud == "0") {
            h = "9";
            s.Text56 = kBlank5;
        } else {
            for (CloudLayer& l : L) {
                fillEmpty(l.base);
                fillEmpty(l.amount);
            }
            fillEmpty(b.Nh);
            if (const std::optional<std::string> layerBase = lowestLayerBase(L))
                b.lowestBase = *layerBase;
            else
                run.lowestBaseKept = true;
            const auto lowest = txt::toNumber(b.lowestBase);
            h = cloudBaseFigure(lowest ? *lowest : 0);
        }
        box = msg::kBoxVisibility;
        s.Text76 = b.iRiX + h + visibilityFigure(txt::cdbl(b.visibility));
        box = msg::kBoxVerticalVisibility;
        const auto vertical = verticalVisibilityGroup(b.verticalVisibility);
        if (vertical) s.Text98 = *vertical;

        // Temperatures, humidity and pressure.
        auto put = [](std::string& slot, const std::optional<std::string>& group) {
            if (group) slot = *group;
        };
        box = msg::kBoxDryBulb;
        if (!b.dry.empty()) put(s.Text79, temperatureGroup('1', b.dry));
        box = msg::kBoxWetBulb;
        if (!b.wet.empty()) put(s.Text102, temperatureGroup('9', b.wet));
        // The dew point is worked out from the two bulbs: without it the box the observer types
        // is named, the wet bulb or in the humidity mode the humidity (or the dry bulb, where that
        // is not typed either).
        box = b.dry.empty() ? msg::kBoxDryBulb : b.humidityMode ? msg::kBoxHumidity : msg::kBoxWetBulb;
        put(s.Text80, temperatureGroup('2', b.dew));
        box = msg::kBoxPressureChange;
        put(s.Text83, tendencyGroup(b.tendencyA, b.tendencyChange));
        s.Text103 = humidityField(b.humidity);
        box = msg::kBoxStationPressure;
        s.Text81 = pressureGroup('3', b.qfe);
        box = msg::kBoxSeaLevelPressure;
        s.Text82 = pressureGroup('4', b.qff);
        box = msg::kBoxHeight850;
        const auto h850 = height850Group(b.h850);
        put(s.Text93, h850);
        const std::string h850Field = height850Field(h850, station.elevation, b.hour);

        // Clouds.
        box = msg::kBoxCloudHeight;
        const auto groups = layerGroups(L, b.verticalVisibility, vertical);
        std::string* layerSlots[] = {&s.Text98, &s.Text99, &s.Text100, &s.Text101};
        for (int k = 0; k < 4; ++k) *layerSlots[k] = groups[k].value_or(kBlank5);
        const CloudTypeGroup types =
            cloudTypeGroup(b.totalCloud, b.Nh, b.NhType, L[3].amount, L[3].type, L[4].type);
        if (types.group) {
            s.Text86 = *types.group;
            figures.tt1 = types.CL;
            figures.tt2 = types.CM;
            figures.tt3 = types.CH;
        }

        // Extremes and precipitation.
        box = msg::kBoxMinimum;
        put(s.Text90, minimumGroup(b.hour, b.minimum));
        box = msg::kBoxMaximum;
        put(s.Text89, maximumGroup(b.hour, b.maximum));
        fillEmpty(b.past6);
        if (!rainLeftOut) put(s.Text84, rain);

        // Section 3: 24-hour rain, soil, ground, snow, evaporation, sunshine, radiation.
        box = msg::kBoxRain24;
        put(s.Text97, precipitation24Group(b.hour, b.rain24));
        box = msg::kBoxSoil;
        for (int i = 0; i < 6; ++i) put(s.soil[i], soilGroup(b.soil[i]));
        box = msg::kBoxGroundMinimum;
        if (auto g = groundFigures(b.groundMinimum)) {
            figures.sn = g->sn;
            figures.tg = g->tg;
        }
        if (auto sss = snowDepthFigure(b.snow)) {
            figures.ssss = *sss;
            s.Text92 = snowGroup(b.snowState, *sss);
        }
        box = msg::kBoxEvaporation;
        const EvaporationResult evaporation = evaporationGroup(b.evaporation, station.evaporation);
        if (evaporation.kind == EvaporationResult::Negative) {
            run.outcome = SynopRun::NegativeEvaporation;
            return run;
        }
        if (evaporation.kind == EvaporationResult::NoInstrumentFigure) {
            run.outcome = SynopRun::NoEvaporationFigure;
            return run;
        }
        if (evaporation.kind == EvaporationResult::Group) s.Text94 = evaporation.group;
        box = msg::kBoxSunshine;
        put(s.Text95, sunshineGroup(b.sunshine));
        box = msg::kBoxRadiation;
        put(s.Text96, radiationGroup(b.radiation, station.radiation));
        box = nullptr;
        // The record is read by position, where no group can be misread: its sunshine field
        // stays as the box gave it.
        const std::string recordSunshine = s.Text95;
        // A reader takes a radiation group for one of its own only behind 55SSS: without a
        // sunshine duration the message's group is 55///.
        if (!absent(s.Text96) && absent(s.Text95)) s.Text95 = "55///";

        // The date of the report, the copies, the message and the records.
        rollMidnightReport(b.date, station.type, b.hour, clock);
        carryMonthEnd(b.date);
        s.Text104 = b.maxWind;
        s.Text105 = b.gust;
        s.Text75 = b.hour;
        copyDates(s, b.date);
        s.TXT_QNT = b.qnt;

        SynopSlots recorded = s;
        recorded.Text95 = recordSunshine;
        const std::string record = scdataRecord(recorded, station.index, h850Field, b.hour);
        const std::string windRose = windRoseRecord(s, station.index);
        if (txt::len(record) != 200) {
            run.outcome = SynopRun::RecordNot200;
            return run;
        }
        if (txt::len(windRose) != 28) {
            run.outcome = SynopRun::WindRoseNot28;
            return run;
        }
        run.txtSYN = messageText(s);
        std::tie(run.SY1, run.SY2) = bulletinLines(run.txtSYN);
        s.TXTSCDATA = record;
        s.TXTgolbad = windRose;
    } catch (const platform::RuntimeError& e) {
        run.outcome = SynopRun::Error;
        run.error = box ? msg::boxToCheck(box) : e.what();
    }
    return run;
}

std::string reducedSunshineGroup(std::string_view hours) {
    if (hours == "/" || hours == "//") return "55///";
    return sunshineGroup(txt::str(txt::val(hours))).value_or("");
}

ReducedRun composeReduced(SynopBoxes& b, SynopSlots& s, const StationSettings& station,
                          const DateTime& clock) {
    ReducedRun run;
    s.TXTSCDATA.clear();
    stepBackTwelveHourReport(b.date, station.type, b.hour, clock);
    carryMonthEnd(b.date);
    s.Text75 = b.hour;
    copyDates(s, b.date);

    const std::string head = scdataHead(s, station.index);
    const auto hour = txt::toNumber(b.hour);
    std::string record;
    if (hour && *hour == 18) {
        if (std::string g = reducedSunshineGroup(b.sunshine); !g.empty()) s.Text95 = g;
        record = head + std::string(93, ' ') + s.Text95 + std::string(88, ' ');
    } else if (hour && *hour == 21) {
        s.Text104 = b.maxWind;
        s.Text105 = b.gust;
        record = head + std::string(136, ' ') + s.Text104 + s.Text105 + std::string(40, ' ');
    } else {
        record = head + std::string(186, ' ');
    }
    if (txt::len(record) != 200) {
        run.outcome = ReducedRun::RecordNot200;
        return run;
    }
    s.TXTSCDATA = record;
    return run;
}

}  // namespace compose
