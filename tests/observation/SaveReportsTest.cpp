// One report of each type, at a synoptic and a non-synoptic hour, at a 24-hour and a
// 12-hour station: composed by its buttons, saved and committed. The data files and the
// text log are compared byte for byte with golden files written from their layouts (see
// golden/save/README.md); the record's fields that the log does not hold, the past-hours
// record, the bulletins, the closed entry window and the cleared store are checked here.
#include <string>
#include <utility>
#include <vector>

#include "SaveFixture.h"
#include "compose/MetarGroups.h"
#include "compose/MetarWeatherPick.h"
#include "observation/messages_save.h"

namespace {

using namespace savetest;

const std::string kObserver = "علي رضائي";

class SaveReports : public SaveScenario {
protected:
    // The golden files of a case, by folder of the station (SCDATA, KASHF).
    static Tree golden(const std::string& scenario, const std::string& folder) {
        return filesBelow(fs::path(SAVE_GOLDEN_DIR) / scenario / folder);
    }

    // The observation has no QNH: the observer agrees at the press that the message goes
    // without it.
    void agreeWithoutQnh() { host.answerNext(mb::Yes); }
    void askedWithoutQnh(bool speci) {
        ASSERT_TRUE(host.scriptDone());
        EXPECT_EQ(host.messages(), std::vector<std::string>{compose::lacksQuestion({.qnh = true}, speci)});
        host.clearLog();
    }
    void composeMetar() {
        ui.run([&] {
            k().Command4.setEnabled(true);
            k().Command4.setVisible(true);
        });
        agreeWithoutQnh();
        press(k().Command4);
        askedWithoutQnh(false);
        ASSERT_EQ(members().Command4Click, 1) << dialogText();
        closeDialog();
    }
    void composeSpeci(const std::string& minutes) {
        ui.run([&] {
            k().Combo5.setText("SPECI    ");
            k().txt1.setText(minutes);
            k().Command8.setEnabled(true);
            k().Command8.setVisible(true);
        });
        agreeWithoutQnh();
        press(k().Command8);
        askedWithoutQnh(true);
        ASSERT_EQ(members().Command8Click, 1) << dialogText();
        closeDialog();
    }
    // The 12-hour station's composer of its night hours.
    void composeReduced() {
        ui.run([&] {
            k().cmdsynop1218.setVisible(true);
            k().cmdsynop1218.setEnabled(true);
        });
        press(k().cmdsynop1218);
        ASSERT_EQ(dialogText(), "");
    }
    void closeDialog() {
        if (auto* err = app.peek<shell::FrmERR>(); err && err->visible()) ui.click(err->Command1);
    }

    // Save and commit; then the window closed, the store cleared, the flags reset.
    void saveAndCommit(bool observerChosen = true) {
        if (observerChosen) chooseObserver(kObserver);
        ui.click(k().ZAKHIREH);
        ASSERT_EQ(dialogText(), "");
        EXPECT_FALSE(app.isLoaded<FrmKashf>());
        EXPECT_EQ(code().TXTYYGG.text(), "");
        EXPECT_EQ(code().Text56.text(), "");
        EXPECT_EQ(code().Text79.text(), "     ");
        EXPECT_EQ(code().Text85.text(), "     ");
        EXPECT_EQ(code().TXTSCDATA.text(), "");
        EXPECT_EQ(code().TXTgolbad.text(), "");
        EXPECT_EQ(members().CmdsynopClick + members().Command4Click + members().Command8Click, 0);
        ui.click(record().save);
        ASSERT_EQ(host.messages(), std::vector<std::string>{});
    }

