// Total cloud and cloud layers typed into the entry window: the total cloud's hold on the
// layer frames, the amounts against it, the base heights, the SYNOP layer, the types, the
// overcasts and the Enter chains out of the layers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "WindEntryFixture.h"
#include "observation/EntryBoxes.h"
#include "observation/messages_clouds.h"
#include "observation/messages_wind.h"

namespace {

using namespace windtest;
namespace msg = observation::cloudmsg;
namespace entry = observation::entry;

constexpr const char* kNoType = "       0";
constexpr const char* kHidden = "       X";

class CloudEntry : public ElementEntry {
protected:
    // The report opened with the wind, the visibility and (for a SYNOP) the tendency in
    // place, and the total cloud typed when one is given.
    FrmKashf& report(const std::string& type, const std::string& hour, const std::string& n = "",
                     std::string_view stationType = words::kStationType24h) {
        FrmKashf& f = open(type, hour, stationType);
        ui.run([&] {
            station().txthmin.setText("300");
            f.Text2.setText("270");
            f.Text3.setText("05");
            f.Text4.setText("8000");
            f.Text25.setText("1.5");
        });
        if (!n.empty()) ui.type(f.Text5, n);
        closeError();
        host.clearLog();
        return f;
    }
    void typeEnter(TextControl& box, const std::string& text) {
        ui.type(box, text);
        ui.enter();
    }
    // A type box keeps its item when entered: the observer selects it and types over it.
    void typeOver(ComboBox& box, const std::string& text) {
        ui.focus(box);
        ui.selectAll(box);
        ui.type(text);
    }
    const platform::forms::testing::Shown& lastMessageBox() {
        for (auto it = host.shown().rbegin(); it != host.shown().rend(); ++it)
            if (it->kind == platform::forms::testing::Shown::Message) return *it;
        throw std::logic_error("no message box shown");
    }
    bool framesShown() {
        FrmKashf& f = k();
        EXPECT_EQ(f.Frame2.visible(), f.Frame1.visible());
        EXPECT_EQ(f.Frame3.visible(), f.Frame1.visible());
        EXPECT_NE(f.Image6.visible(), f.Frame1.visible());
        return f.Frame1.visible();
    }
    std::vector<std::string> texts(std::initializer_list<TextControl*> boxes) {
        std::vector<std::string> out;
        for (TextControl* b : boxes) out.push_back(b->text());
        return out;
    }
};

// ---- total cloud ----

TEST_F(CloudEntry, TotalCloudRefusedOrTurnedIntoATrace) {
    FrmKashf& k = report("SYNOP    ", "06");
    for (const char* typed : {"5R", "1T", "A", "ْ", "/"}) {
        ui.type(k.Text5, typed);
        EXPECT_EQ(error(), msg::kCheckTotalCloud) << typed;
        EXPECT_EQ(k.Text5.text(), "") << typed;
        EXPECT_TRUE(focusedOn(k.Text5)) << typed;
        EXPECT_FALSE(framesShown()) << typed;
        closeError();
    }

    // A trace is a cloud: its layers are shown to be entered, and the groups composed with
    // another total are composed again.
    ui.run([&] {
        code().Text76.setText("11560");
        code().Text77.setText("52705");
    });
    ui.type(k.Text5, "t");
    EXPECT_EQ(k.Text5.text(), "TR");
    EXPECT_EQ(error(), "");
    EXPECT_TRUE(framesShown());
    EXPECT_TRUE(k.Text12.locked());
    EXPECT_EQ(code().Text76.text(), "     ");
    EXPECT_EQ(code().Text77.text(), "     ");
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Text27));
}

