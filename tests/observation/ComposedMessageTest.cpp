// A message composed before a correction is never stored, filed or put on the clipboard. Each
// report is typed key by key through the real entry window (the station day's scripts), its
// composers pressed and the observer chosen; then something the message was made from is
// changed, and the observer either saves at once (nothing is stored, and he is told which
// button to press again) or presses again first. Once saved, what the save and the commit left
// on the drive and the clipboard is held against the same report typed with the corrected value
// from the start, saved as the observer saves it every day.
#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "day/DayFixture.h"
#include "observation/FrmKashf.h"
#include "observation/messages_save.h"
#include "platform/text/Text.h"

namespace day {
namespace {

using platform::forms::DateTime;
namespace mb = platform::forms::mb;

enum class Report { Synop, Metar, Speci, Metar30, SynMet, Night };
enum class Change {
    DryBulb,
    WetBulb,
    Humidity,
    Attached,
    Barometer,
    Pick,
    MetarPick,
    Hour,
    ReportType,
    MaxWind
};
enum class Then { SavedAtOnce, PressedAgain };

struct Row {
    Report report;
    Change change;
    Then then;
};

const char* nameOf(Report r) {
    const char* names[] = {"Synop", "Metar", "Speci", "Metar30", "SynMet", "Night"};
    return names[static_cast<int>(r)];
}
const char* nameOf(Change c) {
    const char* names[] = {"DryBulb", "WetBulb",   "Humidity", "Attached",   "Barometer",
                           "Pick",    "MetarPick", "Hour",     "ReportType", "MaxWind"};
    return names[static_cast<int>(c)];
}
std::string nameOf(const Row& r) {
    return std::string(nameOf(r.report)) + "_" + nameOf(r.change) + "_" +
           (r.then == Then::SavedAtOnce ? "SavedAtOnce" : "PressedAgain");
}
void PrintTo(const Row& r, std::ostream* os) { *os << nameOf(r); }

// One report's values as the day's scripts type them.
struct Values {
    Report report;
    SynopHour synop;
    MetarReport metar;
    NightHour night;
};

// The report of the row: the first synoptic hour of the station's day (03 UTC), its METAR of
// 04 UTC, the half-hourly METAR and the SPECI, the 21 UTC record of a 12-hour station. Below -2
// degrees the observer types the humidity in place of the wet bulb.
Values base(const Row& r) {
    Values v{r.report, twentyFourHourDay()[0], dayMetars().front().second, nightHours()[1]};
    v.synop.synMet = r.report == Report::SynMet;
    if (r.report == Report::Metar30) v.metar = timedReports()[0];
    if (r.report == Report::Speci) v.metar = timedReports()[1];
    if (r.change == Change::Humidity) {
        v.synop.dry = v.metar.dry = "-2.4";
        v.synop.humidity = v.metar.humidity = "80";
        // The night's minimum below the air; dust whirls in place of the sky-state letter, whose
        // picker follows the humidity.
        for (auto& [box, text] : v.synop.hourBoxes)
            if (box == "Text59") text = "-4.1";
        v.metar.ww = 8;
    }
    return v;
}

bool synoptic(Report r) { return r == Report::Synop || r == Report::SynMet; }

// The value the row corrects, as typed after the press or, in the reference, from the start.
void correct(Values& v, Change c) {
    const bool speci = v.report == Report::Speci;
    SynopHour& s = v.synop;
    MetarReport& m = v.metar;
    switch (c) {
        case Change::DryBulb:
            s.dry = "14.1", m.dry = speci ? "18.3" : "15.4";
            break;
        case Change::WetBulb:
            s.wet = "7.5", m.wet = speci ? "12.2" : "7.6";
            break;
        case Change::Humidity:
            s.humidity = m.humidity = "65";
            break;
        case Change::Attached:
            s.attached = "24.2", m.attached = speci ? "24.9" : "24.3";
            break;
        case Change::Barometer:
            s.barometer = "881.3", m.barometer = speci ? "880.1" : "881.3";
            break;
        case Change::Pick:
            s.ww = 3, m.ww = speci ? 81 : 8;
            break;
        case Change::MetarPick:
            s.metarWw = 19;
            break;
        case Change::ReportType:
            s.synMet = true;
            break;
        case Change::Hour:
            m.hour = "05";
            break;
        case Change::MaxWind:
            v.night.hourBoxes[0].second = "32018";
            break;
    }
}

Script scriptOf(const Values& v) {
    switch (v.report) {
        case Report::Synop:
        case Report::SynMet:
            return synopReport(v.synop);
        case Report::Night:
            return nightReport(v.night);
        default:
            return metarReport(v.metar);
    }
}

// The buttons of the report's composers, in the order they are pressed.
std::vector<std::string> composers(Report r, bool synMet) {
    switch (r) {
        case Report::Synop:
        case Report::SynMet:
            return synMet ? std::vector<std::string>{"Cmdsynop", "Command4"}
                          : std::vector<std::string>{"Cmdsynop"};
        case Report::Night:
            return {"cmdsynop1218"};
        case Report::Speci:
            return {"Command8"};
        default:
            return {"Command4"};
    }
}

// The present-weather picker's symbol of a ww code.
std::string symbol(int ww) { return (ww < 10 ? "P0" : "P") + std::to_string(ww); }

// The Enter chain on from the attached thermometer, which an Enter from the psychrometer
// empties to be read again: the barometer, then the tendency of a synoptic report or the
// first cloud layer of a METAR, typed again as the chain reaches them.
Script& onFromAttached(const Values& v, Script& steps) {
    const bool synop = synoptic(v.report);
    steps.type(synop ? v.synop.attached : v.metar.attached).enter();
    steps.type(synop ? v.synop.barometer : v.metar.barometer).enter();
    const MetarReport& m = v.metar;
    if (!synop)
        return steps.replace(K, "Text6", m.lowAmount)
            .pick(K, "Combo1", m.lowType)
            .replace(K, "Text7", m.lowHeight);
    steps.type(v.synop.tendency);
    if (!v.synop.tendencyAmount.empty())
        steps.message(kAskPressureChange).replace(K, "Text25", v.synop.tendencyAmount);
    return steps;
}

// The steps of the correction, made once the message stands and the observer is chosen.
Script correction(const Values& corrected, Change c) {
    const bool synop = synoptic(corrected.report);
    const SynopHour& s = corrected.synop;
    const MetarReport& m = corrected.metar;
    Script steps;
    switch (c) {
        case Change::DryBulb:
            return steps.replace(K, "Text27", synop ? s.dry : m.dry);
        case Change::WetBulb:
            steps.replace(K, "Text28", synop ? s.wet : m.wet).enter();
            return onFromAttached(corrected, steps);
        case Change::Humidity:
            // Typed again as at first: the dry bulb's Enter asks, and the humidity follows.
            steps.replace(K, "Text27", synop ? s.dry : m.dry).answer(mb::Yes).enter();
            steps.type(synop ? s.humidity : m.humidity).enter();
            return onFromAttached(corrected, steps);
        case Change::Attached:
            return steps.replace(K, "Text13", synop ? s.attached : m.attached);
        case Change::Barometer:
            return steps.replace(K, "Text14", synop ? s.barometer : m.barometer);
        case Change::Pick:
            // A click on the picture withdraws the pick, the next opens the picker again.
            if (synop) return steps.click(K, "Image1").click(K, "Image1").click("FrmFeali", symbol(s.ww));
            steps.click(K, "Image10");
            if (corrected.report != Report::Speci) steps.answer(mb::Yes);
            return steps.click(K, "Image10").click("FrmFeali", symbol(m.ww));
        case Change::MetarPick:
            return steps.click(K, "Image10")
                .answer(mb::Yes)
                .click(K, "Image10")
                .click("FrmFeali", symbol(s.metarWw));
        case Change::Hour:
            return steps.replace(K, "Text1", m.hour);
        case Change::ReportType: {
            Script indicators;
            indicators.box("FrmIRIX", "TXTIR", s.ir).enter().type(s.ix).enter();
            return steps.modal("FrmIRIX", indicators)
                .pick(K, "Combo5", "SYN & MET")
                .answer(mb::Yes)
                .click(K, "Image10")
                .click("FrmFeali", symbol(s.metarWw));
        }
        case Change::MaxWind:
            return steps.replace(K, "Txtmaxwind", corrected.night.hourBoxes[0].second);
    }
    return steps;
}

// What the observer sees on the drive and the clipboard once the report is committed.
struct Outcome {
    Tree drive;
    std::string clipboard;
};

const char* kObserverOnDuty = "AHMADI";

// One station and one report on the scripted host.
class Station : public DayFixture {
public:
    void TestBody() override {}

