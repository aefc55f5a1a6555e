// The save on the scripted host, from a composed report through the archive's commit: the
// data files, the archive record with its widths, the past-hours record, the entry window
// closed and the coded-group store cleared; a refused save changes nothing on the drive.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "archive/FrmDisplayKashf.h"
#include "observation/FrmKashf.h"
#include "platform/db/RecordSource.h"
#include "platform/files/Files.h"
#include "records/Tables.h"
#include "shell/FrmCode.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/StationTypes.h"
#include "shell/frmAbout.h"
#include "support/TestDrive.h"

namespace {

using namespace platform::forms;
using observation::FrmKashf;
using platform::db::RecordSource;
namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SaveScenario : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    platform::forms::testing::ScriptedHost& host = run.host;
    App& app = run.app;
    platform::forms::testing::Ui& ui = run.ui;

    std::string scdata(const std::string& name) const {
        return platform::files::resolvePath(run.programPath("\\BANK\\OIII\\TEXT\\SCDATA\\") + name);
    }
    Tree tree() const {
        Tree t;
        for (const auto& e : fs::recursive_directory_iterator(run.drive))
            if (e.is_regular_file()) t[e.path().string()] = bytes(e.path());
        return t;
    }
    std::map<std::string, std::string> dataFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(scdata("")))
            files[e.path().filename().string()] = bytes(e.path());
        return files;
    }
    std::map<std::string, std::string> lastStored() const {
        RecordSource rs(run.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"),
                        std::string(records::kKashfTable));
        rs.moveLast();
        std::map<std::string, std::string> f;
        for (const auto& name : rs.fieldNames()) f[name] = rs.field(name);
        return f;
    }
    std::string storedPast(const std::string& field) const {
        RecordSource rs(run.programPath("\\bank\\access\\PAST.mdb"), "Past");
        return rs.field(field);
    }

    void stationIs(std::string_view type) {
        RecordSource rs(run.programPath("\\Bank\\Station.mdb"), "Station");
        rs.setField("Stype", std::string(type));
        rs.setField("Stasht", std::string(shell::kEvaporationInstruments[2]));
        rs.setField("txth", "1200");
        rs.setField("indextabesh", "1");
        rs.update();
        rs.close();
    }
    void pastIs(const std::string& field, const std::string& value) {
        RecordSource rs(run.programPath("\\bank\\access\\PAST.mdb"), "Past");
        rs.setField(field, value);
        rs.update();
        rs.close();
    }

    FrmKashf& k() { return app.form<FrmKashf>(); }
    archive::FrmDisplayKashf& record() { return app.form<archive::FrmDisplayKashf>(); }
    shell::FrmCode& code() { return app.form<shell::FrmCode>(); }

    // Start, prepare report, and the observation typed as the element boxes leave it.
    FrmKashf& typed(const std::string& type, const std::string& hour, const DateTime& clock,
                    const std::vector<std::pair<std::string, std::string>>& more = {}) {
        host.setNow(clock);
        ui.run([&] { app.form<shell::frmAbout>().show(); });
        ui.click(app.form<shell::frmAbout>().cmdOK);
        return report(type, hour, clock, more);
    }
    // Prepare report on the running program, and the observation typed.
    FrmKashf& report(const std::string& type, const std::string& hour, const DateTime& clock,
                     const std::vector<std::pair<std::string, std::string>>& more = {}) {
        ui.run([&] { record().show(); });
        ui.click(record().newW);
        FrmKashf& f = k();
        ui.run([&] {
            std::vector<std::pair<std::string, std::string>> boxes = {
                {"Combo5", type},
                {"Text1", hour},
                {"Text48", "11"},
                {"Text5", "6"},
                {"Text2", "270"},
                {"Text3", "05"},
                {"Text4", "8000"},
                {"Text6", "3"},
                {"Text7", "600"},
                {"Combo1", "CU     2"},
                {"Text8", "5"},
                {"Text9", "1200"},
                {"Combo2", "SC     5"},
                {"Combo3", "      0"},
                {"Text17", "2"},
                {"Text16", "3000"},
                {"Combo6", "AC     3"},
                {"Text23", "1"},
                {"Text22", "7000"},
                {"Combo9", "CI     1"},
                {"Text49", "3"},
                {"txtmin", "600"},
                {"Combo4", "CU     2"},
                {"Text27", "12.3"},
                {"Text28", "8.7"},
                {"Text29", "4.1"},
                {"Text31", "57.3"},
                {"Text18", "875.4"},
                {"Text21", "1012.3"},
                {"Text24", "1523.4"},
                {"Text38", "3"},
                {"Text25", "1.5"},
                {"txtpast6", "2.5"},
                {"Text15", "-0.25"},
                {"TxtVM", "1500"},
                {"Text20", "29.9"},
                {"TXTYEARmi", std::to_string(clock.year)},
                {"TXTMONTHMI", (clock.month < 10 ? "0" : "") + std::to_string(clock.month)},
                {"TXTDAYmi", (clock.day < 10 ? "0" : "") + std::to_string(clock.day)},
                {"TXTYEARsh", "1387"},
                {"TXTMONTHSH", "12"},
                {"TXTDAYsh", "24"},
            };
            boxes.insert(boxes.end(), more.begin(), more.end());
            for (const auto& [name, text] : boxes)
                dynamic_cast<TextControl*>(f.findControl(name))->setText(text);
            record().TXTWW4.setText("61");
            record().TXTWW5.setText("6");
            record().TXTWW6.setText("2");
            f.Image9.setPicture("wmo/WeatherSymbol_WMO_PastWeather_W_2");
            code().Text87.setText("9" + hour + "00");
            f.Image1.setPicture("wmo/WeatherSymbol_WMO_PresentWeather_ww_61");
        });
        return f;
    }
    void press(CommandButton& b) {
        ui.hover(b);
        ui.focus(b);
        ui.run([&] {
            if (b.onMouseUp) b.onMouseUp(1, 0, 0, 0);
        });
        ui.click(b);
    }
    void composeSynop() {
        ui.run([&] {
            k().Cmdsynop.setEnabled(true);
            k().Cmdsynop.setVisible(true);
        });
        press(k().Cmdsynop);
        ASSERT_EQ(FrmKashf::members(app).CmdsynopClick, 1) << ::testing::PrintToString(host.messages());
    }
    void chooseObserver() {
        ui.run([&] { k().Combo7.addItem("Ali Rezaei"); });
        ui.pick(k().Combo7, "Ali Rezaei");
        ASSERT_TRUE(k().ZAKHIREH.enabled());
    }
    std::string dialogText() {
        auto* err = app.peek<shell::FrmERR>();
        return err && err->visible() ? err->Label1.caption() : std::string();
    }
};

