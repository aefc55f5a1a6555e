// The sky-state letter pickers: the three windows on the scripted host (clicks, keys, what the
// opening empties, the hold in front); the total-cloud limits and keys are SkyLettersTest.
#include <gtest/gtest.h>

#include <string>

#include "archive/FrmDisplayKashf.h"
#include "observation/FrmKashf.h"
#include "pickers/SkyLetterPickers.h"
#include "pickers/SkyLetters.h"
#include "pickers/messages_bco.h"
#include "shell/FrmCode.h"
#include "support/TestDrive.h"

namespace {

using namespace platform::forms;
using namespace pickers;
using observation::FrmKashf;
using observation::PickerMode;

class SkyLetters : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    App& app = run.app;
    platform::forms::testing::Ui& ui = run.ui;
    FrmKashf* k = nullptr;
    archive::FrmDisplayKashf* record = nullptr;
    shell::FrmCode* code = nullptr;

    void SetUp() override {
        ui.run([&] {
            record = &app.form<archive::FrmDisplayKashf>();
            code = &app.form<shell::FrmCode>();
            k = &app.form<FrmKashf>();
            k->show();
            // An observation holding a METAR pick in both groups and an RE group.
            record->TXTWW1.setText("-RA");
            record->TXTWW3.setText("BR");
            code->Text4.setText("-RA");
            code->Text47.setText("BR");
            code->Text2.setText("RETS");
        });
    }
    template <class W>
    W& open(PickerMode mode, const std::string& totalCloud = "") {
        ui.run([&] {
            observation::members(k->app()).Imag = mode;
            k->Text5.setText(totalCloud);
            app.form<W>().show();
        });
        return app.form<W>();
    }
    std::string metar() {
        return record->TXTWW1.text() + "|" + code->Text4.text() + "|" + record->TXTWW3.text() + "|" +
               code->Text47.text() + "|" + code->Text2.text();
    }
};

TEST_F(SkyLetters, FirstMetarGroupByClick) {
    FrmBCO& w = open<FrmBCO>(PickerMode::FirstMetar, "4");
    // Opening for the first group empties only that group.
    EXPECT_EQ(metar(), "||BR|BR|RETS");
    EXPECT_TRUE(w.refused(0));
    EXPECT_EQ(w.letter(0).picture(), skyLetterRefusedPicture(0));
    EXPECT_FALSE(w.refused(1));
    EXPECT_EQ(w.letter(1).picture(), skyLetterPicture(1));
    ui.click(w.letter(1));
    EXPECT_EQ(k->Image10.picture(), skyLetterPicture(1));
    // The RE group is not the first group's business.
    EXPECT_EQ(metar(), " bc||BR|BR|RETS");
    EXPECT_FALSE(app.isLoaded<FrmBCO>());
}

TEST_F(SkyLetters, SecondMetarGroupByKey) {
    FrmBCOY& w = open<FrmBCOY>(PickerMode::SecondMetar, "8");
    EXPECT_EQ(metar(), "-RA|-RA|||RETS");
    ASSERT_EQ(ui.focused(), &w.Text1);
    ui.type("O");
    EXPECT_EQ(k->Image8.picture(), skyLetterPicture(7));
    EXPECT_EQ(metar(), "-RA|-RA| oy||RETS");
    EXPECT_FALSE(app.isLoaded<FrmBCOY>());
}

TEST_F(SkyLetters, PlaceholderModeWritesNoSynopWeather) {
    ui.run([&] { k->TWW.setText("1"); });
    FrmBCO& w = open<FrmBCO>(PickerMode::SecondMetarPlaceholder, "1");
    ui.click(w.letter(0));
    EXPECT_EQ(record->TXTWW4.text(), "");
    EXPECT_TRUE(k->isBlank(k->Image1));
    EXPECT_EQ(metar(), "-RA|-RA|BR|BR|RETS");
    EXPECT_FALSE(app.isLoaded<FrmBCO>());
}

