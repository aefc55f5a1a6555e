// The archive window: opening, browsing, the date search, delete, the display rules.
#include <gmock/gmock.h>

#include "ArchiveFixture.h"
#include "archive/messages.h"

namespace archivetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Browse : public Archive {
protected:
    void SetUp() override {
        addRecords({recordAt("10091200  ", "SYNOP    ", "00"), recordAt("10091203  ", "SYNOP    ", "03"),
                    recordAt("10091206  ", "SYN & MET", "06"),
                    recordAt("10091206  ", "SPECI    ", "06", "0625"),
                    recordAt("10091209  ", "METAR    ", "09")});
    }
};

TEST_F(Browse, OpensOnTheOldestRecordReadOnly) {
    FrmDisplayKashf& a = open();
    EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091200  ");
    EXPECT_EQ(a.Text44.text(), "MEHRABAD AIRPORT  OIII  40754");
    EXPECT_TRUE(a.Text44.locked());
    EXPECT_FALSE(a.TXTYYMMDDTT.visible());
    EXPECT_FALSE(a.TXTSCDATA.visible());
    // No bound box accepts typing.
    ui.type(a.Text27, "9");
    EXPECT_EQ(a.Text27.text(), "25.1 ");
    EXPECT_EQ(a.newW.backColor(), rgb(0, 255, 0));
    EXPECT_FALSE(a.save.enabled());
    EXPECT_TRUE(a.Command1.visible());
}

TEST_F(Browse, NextAndPreviousStopAtBothEnds) {
    FrmDisplayKashf& a = open();
    ui.click(a.back);
    EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091200  ");
    ASSERT_EQ(host.shown().size(), 1u);
    EXPECT_EQ(host.shown()[0].text, archive::msg::kNoRecordFound);
    EXPECT_EQ(host.shown()[0].title, archive::msg::kNoRecordFoundTitle);
    EXPECT_EQ(host.shown()[0].buttons, mb::Exclamation);

    host.clearLog();
    for (int i = 0; i < 4; ++i) ui.click(a.nextt);
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091209  ");
    ui.click(a.nextt);
    EXPECT_THAT(messages(), ElementsAre(archive::msg::kNoRecordFound));
    EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091209  ");
    EXPECT_EQ(a.TXTSEL.text(), "METAR    ");
    ui.click(a.back);
    EXPECT_EQ(a.TXTSEL.text(), "SPECI    ");
}

