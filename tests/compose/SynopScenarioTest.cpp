// The SYNOP buttons of the entry window on the scripted host: a typed observation becomes
// the message text, the bulletin lines and the SCDATA and wind-rose records, byte for byte;
// a refused run leaves nothing to save.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "archive/FrmDisplayKashf.h"
#include "compose/SynopLayout.h"
#include "compose/messages_synop.h"
#include "observation/FrmKashf.h"
#include "platform/db/RecordSource.h"
#include "shell/FrmCode.h"
#include "shell/FrmERR.h"
#include "shell/FrmOption.h"
#include "shell/StationTypes.h"
#include "shell/frmAbout.h"
#include "support/TestDrive.h"

namespace {

using namespace platform::forms;
using observation::FrmKashf;

const std::string kBlank5 = "     ";

// A 200-character record: the head, then groups at their 1-based positions, blanks elsewhere.
std::string record(const std::string& head, const std::map<int, std::string>& groups, char last = ' ') {
    std::string r = head + std::string(186, ' ');
    for (const auto& [at, g] : groups) r.replace(at - 1, g.size(), g);
    r[199] = last;
    return r;
}

// The groups every scenario observation shares, at their record positions.
std::map<int, std::string> commonFields(const std::string& hour) {
    return {{15, "11558"},  {20, "62705"},  {30, "10123"},           {35, "20041"},
            {40, "38754"},  {45, "40123"},  {50, "53015"},           {55, "60031"},
            {60, "76162"},  {65, "83231"},  {70, "9" + hour + "00"}, {75, "333"},
            {123, "83820"}, {128, "85640"}, {143, "90087"},          {148, "057"}};
}

class SynopScenario : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    platform::forms::testing::ScriptedHost& host = run.host;
    App& app = run.app;
    platform::forms::testing::Ui& ui = run.ui;

    void stationIs(std::string_view type) {
        platform::db::RecordSource rs(run.programPath("\\Bank\\Station.mdb"), "Station");
        rs.setField("Stype", std::string(type));
        rs.setField("Stasht", std::string(shell::kEvaporationInstruments[2]));
        rs.setField("txth", "1200");
        rs.setField("indextabesh", "1");
        rs.update();
        rs.close();
    }

    // The program started and the entry window open on a report of this hour, typed as the
    // element boxes leave it.
    FrmKashf& typed(const std::string& hour, const DateTime& clock) {
        host.setNow(clock);
        ui.run([&] { app.form<shell::frmAbout>().show(); });
        ui.click(app.form<shell::frmAbout>().cmdOK);
        FrmKashf& k = app.form<FrmKashf>();
        auto& record = app.form<archive::FrmDisplayKashf>();
        auto& code = app.form<shell::FrmCode>();
        ui.run([&] {
            k.show();
            const std::vector<std::pair<TextControl*, std::string>> boxes = {
                {&k.Combo5, "SYNOP    "},
                {&k.Text1, hour},
                {&k.Text48, "11"},
                {&k.Text5, "6"},
                {&k.Text2, "270"},
                {&k.Text3, "05"},
                {&k.Text4, "8000"},
                {&k.Text6, "3"},
                {&k.Text7, "600"},
                {&k.Combo1, "CU     2"},
                {&k.Text8, "5"},
                {&k.Text9, "1200"},
                {&k.Combo2, "SC     5"},
                {&k.Combo3, "      0"},
                {&k.Text17, "2"},
                {&k.Text16, "3000"},
                {&k.Combo6, "AC     3"},
                {&k.Text23, "1"},
                {&k.Text22, "7000"},
                {&k.Combo9, "CI     1"},
                {&k.Text49, "3"},
                {&k.txtmin, "600"},
                {&k.Combo4, "CU     2"},
                {&k.Text27, "12.3"},
                {&k.Text28, "8.7"},
                {&k.Text29, "4.1"},
                {&k.Text31, "57.3"},
                {&k.Text18, "875.4"},
                {&k.Text21, "1012.3"},
                {&k.Text24, "1523.4"},
                {&k.Text38, "3"},
                {&k.Text25, "1.5"},
                {&k.txtpast6, "2.5"},
                {&k.TXTYEARmi, std::to_string(clock.year)},
                {&k.TXTMONTHMI, (clock.month < 10 ? "0" : "") + std::to_string(clock.month)},
                {&k.TXTDAYmi, (clock.day < 10 ? "0" : "") + std::to_string(clock.day)},
                {&k.TXTYEARsh, "1387"},
                {&k.TXTMONTHSH, "12"},
                {&k.TXTDAYsh, "24"},
            };
            for (const auto& [box, text] : boxes) box->setText(text);
            record.TXTWW4.setText("61");
            record.TXTWW5.setText("6");
            record.TXTWW6.setText("2");
            k.Image1.setPicture("wmo/WeatherSymbol_WMO_PresentWeather_ww_61");
            k.Image9.setPicture("wmo/WeatherSymbol_WMO_PastWeather_W_2");
            code.Text87.setText("9" + hour + "00");
            k.Cmdsynop.setEnabled(true);
            k.Cmdsynop.setVisible(true);
        });
        return k;
    }

