#pragma once
// The program on the scripted host with a small archive: the main window started, the
// archive window loaded by its first activation.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "SampleRecord.h"
#include "archive/FrmDisplayKashf.h"
#include "archive/FrmFind.h"
#include "archive/FrmPol.h"
#include "observation/FrmKashf.h"
#include "platform/db/RecordSource.h"
#include "records/Tables.h"
#include "shell/FrmCode.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/frmAbout.h"
#include "support/TestDrive.h"

namespace archivetest {

using namespace platform::forms;
using namespace platform::forms::testing;
using archive::FrmDisplayKashf;
using platform::db::RecordSource;

// A record of the archive: the sample SYNOP with some fields changed.
using Fields = std::map<std::string, std::string>;

inline Fields recordAt(const std::string& key, const std::string& type, const std::string& utc,
                       const std::string& obsTime = "") {
    Fields f = sampleRecord();
    f["yymmddttgg"] = key;
    f["TYPEREPORT"] = type;
    f["UTC"] = utc;
    f["txt1"] = obsTime;
    f["Year"] = "20" + key.substr(0, 2);
    f["MOUNT"] = key.substr(2, 2);
    f["Day"] = key.substr(4, 2);
    return f;
}

class Archive : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    ScriptedHost& host = run.host;
    App& app = run.app;
    Ui& ui = run.ui;

    std::string kashfFile() const { return run.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"); }
    std::string pastFile() const { return run.programPath("\\bank\\access\\PAST.mdb"); }
    std::string logFolder() const { return run.programPath("\\BANK\\OIII\\TEXT\\KASHF\\"); }
    std::string scdataFolder() const { return run.programPath("\\BANK\\OIII\\TEXT\\SCDATA\\"); }

    // Appends records to table KASHF before the program starts.
    void addRecords(const std::vector<Fields>& records) const {
        RecordSource rs(kashfFile(), std::string(records::kKashfTable));
        for (const Fields& r : records) {
            rs.addNew();
            for (const auto& [k, v] : r) rs.setField(k, v);
            rs.update();
        }
        rs.close();
    }
    // The stored keys in table order.
    std::vector<std::string> storedKeys() const {
        std::vector<std::string> keys;
        RecordSource rs(kashfFile(), std::string(records::kKashfTable));
        for (; !rs.eof(); rs.moveNext()) keys.push_back(rs.field("yymmddttgg"));
        return keys;
    }
    Fields lastStored() const {
        RecordSource rs(kashfFile(), std::string(records::kKashfTable));
        rs.moveLast();
        Fields f;
        for (const auto& name : rs.fieldNames()) f[name] = rs.field(name);
        return f;
    }
    void storePast(const std::string& field, const std::string& value) const {
        RecordSource rs(pastFile(), "Past");
        rs.setField(field, value);
        rs.update();
        rs.close();
    }
    std::string storedPast(const std::string& field) const {
        RecordSource rs(pastFile(), "Past");
        return rs.field(field);
    }

    // The program start; the main window's first activation loads the archive.
    FrmDisplayKashf& start() {
        host.setNow({2010, 9, 12, 6, 10, 0});
        ui.run([&] { app.form<shell::frmAbout>().show(); });
        ui.click(app.form<shell::frmAbout>().cmdOK);
        return archive();
    }
    // "Run": the archive shown as the wait window shows it.
    FrmDisplayKashf& open() {
        FrmDisplayKashf& a = start();
        ui.run([&] { a.show(); });
        host.clearLog();
        return a;
    }
    FrmDisplayKashf& archive() { return app.form<FrmDisplayKashf>(); }
    shell::FrmMain& mainWindow() { return app.form<shell::FrmMain>(); }
    observation::FrmKashfMembers& members() { return observation::members(app); }

    // What the entry window's save leaves: the record's fields in the archive's boxes, the
    // bulletin lines in the members, the archive shown again.
    void saveReport(const Fields& f) {
        FrmDisplayKashf& a = archive();
        ui.run([&] {
            for (Control* c : a.controls()) {
                auto* box = dynamic_cast<TextBox*>(c);
                if (box && !box->dataField().empty() && f.count(box->dataField()))
                    box->setText(f.at(box->dataField()));
            }
            a.Text44.setText(kStationLine);
            app.unload<observation::FrmKashf>();
            a.show();
        });
    }
    void setMessages(const std::string& sy1, const std::string& sy2, const std::string& me1,
                     const std::string& me2, const std::string& sp1 = "", const std::string& sp2 = "") {
        auto& m = members();
        m.SY1 = sy1;
        m.SY2 = sy2;
        m.ME1 = me1;
        m.ME2 = me2;
        m.SP1 = sp1;
        m.SP2 = sp2;
        // A SPECI message begins with the day-time group its composer keeps beside it.
        m.SPgroup = sp1.substr(0, sp1.find(' '));
    }

    // The date window's answer to the next search.
    void answerSearch(const std::string& key) {
        host.onNextModal([this, key](Form& w) {
            auto& f = dynamic_cast<archive::FrmFind&>(w);
            f.Txtfind.setText(key);
            ui.click(f.CmdFind);
        });
    }

    std::vector<std::string> messages() const { return host.messages(); }
    static bool enabledAll(std::initializer_list<CommandButton*> bs, bool v) {
        return std::all_of(bs.begin(), bs.end(), [v](CommandButton* b) { return b->enabled() == v; });
    }
};

}  // namespace archivetest
