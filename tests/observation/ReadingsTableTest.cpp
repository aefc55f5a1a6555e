// The readings however the observer types them and however he leaves them give what the same
// readings typed into an empty window give: the readings, the boxes worked out from them, the
// SYNOP and METAR composed and the record stored. Both modes (the wet bulb read, the humidity
// typed), the readings typed, typed again, corrected or typed figure by figure, the last reading
// box left by Enter, Tab, a click on another box or a composer button, at a 24-hour station and
// at a 12-hour station's night hour 18 UTC. No figure lands in a box other than the one typed in.
#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "SaveFixture.h"
#include "compose/MetarGroups.h"
#include "compose/messages_synop.h"
#include "formulas/messages.h"
#include "observation/messages_pressure.h"
#include "observation/messages_temperature.h"
#include "pickers/FrmNTF.h"
#include "platform/text/Text.h"

namespace {

using namespace savetest;

enum class Mode { WetBulb, Humidity };
enum class Path { Typed, TypedAgain, Corrected, FigureByFigure };
enum class Station { Day24h, Night12h };

// What the observer reads. At the 12-hour station's night hour the dry bulb (or the humidity)
// and the station pressure are all he types.
struct Readings {
    std::string dry, wetOrHumidity, attached, barometer, stationPressure;
};

Readings readings(Mode m, Station s, bool first) {
    const bool wet = m == Mode::WetBulb;
    if (s == Station::Day24h) {
        if (first)
            return wet ? Readings{"15", "9.9", "21", "880.2", ""} : Readings{"-8", "80", "21", "880.2", ""};
        return wet ? Readings{"12.3", "8.7", "20", "876.1", ""} : Readings{"-8.6", "90", "20", "876.1", ""};
    }
    if (first) return wet ? Readings{"11", "", "", "", "870.2"} : Readings{"-3", "75", "", "", "870.2"};
    return wet ? Readings{"11.2", "", "", "", "875.4"} : Readings{"-3.5", "85", "", "", "875.4"};
}

// What a row leaves: the readings and the boxes worked out from them once the box is left, the
// messages composed and the record stored.
struct Outcome {
    std::map<std::string, std::string> boxes;
    std::string synop, metar, doorMessage;
    std::map<std::string, std::string> record;
};

// The program on the scripted host with an observation as the save tests type it, the readings
// left to the observer.
class Observation : public SaveScenario {
public:
    void TestBody() override {}
    using SaveScenario::app;
    using SaveScenario::chooseObserver;
    using SaveScenario::code;
    using SaveScenario::host;
    using SaveScenario::k;
    using SaveScenario::lastStored;
    using SaveScenario::record;
    using SaveScenario::ui;

    Observation(Mode mode, Station station) : mode_(mode), station_(station) {
        const bool day = station == Station::Day24h;
        stationIs(day ? words::kStationType24h : words::kStationType12h);
        const std::string hour = day ? "06" : "18";
        pastIs("T" + hour, "10.1");
        pastIs("QFE" + hour + "B", "870.0");
        pastIs("txtutcpast", day ? "03" : "15");
        typed(day ? "SYN & MET" : "SYNOP    ", hour, {2009, 3, 14, day ? 6 : 18, 30, 0},
              {{"Text15", "-4.9"}, {"Text10", "0"}, {"Text11", "0"}, {"Text22", "6000"}, {"txtt12", "14.2"}});
        rainPicked();
        // A SYNOP report carries no METAR.
        if (!day) ui.run([&] { k().Command4.setEnabled(false); });
        // The readings typed by the observer from an empty window.
        ui.click(k().Command1);
    }

    bool day() const { return station_ == Station::Day24h; }
    // The station reads its pressure from the barograph: the station pressure is typed after the
    // psychrometer.
    void barograph() {
        barograph_ = true;
        ui.run([&] {
            auto& o = app.form<shell::FrmOption>();
            o.txtPsang.setText("0");
            o.txtPnegar.setText("1");
        });
    }
    bool humidity() const { return mode_ == Mode::Humidity; }

    // The readings typed down the Enter chain, the last reading box left by `door` (the first
    // pass of a reading typed again or corrected leaves it by Enter).
    void typeReadings(const Readings& r, bool figureByFigure, Door door) {
        if (!day()) {
            ui.click(k().Text18);
            enter(r.stationPressure, false);
            ui.click(k().Text27);
        } else if (app.focused() != &k().Text27) {
            ui.click(k().Text27);
        }
        ASSERT_EQ(focused(), "Text27");
        figures_ = figureByFigure;
        const bool last = !day() && !humidity();
        if (humidity()) host.answerNext(mb::Yes);
        enter(r.dry, last);
        if (last) return leave(door);
        ASSERT_EQ(focused(), humidity() ? "Text31" : "Text28");
        const bool humidityLast = !day();
        enter(r.wetOrHumidity, humidityLast);
        if (humidityLast) return leave(door);
        if (barograph_) {
            ASSERT_EQ(focused(), "Text41");
            enter(r.barometer, true);
            return leave(door);
        }
        ASSERT_EQ(focused(), "Text13");
        enter(r.attached, false);
        ASSERT_EQ(focused(), "Text14");
        enter(r.barometer, true);
        leave(door);
    }

    // Compose every message the report carries, save and commit.
    void composeAndStore(Outcome& o) {
        // Nothing is asked or told from here on.
        host.clearLog();
        if (day()) {
            pressSynop();
            o.synop = k().txtSYN.text();
            pressMetar();
            o.metar = k().TXTMET.text();
        } else {
            pressReduced();
            o.synop = app.form<shell::FrmCode>().TXTSCDATA.text();
        }
        ASSERT_EQ(host.messages(), std::vector<std::string>{});
        ASSERT_EQ(dialogText(), "");
        chooseObserver();
        ui.click(k().ZAKHIREH);
        ASSERT_FALSE(app.isLoaded<FrmKashf>()) << dialogText();
        ui.click(record().save);
        o.record = lastStored();
    }

