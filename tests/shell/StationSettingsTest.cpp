// The station settings window: browsing, search, new and save, edit and UpDate, close,
// the state table, the Enter chain and the small reactions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "formulas/PressureHumidity.h"
#include "platform/db/RecordSource.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"
#include "records/Tables.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/FrmSelectStation.h"
#include "shell/frmAbout.h"
#include "shell/messages.h"
#include "support/TestDrive.h"
#include "words/StationTypes.h"

namespace {

using namespace shell;
using namespace words;
using platform::db::RecordSource;
using platform::forms::Form;
using platform::forms::TextBox;
using ::testing::ElementsAre;

class StationSettings : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    std::string stationFile() const { return run.programPath("\\Bank\\Station.mdb"); }

    // Appends stations to the table before the window opens.
    void addStations(std::initializer_list<std::pair<const char*, const char*>> nameAndIndex) {
        RecordSource rs(stationFile(), std::string(records::kStationTable));
        for (auto [name, index] : nameAndIndex) {
            rs.addNew();
            rs.setField("Sname", name);
            rs.setField("NumCod", index);
            rs.setField("Txtcod", "OXXX");
            rs.update();
        }
    }
    // A stored field of the row with this id.
    std::string stored(const std::string& id, const std::string& field) {
        RecordSource rs(stationFile(), std::string(records::kStationTable));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs.field("id") == id) return rs.field(field);
        return "<no row " + id + ">";
    }
    FrmOption& open() {
        FrmOption& o = run.app.form<FrmOption>();
        run.ui.run([&] { o.show(); });
        return o;
    }
    void command(FrmOption& o, platform::forms::Label& item) {
        if (!o.Frame4.visible()) run.ui.click(o.Label45);
        run.ui.click(item);
    }
    // Closes the next modal message dialog with Ok, after checking its text.
    void expectDialog(const std::string& text, std::function<void()> inside = {}) {
        run.host.onNextModal([this, text, inside](Form& w) {
            EXPECT_EQ(w.name(), "FrmERR");
            auto& err = static_cast<FrmERR&>(w);
            EXPECT_EQ(err.Label1.caption(), text);
            if (inside) inside();
            run.ui.click(err.Command1);
        });
    }
    void pickNext(const std::string& name, const std::string& extraItem = {}) {
        run.host.onNextModal([this, name, extraItem](Form& w) {
            auto& picker = static_cast<FrmSelectStation&>(w);
            if (!extraItem.empty()) picker.addSorted(extraItem);
            run.ui.pick(picker.Combo1, name);
        });
    }
};

TEST_F(StationSettings, LoadingPlacesTheWindowAndOpensTheFirstStation) {
    auto& constants = run.app.module<formulas::PhysicalConstants>();
    constants.R = 1;
    FrmMain& main = run.app.form<FrmMain>();
    main.TxtResolution.setText("1024 * 768");
    FrmOption& o = run.app.form<FrmOption>();
    EXPECT_EQ(constants.R, 287.05);
    EXPECT_EQ(o.TxtResolution.text(), "1024 * 768");
    EXPECT_EQ(o.left(), static_cast<int>((1024 * 15 - main.width()) / 2.0 + 0.5));
    EXPECT_EQ(o.top(), static_cast<int>((768 * 15 - main.height()) / 2.0 + 0.5));
    EXPECT_EQ(o.width(), 12000);
    EXPECT_EQ(o.height(), 9000);
    EXPECT_EQ(o.borderStyle(), BorderStyle::None);
    EXPECT_FALSE(o.visible());
    EXPECT_EQ(o.Text21.text(), "1");
    EXPECT_EQ(o.Text1.text(), "MEHRABAD AIRPORT");
    EXPECT_EQ(o.NUMCOD.text(), "40754");
    EXPECT_EQ(o.txtmaxm1.text(), "45");
    EXPECT_EQ(o.Combo1.text(), kStationType24h);
    EXPECT_EQ(o.Combo2.text(), kEvaporationInstruments[0]);
    EXPECT_TRUE(o.Timer1.running());
}

