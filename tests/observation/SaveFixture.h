#pragma once
// The program on the scripted host with one observation typed into the entry window, its
// composers run by their buttons, then the save and the archive's commit; the drive read
// back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "archive/FrmDisplayKashf.h"
#include "compose/MetarWeatherPick.h"
#include "observation/FrmKashf.h"
#include "platform/db/RecordSource.h"
#include "platform/files/Files.h"
#include "records/Tables.h"
#include "shell/FrmCode.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/frmAbout.h"
#include "support/TestDrive.h"
#include "words/StationTypes.h"

namespace savetest {

using namespace platform::forms;
using observation::FrmKashf;
using platform::db::RecordSource;
namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

inline std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below `folder` (names relative to it) with its bytes; none when it is missing.
inline Tree filesBelow(const fs::path& folder) {
    Tree t;
    if (!fs::is_directory(folder)) return t;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) t[fs::relative(e.path(), folder).generic_string()] = bytes(e.path());
    return t;
}

// The files that differ between two trees (added, removed or changed).
inline std::vector<std::string> changedFiles(const Tree& before, const Tree& after) {
    std::vector<std::string> changed;
    for (const auto& [name, content] : after)
        if (!before.count(name) || before.at(name) != content) changed.push_back(name);
    for (const auto& [name, content] : before)
        if (!after.count(name)) changed.push_back(name);
    return changed;
}

// The ways out of a box the tables try: the keys, a click in another box, and the buttons.
enum class Door { Enter, Tab, Click, MetarButton, SynopButton, ShiftTab, SaveButton };
inline const char* name(Door d) {
    const char* doors[] = {"Enter", "Tab", "Click", "MetarButton", "SynopButton", "ShiftTab", "SaveButton"};
    return doors[static_cast<int>(d)];
}
inline void PrintTo(Door d, std::ostream* os) { *os << name(d); }

class SaveScenario : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    platform::forms::testing::ScriptedHost& host = run.host;
    App& app = run.app;
    platform::forms::testing::Ui& ui = run.ui;

    std::string scdata(const std::string& name) const {
        return platform::files::resolvePath(run.programPath("\\BANK\\OIII\\TEXT\\SCDATA\\") + name);
    }
    std::string programFile(const std::string& name) const {
        return platform::files::resolvePath(run.programPath("\\" + name));
    }
    Tree tree() const { return filesBelow(run.drive); }
    std::map<std::string, std::string> dataFiles() const { return filesBelow(scdata("")); }
    Tree logFiles() const {
        return filesBelow(platform::files::resolvePath(run.programPath("\\BANK\\OIII\\TEXT\\KASHF\\")));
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
        rs.setField("Stasht", std::string(words::kEvaporationInstruments[2]));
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
    observation::FrmKashfMembers& members() { return observation::members(app); }

    // The METAR weather "-RA" as the present-weather picker leaves it.
    void rainPicked() {
        ui.run([&] {
            k().Image10.setPicture("wmo/WeatherSymbol_WMO_PresentWeather_ww_61");
            code().Text4.setText("-RA");
            record().TXTWW1.setText("-RA");
            app.module<compose::MetarWeatherPick>().ww = 61;
        });
    }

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
        return typeObservation(type, hour, clock, more);
    }
    // The observation typed into the entry window as it stands.
    FrmKashf& typeObservation(const std::string& type, const std::string& hour, const DateTime& clock,
                              const std::vector<std::pair<std::string, std::string>>& more = {}) {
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
            // A box named again takes its text in its place: a reading written after the boxes
            // worked out from it would empty them.
            for (const auto& m : more) {
                auto same = std::find_if(boxes.begin(), boxes.end(),
                                         [&](const auto& b) { return b.first == m.first; });
                if (same != boxes.end())
                    same->second = m.second;
                else
                    boxes.push_back(m);
            }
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
        // The release (MouseUp) comes with the click, which a press that raised a notice lacks.
        if (ui.focus(b)) ui.click(b);
    }
    // A button pressed as the observer presses it, shown and enabled as the report type shows it.
    void pressShown(CommandButton& b) {
        ui.run([&] {
            b.setEnabled(true);
            b.setVisible(true);
        });
        press(b);
    }
    // The box that has the focus left by `door`; `synop` is the SYNOP button of the hour.
    void leaveBy(Door door, CommandButton& synop) {
        switch (door) {
            case Door::Enter:
                ui.enter();
                break;
            case Door::Tab:
                ui.tab();
                break;
            case Door::ShiftTab:
                ui.tab(true);
                break;
            case Door::Click:
                ui.click(k().Text74);
                break;
            case Door::MetarButton:
                pressShown(k().Command4);
                break;
            case Door::SynopButton:
                pressShown(synop);
                break;
            case Door::SaveButton:
                ui.click(k().ZAKHIREH);
                break;
        }
    }
    void composeSynop() {
        pressShown(k().Cmdsynop);
        ASSERT_EQ(members().CmdsynopClick, 1) << ::testing::PrintToString(host.messages());
    }
    void chooseObserver(const std::string& name = "Ali Rezaei") {
        ui.run([&] { k().Combo7.addItem(name); });
        ui.pick(k().Combo7, name);
        ASSERT_TRUE(k().ZAKHIREH.enabled());
    }
    std::string dialogText() {
        auto* err = app.peek<shell::FrmERR>();
        return err && err->visible() ? err->Label1.caption() : std::string();
    }
};

}  // namespace savetest
