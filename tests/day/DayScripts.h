#pragma once
// The station day as the observer works it, written once for every host: the first-run
// settings, then each report from the archive's "prepare report" to the bulletin copy.
#include <string>
#include <utility>
#include <vector>

#include "DayScript.h"
#include "platform/forms/Types.h"
#include "platform/forms/messages.h"
#include "words/StationTypes.h"

namespace day {

inline const char* const K = "FrmKashf";
inline const std::vector<std::string> kObservers = {"AHMADI", "KARIMI", "NOURI"};

// Main window: station settings checked (the station type picked when one is given), the
// observers of the station typed, saved (the program asks to be started again and ends).
inline Script stationSettings(const std::string& stationType = {}) {
    Script s;
    s.click("frmAbout", "cmdOK").click("FrmMain", "Command10").advance(20);
    s.click("FrmOption", "EDITT");
    if (!stationType.empty()) s.pick("FrmOption", "Combo1", stationType);
    const char* boxes[] = {"Text5", "Text6", "Text7"};
    for (size_t i = 0; i < kObservers.size(); ++i) s.replace("FrmOption", boxes[i], kObservers[i]);
    Script dialog;
    dialog.message(" تغييرات ثبت شد لطفا برنامه را مجددا اجرا نمائيد");
    s.modal("FrmERR", dialog);
    s.click("FrmOption", "UPDATE");
    return s;
}

// Start, "Run", the archive opened.
inline Script openArchive() {
    Script s;
    s.click("frmAbout", "cmdOK").click("FrmMain", "Command2").advance(20);
    return s;
}

// One SYNOP hour: every value the observer reads and types, as typed.
struct SynopHour {
    std::string hour;
    std::string ir, ix = "1";
    std::string direction, speed, visibility;  // visibility in km as typed
    std::string totalCloud;
    std::string lowAmount, lowType, lowHeight;  // lowType: an item of the type list
    std::string midAmount, midType, midHeight;
    std::string dry, wet, attached, barometer;
    std::string humidity;            // typed in place of the wet bulb (asked below -2 degrees), else ""
    std::string dry12;               // typed when the program asks for the dry bulb of 12 hours before
    bool typesOnAtDry12 = false;     // types the next groups on without looking at that question
    std::string tendency;            // the characteristic typed in the tendency picker
    std::string tendencyAmount;      // typed after the picker asked for it ("" when it did not)
    std::string rain;                // "" where the hour has no rain box
    std::string rainBox = "Text50";  // the precipitation box of the station type
    std::vector<std::pair<std::string, std::string>> hourBoxes;  // extremes, soil, ...
    int ww = 2, w1 = 1, w2 = 0;
    std::string observer;
    // A combined report (SYN & MET): its METAR's present weather, composed after the SYNOP.
    bool synMet = false;
    int metarWw = 8;
};

inline const char* kAskDry12 = "  لطفا دماي دوازده ساعت گذشته را وارد نمائيد  ";
inline const char* kAskPressureChange = "     مــقدار تغييرات فـشــار را وارد نمـائيـــد";

// From "prepare report" to the copy window, for one SYNOP hour.
inline Script synopReport(const SynopHour& h) {
    Script s;
    s.click("FrmDisplayKashf", "newW");
    // The report type opens the indicator window; iR and iX are typed there.
    Script indicators;
    indicators.box("FrmIRIX", "TXTIR", h.ir).enter().type(h.ix).enter();
    s.modal("FrmIRIX", indicators);
    s.pick(K, "Combo5", h.synMet ? "SYN & MET" : "SYNOP    ");
    s.box(K, "Text1", h.hour).enter();
    // Wind and visibility along the Enter chain; a combined report's passes the two ends of a
    // varying wind and the gust, left empty.
    // Calm: a lone 0 fills direction and speed and moves on to the visibility by itself.
    s.box(K, "Text2", h.direction);
    if (h.direction != "0" && h.synMet) s.enter().enter().enter().type(h.speed).enter().enter();
    if (h.direction != "0" && !h.synMet) s.enter().type(h.speed).enter();
    s.type(h.visibility).enter();
    // Total cloud; Enter goes on to the dry bulb.
    s.replace(K, "Text5", h.totalCloud).enter();
    // Psychrometer and barometer; Enter in the barometer opens the tendency picker, where the
    // characteristic is typed.
    if (!h.humidity.empty()) s.answer(platform::forms::mb::Yes);
    s.type(h.dry).enter();
    if (h.typesOnAtDry12) {
        // A group every 650 ms: the notice takes none of them and says so; read, it is
        // answered with Enter, and the groups typed again.
        Script ahead;
        for (const std::string* g : {&h.dry12, &h.wet, &h.attached, &h.barometer})
            ahead.advance(650).type(*g).enter();
        s.onMessage(kAskDry12, ahead);
        s.onMessage(std::string(kAskDry12) + "\n" + platform::forms::msg::kKeysNotTaken,
                    Script().advance(platform::forms::keys::kTypingStoppedMs + 200).enter());
        s.type(h.dry12).enter();
    } else if (!h.dry12.empty()) {
        s.message(kAskDry12).type(h.dry12).enter();
    }
    s.type(h.humidity.empty() ? h.wet : h.humidity).enter().type(h.attached).enter();
    s.type(h.barometer).enter().type(h.tendency);
    if (!h.tendencyAmount.empty()) s.message(kAskPressureChange).replace(K, "Text25", h.tendencyAmount);
    // Cloud layers, once the pressure change is in: each box clicked, its zero typed over
    // (a clear sky hides them).
    if (!h.lowAmount.empty())
        s.replace(K, "Text6", h.lowAmount).pick(K, "Combo1", h.lowType).replace(K, "Text7", h.lowHeight);
    if (!h.midAmount.empty())
        s.replace(K, "Text17", h.midAmount).pick(K, "Combo6", h.midType).replace(K, "Text16", h.midHeight);
    for (const auto& [box, text] : h.hourBoxes) s.box(K, box, text);
    if (!h.rain.empty()) s.box(K, h.rainBox, h.rain);
    // Weather pictures by click.
    s.click(K, "Image1").click("FrmFeali", (h.ww < 10 ? "P0" : "P") + std::to_string(h.ww));
    s.click(K, "Image2").click("Frmgozashteh1", "w" + std::to_string(h.w1));
    s.click(K, "Image9").click("FrmGozashteh2", "w" + std::to_string(h.w2));
    s.click(K, "Cmdsynop");
    // The METAR's weather (above 5000 m of visibility the program asks whether there is a
    // phenomenon to report) and its composer.
    if (h.synMet)
        s.answer(platform::forms::mb::Yes)
            .click(K, "Image10")
            .click("FrmFeali", (h.metarWw < 10 ? "P0" : "P") + std::to_string(h.metarWw))
            .click(K, "Command4");
    s.pick(K, "Combo7", h.observer).click(K, "ZAKHIREH");
    // Commit in the archive, the bulletin copied.
    s.click("FrmDisplayKashf", "save").click("FrmPol", "Command3");
    return s;
}

// The eight synoptic hours of 14 March 2026 (00 UTC of the 15th closes the day): a fair
// morning, a shower in the afternoon, pressure falling to 15 UTC and rising after.
inline std::vector<SynopHour> twentyFourHourDay() {
    auto hour = [](std::string h, std::string ir) {
        SynopHour s;
        s.hour = std::move(h);
        s.ir = std::move(ir);
        s.visibility = "10";
        s.lowType = "CU     2";
        s.lowHeight = "600";
        s.observer = "AHMADI";
        return s;
    };
    std::vector<SynopHour> day;
    SynopHour h = hour("03", "2");
    h.direction = "270", h.speed = "5", h.totalCloud = "3", h.lowAmount = "3";
    h.midAmount = "2", h.midType = "AC     3", h.midHeight = "3000";
    h.dry = "12.3", h.wet = "8.7", h.attached = "14.2", h.barometer = "878.4", h.dry12 = "17.6";
    h.tendency = "2", h.tendencyAmount = "1.2", h.rain = "0";
    h.hourBoxes = {{"Text59", "4.1"},  {"Text60", "18.2"}, {"Text32", "12.3"}, {"Text33", "11.5"},
                   {"Text34", "10.8"}, {"Text35", "10.1"}, {"Text36", "9.6"},  {"Text37", "3.2"}};
    day.push_back(h);

    h = hour("06", "1");
    h.direction = "290", h.speed = "8", h.totalCloud = "2", h.lowAmount = "2";
    h.dry = "15.8", h.wet = "10.4", h.attached = "14.4", h.barometer = "879.0", h.dry12 = "14.9";
    h.tendency = "2", h.rain = "0";
    h.hourBoxes = {{"Text63", "4.2"}, {"Text64", "18.0"}, {"Text65", "12.0"}};
    day.push_back(h);

    h = hour("09", "2");
    h.direction = "300", h.speed = "10", h.totalCloud = "4", h.lowAmount = "4", h.lowType = "CU     2";
    h.dry = "19.5", h.wet = "12.1", h.attached = "14.6", h.barometer = "878.1", h.dry12 = "13.1";
    h.tendency = "7", h.rain = "0";
    h.hourBoxes = {{"Text32", "21.4"}, {"Text33", "17.2"}, {"Text34", "13.0"},
                   {"Text35", "11.0"}, {"Text36", "9.8"},  {"Text37", "25.6"}};
    h.observer = "KARIMI";
    day.push_back(h);

    h = hour("12", "1");
    h.direction = "320", h.speed = "12", h.totalCloud = "6", h.lowAmount = "5", h.lowType = "CB     3";
    h.lowHeight = "900";
    h.dry = "21.2", h.wet = "13.0", h.attached = "14.8", h.barometer = "877.0", h.dry12 = "11.8";
    h.tendency = "7", h.rain = "0.4";
    h.ww = 80, h.w1 = 8, h.w2 = 2;
    h.observer = "KARIMI";
    day.push_back(h);

    h = hour("15", "2");
    h.direction = "330", h.speed = "9", h.totalCloud = "7", h.lowAmount = "6", h.lowType = "CB     3";
    h.lowHeight = "900";
    h.dry = "18.4", h.wet = "14.2", h.attached = "15.0", h.barometer = "876.5";
    h.tendency = "7", h.rain = "1.2";
    h.hourBoxes = {{"Text59", "4.1"},  {"Text60", "22.0"}, {"Text32", "19.6"}, {"Text33", "18.0"},
                   {"Text34", "14.1"}, {"Text35", "11.2"}, {"Text36", "9.9"},  {"Text37", "17.3"}};
    h.ww = 80, h.w1 = 8, h.w2 = 6;
    h.observer = "KARIMI";
    day.push_back(h);

    h = hour("18", "1");
    h.direction = "300", h.speed = "4", h.totalCloud = "4", h.lowAmount = "3", h.lowType = "SC     5";
    h.lowHeight = "1200";
    h.dry = "16.1", h.wet = "12.5", h.attached = "15.0", h.barometer = "877.2";
    h.tendency = "2", h.rain = "TR";
    h.hourBoxes = {{"Text71", "1850"}, {"Txttimesun", "7.4"}};
    h.ww = 2, h.w1 = 6, h.w2 = 2;
    h.observer = "NOURI";
    day.push_back(h);

    h = hour("21", "2");
    h.direction = "0", h.totalCloud = "1", h.lowAmount = "1", h.lowType = "SC     5";
    h.lowHeight = "1200";
    h.dry = "13.5", h.wet = "11.0", h.attached = "15.0", h.barometer = "877.9";
    h.tendency = "2", h.rain = "0";
    h.hourBoxes = {{"Txtmaxwind", "32014"}, {"Txttond", "33022"}};
    h.ww = 2, h.w1 = 2, h.w2 = 1;
    h.observer = "NOURI";
    day.push_back(h);

    h = hour("00", "1");
    h.direction = "0", h.totalCloud = "0", h.lowAmount = "";
    h.dry = "11.2", h.wet = "9.5", h.attached = "15.0", h.barometer = "878.0";
    h.tendency = "2", h.rain = "0";
    h.ww = 1, h.w1 = 2, h.w2 = 1;
    h.observer = "NOURI";
    day.push_back(h);
    return day;
}

// One METAR, half-hourly METAR or SPECI: the values typed.
struct MetarReport {
    std::string type;    // "METAR    ", "METAR(30')", "SPECI    "
    std::string hour;    // UTC hour
    std::string minute;  // hhmm of the half-hourly METAR and the SPECI, "" for a METAR
    std::string direction, speed, visibility, minimumVisibility;
    std::string totalCloud, lowAmount, lowType, lowHeight;
    std::string dry, wet, attached, barometer;
    std::string humidity;   // typed in place of the wet bulb (asked below -2 degrees), else ""
    int ww = -1;            // first METAR present weather, -1 none
    std::string skyLetter;  // picked when there is no present weather
    std::string observer;
    // A wet bulb first typed so by mistake, then set right just before the press, which leaves it
    // ("" none).
    std::string wetMistyped;
};

// From "prepare report" to the copy window, for a METAR or SPECI.
inline Script metarReport(const MetarReport& m) {
    Script s;
    s.click("FrmDisplayKashf", "newW");
    s.pick(K, "Combo5", m.type);
    // The half-hourly and special reports take their time as hhmm instead of the hour.
    if (m.minute.empty())
        s.box(K, "Text1", m.hour);
    else
        s.box(K, "txt1", m.minute);
    // Direction, the two boxes of a variable sector left empty, speed, no gust.
    s.click(K, "Text2").type(m.direction);
    if (m.direction != "0") s.enter().enter().enter().type(m.speed).enter().enter();
    s.type(m.visibility).enter();
    if (!m.minimumVisibility.empty()) s.replace(K, "TxtVM", m.minimumVisibility);
    s.replace(K, "Text5", m.totalCloud).enter();
    if (!m.humidity.empty()) s.answer(platform::forms::mb::Yes);
    s.type(m.dry).enter().type(m.humidity.empty() ? m.wet : m.humidity).enter();
    s.type(m.attached).enter().type(m.barometer).enter();
    if (!m.lowAmount.empty())
        s.replace(K, "Text6", m.lowAmount).pick(K, "Combo1", m.lowType).replace(K, "Text7", m.lowHeight);
    // The first METAR weather: above 5000 m of visibility the program asks whether there is a
    // phenomenon to report (None: the sky-state letters instead); below, the picker opens.
    const std::string& v = m.minimumVisibility.empty() ? m.visibility : m.minimumVisibility;
    const bool asked = (v.size() <= 2 ? std::stod(v) * 1000 : std::stod(v)) > 5000;
    if (m.ww < 0) {
        s.answer(platform::forms::mb::No).click(K, "Image10").click("FrmBCOY", m.skyLetter);
    } else {
        if (asked) s.answer(platform::forms::mb::Yes);
        s.click(K, "Image10").click("FrmFeali", (m.ww < 10 ? "P0" : "P") + std::to_string(m.ww));
    }
    const bool speci = m.type == "SPECI    ";
    if (!m.wetMistyped.empty())
        s.replace(K, "Text28", m.wetMistyped).click(K, "Text13").replace(K, "Text28", m.wet);
    s.click(K, speci ? "Command8" : "Command4").pick(K, "Combo7", m.observer).click(K, "ZAKHIREH");
    s.click("FrmDisplayKashf", "save").click("FrmPol", speci ? "Command4" : "Command2");
    return s;
}

// The METARs and the SPECI of the day, each with the synoptic hour it follows.
inline std::vector<std::pair<std::string, MetarReport>> dayMetars() {
    MetarReport m;
    m.type = "METAR    ", m.hour = "04", m.direction = "270", m.speed = "6", m.visibility = "10";
    m.totalCloud = "3", m.lowAmount = "3", m.lowType = "CU     2", m.lowHeight = "600";
    m.dry = "13.1", m.wet = "9.0", m.attached = "14.3", m.barometer = "878.6";
    m.observer = "AHMADI", m.skyLetter = "bcy";
    return {{"03", m}};
}

// The SPECI of the shower and a half-hourly METAR of the morning.
inline std::vector<MetarReport> timedReports() {
    MetarReport m = dayMetars().front().second;
    MetarReport half = m;
    half.type = "METAR(30')", half.minute = "0430", half.speed = "7", half.dry = "13.6", half.wet = "9.2";
    MetarReport speci = m;
    speci.type = "SPECI    ", speci.hour = "13", speci.minute = "1320", speci.direction = "320";
    speci.speed = "14", speci.visibility = "4", speci.totalCloud = "7", speci.lowAmount = "6";
    speci.lowType = "CB     3", speci.lowHeight = "900", speci.dry = "17.0", speci.wet = "14.1";
    speci.attached = "14.9", speci.barometer = "877.2", speci.ww = 80, speci.observer = "KARIMI";
    return {half, speci};
}

inline const std::string kTwelveHour{words::kStationType12h};

// The day hours at a 12-hour station: the same observations, the rain in its own box.
inline std::vector<SynopHour> twelveHourDay() {
    std::vector<SynopHour> day;
    for (SynopHour h : twentyFourHourDay()) {
        const int hour = std::stoi(h.hour);
        if (hour < 3 || hour > 15) continue;
        h.rainBox = "Text42";
        day.push_back(h);
    }
    return day;
}

// A night hour: the dry bulb and the few boxes the reduced record keeps.
struct NightHour {
    std::string hour, dry;
    std::vector<std::pair<std::string, std::string>> hourBoxes;
};

inline std::vector<NightHour> nightHours() {
    return {{"18", "16.1", {{"Txttimesun", "7.4"}}},
            {"21", "13.5", {{"Txtmaxwind", "32014"}, {"Txttond", "33022"}}},
            {"00", "11.2", {}}};
}

// Enter in the hour goes straight to the dry bulb; the reduced composer, the save and the
// commit follow.
inline Script nightReport(const NightHour& h) {
    Script s;
    s.click("FrmDisplayKashf", "newW");
    Script indicators;
    indicators.box("FrmIRIX", "TXTIR", "4").enter().type("1").enter();
    s.modal("FrmIRIX", indicators);
    s.pick(K, "Combo5", "SYNOP    ");
    s.box(K, "Text1", h.hour).enter().type(h.dry).enter();
    for (const auto& [box, text] : h.hourBoxes) s.box(K, box, text);
    s.click(K, "cmdsynop1218").click(K, "ZAKHIREH");
    s.click("FrmDisplayKashf", "save");
    return s;
}

// The copy window left for the archive.
inline Script backToArchive() {
    Script s;
    s.click("FrmPol", "Command1");
    return s;
}

}  // namespace day
