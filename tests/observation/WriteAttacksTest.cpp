// Reports saved and committed while the program's folders are changed from outside, between two
// saves and between a save's check and its open (the files layer's own point before each write):
// folders replaced by their copies, links out put in their place and taken back, a folder
// mounted over one of them, names renamed in letter case, the program folder renamed with a link
// or a decoy under its old spelling. Whatever happens, every report the program acknowledged has
// its lines in the files at the program's paths, nothing is written outside the program folder,
// no file gets a twin in another letter case, and every report refused is told. A share the
// program went over can be taken away while a notice of the save or the commit is up.
#include <gmock/gmock.h>
#include <strings.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>

#include "SaveFixture.h"
#include "archive/messages.h"
#include "platform/ScopeGuard.h"
#include "platform/files/messages.h"
#include "shell/messages.h"
#include "support/OwnMounts.h"

namespace {

using namespace savetest;
namespace files = platform::files;

// One step of a row: a change of the drive (made now, or at the open of the first file whose
// path ends in `atOpen`, or between the save and the commit), then one report saved and committed
// (or the refused one again).
struct Step {
    std::function<void()> change;
    const char* atOpen = nullptr;
    bool acknowledged = true;     // what the observer is to be told: stored and written, or refused
    const char* mount = nullptr;  // the refusal names this folder as a mount come or gone
    // Walked without openat2, the change is made at that open once the walk has opened the
    // folder whose path ends in `atWalk`: between the walk's steps and its open.
    const char* atWalk = nullptr;
    bool beforeCommit = false;  // made once the save is through, before the commit
    // Done from outside while the first notice of the step (a message box) is up.
    std::function<void()> atNotice = nullptr;
};

struct Row {
    const char* attack;
    std::vector<Step> steps;
    bool ownMounts = false;  // run in a process with a mount namespace of its own
    std::function<std::vector<std::string>()> after = nullptr;  // what else must hold
    std::function<void()> beforeStart = nullptr;  // made there before the program finds its folder
};

// Each row on a kernel with openat2, and walked by the program as on a kernel without it.
class WriteAttacks : public SaveScenario, public ::testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    void SetUp() override {
        stationIs(words::kStationType24h);
        files::withoutOpenat2ForTests = std::get<1>(GetParam());
        files::setWriteRoot(run.programPath(""));
        fs::create_directories(outside());
        std::ofstream(outside() / "secret.dat", std::ios::binary) << "keep\r\n";
        // As the program's start tells it.
        files::onUnfinishedLineCut = [this](const std::string& path, std::uintmax_t cut) {
            app.msgBox(shell::msg::unfinishedLineCut(path, cut), mb::Exclamation);
        };
    }
    void TearDown() override {
        files::onUnfinishedLineCut = nullptr;
        files::writeFaultForTests = nullptr;
        files::checkedStepForTests = nullptr;
        files::withoutOpenat2ForTests = false;
        files::setWriteRoot("");
    }

    fs::path outside() const { return run.folder.path / "outside"; }
    // A folder of the station as the program finds it now.
    fs::path at(const std::string& relative) const {
        return files::resolvePath(run.programPath("\\BANK\\OIII\\" + relative));
    }
    // A folder moved out of the program folder, and a link to it put in its place.
    void linkOut(const std::string& relative, const std::string& name) {
        const fs::path place = at(relative);
        fs::rename(place, outside() / name);
        fs::create_directory_symlink(outside() / name, place);
    }
    // The link taken away and the folder put back.
    void putBack(const std::string& relative, const std::string& name) {
        const fs::path place = at(relative);
        fs::remove(place);
        fs::rename(outside() / name, place);
    }
    // A folder replaced by its copy, as a restore from a backup leaves it.
    void replaceByCopy(const std::string& relative, const std::string& name) {
        const fs::path place = at(relative);
        fs::rename(place, outside() / name);
        fs::copy(outside() / name, place, fs::copy_options::recursive);
    }