    // A press of the button with the mouse: hover, focus, release, click.
    void press(CommandButton& b) {
        ui.hover(b);
        ui.focus(b);
        ui.click(b);  // the release (MouseUp) comes with the click
        const std::string& message = app.form<FrmKashf>().txtSYN.text();
        if (!message.empty()) {
            EXPECT_TRUE(synoptest::followsFm12(message));
        }
    }

    shell::FrmCode& code() { return app.form<shell::FrmCode>(); }
    observation::FrmKashfMembers& members() { return FrmKashf::members(app); }

    void expectComposed(FrmKashf& k, const std::string& message, const std::string& sy1,
                        const std::string& sy2, const std::string& scdata, const std::string& windRose) {
        EXPECT_EQ(host.messages(), std::vector<std::string>{});
        EXPECT_EQ(k.txtSYN.text(), message);
        EXPECT_TRUE(synoptest::followsFm12(k.txtSYN.text()));
        EXPECT_EQ(members().SY1, sy1);
        EXPECT_EQ(members().SY2, sy2);
        EXPECT_EQ(code().TXTSCDATA.text(), scdata);
        EXPECT_EQ(code().TXTTEDAD.text(), "200");
        EXPECT_EQ(code().TXTgolbad.text(), windRose);
        EXPECT_EQ(members().CmdsynopClick, 1);
        EXPECT_TRUE(k.Combo7.enabled());
        EXPECT_EQ(k.Combo7.text(), compose::msg::kObserverPlaceholder);
    }

    void expectNothingToSave(FrmKashf& k) {
        EXPECT_EQ(k.txtSYN.text(), "");
        EXPECT_EQ(members().SY1 + members().SY2, "");
        EXPECT_EQ(code().TXTSCDATA.text(), "");
        EXPECT_EQ(code().TXTgolbad.text(), "");
        EXPECT_EQ(members().CmdsynopClick, 0);
        EXPECT_FALSE(k.Combo7.enabled());
        EXPECT_FALSE(k.ZAKHIREH.enabled());
    }
};

const char* kSection1 = "11558 62705 10123 20041 38754 40123 53015 60031 76162 83231";

TEST_F(SynopScenario, TwentyFourHourStationAt00) {
    stationIs(shell::kStationType24h);
    FrmKashf& k = typed("00", {2009, 3, 14, 0, 20, 0});
    press(k.Cmdsynop);
    auto fields = commonFields("00");
    fields[98] = "48523";
    expectComposed(k, std::string(kSection1) + " 333 83820 85640=", kSection1,
                   "333 83820 85640=", record("24075409031400", fields), "4075409031400***27005*******");
    // The observer on duty opens the save.
    EXPECT_FALSE(k.ZAKHIREH.enabled());
    ui.pick(k.Combo7, 0);
    EXPECT_TRUE(k.ZAKHIREH.enabled());
}

TEST_F(SynopScenario, TwentyFourHourStationAt03) {
    stationIs(shell::kStationType24h);
    FrmKashf& k = typed("03", {2009, 3, 14, 3, 10, 0});
    ui.run([&] {
        k.Text59.setText("-3.4");
        const char* soil[] = {"12.3", "11.0", "10.2", "9.8", "-0.5", "10.1"};
        TextBox* boxes[] = {&k.Text32, &k.Text33, &k.Text34, &k.Text35, &k.Text36, &k.Text37};
        for (int i = 0; i < 6; ++i) boxes[i]->setText(soil[i]);
    });
    press(k.Cmdsynop);
    auto fields = commonFields("03");
    fields[83] = "21034";
    fields[161] = "999101231011010102100981100510101";
    expectComposed(k, std::string(kSection1) + " 333 21034 83820 85640=", kSection1,
                   "333 21034 83820 85640=", record("24075409031403", fields),
                   "4075409031403***27005*******");
}