    std::map<std::string, std::string> readingBoxes() {
        std::map<std::string, std::string> b;
        for (const TextBox* box :
             {&k().Text27, &k().Text28, &k().Text31, &k().Text13, &k().Text14, &k().Text15, &k().Text18,
              &k().Text19, &k().Text20, &k().Text21, &k().Text24, &k().Text29, &k().Text30, &k().txtt12})
            b[box->name()] = box->text();
        return b;
    }

    CommandButton& synopButton() { return day() ? k().Cmdsynop : k().cmdsynop1218; }
    void pressSynop() { pressShown(synopButton()); }
    void pressReduced() { pressSynop(); }
    void pressMetar() { pressShown(k().Command4); }
    std::string focused() { return app.focused() ? app.focused()->name() : ""; }
    using SaveScenario::dialogText;
    void closeNotice() {
        if (auto* err = app.peek<shell::FrmERR>(); err && err->visible()) ui.click(err->Command1);
    }

    void leave(Door door) {
        leaveBy(door, synopButton());
        // The tendency picker of a synoptic report, which the observer leaves.
        if (door != Door::Enter) return;
        if (auto* ntf = app.peek<pickers::FrmNTF>(); ntf && ntf->visible()) ui.click(ntf->Command1);
    }

private:
    Mode mode_;
    Station station_;
    bool figures_ = false;
    bool barograph_ = false;

    // Types the reading into the focused box; Enter after it unless it is the last one, which
    // the row's door leaves. Figure by figure, no other box changes and nothing is told.
    void enter(const std::string& text, bool last) {
        TextBox* box = dynamic_cast<TextBox*>(app.focused());
        ASSERT_NE(box, nullptr);
        if (!figures_) {
            ui.type(text);
        } else {
            for (char c : text) {
                const auto before = othersThan(*box);
                ui.type(std::string(1, c));
                EXPECT_EQ(othersThan(*box), before) << box->name() << " " << box->text();
                EXPECT_EQ(dialogText(), "") << box->name() << " " << box->text();
                EXPECT_EQ(app.focused(), box);
            }
        }
        EXPECT_EQ(box->text(), text);
        if (!last) ui.enter();
    }

