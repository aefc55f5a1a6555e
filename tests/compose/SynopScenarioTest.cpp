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
#include "compose/MetarGroups.h"
#include "compose/SynopLayout.h"
#include "compose/messages_synop.h"
#include "observation/FrmKashf.h"
#include "observation/messages_precipitation.h"
#include "pickers/FrmFeali.h"
#include "pickers/FrmZamin.h"
#include "pickers/SkyLetterPickers.h"
#include "platform/db/RecordSource.h"
#include "records/Tables.h"
#include "shell/FrmCode.h"
#include "shell/FrmERR.h"
#include "shell/FrmOption.h"
#include "shell/frmAbout.h"
#include "support/TestDrive.h"
#include "words/StationTypes.h"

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
        rs.setField("Stasht", std::string(words::kEvaporationInstruments[2]));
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
                {&k.Text22, "6900"},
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
        // The release (MouseUp) comes with the click, which a press that raised a notice lacks.
        if (ui.focus(b)) ui.click(b);
        const std::string& message = app.form<FrmKashf>().txtSYN.text();
        if (!message.empty()) {
            EXPECT_TRUE(synoptest::followsFm12(message, std::stoi(app.form<FrmKashf>().Text1.text())));
        }
    }

    shell::FrmCode& code() { return app.form<shell::FrmCode>(); }
    observation::FrmKashfMembers& members() { return observation::members(app); }

    // The texts of the modal messages answered with their OK button, in order.
    std::vector<std::string> modalTexts;
    void answerModalMessages(int n) {
        for (int i = 0; i < n; ++i)
            host.onNextModal([this](Form& f) {
                auto& err = static_cast<shell::FrmERR&>(f);
                modalTexts.push_back(err.Label1.caption());
                ui.click(err.Command1);
            });
    }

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
    stationIs(words::kStationType24h);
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
    stationIs(words::kStationType24h);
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
    stationIs(words::kStationType24h);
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
    stationIs(words::kStationType24h);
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
    stationIs(words::kStationType24h);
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
    stationIs(words::kStationType12h);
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
    stationIs(words::kStationType12h);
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
    stationIs(words::kStationType24h);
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
    stationIs(words::kStationType12h);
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

    // The observer list holds the station's names sorted, from the first report on.
    auto& o = app.form<shell::FrmOption>();
    const char* names[] = {"Sara", "", "Ali", "Reza", "Mina", "", "Omid", "Nima"};
    TextBox* boxes[] = {&o.Text5, &o.Text6, &o.Text7, &o.Text8, &o.Text9, &o.Text10, &o.Text11, &o.Text12};
    ui.run([&] {
        for (int i = 0; i < 8; ++i) boxes[i]->setText(names[i]);
        k.Combo7.addItem("stale");
        k.cmdsynop1218.onMouseUp(1, 0, 0, 0);
    });
    // A name left empty reads as the observer on duty.
    const std::string onDuty(records::kOnDutyObserver);
    EXPECT_EQ(k.Combo7.items(),
              (std::vector<std::string>{"Ali", "Mina", "Nima", "Omid", "Reza", "Sara", onDuty, onDuty}));
    EXPECT_EQ(k.Combo7.text(), compose::msg::kObserverPlaceholder);
}

// A run refused by any gate after a complete one: nothing of either is left to save.
struct Refusal {
    const char* what;
    void (*spoil)(SynopScenario&, FrmKashf&);
    std::string message;  // the dialog's text (or the message box's)
};

class SynopRefusal : public SynopScenario, public ::testing::WithParamInterface<Refusal> {
public:
    App& program() { return app; }
};