TEST_F(Browse, LastShowsTheNewestWithoutMessage) {
    FrmDisplayKashf& a = open();
    ui.click(a.last);
    EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091209  ");
    EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(Browse, FileNamesFollowTheRecordShown) {
    FrmDisplayKashf& a = open();
    const std::string folder = run.drive + "MORVAK\\BANK\\OIII\\TEXT\\KASHF\\";
    EXPECT_EQ(a.TXTFILENAMEKASHFM.text(), folder + "KASHF7541009.dat");
    EXPECT_EQ(a.TXTFILENAMEKASHFT.text(), folder + "KASHF754.dat");
}

TEST_F(Browse, SearchFindsTheFirstRecordOfTheKey) {
    FrmDisplayKashf& a = open();
    // The full-hour report and the SPECI of 06 share a key: the first in table order wins.
    answerSearch("10091206");
    ui.click(a.search);
    EXPECT_EQ(a.TXTSEL.text(), "SYN & MET");
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(host.pointer, pointer::Default);
    ui.click(a.nextt);
    EXPECT_EQ(a.TXTSEL.text(), "SPECI    ");
}

TEST_F(Browse, SearchMatchesKeysThatStartWithTheKey) {
    FrmDisplayKashf& a = open();
    answerSearch("100912");  // a date without an hour
    ui.click(a.last);
    ui.click(a.search);
    EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091200  ");
    // A key found only inside another key is no match: "0912" is the month and day.
    answerSearch("0912");
    ui.click(a.last);
    ui.click(a.search);
    EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091209  ");
    EXPECT_THAT(messages(), ElementsAre(std::string(archive::msg::kSearchNotFound)));
}

TEST_F(Browse, SearchWithoutMatchStaysOnTheRecord) {
    FrmDisplayKashf& a = open();
    ui.click(a.nextt);
    answerSearch("10091215");
    ui.click(a.search);
    EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091203  ");
    ASSERT_EQ(host.shown().size(), 2u);  // the date window, then the message
    EXPECT_EQ(host.shown()[1].text, archive::msg::kSearchNotFound);
    EXPECT_EQ(host.shown()[1].title, archive::msg::kSearchNotFoundTitle);
    EXPECT_EQ(host.shown()[1].buttons, mb::Exclamation);
    EXPECT_EQ(host.pointer, pointer::Default);
}

// Records stored while a SPECI's or half-hourly METAR's key had no hour: the search of an
// hour finds them by the hour of their minute time.
TEST_F(Archive, SearchOfAnHourFindsAMinuteTimeRecordStoredWithoutItsHour) {
    addRecords({recordAt("10091206  ", "SYNOP    ", "06"), recordAt("100912    ", "SPECI    ", "", "0710"),
                recordAt("100912    ", "METAR(30')", "", "1230"),
                recordAt("100912    ", "SPECI    ", "", "1250"), recordAt("10091212  ", "SYNOP    ", "12")});
    FrmDisplayKashf& a = open();
    struct Case {
        const char* key;
        const char* type;
        const char* minutes;  // "": none found, the window stays on the newest record
    };
    // The full-hour report of an hour comes before the minute-time records of that hour.
    for (const Case& c : {Case{"10091207", "SPECI    ", "0710"}, Case{"10091212", "SYNOP    ", ""},
                          Case{"10091213", "", ""}, Case{"10091206", "SYNOP    ", ""}}) {
        SCOPED_TRACE(c.key);
        ui.click(a.last);
        host.clearLog();
        answerSearch(c.key);
        ui.click(a.search);
        if (*c.type) {
            EXPECT_EQ(a.TXTSEL.text(), c.type);
            EXPECT_EQ(a.txt1.text(), c.minutes);
            EXPECT_THAT(messages(), IsEmpty());
        } else {
            EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091212  ");
            EXPECT_THAT(messages(), ElementsAre(std::string(archive::msg::kSearchNotFound)));
        }
    }
}

TEST_F(Browse, ClosingTheDateWindowSearchesNothing) {
    FrmDisplayKashf& a = open();
    ui.click(a.nextt);
    host.onNextModal([this](Form& w) { ui.close(w); });
    ui.click(a.search);
    EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091203  ");
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_FALSE(app.isLoaded<archive::FrmFind>());
    EXPECT_EQ(host.pointer, pointer::Default);
}

TEST_F(Browse, DeleteAsksAndDeletesOnYes) {
    FrmDisplayKashf& a = open();
    ui.click(a.nextt);
    host.answerNext(mb::No);
    ui.click(a.Command1);
    ASSERT_EQ(host.shown().size(), 1u);
    EXPECT_EQ(host.shown()[0].text, "آيا ميخواهيد رکورد جاري را حذف نمائيد ؟");
    EXPECT_EQ(host.shown()[0].title, app.title);
    EXPECT_EQ(host.shown()[0].buttons, mb::YesNo + mb::Question);
    EXPECT_EQ(storedKeys().size(), 5u);
    EXPECT_TRUE(a.Command1.visible());

    // An Enter typed before the question could be read is no Yes: the observer then answers No.
    host.keyInNextBox(keys::Return, 100);
    host.answerNext(mb::No);
    ui.click(a.Command1);
    EXPECT_EQ(host.shown().back().keysHeldBack, 1);
    EXPECT_EQ(storedKeys().size(), 5u);
    EXPECT_TRUE(host.scriptDone());

    host.answerNext(mb::Yes);
    ui.click(a.Command1);
    EXPECT_THAT(storedKeys(), ElementsAre("10091200  ", "10091206  ", "10091206  ", "10091209  "));
    EXPECT_FALSE(a.Command1.visible());
    // Browsing goes on from the place of the deleted record.
    ui.click(a.nextt);
    EXPECT_EQ(a.TXTSEL.text(), "SYN & MET");
    // The main-page picture brings the delete button back.
    ui.hover(a.Image12);
    ui.click(a.Image11);
    EXPECT_TRUE(a.Command1.visible());
    EXPECT_FALSE(a.visible());
    EXPECT_TRUE(mainWindow().visible());

    // Deleting the newest record and going on past the end stops on the new newest.
    ui.run([&] { a.show(); });
    ui.click(a.last);
    host.answerNext(mb::Yes);
    ui.click(a.Command1);
    host.clearLog();
    ui.click(a.nextt);
    EXPECT_THAT(messages(), ElementsAre(archive::msg::kNoRecordFound));
    EXPECT_EQ(a.TXTSEL.text(), "SPECI    ");
    EXPECT_THAT(storedKeys(), ElementsAre("10091200  ", "10091206  ", "10091206  "));
}

TEST_F(Browse, HoverLeavesExactlyOneButtonGreen) {
    FrmDisplayKashf& a = open();
    std::vector<CommandButton*> six = {&a.newW, &a.save, &a.back, &a.nextt, &a.last, &a.search};
    for (CommandButton* over : six) {
        if (!over->enabled()) continue;  // a disabled button gets no mouse
        ui.hover(*over);
        for (CommandButton* b : six)
            EXPECT_EQ(b->backColor(), b == over ? rgb(128, 255, 128) : rgb(224, 224, 224));
    }
    ui.hover(a);
    for (CommandButton* b : six) EXPECT_EQ(b->backColor(), rgb(224, 224, 224));
    EXPECT_TRUE(a.Image12.visible());
    EXPECT_FALSE(a.Image11.visible());
    ui.hover(a.Image12);
    EXPECT_TRUE(a.Image11.visible());
    EXPECT_FALSE(a.Image12.visible());
}

TEST_F(Archive, EmptyArchiveAnswersEveryOperationWithNoRecordFound) {
    FrmDisplayKashf& a = open();
    for (CommandButton* b : {&a.nextt, &a.back, &a.last, &a.search, &a.Command1}) {
        SCOPED_TRACE(b->name());
        host.clearLog();
        ui.click(*b);  // no question, no date window: nothing is scripted
        ASSERT_EQ(host.shown().size(), 1u);
        EXPECT_EQ(host.shown()[0].text, archive::msg::kNoRecordFound);
        EXPECT_EQ(host.shown()[0].title, archive::msg::kNoRecordFoundTitle);
        EXPECT_EQ(host.shown()[0].buttons, mb::Exclamation);
        EXPECT_EQ(host.pointer, pointer::Default);
    }
    EXPECT_TRUE(a.Command1.visible());
    EXPECT_TRUE(storedKeys().empty());
}

TEST_F(Browse, SearchRightAfterADeleteFindsOrSaysNothingFound) {
    FrmDisplayKashf& a = open();
    host.answerNext(mb::Yes);
    ui.click(a.Command1);
    host.clearLog();
    answerSearch("10091215");
    ui.click(a.search);
    EXPECT_THAT(messages(), ElementsAre(std::string(archive::msg::kSearchNotFound)));
    answerSearch("10091209");
    ui.click(a.search);
    EXPECT_THAT(messages(), ElementsAre(std::string(archive::msg::kSearchNotFound)));
    EXPECT_EQ(a.TXTSEL.text(), "METAR    ");
}

TEST_F(Browse, SearchWithATwoDigitYearFindsTheRecord) {
    FrmDisplayKashf& a = open();
    host.onNextModal([this](Form& w) {
        auto& f = dynamic_cast<archive::FrmFind&>(w);
        ui.focus(f.TXTYEARmi);
        ui.run([&] { f.TXTYEARmi.setText("1"); });
        ui.select(f.TXTYEARmi, 1, 0);
        ui.type("0");
        ui.pick(f.ComMI, "SEP");
        ui.focus(f.TXTDAYmi);
        ui.run([&] { f.TXTDAYmi.setText("1"); });
        ui.select(f.TXTDAYmi, 1, 0);
        ui.type("2");
        ui.focus(f.txttime);
        ui.run([&] { f.txttime.setText("0"); });
        ui.select(f.txttime, 1, 0);
        ui.type("9");
        ui.click(f.CmdFind);
    });
    ui.click(a.search);
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091209  ");
}

TEST_F(Browse, SearchForAnHourTypedIntoTheDateWindowFindsTheRecord) {
    FrmDisplayKashf& a = open();
    run.host.setNow({2010, 9, 12, 14, 5, 0});
    host.onNextModal([this](Form& w) {
        auto& f = dynamic_cast<archive::FrmFind&>(w);
        ui.focus(f.txttime);
        ui.selectAll(f.txttime);
        ui.type("06");
        ui.press(keys::Return);
    });
    ui.click(a.search);
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091206  ");
}

// ---- display rules ----

struct Shown {
    bool frame12, frame17, txt1, text1, speci, met, frame16;
    const char* frame12Caption;
};

TEST_F(Archive, ReportTypeRules) {
    struct Case {
        const char* type;
        Shown expect;
    } cases[] = {
        {"SPECI    ", {true, false, true, false, true, false, false, "SPECI"}},
        {"METAR(30')", {true, false, true, false, false, true, false, "METAR"}},
        {"METAR    ", {true, false, false, true, false, true, false, "METAR"}},
        {"SYNOP    ", {false, true, false, true, false, true, true, "METAR"}},
        {"SYN & MET", {true, true, false, true, false, true, true, "METAR"}},
    };
    std::vector<Fields> recs;
    for (const auto& c : cases) recs.push_back(recordAt("10091210  ", c.type, "10"));
    // Hour 10 would hide the SYNOP frame; the type rules must run on their own here.
    for (auto& r : recs) r["UTC"] = "";
    addRecords(recs);
    FrmDisplayKashf& a = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(a.TXTSEL.text(), c.type);
        EXPECT_EQ(a.Frame12.visible(), c.expect.frame12);
        EXPECT_EQ(a.Frame17.visible(), c.expect.frame17);
        EXPECT_EQ(a.txt1.visible(), c.expect.txt1);
        EXPECT_EQ(a.Text1.visible(), c.expect.text1);
        EXPECT_EQ(a.TXTSPE.visible(), c.expect.speci);
        EXPECT_EQ(a.TXTMET.visible(), c.expect.met);
        EXPECT_EQ(a.Frame16.visible(), c.expect.frame16);
        EXPECT_EQ(a.Label42.visible(), c.expect.frame16);
        EXPECT_EQ(a.txtmin.visible(), c.expect.frame16);
        EXPECT_EQ(a.Frame12.caption(), c.expect.frame12Caption);
        ui.click(a.nextt);
    }
}