TEST_F(SkyLetters, RuledOutLettersSayWhyAndOtherKeysAreIgnored) {
    FrmBCO& w = open<FrmBCO>(PickerMode::SynopWw, "8");
    const std::string why = skyLetterRefusal(0, "8", skyLettersAllowed("8"));
    ui.press(20);  // Caps Lock into the empty box
    ui.press(16);  // Shift
    ui.type("b");  // b is ruled out by eight oktas
    EXPECT_TRUE(app.isLoaded<FrmBCO>());
    EXPECT_EQ(record->TXTWW4.text(), "");
    EXPECT_EQ(run.host.messages(), std::vector<std::string>{why});
    // The refused letter is taken back: the next key picks anew.
    EXPECT_EQ(w.Text1.text(), "");
    // The mouse is told the same, over the letter and on its click.
    ui.hover(w.letter(0));
    EXPECT_EQ(w.Label1.caption(), "b");
    EXPECT_EQ(w.Lab1.caption(), why);
    ui.click(w.letter(0));
    EXPECT_EQ(run.host.messages(), (std::vector<std::string>{why, why}));
    EXPECT_TRUE(app.isLoaded<FrmBCO>());
    EXPECT_EQ(record->TXTWW4.text(), "");
    ui.type("x");
    ui.type("c");
    EXPECT_TRUE(app.isLoaded<FrmBCO>());
    ui.run([&] { w.Text1.setText(""); });
    ui.type("c");
    EXPECT_EQ(record->TXTWW4.text(), " c");
    EXPECT_EQ(k->Image1.picture(), skyLetterPicture(2));
    EXPECT_EQ(code->Text2.text(), "RETS");
}

TEST_F(SkyLetters, BothSetsForTheRecentWeatherAndPastWeather) {
    FrmBCOBCOY& w = open<FrmBCOBCOY>(PickerMode::RecentMetar, "2");
    // The total cloud leaves b and by only, as in the single-set pickers.
    for (int l = 0; l < kSkyLetters; ++l) EXPECT_EQ(w.refused(l), l % 4 != 0) << l;
    EXPECT_EQ(w.letter(5).picture(), skyLetterRefusedPicture(5));
    EXPECT_EQ(metar(), "-RA|-RA|BR|BR|RETS");
    ui.hover(w.letter(4));
    EXPECT_EQ(w.Label1.caption(), "by");
    EXPECT_EQ(w.Lab1.caption(), msg::kBothSkyLetterDescriptions[4]);
    ui.click(w.letter(0));
    EXPECT_EQ(record->TXTWW2.text(), " b");
    EXPECT_EQ(k->Image7.picture(), skyLetterPicture(0));
    EXPECT_EQ(code->Text2.text(), "");

    ui.run([&] { code->Text2.setText("RERA"); });
    ui.click(open<FrmBCOBCOY>(PickerMode::W1).letter(6));
    EXPECT_EQ(record->TXTWW5.text(), " cy");
    EXPECT_EQ(k->Image2.picture(), skyLetterPicture(6));
    EXPECT_EQ(code->Text2.text(), "RERA");
    ui.click(open<FrmBCOBCOY>(PickerMode::W2).letter(3));
    EXPECT_EQ(record->TXTWW6.text(), " o");
}

