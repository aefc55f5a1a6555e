// After a composed message is withdrawn the save never goes grey without a word: it stays open
// and its refusal names what it waits for and nothing more (the buttons to press again, then the
// observer on duty to choose where none is chosen: a choice made by a click or from the keyboard
// stands through a press, by the mouse or the keys), and a choice of the observer that cannot
// open it says the same. Nothing is stored meanwhile; done as the refusal says, the report goes
// without another word.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "observation/messages_save.h"

namespace {

using namespace savetest;

// How the observer on duty is chosen, and how a composer button is pressed.
enum class Choice { Click, Keys };
enum class Way { Mouse, Keys };

struct Row {
    const char* name;
    const char* type;
    Choice choice;
    // After the message stands and the observer is chosen: what the observer does.
    std::function<void(SaveScenario&)> then;
    // What the save's press says ("": it goes at once), and how the buttons it names are pressed.
    std::string says;
    Way again = Way::Mouse;
    bool asksObserver = false;  // the refusal asks for the observer on duty
};
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

class SaveWaitsFor : public SaveScenario, public ::testing::WithParamInterface<Row> {
public:
    using SaveScenario::app;
    using SaveScenario::k;
    using SaveScenario::press;
    using SaveScenario::ui;
    void buttons(bool synop, bool metar) {
        ui.run([&] {
            k().Cmdsynop.setEnabled(synop);
            k().Cmdsynop.setVisible(true);
            k().Command4.setEnabled(metar);
            k().Command4.setVisible(true);
        });
    }
    // A box the messages read, changed as the observer's correction changes it.
    void windCorrected(const char* speed = "06") {
        ui.run([&] { k().Text3.setText(speed); });
    }
    // A press by the keyboard: the button given the focus, Enter pressed; no list filled afresh.
    void pressByKeys(CommandButton& b) {
        if (ui.focus(b)) ui.press(keys::Return);
    }
    void pressBy(Way way, CommandButton& b) { way == Way::Mouse ? press(b) : pressByKeys(b); }
    // The observer picked in his list, by a click or from the keyboard (the list reached first).
    void choose(Choice how) {
        if (how == Choice::Keys) {
            ASSERT_TRUE(ui.focus(k().Combo7));
        }
        ui.pick(k().Combo7, 0);
    }
};

TEST_P(SaveWaitsFor, TheSaveStaysOpenAndSaysWhatItWaitsFor) {
    const Row& r = GetParam();
    stationIs(words::kStationType24h);
    typed(r.type, "06", {2009, 3, 14, 6, 30, 0}, {{"Text19", "1012.3"}});
    const bool synMet = std::string(r.type) == "SYN & MET";
    rainPicked();
    buttons(true, synMet);
    press(k().Cmdsynop);
    if (synMet) press(k().Command4);
    choose(r.choice);
    const std::string observer = k().Combo7.text();
    ASSERT_TRUE(k().ZAKHIREH.enabled()) << dialogText();

    r.then(*this);
    const Tree before = tree();
    ASSERT_TRUE(k().ZAKHIREH.enabled()) << "a save gone grey tells nothing";
    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), r.says);
    if (!r.says.empty()) {
        EXPECT_EQ(changedFiles(before, tree()), std::vector<std::string>{});
        ASSERT_TRUE(app.isLoaded<FrmKashf>());

        // Done as the refusal says, and nothing more, the report goes.
        ui.click(app.form<shell::FrmERR>().Command1);
        if (k().txtSYN.text().empty()) pressBy(r.again, k().Cmdsynop);
        if (synMet && k().TXTMET.text().empty()) pressBy(r.again, k().Command4);
        if (r.asksObserver) choose(r.choice);
        EXPECT_EQ(k().Combo7.text(), observer);
        ui.click(k().ZAKHIREH);
        EXPECT_EQ(dialogText(), "");
    }
    EXPECT_FALSE(app.isLoaded<FrmKashf>());
    EXPECT_EQ(record().TXTNAM.text().substr(0, observer.size()), observer);
}

const std::string kSynop = "كد  سينوپ";
const std::string kMetar = "كد  متار";
using observation::msg::pressComposerAgain;

SaveWaitsFor& test(SaveScenario& s) { return static_cast<SaveWaitsFor&>(s); }