TEST_F(Archive, TotalCloudRules) {
    std::vector<Fields> recs;
    for (const char* n : {"0", "8", "9", "/", "0 ", "", "TR"}) {
        Fields f = recordAt("10091206  ", "SYNOP    ", "06");
        f["TCOLD"] = n;
        recs.push_back(f);
    }
    addRecords(recs);
    FrmDisplayKashf& a = open();
    // "0", "8", "9", "/", "0 ", "" (keeps the state of "0 "), "TR"
    const bool clear[] = {true, false, true, false, false, false, false};
    for (bool c : clear) {
        SCOPED_TRACE(a.Text5.text());
        EXPECT_EQ(a.Image6.visible(), c);
        EXPECT_EQ(a.Frame1.visible(), !c);
        EXPECT_EQ(a.Frame2.visible(), !c);
        EXPECT_EQ(a.Frame3.visible(), !c);
        ui.click(a.nextt);
    }
}

TEST_F(Archive, MainHourRules) {
    struct Case {
        const char* hour;
        const char* period;
        bool past6, total, sixToSix, extremes, soil, panAndGround, radiation, wind;
    } cases[] = {
        {"00", "21-00", true, true, false, false, false, false, false, false},
        {"03", "00-03", false, false, false, true, true, false, false, false},
        {"06", "03-06", true, false, true, false, false, true, false, false},
        {"09", "06-09", false, false, false, false, true, false, false, false},
        {"12", "09-12", true, false, false, false, false, false, false, false},
        {"15", "12-15", false, false, false, true, true, false, false, false},
        {"18", "15-18", true, false, false, false, false, false, true, false},
        {"21", "18-21", false, false, false, false, false, false, false, true},
    };
    std::vector<Fields> recs;
    for (const auto& c : cases)
        recs.push_back(recordAt(std::string("100912") + c.hour + "  ", "SYN & MET", c.hour));
    addRecords(recs);
    FrmDisplayKashf& a = open();
    EXPECT_EQ(a.Text59.backColor(), rgb(255, 192, 128));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hour);
        EXPECT_TRUE(a.Frame6.visible() && a.Labrain.visible() && a.Text50.visible());
        EXPECT_EQ(a.Labrain.caption(), c.period);
        EXPECT_EQ(a.txtpast6.visible(), c.past6);
        EXPECT_EQ(a.Label13.visible(), c.past6);
        EXPECT_EQ(a.Text51.visible(), c.total);
        EXPECT_EQ(a.Label95.visible(), c.total);
        EXPECT_EQ(a.Text53.visible(), c.sixToSix);
        EXPECT_EQ(a.Frame15.visible(), c.extremes);
        EXPECT_EQ(a.Frame5.visible(), c.soil);
        EXPECT_EQ(a.Frame8.visible(), c.panAndGround);
        EXPECT_EQ(a.Frame9.visible(), c.panAndGround);
        EXPECT_EQ(a.Frame10.visible(), c.radiation);
        EXPECT_EQ(a.Txttimesun.visible(), c.radiation);
        EXPECT_EQ(a.Txtmaxwind.visible(), c.wind);
        EXPECT_EQ(a.Txttond.visible(), c.wind);
        EXPECT_EQ(a.Label33.caption(), c.hour);
        EXPECT_EQ(app.form<shell::FrmCode>().Labutc.caption(), c.hour);
        EXPECT_TRUE(a.Frame17.visible());  // the hour rules leave the SYNOP frame alone
        ui.click(a.nextt);
    }
}

