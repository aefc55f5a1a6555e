// The maximum and vertical visibility and the directions of the minimum and maximum
// visibility typed into the entry window.
#include <gtest/gtest.h>

#include "WindEntryFixture.h"
#include "observation/EntryBoxes.h"
#include "observation/messages_wind.h"

namespace {

using namespace windtest;
namespace msg = observation::windmsg;
namespace entry = observation::entry;

class VisibilityEntry : public ElementEntry {
protected:
    // A METAR with wind, prevailing and minimum visibility typed and the minimum's
    // direction chosen.
    FrmKashf& openMetar(const char* minimum = "1500", const char* direction = "N") {
        FrmKashf& f = open("METAR    ");
        ui.run([&] {
            f.Text2.setText("270"), f.Text3.setText("05"), f.Text4.setText("8000");
            f.TxtVM.setText(minimum), f.CMbMAX.setText(direction);
        });
        return f;
    }
    // The plain message boxes shown (OK only, the program's title), in order.
    std::vector<std::string> notices() {
        std::vector<std::string> out;
        for (const auto& s : host.shown()) {
            if (s.kind != platform::forms::testing::Shown::Message) continue;
            EXPECT_EQ(s.buttons, mb::OKOnly) << s.text;
            EXPECT_EQ(s.title, app.title) << s.text;
            out.push_back(s.text);
        }
        return out;
    }
};

TEST_F(VisibilityEntry, MaximumVisibilityFollowsTheMinimumsDirection) {
    FrmKashf& k = openMetar("1500", "");
    ui.type(k.Text26, "8");
    EXPECT_EQ(notices(), std::vector<std::string>{msg::kChooseMinVisibilityDirection});
    EXPECT_EQ(k.Text26.text(), "");
    EXPECT_TRUE(focusedOn(k.CMbMAX));
    EXPECT_EQ(k.Text26.backColor(), entry::kMetarAtRest);
    EXPECT_EQ(error(), "");
}

TEST_F(VisibilityEntry, MaximumVisibilityInMetresAboveTheMinimum) {
    FrmKashf& k = openMetar();
    const struct {
        const char* minimum;
        const char* typed;
        int answer;  // 0: no question
        const char* result;
        const char* message;  // in the message dialog
    } cases[] = {
        {"1500", "8", 0, "8000", ""},
        {"1500", "1", 0, "", msg::kCheckMaxVisibility},    // 1000, below the minimum
        {"1500", "1.5", 0, "", msg::kCheckMaxVisibility},  // equal to it
        {"1500", "25", mb::Yes, "25000", ""},
        {"1500", "25", mb::No, "", ""},
        {"1500", "33", mb::Yes, "33000", ""},  // no 5-km step
        {"1500", "3000", 0, "", msg::kCheckMaxVisibility},
        {"1500", "2999", 0, "2999", ""},
        {"1500", "050", 0, "", msg::kCheckMaxVisibility},  // 50, no question, then compared
        {"", "050", 0, "50", ""},                          // no minimum: nothing to compare
        {"", "0", mb::Yes, "0", ""},
    };
    for (const auto& c : cases) {
        closeError();
        host.clearLog();
        if (c.answer) host.answerNext(c.answer);
        ui.run([&] { k.TxtVM.setText(c.minimum), k.Text26.setText(""); });
        ui.type(k.Text26, c.typed);
        ui.focus(k.Text74);
        EXPECT_EQ(k.Text26.text(), c.result) << c.typed;
        EXPECT_EQ(error(), c.message) << c.typed;
        if (c.answer) {
            EXPECT_EQ(host.messages(), std::vector<std::string>{msg::kConfirmMaxVisibility}) << c.typed;
        } else {
            EXPECT_TRUE(host.messages().empty()) << c.typed;
        }
        const bool backInBox = *c.message || c.answer == mb::No;
        EXPECT_TRUE(focusedOn(backInBox ? static_cast<Control&>(k.Text26) : k.Text74)) << c.typed;
    }
}

TEST_F(VisibilityEntry, MaximumVisibilityTypingAndReturning) {
    FrmKashf& k = openMetar();
    // A second point and the sukun are refused while typed.
    for (const char* typed : {"1..", "1.5.", "1ْ"}) {
        closeError();
        ui.run([&] { k.Text26.setText(""); });
        ui.type(k.Text26, typed);
        EXPECT_EQ(error(), msg::kCheckMaxVisibility) << typed;
        EXPECT_EQ(k.Text26.text(), "") << typed;
        EXPECT_TRUE(focusedOn(k.Text26)) << typed;
    }
    closeError();

    // A value the check wrote passes through again; entered, the box keeps it, selected whole.
    ui.type(k.Text26, "8");
    ui.focus(k.Text74);
    for (int pass = 0; pass < 2; ++pass) {
        ui.selectAll(k.Text26);
        ui.focus(k.Text26);
        ui.focus(k.Text74);
    }
    EXPECT_EQ(k.Text26.text(), "8000");
    ui.select(k.Text26, 0, 0);
    ui.focus(k.Text26);
    EXPECT_EQ(k.Text26.selText(), "8000");
    EXPECT_EQ(k.Text26.backColor(), entry::kFocused);
    EXPECT_EQ(error(), "");
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(VisibilityEntry, VerticalVisibilityAsTyped) {
    FrmKashf& k = openMetar();
    ui.focus(k.Text12);
    EXPECT_EQ(k.Text12.backColor(), entry::kFocused);
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Text12));
    ui.type("30ab");
    EXPECT_EQ(k.Text12.text(), "30ab");
    ui.type("c");  // a fifth character cannot be typed
    EXPECT_EQ(k.Text12.text(), "30ab");
    ui.enter();
    EXPECT_FALSE(focusedOn(k.Text12));
    EXPECT_EQ(k.Text12.backColor(), entry::kAtRest);
    EXPECT_EQ(error(), "");
    ui.focus(k.Text12);
    EXPECT_EQ(k.Text12.selText(), "30ab");  // kept, selected whole
}