TEST_F(SaveScenario, SynopAtASynopticHourOfA24HourStation) {
    stationIs(shell::kStationType24h);
    pastIs("T03", "10.1");
    pastIs("RAIN03", "TR");
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0});
    composeSynop();
    chooseObserver();
    const std::string sc = code().TXTSCDATA.text();
    const std::string rose = code().TXTgolbad.text();
    ASSERT_EQ(sc.size(), 200u);
    ASSERT_EQ(sc.substr(0, 14), "24075409031406");

    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), "");
    EXPECT_FALSE(app.isLoaded<FrmKashf>());
    EXPECT_TRUE(record().visible());
    EXPECT_EQ(code().Text76.text(), "     ");
    EXPECT_EQ(code().Text75.text(), "  ");
    EXPECT_EQ(code().TXTSCDATA.text(), "");
    EXPECT_EQ(FrmKashf::members(app).CmdsynopClick, 0);
    EXPECT_NE(FrmKashf::members(app).SY1, "");

    // Data files: one CR LF line each, in code page 1256.
    auto files = dataFiles();
    EXPECT_EQ(files.size(), 5u);
    EXPECT_EQ(files["SG7540903.dat"], rose + "\r\n");
    EXPECT_EQ(files["SG754.dat"], rose + "\r\n");
    EXPECT_EQ(files["S7540903.dat"], sc + "\r\n");
    EXPECT_EQ(files["S754.dat"], sc + "\r\n");
    EXPECT_EQ(files["S75420090313"
                    "14IT.DAT"],
              "266" + sc.substr(3) + "\r\n");

    ui.click(record().save);
    const auto stored = lastStored();
    const std::map<std::string, std::string> fields = {
        {"yymmddttgg", "09031406  "},
        {"UTC", "06"},
        {"txt1", ""},
        {"TYPEREPORT", "SYNOP    "},
        {"GUSTY", "   "},
        {"TCOLD", "6 "},
        {"TCORRT", "-0.25"},
        {"VISMIN", "1500"},
        {"QNHIN", "29.90"},
        {"RAIN", "    "},
        {"6HOURPAST", "2.5 "},
        {"TYPL3", "      0 "},
        {"TYPL1", "CU     2"},
        {"SWW", "61     "},
        {"SPW1", "6      "},
        {"MWW", "       "},
        {"STATEGROUND", " "},
        {"TDRY", "12.3 "},
        {"QFE", "875.4 "},
        {"Year", "2009"},
        {"Day", "14"},
        {"sal", "1387"},
        {"SCDATA", sc},
        {"COODMET", ""},
        {"OBSERVERNAME", "Ali Rezaei" + std::string(20, ' ')},
    };
    for (const auto& [field, value] : fields) EXPECT_EQ(stored.at(field), value) << field;
    EXPECT_EQ(storedPast("T06"), "12.3");
    EXPECT_EQ(storedPast("QFE06B"), "875.4");
    EXPECT_EQ(storedPast("T03"), "10.1");
    EXPECT_EQ(storedPast("RAIN03"), "TR");
    EXPECT_EQ(storedPast("txtutcpast"), "06");
}