TEST_F(CloudEntry, ClearOrObscuredSkyResetsEveryLayer) {
    FrmKashf& k = report("SYNOP    ", "06", "5");
    ui.run([&] {
        for (auto [box, text] : std::vector<std::pair<TextControl*, const char*>>{{&k.Text6, "3"},
                                                                                  {&k.Text7, "600"},
                                                                                  {&k.Combo1, "SC     5"},
                                                                                  {&k.Text8, "2"},
                                                                                  {&k.Text9, "900"},
                                                                                  {&k.Combo2, "CU     1"},
                                                                                  {&k.Text17, "2"},
                                                                                  {&k.Text16, "3000"},
                                                                                  {&k.Combo6, "AC     3"},
                                                                                  {&k.Text23, "1"},
                                                                                  {&k.Text22, "6000"},
                                                                                  {&k.Combo9, "CI     1"},
                                                                                  {&k.Text49, "3"},
                                                                                  {&k.Combo4, "SC     5"},
                                                                                  {&k.TEXTMIN, "450"}})
            box->setText(text);
    });
    ui.focus(k.Text74);
    ui.type(k.Text5, "0");
    const std::vector<std::string> zeros(12, "0");
    EXPECT_EQ(texts({&k.Text6, &k.Text8, &k.Text10, &k.Text49, &k.Text17, &k.Text23, &k.Text7, &k.Text9,
                     &k.Text11, &k.txtmin, &k.Text16, &k.Text22}),
              zeros);
    EXPECT_EQ(texts({&k.Combo1, &k.Combo2, &k.Combo3, &k.Combo4, &k.Combo6, &k.Combo9}),
              std::vector<std::string>(6, kNoType));
    EXPECT_FALSE(framesShown());
    EXPECT_EQ(k.TEXTMIN.text(), "300");  // the obstacle height
    EXPECT_EQ(k.Text12.text(), "");
    EXPECT_TRUE(k.Text12.locked());
    EXPECT_TRUE(k.Frame16.visible());  // a SYNOP report keeps its SYNOP layer
    EXPECT_EQ(error(), "");
    EXPECT_TRUE(host.messages().empty());

    // Obscured: the same, the vertical visibility open and next.
    ui.run([&] { k.TEXTMIN.setText("450"); });
    ui.focus(k.Text74);
    typeEnter(k.Text5, "9");
    EXPECT_EQ(k.Text6.text(), "0");
    EXPECT_FALSE(framesShown());
    EXPECT_EQ(k.TEXTMIN.text(), "450");
    EXPECT_FALSE(k.Text12.locked());
    EXPECT_TRUE(focusedOn(k.Text12));

    // Entered, the total cloud stays, selected; erased, the layers go; Enter stays.
    ui.run([&] { k.Text5.setText("4"); });
    EXPECT_TRUE(framesShown());
    ui.focus(k.Text5);
    EXPECT_EQ(k.Text5.selText(), "4");
    EXPECT_TRUE(framesShown());
    ui.backspace();
    EXPECT_EQ(k.Text5.text(), "");
    EXPECT_FALSE(framesShown());
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Text5));
}

TEST_F(CloudEntry, SynopLayerFollowsTheReportType) {
    FrmKashf& k = report("SPECI    ", "07", "4");
    EXPECT_TRUE(framesShown());
    for (Control* c : std::vector<Control*>{&k.Frame16, &k.Label42, &k.txtmin})
        EXPECT_FALSE(c->visible()) << c->name();
}

TEST_F(CloudEntry, TotalCloudAskedAboutUnderPrecipitation) {
    FrmKashf& k = report("SYNOP    ", "06");
    ui.run([&] { members().wwSynop = "88"; });
    // A code in both sets: asked twice.
    host.answerNext(mb::Yes);
    host.answerNext(mb::Yes);
    ui.type(k.Text5, "5");
    EXPECT_EQ(host.messages(), std::vector<std::string>(2, msg::kConfirmTotalCloud));
    EXPECT_EQ(host.shown().back().buttons, mb::YesNo | mb::Question);
    EXPECT_EQ(host.shown().back().title, app.title);
    EXPECT_EQ(k.Text5.text(), "5");
    EXPECT_TRUE(host.scriptDone());

    host.clearLog();
    ui.focus(k.Text74);
    host.answerNext(mb::No);
    ui.type(k.Text5, "6");
    EXPECT_EQ(k.Text5.text(), "");
    EXPECT_TRUE(focusedOn(k.Text5));
    EXPECT_EQ(error(), "");

    // Overcast asks nothing; a trace counts one okta.
    host.clearLog();
    ui.type("8");
    EXPECT_TRUE(host.messages().empty());
    ui.run([&] { members().wwSynop = "61"; });
    ui.focus(k.Text74);
    host.answerNext(mb::Yes);
    ui.type(k.Text5, "t");
    EXPECT_EQ(host.messages(), std::vector<std::string>{msg::kConfirmTotalCloud});
    EXPECT_EQ(k.Text5.text(), "TR");
}

// Reached before the visibility, it is asked for and the observer goes on.
TEST_F(CloudEntry, TotalCloudReachedBeforeTheVisibilityAsksForIt) {
    FrmKashf& k = report("SYNOP    ", "06");
    ui.run([&] { k.Text4.setText(""); });
    ui.focus(k.Text5);
    EXPECT_EQ(error(), observation::windmsg::kEnterVisibility);
    EXPECT_TRUE(focusedOn(k.Text5));
}