TEST_F(SkyLetters, EveryPickerRefusesWhatTheTotalCloudRulesOut) {
    // Four oktas: bc or bcy only, whichever picker and field of the present sky or the recent
    // weather.
    const struct {
        PickerMode mode;
        const char* tww;
        int letter;
    } cases[] = {
        {PickerMode::RecentMetar, "0", 0},
        {PickerMode::RecentMetar, "0", 7},
        {PickerMode::SecondMetar, "0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " letter " + std::to_string(c.letter));
        run.host.clearLog();
        ui.run([&] { k->TWW.setText(c.tww); });
        SkyLetterWindow& w = c.mode == PickerMode::SecondMetar
                                 ? static_cast<SkyLetterWindow&>(open<FrmBCO>(c.mode, "4"))
                                 : open<FrmBCOBCOY>(c.mode, "4");
        ui.click(w.letter(c.letter));
        const std::string why = skyLetterRefusal(c.letter, "4", skyLettersAllowed("4"));
        EXPECT_EQ(run.host.messages(), std::vector<std::string>{why});
        EXPECT_TRUE(w.visible());
        EXPECT_EQ(record->TXTWW2.text() + record->TXTWW5.text() + record->TXTWW6.text(), "");
        // The letter it leaves is taken.
        ui.click(w.letter(c.letter >= 4 ? 5 : 1));
        EXPECT_FALSE(app.isLoaded<FrmBCOBCOY>());
        EXPECT_FALSE(app.isLoaded<FrmBCO>());
        ui.run([&] {
            for (TextBox* t : {&record->TXTWW2, &record->TXTWW3, &record->TXTWW5, &record->TXTWW6})
                t->setText("");
        });
    }
}

// W1 and W2 tell of the hours since the last main observation, not of the sky now: a night
// overcast until an hour ago is "o" under four oktas at the observation.
TEST_F(SkyLetters, PastWeatherLettersAreFreeOfThePresentCloud) {
    const struct {
        PickerMode mode;
        const char* tww;
        TextBox archive::FrmDisplayKashf::*record;
    } fields[] = {{PickerMode::W1, "2", &archive::FrmDisplayKashf::TXTWW5},
                  {PickerMode::W2, "3", &archive::FrmDisplayKashf::TXTWW6}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.tww);
        run.host.clearLog();
        ui.run([&] { k->TWW.setText(f.tww); });
        FrmBCOBCOY& w = open<FrmBCOBCOY>(f.mode, "4");
        for (int l = 0; l < kSkyLetters; ++l) {
            EXPECT_FALSE(w.refused(l)) << l;
            EXPECT_EQ(w.letter(l).picture(), skyLetterPicture(l)) << l;
        }
        ui.click(w.letter(3));
        EXPECT_TRUE(run.host.messages().empty());
        EXPECT_EQ(((*record).*f.record).text(), " o");
        EXPECT_FALSE(app.isLoaded<FrmBCOBCOY>());
    }

    // Left open for W2 and shown again for the recent weather: the letters of that field.
    ui.run([&] {
        record->TXTWW5.setText("");
        record->TXTWW6.setText("");
        record->TXTWW2.setText(" b");  // a field holds a letter: the picker may be left
        k->TWW.setText("3");
    });
    FrmBCOBCOY& w = open<FrmBCOBCOY>(PickerMode::W2, "4");
    EXPECT_FALSE(w.refused(3));
    ui.run([&] { record->TXTWW2.setText(""); });
    run.host.clearLog();
    open<FrmBCOBCOY>(PickerMode::RecentMetar, "4");
    EXPECT_EQ(&app.form<FrmBCOBCOY>(), &w);
    ui.click(w.letter(3));
    EXPECT_EQ(run.host.messages(),
              std::vector<std::string>{skyLetterRefusal(3, "4", skyLettersAllowed("4"))});
    EXPECT_EQ(record->TXTWW2.text(), "");
    ui.click(w.letter(1));
    EXPECT_EQ(record->TXTWW2.text(), " bc");
}

TEST_F(SkyLetters, EscClosesWithoutAPick) {
    ui.run([&] { k->TWW.setText("1"); });
    auto escape = [&](Form& w) {
        SCOPED_TRACE(w.name());
        EXPECT_EQ(app.activeForm(), &w);
        ui.escape();
        EXPECT_EQ(app.peek<FrmBCO>(), nullptr);
        EXPECT_EQ(app.peek<FrmBCOY>(), nullptr);
        EXPECT_EQ(app.peek<FrmBCOBCOY>(), nullptr);
        EXPECT_EQ(app.activeForm(), k);
        // Nothing picked: the boxes a letter would fill stay empty, the RE group stays.
        EXPECT_TRUE(k->isBlank(k->Image1));
        EXPECT_TRUE(k->isBlank(k->Image2));
        EXPECT_EQ(record->TXTWW4.text() + record->TXTWW5.text(), "");
        EXPECT_EQ(code->Text2.text(), "RETS");
        EXPECT_TRUE(run.host.messages().empty());
    };
    escape(open<FrmBCO>(PickerMode::SynopWw, "8"));
    escape(open<FrmBCOY>(PickerMode::SynopWw));
    ui.run([&] { k->TWW.setText("2"); });
    escape(open<FrmBCOBCOY>(PickerMode::W1));
}

TEST_F(SkyLetters, HoldInFront) {
    // The single-set pickers hold while all six boxes are empty.
    ui.run([&] {
        record->TXTWW1.setText("");
        record->TXTWW3.setText("");
    });
    FrmBCO& w = open<FrmBCO>(PickerMode::SynopWw);
    ui.focus(k->Text74);
    EXPECT_EQ(ui.focused(), &w.Text1);
    ui.run([&] { record->TXTWW2.setText(" b"); });
    ui.focus(k->Text74);
    EXPECT_EQ(ui.focused(), &k->Text74);

    // The picker of both sets looks at the past weather only.
    FrmBCOBCOY& both = open<FrmBCOBCOY>(PickerMode::RecentMetar);
    ui.focus(k->Text74);
    EXPECT_EQ(app.activeForm(), &both);
    ui.run([&] { record->TXTWW5.setText(" "); });
    ui.focus(k->Text74);
    EXPECT_EQ(ui.focused(), &k->Text74);
}

}  // namespace
