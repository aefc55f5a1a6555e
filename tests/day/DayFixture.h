#pragma once
// A station day on the scripted host: one drive, the program started afresh whenever it
// ends (after the station settings are saved), the drive tree read between reports.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "DayScripts.h"
#include "ScriptedDriver.h"
#include "platform/db/RecordSource.h"
#include "platform/forms/App.h"
#include "shell/frmAbout.h"
#include "support/TestDrive.h"

namespace day {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;  // path under the drive -> bytes

inline std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string golden(const std::string& name) { return readBytes(fs::path(MORVAK_DAY_GOLDEN) / name); }

// One start of the program over the drive.
struct Session {
    platform::forms::testing::ScriptedHost host;
    platform::forms::App app;
    platform::forms::testing::Ui ui{app, host};
    ScriptedDriver driver{app, host, ui};
    explicit Session(const std::string& drive) : app(host, drive) {}
};

// The files every SYNOP of the station writes: the archive and the past hours, the month's
// and the total text logs, the month's and the total SCDATA and wind-rose files, the day's
// data file (named after the day its period begins) and the bulletin.
inline std::set<std::string> synopWrites(const std::string& dataDay) {
    return {"MORVAK/Bank/Access/PAST.mdb",
            "MORVAK/Bank/OIII/ACCESS/Kashf.mdb",
            "MORVAK/Bank/OIII/TEXT/KASHF/KASHF754.dat",
            "MORVAK/Bank/OIII/TEXT/KASHF/KASHF7542603.dat",
            "MORVAK/Bank/OIII/TEXT/SCDATA/S754.dat",
            "MORVAK/Bank/OIII/TEXT/SCDATA/S7542603.dat",
            "MORVAK/Bank/OIII/TEXT/SCDATA/SG754.dat",
            "MORVAK/Bank/OIII/TEXT/SCDATA/SG7542603.dat",
            "MORVAK/Bank/OIII/TEXT/SCDATA/S754" + dataDay + "IT.DAT",
            "MORVAK/SYNOP.dat"};
}

class DayFixture : public ::testing::Test {
protected:
    testsupport::TestDrive drive;
    std::unique_ptr<Session> session;

    // The program started at this time: the About window shown.
    Session& start(const platform::forms::DateTime& now) {
        session.reset();
        session = std::make_unique<Session>(drive.drive);
        session->host.setNow(now);
        session->ui.run([&] { session->app.form<shell::frmAbout>().show(); });
        return *session;
    }
    void run(const Script& s) { session->driver.run(s); }

    // The stored past-hours record, in the order of the golden files.
    std::string pastLine(const std::string& hour) const {
        platform::db::RecordSource rs(drive.programPath("\\bank\\access\\PAST.mdb"), "Past");
        std::string line = "after " + hour + ": txtutcpast=" + rs.field("txtutcpast");
        const char* hours[] = {"00", "03", "06", "09", "12", "15", "18", "21"};
        for (const char* h : hours) line += std::string(" T") + h + "=" + rs.field(std::string("T") + h);
        for (const char* h : hours)
            line += std::string(" QFE") + h + "B=" + rs.field(std::string("QFE") + h + "B");
        for (const char* h : hours)
            line += std::string(" RAIN") + h + "=" + rs.field(std::string("RAIN") + h);
        return line + "\n";
    }

    // Every file under the drive; a database as the records of its table (its bytes and its
    // journal files change with every write the store makes), any other file as its bytes.
    Tree tree() const { return treeOf(drive.drive); }
    static Tree treeOf(const std::string& root) {
        Tree t;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file()) continue;
            std::string lower = e.path().filename().string();
            for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // The log's note of the file it is written for goes with the log, and so does the record of
            // the reports owed beside the archive until a start's check has seen them in it.
            if (lower.ends_with("-wal") || lower.ends_with("-shm") || lower.ends_with("-logof") ||
                lower.ends_with("-owed"))
                continue;
            const std::string path = fs::relative(e.path(), root).generic_string();
            t[path] =
                lower.ends_with(".mdb") ? records(e.path().string(), tableOf(lower)) : readBytes(e.path());
        }
        return t;
    }
    static std::string tableOf(const std::string& file) {
        static const std::map<std::string, std::string> tables = {{"selectostan.mdb", "NameOstan"},
                                                                  {"backcolor.mdb", "N_BackColor"},
                                                                  {"id.mdb", "ID"},
                                                                  {"past.mdb", "Past"},
                                                                  {"station.mdb", "Station"},
                                                                  {"kashf.mdb", "KASHF"}};
        return tables.at(file);
    }
    // The records of a table, one line each: field=value, separated by "|".
    static std::string records(const std::string& file, const std::string& table) {
        platform::db::RecordSource rs(file, table);
        std::string out;
        if (rs.recordCount() == 0) return out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            for (const auto& f : rs.fieldNames()) out += f + "=" + rs.field(f) + "|";
            out += "\n";
        }
        return out;
    }

public:
    // Paths whose bytes differ between two trees (added, removed or changed).
    static std::map<std::string, std::string> changed(const Tree& before, const Tree& after) {
        std::map<std::string, std::string> c;
        for (const auto& [p, b] : after) {
            auto it = before.find(p);
            if (it == before.end())
                c[p] = "added";
            else if (it->second != b)
                c[p] = "changed";
        }
        for (const auto& [p, b] : before)
            if (!after.count(p)) c[p] = "removed";
        return c;
    }
    // The paths that differ between two trees.
    static std::set<std::string> written(const Tree& before, const Tree& after) {
        std::set<std::string> paths;
        for (const auto& [path, how] : changed(before, after)) paths.insert(path);
        return paths;
    }
};

}  // namespace day