// Filled in over an empty box or over what an earlier leave filled in (the hour changed since),
// never over what the observer typed: a leave without typing changes no reading.
TEST_F(CloudEntry, LeavingTheTotalCloudBringsTheDryBulbOfTwelveHoursBefore) {
    FrmKashf& k = report("SYNOP    ", "03");
    ui.run([&] {
        mainWindow().txt15T.setText("12.5");
        mainWindow().txt18T.setText("13.5");
    });
    ui.type(k.Text5, "5");
    ui.focus(k.Text74);
    EXPECT_EQ(k.txtt12.text(), "12.5");
    EXPECT_EQ(k.Text5.backColor(), entry::kAtRest);
    ui.run([&] { k.Text1.setText("06"); });
    ui.focus(k.Text5);
    ui.focus(k.Text74);
    EXPECT_EQ(k.txtt12.text(), "13.5");
    ui.type(k.txtt12, "7");
    ui.focus(k.Text5);
    ui.focus(k.Text74);
    EXPECT_EQ(k.txtt12.text(), "7");
    EXPECT_EQ(error(), "");
}

TEST_F(CloudEntry, NoDryBulbOfTwelveHoursBeforeOutsideTheSynopticHours) {
    FrmKashf& k = report("METAR    ", "04");
    ui.run([&] {
        k.Frame6.setVisible(true);
        mainWindow().txt15T.setText("12.5");
        mainWindow().txt18T.setText("12.5");
        k.txtt12.setText("7");
    });
    ui.type(k.Text5, "5");
    ui.focus(k.Text74);
    EXPECT_EQ(k.txtt12.text(), "7");
}

// ---- low layers ----

TEST_F(CloudEntry, LowLayersTypedKeyByKey) {
    FrmKashf& k = report("SYNOP    ", "06", "5");
    ui.run([&] {
        for (TextBox* g : {&code().Text98, &code().Text99, &code().Text100, &code().Text101})
            g->setText("81630");
    });
    ui.type(k.Text6, "6");  // above N
    EXPECT_EQ(error(), msg::kCheckAmount);
    EXPECT_EQ(k.Text6.text(), "");
    EXPECT_TRUE(focusedOn(k.Text6));
    closeError();
    ui.type("12");  // two figures: the first layer's own message
    EXPECT_EQ(error(), msg::kCheckFirstAmount);
    closeError();

    typeEnter(k.Text6, "3");
    EXPECT_TRUE(focusedOn(k.Combo1));
    typeOver(k.Combo1, "5");
    ui.enter();
    EXPECT_EQ(k.Combo1.text(), "SC     5");
    EXPECT_TRUE(focusedOn(k.Text7));
    typeEnter(k.Text7, "600");
    // The SYNOP layer follows the first layer.
    EXPECT_EQ(texts({&k.Text49, &k.Combo4, &k.txtmin}), (std::vector<std::string>{"3", "SC     5", "600"}));
    EXPECT_EQ(code().Text98.text(), "     ");
    EXPECT_TRUE(focusedOn(k.Text8));
    EXPECT_EQ(k.Text8.backColor(), entry::kFocused);
    ui.type("12");
    EXPECT_EQ(error(), msg::kCheckAmount);  // two blanks in the second layer
    closeError();
    typeEnter(k.Text8, "2");
    typeOver(k.Combo2, "8");
    ui.enter();
    EXPECT_EQ(k.Combo2.text(), "CU,SC  8");
    typeEnter(k.Text9, "450");
    // A second base: the SYNOP layer is entered anew, its height the lowest base.
    EXPECT_EQ(texts({&k.Text49, &k.Combo4, &k.txtmin}), (std::vector<std::string>{"", kNoType, "450"}));
    EXPECT_TRUE(focusedOn(k.Text10));
    ui.enter();
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Text11));
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Text49));
    EXPECT_EQ(texts({&k.Text10, &k.Combo3, &k.Text11}), (std::vector<std::string>{"0", kNoType, "0"}));
    typeEnter(k.Text49, "5");
    typeOver(k.Combo4, "8");
    ui.enter();
    EXPECT_EQ(k.Combo4.text(), "CU,SC  8");
    EXPECT_TRUE(focusedOn(k.txtmin));
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Text17));
    EXPECT_EQ(error(), "");
    EXPECT_EQ(texts({&k.Text49, &k.txtmin}), (std::vector<std::string>{"5", "450"}));
    for (TextBox* g : {&code().Text98, &code().Text99, &code().Text100, &code().Text101})
        EXPECT_EQ(g->text(), "     ");
}

TEST_F(CloudEntry, ATypeBoxReachedByEnterTakesTheFigureTypedForItsItem) {
    FrmKashf& k = report("SYNOP    ", "06", "5");
    typeEnter(k.Text6, "3");
    ASSERT_TRUE(focusedOn(k.Combo1));
    EXPECT_EQ(k.Combo1.text(), kNoType);
    EXPECT_EQ(k.Combo1.selLength(), 8);  // the whole "       0"
    ui.type("5");
    EXPECT_EQ(k.Combo1.text(), "SC     5");
    ui.enter();
    typeEnter(k.Text7, "600");
    typeEnter(k.Text8, "2");
    ASSERT_TRUE(focusedOn(k.Combo2));
    ui.type("8");
    EXPECT_EQ(k.Combo2.text(), "CU,SC  8");
    EXPECT_EQ(error(), "");
}