    // Every box of the window but the one typed in and those worked out from the readings.
    std::map<std::string, std::string> othersThan(const TextBox& typedIn) {
        std::map<std::string, std::string> t;
        for (Control* c : k().controls()) {
            if (c->kind() != Kind::TextBox || c == &typedIn) continue;
            const std::string& n = c->name();
            if (n == "Text15" || n == "Text18" || n == "Text19" || n == "Text20" || n == "Text21" ||
                n == "Text24" || n == "Text29" || n == "Text30" || n == (humidity() ? "Text28" : "Text31"))
                continue;
            t[n] = static_cast<TextBox*>(c)->text();
        }
        return t;
    }
};

using Row = std::tuple<Mode, Station, Path, Door>;

const char* name(Mode m) { return m == Mode::WetBulb ? "WetBulb" : "Humidity"; }
const char* name(Station s) { return s == Station::Day24h ? "Day24h" : "Night12h"; }
const char* name(Path p) {
    const char* paths[] = {"Typed", "TypedAgain", "Corrected", "FigureByFigure"};
    return paths[static_cast<int>(p)];
}
void PrintTo(Mode m, std::ostream* os) { *os << name(m); }
void PrintTo(Station s, std::ostream* os) { *os << name(s); }
void PrintTo(Path p, std::ostream* os) { *os << name(p); }

std::string rowName(const Row& r) {
    const auto& [mode, station, path, door] = r;
    return std::string(name(mode)) + name(station) + name(path) + "LeftBy" + name(door);
}

// The readings typed once into an empty window and left by Enter, for each mode and station (and
// instrument).
const Outcome& fromScratch(Mode mode, Station station, bool barograph = false) {
    static std::map<std::tuple<Mode, Station, bool>, Outcome> outcomes;
    auto found = outcomes.find({mode, station, barograph});
    if (found != outcomes.end()) return found->second;
    Outcome o;
    Observation obs(mode, station);
    if (barograph) obs.barograph();
    const Readings r = readings(mode, station, false);
    obs.typeReadings(r, false, Door::Enter);
    o.boxes = obs.readingBoxes();
    // The readings as typed, the humidity among them in its mode, and what they give.
    EXPECT_EQ(o.boxes["Text27"], r.dry);
    EXPECT_EQ(o.boxes[mode == Mode::Humidity ? "Text31" : "Text28"], r.wetOrHumidity);
    EXPECT_EQ(o.boxes["Text18"] != "", true);
    EXPECT_EQ(o.boxes["Text29"] != "", station == Station::Day24h);
    obs.composeAndStore(o);
    return outcomes.emplace(std::tuple{mode, station, barograph}, o).first->second;
}

class ReadingsTable : public ::testing::TestWithParam<Row> {};

TEST_P(ReadingsTable, GiveWhatTheSameReadingsTypedFromScratchGive) {
    const auto& [mode, station, path, door] = GetParam();
    const Outcome& expected = fromScratch(mode, station);
    ASSERT_FALSE(expected.record.empty());

    Observation obs(mode, station);
    if (path == Path::TypedAgain || path == Path::Corrected) {
        ASSERT_NO_FATAL_FAILURE(
            obs.typeReadings(readings(mode, station, path == Path::Corrected), false, Door::Enter));
        obs.ui.click(obs.k().Text27);
    }
    ASSERT_NO_FATAL_FAILURE(
        obs.typeReadings(readings(mode, station, false), path == Path::FigureByFigure, door));
    Outcome o;
    o.boxes = obs.readingBoxes();
    EXPECT_EQ(o.boxes, expected.boxes);
    // A button that left the box composed its message as the one pressed later does.
    if (door == Door::MetarButton) {
        EXPECT_EQ(obs.k().TXTMET.text(), expected.metar);
    }
    if (door == Door::SynopButton && station == Station::Day24h) {
        EXPECT_EQ(obs.k().txtSYN.text(), expected.synop);
    }
    ASSERT_NO_FATAL_FAILURE(obs.composeAndStore(o));
    EXPECT_EQ(o.synop, expected.synop);
    EXPECT_EQ(o.metar, expected.metar);
    EXPECT_EQ(o.record, expected.record);
}

INSTANTIATE_TEST_SUITE_P(Day, ReadingsTable,
                         ::testing::Combine(::testing::Values(Mode::WetBulb, Mode::Humidity),
                                            ::testing::Values(Station::Day24h),
                                            ::testing::Values(Path::Typed, Path::TypedAgain, Path::Corrected,
                                                              Path::FigureByFigure),
                                            ::testing::Values(Door::Enter, Door::Tab, Door::Click,
                                                              Door::MetarButton, Door::SynopButton)),
                         [](const auto& info) { return rowName(info.param); });

// A SYNOP report at the night hour carries no METAR: its reduced composer is the button.
INSTANTIATE_TEST_SUITE_P(
    Night, ReadingsTable,
    ::testing::Combine(::testing::Values(Mode::WetBulb, Mode::Humidity), ::testing::Values(Station::Night12h),
                       ::testing::Values(Path::Typed, Path::TypedAgain, Path::Corrected,
                                         Path::FigureByFigure),
                       ::testing::Values(Door::Enter, Door::Tab, Door::Click, Door::SynopButton)),
    [](const auto& info) { return rowName(info.param); });

// The psychrometer left empty (the wet bulb passed by with its Enter, the humidity not typed), at a
// station that reads a barometer or a barograph, the readings typed once or corrected: the
// correction, the station pressure and QNH are those the same readings with it give, and nothing
// worked out from it is shown. The METAR press asks only about the dew point, and its Yes sends the
// QNH; the SYNOP's asks for the reading. Typed then, it gives the messages and the record of the
// readings from scratch.
enum class Instrument { Barometer, Humidity, Barograph };
const char* name(Instrument i) {
    const char* names[] = {"Barometer", "Humidity", "Barograph"};
    return names[static_cast<int>(i)];
}

class PsychrometerLeftEmpty : public ::testing::TestWithParam<std::tuple<Instrument, Path>> {
protected:
    // The readings typed down the chain but the psychrometer's, the last box left by a click.
    static void typeWithoutPsychrometer(Observation& obs, const Readings& r, bool barograph) {
        FrmKashf& k = obs.k();
        obs.ui.click(k.Text27);
        if (obs.humidity()) obs.host.answerNext(mb::Yes);
        obs.ui.type(r.dry);
        obs.ui.enter();
        ASSERT_EQ(obs.focused(), obs.humidity() ? "Text31" : "Text28");
        // An empty wet bulb passes on by its Enter; the humidity box keeps the focus until left.
        if (!obs.humidity()) obs.ui.enter();
        if (barograph) {
            obs.ui.click(k.Text41);
            obs.ui.type(r.barometer);
        } else {
            obs.ui.click(k.Text13);
            obs.ui.type(r.attached);
            obs.ui.enter();
            ASSERT_EQ(obs.focused(), "Text14");
            obs.ui.type(r.barometer);
        }
        obs.ui.click(k.Text74);
        ASSERT_EQ(obs.dialogText(), "");
    }
    // The METAR as it goes without the dew point: its temperature group TT///.
    static std::string withoutDewPoint(const std::string& metar) {
        const std::size_t q = metar.rfind(" Q");
        const std::size_t group = metar.rfind(' ', q - 1) + 1;
        const std::size_t slash = metar.find('/', group);
        return metar.substr(0, slash) + "///" + metar.substr(q);
    }
};

TEST_P(PsychrometerLeftEmpty, TheQnhIsThatOfTheReadingsWithIt) {
    const auto& [instrument, path] = GetParam();
    const Mode mode = instrument == Instrument::Humidity ? Mode::Humidity : Mode::WetBulb;
    const bool barograph = instrument == Instrument::Barograph;
    const Outcome& expected = fromScratch(mode, Station::Day24h, barograph);
    Observation obs(mode, Station::Day24h);
    if (barograph) obs.barograph();
    FrmKashf& k = obs.k();
    const Readings r = readings(mode, Station::Day24h, false);
    if (path == Path::Corrected) {
        ASSERT_NO_FATAL_FAILURE(
            typeWithoutPsychrometer(obs, readings(mode, Station::Day24h, true), barograph));
        ASSERT_NE(k.Text19.text(), "");
    }
    ASSERT_NO_FATAL_FAILURE(typeWithoutPsychrometer(obs, r, barograph));
    std::map<std::string, std::string> boxes = obs.readingBoxes();
    for (const char* psychrometer : {"Text21", "Text24", "Text29", "Text30", "Text28", "Text31"})
        EXPECT_EQ(boxes[psychrometer], "") << psychrometer;
    for (const char* pressure : {"Text15", "Text18", "Text19", "Text20"})
        EXPECT_EQ(boxes[pressure], expected.boxes.at(pressure)) << pressure;
    // The QNH group goes with the QNH.
    EXPECT_EQ(obs.code().Text3.text(), expected.metar.substr(expected.metar.rfind(" Q") + 1, 5));

    obs.host.clearLog();
    obs.host.answerNext(mb::Yes);
    obs.pressMetar();
    EXPECT_EQ(obs.host.messages(),
              std::vector<std::string>{compose::lacksQuestion({.dewPoint = true}, false)});
    EXPECT_EQ(k.TXTMET.text(), withoutDewPoint(expected.metar));
    obs.pressSynop();
    EXPECT_EQ(obs.dialogText(), compose::msg::boxToCheck(obs.humidity() ? compose::msg::kBoxHumidity
                                                                        : compose::msg::kBoxWetBulb));
    EXPECT_EQ(k.txtSYN.text(), "");
    obs.closeNotice();

    // The reading typed in the box the press asked for.
    ASSERT_EQ(obs.focused(), obs.humidity() ? "Text31" : "Text28");
    obs.ui.type(r.wetOrHumidity);
    obs.ui.click(k.Text74);
    EXPECT_EQ(obs.readingBoxes(), expected.boxes);
    Outcome o;
    ASSERT_NO_FATAL_FAILURE(obs.composeAndStore(o));
    EXPECT_EQ(o.synop, expected.synop);
    EXPECT_EQ(o.metar, expected.metar);
    EXPECT_EQ(o.record, expected.record);
}

INSTANTIATE_TEST_SUITE_P(Readings, PsychrometerLeftEmpty,
                         ::testing::Combine(::testing::Values(Instrument::Barometer, Instrument::Humidity,
                                                              Instrument::Barograph),
                                            ::testing::Values(Path::Typed, Path::Corrected)),
                         [](const auto& info) {
                             return std::string(name(std::get<0>(info.param))) +
                                    name(std::get<1>(info.param));
                         });

// A composer button pressed from the barometer while the readings are to be refused (a dry bulb
// of 30 beside the wet bulb of 8.7 leaves no vapour at 1200 m): the notice, and nothing composed,
// as the desktop drops a click whose box's leave raised a notice; the observer answers it, types
// the readings again and presses again, and the message is that of the readings from scratch.
class ButtonAfterARefusal : public ::testing::TestWithParam<Door> {};

TEST_P(ButtonAfterARefusal, ComposesNothingUntilTheReadingIsTypedAgain) {
    const Door door = GetParam();
    const Outcome& expected = fromScratch(Mode::WetBulb, Station::Day24h);
    Observation obs(Mode::WetBulb, Station::Day24h);
    Readings r = readings(Mode::WetBulb, Station::Day24h, false);
    r.dry = "30";
    ASSERT_NO_FATAL_FAILURE(obs.typeReadings(r, false, door));
    EXPECT_EQ(obs.dialogText(), formulas::messages::kCheckWetBulb);
    EXPECT_EQ(obs.host.messages(), std::vector<std::string>{});
    EXPECT_EQ(obs.k().TXTMET.text(), "");
    EXPECT_EQ(obs.k().txtSYN.text(), "");
    EXPECT_EQ(obs.k().activeControl(), &obs.k().Text28);
    obs.closeNotice();
    obs.ui.click(obs.k().Text27);
    ASSERT_NO_FATAL_FAILURE(obs.typeReadings(readings(Mode::WetBulb, Station::Day24h, false), false, door));
    EXPECT_EQ(door == Door::MetarButton ? obs.k().TXTMET.text() : obs.k().txtSYN.text(),
              door == Door::MetarButton ? expected.metar : expected.synop);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonAfterARefusal,
                         ::testing::Values(Door::MetarButton, Door::SynopButton),
                         [](const auto& info) { return std::string(name(info.param)); });

// A reading box left with a reading it does not take: whichever way the observer leaves it (its
// Enter, Tab, Shift+Tab, a click on another box, the METAR or the SYNOP button), the same notice,
// or the same question answered No; the box is emptied and keeps the focus, nothing is worked out
// from the reading and no message is composed (the press whose box raised a notice does nothing
// more). Nothing is judged while the figures are typed.
enum class Box { DryBulb, Temperature12h, WetBulb, Humidity, Attached, Barometer, Barograph };
enum class Verdict { Refused, Declined };

struct Wrong {
    const char* typed;
    std::string notice;   // the refusal, or the question answered No
    const char* derived;  // a box worked out from the reading, empty once it is refused ("" none)
};

// At the highland station (limits of the dry bulb -18/-12/42/45, wet bulb -20/-14/26/30, pressure
// 860/868/895/905), beside the readings 12.3, 8.7, 20 and 876.1 (or -8.6 and 90 %).
Wrong wrongReading(Box b, Verdict v) {
    namespace t = observation::messages::temperature;
    namespace p = observation::messages::pressure;
    const std::string ask(t::kConfirmPreviousTemperature);
    const bool refused = v == Verdict::Refused;
    switch (b) {
        case Box::DryBulb:
            return refused ? Wrong{"46", std::string(t::kTemperatureOutOfRange), "Text29"}
                           : Wrong{"43", ask, "Text29"};
        case Box::Temperature12h:
            return refused ? Wrong{"50", std::string(t::kTemperatureOutOfRange), ""} : Wrong{"43", ask, ""};
        case Box::WetBulb:
            return refused ? Wrong{"15", std::string(t::kCheckTemperature), "Text29"}
                           : Wrong{"-15", ask, "Text29"};
        case Box::Humidity:
            return Wrong{"101", std::string(formulas::messages::kHumidityOutOfRange), "Text29"};
        case Box::Attached:
            return refused ? Wrong{"52", std::string(t::kAttachedOutOfRange), "Text19"}
                           : Wrong{"42", ask, "Text19"};
        case Box::Barometer:
        case Box::Barograph:
            return refused ? Wrong{"102", std::string(p::kCheckPressure), "Text19"}
                           : Wrong{"866", std::string(p::kConfirmPressure), "Text19"};
    }
    return {};
}

const char* name(Box b) {
    const char* boxes[] = {"DryBulb",  "Temperature12h", "WetBulb",  "Humidity",
                           "Attached", "Barometer",      "Barograph"};
    return boxes[static_cast<int>(b)];
}
void PrintTo(Box b, std::ostream* os) { *os << name(b); }
void PrintTo(Verdict v, std::ostream* os) { *os << (v == Verdict::Refused ? "Refused" : "Declined"); }

class EveryWayOut : public ::testing::TestWithParam<std::tuple<Box, Verdict, Door>> {};

TEST_P(EveryWayOut, RefusesWhatTheEnterRefuses) {
    const auto& [box, verdict, door] = GetParam();
    const bool humidity = box == Box::Humidity;
    Observation obs(humidity ? Mode::Humidity : Mode::WetBulb, Station::Day24h);
    if (box == Box::Barograph) obs.barograph();
    ASSERT_NO_FATAL_FAILURE(obs.typeReadings(
        readings(humidity ? Mode::Humidity : Mode::WetBulb, Station::Day24h, false), false, Door::Enter));
    ASSERT_EQ(obs.dialogText(), "");
    FrmKashf& k = obs.k();
    // The save is let through only once the messages are composed and the observer chosen.
    if (door == Door::SaveButton) {
        obs.pressSynop();
        obs.pressMetar();
        obs.chooseObserver();
        ASSERT_TRUE(k.ZAKHIREH.enabled());
        ASSERT_NE(k.TXTMET.text(), "");
    }
    TextBox* boxes[] = {&k.Text27, &k.txtt12, &k.Text28, &k.Text31, &k.Text13, &k.Text14, &k.Text41};
    TextBox& typedIn = *boxes[static_cast<int>(box)];
    if (humidity) {
        // The humidity is typed again after the dry bulb's Enter, as the question opens its box.
        obs.ui.click(k.Text27);
        obs.ui.type("-8.6");
        obs.host.answerNext(mb::Yes);
        obs.ui.enter();
    } else {
        obs.ui.click(typedIn);
    }
    ASSERT_EQ(obs.focused(), typedIn.name());
    const Wrong wrong = wrongReading(box, verdict);
    obs.host.clearLog();
    obs.ui.type(wrong.typed);
    ASSERT_EQ(typedIn.text(), wrong.typed);
    EXPECT_EQ(obs.host.messages(), std::vector<std::string>{});
    EXPECT_EQ(obs.dialogText(), "");
    const std::string qffOfTheReading = k.Text21.text();

    if (verdict == Verdict::Declined) obs.host.answerNext(mb::No);
    obs.leave(door);
    if (verdict == Verdict::Refused) {
        EXPECT_EQ(obs.dialogText(), wrong.notice);
        EXPECT_EQ(obs.host.messages(), std::vector<std::string>{});
    } else {
        EXPECT_EQ(obs.dialogText(), "");
        EXPECT_EQ(obs.host.messages(), std::vector<std::string>{wrong.notice});
        EXPECT_TRUE(obs.host.scriptDone());
    }
    EXPECT_EQ(typedIn.text(), "");
    EXPECT_EQ(k.activeControl(), &typedIn);
    if (*wrong.derived) {
        EXPECT_EQ(dynamic_cast<TextBox*>(k.findControl(wrong.derived))->text(), "") << wrong.derived;
    } else {
        EXPECT_NE(k.Text21.text(), qffOfTheReading);
    }
    EXPECT_EQ(k.TXTMET.text(), "");
    EXPECT_EQ(k.txtSYN.text(), "");
    // Nothing went out: the entry window is still the observer's, the archive not shown.
    EXPECT_TRUE(obs.app.isLoaded<FrmKashf>());
    EXPECT_FALSE(obs.record().visible());
}

const auto kDoors = ::testing::Values(Door::Enter, Door::Tab, Door::ShiftTab, Door::Click, Door::MetarButton,
                                      Door::SynopButton, Door::SaveButton);
std::string wayOutName(const std::tuple<Box, Verdict, Door>& p) {
    const auto& [box, verdict, door] = p;
    return std::string(name(box)) + (verdict == Verdict::Refused ? "Refused" : "Declined") + "LeftBy" +
           name(door);
}

INSTANTIATE_TEST_SUITE_P(Refused, EveryWayOut,
                         ::testing::Combine(::testing::Values(Box::DryBulb, Box::Temperature12h, Box::WetBulb,
                                                              Box::Humidity, Box::Attached, Box::Barometer,
                                                              Box::Barograph),
                                            ::testing::Values(Verdict::Refused), kDoors),
                         [](const auto& info) { return wayOutName(info.param); });
// The humidity asks nothing: it is taken or refused.
INSTANTIATE_TEST_SUITE_P(Declined, EveryWayOut,
                         ::testing::Combine(::testing::Values(Box::DryBulb, Box::Temperature12h, Box::WetBulb,
                                                              Box::Attached, Box::Barometer, Box::Barograph),
                                            ::testing::Values(Verdict::Declined), kDoors),
                         [](const auto& info) { return wayOutName(info.param); });

// A box reached with text, whichever way the focus comes (the Enter of the box that leads there,
// Tab, Shift+Tab, a click, the program's own move), keeps it, selected whole. Left without typing
// it changes nothing: no box or coded group differs, no message is withdrawn and nothing is told.
// The figures typed then replace it, and the record stored is that of the readings from scratch.
enum class Way { Enter, Tab, ShiftTab, Click, ProgramMove };

struct Reached {
    const char* box;
    const char* enterFrom;        // the box whose Enter leads there; "" where none does with text in it
    std::vector<Way> notBy = {};  // the ways that lead elsewhere
    Mode mode = Mode::WetBulb;
    bool barograph = false;
};

const char* name(Way w) {
    const char* ways[] = {"Enter", "Tab", "ShiftTab", "Click", "ProgramMove"};
    return ways[static_cast<int>(w)];
}
void PrintTo(Way w, std::ostream* os) { *os << name(w); }
void PrintTo(const Reached& r, std::ostream* os) { *os << r.box; }

class ReachedWithText : public ::testing::TestWithParam<std::tuple<Reached, Way>> {
protected:
    // Every text of the entry window and of the coded-group store.
    static std::map<std::string, std::string> texts(Observation& obs) {
        std::map<std::string, std::string> t;
        for (Form* f : {static_cast<Form*>(&obs.k()), static_cast<Form*>(&obs.code())})
            for (Control* c : f->controls())
                if (TextControl* x = c->asText())
                    t[f->name() + "." + c->name() + (c->index() >= 0 ? std::to_string(c->index()) : "")] =
                        x->text();
        return t;
    }
    // The control beside the box in the order of Tab, after it or before it.
    static Control* besideInTabOrder(FrmKashf& k, Control& box, bool after) {
        std::vector<Control*> order;
        for (Control* c : k.tabOrder())
            if (c->tabStop()) order.push_back(c);
        auto at = std::find(order.begin(), order.end(), &box);
        if (at == order.end()) return nullptr;
        if (after) return at + 1 == order.end() ? order.front() : *(at + 1);
        return at == order.begin() ? order.back() : *(at - 1);
    }
    // The focus brought into the box as the row's way brings it.
    static void reach(Observation& obs, const Reached& r, Way way, TextControl& box) {
        FrmKashf& k = obs.k();
        switch (way) {
            case Way::Enter: {
                Control& from = *k.findControl(r.enterFrom);
                obs.ui.click(from);
                ASSERT_EQ(obs.focused(), from.name());
                // The question the dry bulb's Enter asks below -2 degrees: the humidity again.
                if (r.mode == Mode::Humidity && &from == &k.Text27) obs.host.answerNext(mb::Yes);
                obs.ui.enter();
                break;
            }
            case Way::Tab:
            case Way::ShiftTab: {
                Control* from = besideInTabOrder(k, box, way == Way::ShiftTab);
                ASSERT_NE(from, nullptr);
                // Focused, not pressed: a button beside it (the edit button) does nothing.
                obs.ui.focus(*from);
                ASSERT_EQ(obs.focused(), from->name());
                obs.ui.tab(way == Way::ShiftTab);
                break;
            }
            case Way::Click:
                obs.ui.click(k.Text74);
                obs.ui.click(box);
                break;
            case Way::ProgramMove:
                obs.ui.click(k.Text74);
                obs.ui.run([&] { box.setFocus(); });
                break;
        }
    }
};

TEST_P(ReachedWithText, KeepsItSelectedAndLeftWithoutTypingChangesNothing) {
    const auto& [row, way] = GetParam();
    const Outcome& expected = fromScratch(row.mode, Station::Day24h, row.barograph);
    Observation obs(row.mode, Station::Day24h);
    if (row.barograph) obs.barograph();
    ASSERT_NO_FATAL_FAILURE(obs.typeReadings(readings(row.mode, Station::Day24h, false), false, Door::Enter));
    obs.pressSynop();
    obs.pressMetar();
    FrmKashf& k = obs.k();
    ASSERT_EQ(k.txtSYN.text(), expected.synop);
    ASSERT_EQ(k.TXTMET.text(), expected.metar);
    ASSERT_EQ(obs.dialogText(), "");
    auto& box = *dynamic_cast<TextControl*>(k.findControl(row.box));
    const std::string value = box.text();
    ASSERT_NE(value, "");
    const auto before = texts(obs);

    ASSERT_NO_FATAL_FAILURE(reach(obs, row, way, box));
    ASSERT_EQ(obs.focused(), row.box);
    // The humidity asked again on the way (Yes) is no notice of the arrival's.
    obs.host.clearLog();
    EXPECT_EQ(box.text(), value);
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(box.selLength(), platform::text::len(value));
    // Left without a figure typed.
    obs.ui.click(k.Text74);
    EXPECT_EQ(obs.dialogText(), "");
    EXPECT_EQ(obs.host.messages(), std::vector<std::string>{});
    EXPECT_EQ(texts(obs), before);
    EXPECT_EQ(k.txtSYN.text(), expected.synop);
    EXPECT_EQ(k.TXTMET.text(), expected.metar);

    // Reached again, the figures typed replace the text.
    ASSERT_NO_FATAL_FAILURE(reach(obs, row, way, box));
    ASSERT_EQ(obs.focused(), row.box);
    obs.ui.type(value);
    EXPECT_EQ(box.text(), value);
    obs.ui.click(k.Text74);
    EXPECT_EQ(obs.dialogText(), "");
    Outcome o;
    ASSERT_NO_FATAL_FAILURE(obs.composeAndStore(o));
    EXPECT_EQ(o.synop, expected.synop);
    EXPECT_EQ(o.metar, expected.metar);
    EXPECT_EQ(o.record, expected.record);
}

const Reached kReached[] = {
    // The readings. The humidity box opens to typing only by the dry bulb's Enter.
    {"Text27", "Text5"},
    {"txtt12", ""},
    {"Text28", "Text27"},
    {"Text31", "Text27", {Way::Tab, Way::ShiftTab, Way::Click, Way::ProgramMove}, Mode::Humidity},
    {"Text13", "Text28"},
    {"Text14", "Text13"},
    {"Text41", "Text28", {}, Mode::WetBulb, true},
    // The wind.
    {"Text2", "Text1"},
    {"Text3", "Text39"},
    // The clouds. The box before the total cloud in the order of Tab asks for the maximum
    // visibility, and the synoptic report's tendency box, whose Enter leads to the first layer, is
    // not shown here.
    {"Text5", "", {Way::Tab}},
    {"Text6", ""},
    {"Text7", "Combo1"},
    {"Text8", "Text7"},
    {"Text10", "Text9"},
    {"Text49", "Text11"},
    {"Text17", "txtmin"},
    {"Text16", "Combo6"},
    {"Text23", "Text16"},
    {"Text22", "Combo9"},
};

std::vector<std::tuple<Reached, Way>> reachedCases() {
    std::vector<std::tuple<Reached, Way>> v;
    for (const Reached& r : kReached)
        for (Way w : {Way::Enter, Way::Tab, Way::ShiftTab, Way::Click, Way::ProgramMove})
            if ((w != Way::Enter || *r.enterFrom) &&
                std::find(r.notBy.begin(), r.notBy.end(), w) == r.notBy.end())
                v.emplace_back(r, w);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Boxes, ReachedWithText, ::testing::ValuesIn(reachedCases()), [](const auto& info) {
    return std::string(std::get<0>(info.param).box) + "By" + name(std::get<1>(info.param));
});

// The wet bulb corrected after the presses, and a composer or the save pressed: the wet bulb's
// leave leads on to the pressure side (the attached thermometer, or the barograph at a barograph
// station), the only reading box whose leave moves the focus on without a word; that box keeps its
// reading, is left in turn, and the press goes through. A composer composes the message whole with
// the dew point and the QNH of the corrected reading and asks nothing; the save says which messages
// the correction withdrew. The record stored holds every reading.
class ButtonAfterTheWetBulbCorrected : public ::testing::TestWithParam<std::tuple<bool, Door>> {};

TEST_P(ButtonAfterTheWetBulbCorrected, ThePressGoesThrough) {
    const auto& [barograph, door] = GetParam();
    Observation obs(Mode::WetBulb, Station::Day24h);
    if (barograph) obs.barograph();
    FrmKashf& k = obs.k();
    ASSERT_NO_FATAL_FAILURE(
        obs.typeReadings(readings(Mode::WetBulb, Station::Day24h, false), false, Door::Enter));
    obs.pressSynop();
    obs.pressMetar();
    obs.chooseObserver();
    const std::string dewBefore = k.Text29.text();
    const std::string metarBefore = k.TXTMET.text(), synopBefore = k.txtSYN.text();
    obs.ui.click(k.Text28);
    obs.ui.type("8.1");
    obs.host.clearLog();
    obs.leave(door);
    EXPECT_EQ(obs.host.messages(), std::vector<std::string>{});
    EXPECT_EQ(barograph ? k.Text41.text() : k.Text13.text(), barograph ? "876.1" : "20");
    EXPECT_NE(k.Text29.text(), dewBefore);
    EXPECT_NE(k.Text19.text(), "");
    switch (door) {
        case Door::MetarButton:
            EXPECT_EQ(obs.dialogText(), "");
            EXPECT_NE(k.TXTMET.text(), metarBefore);
            EXPECT_NE(k.TXTMET.text().find(" 12/0"), std::string::npos) << k.TXTMET.text();
            EXPECT_NE(k.TXTMET.text().find(" Q1"), std::string::npos) << k.TXTMET.text();
            EXPECT_EQ(obs.focused(), "Command4");
            break;
        case Door::SynopButton:
            EXPECT_EQ(obs.dialogText(), "");
            EXPECT_NE(k.txtSYN.text(), "");
            EXPECT_NE(k.txtSYN.text(), synopBefore);
            EXPECT_EQ(obs.focused(), "Cmdsynop");
            break;
        default:
            // The save names the messages to compose again.
            EXPECT_NE(obs.dialogText(), "");
            EXPECT_TRUE(obs.app.isLoaded<FrmKashf>());
            obs.closeNotice();
            break;
    }
    obs.host.clearLog();
    obs.pressSynop();
    obs.pressMetar();
    EXPECT_EQ(obs.host.messages(), std::vector<std::string>{});
    EXPECT_EQ(obs.dialogText(), "");
    EXPECT_NE(k.TXTMET.text().find(" 12/0"), std::string::npos) << k.TXTMET.text();
    EXPECT_NE(k.TXTMET.text().find(" Q1"), std::string::npos) << k.TXTMET.text();
    obs.chooseObserver();
    obs.ui.click(k.ZAKHIREH);
    ASSERT_FALSE(obs.app.isLoaded<FrmKashf>()) << obs.dialogText();
    obs.ui.click(obs.record().save);
    const auto stored = obs.lastStored();
    EXPECT_EQ(platform::text::trim(stored.at("TWET")), "8.1");
    if (!barograph) {
        EXPECT_EQ(platform::text::trim(stored.at("TTEMP")), "20");
    }
    EXPECT_NE(platform::text::trim(stored.at("DEW")), "");
}

INSTANTIATE_TEST_SUITE_P(Doors, ButtonAfterTheWetBulbCorrected,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(Door::MetarButton, Door::SynopButton,
                                                              Door::SaveButton)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Barograph" : "Barometer") +
                                    name(std::get<1>(info.param));
                         });