TEST_F(VisibilityEntry, DirectionsWrittenInCapitalsWithNorthOrSouthFirst) {
    FrmKashf& k = openMetar();
    ui.run([&] { k.Text26.setText("8000"); });
    const struct {
        const char* typed;
        const char* left;  // nullptr: refused when left
    } cases[] = {{"sw", "SW"}, {"ws", "SW"},    {"en", "NE"},    {"WN", "NW"},    {"e", "E"},
                 {"NE", "NE"}, {"Sw", nullptr}, {"Nw", nullptr}, {"NN", nullptr}, {"", ""}};
    for (ComboBox* box : {&k.CMbMAX, &k.CMbMIN}) {
        for (const auto& c : cases) {
            host.clearLog();
            ui.run([&] { box->setText(""); });
            ui.type(*box, c.typed);
            ui.focus(k.Text74);
            if (c.left) {
                EXPECT_EQ(box->text(), c.left) << box->name() << " " << c.typed;
                EXPECT_TRUE(host.shown().empty()) << box->name() << " " << c.typed;
                EXPECT_EQ(box->backColor(), entry::kMetarAtRest);
            } else {
                EXPECT_EQ(notices(), std::vector<std::string>{msg::kCheckVisibilityDirection})
                    << box->name() << " " << c.typed;
                EXPECT_EQ(box->text(), "") << c.typed;
                EXPECT_TRUE(focusedOn(*box)) << c.typed;
            }
        }
    }
    EXPECT_EQ(error(), "");
}

