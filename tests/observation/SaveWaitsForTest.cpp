// After a composed message is withdrawn the save never goes grey without a word: it stays open
// and its refusal says all it waits for (the buttons to press again, then the observer on duty
// to choose, whom a press with the mouse takes out of his list), and a choice of the observer
// that cannot open it says the same. Nothing is stored meanwhile.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "observation/messages_save.h"

namespace {

using namespace savetest;

struct Row {
    const char* name;
    const char* type;
    // After the message stands and the observer is chosen: what the observer does.
    std::function<void(SaveScenario&)> then;
    // What the save's press says, and whether it goes at last with every press made again.
    std::string says;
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
    void windCorrected() {
        ui.run([&] { k().Text3.setText("06"); });
    }
    // A press by the keyboard: the button given the focus, Enter pressed; no list filled afresh.
    void pressByKeys(CommandButton& b) {
        if (ui.focus(b)) ui.press(keys::Return);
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
    ui.pick(k().Combo7, 0);
    ASSERT_TRUE(k().ZAKHIREH.enabled()) << dialogText();

    r.then(*this);
    const Tree before = tree();
    ASSERT_TRUE(k().ZAKHIREH.enabled()) << "a save gone grey tells nothing";
    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), r.says);
    EXPECT_EQ(changedFiles(before, tree()), std::vector<std::string>{});
    ASSERT_TRUE(app.isLoaded<FrmKashf>());

    // Done as the refusal says, the report goes.
    ui.click(app.form<shell::FrmERR>().Command1);
    if (k().txtSYN.text().empty()) press(k().Cmdsynop);
    if (synMet && k().TXTMET.text().empty()) press(k().Command4);
    if (k().Combo7.listIndex() < 0) {
        ASSERT_TRUE(k().Combo7.enabled());
        ui.pick(k().Combo7, 0);
    }
    const std::string observer = k().Combo7.text();
    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), "");
    EXPECT_FALSE(app.isLoaded<FrmKashf>());
    EXPECT_EQ(record().TXTNAM.text().substr(0, observer.size()), observer);
}

const std::string kSynop = "كد  سينوپ";
const std::string kMetar = "كد  متار";

const Row kRows[] = {
    {"CorrectedOnly", "SYNOP    ", [](SaveScenario& s) { static_cast<SaveWaitsFor&>(s).windCorrected(); },
     observation::msg::pressComposerAgain({kSynop}, true)},
    // Pressed again with the mouse: the list is filled afresh and its choice gone.
    {"PressedAgain", "SYNOP    ",
     [](SaveScenario& s) {
         auto& t = static_cast<SaveWaitsFor&>(s);
         t.windCorrected();
         t.press(t.k().Cmdsynop);
         ASSERT_NE(t.k().txtSYN.text(), "");
     },
     observation::msg::kChooseObserver},
    // Both messages went; one pressed again: the other is still named.
    {"OneOfTwoPressedAgain", "SYN & MET",
     [](SaveScenario& s) {
         auto& t = static_cast<SaveWaitsFor&>(s);
         t.windCorrected();
         t.press(t.k().Cmdsynop);
     },
     observation::msg::pressComposerAgain({kMetar}, true)},
    // A press refused (a cloud layer without its amount) leaves the save open to say so.
    {"PressRefused", "SYNOP    ",
     [](SaveScenario& s) {
         auto& t = static_cast<SaveWaitsFor&>(s);
         t.ui.run([&] { t.k().Text6.setText("0"); });
         t.press(t.k().Cmdsynop);
         ASSERT_EQ(t.k().txtSYN.text(), "");
         t.ui.click(t.app.form<shell::FrmERR>().Command1);
         t.ui.run([&] { t.k().Text6.setText("3"); });
     },
     observation::msg::pressComposerAgain({kSynop}, true)},
};

INSTANTIATE_TEST_SUITE_P(Withdrawn, SaveWaitsFor, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The observer chosen after the message went: the choice cannot open the save, and says why.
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
    EXPECT_EQ(dialogText(), observation::msg::pressComposerAgain({kSynop}, true));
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