// A look into a reading after the presses, a click in its box, then the save: nothing was
// withdrawn, and the record stored is that of the readings typed.
TEST(ReadingLookedAt, ThenTheSaveStoresWhatWasComposed) {
    const Outcome& expected = fromScratch(Mode::WetBulb, Station::Day24h);
    for (const char* name : {"Text27", "txtt12", "Text28", "Text13", "Text14"}) {
        SCOPED_TRACE(name);
        Observation obs(Mode::WetBulb, Station::Day24h);
        FrmKashf& k = obs.k();
        ASSERT_NO_FATAL_FAILURE(
            obs.typeReadings(readings(Mode::WetBulb, Station::Day24h, false), false, Door::Enter));
        obs.pressSynop();
        obs.pressMetar();
        obs.chooseObserver();
        obs.host.clearLog();
        obs.ui.click(*k.findControl(name));
        ASSERT_EQ(obs.focused(), name);
        obs.ui.click(k.ZAKHIREH);
        EXPECT_EQ(obs.host.messages(), std::vector<std::string>{});
        ASSERT_FALSE(obs.app.isLoaded<FrmKashf>()) << obs.dialogText();
        obs.ui.click(obs.record().save);
        EXPECT_EQ(obs.lastStored(), expected.record);
    }
}

// An empty dry bulb is no dry bulb of 0: erased, and the attached thermometer then reached, the
// wet bulb is not refused against it; the SYNOP press asks for the dry bulb by its own box.
TEST(ReadingLookedAt, AnEmptyDryBulbIsNoDryBulbOfZero) {
    Observation obs(Mode::WetBulb, Station::Day24h);
    FrmKashf& k = obs.k();
    ASSERT_NO_FATAL_FAILURE(
        obs.typeReadings(readings(Mode::WetBulb, Station::Day24h, false), false, Door::Enter));
    obs.ui.click(k.Text27);
    obs.ui.press(keys::Back);
    obs.ui.click(k.Text13);
    EXPECT_EQ(obs.dialogText(), "");
    EXPECT_EQ(obs.focused(), "Text13");
    EXPECT_EQ(k.Text28.text(), "8.7");
    obs.pressSynop();
    EXPECT_EQ(obs.dialogText(), compose::msg::boxToCheck(compose::msg::kBoxDryBulb));
    EXPECT_EQ(k.activeControl(), &k.Text27);
    EXPECT_EQ(k.Text28.text(), "8.7");
}

