// The coded-group store: slot widths, the SPECI copies, the wind-rose wind, the SCDATA
// length, the clearing after a save and the Back buttons.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "observation/FrmKashf.h"
#include "shell/FrmCode.h"
#include "shell/messages_titles.h"
#include "support/TestDrive.h"

namespace {

using platform::forms::TextBox;
using shell::FrmCode;

// Exercises FrmCode as a store that other code writes into and that reacts to each write. Setting
// a slot can cut the text to its width, copy it to a SPECI twin, derive the wind-rose wind or
// recount the SCDATA length, so most tests set one box and read another. ClearAfterSave is checked
// by filling the groups first and then telling emptied slots from kept ones. The window tests
// drive tabs, buttons and focus through run.ui. Each test gets a fresh run, and with it a form
// holding its design texts.
class CodeStore : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    FrmCode& code = run.app.form<FrmCode>();
};

struct WindCase {
    const char* nddff;
    const char* wind;
};

// The fixture is already a Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class CodeWindRose : public CodeStore, public ::testing::WithParamInterface<WindCase> {};

TEST_P(CodeWindRose, DerivedFromNddff) {
    // A text no case expects, so a group that fails to write the wind cannot pass on an old value.
    code.Text34.setText("xxxxx");
    code.Text77.setText(GetParam().nddff);
    EXPECT_EQ(code.Text34.text(), GetParam().wind) << GetParam().nddff;
}

// The first digit is dropped, dd gets a 0 to become degrees, and ff follows: 82512 gives 250 and
// 12, so 25012. A dd of 99 gives 00000 whatever the speed, as in 89912. Slashes for a missing
// speed are carried over: 836// gives 360//.
INSTANTIATE_TEST_SUITE_P(Groups, CodeWindRose,
                         ::testing::Values(WindCase{"82512", "25012"}, WindCase{"80512", "05012"},
                                           WindCase{"80005", "00005"}, WindCase{"89912", "00000"},
                                           WindCase{"39900", "00000"}, WindCase{"836//", "360//"},
                                           WindCase{"83612", "36012"},
                                           // One character more than the slot takes: cut to five.
                                           WindCase{"836100", "36010"}));

TEST_F(CodeStore, FiveBlanksLeaveTheWindRoseWindAsItWas) {
    code.Text77.setText("82512");
    // Five blanks are the empty state of a group, not a wind, so nothing is derived from them and
    // the earlier 25012 stays.
    code.Text77.setText(FrmCode::kFiveBlanks);
    EXPECT_EQ(code.Text77.text(), "     ");
    EXPECT_EQ(code.Text34.text(), "25012");
}

TEST_F(CodeStore, SlotsKeepTheirDesignTextsAndWidths) {
    struct Slot {
        TextBox* box;
        const char* design;
        int maxLength;
    };
    // A width of 0 means no limit, which is how "333" fits Text88. The blanks in the design texts
    // count: an empty group is five blanks, not an empty string.
    const Slot slots[] = {
        {&code.Text75, "  ", 0},    {&code.Text76, "     ", 5},  {&code.Text85, "     ", 5},
        {&code.Text87, "     ", 5}, {&code.Text88, "333", 0},    {&code.Text91, "     ", 5},
        {&code.Text103, "   ", 0},  {&code.Text105, "     ", 5}, {&code.Text6, "999", 0},
        {&code.Text7, " ", 1},      {&code.Text41, "     ", 0},  {&code.Text46, "     ", 0},
        {&code.Text34, "     ", 5}, {&code.TXTAUTO, "", 5},      {&code.Text11, "", 5},
        {&code.TXTYYGG, "", 0},     {&code.TXTSCDATA, "", 0},    {&code.TXTgolbad, "", 0},
    };
    for (const Slot& s : slots) {
        EXPECT_EQ(s.box->text(), s.design) << s.box->name();
        EXPECT_EQ(s.box->maxLength(), s.maxLength) << s.box->name();
    }
    for (TextBox* s : code.synopGroupSlots()) EXPECT_EQ(s->maxLength(), 5) << s->name();
    // Guards the loop above, which would pass without checking anything if the list were empty.
    EXPECT_EQ(code.synopGroupSlots().size(), 28u);
}

