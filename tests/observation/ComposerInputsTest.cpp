// Every input of every composer changed after its press: each box, slot, pick and setting the
// SYNOP, the reduced record of a 12-hour station's night, the METAR and the SPECI read. The
// message goes at once, and a second press gives what the same report composed with the change
// from the start gives, refusals included. The table is written here, apart from the composers:
// an input a composer reads and does not stand on fails its row. And the save compares for
// itself: a change made in the very event of its press (a box left by the click on the save)
// stores nothing old.
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "SaveFixture.h"
#include "compose/MetarWeatherPick.h"
#include "observation/PickSlots.h"
#include "observation/messages_save.h"
#include "pickers/FrmFeali.h"
#include "pickers/FrmZamin.h"
#include "pickers/GroundState.h"

namespace {

using namespace savetest;
using observation::PickerMode;

enum Composer : unsigned { kSynop = 1, kReduced = 2, kMetar = 4, kSpeci = 8 };

// One report on its own drive, composed by one composer.
class Report : public SaveScenario {
public:
    void TestBody() override {}

    using SaveScenario::app;
    using SaveScenario::code;
    using SaveScenario::dialogText;
    using SaveScenario::host;
    using SaveScenario::k;
    using SaveScenario::members;
    using SaveScenario::pressShown;
    using SaveScenario::rainPicked;
    using SaveScenario::record;
    using SaveScenario::ui;

    explicit Report(Composer c) : c_(c) {}