TEST_F(CloudEntry, LowAmountsAgainstTheTotalCloud) {
    FrmKashf& k = report("SYNOP    ", "06", "5");
    const struct {
        TextBox FrmKashf::*box;
        const char* typed;
        const char* kept;  // nullptr: refused with the amount message
    } cases[] = {
        {&FrmKashf::Text8, "5", "5"},       {&FrmKashf::Text8, "6", nullptr},
        {&FrmKashf::Text8, "9", nullptr},   {&FrmKashf::Text8, "/", nullptr},
        {&FrmKashf::Text10, "5R", nullptr}, {&FrmKashf::Text10, "T5", "TR"},
        {&FrmKashf::Text6, "R", nullptr},   {&FrmKashf::Text6, "ْ", nullptr},
        {&FrmKashf::Text49, "9", nullptr},  {&FrmKashf::Text49, "t", "TR"},
    };
    for (const auto& c : cases) {
        TextBox& box = k.*c.box;
        ui.run([&] { box.setText(""); });
        ui.type(box, c.typed);
        EXPECT_EQ(box.text(), c.kept ? c.kept : "") << box.name() << " " << c.typed;
        EXPECT_EQ(error(), c.kept ? "" : msg::kCheckAmount) << box.name() << " " << c.typed;
        closeError();
    }

    // A trace of total cloud leaves only "0" and a trace.
    ui.focus(k.Text74);
    ui.type(k.Text5, "t");
    ui.type(k.Text8, "1");
    EXPECT_EQ(error(), msg::kCheckAmount);
    closeError();
    ui.type(k.Text8, "0");
    EXPECT_EQ(error(), "");
}

TEST_F(CloudEntry, AmountAgainstATotalCloudWithoutNumberCountsItZero) {
    FrmKashf& k = report("SYNOP    ", "06");
    ui.run([&] { k.Text6.setText("1"); });
    EXPECT_EQ(error(), msg::kCheckAmount);
    EXPECT_EQ(k.Text6.text(), "");
    closeError();
    ui.run([&] { k.Text6.setText("0"); });
    EXPECT_EQ(error(), "");
}

TEST_F(CloudEntry, AmountBoxesLookAgainAtTheBaseBefore) {
    FrmKashf& k = report("SYNOP    ", "06", "5");
    // No first layer: the second amount is passed through untouched.
    ui.run([&] {
        k.Text7.setText("0");
        k.Text8.setText("2");
    });
    ui.focus(k.Text8);
    EXPECT_EQ(k.Text8.text(), "2");
    EXPECT_NE(k.Text8.backColor(), entry::kFocused);

    for (const auto& [base, refused] : std::vector<std::pair<const char*, bool>>{
             {"25", true}, {"30", false}, {"2500", false}, {"2501", true}}) {
        ui.focus(k.Text74);
        ui.run([&] { k.Text7.setText(base); });
        ui.focus(k.Text8);
        EXPECT_EQ(error(), refused ? msg::kReenterLowBase : "") << base;
        EXPECT_TRUE(focusedOn(refused ? k.Text7 : k.Text8)) << base;
        EXPECT_EQ(k.Text7.text(), refused ? "" : base) << base;
        closeError();
    }

    // The third base, from the SYNOP layer and from the middle amount; an empty one is "0".
    for (TextBox* next : {&k.Text49, &k.Text17}) {
        ui.focus(k.Text74);
        ui.run([&] { k.Text11.setText("20"); });
        ui.focus(*next);
        EXPECT_EQ(error(), msg::kReenterLowBase) << next->name();
        EXPECT_TRUE(focusedOn(k.Text11)) << next->name();
        closeError();
    }
    ui.focus(k.Text74);
    ui.run([&] { k.Text9.setText(""); });
    ui.focus(k.Text10);
    EXPECT_EQ(k.Text9.text(), "0");
    EXPECT_TRUE(focusedOn(k.Text10));
}

TEST_F(CloudEntry, LowBasesTakeFiguresOnly) {
    FrmKashf& k = report("SYNOP    ", "06", "5");
    for (const char* typed : {"60a", "6ْ", "-5"}) {
        ui.type(k.Text7, typed);
        EXPECT_EQ(error(), msg::kReenterLowBase) << typed;
        EXPECT_EQ(k.Text7.text(), "") << typed;
        EXPECT_TRUE(focusedOn(k.Text7)) << typed;
        closeError();
    }
}