TEST_F(CodeStore, ALongerTextKeepsItsLeadingCharacters) {
    code.Text79.setText("1012345");
    EXPECT_EQ(code.Text79.text(), "10123");
    code.TXTAUTO.setText("AUTOMATIC");
    EXPECT_EQ(code.TXTAUTO.text(), "AUTOM");
    // The twin ends up with the same five characters as the METAR slot.
    EXPECT_EQ(code.Text11.text(), "AUTOM");
    code.Text7.setText("=9");
    EXPECT_EQ(code.Text7.text(), "=");
    code.Text41.setText("1012345");  // the soil slots take any length
    EXPECT_EQ(code.Text41.text(), "1012345");
}

TEST_F(CodeStore, MetarSlotsAreCopiedToTheirSpeciTwins) {
    for (auto [metar, speci] : code.metarTwins()) {
        // The slot's own name makes each text different, so a copy that lands in the wrong twin is
        // noticed.
        metar->setText("G" + metar->name());
        EXPECT_EQ(speci->text(), metar->text()) << metar->name() << " -> " << speci->name();
        // Comparing the two boxes alone would also pass if both were empty. Four characters
        // survive a width of five: "GTXTAUTO" is cut to "GTXTA", which still begins with "GTXT".
        EXPECT_EQ(speci->text().substr(0, 4), ("G" + metar->name()).substr(0, 4));
    }
    // The SPECI time is written on its own: the METAR hour has no twin.
    code.Text29.setText("0930");
    // Written after Text29, so a copy from the METAR hour would overwrite 0930 and show.
    code.TXTUTC.setText("1200");
    EXPECT_EQ(code.Text29.text(), "0930");
}

TEST_F(CodeStore, EmptyingTheDayTimeGroupEmptiesTheSpeciGroupNotTheOtherWay) {
    code.TXTYYGG.setText("141200Z");
    EXPECT_EQ(code.Text10.text(), "141200Z");
    code.TXTYYGG.setText("");
    EXPECT_EQ(code.Text10.text(), "");
    // The copy runs one way: a text written straight into the twin must not come back to the METAR
    // slot.
    code.Text10.setText("140930Z");
    EXPECT_EQ(code.TXTYYGG.text(), "");
    // A later change of the METAR group overwrites what the SPECI composer wrote.
    code.TXTYYGG.setText("141500Z");
    EXPECT_EQ(code.Text10.text(), "141500Z");
}

TEST_F(CodeStore, ScdataLengthFollowsTheRecord) {
    code.TXTSCDATA.setText(std::string(200, '1'));
    EXPECT_EQ(code.TXTTEDAD.text(), "200");
    code.TXTSCDATA.setText("2407541412");
    EXPECT_EQ(code.TXTTEDAD.text(), "10");
    // An empty record counts as "0"; the length box does not go blank.
    code.TXTSCDATA.setText("");
    EXPECT_EQ(code.TXTTEDAD.text(), "0");
}

