// The state-of-ground picker: what a choice writes (as a table), the keyboard rule (as a
// table), and the window on the scripted host opened from the entry window of a new report.
#include <gtest/gtest.h>

#include <string>

#include "archive/FrmDisplayKashf.h"
#include "observation/EntryFrameFixture.h"
#include "observation/FrmKashf.h"
#include "observation/PickerWindows.h"
#include "pickers/FrmZamin.h"
#include "pickers/GroundState.h"
#include "pickers/messages_zamin.h"
#include "shell/FrmCode.h"

namespace {

using namespace platform::forms;
using namespace pickers;
using observation::FrmKashf;

struct PlanCase {
    bool snow;
    int digit;
    GroundInputs in;
    std::string EE1, SS1, group3, group4;
};

TEST(GroundStatePlan, GroupsAndMembersOfEveryKindOfChoice) {
    const PlanCase cases[] = {
        // Ground minimum not measured: the slashes replace sn and TgTg.
        {false, 7, {"/", "0", "05", ""}, "7", "", "37///", "     "},
        {true, 3, {"/", "0", "05", "012"}, "/", "3", "3////", "43012"},
        // Measured: sign and degrees, blanks around them dropped.
        {false, 2, {"-3", "1", "03", ""}, "2", "", "32103", "     "},
        {true, 2, {"-3", " 1", "03 ", ""}, "/", "2", "3/103", "42"},
        // Only the exact "/" means not measured; empty members add nothing.
        {false, 4, {" /", "", "", ""}, "4", "", "34", "     "},
        {true, 0, {"12", "0", "12", "998"}, "/", "0", "3/012", "40998"},
    };
    for (const PlanCase& c : cases) {
        const GroundChoice g = planGroundState(c.snow, c.digit, c.in);
        const std::string at = (c.snow ? "E'=" : "E=") + std::to_string(c.digit);
        EXPECT_EQ(g.EE1, c.EE1) << at;
        EXPECT_EQ(g.SS1, c.SS1) << at;
        EXPECT_EQ(g.record, std::to_string(c.digit)) << at;
        EXPECT_EQ(g.group3, c.group3) << at;
        EXPECT_EQ(g.group4, c.group4) << at;
        EXPECT_EQ(g.picture, groundPicture(c.snow, c.digit)) << at;
    }
    EXPECT_EQ(groundPicture(true, 9), "wmo/WeatherSymbol_WMO_StateOfGround_Eprime_9");
    EXPECT_EQ(groundPicture(false, 0), "wmo/WeatherSymbol_WMO_StateOfGround_E_0");
}

TEST(GroundStateKeys, BoxTextDecides) {
    using A = GroundKey::Action;
    struct Case {
        int key;
        std::string box;
        A action;
        bool snow;
        int digit;
    } cases[] = {
        {'7', "7", A::Choose, false, 7},
        {'3', ".3", A::Choose, true, 3},
        {'.', ".", A::Wait, false, -1},
        {13, ".", A::Wait, false, -1},
        {13, "5", A::Wait, false, -1},
        {'.', "..", A::Close, false, -1},
        {'a', ".a", A::Close, false, -1},
        {'a', "a", A::Close, false, -1},
        {'3', "123", A::Choose, false, 1},
        // Two digits typed fast are no E' choice: only a point makes one.
        {'2', "12", A::Choose, false, 1},
        // A key released in an empty box (Shift, an arrow, Backspace over the point).
        {16, "", A::Wait, false, -1},
        {8, "", A::Wait, false, -1},
        // Digits of another script are no code.
        {0, "\xDB\xB3", A::Close, false, -1},
    };
    for (const Case& c : cases) {
        const GroundKey k = decideGroundKey(c.key, c.box);
        EXPECT_EQ(k.action, c.action) << "'" << c.box << "'";
        if (c.action != A::Choose) continue;
        EXPECT_EQ(k.snow, c.snow) << "'" << c.box << "'";
        EXPECT_EQ(k.digit, c.digit) << "'" << c.box << "'";
    }
}

// The entry window of a new SYNOP report at 06 UTC, whose ground frame opens the picker.
class GroundPicker : public entrytest::EntryFrame {
protected:
    void SetUp() override {
        open();
        pickType("SYNOP    ", "2", "1");
        typeHour("06");
        app.module<observation::PickerWindows>().onShow = nullptr;
        ui.run([&] {
            k().Text68.setText("-2.6");
            observation::members(app).sn = "1";
            observation::members(app).tg = "03";
        });
    }
    FrmZaminMembers& chosen() { return FrmZamin::members(app); }
    FrmZamin& openPicker() {
        ui.click(k().Image3);
        return app.form<FrmZamin>();
    }
    bool pickerShown() const { return app.isLoaded<FrmZamin>() && app.peek<FrmZamin>()->visible(); }
    // What a choice writes, in one line.
    std::string written() {
        return chosen().EE1 + "|" + chosen().SS1 + "|" + record().Text52.text() + "|" + code().Text91.text() +
               "|" + code().Text92.text() + "|" + k().Image3.picture();
    }
};

TEST_F(GroundPicker, ClickChoosesHidesAndMovesOn) {
    FrmZamin& z = openPicker();
    ASSERT_TRUE(pickerShown());
    EXPECT_EQ(ui.focused(), &z.Text1);
    ui.click(z.e(2));
    EXPECT_EQ(written(), "2||2|32103|     |" + groundPicture(false, 2));
    // Hidden, not unloaded; the evaporation pan is next.
    EXPECT_TRUE(app.isLoaded<FrmZamin>());
    EXPECT_FALSE(pickerShown());
    EXPECT_EQ(ui.focused(), &k().Text63);

    // A snow choice afterwards replaces everything the first one wrote.
    ui.click(openPicker().s(2));
    EXPECT_EQ(written(), "/|2|2|3/103|42|" + groundPicture(true, 2));
    EXPECT_EQ(ui.focused(), &k().Text69);
}

TEST_F(GroundPicker, KeyboardChoosesAndUnloads) {
    ui.run([&] { k().Text68.setText("/"); });
    openPicker();
    ui.type("7");
    EXPECT_EQ(written(), "7||7|37///|     |" + groundPicture(false, 7));
    EXPECT_FALSE(app.isLoaded<FrmZamin>());
    EXPECT_EQ(ui.focused(), &k().Text63);

    openPicker();
    ui.type(".");
    ui.enter();
    EXPECT_TRUE(pickerShown());
    EXPECT_EQ(app.peek<FrmZamin>()->Text1.text(), ".");
    ui.type("3");
    EXPECT_EQ(written(), "/|3|3|3////|43|" + groundPicture(true, 3));
    EXPECT_FALSE(app.isLoaded<FrmZamin>());
    EXPECT_EQ(ui.focused(), &k().Text69);
}

TEST_F(GroundPicker, OtherKeysCloseWithoutChoiceAndEmptyBoxWaits) {
    for (const char* keys : {"x", ".."}) {
        openPicker();
        ui.type(keys);
        EXPECT_FALSE(app.isLoaded<FrmZamin>()) << keys;
    }
    FrmZamin& z = openPicker();
    ui.type(".");
    ui.backspace();
    EXPECT_TRUE(pickerShown());
    EXPECT_EQ(z.Text1.text(), "");
    EXPECT_EQ(written(), "|||     |     |");
}

// A point left in the box by an opening that ended with a click does not turn the next digit
// into a snow choice.
TEST_F(GroundPicker, EveryShowingStartsWithAnEmptyBox) {
    FrmZamin& z = openPicker();
    ui.type(".");
    ui.click(z.e(1));
    openPicker();
    EXPECT_EQ(z.Text1.text(), "");
    ui.type("5");
    EXPECT_EQ(written(), "5||5|35103|     |" + groundPicture(false, 5));
}

TEST_F(GroundPicker, CancelWritesNothing) {
    ui.click(openPicker().Command1);
    EXPECT_FALSE(app.isLoaded<FrmZamin>());
    EXPECT_EQ(written(), "|||     |     |");
}

TEST_F(GroundPicker, StaysInFrontUntilTheRecordHasAState) {
    FrmZamin& z = openPicker();
    ui.focus(k().Text63);
    EXPECT_EQ(ui.focused(), &z.Text1);
    ui.click(z.s(4));
    openPicker();
    ui.focus(k().Text63);
    EXPECT_EQ(ui.focused(), &k().Text63);
}

TEST_F(GroundPicker, DescriptionsFollowTheMouseByKind) {
    FrmZamin& z = openPicker();
    ui.hover(z.e(3));
    ui.hover(z.s(9));
    EXPECT_EQ(z.Label1.caption(), "E = 3");
    EXPECT_EQ(z.Lab1.caption(), msg::kGroundStates[3].description);
    EXPECT_EQ(z.Label2.caption(), "E'  = 9");
    EXPECT_EQ(z.Lab2.caption(), msg::kGroundStates[19].description);
    EXPECT_EQ(z.e(0).toolTipText(), "براي انتخاب ميتوانيد از  شماره (0) نيز  استفاده نمائيد ");
    EXPECT_EQ(z.s(0).toolTipText(), "براي انتخاب ميتوانيد از  شماره (  0.  ) نيز  استفاده نمائيد ");
    EXPECT_EQ(z.s(6).toolTipText(), "براي انتخاب ميتوانيد از  شماره (   6. ) نيز  استفاده نمائيد ");
}

// The choice of one observation is not carried into the next.
TEST_F(GroundPicker, NewReportForgetsTheChoice) {
    ui.click(openPicker().s(5));
    ASSERT_EQ(chosen().SS1, "5");
    ui.run([&] {
        k().unload();
        record().show();
        record().newW.setEnabled(true);
    });
    ui.click(record().newW);
    EXPECT_EQ(chosen().EE1, "");
    EXPECT_EQ(chosen().SS1, "");
}

}  // namespace