TEST_F(CloudEntry, LowestBaseAndTheLaterBases) {
    FrmKashf& k = report("SYNOP    ", "06", "5");
    ui.run([&] { k.Text9.setText("450"); });
    ui.type(k.Text7, "600");
    EXPECT_EQ(k.txtmin.text(), "450");
    ui.run([&] { k.Text9.setText("0"); });
    ui.focus(k.Text74);
    ui.type(k.Text7, "600");
    EXPECT_EQ(k.txtmin.text(), "600");
    ui.focus(k.Text74);
    ui.type(k.Text7, "0");
    EXPECT_EQ(k.txtmin.text(), "600");

    // A second base before a first one is no base.
    ui.focus(k.Text74);
    ui.run([&] { k.Text7.setText(""); });
    ui.type(k.Text9, "4");
    EXPECT_EQ(host.messages(), std::vector<std::string>{msg::kNotInThisBox});
    EXPECT_EQ(lastMessageBox().buttons, mb::OKOnly);
    EXPECT_EQ(lastMessageBox().title, app.title);
    EXPECT_EQ(k.Text9.text(), "");

    // The third base fills every empty cloud box with "0"; the SYNOP amount ends "0".
    ui.run([&] {
        for (TextBox* b : {&k.Text7, &k.Text16, &k.Text22, &k.Text8, &k.Text17, &k.Text23}) b->setText("");
    });
    ui.type(k.Text11, "9");
    EXPECT_EQ(texts({&k.Text7, &k.Text9, &k.Text16, &k.Text22, &k.Text8, &k.Text17, &k.Text23, &k.Text49}),
              std::vector<std::string>(8, "0"));
    EXPECT_EQ(k.Combo4.text(), kNoType);
}

TEST_F(CloudEntry, LowOvercastHidesTheLayersAbove) {
    FrmKashf& k = report("SYNOP    ", "06", "8");
    typeEnter(k.Text6, "8");
    ui.focus(k.Text7);
    ui.type("300");
    ui.focus(k.Text74);
    EXPECT_EQ(texts({&k.Text17, &k.Text16, &k.Text23, &k.Text22, &k.Combo6, &k.Combo9}),
              (std::vector<std::string>{"9", "X", "X", "X", kHidden, kHidden}));
    EXPECT_EQ(error(), "");
}

// ---- types ----

TEST_F(CloudEntry, LowTypesRepeatedOrWithATrace) {
    FrmKashf& k = report("SYNOP    ", "06", "5");
    ui.run([&] { k.Combo2.setText("SC     5"); });
    ui.pick(k.Combo1, "SC     5");
    EXPECT_EQ(error(), msg::kSameTypeAsSecond);
    EXPECT_EQ(k.Combo1.text(), "");
    EXPECT_TRUE(focusedOn(k.Combo1));
    closeError();
    ui.run([&] {
        k.Combo2.setText(kNoType);
        k.Combo3.setText("SC     5");
    });
    ui.pick(k.Combo1, "SC     5");
    EXPECT_EQ(error(), msg::kSameTypeAsThird);
    closeError();
    ui.run([&] { k.Combo3.setText(kNoType); });
    ui.pick(k.Combo1, kNoType);
    EXPECT_EQ(error(), "");

    // A trace of a type no trace can have: refused, and chosen again before the box is left.
    ui.type(k.Text6, "t");
    typeOver(k.Combo1, "9");
    EXPECT_EQ(k.Combo1.text(), "CB     9");
    ui.focus(k.Text7);
    EXPECT_EQ(error(), msg::kTraceWithType);
    EXPECT_EQ(k.Combo1.text(), "");
    EXPECT_TRUE(focusedOn(k.Combo1));
    closeError();
    ui.focus(k.Text7);
    EXPECT_EQ(k.Combo1.text(), kNoType);
    EXPECT_TRUE(focusedOn(k.Text7));
    EXPECT_EQ(error(), "");
}

TEST_F(CloudEntry, HigherLowTypePickedEmptiesTheSynopLayer) {
    FrmKashf& k = report("SYN & MET", "06", "5");
    ui.run([&] {
        k.Text49.setText("3");
        k.Combo4.setText("SC     5");
        k.txtmin.setText("600");
    });
    ui.pick(k.Combo3, "CU     1");
    EXPECT_EQ(texts({&k.Text49, &k.Combo4, &k.txtmin}), (std::vector<std::string>{"", kNoType, ""}));

    // Typed types and what leaving them empty gives.
    typeOver(k.Combo4, "A");
    EXPECT_EQ(k.Combo4.text(), "A");
    typeOver(k.Combo4, "x");
    EXPECT_EQ(k.Combo4.text(), kHidden);
    ui.run([&] { k.Combo4.setText(""); });
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Combo4));  // the SYNOP type goes on only when it holds one
    ui.focus(k.Text74);
    EXPECT_EQ(k.Combo4.text(), kNoType);
    EXPECT_EQ(k.Text49.text(), "0");  // written when its type box was entered

    ui.run([&] { k.Text17.setText(""); });
    typeOver(k.Combo6, "2");
    ui.enter();
    EXPECT_EQ(k.Combo6.text(), "AS     2");
    EXPECT_EQ(k.Text17.text(), "0");
    EXPECT_TRUE(focusedOn(k.Text16));
}