TEST_F(CodeStore, ClearingAfterTheSaveLeavesTheFixedAndUntouchedSlots) {
    // Every group is filled before the clearing, so an emptied slot below is the work of
    // ClearAfterSave and not its design text.
    for (TextBox* s : code.synopGroupSlots()) s->setText("12345");
    for (TextBox* s : code.soilSlots()) s->setText("10123");
    for (TextBox* s : code.metarSlots()) s->setText("X");
    code.Text103.setText("075");
    code.Text75.setText("12");
    code.TXTSCDATA.setText("SCDATA");
    code.TXTgolbad.setText("ROSE");
    code.Text30.setText("A2992");
    code.Txt_NLC.setText("3");
    code.TXT_QNT.setText("1010");
    code.TXTYEARmi.setText("2026");

    code.ClearAfterSave();

    for (TextBox* s : code.synopGroupSlots()) EXPECT_EQ(s->text(), "     ") << s->name();
    for (TextBox* s : code.soilSlots()) EXPECT_EQ(s->text(), "     ") << s->name();
    EXPECT_EQ(code.Text103.text(), "   ");
    EXPECT_EQ(code.Text75.text(), "  ");
    // TXTCCCC is listed among the METAR slots but keeps its text over the save; the others become
    // empty strings, not blanks as the SYNOP groups do.
    for (TextBox* s : code.metarSlots()) EXPECT_EQ(s->text(), s == &code.TXTCCCC ? "X" : "") << s->name();
    for (auto [metar, speci] : code.metarTwins())
        if (metar != &code.Text30 && metar != &code.Txt_NLC) {
            // Compared with the slot and not with "", so a twin has to agree with whatever the
            // clearing left in its METAR slot.
            EXPECT_EQ(speci->text(), metar->text()) << speci->name();
        }
    // The records of this report go with it.
    EXPECT_EQ(code.TXTSCDATA.text(), "");
    EXPECT_EQ(code.TXTgolbad.text(), "");
    // Left as they were.
    EXPECT_EQ(code.Text88.text(), "333");
    EXPECT_EQ(code.Text6.text(), "999");
    EXPECT_EQ(code.Text7.text(), " ");
    EXPECT_EQ(code.Text30.text(), "A2992");
    // Text33 is the twin of Text30: where the slot is kept, its copy is kept too.
    EXPECT_EQ(code.Text33.text(), "A2992");
    EXPECT_EQ(code.Txt_NLC.text(), "3");
    EXPECT_EQ(code.TXT_QNT.text(), "1010");
    EXPECT_EQ(code.TXTYEARmi.text(), "2026");
}

// A SPECI composed after its METAR slots were emptied writes its day-time group straight into
// its twin: the clearing empties it all the same.
TEST_F(CodeStore, ClearingAfterTheSaveEmptiesATwinWhoseSlotWasEmpty) {
    code.TXTYYGG.setText("");
    code.Text10.setText("141015Z");
    code.ClearAfterSave();
    EXPECT_EQ(code.Text10.text(), "");
}

TEST_F(CodeStore, FocusOnTheLastScdataCharacterNeverEmptiesIt) {
    code.show();
    run.ui.pickTab(code.SSTab1, FrmCode::kSynopTab);
    code.Text7.setText("9");
    run.ui.focus(code.Text7);
    // Shows that the focus really arrived; otherwise the unchanged text below would prove nothing.
    EXPECT_EQ(run.app.focused(), &code.Text7);
    EXPECT_EQ(code.Text7.text(), "9");
}

TEST_F(CodeStore, BackButtonsHideTheStoreAndShowTheEntryWindow) {
    struct Back {
        platform::forms::CommandButton* button;
        int tab;
    };
    for (Back b : {Back{&code.Command1, FrmCode::kMetarTab}, Back{&code.Command3, FrmCode::kSynopTab},
                   Back{&code.Command2, FrmCode::kSpeciTab}}) {
        // The button pressed in the previous round hid the form, so each round has to show it
        // again.
        code.show();
        code.Text79.setText("10123");
        run.ui.pickTab(code.SSTab1, b.tab);
        run.ui.click(*b.button);
        EXPECT_FALSE(code.visible()) << b.button->name();
        // Hidden but not unloaded: unloading would lose the composed groups, which the next line
        // looks for.
        EXPECT_TRUE(code.loaded());
        EXPECT_EQ(code.Text79.text(), "10123");
        auto* entry = run.app.peek<observation::FrmKashf>();
        // Fatal, as entry is dereferenced right after. peek gives null while there is no such
        // form.
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->visible());
        EXPECT_FALSE(entry->modal());
        // Hides the entry window again, so that in the next round its being visible is the work of
        // that round's button.
        entry->hide();
    }
}

