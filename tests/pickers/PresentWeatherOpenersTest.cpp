// The present weather picker opened by the entry window's picture buttons, as the observer
// uses it in a report.
#include <gtest/gtest.h>

#include "compose/MetarWeatherPick.h"
#include "observation/EntryFrameFixture.h"
#include "pickers/FrmFeali.h"
#include "pickers/WeatherCodes.h"

namespace {

using namespace entrytest;
using pickers::FrmFeali;

class PresentWeatherOpened : public EntryFrame {
protected:
    FrmKashf& start() {
        FrmKashf& entry = open();
        // The picker windows themselves, not the record of requests.
        app.module<observation::PickerWindows>().onShow = nullptr;
        return entry;
    }
    FrmFeali* picker() {
        auto* f = app.peek<FrmFeali>();
        return f && f->visible() ? f : nullptr;
    }
};

TEST_F(PresentWeatherOpened, MetarGroupsFromTheirPictures) {
    FrmKashf& entry = start();
    ui.run([&] {
        entry.Text4.setText("3000");
        entry.Combo1.setText("CB     3");
    });
    ui.click(entry.Image10);
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(members().Imag, observation::PickerMode::FirstMetar);
    ui.click(picker()->P(95));
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(entry.Image10.picture(), pickers::symbolPicture(95));
    EXPECT_EQ(record().TXTWW1.text(), "TSRA");
    EXPECT_EQ(code().Text4.text(), "TSRA");
    EXPECT_EQ(app.activeForm(), &entry);

    // The second group: the entry window asks first, then opens the picker for it.
    host.answerNext(mb::Yes);
    ui.click(entry.Image8);
    ASSERT_NE(picker(), nullptr);
    ui.click(picker()->P(97));
    EXPECT_EQ(record().TXTWW3.text(), "+TSRA");
    EXPECT_EQ(code().Text47.text(), "+TSRA");
    EXPECT_EQ(app.module<compose::MetarWeatherPick>().ww, 95);
    EXPECT_EQ(record().TXTWW4.text(), "");
}

// Drifting dust (09) and fog at a distance (40) are picked as VCDS and VCFG, which the
// vicinity list offers too: its "None" takes back only what the list itself wrote.
TEST_F(PresentWeatherOpened, VicinityNoneKeepsAPickedWeatherThatReadsLikeAVicinity) {
    FrmKashf& entry = start();
    ui.run([&] {
        entry.Text4.setText("800");
        entry.Text31.setText("97");
    });
    struct Case {
        int ww;
        const char* text;
    };
    for (const Case& c : {Case{9, "VCDS"}, Case{40, "VCFG"}}) {
        SCOPED_TRACE(c.text);
        auto vicinityList = [&](const std::string& item) {
            host.answerNext(mb::Yes);
            ui.click(entry.Image8);
            ASSERT_NE(picker(), nullptr);
            ui.pick(picker()->CmbVC, item);
            ASSERT_EQ(picker(), nullptr);
        };
        ui.click(entry.Image10);
        ASSERT_NE(picker(), nullptr);
        ui.click(picker()->P(c.ww));
        ASSERT_EQ(record().TXTWW1.text(), c.text);

        vicinityList("None");
        EXPECT_EQ(record().TXTWW1.text(), c.text);
        EXPECT_EQ(code().Text4.text(), c.text);
        EXPECT_EQ(entry.Image10.picture(), pickers::symbolPicture(c.ww));
        EXPECT_FALSE(entry.LabVC.visible());

        // The same text chosen in the list is the list's: "None" takes it back.
        vicinityList(c.text);
        EXPECT_TRUE(entry.LabVC.visible());
        EXPECT_EQ(code().Text4.text(), c.text);
        vicinityList("None");
        EXPECT_EQ(record().TXTWW1.text(), "");
        EXPECT_EQ(code().Text4.text(), "");
        EXPECT_FALSE(entry.LabVC.visible());

        ui.click(entry.Image10);  // the picture's pick cleared for the next case
        ASSERT_TRUE(entry.isBlank(entry.Image10));
    }
}

TEST_F(PresentWeatherOpened, SynopWwClearedWithItsPicture) {
    FrmKashf& entry = start();
    pickType("SYNOP    ");
    closeMessage();
    ui.run([&] { entry.Combo2.setText("SC     5"); });
    ui.click(entry.Image1);
    ASSERT_NE(picker(), nullptr);
    ui.click(picker()->P(61));
    EXPECT_EQ(record().TXTWW4.text(), "61");
    EXPECT_EQ(entry.Image1.picture(), pickers::symbolPicture(61));
    EXPECT_EQ(members().wwSynop, "61");

    // A click on the filled picture takes the pick back, the accepted ww with it.
    ui.click(entry.Image1);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(record().TXTWW4.text(), "");
    EXPECT_EQ(members().wwSynop, "");
}

}  // namespace
