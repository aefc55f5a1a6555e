/*
 * Gives the shell tests a started program to work on, with access to the records behind it. A
 * ScriptedRun holds the application, the scripted host and the driver for user input, and the
 * fixture exposes these as references. Tests usually store their records first, then call start,
 * which goes through the About window to the main window, and afterwards read back what the
 * program wrote.
 */
#pragma once
// The program started on the scripted host over a temporary drive root.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archive/FrmDisplayKashf.h"
#include "observation/FrmKashf.h"
#include "platform/db/RecordSource.h"
#include "shell/FrmERR.h"
#include "shell/FrmEntezar.h"
#include "shell/FrmHelp.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/frmAbout.h"
#include "support/TestDrive.h"

namespace shelltest {

using namespace platform::forms;
using namespace platform::forms::testing;
using platform::db::RecordSource;

class Shell : public ::testing::Test {
protected:
    // Must stay above the references below, which are bound to its members as the fixture is
    // built.
    testsupport::ScriptedRun run;
    ScriptedHost& host = run.host;
    App& app = run.app;
    Ui& ui = run.ui;

    std::string idFile() const { return run.programPath("\\Bank\\Access\\ID.MDB"); }
    std::string stationFile() const { return run.programPath("\\Bank\\Station.mdb"); }

    // A field of the one record of a small table.
    std::string stored(const std::string& file, const std::string& table, const std::string& field) const {
        // Opened anew for each call, so the value comes from the table and not from what a window
        // shows.
        RecordSource rs(file, table);
        return rs.field(field);
    }
    void store(const std::string& file, const std::string& table, const std::string& field,
               const std::string& value) const {
        // There is no addNew here, so the existing record is overwritten, and setting a second
        // field keeps the first.
        RecordSource rs(file, table);
        rs.setField(field, value);
        rs.update();
        rs.close();
    }
    void setPointer(const std::string& p) const { store(idFile(), "ID", "ID", p); }

    // Rows 2..n of the station table: name "S<k>", indicator "AAA<k>", index "4000<k>".
    void addStations(int upTo) const {
        RecordSource rs(stationFile(), "Station");
        // Counts from 2 because row 1 is the station already there; an upTo below 2 adds nothing.
        for (int k = 2; k <= upTo; ++k) {
            rs.addNew();
            rs.setField("Sname", "S" + std::to_string(k));
            rs.setField("Txtcod", "AAA" + std::to_string(k));
            rs.setField("NumCod", "4000" + std::to_string(k));
            rs.update();
        }
        rs.close();
    }
    // Has to match the fields written by addStations: stationLine(2) is "S2  AAA2  40002", with
    // two blanks between the parts.
    static std::string stationLine(int k) {
        return "S" + std::to_string(k) + "  AAA" + std::to_string(k) + "  4000" + std::to_string(k);
    }
    static constexpr const char* kFirstStationLine = "MEHRABAD AIRPORT  OIII  40754";

    // The program start: the About window, then its OK.
    void startAbout() {
        ui.run([&] { app.form<shell::frmAbout>().show(); });
    }
    shell::FrmMain& start() {
        startAbout();
        // The main window is reached by way of this OK, so nothing may have closed the About
        // window before.
        ui.click(app.form<shell::frmAbout>().cmdOK);
        return app.form<shell::FrmMain>();
    }

    int count(const std::vector<std::string>& v, const std::string& s) const {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
    // Gives the position in the list of loaded windows, or -1 for a window that is not loaded,
    // without loading it.
    int loadIndex(const std::string& name) const {
        auto forms = app.loadedForms();
        for (std::size_t i = 0; i < forms.size(); ++i)
            if (forms[i]->name() == name) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace shelltest
