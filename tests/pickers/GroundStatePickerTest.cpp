// The state-of-ground picker: the window on the scripted host opened from the entry window of a
// new report (its rules are GroundStateTest).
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