    // The station set up and started at the report's time: the settings are saved (the program
    // ends), a 12-hour station's night hour follows its 18 UTC report.
    void open(const Values& v) {
        start({2026, 3, 14, 2, 50, 0});
        run(stationSettings(v.report == Report::Night ? kTwelveHour : std::string()));
        if (v.report == Report::Night) {
            platform::db::RecordSource past(drive.programPath("\\bank\\access\\PAST.mdb"), "Past");
            past.setField("txtutcpast", "18");
            past.update();
        }
        start(clockOf(v));
        run(openArchive());
    }
    static DateTime clockOf(const Values& v) {
        switch (v.report) {
            case Report::Synop:
            case Report::SynMet:
                return {2026, 3, 14, 3, 10, 0};
            case Report::Night:
                return {2026, 3, 14, 21, 10, 0};
            case Report::Metar:
                return {2026, 3, 14, 4, 5, 0};
            case Report::Metar30:
                return {2026, 3, 14, 4, 35, 0};
            case Report::Speci:
                return {2026, 3, 14, 13, 25, 0};
        }
        return {};
    }
    Outcome outcome() { return {tree(), session->host.clipboard}; }
    void runScript(const Script& s) { run(s); }
    bool scriptDone() { return session->host.scriptDone(); }
    observation::FrmKashf* entryWindow() { return session->app.peek<observation::FrmKashf>(); }
};

// The report typed with the corrected value from the start and saved as every day: computed
// once for every row that corrects it so.
const Outcome& reference(const Row& r) {
    static std::map<std::pair<Report, Change>, Outcome> done;
    const auto key = std::make_pair(r.report, r.change);
    if (auto it = done.find(key); it != done.end()) return it->second;
    Values v = base(r);
    correct(v, r.change);
    Station s;
    s.open(v);
    s.runScript(scriptOf(v));
    EXPECT_TRUE(s.scriptDone());
    // Saved as every day, the save's own filling of the boxes left the message standing: the
    // bulletin went out with it.
    if (r.report != Report::Night) {
        EXPECT_NE(s.outcome().clipboard, "");
    }
    return done.emplace(key, s.outcome()).first->second;
}

class ComposedMessage : public Station, public ::testing::WithParamInterface<Row> {};

TEST_P(ComposedMessage, WhatIsStoredIsWhatAPressAfterTheChangeGives) {
    const Row r = GetParam();
    const Outcome& expected = reference(r);
    ASSERT_FALSE(HasFailure()) << "the report typed with the corrected value";

    Values v = base(r);
    Values corrected = v;
    correct(corrected, r.change);
    const bool synMetAtFirst = r.report == Report::SynMet;
    const bool synMetAtLast = synMetAtFirst || r.change == Change::ReportType;
    const std::vector<std::string> buttons = composers(r.report, synMetAtFirst);
    // The report typed and composed as at first, up to its last press; the observer chosen.
    const Script whole = scriptOf(v);
    Script typed, rest;
    bool pressed = false;
    for (const Step& step : whole.steps) {
        (pressed ? rest : typed).steps.push_back(step);
        if (step.kind == Step::Click && step.control == buttons.back()) pressed = true;
    }
    ASSERT_TRUE(pressed);
    const bool observerList = r.report != Report::Night;
    if (observerList) typed.pick(K, "Combo7", kObserverOnDuty);

    open(v);
    ASSERT_NO_THROW(runScript(typed));
    ASSERT_NO_THROW(runScript(correction(corrected, r.change)));

    // The buttons the observer is to press again: those whose message the change touched. Their
    // messages are gone from the window already; a message the change did not touch stands.
    std::vector<std::string> again = composers(r.report, synMetAtLast);
    if (r.change == Change::MetarPick) again = {"Command4"};
    observation::FrmKashf* k = entryWindow();
    ASSERT_NE(k, nullptr);
    const std::map<std::string, const platform::forms::TextBox*> messageBox = {
        {"Cmdsynop", &k->txtSYN}, {"Command4", &k->TXTMET}, {"Command8", &k->TXTSPE}};
    for (const std::string& b : buttons) {
        if (!messageBox.count(b)) continue;
        const bool touched = std::find(again.begin(), again.end(), b) != again.end();
        EXPECT_EQ(messageBox.at(b)->text().empty(), touched) << b;
    }
    if (r.then == Then::SavedAtOnce) {
        std::vector<std::string> names;
        for (const std::string& b : again)
            names.push_back(platform::text::trim(
                dynamic_cast<platform::forms::CommandButton*>(k->findControl(b))->caption()));
        const Tree before = tree();
        ASSERT_NO_THROW(runScript(
            Script().click(K, "ZAKHIREH").message(observation::msg::pressComposerAgain(names, false))));
        // Nothing stored or filed, and the entry window as it was.
        EXPECT_EQ(written(before, tree()), std::set<std::string>{});
        ASSERT_NE(entryWindow(), nullptr);
        EXPECT_TRUE(entryWindow()->visible());
    }
    Script pressAgain;
    for (const std::string& b : again) pressAgain.click(K, b);
    ASSERT_NO_THROW(runScript(pressAgain));
    // The rest as at first: the observer chosen (his choice stood through the presses) and the
    // report saved.
    ASSERT_NO_THROW(runScript(rest));
    EXPECT_TRUE(scriptDone());

    const Outcome got = outcome();
    EXPECT_EQ(got.clipboard, expected.clipboard);
    for (const auto& [path, how] : changed(expected.drive, got.drive)) {
        const auto value = [&](const Tree& t) { return t.count(path) ? t.at(path) : std::string("(none)"); };
        ADD_FAILURE() << path << " " << how << ":\n"
                      << value(got.drive) << "\nnot\n"
                      << value(expected.drive);
    }
}

std::vector<Row> rows() {
    std::vector<Row> all;
    for (Then then : {Then::SavedAtOnce, Then::PressedAgain}) {
        for (Report report : {Report::Synop, Report::Metar, Report::Speci, Report::Metar30})
            for (Change change : {Change::DryBulb, Change::WetBulb, Change::Humidity, Change::Attached,
                                  Change::Barometer, Change::Pick})
                // The timed reports keep no hour in their hour box: the dry bulb offers them no
                // humidity to type.
                if (change != Change::Humidity || report == Report::Synop || report == Report::Metar)
                    all.push_back({report, change, then});
        all.push_back({Report::Metar, Change::Hour, then});
        all.push_back({Report::Synop, Change::ReportType, then});
        all.push_back({Report::SynMet, Change::DryBulb, then});
        all.push_back({Report::SynMet, Change::MetarPick, then});
        all.push_back({Report::Night, Change::MaxWind, then});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Reports, ComposedMessage, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return nameOf(info.param); });

}  // namespace
}  // namespace day