TEST_F(CloudEntry, LayerCountGroup) {
    FrmKashf& k = report("METAR    ", "07", "5");
    ui.pick(k.Cmb_NLC, "5LC");
    EXPECT_EQ(k.Txt_NLC.text(), "5LC");
    ui.pick(k.Cmb_NLC, "None");
    EXPECT_EQ(k.Txt_NLC.text(), "");
}

// ---- middle and high layers ----

TEST_F(CloudEntry, MiddleBaseZeroOrHiddenMayBeLeft) {
    FrmKashf& k = report("SYNOP    ", "06", "5");
    for (const char* kept : {"0", "X", "1500", "3900"}) {
        ui.type(k.Text16, kept);
        ui.focus(k.Text74);
        EXPECT_EQ(error(), "") << kept;
        EXPECT_EQ(k.Text16.text(), kept);
        EXPECT_EQ(k.Text16.backColor(), entry::kAtRest);
    }
    // Out of bounds: four figures at their last key, fewer when left.
    ui.type(k.Text16, "1499");
    EXPECT_EQ(error(), msg::kReenterMiddleBase);
    EXPECT_EQ(k.Text16.text(), "");
    EXPECT_TRUE(focusedOn(k.Text16));
    closeError();
    for (const char* refused : {"900", "15a"}) {
        ui.type(k.Text16, refused);
        EXPECT_EQ(error(), "") << refused;
        ui.focus(k.Text74);
        EXPECT_EQ(error(), msg::kReenterMiddleBase) << refused;
        EXPECT_EQ(k.Text16.text(), "");
        EXPECT_TRUE(focusedOn(k.Text16)) << refused;
        closeError();
    }
    // Left empty: without a middle layer it is "0"; a middle layer's is asked for, and the
    // observer goes on.
    ui.focus(k.Text74);
    EXPECT_EQ(error(), "");
    EXPECT_EQ(k.Text16.text(), "0");
    ui.run([&] { k.Text17.setText("2"); });
    ui.type(k.Text16, "1500");
    ui.backspace();
    ui.backspace();
    ui.backspace();
    ui.backspace();
    ui.focus(k.Text74);
    EXPECT_EQ(error(), msg::kReenterMiddleBase);
    EXPECT_EQ(k.Text16.text(), "");
    EXPECT_TRUE(focusedOn(k.Text74));
}

// A high layer's base is typed again where it was refused, and asked for where it is left empty;
// the observer then goes on, the presses asking for it.
TEST_F(CloudEntry, HighBaseOfAHighLayerIsAskedFor) {
    FrmKashf& k = report("SYNOP    ", "06", "5");
    ui.run([&] { k.Text23.setText("3"); });
    ui.type(k.Text22, "3200");
    EXPECT_EQ(error(), msg::kReenterHighBase);
    EXPECT_EQ(k.Text22.text(), "");
    closeError();
    ui.focus(k.Text22);
    ui.type("900");
    ui.enter();
    EXPECT_EQ(error(), msg::kReenterHighBase);
    EXPECT_EQ(k.Text22.text(), "");
    EXPECT_TRUE(focusedOn(k.Text22));
    closeError();
    // Left empty, the precipitation box reached writes "0" into it, as for a base not given.
    for (const char* emptied : {"", "3299", "7000"}) {
        ui.focus(k.Text22);
        ui.selectAll(k.Text22);
        ui.type(emptied);
        closeError();  // four figures are refused at their last key already
        ui.backspace();
        ui.enter();
        EXPECT_EQ(error(), msg::kReenterHighBase) << emptied;
        EXPECT_EQ(k.Text22.text(), "0") << emptied;
        EXPECT_TRUE(focusedOn(k.Text50)) << emptied;
        closeError();
    }
    typeEnter(k.Text22, "3300");
    EXPECT_EQ(error(), "");
    EXPECT_EQ(k.Text22.text(), "3300");
    EXPECT_TRUE(focusedOn(k.Text50));

    // Without a high layer its base is "0".
    ui.run([&] { k.Text23.setText("0"); });
    for (const char* typed : {"900", ""}) {
        typeEnter(k.Text22, typed);
        EXPECT_EQ(error(), "") << typed;
        EXPECT_EQ(k.Text22.text(), "0") << typed;
        EXPECT_TRUE(focusedOn(k.Text50)) << typed;
    }
}

