// The check a clean end needs of what a run changed in place in the archive (a record edited that the
// run did not add) is made aside after the write, between the observer's events: the end then checks
// nothing the program wrote, while the file and its log stand as that check read them. A kill
// meanwhile leaves nothing wrong. (What a run only adds is owed beside the archive until the next
// start's check instead: DamagedArchiveTest.)
#include <gmock/gmock.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "KilledRun.h"
#include "ProgramRun.h"
#include "platform/files/Files.h"
#include "records/Tables.h"
#include "shell/Startup.h"
#include "support/FailingDisk.h"
#include "support/HeldChecks.h"
#include "support/TestDrive.h"

namespace archivetest {
namespace {

namespace fs = std::filesystem;

std::string archiveOf(const testsupport::TestDrive& drive) {
    return platform::files::resolvePath(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
}

std::string keyAt(const char* hour) { return std::string("100912") + hour + "  "; }

// A report saved as the observer saves it; whether it was stored (its copy window up).
bool save(Program& p, const char* hour) {
    p.report(recordAt(keyAt(hour), "SYNOP    ", hour));
    const auto* copy = p.app.peek<archive::FrmPol>();
    const bool stored = copy && copy->visible();
    p.closeCopyWindow();
    return stored;
}

// The keys of the archive, read as another program reads it; its integrity checked.
std::set<std::string> keysOf(const std::string& file) {
    SQLite::Database d(file, SQLite::OPEN_READONLY);
    EXPECT_EQ(d.execAndGet("PRAGMA integrity_check").getString(), "ok") << file;
    std::set<std::string> keys;
    SQLite::Statement q(d, "SELECT yymmddttgg FROM KASHF");
    while (q.executeStep()) keys.insert(q.getColumn(0).getString());
    return keys;
}

// What happens between the answer of the check after the save and the end.
enum class After {
    Nothing,
    ARunsWriteOutsideAnEvent,  // no event ends after it: no check is set going for it
    TheFileChangedMode,        // its time of change moves, as a write of another's moves it
    TheLogChangedMode,
    ASaveWhileTheCheckWasHeld,  // it stopped the check under way, and no event set another going
    ASaveWhileTheCheckWasHeldThenAnEvent,
};

TEST(CleanEndCheck, AnEndAfterASaveWhoseCheckAsideAnsweredChecksOnlyWhatChangedSince) {
    const struct {
        const char* name;
        After after;
        bool checkedAtTheEnd;
    } rows[] = {
        {"nothing since", After::Nothing, false},
        {"a write of the run outside an event", After::ARunsWriteOutsideAnEvent, true},
        {"the archive's mode changed", After::TheFileChangedMode, true},
        {"the archive's log's mode changed", After::TheLogChangedMode, true},
        {"a save while the check after the first was held", After::ASaveWhileTheCheckWasHeld, true},
        {"a save while the check was held, then an event", After::ASaveWhileTheCheckWasHeldThenAnEvent,
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TestDrive drive;
        const std::string archive = archiveOf(drive);
        {
            // A report of an earlier day, which the run edits in place.
            RecordSource rs(archive, std::string(records::kKashfTable));
            rs.addNew();
            rs.setField("yymmddttgg", "10091100  ");
            rs.update();
            rs.close();
        }
        std::size_t beforeTheEnd = 0;
        {
            Program p(drive.drive);
            p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            EXPECT_THAT(platform::db::checkAnswers(), ::testing::IsEmpty());
            p.ui.run([&] {
                RecordSource rs(archive, std::string(records::kKashfTable));
                rs.setField("NOTE", "EDITED");
                rs.update();
                rs.close();
            });
            const bool held = row.after == After::ASaveWhileTheCheckWasHeld ||
                              row.after == After::ASaveWhileTheCheckWasHeldThenAnEvent;
            std::optional<testsupport::HeldChecks> holding;
            if (held) holding.emplace();
            const std::size_t beforeTheSave = platform::db::checksMade();
            ASSERT_TRUE(save(p, "03"));
            if (held) {
                holding->awaitHeld();
                ASSERT_TRUE(save(p, "06"));
                holding->letGo();
            }
            EXPECT_THAT(platform::db::checkAnswers(), ::testing::IsEmpty());
            if (row.after == After::ASaveWhileTheCheckWasHeldThenAnEvent) {
                p.ui.run([] {});
                EXPECT_THAT(platform::db::checkAnswers(), ::testing::IsEmpty());
            }
            EXPECT_GT(platform::db::checksMade(), beforeTheSave) << "nothing checked after the save";
            switch (row.after) {
                case After::ARunsWriteOutsideAnEvent: {
                    RecordSource rs(archive, std::string(records::kKashfTable));
                    rs.setField("NOTE", "SEEN AGAIN");
                    rs.update();
                    rs.close();
                    break;
                }
                case After::TheFileChangedMode:
                case After::TheLogChangedMode: {
                    const std::string changed =
                        row.after == After::TheFileChangedMode ? archive : archive + "-wal";
                    fs::permissions(changed, fs::perms::owner_exec, fs::perm_options::add);
                    fs::permissions(changed, fs::perms::owner_exec, fs::perm_options::remove);
                    break;
                }
                default:
                    break;
            }
            beforeTheEnd = platform::db::checksMade();
        }
        // The end: the databases closed, the clean end recorded.
        EXPECT_EQ(platform::db::checksMade() > beforeTheEnd, row.checkedAtTheEnd);
        // The run's reports owed beside the archive all the same: the next start's one check (aside,
        // nothing waits for it) sees them there and says nothing, and every report is in the archive.
        {
            Program next(drive.drive);
            next.ui.run([&] { next.archive().show(); });
            EXPECT_THAT(platform::db::checkAnswers(), ::testing::IsEmpty());
            EXPECT_THAT(next.host.messages(), ::testing::IsEmpty());
            EXPECT_EQ(platform::db::checksMade(), 1u);
        }
        EXPECT_EQ(platform::db::recordsOwed(archive), 0u);
        const std::set<std::string> keys = keysOf(archive);
        EXPECT_TRUE(keys.count(keyAt("03")));
        if (row.after == After::ASaveWhileTheCheckWasHeld ||
            row.after == After::ASaveWhileTheCheckWasHeldThenAnEvent) {
            EXPECT_TRUE(keys.count(keyAt("06")));
        }
    }
}

// Where the run is killed while the check after a save is under way.
enum class KilledAt { BeforeTheCheckReads, AsTheCheckReads };

TEST(CleanEndCheck, AKillDuringTheCheckAfterASaveLeavesNothingWrong) {
    for (const KilledAt at : {KilledAt::BeforeTheCheckReads, KilledAt::AsTheCheckReads}) {
        SCOPED_TRACE(at == KilledAt::BeforeTheCheckReads ? "before it reads" : "as it reads");
        testsupport::TestDrive drive;
        const std::string archive = archiveOf(drive);
        EXPECT_TRUE(killedRun([&] {
            Program p(drive.drive);
            if (!platform::db::checkAnswers().empty()) ::_exit(4);
            std::optional<testsupport::HeldChecks> held;
            if (at == KilledAt::BeforeTheCheckReads) {
                held.emplace();
            } else {
                // Killed at the third read a thread other than the program's makes.
                platform::db::diskReadFaultForTests = [program = std::this_thread::get_id()](
                                                          int, std::int64_t, std::size_t) {
                    static std::atomic<int> reads{0};
                    if (std::this_thread::get_id() != program && ++reads == 3) killNow();
                    return platform::db::DiskRead::AsIs;
                };
            }
            if (!save(p, "03")) ::_exit(5);
            if (held) {
                held->awaitHeld();
                killNow();
            }
            platform::db::checkAnswers();
            ::_exit(6);  // no check read anything after the save
        }));
        platform::db::diskReadFaultForTests = nullptr;
        {
            Program next(drive.drive);
            next.ui.run([&] { next.archive().show(); });
            EXPECT_THAT(platform::db::checkAnswers(), ::testing::IsEmpty());
            EXPECT_THAT(next.host.messages(), ::testing::IsEmpty());
        }
        EXPECT_TRUE(keptFiles(fs::path(archive).parent_path()).empty());
        EXPECT_TRUE(keysOf(archive).count(keyAt("03")));
    }
}

// What the run after a day that saved does before its end, while the start's check of the archive
// is held (a long one over a large archive).
enum class Meanwhile {
    Nothing,      // the program ended at once
    ASave,        // a report saved, the archive shown
    DamageFound,  // a report saved, then the check let go on a page that reads zeros
    Deletes,      // the day's last report deleted in the archive window, then Exit
    Corrects,     // the day's last report corrected, then Exit
};

// After a clean end that saved, the next start's check of the archive is the observer's on no step:
// the archive window, a save and Exit answer as after a day without a save. What the check finds is
// told when it answers (with the report saved meanwhile held for the backup); an Exit before it
// answers leaves the day's reports owed, and the start after settles them without a word.
TEST(CleanEndCheck, NothingTheObserverDoesWaitsForTheStartsCheckAfterADayThatSaved) {
    const struct {
        const char* name;
        Meanwhile meanwhile;
    } rows[] = {
        {"the program ended at once", Meanwhile::Nothing},
        {"a report saved, the archive shown, then Exit", Meanwhile::ASave},
        {"a report saved, then the check finds a page reading zeros", Meanwhile::DamageFound},
        {"the day's last report deleted before the check answers", Meanwhile::Deletes},
        {"the day's last report corrected before the check answers", Meanwhile::Corrects},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TestDrive drive;
        const std::string archive = archiveOf(drive);
        {
            // Pages enough for one no report reads.
            SQLite::Database d(archive, SQLite::OPEN_READWRITE);
            SQLite::Transaction t(d);
            for (int n = 0; n < 200; ++n)
                d.exec("INSERT INTO KASHF (yymmddttgg, NOTE) VALUES ('" + std::to_string(80000000 + n) +
                       "  ', '" + std::string(300, 'N') + "')");
            t.commit();
        }
        const std::string backup = bytesOf(archive);
        {
            Program p(drive.drive);
            p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            ASSERT_TRUE(save(p, "03"));
            ASSERT_TRUE(save(p, "06"));
        }
        if (row.meanwhile == Meanwhile::DamageFound) {
            // A page of the archive gone bad between the runs.
            const std::int64_t page = testsupport::middleLeafOf(archive);
            std::string bytes = bytesOf(archive);
            bytes.replace(static_cast<std::size_t>((page - 1) * testsupport::kDiskPage),
                          testsupport::kDiskPage, std::string(testsupport::kDiskPage, '\0'));
            overwriteInPlace(archive, bytes);
        }
        std::vector<std::string> told;
        std::size_t checksBeforeTheEnd = 0;
        {
            testsupport::HeldChecks held;
            Program p(drive.drive);
            p.app.onRunEnd = [&] { shell::RecordCleanEnd(drive.drive); };
            if (row.meanwhile == Meanwhile::Deletes) {
                // The observer's word stands over the form the end tied: it does not come back.
                p.ui.run([&] { p.archive().show(); });
                p.ui.click(p.archive().last);
                p.host.answerNext(platform::forms::mb::Yes);
                p.ui.click(p.archive().Command1);
                EXPECT_FALSE(p.archive().Command1.visible()) << "not deleted";
            } else if (row.meanwhile == Meanwhile::Corrects) {
                platform::db::RecordSource rs(archive, std::string(records::kKashfTable));
                rs.moveLast();
                rs.setField("NOTE", "corrected");
                rs.update();
            } else if (row.meanwhile != Meanwhile::Nothing) {
                const auto began = std::chrono::steady_clock::now();
                p.ui.run([&] { p.archive().show(); });
                ASSERT_TRUE(save(p, "09"));
                EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5))
                    << "the archive window or the save waited for the check";
                EXPECT_THAT(p.host.messages(), ::testing::IsEmpty());
                // The check the save set going of the past hours goes on; the archive's stays held.
                held.awaitHeld(2);
                held.letGoOne(2);
            }
            if (row.meanwhile == Meanwhile::DamageFound) {
                held.letGo();
                p.awaitNotice();
                told = p.host.messages();
            }
            checksBeforeTheEnd = platform::db::checksMade(archive);
        }
        if (row.meanwhile == Meanwhile::DamageFound) {
            // Told when it came, with the report saved meanwhile among those held for the backup.
            EXPECT_THAT(told, ::testing::ElementsAre(
                                  platform::db::msg::damagedHolding(archive, 3, archive + "-owed")));
            fs::remove(archive);
            overwriteInPlace(archive, backup);
            EXPECT_EQ(platform::db::recordsOwed(archive), 3u);
        } else {
            // (A delete or a correction changes the file in place: the end checks it.)
            if (row.meanwhile != Meanwhile::Deletes && row.meanwhile != Meanwhile::Corrects) {
                EXPECT_EQ(platform::db::checksMade(archive), checksBeforeTheEnd)
                    << "the end checked the archive";
            }
            const std::size_t owed =
                row.meanwhile == Meanwhile::ASave                                             ? 3u
                : row.meanwhile == Meanwhile::Deletes || row.meanwhile == Meanwhile::Corrects ? 1u
                                                                                              : 2u;
            EXPECT_EQ(platform::db::recordsOwed(archive), owed) << "owed no more, unchecked";
        }
        // The start after it settles them: written back into the backup put back (told), else without a
        // word; each report in the archive once.
        {
            Program next(drive.drive);
            next.ui.run([&] { next.archive().show(); });
            std::vector<std::string> answered = platform::db::checkAnswers();
            const auto& shown = next.host.messages();
            answered.insert(answered.end(), shown.begin(), shown.end());
            if (row.meanwhile == Meanwhile::DamageFound) {
                // The one held as the damage was found written back at the load, the day's two once the
                // check has answered.
                EXPECT_THAT(answered, ::testing::Contains(platform::db::msg::owedWrittenBack(1, archive)));
                EXPECT_THAT(answered, ::testing::Contains(platform::db::msg::owedWrittenBack(2, archive)));
            } else {
                EXPECT_THAT(answered, ::testing::IsEmpty());
            }
        }
        SQLite::Database d(archive, SQLite::OPEN_READONLY);
        EXPECT_EQ(d.execAndGet("PRAGMA integrity_check").getString(), "ok");
        for (const char* hour : {"03", "06", "09"}) {
            SQLite::Statement q(d, "SELECT count(*) FROM KASHF WHERE yymmddttgg = ?1");
            q.bind(1, keyAt(hour));
            ASSERT_TRUE(q.executeStep());
            const bool saved = std::string(hour) != "09" ||
                               (row.meanwhile == Meanwhile::ASave || row.meanwhile == Meanwhile::DamageFound);
            const bool deleted = row.meanwhile == Meanwhile::Deletes && std::string(hour) == "06";
            EXPECT_EQ(q.getColumn(0).getInt(), saved && !deleted ? 1 : 0) << hour;
        }
        if (row.meanwhile == Meanwhile::Corrects) {
            EXPECT_EQ(
                d.execAndGet("SELECT NOTE FROM KASHF WHERE yymmddttgg = '" + keyAt("06") + "'").getString(),
                "corrected");
        }
    }
}

}  // namespace
}  // namespace archivetest