TEST_F(SaveScenario, ValueLongerThanItsFieldIsRefusedAndNothingChanges) {
    stationIs(shell::kStationType24h);
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0}, {{"Text51", "105.2"}});
    composeSynop();
    chooseObserver();
    auto& main = app.form<shell::FrmMain>();
    ui.run([&] { main.txtrain06.setText("3.0"); });
    const std::string rainBefore = main.txtrain06b.text();
    const Tree before = tree();

    ui.click(k().ZAKHIREH);
    EXPECT_NE(dialogText().find("TOTALRAIN"), std::string::npos) << dialogText();
    EXPECT_NE(dialogText().find("105.2"), std::string::npos) << dialogText();
    EXPECT_EQ(tree(), before);
    EXPECT_TRUE(app.isLoaded<FrmKashf>());
    EXPECT_TRUE(k().ZAKHIREH.enabled());
    EXPECT_NE(code().TXTSCDATA.text(), "");
    EXPECT_EQ(main.txtrain06b.text(), rainBefore);
    EXPECT_EQ(record().TXTYYMMDDTT.text(), "");

    // Mended, pressed again: one line in each file.
    ui.click(app.form<shell::FrmERR>().Command1);
    ui.run([&] { k().Text51.setText("5.2"); });
    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), "");
    for (const auto& [name, content] : dataFiles())
        EXPECT_EQ(content.find("\r\n"), content.size() - 2) << name;
}

TEST_F(SaveScenario, ImpossibleDateIsRefusedAndNothingChanges) {
    stationIs(shell::kStationType24h);
    typed("SYNOP    ", "06", {2009, 3, 14, 6, 30, 0});
    composeSynop();
    chooseObserver();
    ui.run([&] {
        k().TXTDAYsh.setText("32");
        k().TXTMONTHSH.setText("07");
    });
    const Tree before = tree();
    ui.click(k().ZAKHIREH);
    EXPECT_NE(dialogText().find("1387/07/32"), std::string::npos) << dialogText();
    EXPECT_EQ(tree(), before);
    EXPECT_TRUE(app.isLoaded<FrmKashf>());
    EXPECT_EQ(k().TXTDAYsh.text(), "32");
}

// A save killed at any point of its writes: every data file holds whole lines only and the
// archive whole records.
TEST_F(SaveScenario, KilledSaveLeavesNoHalfLineAndNoHalfRecord) {
    stationIs(shell::kStationType24h);
    typed("SYNOP    ", "06", {2009, 3, 1, 6, 30, 0});
    composeSynop();
    chooseObserver();
    ui.click(k().ZAKHIREH);
    ui.click(record().save);
    const std::size_t roseLength = dataFiles()["SG754.dat"].size() - 2;

    std::mt19937 random(::getpid());
    for (int round = 0; round < 3; ++round) {
        int pipeFd[2];
        ASSERT_EQ(::pipe(pipeFd), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFd[0]);
            try {
                for (int n = 1;; ++n) {
                    report("SYNOP    ", "06", {2009, 3, 2 + (n + 9 * round) % 27, 6, 30, 0});
                    composeSynop();
                    chooseObserver();
                    const char step = 1;
                    if (::write(pipeFd[1], &step, 1) != 1) ::_exit(3);
                    ui.click(k().ZAKHIREH);
                    ui.click(record().save);
                }
            } catch (...) {
                ::_exit(2);
            }
        }
        ::close(pipeFd[1]);
        char c;
        const int wanted = 1 + static_cast<int>(random() % 3);
        for (int got = 0; got < wanted && ::read(pipeFd[0], &c, 1) == 1;) ++got;
        ::usleep(static_cast<useconds_t>(random() % 40000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(pipeFd[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << WEXITSTATUS(status);
    }

    // What the children left, read as the next start reads it.
    for (const auto& [name, content] : dataFiles()) {
        const std::size_t width = name.starts_with("SG") ? roseLength : 200;
        ASSERT_EQ(content.size() % (width + 2), 0u) << name;
        for (std::size_t at = 0; at < content.size(); at += width + 2)
            EXPECT_EQ(content.substr(at + width, 2), "\r\n") << name << " at " << at;
    }
    RecordSource rs(run.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"), std::string(records::kKashfTable));
    int records = 0;
    for (; !rs.eof(); rs.moveNext(), ++records) {
        EXPECT_EQ(rs.field("yymmddttgg").size(), 10u);
        EXPECT_EQ(rs.field("SCDATA").size(), 200u);
        EXPECT_EQ(rs.field("OBSERVERNAME"), "Ali Rezaei" + std::string(20, ' '));
    }
    EXPECT_GE(records, 1);
}

}  // namespace
