// Precipitation typed into the entry window: the box of the station type, the indicator
// rule, the station's limits, the past-hours working copies and sums, the Enter moves.
#include <gtest/gtest.h>

#include "WindEntryFixture.h"
#include "observation/messages_clouds.h"
#include "observation/messages_precipitation.h"

namespace {

using namespace windtest;
namespace msg = observation::rainmsg;

class PrecipitationEntry : public ElementEntry {
protected:
    std::array<TextBox*, 8> copies() {
        auto& m = mainWindow();
        return {&m.txtrain00, &m.txtrain03, &m.txtrain06, &m.txtrain09,
                &m.txtrain12, &m.txtrain15, &m.txtrain18, &m.txtrain21};
    }
    void setCopies(const std::array<const char*, 8>& texts) {
        ui.run([&] {
            for (size_t i = 0; i < texts.size(); ++i) copies()[i]->setText(texts[i]);
        });
    }
    // The amount typed into the box and the box left for the remarks.
    void enterAmount(TextBox& box, const std::string& amount) {
        ui.run([&] { box.setText(""); });
        ui.type(box, amount == "TR" ? "t" : amount);  // a trace is typed as one letter
        ui.focus(k().Text74);
    }
    void limits(const char* absMax, const char* max) {
        ui.run([&] {
            k().Text48.setText("11");
            station().txtmaxm3.setText(absMax);
            station().txtmax3.setText(max);
        });
    }
};

TEST_F(PrecipitationEntry, SumsOfTheMainHours) {
    FrmKashf& k = open("SYNOP    ", "06");
    limits("300", "200");
    const struct {
        const char* hour;
        std::array<const char*, 8> copies;  // 00 (21-00), 03, 06 ... 21
        const char* amount;
        const char* shown;  // the amount after leaving
        const char* past6;
        const char* text53;
        const char* text51;
    } cases[] = {
        {"18", {"0", "0", "0", "0", "0", "1.5", "9", "0"}, "2", "2", "3.5", "", "0"},
        {"18", {"0", "0", "0", "0", "0", "TR", "9", "0"}, "TR", "TR", "TR", "TR", "TR"},
        {"18", {"0", "0", "0", "0", "0", "/", "9", "0"}, "2", "2", "/", "", "0"},
        {"12", {"1", "0", "0", "0.1", "9", "0", "0", "0"}, ".2", "0.2", "0.3", "", "0"},
        {"06", {"1", "2", "9", "4", "5", "6", "7", "8"}, "3", "3", "5", "36", "0"},
        {"06", {"1", "2", "9", "/", "5", "6", "7", "8"}, ".5", ".5", "2.5", "/", "0"},
        {"00", {"9", "2", "3", "4", "5", "6", "7", "8"}, "1", "1", "9", "", "36"},
    };
    for (const auto& c : cases) {
        setCopies(c.copies);
        ui.run([&] { k.Text1.setText(c.hour), k.Text51.setText("5"); });
        ASSERT_TRUE(k.Frame6.visible()) << c.hour;
        enterAmount(k.Text50, c.amount);
        const int index = std::stoi(c.hour) / 3;
        EXPECT_EQ(copies()[index]->text(), c.amount) << c.hour << " " << c.amount;
        EXPECT_EQ(k.Text50.text(), c.shown) << c.hour << " " << c.amount;
        EXPECT_EQ(k.txtpast6.text(), c.past6) << c.hour << " " << c.amount;
        EXPECT_EQ(k.Text53.text(), c.text53) << c.hour << " " << c.amount;
        EXPECT_EQ(k.Text51.text(), c.text51) << c.hour << " " << c.amount;
        EXPECT_EQ(error(), "") << c.hour;
    }
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(PrecipitationEntry, IntermediateHourStoresWithoutSums) {
    FrmKashf& k = open("SYNOP    ", "09");
    limits("300", "200");
    ui.run([&] {
        k.txtpast6.setText("4");
        k.Text53.setText("7");
    });
    enterAmount(k.Text50, ".5");
    EXPECT_EQ(mainWindow().txtrain09.text(), ".5");
    EXPECT_EQ(k.Text50.text(), ".5");
    EXPECT_EQ(k.txtpast6.text(), "4");
    EXPECT_EQ(k.Text53.text(), "7");
}

TEST_F(PrecipitationEntry, TwelveHourStationSumsThreePeriodsAt06) {
    FrmKashf& k = open("SYNOP    ", "06", words::kStationType12h);
    limits("300", "200");
    ui.run([&] {
        k.Text50.setVisible(false);
        k.Text42.setVisible(true);
    });
    setCopies({"0", "2", "0", "0", "0", "1", "0", "0"});
    enterAmount(k.Text42, "3");
    EXPECT_EQ(mainWindow().txtrain06.text(), "3");
    EXPECT_EQ(k.txtpast6.text(), "6");
    setCopies({"0", "2", "0", "0", "0", "/", "0", "0"});
    enterAmount(k.Text42, "3");
    EXPECT_EQ(k.txtpast6.text(), "/");
    // The night periods it has no box for count 0 in the 06-06 amount.
    setCopies({"", "2", "0", "0", "0.4", "1.2", "", ""});
    enterAmount(k.Text42, "3");
    EXPECT_EQ(k.txtpast6.text(), "6.2");
    EXPECT_EQ(k.Text53.text(), "6.6");
}

// The day total is "0" from the start of a report, and stays "0" after a sum with nothing
// to add, so that the record never stores it empty.
TEST_F(PrecipitationEntry, DayTotalIsZeroFromTheStartOfAReport) {
    FrmKashf& k = open("SYNOP    ", "06");
    EXPECT_EQ(k.Text51.text(), "0");
    limits("300", "200");
    setCopies({"1", "2", "9", "4", "5", "6", "7", "8"});
    enterAmount(k.Text50, "3");
    EXPECT_EQ(k.Text53.text(), "36");
    EXPECT_EQ(k.Text51.text(), "0");
    ui.run([&] { k.Text1.setText("12"); });
    enterAmount(k.Text50, "0");
    EXPECT_EQ(k.Text51.text(), "0");
}

TEST_F(PrecipitationEntry, NoHourStoresNothing) {
    FrmKashf& k = open("SYNOP    ", "06");
    limits("300", "200");
    setCopies({"1", "1", "1", "1", "1", "1", "1", "1"});
    ui.run([&] {
        k.Text1.setText("");
        k.Frame6.setVisible(true);
        k.txtpast6.setText("4");
    });
    enterAmount(k.Text50, ".5");
    for (TextBox* copy : copies()) EXPECT_EQ(copy->text(), "1") << copy->name();
    EXPECT_EQ(k.txtpast6.text(), "4");
    EXPECT_EQ(k.Text50.text(), "0.5");
}

TEST_F(PrecipitationEntry, IndicatorRuleAndStationLimits) {
    FrmKashf& k = open("SYNOP    ", "06");
    limits("100", "50");
    const struct {
        const char* hour;
        const char* iRiX;
        const char* amount;
        int answer;           // 0: no question
        const char* message;  // "" when accepted
        const char* stays;
    } cases[] = {
        // At a main hour the indicator is what is wrong, and the refusal says so.
        {"06", "31", "2.5", 0, msg::kRainNeedsIrOne, ""},
        {"06", "21", "2.5", 0, msg::kRainNeedsIrOne, ""},
        {"12", "21", "2.5", 0, msg::kRainNeedsIrOne, ""},
        {"06", "31", "TR", 0, msg::kRainNeedsIrOne, ""},
        {"06", "31", "0", 0, "", "0"},
        {"06", "31", "/", 0, "", "/"},
        {"06", "31", "00", 0, msg::kRainNeedsIrOne, ""},
        {"06", "", "2.5", 0, msg::kRainNeedsIrOne, ""},  // no indicator: not 1
        {"09", "31", "2.5", 0, "", "2.5"},
        {"06", "11", "120", 0, msg::kCheckRain, ""},
        {"06", "11", "70", mb::No, "", ""},
        {"06", "11", "70", mb::Yes, "", "70"},
        {"06", "11", "100", mb::Yes, "", "100"},
        {"06", "11", "50", 0, "", "50"},
        {"06", "11", "TR", 0, "", "TR"},
    };
    for (const auto& c : cases) {
        closeError();
        host.clearLog();
        ui.run([&] {
            k.Text1.setText(c.hour);
            k.Text48.setText(c.iRiX);
        });
        if (c.answer) host.answerNext(c.answer);
        enterAmount(k.Text50, c.amount);
        EXPECT_EQ(error(), c.message) << c.hour << " " << c.iRiX << " " << c.amount;
        EXPECT_EQ(k.Text50.text(), c.stays) << c.amount;
        EXPECT_EQ(host.messages(),
                  c.answer ? std::vector<std::string>{msg::kConfirmRain} : std::vector<std::string>{})
            << c.amount;
        if (*c.message || c.answer == mb::No) {
            EXPECT_TRUE(focusedOn(k.Text50)) << c.amount;
        }
    }
}

// The observer refused for the indicator finds the way out in the indicator box itself.
TEST_F(PrecipitationEntry, AmountRefusedForTheIndicatorLeadsToTheIndicatorBox) {
    FrmKashf& k = open("SYNOP    ", "06");
    limits("100", "50");
    ui.run([&] { k.Text48.setText("21"); });
    enterAmount(k.Text50, "2.5");
    EXPECT_EQ(error(), msg::kRainNeedsIrOne);
    EXPECT_TRUE(focusedOn(k.Text50));
    closeError();
    host.clearLog();

    answerIndicators("1", "1");
    ui.click(k.Text48);
    EXPECT_EQ(host.windowsShown(), std::vector<std::string>{"FrmIRIX"});
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(k.Text48.text(), "11");
    // Back in the rain box, which the refusal left at "0": the amount typed replaces it.
    ASSERT_EQ(k.Text50.text(), "0");
    ui.type(k.Text50, "12");
    ui.focus(k.Text74);
    EXPECT_EQ(error(), "");
    EXPECT_EQ(k.Text50.text(), "12");
    EXPECT_EQ(mainWindow().txtrain06.text(), "12");
}

TEST_F(PrecipitationEntry, TypingRule) {
    FrmKashf& k = open("SYNOP    ", "06");
    ui.focus(k.Text50);
    ASSERT_TRUE(focusedOn(k.Text50)) << error();
    ui.type("t");
    EXPECT_EQ(k.Text50.text(), "TR");
    ui.type("5");
    EXPECT_EQ(k.Text50.text(), "TR");
    for (const char* typed : {"5/", "1..", "5T", "-"}) {
        closeError();
        ui.run([&] { k.Text50.setText(""); });
        ui.type(typed);
        EXPECT_EQ(error(), msg::kCheckRain) << typed;
        EXPECT_EQ(k.Text50.text(), "") << typed;
    }
    // The sums' boxes hold only amounts, and the day total is never empty.
    closeError();
    ui.focus(k.Text74);
    closeError();
    ui.run([&] { k.Text51.setText("5"), k.Text53.setText("5"); });
    ui.run([&] { k.Text51.setText(""), k.Text53.setText("1..2"); });
    EXPECT_EQ(k.Text51.text(), "0");
    EXPECT_EQ(k.Text53.text(), "");
    EXPECT_EQ(error(), msg::kCheckRain);
}

TEST_F(PrecipitationEntry, EnteringLooksAtTheHighCloudBase) {
    FrmKashf& k = open("SYNOP    ", "06");
    const struct {
        const char* n;
        const char* base;
        const char* after;
        bool refused;
    } cases[] = {
        {"5", "3000", "", true},      {"5", "4E3", "", true}, {"5", "3300", "3300", false},
        {"5", "6900", "6900", false}, {"5", "X", "X", false}, {"TR", "", "0", false},
        {"", "", "0", false},         {"9", "", "", false},   {"0", "3000", "3000", false},
    };
    for (const auto& c : cases) {
        closeError();
        ui.focus(k.Text74);
        ui.run([&] {
            k.Text5.setText(c.n);
            k.Text22.setText(c.base);
        });
        ui.focus(k.Text50);
        EXPECT_EQ(k.Text22.text(), c.after) << c.n << " " << c.base;
        EXPECT_EQ(error(), c.refused ? observation::cloudmsg::kReenterHighBase : "") << c.n << " " << c.base;
        if (c.refused) {
            EXPECT_TRUE(focusedOn(k.Text22));
        }
    }
}

TEST_F(PrecipitationEntry, EnterMovesByTheHour) {
    FrmKashf& k = open("SYNOP    ", "06");
    limits("300", "200");
    const struct {
        const char* hour;
        Control* target;
    } cases[] = {{"00", &k.Text74}, {"12", &k.Text74}, {"03", &k.Text32}, {"09", &k.Text32},
                 {"15", &k.Text32}, {"06", &k.Text68}, {"18", &k.Text71}, {"21", &k.Txtmaxwind}};
    for (const auto& c : cases) {
        closeError();
        ui.run([&] { k.Text1.setText(c.hour); });
        ui.type(k.Text50, "0\n");
        EXPECT_TRUE(focusedOn(*c.target)) << c.hour;
    }
    // Another hour: the focus stays.
    closeError();
    ui.run([&] { k.Text1.setText("13"), k.Frame6.setVisible(true); });
    ui.focus(k.Text50);
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Text50));
    ui.run([&] { k.Text1.setText("06"); });
    ui.focus(k.Text53);
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Text68));
}

}  // namespace