TEST_F(StationSettings, ListsOfferTheExactTextsInOrder) {
    // Written out here, not taken from the program's own table: these are what every
    // reader compares with, character for character.
    const char* const types[] = {"ايستگاه 12 ساعته", "ايستگاه 18 ساعته", "ايستگاه 24 ساعته",
                                 "ايستگاه 6 ساعته"};
    const char* const pans[] = {
        "USA طشت تبخير سنج باز  (بدون پوشش) مدل ",               // 0
        "USA طشت تبخير سنج باز  (باپوشش مشبك يا تور سيمي) مدل",  // 1
        "(Sunken) GGI - 3000  طشت تبخير سنج مدل ",               // 2
        "تانك (مخزن) 20 متر مربعي",                              // 3
        "ساير وسائل اندازه گيري",                                // 4
        "برنج",                                                  // 5
        "گندم",                                                  // 6
        "(Maize) ذرت",                                           // 7
        "(Sorghum) ذرت خوشه اي",                                 // 8
        "ديگر محصولات",                                          // 9
    };
    FrmOption& o = run.app.form<FrmOption>();
    ASSERT_EQ(o.Combo1.listCount(), 4);
    ASSERT_EQ(o.Combo2.listCount(), 10);
    const int hours[] = {12, 18, 24, 6};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(o.Combo1.list(i), types[i]);
        EXPECT_EQ(StationTypeHours(types[i]), hours[i]) << i;
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(o.Combo2.list(i), pans[i]) << i;
        EXPECT_EQ(EvaporationFigure(pans[i]), i);
    }
    EXPECT_EQ(StationTypeHours("ايستگاه 12 ساعته"), 12);
    EXPECT_EQ(StationTypeHours("ايستگاه 6 ساعته"), 6);
    EXPECT_FALSE(StationTypeHours("ايستگاه 12 ساعته ").has_value());
    EXPECT_TRUE(IsTwelveHourStation(kStationTypes[0]));
    EXPECT_FALSE(IsTwelveHourStation(kStationTypes[1]));
    // Trailing blank and doubled inner blanks belong to the text.
    EXPECT_EQ(EvaporationFigure("(Sunken) GGI - 3000  طشت تبخير سنج مدل "), 2);
    EXPECT_FALSE(EvaporationFigure("(Sunken) GGI - 3000  طشت تبخير سنج مدل").has_value());
    EXPECT_FALSE(EvaporationFigure("USA طشت تبخير سنج باز (بدون پوشش) مدل ").has_value());
}

TEST_F(StationSettings, BrowsingPastEitherEndKeepsTheRow) {
    addStations({{"TABRIZ AIRPORT", "40706"}, {"KHOY", "40703"}});
    FrmOption& o = open();
    command(o, o.LASTt);
    EXPECT_EQ(o.Text1.text(), "KHOY");
    command(o, o.nextt);
    EXPECT_EQ(o.Text1.text(), "KHOY");
    command(o, o.firstt);
    command(o, o.back);
    EXPECT_EQ(o.Text1.text(), "MEHRABAD AIRPORT");
    command(o, o.nextt);
    EXPECT_EQ(o.Text1.text(), "TABRIZ AIRPORT");
    EXPECT_EQ(o.Text21.text(), "2");
    EXPECT_THAT(run.host.messages(), ElementsAre(msg::kNoRecordFound, msg::kNoRecordFound));
    for (const auto& s : run.host.shown()) {
        if (s.kind != platform::forms::testing::Shown::Message) continue;
        EXPECT_EQ(s.title, shell::msg::kMessageTitle);
        EXPECT_EQ(s.buttons, 48);
    }
    EXPECT_TRUE(o.Frame4.visible());  // the panel stays open while browsing
}

TEST_F(StationSettings, FirstOnAnEmptyTableShowsTheErrorInTheDialog) {
    {
        RecordSource rs(stationFile(), std::string(records::kStationTable));
        rs.moveFirst();
        rs.deleteCurrent();
    }
    FrmOption& o = open();
    expectDialog("No current record.");
    command(o, o.firstt);
    expectDialog("No current record.");
    command(o, o.nextt);
    EXPECT_TRUE(run.host.scriptDone());
    EXPECT_TRUE(o.visible());
}

TEST_F(StationSettings, SearchFindsTheFirstNameContainingThePickCaseIgnored) {
    addStations({{"old tabriz airport", "40705"}, {"TABRIZ AIRPORT", "40706"}});
    run.app.form<FrmMain>().LabOstan.setCaption("AZAR BAYJAN_SHARGHI");
    FrmOption& o = open();
    pickNext("TABRIZ AIRPORT");
    command(o, o.search);
    EXPECT_FALSE(o.Frame4.visible());
    EXPECT_EQ(o.Text21.text(), "2");
    EXPECT_EQ(o.Text1.text(), "old tabriz airport");
    EXPECT_TRUE(run.host.messages().empty());
    EXPECT_EQ(run.host.pointer, platform::forms::pointer::Default);
    EXPECT_EQ(run.app.peek<FrmSelectStation>(), nullptr);
}

TEST_F(StationSettings, SearchWithoutAMatchSaysSoAndKeepsTheRow) {
    addStations({{"KHOY", "40703"}});
    run.app.form<FrmMain>().LabOstan.setCaption("AZAR BAYJAN_SHARGHI");
    FrmOption& o = open();
    command(o, o.LASTt);
    pickNext(" SARAB");
    command(o, o.search);
    EXPECT_EQ(o.Text1.text(), "KHOY");
    EXPECT_THAT(run.host.messages(), ElementsAre(std::string(shell::msg::kSearchNoRecord)));
    const auto& m = run.host.shown().back();
    EXPECT_EQ(m.text, shell::msg::kSearchNoRecord);
    EXPECT_EQ(m.title, shell::msg::kSearchNotFoundTitle);
    EXPECT_EQ(m.buttons, 48);
    EXPECT_EQ(run.host.pointer, platform::forms::pointer::Default);
}