TEST_F(Archive, IntermediateHoursOnlyHide) {
    std::vector<Fields> recs;
    for (const char* h : {"18", "19", "20", "3", "24", "01", " 7", "", "06"})
        recs.push_back(recordAt("10091218  ", "SYN & MET", h));
    addRecords(recs);
    FrmDisplayKashf& a = open();
    EXPECT_TRUE(a.Frame10.visible());
    ui.click(a.nextt);  // 19
    EXPECT_FALSE(a.Frame6.visible());
    EXPECT_FALSE(a.Frame10.visible());
    EXPECT_FALSE(a.Txttimesun.visible());
    EXPECT_FALSE(a.Frame17.visible());
    EXPECT_EQ(a.Labrain.caption(), "15-18");
    for (int i = 0; i < 6; ++i) {  // 20, "3", "24", "01", " 7", "": nothing shows again
        ui.click(a.nextt);
        SCOPED_TRACE(a.Text1.text());
        EXPECT_FALSE(a.Frame6.visible());
        EXPECT_EQ(a.Label33.caption(), "18");
    }
    ui.click(a.nextt);  // 06
    EXPECT_TRUE(a.Frame6.visible());
    EXPECT_TRUE(a.Frame8.visible());
    EXPECT_EQ(a.Labrain.caption(), "03-06");
}

}  // namespace
}  // namespace archivetest