const Refusal kRefusals[] = {
    {"no weather with iX 1",
     [](SynopScenario& t, FrmKashf& k) {
         auto& r = static_cast<SynopRefusal&>(t).program().form<archive::FrmDisplayKashf>();
         for (TextBox* b : {&r.TXTWW4, &r.TXTWW5, &r.TXTWW6}) b->setText("");
         k.Text25.setText("");  // without a tendency the hover does not look at the pictures
     },
     compose::msg::kWeatherNotChosen},
    {"no weather with iX 4",
     [](SynopScenario& t, FrmKashf& k) {
         auto& r = static_cast<SynopRefusal&>(t).program().form<archive::FrmDisplayKashf>();
         for (TextBox* b : {&r.TXTWW4, &r.TXTWW5, &r.TXTWW6}) b->setText("");
         k.Text48.setText("14");
         k.Text25.setText("");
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
    {"wet bulb never typed, so no dew point",
     [](SynopScenario&, FrmKashf& k) {
         k.Text28.setText("");
         k.Text29.setText("");
     },
     compose::msg::boxToCheck(compose::msg::kBoxWetBulb)},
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
    {"rain under iR 3 (none fell)", [](SynopScenario&, FrmKashf& k) { k.Text48.setText("31"); },
     observation::rainmsg::kCheckRain},
    {"rain under iR 4 (not measured)", [](SynopScenario&, FrmKashf& k) { k.Text48.setText("41"); },
     observation::rainmsg::kCheckRain},
    {"iR 1 with an amount no group can carry",
     [](SynopScenario&, FrmKashf& k) { k.txtpast6.setText("0.05"); }, observation::rainmsg::kCheckRain},
};

TEST_P(SynopRefusal, LeavesNothingToSave) {
    const Refusal& c = GetParam();
    stationIs(words::kStationType24h);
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

// ---- the indicators, the ground and the cumulonimbus (the message a reader can trust) ----

// With iX 2 or 3 the weather group is left out: the sky-state letters picked for ww, W1 and
// W2 stay in the record and never become a group 7 in the message, the bulletin or SCDATA.
TEST_F(SynopScenario, SkyLettersUnderIxTwoAndThreeMakeNoWeatherGroup) {
    stationIs(words::kStationType24h);
    FrmKashf& k = typed("06", {2009, 3, 14, 6, 30, 0});
    auto& record = app.form<archive::FrmDisplayKashf>();
    for (const char* iX : {"2", "3"}) {
        SCOPED_TRACE(std::string("iX ") + iX);
        ui.run([&] {
            k.Frame17.setVisible(true);  // the weather frame of a synoptic report
            k.Text48.setText(std::string("1") + iX);
            for (TextBox* b : {&record.TXTWW4, &record.TXTWW5, &record.TXTWW6}) b->setText("");
            for (Image* p : {&k.Image1, &k.Image2, &k.Image9}) p->setPicture(k.ImageEMPTY.picture());
        });
        // Each picture opens a sky-state letter picker; the first letter open to the total
        // cloud is picked.
        for (Image* picture : {&k.Image1, &k.Image2, &k.Image9}) {
            ui.click(*picture);
            pickers::SkyLetterWindow* picker = nullptr;
            for (pickers::SkyLetterWindow* w : std::initializer_list<pickers::SkyLetterWindow*>{
                     app.peek<pickers::FrmBCO>(), app.peek<pickers::FrmBCOY>(),
                     app.peek<pickers::FrmBCOBCOY>()})
                if (w && w->visible()) picker = w;
            ASSERT_NE(picker, nullptr);
            for (int l = 0; l < 8; ++l)
                if (picker->has(l) && !picker->refused(l)) {
                    ui.click(picker->letter(l));
                    break;
                }
        }
        for (TextBox* b : {&record.TXTWW4, &record.TXTWW5, &record.TXTWW6})
            EXPECT_EQ(b->text().substr(0, 1), " ") << b->name() << ": a letter is picked";
        press(k.Cmdsynop);
        const std::string section1 =
            std::string("1") + iX + "558 62705 10123 20041 38754 40123 53015 60031 83231";
        EXPECT_EQ(k.txtSYN.text(), section1 + " 333 83820 85640=");
        EXPECT_EQ(members().SY1 + "|" + members().SY2, section1 + " 333|83820 85640=");
        EXPECT_EQ(code().TXTSCDATA.text().substr(59, 5), kBlank5);
        EXPECT_EQ(code().Text85.text(), kBlank5);
        EXPECT_EQ(members().CmdsynopClick, 1);
    }
}

// The pictures are looked at by the hover only: with iRiX 12 and nothing picked the hover
// warns twice, and the click (with the mouse or from the keyboard) composes all the same.
TEST_F(SynopScenario, BlankWeatherPicturesWarnButDoNotStopTheClick) {
    stationIs(words::kStationType24h);
    FrmKashf& k = typed("06", {2009, 3, 14, 6, 30, 0});
    auto& record = app.form<archive::FrmDisplayKashf>();
    ui.run([&] {
        k.Text48.setText("12");
        for (TextBox* b : {&record.TXTWW4, &record.TXTWW5, &record.TXTWW6}) b->setText("");
        for (Image* p : {&k.Image1, &k.Image2, &k.Image9}) p->setPicture(k.ImageEMPTY.picture());
    });
    const std::string message = "12558 62705 10123 20041 38754 40123 53015 60031 83231 333 83820 85640=";
    answerModalMessages(2);
    press(k.Cmdsynop);
    EXPECT_EQ(modalTexts, (std::vector<std::string>{compose::msg::kPresentWeatherMissing,
                                                    compose::msg::kPastWeatherMissing}));
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(k.txtSYN.text(), message);
    EXPECT_EQ(members().CmdsynopClick, 1);
    EXPECT_TRUE(k.Combo7.enabled());

    // From the keyboard: no hover, no warning, the same message.
    ui.focus(k.Text74);
    ui.focus(k.Cmdsynop);
    ui.click(k.Cmdsynop);
    EXPECT_EQ(k.txtSYN.text(), message);
    EXPECT_EQ(members().CmdsynopClick, 1);
}

// iR against the 6-hour amount: a disagreement composes nothing and sends the observer to
// the amount box the station type shows; the amount agreeing with a corrected iR composes.
TEST_F(SynopScenario, RainAgainstIndicatorSendsTheObserverToTheAmount) {
    struct Case {
        std::string_view station;
        const char* iRiX;
        const char* past6;
        const char* hour;
    } cases[] = {
        {words::kStationType24h, "31", "2.5", "12"},  // rain in the 6 hours, iR "none fell"
        {words::kStationType24h, "41", "TR", "12"},   // a trace under "not measured"
        {words::kStationType12h, "31", "2.5", "12"},
        {words::kStationType24h, "11", "0.05", "06"},  // iR 1, and no group can carry it
    };
    stationIs(words::kStationType24h);
    FrmKashf& k = typed("12", {2009, 3, 14, 12, 20, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.station) + " " + c.iRiX + " " + c.past6);
        // Leaving the amount box sums the working copies again: the 6-hour amount is set after.
        ui.focus(k.Text74);
        ui.run([&] {
            app.form<shell::FrmOption>().Combo1.setText(std::string(c.station));
            k.Text1.setText(c.hour);
            k.Text48.setText(c.iRiX);
            k.txtpast6.setText(c.past6);
        });
        press(k.Cmdsynop);
        expectNothingToSave(k);
        ASSERT_NE(app.peek<shell::FrmERR>(), nullptr);
        EXPECT_EQ(app.form<shell::FrmERR>().Label1.caption(), observation::rainmsg::kCheckRain);
        TextBox& amount = c.station == words::kStationType12h ? k.Text42 : k.Text50;
        EXPECT_EQ(k.activeControl(), &amount) << (k.activeControl() ? k.activeControl()->name() : "");
        EXPECT_EQ(k.txtpast6.text(), c.past6);  // nothing written back
        ui.click(app.form<shell::FrmERR>().Command1);
    }

    // iR 1 where it rained; iR 3 where it did not: the group stands, or is left out.
    ui.focus(k.Text74);
    ui.run([&] {
        app.form<shell::FrmOption>().Combo1.setText(std::string(words::kStationType24h));
        k.Text48.setText("11");
        k.txtpast6.setText("2.5");
    });
    press(k.Cmdsynop);
    EXPECT_NE(k.txtSYN.text().find(" 60031 "), std::string::npos) << k.txtSYN.text();
    ui.run([&] {
        k.Text48.setText("31");
        k.txtpast6.setText("0");
    });
    press(k.Cmdsynop);
    // (At 06 UTC the 06-06 amount of the empty working copies is not measured.)
    EXPECT_EQ(k.txtSYN.text(),
              "31558 62705 10123 20041 38754 40123 53015 76162 83231 333 7//// 83820 85640=");
    EXPECT_EQ(code().TXTSCDATA.text().substr(54, 5), kBlank5);
}

// iX 4 (code table 1860) includes group 7 as iX 1 does: a run without any weather picked is
// refused alike, with the same message and the focus left where it was.
TEST_F(SynopScenario, WeatherIsAskedForUnderIxFourAsUnderIxOne) {
    stationIs(words::kStationType24h);
    FrmKashf& k = typed("06", {2009, 3, 14, 6, 30, 0});
    auto& record = app.form<archive::FrmDisplayKashf>();
    for (const char* iRiX : {"11", "14"}) {
        SCOPED_TRACE(iRiX);
        ui.run([&] {
            k.Text48.setText(iRiX);
            for (TextBox* b : {&record.TXTWW4, &record.TXTWW5, &record.TXTWW6}) b->setText("");
            k.Text25.setText("");  // the hover then leaves the pictures alone
        });
        press(k.Cmdsynop);
        expectNothingToSave(k);
        ASSERT_NE(app.peek<shell::FrmERR>(), nullptr);
        EXPECT_TRUE(app.form<shell::FrmERR>().visible());
        EXPECT_EQ(app.form<shell::FrmERR>().Label1.caption(), compose::msg::kWeatherNotChosen);
        EXPECT_EQ(k.activeControl(), &k.Cmdsynop);
        EXPECT_EQ(code().Text84.text(), kBlank5);  // nothing composed
        ui.click(app.form<shell::FrmERR>().Command1);
    }
    // A pick of the past weather alone is enough under iX 4.
    ui.run([&] {
        record.TXTWW5.setText("6");
        k.Text25.setText("1.5");
    });
    press(k.Cmdsynop);
    EXPECT_EQ(k.txtSYN.text(),
              "14558 62705 10123 20041 38754 40123 53015 60031 7//6/ 83231 333 83820 85640=");
}

// iR 2 at an intermediate hour (the only indicator the header lets through with rain): the
// message carries 6RRRtR in section 3, and so do its bulletin lines; the record keeps the
// group in its own field and the store in its own slot.
TEST_F(SynopScenario, RainUnderIndicatorTwoGoesIntoSectionThree) {
    stationIs(words::kStationType24h);
    FrmKashf& k = typed("09", {2009, 3, 14, 9, 10, 0});
    ui.run([&] {
        k.Text48.setText("21");
        k.txtpast6.setText("2.5");
    });
    press(k.Cmdsynop);
    const std::string section1 = "21558 62705 10123 20041 38754 40123 53015 76162 83231";
    auto fields = commonFields("09");
    fields[15] = "21558";
    fields[161] = "999";
    expectComposed(k, section1 + " 333 60031 83820 85640=", section1 + " 333",
                   "60031 83820 85640=", record("24075409031409", fields), "4075409031409***27005*******");
    EXPECT_EQ(code().Text84.text(), "60031");
}

// Radiation at 18 UTC with the sunshine box empty: 55/// opens the radiation groups of the
// message; the record's sunshine field stays blank.
TEST_F(SynopScenario, RadiationWithoutSunshineStandsBehind55Slashes) {
    stationIs(words::kStationType24h);
    FrmKashf& k = typed("18", {2009, 3, 14, 18, 15, 0});
    ui.run([&] { k.Text71.setText("1234"); });
    press(k.Cmdsynop);
    auto fields = commonFields("18");
    fields[98] = "48523";
    fields[113] = "21234";
    expectComposed(k, std::string(kSection1) + " 333 55/// 21234 83820 85640=", kSection1,
                   "333 55/// 21234 83820 85640=", record("24075409031418", fields),
                   "4075409031418***27005*******");
    EXPECT_EQ(code().Text95.text(), "55///");
}

// A state of ground with snow, picked as E' 5: 3EsnTgTg carries E "/", and 4E'sss keeps E'
// through a first run without the depth and a second one with it.
TEST_F(SynopScenario, SnowGroundStateKeepsEAndEPrimeAcrossRuns) {
    stationIs(words::kStationType24h);
    FrmKashf& k = typed("06", {2009, 3, 14, 6, 30, 0});
    ui.run([&] { k.Text68.setText("-2.5"); });
    ui.click(k.Image3);
    ui.click(app.form<pickers::FrmZamin>().s(5));
    EXPECT_EQ(code().Text91.text(), "3/103");
    press(k.Cmdsynop);
    EXPECT_EQ(k.txtSYN.text(), std::string(kSection1) + " 333 3/103 83820 85640=");
    ui.run([&] { k.Text69.setText("12"); });
    press(k.Cmdsynop);
    EXPECT_EQ(k.txtSYN.text(), std::string(kSection1) + " 333 3/103 45012 83820 85640=");
    EXPECT_EQ(code().TXTSCDATA.text().substr(87, 10), "3/10345012");

    // A state without snow afterwards: E is its digit again.
    ui.click(k.Image3);
    ui.click(app.form<pickers::FrmZamin>().e(2));
    ui.run([&] { k.Text69.setText(""); });
    press(k.Cmdsynop);
    EXPECT_EQ(k.txtSYN.text(), std::string(kSection1) + " 333 32103 83820 85640=");
}

// A trace of cumulonimbus as the first low layer keeps its section-3 group, with Ns 1.
TEST_F(SynopScenario, TraceOfCumulonimbusKeepsItsLayerGroup) {
    stationIs(words::kStationType24h);
    FrmKashf& k = typed("06", {2009, 3, 14, 6, 30, 0});
    ui.run([&] {
        k.Text6.setText("TR");
        k.Combo1.setText("CB     9");
    });
    press(k.Cmdsynop);
    EXPECT_EQ(k.txtSYN.text(), std::string(kSection1) + " 333 81920 85640=");
    EXPECT_EQ(code().TXTSCDATA.text().substr(122, 10), "8192085640");
}

// One pick of moderate rain for each message, made on the picker: each composer finds it in
// the slot of its own mode.
TEST_F(SynopScenario, PickedWeatherReachesTheSynopAndTheMetar) {
    stationIs(words::kStationType24h);
    FrmKashf& k = typed("06", {2009, 3, 14, 6, 30, 0});
    ui.run([&] {
        k.Combo5.setText("SYN & MET");
        app.form<shell::FrmOption>().TXTCOD.setText("OIII");
        for (TextBox* b : {&k.Text10, &k.Text11}) b->setText("0");
        k.Command4.setEnabled(true);
        k.Command4.setVisible(true);
    });
    auto pick = [&](observation::PickerMode mode, int ww) {
        observation::members(app).Imag = mode;
        ui.run([&] { app.form<pickers::FrmFeali>().show(); });
        ui.click(app.form<pickers::FrmFeali>().P(ww));
        ASSERT_FALSE(app.isLoaded<pickers::FrmFeali>()) << ww;
    };
    pick(observation::PickerMode::SynopWw, 63);
    pick(observation::PickerMode::FirstMetar, 63);
    press(k.Cmdsynop);
    EXPECT_NE(k.txtSYN.text().find(" 76362 "), std::string::npos) << k.txtSYN.text();
    // The observation has no QNH: the observer agrees to send the METAR without it.
    host.answerNext(mb::Yes);
    ui.click(k.Command4);
    EXPECT_EQ(k.TXTMET.text(), " 27010KT 8000 RA SCT020TCU BKN040 12/04=");
    EXPECT_EQ(host.messages(), std::vector<std::string>{compose::lacksQuestion({.qnh = true}, false)});
}

}  // namespace