TEST_F(StationSettings, SearchTakesANameWithAnApostropheAsItIs) {
    addStations({{"SHAH'S GARDEN", "40799"}, {"KHOY", "40703"}});
    run.app.form<FrmMain>().LabOstan.setCaption("AZAR BAYJAN_SHARGHI");
    FrmOption& o = open();
    pickNext("SHAH'S", "SHAH'S");
    command(o, o.search);
    EXPECT_EQ(o.Text1.text(), "SHAH'S GARDEN");
    pickNext("'*", "'*");  // neither a quote nor a wildcard breaks or widens the search
    command(o, o.search);
    EXPECT_EQ(o.Text1.text(), "SHAH'S GARDEN");
    EXPECT_THAT(run.host.messages(), ElementsAre(std::string(shell::msg::kSearchNoRecord)));
}

TEST_F(StationSettings, PickerClosedWithoutAPickSearchesNothing) {
    addStations({{"TABRIZ AIRPORT", "40706"}});
    run.app.form<FrmMain>().LabOstan.setCaption("AZAR BAYJAN_SHARGHI");
    FrmOption& o = open();
    pickNext("TABRIZ AIRPORT");
    command(o, o.search);
    command(o, o.firstt);
    run.host.onNextModal([this](Form& w) { run.ui.close(w); });
    command(o, o.search);
    // Not the earlier pick again: the row stays, nothing is said.
    EXPECT_EQ(o.Text1.text(), "MEHRABAD AIRPORT");
    EXPECT_TRUE(run.host.messages().empty());
    EXPECT_FALSE(o.Frame4.visible());
}

TEST_F(StationSettings, NewThenSaveStoresTheStationAsTheLastRow) {
    FrmOption& o = open();
    command(o, o.nnew);
    EXPECT_EQ(run.app.focused(), &o.Text1);
    EXPECT_EQ(o.Text1.text(), "");
    EXPECT_EQ(o.Text21.text(), "2");
    run.ui.type(o.Text1, "TABAS AIRPORT");
    run.ui.type(o.NUMCOD, "407910");  // five characters at most
    run.ui.type(o.TXTCOD, "OIMT");
    run.ui.type(o.txtq1, "33");
    run.ui.pick(o.Combo1, std::string(kStationType12h));
    run.ui.click(o.OptPnegar);
    run.ui.type(o.txtmaxm1, "50");
    run.ui.type(o.Text5, "AHMADI");
    command(o, o.savee);

    EXPECT_EQ(o.Text21.text(), "2");
    EXPECT_EQ(o.Text1.text(), "TABAS AIRPORT");
    EXPECT_EQ(stored("2", "Sname"), "TABAS AIRPORT");
    EXPECT_EQ(stored("2", "NumCod"), "40791");
    EXPECT_EQ(stored("2", "Txtcod"), "OIMT");
    EXPECT_EQ(stored("2", "Stype"), std::string(kStationType12h));
    EXPECT_EQ(stored("2", "type Psang"), "0");
    EXPECT_EQ(stored("2", "type Pnegar"), "1");
    EXPECT_EQ(stored("2", "txtmaxm1"), "50");
    EXPECT_EQ(stored("2", "OBSERVER1"), "AHMADI");
    EXPECT_EQ(stored("1", "Sname"), "MEHRABAD AIRPORT");
}

TEST_F(StationSettings, SaveThatCannotWriteStopsAtTheFailedStep) {
    FrmOption& o = open();
    command(o, o.nnew);
    run.ui.type(o.Text1, "TABAS AIRPORT");
    run.ui.type(o.NUMCOD, "40791");
    run.ui.type(o.TXTCOD, "OIMT");
    // Another program holds the station database.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(platform::files::resolvePath(stationFile()).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    run.host.onNextModal([this](Form& w) {
        auto& err = static_cast<FrmERR&>(w);
        EXPECT_EQ(err.Label1.caption(),
                  platform::db::msg::locked(platform::files::resolvePath(stationFile())));
        run.ui.click(err.Command1);
    });
    command(o, o.savee);
    EXPECT_TRUE(run.host.scriptDone());
    // The steps before the move keep their effect, the ones after it never ran.
    EXPECT_TRUE(o.EDITT.enabled());
    EXPECT_TRUE(o.UPDATE.enabled());
    EXPECT_FALSE(o.Frame4.visible());
    EXPECT_TRUE(o.savee.enabled());
    EXPECT_FALSE(o.nnew.enabled());
    EXPECT_FALSE(o.Text1.locked());
    EXPECT_EQ(o.Text1.text(), "TABAS AIRPORT");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the database is free again Save goes through.
    command(o, o.savee);
    EXPECT_EQ(stored("2", "Sname"), "TABAS AIRPORT");
    EXPECT_FALSE(o.savee.enabled());
    EXPECT_TRUE(o.Text1.locked());
}

// What each state enables and opens.
struct StateView {
    bool file, edit, update, browse, save, limits, pressure, nameOpen, codesOpen, errorOpen, obstacleOpen;
    bool operator==(const StateView&) const = default;
};

