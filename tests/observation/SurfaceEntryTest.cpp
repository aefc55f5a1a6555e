// The evaporation pan, the snow depths, the radiation and the sunshine typed into the entry
// window: the water balance both ways, the plausibility of the pan temperatures and of the
// evaporation, the state of ground a snow depth needs, the Enter chains.
#include <gtest/gtest.h>

#include "WindEntryFixture.h"
#include "observation/EntryBoxes.h"
#include "observation/messages_surface.h"
#include "pickers/FrmZamin.h"

namespace {

using namespace windtest;
namespace msg = observation::surfacemsg;
namespace entry = observation::entry;

class SurfaceEntry : public ElementEntry {
protected:
    // The report of 06 UTC, whose frames hold the pan, the ground and the snow.
    FrmKashf& openMorning() {
        FrmKashf& f = open("SYNOP    ", "06");
        ui.run([&] {
            station().txtmaxm9.setText("20");
            station().txtmax9.setText("10");
            station().txtmax5.setText("25");
            station().txtmin5.setText("-10");
        });
        return f;
    }
    void setBoxes(std::initializer_list<std::pair<TextBox*, const char*>> texts) {
        ui.run([&] {
            for (const auto& [box, text] : texts) box->setText(text);
        });
    }
    void pickGroundState(bool snow, int digit) {
        ui.run([&] {
            auto& z = app.form<pickers::FrmZamin>();
            snow ? z.ChooseSnowGroundState(digit) : z.ChooseGroundState(digit);
        });
    }
};

TEST_F(SurfaceEntry, WaterAndEvaporationDeriveEachOther) {
    FrmKashf& k = openMorning();
    const struct {
        const char* rain;  // 06 to 06
        bool water;        // typed into the water box, else into the evaporation box
        const char* typed;
        const char* other;  // what the other box shows then
        const char* message;
    } cases[] = {
        {"TR", true, "1143", "1", ""},
        {"TR", true, "114", "0.1", ""},
        {"2.5", true, "-1000", "1.6", ""},
        {"2.5", false, "4", "1714", ""},
        {"3", false, "2", "-1143", ""},  // the evaporation typed is not negative
        {"0", true, "-2000", "-1.8", msg::kWaterGivesNegativeEvaporation},
        {"0", false, "-1", "-1143", msg::kNegativeEvaporation},
        {"0", true, "114839", "100.5", ""},  // longer than the evaporation may be typed
        {"", true, "1143", "", ""},          // no rain sum yet: nothing derived
        {"", false, "4", "", ""},
        {"0", true, "-", "", ""},
        {"0", true, ".", "", ""},
    };
    for (const auto& c : cases) {
        closeError();
        setBoxes({{&k.Text53, c.rain}, {&k.Text65, ""}, {&k.Text66, ""}});
        TextBox& typedInto = c.water ? k.Text65 : k.Text66;
        TextBox& other = c.water ? k.Text66 : k.Text65;
        ui.focus(typedInto);
        // A negative evaporation may be reported before the last figure: the observer
        // closes the message and types on.
        for (char ch : std::string(c.typed)) {
            closeError();
            ui.type(std::string(1, ch));
        }
        EXPECT_EQ(typedInto.text(), c.typed) << c.rain << " " << c.typed;
        EXPECT_EQ(other.text(), c.other) << c.rain << " " << c.typed;
        EXPECT_EQ(error(), c.message) << c.rain << " " << c.typed;
        EXPECT_TRUE(focusedOn(typedInto)) << c.rain << " " << c.typed;
    }
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(SurfaceEntry, EmptyAndNotMeasuredGoForBothPanBoxes) {
    FrmKashf& k = openMorning();
    // "/" in either box: both "/", on to the wind run.
    for (TextBox* b : {&k.Text65, &k.Text66}) {
        setBoxes({{&k.Text53, "0"}, {&k.Text65, ""}, {&k.Text66, ""}});
        ui.type(*b, "/");
        EXPECT_EQ(k.Text65.text(), "/") << b->name();
        EXPECT_EQ(k.Text66.text(), "/") << b->name();
        EXPECT_TRUE(focusedOn(k.Text67)) << b->name();
    }
    // Emptying the evaporation empties the water.
    setBoxes({{&k.Text53, "0"}, {&k.Text65, ""}, {&k.Text66, ""}});
    ui.type(k.Text66, "5");
    EXPECT_EQ(k.Text65.text(), "5713");
    ui.backspace();
    EXPECT_EQ(k.Text66.text(), "");
    EXPECT_EQ(k.Text65.text(), "");
    EXPECT_EQ(error(), "");
}

// Without the 24-hour rain the pan boxes are "/" by rule. The observer typing on at speed is
// told so, and nothing he typed for them lands in the wind run or the remarks.
TEST_F(SurfaceEntry, PanBoxesSkippedForTheRainSayWhyAndKeepTheKeysTypedForThem) {
    FrmKashf& k = openMorning();
    for (TextBox* b : {&k.Text65, &k.Text66}) {
        SCOPED_TRACE(b->name());
        closeError();
        setBoxes({{&k.Text53, "/"}, {&k.Text65, ""}, {&k.Text66, ""}, {&k.Text67, ""}, {&k.Text74, ""}});
        ui.focus(*b);
        ui.type("200\n1.2\n");
        EXPECT_EQ(k.Text65.text(), "/");
        EXPECT_EQ(k.Text66.text(), "/");
        EXPECT_EQ(k.Text67.text(), "");
        EXPECT_EQ(k.Text74.text(), "");
        EXPECT_TRUE(focusedOn(*b));
        EXPECT_EQ(error(), msg::kPanSkippedForRain);
        EXPECT_TRUE(host.messages().empty());
        // What was typed on at the notice was taken by nothing; once the typing has stopped
        // and it is read, it closes, and Enter goes on past the skipped boxes.
        ui.advance(platform::forms::keys::kTypingStoppedMs);
        ui.enter();
        EXPECT_EQ(error(), "");
        ui.enter();
        EXPECT_TRUE(focusedOn(k.Text67));
        ui.type("350\n");
        EXPECT_EQ(k.Text67.text(), "350");
        EXPECT_TRUE(focusedOn(k.Text74));
    }
    // "/" typed by the observer himself is no skip to tell: on to the wind run.
    closeError();
    setBoxes({{&k.Text53, "/"}, {&k.Text65, ""}, {&k.Text66, ""}});
    ui.type(k.Text66, "/");
    EXPECT_EQ(k.Text65.text(), "/");
    EXPECT_TRUE(focusedOn(k.Text67));
    EXPECT_EQ(error(), "");
}

TEST_F(SurfaceEntry, PanBoxesRefuseWhatIsNoNumber) {
    FrmKashf& k = openMorning();
    const struct {
        TextBox* box;
        const char* typed;
        const char* message;
    } cases[] = {
        {&k.Text65, ".5", msg::kCheckPanWater},  // a point starts only the evaporation
        {&k.Text65, "5a", msg::kCheckPanWater},    {&k.Text66, "1.2.", msg::kCheckPanWater},
        {&k.Text66, "1ْ", msg::kCheckPanWater},     {&k.Text67, "1.", msg::kCheckWindRun},
        {&k.Text67, "12345a", msg::kCheckWindRun}, {&k.Text67, "///", msg::kCheckWindRun},
    };
    for (const auto& c : cases) {
        closeError();
        setBoxes({{&k.Text53, "0"}, {&k.Text65, ""}, {&k.Text66, ""}, {&k.Text67, ""}});
        ui.type(*c.box, c.typed);
        EXPECT_EQ(error(), c.message) << c.box->name() << " " << c.typed;
        EXPECT_EQ(c.box->text(), "") << c.typed;
        EXPECT_TRUE(focusedOn(*c.box)) << c.typed;
        if (c.box != &k.Text67) {
            EXPECT_EQ(k.Text65.text(), "") << c.typed;  // the partner with it
            EXPECT_EQ(k.Text66.text(), "") << c.typed;
        }
    }
    closeError();
    for (const char* standing : {".5", "-"}) {
        setBoxes({{&k.Text53, ""}, {&k.Text66, ""}});
        ui.type(k.Text66, standing);
        EXPECT_EQ(k.Text66.text(), standing);
    }
    for (const char* standing : {"//", ".", "123456"}) {
        setBoxes({{&k.Text67, ""}});
        ui.type(k.Text67, standing);
        EXPECT_EQ(k.Text67.text(), standing);
    }
    EXPECT_EQ(error(), "");
}

TEST_F(SurfaceEntry, PanWaterTemperaturesWhenLeft) {
    FrmKashf& k = openMorning();
    const struct {
        TextBox* box;
        const char* lowest;  // Text63 before Text64 is typed
        const char* typed;
        int answer;  // 0: no question
        const char* left;
        const char* message;
    } cases[] = {
        {&k.Text63, "", "-3", mb::Yes, "-3", ""},
        {&k.Text63, "", "-3.1", 0, "", msg::kPanTemperatureOutOfRange},
        {&k.Text63, "", "40", mb::Yes, "40", ""},
        {&k.Text63, "", "40.5", 0, "", msg::kPanTemperatureOutOfRange},
        {&k.Text63, "", "0.5", mb::No, "", ""},
        {&k.Text63, "", "12", 0, "12", ""},
        {&k.Text63, "", "/", 0, "/", ""},
        {&k.Text64, "0", "0.5", 0, "", msg::kPanTemperatureOutOfRange},
        {&k.Text64, "0", "1", 0, "1", ""},
        {&k.Text64, "12", "35", mb::Yes, "35", ""},
        {&k.Text64, "12", "10", 0, "", msg::kLowestAboveHighest},
        {&k.Text64, "12", "35", mb::No, "", msg::kLowestAboveHighest},  // the emptied box counts 0
        {&k.Text64, "/", "20", 0, "20", ""},
    };
    for (const auto& c : cases) {
        closeError();
        host.clearLog();
        setBoxes({{&k.Text63, c.lowest}, {&k.Text64, ""}});
        if (c.answer) host.answerNext(c.answer);
        ui.type(*c.box, c.typed);
        ui.focus(k.Text74);
        EXPECT_EQ(c.box->text(), c.left) << c.box->name() << " " << c.typed;
        EXPECT_EQ(error(), c.message) << c.box->name() << " " << c.typed;
        if (c.answer) {
            EXPECT_EQ(host.messages(), std::vector<std::string>{msg::kConfirmPanTemperature}) << c.typed;
        } else {
            EXPECT_TRUE(host.messages().empty()) << c.typed;
        }
        const bool back = *c.message || c.answer == mb::No;
        EXPECT_TRUE(focusedOn(back ? static_cast<Control&>(*c.box) : k.Text74))
            << c.box->name() << " " << c.typed;
    }

    // The highest before the lowest: emptied, the lowest asked for.
    closeError();
    setBoxes({{&k.Text63, ""}, {&k.Text64, ""}});
    ui.type(k.Text64, "20");
    ui.focus(k.Text74);
    EXPECT_EQ(error(), msg::kEnterLowestPanTemperature);
    EXPECT_EQ(k.Text64.text(), "");
    EXPECT_TRUE(focusedOn(k.Text63));
}

TEST_F(SurfaceEntry, EachPanBoxLooksAtTheOneBeforeAgain) {
    FrmKashf& k = openMorning();
    const struct {
        TextBox* before;
        const char* value;
        TextBox* entered;
        const char* question;  // nullptr: none
    } cases[] = {
        {&k.Text68, "30", &k.Text63, msg::kConfirmGroundMinimumAgain},  // the station's normal 25
        {&k.Text68, "-11", &k.Text63, msg::kConfirmGroundMinimumAgain},
        {&k.Text68, "25", &k.Text63, nullptr},
        {&k.Text68, "/", &k.Text63, nullptr},
        {&k.Text63, "21", &k.Text64, msg::kConfirmPanTemperatureAgain},
        {&k.Text63, "-1.5", &k.Text64, msg::kConfirmPanTemperatureAgain},
        {&k.Text63, "20", &k.Text64, nullptr},
        {&k.Text64, "26", &k.Text65, msg::kConfirmPanTemperatureAgain},
        {&k.Text64, "4", &k.Text65, msg::kConfirmPanTemperatureAgain},
        {&k.Text64, "25", &k.Text65, nullptr},
    };
    for (const auto& c : cases) {
        for (int answer : {mb::Yes, mb::No}) {
            host.clearLog();
            ui.focus(k.Text74);
            // Typed anew for each answer: a Yes stands for its value while the box keeps it.
            setBoxes({{c.before, ""}});
            setBoxes({{c.before, c.value}});
            if (c.question) host.answerNext(answer);
            ui.focus(*c.entered);
            const std::string what = c.entered->name() + " " + c.value;
            if (!c.question) {
                EXPECT_TRUE(host.messages().empty()) << what;
                EXPECT_TRUE(focusedOn(*c.entered)) << what;
                break;
            }
            EXPECT_EQ(host.messages(), std::vector<std::string>{c.question}) << what;
            EXPECT_EQ(c.before->text(), answer == mb::Yes ? c.value : "") << what;
            EXPECT_TRUE(focusedOn(answer == mb::Yes ? *c.entered : *c.before)) << what;
        }
    }
    EXPECT_EQ(error(), "");
}

TEST_F(SurfaceEntry, EvaporationAgainstTheStationsLimits) {
    FrmKashf& k = openMorning();  // normal maximum 10 mm, absolute 20 mm
    const struct {
        const char* typed;
        int answer;
        const char* left;
        const char* message;
    } cases[] = {
        {"10", 0, "10", ""},
        {"15", mb::Yes, "15", ""},
        {"15", mb::No, "", ""},
        {"20", mb::Yes, "20", ""},
        {"20.1", 0, "", msg::kEvaporationOutOfRange},
        {"-1", 0, "-1", ""},  // reported while typed, not here
    };
    for (const auto& c : cases) {
        closeError();
        host.clearLog();
        setBoxes({{&k.Text53, ""}, {&k.Text65, ""}, {&k.Text66, ""}});
        ui.type(k.Text66, c.typed);
        ui.run([&] { k.Text65.setText("999"); });  // water typed before: goes with a refusal
        if (c.answer) host.answerNext(c.answer);
        ui.focus(k.Text74);
        EXPECT_EQ(k.Text66.text(), c.left) << c.typed;
        EXPECT_EQ(k.Text65.text(), *c.left ? "999" : "") << c.typed;
        EXPECT_EQ(error(), c.message) << c.typed;
        EXPECT_EQ(host.messages().size(), c.answer ? 1u : 0u) << c.typed;
        if (c.answer) {
            EXPECT_EQ(host.messages().front(), msg::kConfirmEvaporation);
        }
    }
}

TEST_F(SurfaceEntry, EnterChainThroughThePan) {
    FrmKashf& k = openMorning();
    ui.run([&] { k.Text53.setText("2.5"); });
    ui.focus(k.Text63);
    EXPECT_EQ(k.Text63.backColor(), entry::kFocused);
    ui.type("12\n");
    EXPECT_TRUE(focusedOn(k.Text64));
    EXPECT_EQ(k.Text63.backColor(), entry::kAtRest);
    ui.type("18\n");
    EXPECT_TRUE(focusedOn(k.Text65));
    ui.enter();  // no water typed: the evaporation is typed
    EXPECT_TRUE(focusedOn(k.Text66));
    ui.type("4\n");
    EXPECT_EQ(k.Text65.text(), "1714");
    EXPECT_TRUE(focusedOn(k.Text67));
    ui.type("350\n");
    EXPECT_TRUE(focusedOn(k.Text74));

    // With the water typed the evaporation is passed by.
    ui.run([&] { k.Text65.setText(""); });
    ui.type(k.Text65, "-1000\n");
    EXPECT_EQ(k.Text66.text(), "1.6");
    EXPECT_TRUE(focusedOn(k.Text67));
    EXPECT_EQ(error(), "");
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(SurfaceEntry, SnowDepthNeedsAStateOfGroundWithSnow) {
    FrmKashf& k = openMorning();
    ui.run([&] { k.Text68.setText("5"); });
    // No state picked yet, then a state without snow: the depth goes, the state is asked for and
    // the observer goes on; no depth is typed without it.
    for (const char* refusal : {msg::kPickGroundState, msg::kGroundStateWithoutSnow}) {
        if (refusal == msg::kGroundStateWithoutSnow) pickGroundState(false, 3);
        for (TextBox* b : {&k.Text69, &k.Text70}) {
            closeError();
            ui.focus(k.Text74);
            ui.run([&] { b->setText("15"); });
            ui.selectAll(*b);
            ui.focus(*b);
            EXPECT_EQ(error(), refusal) << b->name();
            EXPECT_EQ(b->text(), "") << b->name();
            EXPECT_TRUE(focusedOn(*b)) << b->name();
            closeError();
            ui.type("15");
            EXPECT_EQ(error(), refusal) << b->name();
            EXPECT_EQ(b->text(), "") << b->name();
        }
    }
    closeError();

    // A state with snow: the depths are taken, Enter leads on to the pan.
    pickGroundState(true, 4);
    EXPECT_TRUE(focusedOn(k.Text69));
    EXPECT_EQ(error(), "");
    ui.type("15\n");
    EXPECT_TRUE(focusedOn(k.Text70));
    ui.type("3\n");
    EXPECT_EQ(k.Text69.text(), "15");
    EXPECT_EQ(k.Text70.text(), "3");
    EXPECT_TRUE(focusedOn(k.Text63));
    EXPECT_EQ(error(), "");
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(SurfaceEntry, TotalSnowWithoutAGroundMinimumIsNotTested) {
    FrmKashf& k = openMorning();
    for (const char* ground : {"", "/"}) {
        closeError();
        ui.focus(k.Text74);
        ui.run([&] { k.Text68.setText(ground), k.Text69.setText("15"); });
        ui.select(k.Text69, 0, 0);
        ui.focus(k.Text69);
        EXPECT_EQ(k.Text69.text(), "15") << ground;  // not even the selection taken
        EXPECT_TRUE(focusedOn(k.Text69)) << ground;
        EXPECT_EQ(error(), "") << ground;
        // The fresh snow makes its test all the same.
        ui.focus(k.Text70);
        EXPECT_EQ(error(), msg::kPickGroundState) << ground;
        EXPECT_TRUE(focusedOn(k.Text70)) << ground;
    }
}

TEST_F(SurfaceEntry, TotalSnowAsksAboutTheGroundMinimumAgain) {
    FrmKashf& k = openMorning();
    pickGroundState(true, 4);
    ui.focus(k.Text74);
    for (int answer : {mb::Yes, mb::No}) {
        host.clearLog();
        // Typed anew for each answer: a Yes stands for its value while the box keeps it.
        ui.run([&] { k.Text68.setText(""); });
        ui.run([&] { k.Text68.setText("30"); });
        host.answerNext(answer);
        ui.focus(k.Text69);
        EXPECT_EQ(host.messages(), std::vector<std::string>{msg::kConfirmGroundMinimumAgain});
        EXPECT_EQ(k.Text68.text(), answer == mb::Yes ? "30" : "");
        EXPECT_TRUE(focusedOn(answer == mb::Yes ? k.Text69 : k.Text68));
        ui.focus(k.Text74);
    }
    host.clearLog();
    ui.run([&] { k.Text68.setText("25"); });
    ui.focus(k.Text69);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(error(), "");
}

TEST_F(SurfaceEntry, SnowAndRadiationTakeWholeFigures) {
    FrmKashf& k = openMorning();
    pickGroundState(true, 4);
    ui.run([&] { k.Frame10.setVisible(true); });
    const struct {
        TextBox* box;
        const char* typed;
        const char* held;  // nullptr: refused with the message
        const char* message;
    } cases[] = {
        {&k.Text69, "//", "//", ""},
        {&k.Text69, "998", "998", ""},
        {&k.Text69, "9981", "998", ""},
        {&k.Text69, "///", nullptr, msg::kCheckSnow},
        {&k.Text70, "1/", nullptr, msg::kCheckSnow},
        {&k.Text70, "/5", nullptr, msg::kCheckSnow},
        {&k.Text70, "a", nullptr, msg::kCheckSnow},
        {&k.Text71, "12345", "12345", ""},
        {&k.Text72, "123456", "12345", ""},
        {&k.Text73, "//", "//", ""},
        {&k.Text71, "///", nullptr, msg::kCheckRadiation},
        {&k.Text72, "12a", nullptr, msg::kCheckRadiation},
        {&k.Text73, "1.5", nullptr, msg::kCheckRadiation},
    };
    for (const auto& c : cases) {
        closeError();
        ui.run([&] { c.box->setText(""); });
        ui.type(*c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.held ? c.held : "") << c.box->name() << " " << c.typed;
        EXPECT_EQ(error(), c.message) << c.box->name() << " " << c.typed;
        EXPECT_TRUE(focusedOn(*c.box)) << c.typed;
    }
}

TEST_F(SurfaceEntry, RadiationAndSunshineAt18) {
    FrmKashf& k = open("SYNOP    ", "18");
    ASSERT_TRUE(k.Frame10.visible());
    ui.focus(k.Text71);
    ui.type("1500\n");
    EXPECT_TRUE(focusedOn(k.Text72));
    ui.type("600\n");
    EXPECT_TRUE(focusedOn(k.Text73));
    ui.type("300\n");
    EXPECT_TRUE(focusedOn(k.Txttimesun));
    ui.type("19\n");  // Enter does not judge it; leaving does
    EXPECT_EQ(error(), msg::kReenterSunshine);
    EXPECT_EQ(k.Txttimesun.text(), "");
    EXPECT_TRUE(focusedOn(k.Txttimesun));

    const struct {
        const char* typed;
        bool stands;
    } cases[] = {{"0", true},     {"18", true},  {"12.5", true}, {"/", true},    {"//", true}, {"", true},
                 {"18.5", false}, {"-1", false}, {"abc", false}, {"12a", false}, {".", false}};
    for (const auto& c : cases) {
        closeError();
        ui.run([&] { k.Txttimesun.setText(""); });
        ui.type(k.Txttimesun, c.typed);
        ui.focus(k.Text74);
        EXPECT_EQ(k.Txttimesun.text(), c.stands ? c.typed : "") << c.typed;
        EXPECT_EQ(error(), c.stands ? "" : msg::kReenterSunshine) << c.typed;
        EXPECT_TRUE(focusedOn(c.stands ? static_cast<Control&>(k.Text74) : k.Txttimesun)) << c.typed;
    }
    closeError();

    // The sunshine and a radiation box keep their text when entered, selected whole.
    ui.run([&] { k.Txttimesun.setText("9"); });
    ui.focus(k.Txttimesun);
    EXPECT_EQ(k.Txttimesun.text(), "9");
    EXPECT_EQ(k.Text71.text(), "1500");
    ui.select(k.Text71, 0, 0);
    ui.focus(k.Text71);
    EXPECT_EQ(k.Text71.text(), "1500");
    EXPECT_EQ(k.Text71.selText(), "1500");
    EXPECT_EQ(k.Txttimesun.backColor(), entry::kAtRest);
}

}  // namespace