TEST_F(CloudEntry, MiddleAndHighAmounts) {
    FrmKashf& k = report("SYNOP    ", "06", "5");
    const struct {
        TextBox FrmKashf::*box;
        const char* typed;
        const char* kept;
    } cases[] = {
        {&FrmKashf::Text17, "5", "5"},     {&FrmKashf::Text17, "9", "9"},
        {&FrmKashf::Text17, "6", nullptr}, {&FrmKashf::Text17, "X", nullptr},
        {&FrmKashf::Text17, "Tx", "TR"},   {&FrmKashf::Text23, "X", "X"},
        {&FrmKashf::Text23, "8", nullptr}, {&FrmKashf::Text23, "1ْ", nullptr},
    };
    for (const auto& c : cases) {
        TextBox& box = k.*c.box;
        ui.focus(k.Text74);
        ui.run([&] { k.Text16.setText("2000"); });
        ui.type(box, c.typed);
        EXPECT_EQ(box.text(), c.kept ? c.kept : "") << box.name() << " " << c.typed;
        EXPECT_EQ(error(), c.kept ? "" : msg::kCheckAmount) << box.name() << " " << c.typed;
        closeError();
    }

    // The high amount looks at the middle base, except a hidden one.
    ui.focus(k.Text74);
    ui.run([&] {
        k.Text16.setText("900");
        k.Text23.setText("2");
    });
    ui.focus(k.Text23);
    EXPECT_EQ(error(), msg::kReenterMiddleBase);
    EXPECT_TRUE(focusedOn(k.Text16));
    closeError();
    ui.run([&] {
        k.Text16.setText("X");
        k.Text23.setText("X");
    });
    ui.focus(k.Text23);
    EXPECT_EQ(k.Text23.text(), "X");
    EXPECT_EQ(error(), "");
}

TEST_F(CloudEntry, MiddleOvercastHidesTheHighLayer) {
    FrmKashf& k = report("SYNOP    ", "06", "8");
    typeEnter(k.Text17, "8");
    typeOver(k.Combo6, "6");
    ui.enter();
    typeEnter(k.Text16, "2000");
    EXPECT_EQ(texts({&k.Text23, &k.Text22, &k.Combo9}), (std::vector<std::string>{"9", "X", kHidden}));
    EXPECT_TRUE(focusedOn(k.Text50));
}

// An amount of no cloud, as the window leaves one, is passed by as an empty one.
TEST_F(CloudEntry, EnterPastEmptyLayers) {
    FrmKashf& k = report("SYNOP    ", "06", "5");
    ui.run([&] { k.Text7.setText("600"); });
    ui.focus(k.Text8);
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Text17));
    EXPECT_EQ(k.Text8.text(), "0");
    ui.enter();  // an empty middle amount: on to the high amount
    EXPECT_TRUE(focusedOn(k.Text23));
    ui.enter();  // an empty high amount leaves the layers
    EXPECT_TRUE(focusedOn(k.Text50));
    EXPECT_EQ(k.Text23.text(), "0");
    EXPECT_EQ(k.Combo9.text(), kNoType);
}

// A "0" the observer types in an amount, over a layer or over the window's own "0", leads on to
// the layer's type: its type and base are his to mend by keys. Left untyped in a later visit, the
// amount is passed by again.
TEST_F(CloudEntry, AZeroTypedLeadsToTheLayersType) {
    const struct {
        TextBox FrmKashf::*amount;
        ComboBox FrmKashf::*type;
        TextBox FrmKashf::*base;
        const char* shown;  // the layer as the window shows it, or "0" as it writes an empty one
        TextBox FrmKashf::*passedTo;
    } cases[] = {
        {&FrmKashf::Text8, &FrmKashf::Combo2, &FrmKashf::Text9, "2", &FrmKashf::Text17},
        {&FrmKashf::Text8, &FrmKashf::Combo2, &FrmKashf::Text9, "0", &FrmKashf::Text17},
        {&FrmKashf::Text17, &FrmKashf::Combo6, &FrmKashf::Text16, "2", &FrmKashf::Text23},
        {&FrmKashf::Text17, &FrmKashf::Combo6, &FrmKashf::Text16, "0", &FrmKashf::Text23},
        {&FrmKashf::Text23, &FrmKashf::Combo9, &FrmKashf::Text22, "1", &FrmKashf::Text50},
    };
    for (const auto& c : cases) {
        FrmKashf& k = report("SYNOP    ", "06", "5");
        TextBox& amount = k.*c.amount;
        SCOPED_TRACE(amount.name() + " showing " + c.shown);
        ui.run([&] {
            k.Text7.setText("600");
            amount.setText(c.shown);
        });
        ui.focus(amount);
        ui.type("0");
        ui.enter();
        EXPECT_TRUE(focusedOn(k.*c.type));
        ui.type("0");
        ui.enter();
        EXPECT_TRUE(focusedOn(k.*c.base));
        EXPECT_EQ(amount.text(), "0");
        EXPECT_EQ((k.*c.type).text(), kNoType);

        // Reached again and left untyped: no layer to go through.
        ui.focus(amount);
        ui.enter();
        EXPECT_TRUE(focusedOn(k.*c.passedTo));
        EXPECT_EQ(error(), "");
        ui.click(k.Command1);
    }
}