StateView viewOf(FrmOption& o) {
    bool browse = true;
    for (auto* l : {&o.search, &o.back, &o.nextt, &o.firstt, &o.LASTt, &o.nnew, &o.Closee})
        browse = browse && l->enabled();
    bool codes = true;
    for (TextBox* b : {&o.NUMCOD, &o.TXTCOD, &o.txtq1, &o.txtq2, &o.Text3, &o.Text2, &o.Txth})
        codes = codes && !b->locked();
    codes = codes && !o.Combo1.locked() && !o.Combo2.locked();
    return {o.Label45.enabled(),
            o.EDITT.enabled(),
            o.UPDATE.enabled(),
            browse,
            o.savee.enabled(),
            o.Frame1.enabled(),
            o.Frame3.enabled(),
            !o.Text1.locked(),
            codes,
            !o.txtci.locked() && !o.txttabesh.locked(),
            !o.txthmin.locked()};
}

TEST_F(StationSettings, StateTable) {
    FrmOption& o = open();
    const StateView opened{true, true, true, true, false, true, false, false, false, true, true};
    const StateView adding{true, false, false, false, true, true, true, true, true, true, true};
    const StateView saved{true, true, true, true, false, false, false, false, false, false, false};
    const StateView editing{false, false, true, true, false, true, true, false, true, true, false};
    EXPECT_EQ(viewOf(o), opened);
    EXPECT_FALSE(o.Text21.enabled());
    EXPECT_FALSE(o.Frame4.visible());
    for (TextBox* b : {&o.Text5, &o.Text12}) EXPECT_FALSE(b->locked());
    command(o, o.nnew);
    EXPECT_EQ(viewOf(o), adding);
    run.ui.type(o.Text1, "NEW");
    run.ui.type(o.NUMCOD, "40791");
    run.ui.type(o.TXTCOD, "OIMT");
    command(o, o.savee);
    EXPECT_EQ(viewOf(o), saved);
    run.ui.click(o.EDITT);
    EXPECT_EQ(viewOf(o), editing);
    EXPECT_FALSE(o.Text21.enabled());
    // The five boxes without a field are disabled and hold nothing.
    for (TextBox* b : {&o.txtmin3, &o.txtminm3, &o.txtmin8, &o.txtminm8, &o.txtmin9}) {
        EXPECT_FALSE(b->enabled()) << b->name();
        EXPECT_EQ(b->text(), "") << b->name();
    }
}

TEST_F(StationSettings, EditThenUpDateWritesTheRowBeforeSayingSoAndEnds) {
    FrmOption& o = open();
    run.ui.click(o.EDITT);
    run.ui.selectAll(o.NUMCOD);
    run.ui.type(o.NUMCOD, "40755");
    run.ui.click(o.OptPnegar);
    run.ui.selectAll(o.Text6);
    run.ui.type(o.Text6, "RAHIMI");
    expectDialog(" تغييرات ثبت شد لطفا برنامه را مجددا اجرا نمائيد", [this] {
        // Told only once the record is written.
        EXPECT_EQ(stored("1", "NumCod"), "40755");
        EXPECT_EQ(stored("1", "OBSERVER1"), msg::kOnDutyObserver);
    });
    run.ui.click(o.UPDATE);
    EXPECT_TRUE(run.app.ended());
    EXPECT_TRUE(run.host.scriptDone());
    EXPECT_EQ(stored("1", "type Pnegar"), "1");
    EXPECT_EQ(stored("1", "type Psang"), "0");
    EXPECT_EQ(stored("1", "OBSERVER2"), "RAHIMI");
    for (const char* f : {"OBSERVER1", "OBSERVER3", "OBSERVER6", "Observer7", "Observer8"})
        EXPECT_EQ(stored("1", f), "ديدبان كشيك") << f;
}

TEST_F(StationSettings, UpDateThatCannotWriteSaysWhyAndKeepsTheProgramRunning) {
    addStations({{"KHOY", "40703"}});
    FrmOption& o = open();
    run.ui.click(o.EDITT);
    run.ui.selectAll(o.Txth);
    run.ui.type(o.Txth, "1200");
    {
        // The row goes away behind the window's back.
        RecordSource rs(stationFile(), std::string(records::kStationTable));
        rs.moveFirst();
        rs.deleteCurrent();
    }
    expectDialog("Record is deleted.");
    run.ui.click(o.UPDATE);
    EXPECT_FALSE(run.app.ended());
    EXPECT_TRUE(o.loaded());
    EXPECT_TRUE(o.visible());
    EXPECT_TRUE(run.host.scriptDone());
    EXPECT_EQ(stored("2", "txth"), "");  // nothing written into another row
}

TEST_F(StationSettings, UpDateInOpenedWritesTheOpenBoxes) {
    FrmOption& o = open();
    run.ui.selectAll(o.txtmax1);
    run.ui.type(o.txtmax1, "43");
    expectDialog(msg::kChangesRecorded);
    run.ui.click(o.UPDATE);
    EXPECT_TRUE(run.app.ended());
    EXPECT_EQ(stored("1", "txtmax1"), "43");
}