TEST_F(SynopScenario, TwentyFourHourStationAt06) {
    stationIs(shell::kStationType24h);
    FrmKashf& k = typed("06", {2009, 3, 14, 6, 30, 0});
    ui.run([&] {
        k.Text53.setText("12.3");
        k.Text68.setText("-2.5");
        k.Text66.setText("4.3");
        app.form<archive::FrmDisplayKashf>().Text52.setText("2");
    });
    press(k.Cmdsynop);
    auto fields = commonFields("06");
    fields[88] = "32103";
    fields[98] = "48523";
    fields[103] = "50432";
    fields[118] = "70123";
    expectComposed(k, std::string(kSection1) + " 333 32103 50432 70123 83820 85640=", kSection1,
                   "333 32103 50432 70123 83820 85640=", record("24075409031406", fields),
                   "4075409031406***27005*******");
    EXPECT_EQ(members().sn + members().tg, "103");
}

TEST_F(SynopScenario, TwentyFourHourStationAt12WithQnt) {
    stationIs(shell::kStationType24h);
    FrmKashf& k = typed("12", {2009, 3, 14, 12, 5, 0});
    ui.run([&] { k.TXT_QNT.setText(" 1013 "); });
    press(k.Cmdsynop);
    auto fields = commonFields("12");
    fields[98] = "48523";
    expectComposed(k, std::string(kSection1) + " 333 83820 85640 QNT1013=", kSection1,
                   "333 83820 85640 QNT1013=", record("24075409031412", fields),
                   "4075409031412***27005*******");
    EXPECT_EQ(code().TXT_QNT.text(), " 1013 ");
}

TEST_F(SynopScenario, TwentyFourHourStationAt18) {
    stationIs(shell::kStationType24h);
    FrmKashf& k = typed("18", {2009, 3, 14, 18, 15, 0});
    ui.run([&] {
        k.Txttimesun.setText("7.5");
        k.Text71.setText("1234");
    });
    press(k.Cmdsynop);
    auto fields = commonFields("18");
    fields[98] = "48523";
    fields[108] = "55075";
    fields[113] = "21234";
    expectComposed(k, std::string(kSection1) + " 333 55075 21234 83820 85640=", kSection1,
                   "333 55075 21234 83820 85640=", record("24075409031418", fields),
                   "4075409031418***27005*******");
}

TEST_F(SynopScenario, TwelveHourStationAt12) {
    stationIs(shell::kStationType12h);
    FrmKashf& k = typed("12", {2009, 3, 14, 12, 5, 0});
    ui.run([&] { k.txtpast6.setText(""); });
    press(k.Cmdsynop);
    const std::string section1 = "11558 62705 10123 20041 38754 40123 53015 60001 76162 83231";
    auto fields = commonFields("12");
    fields[55] = "60001";
    fields[98] = "48523";
    expectComposed(k, section1 + " 333 83820 85640=", section1,
                   "333 83820 85640=", record("24075409031412", fields), "4075409031412***27005*******");
    EXPECT_EQ(k.txtpast6.text(), "0");
}