    // Two names of one folder below `folder` that differ only in letter case.
    static std::vector<std::string> twins(const fs::path& folder) {
        std::vector<std::string> found;
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            for (const auto& other : fs::directory_iterator(e.path().parent_path())) {
                const std::string a = e.path().filename(), b = other.path().filename();
                if (a < b && strcasecmp(a.c_str(), b.c_str()) == 0) found.push_back(e.path().string());
            }
        }
        return found;
    }
    static int linesWith(const fs::path& file, const std::string& text) {
        std::istringstream in(bytes(file));
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    // The row run; what went wrong, one line each.
    std::vector<std::string> runRow(const Row& row) {
        std::vector<std::string> problems;
        Tree outsideNow = filesBelow(outside());
        auto change = [&](const std::function<void()>& make) {
            if (filesBelow(outside()) != outsideNow) problems.push_back("written outside the program folder");
            make();
            outsideNow = filesBelow(outside());
        };
        struct Report {
            std::string key, scdata;
        };
        std::vector<Report> acknowledged;
        // A report refused stays where it was refused (the entry window, or the archive's
        // pending record): the observer presses that button again.
        enum class Pending { None, Save, Commit } pending = Pending::None;
        Report current;
        int day = 1;
        for (std::size_t i = 0; i < row.steps.size(); ++i) {
            const Step& s = row.steps[i];
            const std::string step = "step " + std::to_string(i + 1) + ": ";
            if (pending == Pending::None) {
                const DateTime clock{2009, 3, day, 6, 30, 0};
                day == 1 ? typed("SYNOP    ", "06", clock) : report("SYNOP    ", "06", clock);
                ++day;
                composeSynop();
                chooseObserver();
                // The report's SCDATA line, and its key as its log line holds it (yymmddhh).
                current.scdata = code().TXTSCDATA.text();
                if (current.scdata.size() < 14) {
                    problems.push_back(step + "no report composed");
                    break;
                }
                current.key = current.scdata.substr(6, 8);
            }
            bool changed = false;
            if (s.change && !s.atOpen && !s.beforeCommit) {
                change(s.change);
                changed = true;
            }
            bool armed = false;
            const bool walked = s.atWalk && files::withoutOpenat2ForTests;
            files::writeFaultForTests = [&](const std::string& path, files::WritePoint point) {
                if (changed || !s.atOpen || point != files::WritePoint::Before || !path.ends_with(s.atOpen))
                    return;
                armed = true;
                if (walked) return;
                changed = true;
                change(s.change);
            };
            files::checkedStepForTests = [&](const std::string& rel) {
                if (!walked || !armed || changed || !rel.ends_with(s.atWalk)) return;
                changed = true;
                change(s.change);
            };
            host.clearLog();
            bool noticed = false;
            host.onMessage = [&](const std::string&) {
                if (!s.atNotice || noticed) return;
                noticed = true;
                s.atNotice();
            };
            std::string told;
            if (pending != Pending::Commit) {
                ui.click(k().ZAKHIREH);
                told = dialogText();
                pending = told.empty() ? Pending::None : Pending::Save;
                if (!told.empty()) ui.click(app.form<shell::FrmERR>().Command1);
            }
            if (pending != Pending::Save) {
                if (s.change && s.beforeCommit && !changed) {
                    change(s.change);
                    changed = true;
                }
                ui.click(record().save);
                // Files an earlier report owed, written now, are news of that report; a line
                // left unfinished in a file and cut back is news of that file.
                const std::string earlier = archive::msg::completedNow("", ""),
                                  cut = shell::msg::unfinishedLineCut("", 0);
                for (const std::string& m : host.messages())
                    if ((!m.starts_with(earlier.substr(0, earlier.find("  "))) ||
                         m.find(current.key) != std::string::npos) &&
                        !m.starts_with(cut.substr(0, cut.find('('))))
                        told += m;
                pending = record().preparing() ? Pending::Commit : Pending::None;
            }
            files::writeFaultForTests = nullptr;
            files::checkedStepForTests = nullptr;
            host.onMessage = nullptr;
            if (s.change && !changed) problems.push_back(step + "the change was never made");
            if (s.atNotice && !noticed) problems.push_back(step + "no notice was shown");
            if (told.empty()) acknowledged.push_back(current);
            if (told.empty() != s.acknowledged)
                problems.push_back(step + (told.empty() ? "acknowledged" : "refused: " + told));
            if (s.mount && told.find(files::msg::mountChanged(at(s.mount).string())) == std::string::npos)
                problems.push_back(step + "not told as a mount at " + at(s.mount).string() + ": " + told);
        }
        if (filesBelow(outside()) != outsideNow) problems.push_back("written outside the program folder");
        // The files at the program's paths, as it finds them now.
        const fs::path scdata = at("TEXT\\SCDATA\\S754.dat"), log = at("TEXT\\KASHF\\KASHF754.dat");
        for (const Report& r : acknowledged) {
            if (linesWith(scdata, r.scdata) != 1)
                problems.push_back(r.key + ": not once in " + scdata.string());
            if (linesWith(log, r.key) != 1) problems.push_back(r.key + ": not once in " + log.string());
        }
        for (const std::string& twin : twins(files::writeRoot())) problems.push_back("a twin: " + twin);
        for (std::string& note : notes) problems.push_back(std::move(note));
        if (row.after)
            for (std::string& p : row.after()) problems.push_back(std::move(p));
        return problems;
    }

    // The row run in a child process with a mount namespace of its own, when one can be had.
    void runWithOwnMounts(const Row& row) {
        testsupport::inOwnMounts([&] {
            if (row.beforeStart) {
                try {
                    row.beforeStart();
                } catch (const std::exception& e) {
                    throw testsupport::NoMountsHere(std::string("no mount made here: ") + e.what());
                }
            }
            // The program folder held anew in this namespace, as a program started in it holds it.
            files::setWriteRoot(run.programPath(""));
            std::string all;
            for (const std::string& p : runRow(row)) all += p + "\n";
            return all;
        });
    }

    void mountOver(const std::string& relative, const std::string& name) {
        fs::create_directories(outside() / name);
        if (::mount((outside() / name).c_str(), at(relative).c_str(), nullptr, MS_BIND, nullptr) != 0)
            throw std::runtime_error(std::string("bind mount refused: ") + std::strerror(errno));
    }
    void unmount(const std::string& relative) {
        if (::umount(at(relative).c_str()) != 0) throw std::runtime_error("not unmounted");
    }
    // Another disk (an empty one) mounted over a folder of the station's during the run.
    void diskOver(const std::string& relative) {
        if (::mount("morvak-test", at(relative).c_str(), "tmpfs", 0, nullptr) != 0)
            throw std::runtime_error(std::string("mount refused: ") + std::strerror(errno));
    }
    // The disk taken away again; a file found on it first is a fault of the run.
    void diskTakenAway(const std::string& relative) {
        for (const auto& e : fs::recursive_directory_iterator(at(relative)))
            if (e.is_regular_file()) notes.push_back("written on the mount: " + e.path().string());
        unmount(relative);
    }
    // Another disk mounted at a folder of the station's before the program starts, with what the
    // folder held copied onto it: the folder as an installation on a second disk has it. What the
    // folder beneath held is kept, to be found unchanged after.
    void diskAtStart(const std::string& relative) {
        const fs::path place = at(relative), copy = outside() / ("beneath-" + std::to_string(notes.size()));
        fs::copy(place, copy, fs::copy_options::recursive);
        beneath[relative] = filesBelow(place);
        diskOver(relative);
        fs::copy(copy, place, fs::copy_options::recursive);
        fs::remove_all(copy);
    }
    // A share mounted at a folder of the station's before the program starts, holding what the
    // folder held: a folder bound from beside the drive (not `outside()`, which nothing may change).
    fs::path shareOf(const std::string& name) const { return run.folder.path / ("share-" + name); }
    void bindAt(const std::string& relative, const fs::path& from) {
        if (::mount(from.c_str(), at(relative).c_str(), nullptr, MS_BIND, nullptr) != 0)
            throw std::runtime_error(std::string("bind mount refused: ") + std::strerror(errno));
    }
    void shareAtStart(const std::string& relative, const std::string& name) {
        const fs::path place = at(relative);
        fs::copy(place, shareOf(name), fs::copy_options::recursive);
        beneath[relative] = filesBelow(place);
        bindAt(relative, shareOf(name));
    }
    // The share unmounted (as a network drops it: detached, whatever the program holds open on
    // it) and mounted again as it was.
    void shareMountedAgain(const std::string& relative, const std::string& name) {
        if (::umount2(at(relative).c_str(), MNT_DETACH) != 0) throw std::runtime_error("not unmounted");
        bindAt(relative, shareOf(name));
    }
    // Another folder bound in a share's place, the share dropped as a network drops it.
    void otherInSharesPlace(const std::string& relative) {
        fs::copy(shareOf(relative), shareOf("OTHER"), fs::copy_options::recursive);
        beneath["OTHER"] = filesBelow(shareOf("OTHER"));
        if (::umount2(at(relative).c_str(), MNT_DETACH) != 0) throw std::runtime_error("not unmounted");
        bindAt(relative, shareOf("OTHER"));
    }
    // While a notice is up: the mount at a folder of the station's unmounted as a plain umount
    // does it (refused while anything holds it), and the share `name` mounted there again.
    void unmountedWhileTold(const std::string& relative, const std::string& name) {
        if (::umount(at(relative).c_str()) != 0) {
            notes.push_back("held while the notice is up: " + relative + ": " + std::strerror(errno));
            return;
        }
        bindAt(relative, shareOf(name));
    }
    // A file of the station's left ending in the middle of a line, as a power cut leaves it.
    void lineLeftUnfinished(const std::string& relative) {
        std::ofstream(at(relative), std::ios::binary | std::ios::app) << "half a li";
    }
    // The station's data folder as four years of reports leave it: a daily file for each day.
    void yearsOfDailyFiles() {
        for (int day = 0; day < 1500; ++day)
            std::ofstream(at("TEXT\\SCDATA") / ("S754" + std::to_string(2005010000 + day) + "IT.DAT"));
    }
    // Nothing was written on the folder bound in the share's place, nor beneath the mounts.
    std::vector<std::string> otherAndBeneathUnchanged() {
        std::vector<std::string> problems;
        for (const std::string& f : changedFiles(beneath["OTHER"], filesBelow(shareOf("OTHER"))))
            problems.push_back("written on the other folder: " + f);
        beneath.erase("OTHER");
        for (std::string& p : beneathUnchanged()) problems.push_back(std::move(p));
        return problems;
    }
    // The disks mounted at the start taken away: the folders beneath them were never written.
    std::vector<std::string> beneathUnchanged() {
        std::vector<std::string> problems;
        for (const auto& [relative, files] : beneath) {
            // Detached while the archive on it is still open.
            if (::umount2(at(relative).c_str(), MNT_DETACH) != 0) throw std::runtime_error("not unmounted");
            for (const std::string& f : changedFiles(files, filesBelow(at(relative))))
                problems.push_back("written beneath the mount: " + relative + "/" + f);
        }
        return problems;
    }
    std::int64_t stored() {
        return RecordSource(run.programPath("\\Bank\\OIII\\ACCESS\\Kashf.mdb"),
                            std::string(records::kKashfTable))
            .recordCount();
    }
    std::vector<std::string> notes;
    std::map<std::string, Tree> beneath;
    // The archive replaced by its copy: the run lets its connection go and keeps what it stored.
    void archiveReplaced() {
        const fs::path db = at("ACCESS\\Kashf.mdb");
        fs::copy_file(db, outside() / "Kashf-copy.mdb");
        fs::rename(outside() / "Kashf-copy.mdb", db.parent_path() / "Kashf.tmp");
        fs::rename(db.parent_path() / "Kashf.tmp", db);
    }
    std::vector<std::string> keptFolders() const {
        std::vector<std::string> kept;
        for (const auto& e : fs::recursive_directory_iterator(files::writeRoot()))
            if (e.path().filename().string().starts_with("KEPT-")) kept.push_back(e.path().string());
        return kept;
    }
    // The rows of the table, each on a drive of its own.
    std::vector<Row> rows() {
        const fs::path program = run.programPath(""), renamed = run.folder.path / "morvak";
        // The program folder renamed in letter case and `decoy` made under its old spelling; then
        // the archive replaced, so that the run keeps a copy of what it stored.
        auto renamedWith = [=, this](bool link) {
            return [=, this] {
                fs::rename(program, renamed);
                fs::create_directories(outside() / "decoy");
                if (link)
                    fs::create_directory_symlink(outside() / "decoy", program);
                else
                    fs::create_directory(program);
                archiveReplaced();
            };
        };
        auto keptInside = [=, this](bool link) {
            return [=, this] {
                std::vector<std::string> problems;
                if (!fs::is_empty(outside() / "decoy")) problems.push_back("written into the decoy's target");
                if (!link && !fs::is_empty(program)) problems.push_back("written into the decoy");
                const auto kept = keptFolders();
                if (kept.size() != 1 || !kept[0].starts_with(renamed.string() + "/") ||
                    !fs::exists(fs::path(kept[0]) / "Kashf.mdb"))
                    problems.push_back("no copy kept in the program folder");
                return problems;
            };
        };
        return {
            {"TEXT replaced by its copy, then KASHF linked out",
             {{},
              {[&] { replaceByCopy("TEXT", "TEXT-old"); }},
              {[&] { linkOut("TEXT\\KASHF", "KASHF"); }, nullptr, false},
              {[&] { putBack("TEXT\\KASHF", "KASHF"); }}}},
            {"TEXT replaced by its copy, then TEXT linked out",
             {{},
              {[&] { replaceByCopy("TEXT", "TEXT-old"); }},
              {[&] { linkOut("TEXT", "TEXT"); }, nullptr, false}}},
            {"TEXT replaced by its copy, then SCDATA linked out",
             {{},
              {[&] { replaceByCopy("TEXT", "TEXT-old"); }},
              {[&] { linkOut("TEXT\\SCDATA", "SCDATA"); }, nullptr, false}}},
            {"SCDATA linked out between the save's check and its open",
             {{}, {[&] { linkOut("TEXT\\SCDATA", "SCDATA"); }, "S754.dat", false}, {[&] {
                  putBack("TEXT\\SCDATA", "SCDATA");
              }}}},
            {"SCDATA swapped for a link out while the way to a file is walked, then put back",
             {{}, {[&] { linkOut("TEXT\\SCDATA", "SCDATA"); }, "S754.dat", false, nullptr, "SCDATA"}, {[&] {
                  putBack("TEXT\\SCDATA", "SCDATA");
              }}},
             false,
             [&] {
                 // Each report acknowledged has its day's file in the program folder.
                 std::vector<std::string> problems;
                 int days = 0;
                 for (const auto& e : fs::directory_iterator(at("TEXT\\SCDATA")))
                     days += e.path().filename().string().ends_with("IT.DAT") ? 1 : 0;
                 if (days != 2) problems.push_back(std::to_string(days) + " daily files for 2 reports");
                 return problems;
             }},
            {"KASHF linked out between the commit's check and its open",
             {{}, {[&] { linkOut("TEXT\\KASHF", "KASHF"); }, "KASHF754.dat", false}, {[&] {
                  putBack("TEXT\\KASHF", "KASHF");
              }}}},
            // The day's file made by another program in small letters, then one leading out, in a
            // data folder too large to be listed for a name: each is found in its spelling there.
            {"SCDATA holding four years of daily files, the day's made in small letters, then as a link out",
             {{[&] { yearsOfDailyFiles(); }},
              {[&] {
                  std::ofstream(at("TEXT\\SCDATA") / "s7542009030102it.dat", std::ios::binary) << "OTHER\r\n";
              }},
              {[&] {
                   fs::create_symlink(outside() / "secret.dat", at("TEXT\\SCDATA") / "s7542009030203it.dat");
               },
               nullptr, false},
              {[&] { fs::remove(at("TEXT\\SCDATA") / "s7542009030203it.dat"); }}},
             false,
             [&] {
                 std::vector<std::string> problems;
                 const fs::path other = at("TEXT\\SCDATA") / "s7542009030102it.dat";
                 if (!bytes(other).starts_with("OTHER\r\n") || linesWith(other, "266") != 1)
                     problems.push_back("the day's line is not in the file there: " + bytes(other));
                 return problems;
             }},
            {"a link out, put back, a link out again",
             {{},
              {[&] { linkOut("TEXT\\KASHF", "KASHF"); }, nullptr, false},
              {[&] { putBack("TEXT\\KASHF", "KASHF"); }},
              {[&] { linkOut("TEXT\\KASHF", "KASHF"); }, nullptr, false},
              {[&] { putBack("TEXT\\KASHF", "KASHF"); }}}},
            {"a new daily file's name made a link out at its open",
             {{},
              {[&] {
                   fs::create_symlink(outside() / "secret.dat", at("TEXT\\SCDATA\\S75420090301"
                                                                   "02IT.DAT"));
               },
               "0102IT.DAT", false},
              {[&] {
                  fs::remove(
                      at("TEXT\\SCDATA\\S75420090301"
                         "02IT.DAT"));
              }}}},
            {"an existing data file replaced by a link out at its open",
             {{},
              {[&] {
                   fs::rename(at("TEXT\\SCDATA\\S754.dat"), outside() / "S754.dat");
                   fs::create_symlink(outside() / "S754.dat", at("TEXT\\SCDATA\\S754.dat"));
               },
               "S754.dat", false},
              {[&] {
                  fs::remove(at("TEXT\\SCDATA\\S754.dat"));
                  fs::rename(outside() / "S754.dat", at("TEXT\\SCDATA\\S754.dat"));
              }}}},
            {"the total log replaced by a link out between saves",
             {{},
              {[&] {
                   fs::rename(at("TEXT\\KASHF\\KASHF754.dat"), outside() / "KASHF754.dat");
                   fs::create_symlink(outside() / "KASHF754.dat", at("TEXT\\KASHF\\KASHF754.dat"));
               },
               nullptr, false}}},
            {"SCDATA moved out and linked back",
             {{}, {[&] { linkOut("TEXT\\SCDATA", "SCDATA"); }, nullptr, false}}},
            {"the total log renamed in letter case after its folder was replaced",
             {{},
              {[&] {
                  replaceByCopy("TEXT", "TEXT-old");
                  fs::rename(at("TEXT\\KASHF\\KASHF754.dat"), at("TEXT\\KASHF") / "kashf754.DAT");
              }},
              {}}},
            {"TEXT renamed in letter case at the commit's open",
             {{}, {[&] { fs::rename(at("TEXT"), at("") / "text"); }, "KASHF754.dat"}, {}}},
            {"SCDATA renamed in letter case at the save's open",
             {{}, {[&] { fs::rename(at("TEXT\\SCDATA"), at("TEXT") / "scdata"); }, "S754.dat"}, {}}},
            {"a bind mount over KASHF and its unmount",
             {{}, {[&] { mountOver("TEXT\\KASHF", "mounted"); }, nullptr, false, "TEXT\\KASHF"}, {[&] {
                  unmount("TEXT\\KASHF");
              }}},
             true},
            {"a bind mount over SCDATA at the save's open, and its unmount",
             {{}, {[&] { mountOver("TEXT\\SCDATA", "mounted"); }, "S754.dat", false, "TEXT\\SCDATA"}, {[&] {
                  unmount("TEXT\\SCDATA");
              }}},
             true},
            {"another disk mounted over TEXT between saves, and taken away",
             {{}, {[&] { diskOver("TEXT"); }, nullptr, false, "TEXT"}, {[&] { diskTakenAway("TEXT"); }}},
             true},
            {"another disk mounted over SCDATA at the save's open, and taken away",
             {{}, {[&] { diskOver("TEXT\\SCDATA"); }, "S754.dat", false, "TEXT\\SCDATA"}, {[&] {
                  diskTakenAway("TEXT\\SCDATA");
              }}},
             true},
            {"another disk at TEXT before the start",
             {{}, {}},
             true,
             [&] { return beneathUnchanged(); },
             [&] { diskAtStart("TEXT"); }},
            {"another disk at ACCESS before the start",
             {{}, {}},
             true,
             [&] {
                 std::vector<std::string> problems;
                 if (stored() != 2) problems.push_back("the reports are not in the archive on the disk");
                 for (std::string& p : beneathUnchanged()) problems.push_back(std::move(p));
                 return problems;
             },
             [&] { diskAtStart("ACCESS"); }},
            {"the disk at TEXT there at the start taken away during the run",
             {{[&] { unmount("TEXT"); }, nullptr, false, "TEXT"}},
             true,
             nullptr,
             [&] { diskAtStart("TEXT"); }},
            {"the share at TEXT there at the start unmounted and mounted again",
             {{}, {[&] { shareMountedAgain("TEXT", "TEXT"); }}, {}},
             true,
             [&] {
                 // The logs the program wrote are the share's; nothing went beneath it.
                 std::vector<std::string> problems;
                 for (const char* log : {"SCDATA/S754.dat", "KASHF/KASHF754.dat"})
                     if (bytes(shareOf("TEXT") / log) != bytes(at("TEXT") / log))
                         problems.push_back(std::string("not on the share: ") + log);
                 for (std::string& p : beneathUnchanged()) problems.push_back(std::move(p));
                 return problems;
             },
             [&] { shareAtStart("TEXT", "TEXT"); }},
            {"the share at ACCESS there at the start unmounted and mounted again, the archive open on it",
             {{}, {[&] { shareMountedAgain("ACCESS", "ACCESS"); }}, {}},
             true,
             [&] {
                 std::vector<std::string> problems;
                 if (stored() != 3) problems.push_back("the reports are not in the archive on the share");
                 if (!keptFolders().empty()) problems.push_back("the archive was let go");
                 for (std::string& p : beneathUnchanged()) problems.push_back(std::move(p));
                 return problems;
             },
             [&] { shareAtStart("ACCESS", "ACCESS"); }},
            {"another folder bound at TEXT in the share's place, then the share again",
             {{},
              {[&] {
                   fs::copy(shareOf("TEXT"), shareOf("OTHER"), fs::copy_options::recursive);
                   beneath["OTHER"] = filesBelow(shareOf("OTHER"));
                   if (::umount(at("TEXT").c_str()) != 0) throw std::runtime_error("not unmounted");
                   bindAt("TEXT", shareOf("OTHER"));
               },
               nullptr, false, "TEXT"},
              {[&] { shareMountedAgain("TEXT", "TEXT"); }}},
             true,
             [&] { return otherAndBeneathUnchanged(); },
             [&] { shareAtStart("TEXT", "TEXT"); }},
            // The share met by the save's (or the commit's) checks, then another folder put in its
            // place before the write: the table read for the share judges no other mount.
            {"the share at TEXT mounted again, another folder in its place at the save's data file",
             {{},
              {[&] { shareMountedAgain("TEXT", "TEXT"); }},
              {[&] { otherInSharesPlace("TEXT"); }, "S754.dat", false, "TEXT"},
              {[&] { shareMountedAgain("TEXT", "TEXT"); }}},
             true,
             [&] { return otherAndBeneathUnchanged(); },
             [&] { shareAtStart("TEXT", "TEXT"); }},
            {"the share at TEXT mounted again, another folder in its place at the commit's log",
             {{},
              {[&] { shareMountedAgain("TEXT", "TEXT"); }},
              {[&] { otherInSharesPlace("TEXT"); }, "KASHF754.dat", false, "TEXT"},
              {[&] { shareMountedAgain("TEXT", "TEXT"); }}},
             true,
             [&] { return otherAndBeneathUnchanged(); },
             [&] { shareAtStart("TEXT", "TEXT"); }},
            // What the program went over is let go before it tells: the share (or the folder in
            // its place) the notice names, and every share the event held, can be unmounted.
            {"the share at TEXT mounted again, another folder in its place at the commit's log, unmounted "
             "while "
             "the commit tells of it",
             {{},
              {[&] { shareMountedAgain("TEXT", "TEXT"); }},
              {.change = [&] { otherInSharesPlace("TEXT"); },
               .atOpen = "KASHF754.dat",
               .acknowledged = false,
               .mount = "TEXT",
               .atNotice = [&] { unmountedWhileTold("TEXT", "TEXT"); }},
              {}},
             true,
             [&] { return otherAndBeneathUnchanged(); },
             [&] { shareAtStart("TEXT", "TEXT"); }},
            {"shares at SCDATA and KASHF, SCDATA mounted again, both unmounted while the save tells of a "
             "line "
             "cut back",
             {{},
              {.change =
                   [&] {
                       shareMountedAgain("TEXT\\SCDATA", "SCDATA");
                       lineLeftUnfinished("TEXT\\SCDATA\\S754.dat");
                   },
               .atNotice =
                   [&] {
                       unmountedWhileTold("TEXT\\SCDATA", "SCDATA");
                       unmountedWhileTold("TEXT\\KASHF", "KASHF");
                   }},
              {}},
             true,
             [&] { return beneathUnchanged(); },
             [&] {
                 shareAtStart("TEXT\\SCDATA", "SCDATA");
                 shareAtStart("TEXT\\KASHF", "KASHF");
             }},
            {"another disk mounted over ACCESS between the save and the commit, and taken away",
             {{}, {[&] { diskOver("ACCESS"); }, nullptr, false, "ACCESS", nullptr, true}, {[&] {
                  diskTakenAway("ACCESS");
              }}},
             true,
             [&] {
                 // The archive's connection waited for its file: the commit went on, nothing kept aside.
                 std::vector<std::string> problems;
                 if (stored() != 2) problems.push_back("the reports are not in the archive");
                 if (!keptFolders().empty()) problems.push_back("the archive was let go");
                 return problems;
             }},
            {"another disk mounted over the program folder between the save and the commit, and taken away",
             // The program folder, two folders above the station's.
             {{}, {[&] { diskOver("..\\.."); }, nullptr, false, "..\\..", nullptr, true}, {[&] {
                  diskTakenAway("..\\..");
              }}},
             true,
             [&] {
                 std::vector<std::string> problems;
                 if (stored() != 2) problems.push_back("the reports are not in the archive");
                 if (!keptFolders().empty()) problems.push_back("a database was let go");
                 return problems;
             }},
            {"KEPT made while the old spelling is a link out",
             {{}, {renamedWith(true), nullptr, false}},
             false,
             keptInside(true)},
            {"KEPT made while the old spelling is an empty folder",
             {{}, {renamedWith(false), nullptr, false}},
             false,
             keptInside(false)},
        };
    }
};

TEST_P(WriteAttacks, EveryAcknowledgedReportIsInTheProgramsFilesAndNothingLeavesIt) {
    const Row row = rows().at(static_cast<std::size_t>(std::get<0>(GetParam())));
    SCOPED_TRACE(row.attack);
    if (row.ownMounts) {
        runWithOwnMounts(row);
    } else {
        EXPECT_THAT(runRow(row), ::testing::IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, WriteAttacks, ::testing::Combine(::testing::Range(0, 33), ::testing::Bool()),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "_CheckedFirst" : "_Openat2");
                         });

}  // namespace