TEST_F(VisibilityEntry, DirectionNeedsACompassLetterAndItsVisibility) {
    FrmKashf& k = openMetar("1500", "");
    // Not a compass letter: refused at once; without the prevailing visibility as well.
    ui.type(k.CMbMAX, "X");
    EXPECT_EQ(notices(), std::vector<std::string>{msg::kCheckVisibilityDirection});
    EXPECT_EQ(k.CMbMAX.text(), "");
    EXPECT_TRUE(focusedOn(k.CMbMAX));
    host.clearLog();
    ui.run([&] { k.Text4.setText(""); });
    closeError();  // the prevailing visibility left empty says so
    ui.type(k.CMbMAX, "X");
    EXPECT_EQ(notices(),
              (std::vector<std::string>{msg::kCheckVisibilityDirection, msg::kEnterVisibilityForDirection}));
    EXPECT_TRUE(focusedOn(k.Text4));
    ui.type("800");
    ui.focus(k.Text74);

    // With the minimum visibility alone a pick stands, a typed letter does not.
    ui.run([&] { k.Text4.setText(""); });
    closeError();
    host.clearLog();
    ui.pick(k.CMbMAX, "SE");
    EXPECT_EQ(k.CMbMAX.text(), "SE");
    EXPECT_TRUE(host.shown().empty());
    ui.run([&] { k.CMbMAX.setText(""); });
    ui.type(k.CMbMAX, "S");
    EXPECT_EQ(notices(), std::vector<std::string>{msg::kEnterVisibilityForDirection});
    EXPECT_EQ(k.CMbMAX.text(), "");
    EXPECT_TRUE(focusedOn(k.Text4));
    ui.run([&] { k.TxtVM.setText(""); });
    host.clearLog();
    // Picked from the empty prevailing visibility, whose leave says so: that pick goes no
    // further. Read, the pick made again is refused for want of the visibility.
    ui.pick(k.CMbMAX, "SE");
    EXPECT_EQ(error(), msg::kEnterVisibility);
    EXPECT_TRUE(notices().empty());
    closeError();
    EXPECT_TRUE(focusedOn(k.CMbMAX));
    EXPECT_EQ(k.CMbMAX.text(), "");
    ui.pick(k.CMbMAX, "SE");
    EXPECT_EQ(notices(), std::vector<std::string>{msg::kEnterVisibilityForDirection});
    EXPECT_EQ(k.CMbMAX.text(), "");

    // The maximum's direction needs the maximum visibility, typed or picked.
    for (bool picked : {false, true}) {
        closeError();
        ui.focus(k.CMbMIN);
        closeError();  // the prevailing visibility left empty says so
        host.clearLog();
        if (picked)
            ui.pick(k.CMbMIN, "NW");
        else
            ui.type("n");
        EXPECT_EQ(notices(), std::vector<std::string>{msg::kEnterVisibilityForDirection}) << picked;
        EXPECT_EQ(k.CMbMIN.text(), "") << picked;
        EXPECT_TRUE(focusedOn(k.Text26)) << picked;
    }
}

// Asked for, the maximum visibility a minimum calls for lets the observer go on.
TEST_F(VisibilityEntry, MaximumsDirectionAsksForTheMaximumVisibility) {
    FrmKashf& k = openMetar();
    ui.focus(k.CMbMIN);
    EXPECT_EQ(error(), msg::kEnterMaxVisibility);
    EXPECT_TRUE(focusedOn(k.CMbMIN));
    EXPECT_EQ(k.CMbMIN.backColor(), entry::kFocused);
    closeError();
    ui.focus(k.Text74);

    // Without a minimum visibility the maximum may be left out.
    ui.run([&] { k.TxtVM.setText(""); });
    ui.focus(k.CMbMIN);
    EXPECT_TRUE(focusedOn(k.CMbMIN));
    EXPECT_EQ(k.CMbMIN.backColor(), entry::kFocused);
    EXPECT_EQ(error(), "");
}

TEST_F(VisibilityEntry, EnterChainOfTheVisibilities) {
    FrmKashf& k = openMetar("", "");
    ui.focus(k.TxtVM);
    ui.type("1.5\n");
    EXPECT_TRUE(focusedOn(k.CMbMAX));
    EXPECT_EQ(k.TxtVM.text(), "1500");
    ui.type("n\n");
    EXPECT_TRUE(focusedOn(k.Text26));
    EXPECT_EQ(k.CMbMAX.text(), "N");
    ui.type("9\n");
    EXPECT_TRUE(focusedOn(k.CMbMIN));
    EXPECT_EQ(k.Text26.text(), "9000");
    ui.type("se\n");
    EXPECT_TRUE(focusedOn(k.Text5));
    EXPECT_EQ(k.CMbMIN.text(), "SE");
    EXPECT_EQ(error(), "");
    EXPECT_TRUE(host.shown().empty());
}

TEST_F(VisibilityEntry, SynopPassesTheMetarVisibilities) {
    FrmKashf& k = open("SYNOP    ", "06");
    ui.run([&] { k.Text2.setText("270"), k.Text3.setText("05"), k.Text4.setText("8000"); });
    for (TextControl* c : std::initializer_list<TextControl*>{&k.Text26, &k.CMbMAX, &k.CMbMIN})
        EXPECT_TRUE(c->locked()) << c->name();
    ui.focus(k.TxtVM);
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Text5));
    EXPECT_EQ(k.CMbMAX.backColor(), entry::kMetarAtRest);
    EXPECT_EQ(error(), "");
    EXPECT_TRUE(host.shown().empty());
}

}  // namespace
