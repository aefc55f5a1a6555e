#pragma once
// One run of the program over a drive, started as the program starts, and the commit of a
// report through the archive window as the observer makes it.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "ArchiveFixture.h"
#include "archive/FrmPol.h"
#include "observation/EntryMembers.h"
#include "platform/files/Files.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/Startup.h"

namespace archivetest {

inline const std::string kReportSynop = "11470 72806 10251 20102 38795 40123 57012 60001 70211 84530";

// One run of the program over a drive, started as the program starts.
struct Program {
    ScriptedHost host;
    App app;
    Ui ui{app, host};
    // `before` sets the host up before the start (what it must note of the start's notices).
    explicit Program(const std::string& drive, const std::function<void(ScriptedHost&)>& before = nullptr)
        : app(host, drive) {
        if (before) before(host);
        host.setNow({2010, 9, 12, 6, 10, 0});
        ui.run([&] { shell::StartProgram(app); });
        ui.click(app.form<shell::frmAbout>().cmdOK);
    }
    ~Program() {
        platform::files::setWriteRoot("");
        platform::files::onUnfinishedLineCut = nullptr;
    }
    FrmDisplayKashf& archive() { return app.form<FrmDisplayKashf>(); }

    shell::FrmMain& main() { return app.form<shell::FrmMain>(); }

    // Events run until a notice is shown (up to ten seconds): what a check aside finds is told at the
    // end of the first event after its answer, which nothing the observer does waits for.
    void awaitNotice() {
        for (int i = 0; i < 1000 && host.messages().empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ui.run([] {});
        }
    }

    // Prepare, what the save leaves, and the commit. The save's past hours are `past`'s, by
    // default the dry bulb of 06 and the report's hour as the last synoptic one.
    void report(const Fields& f, const std::function<void(shell::FrmMain&)>& past = nullptr) {
        FrmDisplayKashf& a = archive();
        ui.run([&] { a.show(); });
        ui.click(a.newW);
        ui.run([&] {
            for (Control* c : a.controls()) {
                auto* box = dynamic_cast<TextBox*>(c);
                if (box && !box->dataField().empty() && f.count(box->dataField()))
                    box->setText(f.at(box->dataField()));
            }
            app.unload<observation::FrmKashf>();
            a.show();
            observation::members(app).SY1 = kReportSynop;
            if (past) {
                past(main());
            } else {
                main().txt06TB.setText("25.1");
                main().txtutcpastb.setText(f.at("UTC"));
            }
        });
        // A notice met on the way (a damaged database) is read before the save is pressed.
        if (auto* err = app.peek<shell::FrmERR>(); err && err->visible()) ui.click(err->Command1);
        host.clearLog();
        ui.click(a.save);
    }

    // The copy window a commit opens, closed as the observer closes it.
    void closeCopyWindow() {
        if (auto* pol = app.peek<archive::FrmPol>(); pol && pol->visible()) ui.click(pol->Command1);
    }
};

// The files in the KEPT- folders below `folder`.
inline std::vector<std::filesystem::path> keptFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().parent_path().filename().string().starts_with("KEPT-"))
            found.push_back(e.path());
    return found;
}

inline std::string bytesOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes `bytes` into the file in place (the same file, as a copy over it leaves it).
inline void overwriteInPlace(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Damage a database file as a failing disk does: its second half overwritten with junk.
inline void overwriteSecondHalf(const std::filesystem::path& db) {
    std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
    const auto size = std::filesystem::file_size(db);
    f.seekp(static_cast<std::streamoff>(size / 2));
    const std::string junk(static_cast<std::size_t>(size / 2), '\xA5');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

}  // namespace archivetest