    void expectFiles(const std::string& scenario) {
        EXPECT_EQ(dataFiles(), golden(scenario, "SCDATA"));
        EXPECT_EQ(logFiles(), golden(scenario, "KASHF"));
    }
    // The past-hours record as stored: the report's hour written or not, the hour of the
    // last synoptic report.
    void expectPast(const std::string& hour, bool written, const std::string& lastSynoptic) {
        EXPECT_EQ(storedPast("T" + hour), written ? "12.3" : "10.1") << hour;
        EXPECT_EQ(storedPast("QFE" + hour + "B"), written ? "875.4" : "870.0") << hour;
        EXPECT_EQ(storedPast("txtutcpast"), lastSynoptic);
    }
    void pastBefore(const std::string& hour) {
        pastIs("T" + hour, "10.1");
        pastIs("QFE" + hour + "B", "870.0");
        pastIs("txtutcpast", "03");
    }
    std::vector<std::string> bulletin(const std::string& name) {
        return platform::files::readLines(programFile(name));
    }

    // The observation of every case: the one of the SYNOP tests, with a realistic barometer
    // correction and the third low layer given as none.
    static std::vector<std::pair<std::string, std::string>> boxes(
        std::vector<std::pair<std::string, std::string>> more = {}) {
        std::vector<std::pair<std::string, std::string>> b = {
            {"Text15", "-4.9"}, {"Text10", "0"}, {"Text11", "0"}};
        b.insert(b.end(), more.begin(), more.end());
        return b;
    }
};

TEST_F(SaveReports, SynMetAtASynopticHourOfA24HourStation) {
    stationIs(words::kStationType24h);
    pastBefore("06");
    typed("SYN & MET", "06", {2009, 3, 14, 6, 30, 0}, boxes());
    rainPicked();
    composeSynop();
    composeMetar();
    saveAndCommit();
    expectFiles("synmet_24h_06");
    expectPast("06", true, "06");
    const auto stored = lastStored();
    EXPECT_EQ(stored.at("SCDATA"), bytes(scdata("S754.dat")).substr(0, 200));
    EXPECT_EQ(stored.at("TCORRT"), "-4.9 ");
    EXPECT_EQ(stored.at("VISMIN"), "1500");
    EXPECT_EQ(stored.at("HGL2"), "1200");
    EXPECT_EQ(stored.at("STATEGROUND"), " ");
    EXPECT_EQ(stored.at("txt1"), "");
    EXPECT_EQ(bulletin("SYNOP.dat").at(1), "SMIR46 OIII 140600");
    EXPECT_EQ(bulletin("METAR.dat").at(1), "SAIR48 OIII 140600");
}

TEST_F(SaveReports, MetarAtASynopticHourWritesThePastHoursButNoDataFile) {
    stationIs(words::kStationType24h);
    pastBefore("09");
    typed("METAR    ", "09", {2009, 3, 14, 9, 20, 0}, boxes());
    rainPicked();
    composeMetar();
    saveAndCommit();
    expectFiles("metar_24h_09");
    expectPast("09", true, "03");
    EXPECT_EQ(lastStored().at("SCDATA"), "");
}

// The observer writes his remark at the end of the METAR's chain and types Enter on: the
// record and the text log hold the remark without the blank lines after it.
TEST_F(SaveReports, EntersTypedOnAfterTheRemarkAreNotStored) {
    stationIs(words::kStationType24h);
    // No humidity: the Enter in the remarks leads nowhere and stays in the box. The high base
    // within its range, which the remarks box checks again when entered.
    typed("METAR    ", "07", {2009, 3, 14, 7, 20, 0}, boxes({{"Text31", ""}, {"Text22", "6000"}}));
    rainPicked();
    composeMetar();
    ui.focus(k().Text74);
    ui.type("RAIN AT 0650");

    ui.enter();
    ui.enter();
    ASSERT_EQ(k().Text74.text(), "RAIN AT 0650\r\n\r\n");
    saveAndCommit();
    EXPECT_EQ(lastStored().at("NOTE"), "RAIN AT 0650");
    for (const auto& [name, log] : logFiles()) EXPECT_EQ(log.find("0650\r\n\r\n"), std::string::npos) << name;
}

TEST_F(SaveReports, MetarAtANonSynopticHourWritesNeitherPastHoursNorDataFiles) {
    stationIs(words::kStationType24h);
    pastBefore("06");
    typed("METAR    ", "07", {2009, 3, 14, 7, 20, 0}, boxes());
    rainPicked();
    composeMetar();
    saveAndCommit();
    expectFiles("metar_24h_07");
    expectPast("06", false, "03");
    EXPECT_EQ(storedPast("T09"), "");
}

TEST_F(SaveReports, HalfHourlyMetarLeavesThePastHoursAlone) {
    stationIs(words::kStationType24h);
    pastBefore("06");
    typed("METAR(30')", "06", {2009, 3, 14, 7, 0, 0}, boxes({{"txt1", "0630"}}));
    rainPicked();
    composeMetar();
    saveAndCommit();
    expectFiles("metar30_24h_0630");
    expectPast("06", false, "03");
    EXPECT_EQ(lastStored().at("txt1"), "0630");
    EXPECT_EQ(bulletin("METAR.dat").at(1), "SAIR48 OIII 140630");
}

// The SPECI's heading keeps its own day and time although a METAR composed in the same
// report left its group in the store, which the save's clearing empties.
TEST_F(SaveReports, SpeciAtANonSynopticHourAfterAMetar) {
    stationIs(words::kStationType24h);
    pastBefore("09");
    typed("METAR    ", "10", {2009, 3, 14, 10, 20, 0}, boxes());
    rainPicked();
    composeMetar();
    ASSERT_NE(code().TXTYYGG.text(), "");
    composeSpeci("1015");
    saveAndCommit();
    EXPECT_EQ(code().Text10.text(), "");
    expectFiles("speci_24h_1015");
    expectPast("09", false, "03");
    const auto speci = bulletin("SPECI.dat");
    ASSERT_GE(speci.size(), 3u);
    EXPECT_EQ(speci[1], "SPIR45 OIII 141015");
    EXPECT_EQ(speci[2].substr(0, 19), "SPECI OIII 141015Z ");
}

// A SPECI or a half-hourly METAR has no hour of its own in the hour box: its key carries
// the hour of its minute time, the key of the full-hour report of that hour.
TEST_F(SaveReports, MinuteTimeReportsAreStoredUnderTheHourTheyWereMadeIn) {
    stationIs(words::kStationType24h);
    pastBefore("09");
    typed("SPECI    ", "", {2009, 3, 14, 12, 55, 0}, boxes());
    rainPicked();
    composeSpeci("1250");
    saveAndCommit();
    EXPECT_EQ(lastStored().at("yymmddttgg"), "09031412  ");
    EXPECT_EQ(lastStored().at("txt1"), "1250");

    report("METAR(30')", "", {2009, 3, 14, 13, 35, 0}, boxes({{"txt1", "1330"}}));
    rainPicked();
    composeMetar();
    saveAndCommit();
    EXPECT_EQ(lastStored().at("yymmddttgg"), "09031413  ");
    EXPECT_EQ(lastStored().at("txt1"), "1330");
}

TEST_F(SaveReports, MetarAtANightHourOfA12HourStationStoresTheReducedRecord) {
    stationIs(words::kStationType12h);
    pastBefore("21");
    typed("METAR    ", "21", {2009, 3, 15, 0, 40, 0},
          boxes({{"Txtmaxwind", "27015"}, {"Txttond", "27025"}, {"Text42", "3.5"}, {"Text50", "1.0"}}));
    rainPicked();
    composeReduced();
    composeMetar();
    saveAndCommit();
    expectFiles("metar_12h_21");
    expectPast("21", true, "21");
    EXPECT_EQ(lastStored().at("SCDATA"), bytes(scdata("S754.dat")).substr(0, 200));
}

// A METAR of a night hour saved without the hour's reduced record goes, and says that the reduced
// SYNOP of the hour is still to be made and how; nothing synoptic is filed and the last synoptic
// hour stays, so that the SYNOP of that hour, made as the note says, follows it. A METAR of the
// hour after that owes nothing.
TEST_F(SaveReports, ANightMetarWithoutTheReducedRecordLeavesItToBeMade) {
    stationIs(words::kStationType12h);
    pastIs("txtutcpast", "15");
    typed("METAR    ", "18", {2009, 3, 14, 18, 40, 0}, boxes({{"Txttimesun", "7.4"}}));
    rainPicked();
    composeMetar();
    chooseObserver(kObserver);
    const Tree before = dataFiles();
    ui.click(k().ZAKHIREH);
    EXPECT_FALSE(app.isLoaded<FrmKashf>());
    EXPECT_EQ(dialogText(), observation::msg::reducedRecordOwed("18", "كد  سينوپ"));
    closeDialog();
    ui.click(record().save);
    EXPECT_EQ(lastStored().at("TYPEREPORT"), "METAR    ");
    EXPECT_EQ(storedPast("txtutcpast"), "15");
    EXPECT_EQ(dataFiles(), before);

    // The SYNOP of 18: its hour follows the last one stored, and its reduced record is filed.
    report("SYNOP    ", "18", {2009, 3, 14, 18, 50, 0}, boxes({{"Txttimesun", "7.4"}}));
    ui.run([&] { k().Command4.setEnabled(false); });
    ui.focus(k().Text27);
    ASSERT_EQ(dialogText(), "");
    ASSERT_EQ(k().activeControl(), &k().Text27);
    composeReduced();
    saveAndCommit(false);
    EXPECT_EQ(storedPast("txtutcpast"), "18");
    const std::string filed = bytes(scdata("S754.dat"));
    ASSERT_GE(filed.size(), 112u);
    EXPECT_EQ(filed.substr(6, 8), "09031418");
    EXPECT_EQ(filed.substr(107, 5), "55074");

    // The METAR of 18 again: the hour's record is there, nothing owed.
    report("METAR    ", "18", {2009, 3, 14, 19, 10, 0}, boxes());
    rainPicked();
    composeMetar();
    chooseObserver(kObserver);
    ui.click(k().ZAKHIREH);
    EXPECT_FALSE(app.isLoaded<FrmKashf>());
    EXPECT_EQ(dialogText(), "");
}

// Outside its night hours a 12-hour station's SYNOP takes the full path, daily file included.
TEST_F(SaveReports, SynopAtADayHourOfA12HourStation) {
    stationIs(words::kStationType12h);
    pastBefore("09");
    typed("SYNOP    ", "09", {2009, 3, 14, 9, 20, 0}, boxes({{"Text42", "3.5"}, {"Text50", "1.0"}}));
    composeSynop();
    saveAndCommit();
    expectFiles("synop_12h_09");
    expectPast("09", true, "09");
    EXPECT_EQ(bulletin("SYNOP.dat").at(1), "SIIR47 OIII 140900");
}

// At 00 UTC a 12-hour station composes only its reduced record, which opens the save by
// itself; no wind-rose record and no daily file.
TEST_F(SaveReports, SynopAtMidnightOfA12HourStationStoresTheReducedRecord) {
    stationIs(words::kStationType12h);
    pastBefore("00");
    typed("SYNOP    ", "00", {2009, 3, 15, 3, 40, 0}, boxes({{"TXTDAYsh", "25"}}));
    ui.run([&] { k().Command4.setEnabled(false); });
    composeReduced();
    // Open without an observer chosen: the list's prompt is stored as no name.
    EXPECT_TRUE(k().ZAKHIREH.enabled());
    saveAndCommit(false);
    expectFiles("synop_12h_00");
    EXPECT_EQ(lastStored().at("OBSERVERNAME"), std::string(30, ' '));
    expectPast("00", true, "00");
}

TEST_F(SaveReports, SpeciAtA12HourStationWritesNoDataFile) {
    stationIs(words::kStationType12h);
    pastBefore("18");
    typed("SPECI    ", "18", {2009, 3, 14, 21, 50, 0}, boxes());
    rainPicked();
    composeSpeci("1820");
    saveAndCommit();
    expectFiles("speci_12h_1820");
    expectPast("18", false, "03");
    EXPECT_EQ(bulletin("SPECI.dat").at(1), "SPIR45 OIII 141820");
}

}  // namespace