TEST_F(StationSettings, CloseWritesTheEditsAndStoresThePointer) {
    addStations({{"KHOY", "40703"}});
    FrmOption& o = open();
    command(o, o.nextt);
    run.ui.selectAll(o.txthmin);
    run.ui.type(o.txthmin, "2500");
    run.ui.hover(o);  // the station shown becomes the current one
    FrmMain& main = run.app.form<FrmMain>();
    EXPECT_EQ(main.Text1.text(), "2");
    command(o, o.Closee);
    EXPECT_EQ(run.app.peek<FrmOption>(), nullptr);
    EXPECT_FALSE(run.app.ended());
    EXPECT_EQ(stored("2", "txthmin"), "2500");
    RecordSource id(run.programPath(std::string(records::kIdFile)), std::string(records::kIdTable));
    EXPECT_EQ(id.field("ID"), "2");
}

TEST_F(StationSettings, MouseOverTheBackgroundShowsTheStoredPressureInstrument) {
    FrmOption& o = open();
    run.ui.click(o.Label45);
    run.ui.hover(o);
    EXPECT_FALSE(o.Frame4.visible());
    EXPECT_TRUE(o.OptPsang.value());
    EXPECT_FALSE(o.OptPnegar.value());
    EXPECT_EQ(o.Closee.backColor(), platform::forms::colors::Green);
    EXPECT_EQ(o.nextt.backColor(), platform::forms::colors::White);
    // A row holding "1" twice shows the barograph and is not changed by looking at it.
    o.txtPnegar.setText("1");
    run.ui.hover(o);
    EXPECT_TRUE(o.OptPnegar.value());
    EXPECT_FALSE(o.OptPsang.value());
    EXPECT_EQ(o.txtPsang.text(), "1");
    EXPECT_EQ(o.txtPnegar.text(), "1");
}

TEST_F(StationSettings, PressureOptionsWriteThePair) {
    FrmOption& o = open();
    run.ui.click(o.OptPnegar);  // the frame is disabled in Opened
    EXPECT_EQ(o.txtPnegar.text(), "0");
    run.ui.click(o.EDITT);
    run.ui.click(o.OptPnegar);
    EXPECT_EQ(o.txtPsang.text(), "0");
    EXPECT_EQ(o.txtPnegar.text(), "1");
    run.ui.click(o.OptPsang);
    EXPECT_EQ(o.txtPsang.text(), "1");
    EXPECT_EQ(o.txtPnegar.text(), "0");
}

TEST_F(StationSettings, HoverLightsOneCommandLabel) {
    FrmOption& o = open();
    run.ui.click(o.Label45);
    run.ui.hover(o.nextt);
    for (auto* l : o.commandLabels())
        EXPECT_EQ(l->backColor(),
                  l == &o.nextt ? platform::forms::colors::Green : platform::forms::colors::White)
            << l->name();
    run.ui.hover(o.Closee);
    run.ui.hover(o.Image1);
    for (auto* l : o.commandLabels())
        EXPECT_EQ(l->backColor(),
                  l == &o.Closee ? platform::forms::colors::Green : platform::forms::colors::White)
            << l->name();
}

TEST_F(StationSettings, EnterChainRunsThroughFiftyBoxesAndWraps) {
    FrmOption& o = open();
    run.ui.focus(o.Text1);
    std::vector<std::string> visited;
    for (int i = 0; i < 50; ++i) {
        run.ui.enter();
        visited.push_back(run.app.focused()->name());
    }
    // The chain as the window's texts give it, from the box after Text1 round to Text1.
    const std::vector<std::string> expected = {
        "NUMCOD",   "TXTCOD",    "txtq1",    "txtq2",    "Text3",    "Text2",    "Txth",     "txthmin",
        "txtci",    "txttabesh", "txtminm1", "txtmin1",  "txtmax1",  "txtmaxm1", "txtminm2", "txtmin2",
        "txtmax2",  "txtmaxm2",  "txtmax3",  "txtmaxm3", "txtminm4", "txtmin4",  "txtmax4",  "txtmaxm4",
        "txtminm5", "txtmin5",   "txtmax5",  "txtmaxm5", "txtminm6", "txtmin6",  "txtmax6",  "txtmaxm6",
        "txtminm7", "txtmin7",   "txtmax7",  "txtmaxm7", "txtmax8",  "txtmaxm8", "txtminm9", "txtmax9",
        "txtmaxm9", "Text5",     "Text9",    "Text6",    "Text10",   "Text7",    "Text11",   "Text8",
        "Text12",   "Text1"};
    EXPECT_EQ(visited, expected);
    run.ui.focus(o.txtmaxm2);
    run.ui.enter();
    EXPECT_EQ(run.app.focused(), &o.txtmax3);
    run.ui.focus(o.Text12);
    run.ui.enter();
    EXPECT_EQ(run.app.focused(), &o.Text1);
}

TEST_F(StationSettings, EnterInTheSavedStatePassesOverTheDisabledLimits) {
    FrmOption& o = open();
    command(o, o.nnew);
    run.ui.type(o.Text1, "NEW");
    run.ui.type(o.NUMCOD, "40791");
    run.ui.type(o.TXTCOD, "OIMT");
    command(o, o.savee);
    run.ui.focus(o.txttabesh);
    run.ui.enter();
    EXPECT_EQ(run.app.focused(), &o.Text5);
}