TEST_F(SynopScenario, TwelveHourStationAt21KeepsOnlyTheWindsOfTheDayBefore) {
    stationIs(shell::kStationType12h);
    FrmKashf& k = typed("21", {2009, 3, 15, 0, 40, 0});
    ui.run([&] {
        k.TXTDAYsh.setText("25");
        k.Txtmaxwind.setText("27015");
        k.Txttond.setText("27025");
        k.Command4.setEnabled(false);
        k.cmdsynop1218.setVisible(true);
        k.cmdsynop1218.setEnabled(true);
    });
    press(k.cmdsynop1218);
    EXPECT_EQ(host.messages(), std::vector<std::string>{});
    EXPECT_EQ(k.TXTYEARmi.text() + k.TXTMONTHMI.text() + k.TXTDAYmi.text(), "20090314");
    EXPECT_EQ(k.TXTYEARsh.text() + k.TXTMONTHSH.text() + k.TXTDAYsh.text(), "13871224");
    EXPECT_EQ(code().TXTSCDATA.text(), record("24075409031421", {{151, "2701527025"}}));
    EXPECT_EQ(k.txtSYN.text(), "");
    EXPECT_EQ(code().TXTgolbad.text(), "");
    EXPECT_TRUE(k.ZAKHIREH.enabled());
    EXPECT_FALSE(k.cmdsynop1218.enabled());

    // A report type that also needs a METAR leaves the save to the METAR composer.
    ui.run([&] {
        k.Command4.setEnabled(true);
        k.ZAKHIREH.setEnabled(false);
        k.cmdsynop1218.setEnabled(true);
    });
    press(k.cmdsynop1218);
    EXPECT_FALSE(k.ZAKHIREH.enabled());
    EXPECT_EQ(k.TXTDAYmi.text(), "14");  // stepped back from the clock's date, once
}

TEST_F(SynopScenario, MidnightReportComposedTwiceMovesTheDateOnce) {
    stationIs(shell::kStationType24h);
    FrmKashf& k = typed("00", {2009, 12, 31, 23, 40, 0});
    ui.run([&] {
        k.TXTYEARsh.setText("1388");
        k.TXTMONTHSH.setText("10");
        k.TXTDAYsh.setText("10");
    });
    press(k.Cmdsynop);
    press(k.Cmdsynop);
    EXPECT_EQ(k.TXTYEARmi.text() + k.TXTMONTHMI.text() + k.TXTDAYmi.text(), "20100101");
    EXPECT_EQ(k.TXTYEARsh.text() + k.TXTMONTHSH.text() + k.TXTDAYsh.text(), "13881011");
    EXPECT_EQ(code().TXTSCDATA.text().substr(0, 14), "24075410010100");
    EXPECT_EQ(code().TXTgolbad.text().substr(0, 13), "4075410010100");
    EXPECT_EQ(code().TXTDAYmi.text(), "01");
}

TEST_F(SynopScenario, HoverColoursAndObserverList) {
    stationIs(shell::kStationType12h);
    FrmKashf& k = typed("18", {2009, 3, 14, 18, 15, 0});
    const Color green = rgb(128, 255, 128), grey = rgb(224, 224, 224);
    ui.run([&] { k.Text25.setText(""); });
    ui.hover(k.Cmdsynop);  // no tendency yet: nothing happens
    EXPECT_NE(k.Cmdsynop.backColor(), green);

    ui.run([&] { k.Text25.setText("1.5"); });
    ui.hover(k.Cmdsynop);
    EXPECT_EQ(k.Cmdsynop.backColor(), green);
    for (CommandButton* b : {&k.cmdsynop1218, &k.Command4, &k.Command8, &k.Command5, &k.ZAKHIREH})
        EXPECT_EQ(b->backColor(), grey) << b->name();
    EXPECT_TRUE(host.messages().empty());

    // The reduced composer's button of a 12-hour station never looks at the pictures.
    ui.run([&] {
        k.Image1.setPicture("");
        k.cmdsynop1218.setVisible(true);
    });
    ui.hover(k.cmdsynop1218);
    EXPECT_EQ(k.cmdsynop1218.backColor(), green);
    EXPECT_EQ(k.Cmdsynop.backColor(), grey);
    EXPECT_EQ(app.peek<shell::FrmERR>(), nullptr);

    ui.run([&] {
        k.Combo7.addItem("stale");
        k.cmdsynop1218.onMouseUp(1, 0, 0, 0);
    });
    auto& o = app.form<shell::FrmOption>();
    std::vector<std::string> names;
    for (TextBox* b : {&o.Text5, &o.Text6, &o.Text7, &o.Text8, &o.Text9, &o.Text10, &o.Text11, &o.Text12})
        names.push_back(b->text());
    EXPECT_EQ(k.Combo7.items(), names);
    EXPECT_EQ(k.Combo7.text(), compose::msg::kObserverPlaceholder);
}

// A run refused by any gate after a complete one: nothing of either is left to save.
struct Refusal {
    const char* what;
    void (*spoil)(SynopScenario&, FrmKashf&);
    const char* message;  // the dialog's text (or the message box's)
};

