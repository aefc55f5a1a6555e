// One observation typed key by key through the wind, visibility, cloud and precipitation
// boxes and on through the boxes of its hour, at a 24-hour and a 12-hour station: the
// precipitation box of the station type, the past-hours working copy of the hour and the
// sums the main hours show.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "WindEntryFixture.h"
#include "pickers/FrmZamin.h"

namespace {

using namespace windtest;

struct Observation {
    const char* hour;
    bool twelveHourStation;
    std::array<const char*, 8> copies;  // the past-hours rain, 21-00 ... 18-21
    const char* amount;                 // typed into the precipitation box
    const char* past6;
    const char* rain0606;  // Text53, shown at 06
    const char* day;       // Text51, shown at 00
    const char* after;     // where Enter in the precipitation box leads
};

class ElementEntryScenario : public ElementEntry, public ::testing::WithParamInterface<Observation> {
protected:
    std::array<TextBox*, 8> copies() {
        auto& m = mainWindow();
        return {&m.txtrain00, &m.txtrain03, &m.txtrain06, &m.txtrain09,
                &m.txtrain12, &m.txtrain15, &m.txtrain18, &m.txtrain21};
    }
    void typeEnter(const std::string& text) {
        ui.type(text);
        ui.enter();
    }
    ::testing::AssertionResult at(const char* box) { return focusedOn(*k().findControl(box)); }
};

TEST_P(ElementEntryScenario, TypedThroughTheElementBoxes) {
    const Observation& o = GetParam();
    FrmKashf& k =
        open("SYNOP    ", o.hour, o.twelveHourStation ? words::kStationType12h : words::kStationType24h);
    ui.run([&] {
        station().txtmaxm3.setText("300");
        station().txtmax3.setText("200");
        station().txthmin.setText("300");
        for (size_t i = 0; i < o.copies.size(); ++i) copies()[i]->setText(o.copies[i]);
    });

    // Wind, visibility and total cloud, each closed with Enter.
    ui.focus(k.Text2);
    typeEnter("270");
    ASSERT_TRUE(at("Text3"));
    typeEnter("5");
    ASSERT_TRUE(at("Text4"));
    typeEnter("7");
    ASSERT_TRUE(at("Text5"));
    typeEnter("5");
    ASSERT_TRUE(at("Text27"));
    EXPECT_EQ(k.Text2.text(), "270");
    EXPECT_EQ(k.Text3.text(), "05");
    EXPECT_EQ(k.Text4.text(), "7000");
    EXPECT_EQ(k.Text5.text(), "5");

    // The psychrometer and barometer (entered apart) lead into the first low layer.
    ui.run([&] { k.Text25.setText("1.5"); });
    ui.focus(k.Text6);
    typeEnter("3");
    ASSERT_TRUE(at("Combo1"));
    ui.selectAll(k.Combo1);
    typeEnter("5");
    EXPECT_EQ(k.Combo1.text(), "SC     5");
    typeEnter("600");
    ASSERT_TRUE(at("Text8"));
    ui.enter();  // no second layer, no middle layer, no high layer
    ui.enter();
    ui.enter();

    // The precipitation box of the station type.
    TextBox& rain = o.twelveHourStation ? k.Text42 : k.Text50;
    TextBox& other = o.twelveHourStation ? k.Text50 : k.Text42;
    ASSERT_TRUE(focusedOn(rain));
    EXPECT_FALSE(other.visible());
    typeEnter(std::string(o.amount) == "TR" ? "t" : o.amount);  // a trace is typed as one letter
    EXPECT_TRUE(at(o.after));
    EXPECT_EQ(copies()[std::stoi(o.hour) / 3]->text(), o.amount);
    EXPECT_EQ(k.txtpast6.text(), o.past6);
    EXPECT_TRUE(k.txtpast6.visible());
    EXPECT_EQ(k.Text53.visible(), std::string(o.hour) == "06");
    if (k.Text53.visible()) {
        EXPECT_EQ(k.Text53.text(), o.rain0606);
    }
    EXPECT_EQ(k.Text51.visible(), std::string(o.hour) == "00");
    if (k.Text51.visible()) {
        EXPECT_EQ(k.Text51.text(), o.day);
    }
    EXPECT_EQ(error(), "");
    EXPECT_TRUE(host.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    MainHours, ElementEntryScenario,
    ::testing::Values(
        Observation{"00", false, {"9", "2", "3", "4", "5", "6", "7", "8"}, "1", "9", "", "36", "Text74"},
        Observation{"06", false, {"1", "2", "9", "4", "5", "6", "7", "8"}, "3", "5", "36", "", "Text68"},
        Observation{"12", false, {"1", "0", "0", "0.1", "9", "0", "0", "0"}, "2", "2.1", "", "", "Text74"},
        Observation{"18", false, {"0", "0", "0", "0", "0", "1.5", "9", "0"}, "2", "3.5", "", "", "Text71"},
        // Twelve hours a day: the 6-hour sum of 06 takes in the evening's rain of 12-15.
        Observation{"06", true, {"0", "2", "0", "0", "0", "1", "0", "0"}, "3", "6", "6", "", "Text68"},
        Observation{"12", true, {"0", "0", "0", "TR", "0", "0", "0", "0"}, "TR", "TR", "", "", "Text74"}),
    [](const ::testing::TestParamInfo<Observation>& i) {
        return std::string(i.param.twelveHourStation ? "TwelveHour" : "DayAndNight") + i.param.hour;
    });

// The morning report goes on from the precipitation through the ground, the snow and the
// evaporation pan to the remarks; the pan balance uses the 06 to 06 sum just made.
TEST_F(ElementEntry, MorningReportThroughGroundSnowAndPan) {
    FrmKashf& k = open("SYNOP    ", "06");
    ui.run([&] {
        station().txtmaxm3.setText("300");
        station().txtmax3.setText("200");
        station().txtmaxm9.setText("20");
        station().txtmax9.setText("10");
        station().txtmax5.setText("25");
        station().txtmin5.setText("-10");
        auto& m = mainWindow();
        for (TextBox* c : {&m.txtrain00, &m.txtrain03, &m.txtrain09, &m.txtrain12, &m.txtrain15, &m.txtrain18,
                           &m.txtrain21})
            c->setText("0");
        k.Text50.setVisible(true);
    });
    ui.type(k.Text50, "2.5\n");
    EXPECT_EQ(k.Text53.text(), "2.5");
    ASSERT_TRUE(focusedOn(k.Text68));
    ui.type("-2\n");  // Enter opens the state-of-ground picker
    ASSERT_EQ(pickers.back(), observation::Picker::Zamin);
    ui.run([&] { app.form<pickers::FrmZamin>().ChooseSnowGroundState(2); });
    ASSERT_TRUE(focusedOn(k.Text69));
    ui.type("12\n");
    ui.type("3\n");
    ASSERT_TRUE(focusedOn(k.Text63));
    ui.type("4\n");
    ui.type("9\n");
    ASSERT_TRUE(focusedOn(k.Text65));
    ui.type("-1000\n");  // water taken out of the pan
    EXPECT_EQ(k.Text66.text(), "1.6");
    ASSERT_TRUE(focusedOn(k.Text67));
    ui.type("250\n");
    EXPECT_TRUE(focusedOn(k.Text74));
    EXPECT_EQ(k.Text69.text(), "12");
    EXPECT_EQ(k.Text70.text(), "3");
    EXPECT_EQ(k.Text63.text(), "4");
    EXPECT_EQ(k.Text64.text(), "9");
    EXPECT_EQ(k.Text67.text(), "250");
    EXPECT_EQ(error(), "");
    EXPECT_TRUE(host.messages().empty());
}

// The evening report: radiation and sunshine after the precipitation.
TEST_F(ElementEntry, EveningReportThroughRadiationAndSunshine) {
    FrmKashf& k = open("SYNOP    ", "18");
    ui.run([&] {
        station().txtmaxm3.setText("300");
        station().txtmax3.setText("200");
    });
    ui.type(k.Text50, "0\n");
    ASSERT_TRUE(focusedOn(k.Text71));
    for (const char* value : {"1500", "600", "300", "9.5"}) ui.type(std::string(value) + "\n");
    EXPECT_TRUE(focusedOn(k.Text74));
    EXPECT_EQ(k.Text71.text(), "1500");
    EXPECT_EQ(k.Text72.text(), "600");
    EXPECT_EQ(k.Text73.text(), "300");
    EXPECT_EQ(k.Txttimesun.text(), "9.5");
    EXPECT_EQ(error(), "");
    EXPECT_TRUE(host.messages().empty());
}

}  // namespace