TEST_F(StationSettings, TheRecordIdShowsForAMomentOnRequest) {
    FrmOption& o = open();
    EXPECT_FALSE(o.Text21.visible());
    run.ui.dblClick(o.txttabesh);
    EXPECT_TRUE(o.Text21.visible());
    EXPECT_TRUE(o.Label30.visible());
    run.ui.advance(1000);
    EXPECT_FALSE(o.Text21.visible());
    EXPECT_FALSE(o.Label30.visible());
}

}  // namespace

namespace {

// Save and UpDate refuse a station that cannot make its station line and file names.
TEST_F(StationSettings, SaveAndUpDateRefuseNamesAndCodesThatCannotBeStored) {
    struct Case {
        const char* name;
        std::string sname, indicator, index;
        const char* refusal;
    };
    const std::string longest(37, 'N');
    const std::vector<Case> cases = {
        {"three letters", "TABAS", "OIM", "40791", msg::kBadLocationIndicator},
        {"a digit", "TABAS", "OI1T", "40791", msg::kBadLocationIndicator},
        {"a separator", "TABAS", "OI/T", "40791", msg::kBadLocationIndicator},
        {"a point", "TABAS", "O.IT", "40791", msg::kBadLocationIndicator},
        {"four digits", "TABAS", "OIMT", "4079", msg::kBadWmoIndex},
        {"a letter", "TABAS", "OIMT", "4079a", msg::kBadWmoIndex},
        {"a point in the index", "TABAS", "OIMT", "40.79", msg::kBadWmoIndex},
        {"a name beyond the station line", longest + "X", "OIMT", "40791", msg::kStationNameTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrmOption& o = open();
        command(o, o.nnew);
        run.ui.run([&] {
            o.Text1.setText(c.sname);
            o.TXTCOD.setText(c.indicator);
            o.NUMCOD.setText(c.index);
        });
        expectDialog(c.refusal);
        command(o, o.savee);
        EXPECT_TRUE(o.savee.enabled());  // still adding
        EXPECT_EQ(stored("2", "Sname"), "<no row 2>");

        // The same through Edit and UpDate of the stored station.
        run.ui.run([&] {
            o.station.recordset().cancelUpdate();
            run.app.unload<FrmOption>();
        });
        FrmOption& e = open();
        run.ui.click(e.EDITT);
        run.ui.run([&] {
            e.Text1.setText(c.sname);
            e.TXTCOD.setText(c.indicator);
            e.NUMCOD.setText(c.index);
        });
        expectDialog(c.refusal);
        run.ui.click(e.UPDATE);
        EXPECT_FALSE(run.app.ended());
        EXPECT_EQ(stored("1", "Txtcod"), "OIII");
        EXPECT_EQ(stored("1", "NumCod"), "40754");
        run.ui.run([&] {
            e.Text1.setText("MEHRABAD AIRPORT");
            e.TXTCOD.setText("OIII");
            e.NUMCOD.setText("40754");
        });
        run.ui.run([&] { run.app.unload<FrmOption>(); });
    }
    // The longest name that fits is stored.
    FrmOption& o = open();
    command(o, o.nnew);
    run.ui.run([&] {
        o.Text1.setText(longest);
        o.TXTCOD.setText("oimt");
        o.NUMCOD.setText("40791");
    });
    command(o, o.savee);
    EXPECT_EQ(stored("2", "Sname"), longest);
}

TEST_F(StationSettings, BoxesReadAsNumbersAndObserverNamesAreRefusedWhenNotFitToStore) {
    struct Case {
        const char* name;
        TextBox FrmOption::*box;
        std::string typed;
        std::string refusal;
    };
    const std::string longestObserver(30, 'N');
    const std::vector<Case> cases = {
        {"a letter O in the pressure maximum", &FrmOption::txtmax4, "9O5",
         "مقدار ماكزيمم فشار بايد عدد باشد"},
        {"a letter l in the height", &FrmOption::Txth, "1l91", "مقدار ارتفاع بايد عدد باشد"},
        {"a comma in the barometer error", &FrmOption::txtci, "0,3", "مقدار خطاي بارومتر بايد عدد باشد"},
        {"latitude minutes", &FrmOption::txtq2, "4'", "مقدار عرض جغرافيايي (دقيقه) بايد عدد باشد"},
        {"longitude degrees", &FrmOption::Text3, "E5", "مقدار طول جغرافيايي (درجه) بايد عدد باشد"},
        {"radiation coefficient", &FrmOption::txttabesh, "x", "مقدار ضريب تابش بايد عدد باشد"},
        {"absolute minimum of the deepest soil", &FrmOption::txtminm7, "-",
         "مقدار مينيمم مطلق دماي خاك 30 تا 100 سانتيمتري بايد عدد باشد"},
        {"absolute maximum of evaporation", &FrmOption::txtmaxm9, "1O",
         "مقدار ماكزيمم مطلق تبخير بايد عدد باشد"},
        {"an observer beyond the report's field", &FrmOption::Text12, longestObserver + "N",
         "نام ديده بان حداكثر 30 حرف مي تواند باشد"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrmOption& o = open();
        run.ui.click(o.EDITT);
        TextBox& box = o.*c.box;
        const std::string before = box.text();
        run.ui.selectAll(box);
        run.ui.type(box, c.typed);
        expectDialog(c.refusal);
        run.ui.click(o.UPDATE);
        EXPECT_FALSE(run.app.ended());
        EXPECT_EQ(run.app.focused(), &box);
        EXPECT_EQ(box.text(), c.typed);  // kept for the observer to mend
        EXPECT_EQ(stored("1", box.dataField()), before);
        EXPECT_TRUE(run.host.scriptDone());
        run.ui.run([&] {
            box.setText(before);
            run.app.unload<FrmOption>();
        });
    }
    // Numbers, an emptied limit and the longest name that fits are stored.
    FrmOption& o = open();
    run.ui.click(o.EDITT);
    run.ui.selectAll(o.txtminm1);
    run.ui.type(o.txtminm1, "-12.5");
    run.ui.focus(o.txtmin2);
    run.ui.selectAll(o.txtmin2);
    run.ui.backspace();
    run.ui.selectAll(o.Text9);
    run.ui.type(o.Text9, longestObserver);
    expectDialog(msg::kChangesRecorded);
    run.ui.click(o.UPDATE);
    EXPECT_TRUE(run.app.ended());
    EXPECT_EQ(stored("1", "txtminm1"), "-12.5");
    EXPECT_EQ(stored("1", "txtmin2"), "");
    EXPECT_EQ(stored("1", "OBSERVER5"), longestObserver);
}

TEST_F(StationSettings, CloseAndMovesRefuseTheEditsTheyWouldStore) {
    addStations({{"KHOY", "40703"}});
    FrmOption& o = open();
    const std::string before = o.txtmax4.text();
    run.ui.selectAll(o.txtmax4);
    run.ui.type(o.txtmax4, "9O5");
    for (platform::forms::Label* item : {&o.Closee, &o.nextt, &o.LASTt, &o.nnew}) {
        SCOPED_TRACE(item->name());
        expectDialog("مقدار ماكزيمم فشار بايد عدد باشد");
        command(o, *item);
        ASSERT_NE(run.app.peek<FrmOption>(), nullptr);
        EXPECT_EQ(o.Text21.text(), "1");
        EXPECT_EQ(run.app.focused(), &o.txtmax4);
        EXPECT_EQ(stored("1", "txtmax4"), before);
    }
    EXPECT_TRUE(run.host.scriptDone());
    // Mended, the move stores it.
    run.ui.selectAll(o.txtmax4);
    run.ui.type(o.txtmax4, "905");
    command(o, o.nextt);
    EXPECT_EQ(o.Text21.text(), "2");
    EXPECT_EQ(stored("1", "txtmax4"), "905");
}

TEST_F(StationSettings, ALetterStoredBeforeTrapsNoMoveOrCloseButUpDateNamesIt) {
    addStations({{"KHOY", "40703"}});
    {
        RecordSource rs(stationFile(), std::string(records::kStationTable));
        rs.moveFirst();
        rs.setField("txth", "1l91");
        rs.update();
    }
    FrmOption& o = open();
    command(o, o.nextt);
    EXPECT_EQ(o.Text21.text(), "2");
    command(o, o.firstt);
    EXPECT_EQ(o.Txth.text(), "1l91");
    expectDialog("مقدار ارتفاع بايد عدد باشد");
    run.ui.click(o.UPDATE);
    EXPECT_FALSE(run.app.ended());
    command(o, o.Closee);
    EXPECT_EQ(run.app.peek<FrmOption>(), nullptr);
    EXPECT_TRUE(run.host.scriptDone());
}

// While a station is added or edited, the main window's activation and mouse moves leave
// the store where it is, so the typing lands in the station being typed.
TEST_F(StationSettings, TheMainWindowDoesNotMoveAStationBeingTyped) {
    addStations({{"SECOND", "40002"}});
    run.ui.run([&] { run.app.form<frmAbout>().show(); });
    run.ui.click(run.app.form<frmAbout>().cmdOK);
    FrmMain& main = run.app.form<FrmMain>();  // its pointer is row 1
    FrmOption& o = open();
    auto mainWindowMoves = [&] {
        run.ui.hover(main);
        run.ui.run([&] { main.Form_Activate(); });
    };

    command(o, o.nnew);
    run.ui.type(o.NUMCOD, "40791");
    run.ui.type(o.TXTCOD, "OIMT");
    run.ui.type(o.Text5, "TYPED");
    mainWindowMoves();
    run.ui.type(o.Text6, "MORE");
    EXPECT_EQ(o.Text21.text(), "3");
    command(o, o.savee);

    run.ui.click(o.EDITT);
    run.ui.type(o.Text7, "EDITED");
    mainWindowMoves();
    run.ui.type(o.Text8, "AGAIN");
    EXPECT_EQ(o.Text21.text(), "3");
    expectDialog(msg::kChangesRecorded);
    run.ui.click(o.UPDATE);

    EXPECT_EQ(stored("3", "OBSERVER1"), "TYPED");
    EXPECT_EQ(stored("3", "OBSERVER2"), "MORE");
    EXPECT_EQ(stored("3", "OBSERVER3"), "EDITED");
    EXPECT_EQ(stored("3", "OBSERVER4"), "AGAIN");
    // The first station keeps the names the first run gave it.
    for (const char* f : {"OBSERVER1", "OBSERVER2", "OBSERVER3", "OBSERVER4"})
        EXPECT_EQ(stored("1", f), msg::kOnDutyObserver) << f;
}

// The File panel begins right under "File": no strip of background between them.
TEST_F(StationSettings, TheFilePanelAdjoinsItsLabel) {
    FrmOption& o = open();
    run.ui.click(o.Label45);
    EXPECT_LE(o.Frame4.top(), o.Label45.top() + o.Label45.height());
    EXPECT_LE(o.Frame4.left(), o.Label45.left());
    EXPECT_GE(o.Frame4.left() + o.Frame4.width(), o.Label45.left() + o.Label45.width());
    run.ui.hover(o.search);  // moving down into the panel
    EXPECT_TRUE(o.Frame4.visible());
}

// A station file damaged while the program runs takes nothing from the settings window: Save
// and UpDate are refused, naming the file, and the file and its log stay as they were found.
TEST(StationSettingsDamaged, SaveAndUpDateIntoAStationFileDamagedSinceItsOpenAreRefusedNamingIt) {
    namespace fs = std::filesystem;
    auto overwriteFrom = [](const fs::path& db, std::uintmax_t from) {
        std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(from));
        const std::string junk(static_cast<std::size_t>(fs::file_size(db) - from), '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    };
    // What the refusal says: a file written since its open is no longer the file the program
    // opened (or damaged, when a read met the damage first); one whose bytes changed under the
    // time of its last write is found damaged.
    auto changed = [](const std::string& file) {
        return std::vector<std::string>{
            platform::db::msg::notTheFileOpened(platform::db::msg::kOverwritten, file, ""),
            platform::db::msg::damaged(file)};
    };
    auto damaged = [](const std::string& file) {
        return std::vector<std::string>{platform::db::msg::damaged(file)};
    };
    const struct {
        const char* name;
        std::function<void(const fs::path&)> act;
        std::function<std::vector<std::string>(const std::string&)> told;
    } damages[] = {
        {"its pages after the first overwritten", [&](const fs::path& db) { overwriteFrom(db, 4096); },
         changed},
        {"cut after its first page", [](const fs::path& db) { fs::resize_file(db, 4096); }, changed},
        // As a failing disk leaves it: the time of its last write is the program's own.
        {"its pages overwritten, the time of the last write kept",
         [&](const fs::path& db) {
             struct stat st {};
             ASSERT_EQ(::stat(db.c_str(), &st), 0);
             overwriteFrom(db, 4096);
             const timespec times[2] = {st.st_atim, st.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, db.c_str(), times, 0), 0);
         },
         damaged},
    };
    const struct {
        const char* name;
        std::function<void(testsupport::ScriptedRun&, FrmOption&)> save;
    } saves[] = {
        {"UpDate",
         [](testsupport::ScriptedRun& run, FrmOption& o) {
             run.ui.click(o.EDITT);
             run.ui.selectAll(o.Txth);
             run.ui.type(o.Txth, "1200");
             run.ui.click(o.UPDATE);
         }},
        {"New and Save",
         [](testsupport::ScriptedRun& run, FrmOption& o) {
             run.ui.click(o.Label45);
             run.ui.click(o.nnew);
             run.ui.type(o.Text1, "TABAS AIRPORT");
             run.ui.type(o.NUMCOD, "40791");
             run.ui.type(o.TXTCOD, "OIMT");
             if (!o.Frame4.visible()) run.ui.click(o.Label45);
             run.ui.click(o.savee);
         }},
    };
    auto bytesOf = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const auto& damage : damages) {
        for (const auto& save : saves) {
            SCOPED_TRACE(std::string(damage.name) + ", " + save.name);
            testsupport::ScriptedRun run;
            const fs::path file = platform::files::resolvePath(run.programPath("\\Bank\\Station.mdb"));
            FrmOption& o = run.app.form<FrmOption>();
            run.ui.run([&] { o.show(); });
            damage.act(file);
            const std::string before = bytesOf(file), logBefore = bytesOf(file.string() + "-wal");
            std::vector<std::string> told;
            run.host.onNextModal([&](Form& w) {
                auto* err = dynamic_cast<FrmERR*>(&w);
                told.push_back(err ? err->Label1.caption() : w.name());
                if (err) run.ui.click(err->Command1);
            });
            save.save(run, o);
            EXPECT_TRUE(run.host.scriptDone());
            ASSERT_EQ(told.size(), 1u);
            EXPECT_THAT(damage.told(file.string()), ::testing::Contains(told[0]));
            EXPECT_FALSE(run.app.ended());
            EXPECT_TRUE(o.visible());
            EXPECT_TRUE(bytesOf(file) == before);
            EXPECT_TRUE(bytesOf(file.string() + "-wal") == logBefore);
        }
    }
}

}  // namespace