class SynopRefusal : public SynopScenario, public ::testing::WithParamInterface<Refusal> {
public:
    platform::forms::testing::ScriptedHost& scriptedHost() { return host; }
    platform::forms::testing::Ui& hands() { return ui; }
    App& program() { return app; }
    std::vector<std::string> modalTexts;
    void answerModalMessages(int n) {
        for (int i = 0; i < n; ++i)
            host.onNextModal([this](Form& f) {
                auto& err = static_cast<shell::FrmERR&>(f);
                modalTexts.push_back(err.Label1.caption());
                ui.click(err.Command1);
            });
    }
};

const Refusal kRefusals[] = {
    {"no weather with iX 1",
     [](SynopScenario& t, FrmKashf& k) {
         auto& r = static_cast<SynopRefusal&>(t).program().form<archive::FrmDisplayKashf>();
         for (TextBox* b : {&r.TXTWW4, &r.TXTWW5, &r.TXTWW6}) b->setText("");
         k.Text25.setText("");  // without a tendency the hover does not look at the pictures
     },
     compose::msg::kWeatherNotChosen},
    {"no cloud amount",
     [](SynopScenario&, FrmKashf& k) {
         for (TextBox* b : {&k.Text6, &k.Text8, &k.Text17, &k.Text23, &k.Text7, &k.Text9, &k.Text16,
                            &k.Text22, &k.txtmin, &k.Text49})
             b->setText("0");
         for (ComboBox* c : {&k.Combo1, &k.Combo2, &k.Combo6, &k.Combo9, &k.Combo4}) c->setText("       0");
     },
     compose::msg::kLowCloudMissing},
    {"negative evaporation", [](SynopScenario&, FrmKashf& k) { k.Text66.setText("-0.5"); },
     compose::msg::kNegativeEvaporation},
    {"dew point missing", [](SynopScenario&, FrmKashf& k) { k.Text29.setText(""); }, "Type mismatch"},
    {"station index of four figures",
     [](SynopScenario& t, FrmKashf&) {
         static_cast<SynopRefusal&>(t).program().form<shell::FrmOption>().NUMCOD.setText("4075");
     },
     compose::msg::kRecordNot200},
    {"station without an evaporation figure",
     [](SynopScenario& t, FrmKashf& k) {
         k.Text66.setText("4.3");
         static_cast<SynopRefusal&>(t).program().form<shell::FrmOption>().Combo2.setText("");
     },
     compose::msg::kNoEvaporationFigure},
    {"layer amount 0 with a type and a base", [](SynopScenario&, FrmKashf& k) { k.Text8.setText("0"); },
     compose::msg::kCloudCheck},
    {"first layer amount 0 with a type and a base", [](SynopScenario&, FrmKashf& k) { k.Text6.setText("0"); },
     compose::msg::kCloudCheckFirst},
    {"layer without a type", [](SynopScenario&, FrmKashf& k) { k.Combo6.setText("       0"); },
     compose::msg::kCloudCheck},
    {"blank present weather picture",
     [](SynopScenario& t, FrmKashf& k) {
         k.Image1.setPicture("");
         static_cast<SynopRefusal&>(t).answerModalMessages(2);  // the hover's and the click's
     },
     compose::msg::kPresentWeatherMissing},
};

TEST_P(SynopRefusal, LeavesNothingToSave) {
    const Refusal& c = GetParam();
    stationIs(shell::kStationType24h);
    FrmKashf& k = typed("06", {2009, 3, 14, 6, 30, 0});
    press(k.Cmdsynop);
    ASSERT_EQ(members().CmdsynopClick, 1);
    ASSERT_EQ(code().TXTSCDATA.text().size(), 200u);
    ui.run([&] { c.spoil(*this, k); });
    press(k.Cmdsynop);
    expectNothingToSave(k);
    std::vector<std::string> shown = host.messages();
    if (auto* err = app.peek<shell::FrmERR>()) shown.push_back(err->Label1.caption());
    shown.insert(shown.end(), modalTexts.begin(), modalTexts.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), c.message), shown.end())
        << ::testing::PrintToString(shown);
    EXPECT_TRUE(host.scriptDone());
}

INSTANTIATE_TEST_SUITE_P(Gates, SynopRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& i) {
                             return "case" + std::to_string(i.index);
                         });

}  // namespace