const Row kRows[] = {
    {"CorrectedAfterAClickChoice", "SYNOP    ", Choice::Click,
     [](SaveScenario& s) { test(s).windCorrected(); }, pressComposerAgain({kSynop}, false)},
    {"CorrectedAfterAChoiceFromTheKeys", "SYNOP    ", Choice::Keys,
     [](SaveScenario& s) { test(s).windCorrected(); }, pressComposerAgain({kSynop}, false), Way::Keys},
    // Pressed again with the mouse: the list is filled afresh, the choice kept in it.
    {"PressedAgainWithTheMouse", "SYNOP    ", Choice::Click,
     [](SaveScenario& s) {
         auto& t = test(s);
         t.windCorrected();
         t.press(t.k().Cmdsynop);
         ASSERT_NE(t.k().txtSYN.text(), "");
     },
     ""},
    // The choice kept through a press from the keyboard, then another correction.
    {"CorrectedAfterAKeptChoice", "SYNOP    ", Choice::Keys,
     [](SaveScenario& s) {
         auto& t = test(s);
         t.windCorrected();
         t.pressByKeys(t.k().Cmdsynop);
         ASSERT_NE(t.k().txtSYN.text(), "");
         t.windCorrected("07");
     },
     pressComposerAgain({kSynop}, false), Way::Keys},
    // The name erased in the list: the observer is asked for, after the button to press.
    {"TheChoiceErasedAndCorrected", "SYNOP    ", Choice::Click,
     [](SaveScenario& s) {
         auto& t = test(s);
         t.ui.focus(t.k().Combo7);
         t.ui.selectAll(t.k().Combo7);
         t.ui.press(keys::Back);
         ASSERT_EQ(t.k().Combo7.text(), "");
         t.windCorrected();
     },
     pressComposerAgain({kSynop}, true), Way::Mouse, true},
    {"TheChoiceErased", "SYNOP    ", Choice::Keys,
     [](SaveScenario& s) {
         auto& t = test(s);
         t.ui.focus(t.k().Combo7);
         t.ui.selectAll(t.k().Combo7);
         t.ui.press(keys::Back);
     },
     observation::msg::kChooseObserver, Way::Keys, true},
    // Both messages went; one pressed again: the other is still named.
    {"OneOfTwoPressedAgain", "SYN & MET", Choice::Click,
     [](SaveScenario& s) {
         auto& t = test(s);
         t.windCorrected();
         t.press(t.k().Cmdsynop);
     },
     pressComposerAgain({kMetar}, false)},
    // A press refused (a cloud layer without its amount) leaves the save open to say so.
    {"PressRefused", "SYNOP    ", Choice::Click,
     [](SaveScenario& s) {
         auto& t = test(s);
         t.ui.run([&] { t.k().Text6.setText("0"); });
         t.press(t.k().Cmdsynop);
         ASSERT_EQ(t.k().txtSYN.text(), "");
         t.ui.click(t.app.form<shell::FrmERR>().Command1);
         t.ui.run([&] { t.k().Text6.setText("3"); });
     },
     pressComposerAgain({kSynop}, false)},
};

INSTANTIATE_TEST_SUITE_P(Withdrawn, SaveWaitsFor, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The observer chosen after the message went: the choice cannot open the save, and says why,
// without asking for the choice just made.
TEST_F(SaveWaitsFor, AChoiceThatCannotOpenTheSaveSaysWhy) {
    stationIs(words::kStationType24h);
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0});
    buttons(true, false);
    press(k().Cmdsynop);
    ASSERT_TRUE(k().Combo7.enabled());
    windCorrected();
    ASSERT_EQ(k().txtSYN.text(), "");
    ui.pick(k().Combo7, 0);
    EXPECT_FALSE(k().ZAKHIREH.enabled());
    EXPECT_EQ(dialogText(), pressComposerAgain({kSynop}, false));
}

// The first press from the keyboard offers the station's observers as the mouse's does: the
// choice opens the save.
TEST_F(SaveWaitsFor, AFirstPressFromTheKeyboardOffersTheObservers) {
    stationIs(words::kStationType24h);
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0});
    buttons(true, false);
    pressByKeys(k().Cmdsynop);
    ASSERT_NE(k().txtSYN.text(), "");
    ASSERT_TRUE(k().Combo7.enabled());
    ASSERT_EQ(k().Combo7.listCount(), 8);
    ui.pick(k().Combo7, 0);
    EXPECT_TRUE(k().ZAKHIREH.enabled());
    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), "");
    EXPECT_FALSE(app.isLoaded<FrmKashf>());
}

// Pressed again from the keyboard the list is not filled afresh: the choice stands and opens the
// save again with the message.
TEST_F(SaveWaitsFor, APressFromTheKeyboardKeepsTheChoice) {
    stationIs(words::kStationType24h);
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0});
    buttons(true, false);
    press(k().Cmdsynop);
    ui.pick(k().Combo7, 0);
    const std::string chosen = k().Combo7.text();
    windCorrected();
    pressByKeys(k().Cmdsynop);
    ASSERT_NE(k().txtSYN.text(), "");
    EXPECT_EQ(k().Combo7.text(), chosen);
    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), "");
    EXPECT_FALSE(app.isLoaded<FrmKashf>());
}

}  // namespace