TEST_F(CodeStore, HoverLightsTheTabRectangleAndAPressOnTheTabsGreysThemAll) {
    using platform::forms::colors::Green;
    const platform::forms::Color grey = platform::forms::rgb(0xE0, 0xE0, 0xE0);
    code.show();
    run.ui.hover(code.Command1);
    EXPECT_EQ(code.Shape5.fillColor(), Green);
    EXPECT_EQ(code.Shape1.fillColor(), grey);
    run.ui.pickTab(code.SSTab1, FrmCode::kSynopTab);
    run.ui.hover(code.Command3);
    EXPECT_EQ(code.Shape1.fillColor(), Green);
    // Shape1 is green at this point, so finding it grey afterwards shows that the press on the
    // tabs did it.
    run.ui.run([&] { code.SSTab1.onMouseDown(1, 0, 10, 10); });
    for (auto* s : {&code.Shape5, &code.Shape1, &code.Shape2}) EXPECT_EQ(s->fillColor(), grey) << s->name();
}

TEST_F(CodeStore, CaptionsKeepTheirBlanksAndLetters) {
    // Compared byte for byte. The captions use the Arabic kaf and yeh (ك, ي); the Persian letters
    // (ک, ی) look much the same but would not match.
    EXPECT_EQ(code.SSTab1.tabCaption(FrmCode::kMetarTab), "كد متار");
    EXPECT_EQ(code.SSTab1.tabCaption(FrmCode::kSynopTab), "كد سينوپتيك");
    EXPECT_EQ(code.SSTab1.tabCaption(FrmCode::kSpeciTab), "كد اسپيسي");
    // The blanks belong to the caption: two in front and two after the group letters. In the table
    // below, Label105 likewise ends with one.
    EXPECT_EQ(code.Frame12.caption(), "  1SnTTT  دماي اعماق خــاك");
    EXPECT_EQ(code.Frame13.caption(), "ميلادي");
    EXPECT_EQ(code.Frame14.caption(), "شمسي");
    struct Caption {
        platform::forms::Label* label;
        const char* text;
    };
    for (Caption c : {Caption{&code.Label104, "dddffحداكثر"}, Caption{&code.Label105, "dddffگاستي "},
                      Caption{&code.Label109, "تعداد كاراكتر ها"}, Caption{&code.Label108, "SCDATA :"},
                      Caption{&code.Label110, "TXTtgolbad"}, Caption{&code.Label96, "J5F24F24 F24F24"},
                      Caption{&code.Label102, "9SnTw TwTw"}, Caption{&code.Label7, "VVVV  CAVOK"},
                      Caption{&code.Label21, "REW\"W'"}, Caption{&code.Label50, "REW\"W'"},
                      Caption{&code.Label22, "WSRWYDRDR  WSALLRYY"}, Caption{&code.Label23, "U.T.C"},
                      Caption{&code.Labutc, "utc"}})
        EXPECT_EQ(c.label->caption(), c.text) << c.label->name();
    // TxtNLC and TxtQNT are text boxes that hold a heading; the values are in Txt_NLC and TXT_QNT,
    // with the underscore.
    EXPECT_EQ(code.TxtNLC.text(), "NLC :");
    EXPECT_EQ(code.Text31.text(), "NLC :");
    EXPECT_EQ(code.TxtQNT.text(), "QNT :");
    EXPECT_EQ(code.Command1.caption(), "BACK");
    EXPECT_EQ(code.Command2.caption(), "Back");
    EXPECT_EQ(code.Command3.caption(), "Back");
}

TEST_F(CodeStore, TheMetarTabIsInFrontAtFirstAndTheCaptionIsItsName) {
    EXPECT_EQ(code.SSTab1.tab(), FrmCode::kMetarTab);
    EXPECT_EQ(code.SSTab1.tabs(), 3);
    EXPECT_EQ(code.caption(), shell::msg::kTitleCode);
    // Asking the app for the form creates it without showing it, so other code can fill the slots
    // while the window stays out of sight.
    EXPECT_FALSE(code.visible());
}

}  // namespace