// A SYNOP press that lacks a reading asks for it by its own box, which gets the focus: never by a
// box worked out from it (the sea-level pressure, the station pressure), nor by one the mode at
// hand does not let the observer type (the wet bulb worked out from the humidity).
TEST(SynopPress, AsksForAMissingReadingByItsOwnBox) {
    namespace cm = compose::msg;
    struct Row {
        const char* what;
        Mode mode;
        std::string notice;
        const char* box;
    };
    for (const Row& r : {Row{"the dry bulb of twelve hours before left empty", Mode::WetBulb,
                             std::string(observation::messages::temperature::kEnterTemperature12h), "txtt12"},
                         Row{"the attached thermometer left empty", Mode::WetBulb,
                             cm::boxToCheck(cm::kBoxAttached), "Text13"},
                         Row{"a humidity beside which the formulas find no vapour", Mode::Humidity,
                             cm::boxToCheck(cm::kBoxHumidity), "Text31"}}) {
        SCOPED_TRACE(r.what);
        Observation obs(r.mode, Station::Day24h);
        FrmKashf& k = obs.k();
        ASSERT_NO_FATAL_FAILURE(
            obs.typeReadings(readings(r.mode, Station::Day24h, false), false, Door::Enter));
        ASSERT_TRUE(k.Frame6.visible());
        const std::string box = r.box;
        if (box == "txtt12") {
            obs.ui.click(k.txtt12);
            obs.ui.press(keys::Back);
            ASSERT_EQ(k.txtt12.text(), "");
            obs.ui.click(k.Text74);
        } else if (box == "Text13") {
            obs.ui.click(k.Text13);
            obs.ui.press(keys::Back);
            ASSERT_EQ(k.Text13.text(), "");
            obs.ui.click(k.Text74);
        } else {
            // -45 at 1 %: the vapour pressure rounds to nothing.
            obs.ui.run([&] {
                obs.app.form<shell::FrmOption>().txtminm1.setText("-50");
                obs.app.form<shell::FrmOption>().txtmin1.setText("-46");
            });
            obs.ui.click(k.Text27);
            obs.ui.type("-45");
            obs.host.answerNext(mb::Yes);
            obs.ui.enter();
            ASSERT_EQ(obs.focused(), "Text31");
            obs.ui.type("1");
            obs.ui.click(k.Text74);
            ASSERT_EQ(k.Text29.text(), "");
        }
        obs.closeNotice();
        obs.host.clearLog();
        obs.pressSynop();
        EXPECT_EQ(obs.dialogText(), r.notice);
        EXPECT_EQ(k.activeControl(), k.findControl(box));
        EXPECT_EQ(k.txtSYN.text(), "");
        if (box == "Text31") {
            EXPECT_FALSE(k.Text31.locked());
        }
    }
}

}  // namespace