// ---- Enter out of the layers, by report type, hour and station type ----

struct ExitCase {
    const char* type;
    const char* hour;
    bool twelveHourStation;
    const char* target;
};

class CloudExitChain : public CloudEntry, public ::testing::WithParamInterface<ExitCase> {
protected:
    FrmKashf& open(const std::string& n) {
        const ExitCase& c = GetParam();
        return report(c.type, c.hour, n,
                      c.twelveHourStation ? words::kStationType12h : words::kStationType24h);
    }
    ::testing::AssertionResult atTarget() { return focusedOn(*k().findControl(GetParam().target)); }
};

class LowOvercastExit : public CloudExitChain {};
class MiddleOvercastExit : public CloudExitChain {};
class HighBaseExit : public CloudExitChain {};

TEST_P(LowOvercastExit, EnterInTheFirstBase) {
    FrmKashf& k = open("8");
    typeEnter(k.Text6, "8");
    ui.focus(k.Text7);
    typeEnter(k.Text7, "300");
    EXPECT_TRUE(atTarget());
    if (std::string(GetParam().target) == "Text42") {
        EXPECT_FALSE(k.Text50.visible());
    }
}

// SPECI carries no precipitation: a 12-hour station's SPECI goes to the remarks too.
INSTANTIATE_TEST_SUITE_P(Exits, LowOvercastExit,
                         ::testing::Values(ExitCase{"METAR    ", "07", false, "Text74"},
                                           ExitCase{"METAR(30')", "03", true, "Text74"},
                                           ExitCase{"SYNOP    ", "03", false, "Text59"},
                                           ExitCase{"SYNOP    ", "06", true, "Text42"},
                                           ExitCase{"SYN & MET", "12", false, "Text50"},
                                           ExitCase{"SPECI    ", "07", true, "Text74"}));

TEST_P(MiddleOvercastExit, EnterInTheMiddleBase) {
    FrmKashf& k = open("8");
    ui.focus(k.Text17);
    typeEnter(k.Text17, "8");
    ui.focus(k.Text16);
    typeEnter(k.Text16, "2000");
    EXPECT_TRUE(atTarget());
}

INSTANTIATE_TEST_SUITE_P(Exits, MiddleOvercastExit,
                         ::testing::Values(ExitCase{"METAR    ", "18", false, "Text74"},
                                           ExitCase{"SYNOP    ", "03", false, "Text59"},
                                           ExitCase{"SYNOP    ", "06", true, "Text42"}));

TEST_P(HighBaseExit, EnterInTheHighBase) {
    FrmKashf& k = open("5");
    ui.run([&] { k.Text23.setText("3"); });
    typeEnter(k.Text22, "4000");
    EXPECT_TRUE(atTarget());
}

// At 18 UTC the precipitation box takes the focus whatever the report type.
INSTANTIATE_TEST_SUITE_P(Exits, HighBaseExit,
                         ::testing::Values(ExitCase{"SYNOP    ", "18", false, "Text50"},
                                           ExitCase{"SYNOP    ", "12", true, "Text42"},
                                           ExitCase{"SYNOP    ", "15", false, "Text59"},
                                           ExitCase{"METAR    ", "12", false, "Text74"},
                                           ExitCase{"METAR    ", "18", false, "Text50"},
                                           ExitCase{"METAR    ", "07", false, "Text74"}));

TEST_F(CloudEntry, HiddenPrecipitationBoxTakesNoFocus) {
    FrmKashf& k = report("METAR    ", "18", "5");
    ui.run([&] {
        k.Frame6.setVisible(false);
        k.Text23.setText("3");
    });
    typeEnter(k.Text22, "4000");
    EXPECT_TRUE(focusedOn(k.Text74));
}

class ThirdBaseExit : public CloudExitChain {};

TEST_P(ThirdBaseExit, EnterInTheThirdBase) {
    FrmKashf& k = open("5");
    typeEnter(k.Text11, "900");
    EXPECT_TRUE(atTarget());
}

INSTANTIATE_TEST_SUITE_P(Exits, ThirdBaseExit,
                         ::testing::Values(ExitCase{"SYN & MET", "06", false, "Text49"},
                                           ExitCase{"SPECI    ", "07", false, "Text17"}));

}  // namespace