    // The observation of the composer typed: every reading given, so that what is worked out
    // from them is worked out; the present weather picked for the METAR and SPECI.
    void open() {
        if (c_ == kReduced) {
            stationIs(words::kStationType12h);
            typed("SYNOP    ", "21", {2009, 3, 14, 21, 10, 0},
                  {{"Txtmaxwind", "27015"}, {"Txttond", "27025"}, {"Txttimesun", "7.4"}});
            return;
        }
        stationIs(words::kStationType24h);
        const char* type = c_ == kSynop ? "SYNOP    " : c_ == kMetar ? "METAR    " : "SPECI    ";
        typed(type, "06", {2009, 3, 14, 6, 30, 0},
              {{"Text22", "6000"},
               {"txt1", c_ == kSpeci ? "0620" : ""},
               {"Text59", "4.1"},
               {"Text60", "18.2"},
               {"Text53", "3.5"},
               {"Text68", "2.1"},
               {"Text69", "0"},
               {"Text66", "3.2"},
               {"Text71", "1850"},
               {"Text32", "12.3"},
               {"Text33", "11.5"},
               {"Text34", "10.8"},
               {"Text35", "10.1"},
               {"Text36", "9.6"},
               {"Text37", "3.2"},
               {"txtt12", "17.6"},
               {"Text13", "14.2"},
               {"Text14", "878.4"}});
        if (c_ != kSynop) rainPicked();
        ui.run([&] {
            CommandButton& b = button();
            b.setVisible(true);
            b.setEnabled(true);
        });
    }
    CommandButton& button() {
        switch (c_) {
            case kSynop:
                return k().Cmdsynop;
            case kReduced:
                return k().cmdsynop1218;
            case kMetar:
                return k().Command4;
            default:
                return k().Command8;
        }
    }
    void leaveTheButton() { ui.focus(k().Text74); }
    void pressed() {
        closeDialog();
        press(button());
    }
    void closeDialog() {
        if (auto* err = app.peek<shell::FrmERR>(); err && err->visible()) ui.click(err->Command1);
    }
    // What the press made: its message, the records, and what it said.
    std::string made() {
        switch (c_) {
            case kSynop:
                return k().txtSYN.text();
            case kReduced:
                return code().TXTSCDATA.text();
            case kMetar:
                return k().TXTMET.text();
            default:
                return k().TXTSPE.text();
        }
    }
    auto outcome() {
        return std::make_tuple(made(), code().TXTSCDATA.text(), code().TXTgolbad.text(), dialogText(),
                               host.messages());
    }
    void box(const std::string& name, const std::string& text) {
        dynamic_cast<TextControl*>(k().findControl(name))->setText(text);
    }
    // The clouds in the second low layer alone, at 600 m: no base in the first low layer, the
    // middle or the high one.
    void secondLowLayerAlone() {
        ui.run([&] {
            for (const auto& [name, text] :
                 std::initializer_list<std::pair<const char*, const char*>>{{"Text6", "0"},
                                                                            {"Text7", "0"},
                                                                            {"Combo1", "       0"},
                                                                            {"Text8", "5"},
                                                                            {"Text9", "600"},
                                                                            {"Combo2", "SC     5"},
                                                                            {"Text10", "0"},
                                                                            {"Text11", "0"},
                                                                            {"Combo3", "       0"},
                                                                            {"Text17", "0"},
                                                                            {"Text16", "0"},
                                                                            {"Combo6", "       0"},
                                                                            {"Text23", "0"},
                                                                            {"Text22", "0"},
                                                                            {"Combo9", "       0"},
                                                                            {"Text49", "5"},
                                                                            {"txtmin", "600"},
                                                                            {"Combo4", "SC     5"}})
                box(name, text);
        });
    }
    // Every layer hidden or without cloud (the middle and high ones hidden as an overcast
    // leaves them): no layer has a base, and the lowest base is what the box holds, 600 m.
    void noLayerWithABase() {
        ui.run([&] {
            for (const auto& [name, text] :
                 std::initializer_list<std::pair<const char*, const char*>>{{"Text5", "8"},
                                                                            {"Text6", "0"},
                                                                            {"Text7", "0"},
                                                                            {"Combo1", "       0"},
                                                                            {"Text8", "0"},
                                                                            {"Text9", "0"},
                                                                            {"Combo2", "       0"},
                                                                            {"Text10", "0"},
                                                                            {"Text11", "0"},
                                                                            {"Combo3", "       0"},
                                                                            {"Text17", "9"},
                                                                            {"Text16", "X"},
                                                                            {"Combo6", "       X"},
                                                                            {"Text23", "X"},
                                                                            {"Text22", "X"},
                                                                            {"Combo9", "       X"},
                                                                            {"TEXTMIN", "600"}})
                box(name, text);
        });
    }
    // The METAR of a SYN & MET report pressed, as the observer presses it; it composes.
    void metarPressed() {
        closeDialog();
        rainPicked();
        pressShown(k().Command4);
        EXPECT_NE(k().TXTMET.text(), "") << dialogText();
    }

private:
    Composer c_;
};

struct Input {
    std::string name;
    unsigned composers;
    std::function<void(Report&)> change;
    // The report as this input needs it, before anything is pressed.
    std::function<void(Report&)> before = nullptr;
    // The change is the observer's own press, not a write in one event.
    bool pressed = false;
};

struct Row {
    Composer composer;
    Input input;
};
std::string nameOf(const Row& r) {
    const char* c = r.composer == kSynop     ? "Synop"
                    : r.composer == kReduced ? "Reduced"
                    : r.composer == kMetar   ? "Metar"
                                             : "Speci";
    return std::string(c) + "_" + r.input.name;
}
void PrintTo(const Row& r, std::ostream* os) { *os << nameOf(r); }

// A box of the entry window given another text the box takes.
Input box(const std::string& name, unsigned composers, const std::string& text) {
    return {name, composers, [name, text](Report& r) { r.box(name, text); }};
}

const unsigned kMetars = kMetar | kSpeci;
const unsigned kAll = kSynop | kMetars;

std::vector<Input> inputs() {
    std::vector<Input> in = {
        // The header and the date.
        box("Combo5", kSynop | kMetar, "SYN & MET"),
        box("Text1", kSynop | kReduced | kMetar, "09"),
        box("txt1", kMetar | kSpeci, "0625"),
        box("Text48", kSynop, "21"),
        box("TXTYEARmi", kSynop | kReduced, "2010"),
        box("TXTMONTHMI", kSynop | kReduced, "04"),
        box("TXTDAYmi", kAll | kReduced, "15"),
        box("TXTYEARsh", kSynop | kReduced, "1388"),
        box("TXTMONTHSH", kSynop | kReduced, "01"),
        box("TXTDAYsh", kSynop | kReduced, "25"),
        // Wind and visibility.
        box("Text2", kAll, "280"),
        box("Text3", kAll, "06"),
        box("TXTGUSTY", kMetars, "15"),
        box("Text40", kMetars, "240"),
        box("Text39", kMetars, "300"),
        box("Text4", kAll, "9000"),
        box("TxtVM", kMetars, "1200"),
        box("CMbMAX", kMetars, "NE"),
        // Clouds.
        box("Text5", kAll, "7"),
        box("Text12", kAll, "300"),
        box("Text6", kAll, "4"),
        box("Text7", kAll, "900"),
        box("Combo1", kAll, "CB     3"),
        box("Text8", kAll, "4"),
        box("Text9", kAll, "1500"),
        box("Combo2", kAll, "CU     2"),
        box("Text10", kAll, "2"),
        box("Text11", kAll, "2400"),
        box("Combo3", kAll, "ST     6"),
        box("Text17", kAll, "3"),
        box("Text16", kAll, "2700"),
        box("Combo6", kAll, "AS     2"),
        box("Text23", kAll, "2"),
        box("Text22", kAll, "6600"),
        box("Combo9", kSynop | kMetar, "       0"),
        box("Text49", kSynop, "4"),
        box("txtmin", kSynop, "900"),
        box("Combo4", kSynop, "SC     5"),
        box("Txt_NLC", kMetars, "2LC"),
        // The readings, what is worked out from them, and what the station reads beside them: a
        // reading given again at its value changes no box worked out from it.
        box("Text27", kAll, "12.8"),
        box("Text28", kAll, "8.1"),
        box("Text13", kAll, "14.20"),
        box("Text14", kAll, "878.40"),
        // The barograph's box, at a station that reads a barometer: what is worked out goes with
        // it, and the METAR asks whether it goes without.
        {"Text41", kAll,
         [](Report& r) {
             r.box("Text41", "875.4");
             r.host.answerNext(mb::Yes);
         }},
        box("txtt12", kAll, "17.60"),
        box("Text29", kAll, "4.5"),
        box("Text19", kMetars, "1013.1"),
        box("Text20", kMetars, "29.95"),
        box("Text31", kSynop | kMetars, "60.2"),
        box("Text18", kSynop, "875.9"),
        box("Text21", kSynop, "1013.1"),
        box("Text24", kSynop, "1530.2"),
        // The tendency, the extremes, the precipitation and the ground.
        box("Text38", kSynop, "2"),
        box("Text25", kSynop, "1.8"),
        box("Text59", kSynop, "3.8"),
        box("Text60", kSynop, "18.9"),
        box("txtpast6", kSynop, "3.0"),
        box("Text53", kSynop, "4.0"),
        box("Text68", kSynop, "1.7"),
        box("Text69", kSynop, "2"),
        box("Text66", kSynop, "3.6"),
        box("Txttimesun", kSynop | kReduced, "6.8"),
        box("Text71", kSynop, "1900"),
        box("Txtmaxwind", kSynop | kReduced, "28018"),
        box("Txttond", kSynop | kReduced, "28030"),
        box("TXT_QNT", kSynop, "12"),
        box("Text32", kSynop, "12.6"),
        box("Text33", kSynop, "11.8"),
        box("Text34", kSynop, "11.0"),
        box("Text35", kSynop, "10.4"),
        box("Text36", kSynop, "9.9"),
        box("Text37", kSynop, "3.5"),
        // The METAR button, whose state says whether the reduced record opens the save.
        {"Command4_enabled", kReduced, [](Report& r) { r.k().Command4.setEnabled(false); }},
    };
    // The station's settings.
    auto setting = [](const std::string& name, unsigned composers, const std::string& text) {
        return Input{"FrmOption_" + name, composers, [name, text](Report& r) {
                         auto& o = r.app.form<shell::FrmOption>();
                         dynamic_cast<TextControl*>(o.findControl(name))->setText(text);
                     }};
    };
    for (Input i :
         {setting("Combo1", kSynop | kReduced, std::string(words::kStationType18h)),
          setting("NUMCOD", kSynop | kReduced, "40755"), setting("Combo2", kSynop, ""),
          setting("Txth", kAll, "1210"), setting("txttabesh", kSynop, "2"), setting("txtq1", kAll, "36"),
          setting("txtq2", kAll, "12"), setting("txtci", kAll, "0.3"), setting("txtPsang", kAll, "2"),
          setting("TXTCOD", kMetars, "OIIE"), setting("txthmin", kMetars, "300")})
        in.push_back(i);
    // The slots of the coded-group store that no run writes: the hour's, the observer's, the
    // ground picker's.
    auto slot = [](const std::string& name, unsigned composers, const std::string& text) {
        return Input{"FrmCode_" + name, composers, [name, text](Report& r) {
                         dynamic_cast<TextControl*>(r.code().findControl(name))->setText(text);
                     }};
    };
    for (Input i :
         {slot("Text87", kSynop, "90650"), slot("Text88", kSynop, "   "), slot("Text7", kSynop, "1"),
          slot("Text34", kSynop, "28006"), slot("Text91", kSynop, "30021"), slot("Text95", kReduced, "55120"),
          slot("TXTAUTO", kMetars, "AUTO"), slot("Text5", kMetars, "R29/1200"),
          slot("Text1", kMetars, "WS R29")})
        in.push_back(i);
    // The picks, as their pickers leave them.
    auto pick = [](const std::string& name, unsigned composers, PickerMode mode, observation::SlotWrite w) {
        return Input{"pick_" + name, composers,
                     [mode, w](Report& r) { observation::fillSlot(r.app, mode, w); }};
    };
    const std::string ww = "wmo/WeatherSymbol_WMO_PresentWeather_ww_";
    for (Input i :
         {pick("ww", kSynop, PickerMode::SynopWw, {.picture = ww + "63", .record = "63", .code = 63}),
          pick("W1", kSynop, PickerMode::W1,
               {.picture = "wmo/WeatherSymbol_WMO_PastWeather_W_8", .record = "8", .group = "76382"}),
          pick("W2", kSynop, PickerMode::W2,
               {.picture = "wmo/WeatherSymbol_WMO_PastWeather_W_5", .record = "5", .group = "76165"}),
          pick("first", kMetars, PickerMode::FirstMetar,
               {.picture = ww + "63", .record = "RA", .group = "RA", .code = 63}),
          pick("second", kMetars, PickerMode::SecondMetar,
               {.picture = ww + "10", .record = "BR", .group = "BR", .code = 10}),
          pick("recent", kMetars, PickerMode::RecentMetar,
               {.picture = ww + "95", .record = "RETS", .group = "RETS", .code = 95})})
        in.push_back(i);
    in.push_back({"pick_ground", kSynop, [](Report& r) {
                      observation::fillGroundSlot(r.app, {.EE1 = "",
                                                          .SS1 = "",
                                                          .record = "1",
                                                          .group3 = "31021",
                                                          .group4 = "     ",
                                                          .picture = pickers::groundPicture(false, 1)});
                  }});
    // What the program keeps beside the boxes: the humidity mode, the figures the SYNOP keeps,
    // the code of the METAR's weather pick, the vicinity chosen in its list.
    in.push_back({"humidityMode", kAll, [](Report& r) { r.members().VAR_INVERS = 1; }});
    for (auto [name, figure] :
         std::initializer_list<std::pair<const char*, std::string observation::FrmKashfMembers::*>>{
             {"sn", &observation::FrmKashfMembers::sn},
             {"tg", &observation::FrmKashfMembers::tg},
             {"ssss", &observation::FrmKashfMembers::ssss},
             {"tt1", &observation::FrmKashfMembers::tt1},
             {"tt2", &observation::FrmKashfMembers::tt2},
             {"tt3", &observation::FrmKashfMembers::tt3}}) {
        auto f = figure;
        in.push_back({std::string("figure_") + name, kSynop, [f](Report& r) { r.members().*f = "9"; }});
    }
    // The lowest cloud base the METAR works out and writes, which the SYNOP pressed before it
    // took as the box held it, none of the layers it looks at having a base.
    in.push_back({"lowestBase_byTheMetar", kSynop, [](Report& r) { r.metarPressed(); },
                  [](Report& r) {
                      r.box("Combo5", "SYN & MET");
                      r.secondLowLayerAlone();
                  },
                  true});
    // The lowest base as the box holds it, where no layer gives one: above 1500 m the sky is
    // reported as without significant cloud.
    in.push_back({"lowestBase_kept", kMetars, [](Report& r) { r.box("TEXTMIN", "2000"); },
                  [](Report& r) { r.noLayerWithABase(); }});
    in.push_back({"vicinity", kMetars, [](Report& r) {
                      pickers::FrmFeali::members(r.app).vicinity = "VCSH";
                      observation::fillSlot(r.app, PickerMode::FirstMetar,
                                            {.record = "VCSH", .group = "VCSH"});
                      r.k().LabVC.setVisible(true);
                  }});
    return in;
}

std::vector<Row> rows() {
    std::vector<Row> all;
    for (Composer c : {kSynop, kReduced, kMetar, kSpeci})
        for (const Input& i : inputs())
            if (i.composers & c) all.push_back({c, i});
    return all;
}

class ComposerInputs : public ::testing::TestWithParam<Row> {};

TEST_P(ComposerInputs, AChangeAfterThePressWithdrawsAndThePressAgainGivesWhatItGives) {
    const Row& row = GetParam();
    // The report pressed, then changed.
    auto change = [&](Report& r) {
        if (row.input.pressed)
            row.input.change(r);
        else
            r.ui.run([&] { row.input.change(r); });
    };
    auto changed = std::make_unique<Report>(row.composer);
    changed->open();
    if (row.input.before) row.input.before(*changed);
    changed->pressed();
    ASSERT_NE(changed->made(), "") << changed->dialogText();
    // The observer goes to the box to change (the remarks, which no composer reads, stand for
    // it): the button gets the focus afresh at the next press.
    changed->leaveTheButton();
    change(*changed);
    EXPECT_EQ(changed->made(), "") << "the output stands on what changed";
    changed->pressed();

    // The same report with the change from the start.
    auto fresh = std::make_unique<Report>(row.composer);
    fresh->open();
    if (row.input.before) row.input.before(*fresh);
    fresh->leaveTheButton();
    change(*fresh);
    fresh->pressed();
    EXPECT_EQ(changed->outcome(), fresh->outcome());
}

INSTANTIATE_TEST_SUITE_P(Every, ComposerInputs, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return nameOf(info.param); });

// The rain box, which no composer reads, left by the click on the save: its leave writes the
// six-hour sum the SYNOP reads, in the save's own event. The save reads its messages against
// their inputs before it stores anything.
TEST(SaveComparesForItself, AChangeInTheEventOfThePressStoresNothingOld) {
    Report r(kSynop);
    r.open();
    r.pressed();
    ASSERT_NE(r.made(), "");
    r.ui.pick(r.k().Combo7, 0);
    ASSERT_TRUE(r.k().ZAKHIREH.enabled());
    const std::string past6 = r.k().txtpast6.text();
    r.ui.run([&] { r.k().Text50.setVisible(true); });
    r.ui.type(r.k().Text50, "4");
    ASSERT_NE(r.made(), "") << "the rain box is no input";
    r.ui.click(r.k().ZAKHIREH);
    ASSERT_NE(r.k().txtpast6.text(), past6) << "the leave wrote the sum";
    EXPECT_EQ(r.dialogText(), observation::msg::pressComposerAgain({"كد  سينوپ"}, false));
    EXPECT_TRUE(r.app.isLoaded<FrmKashf>());
}

}  // namespace
