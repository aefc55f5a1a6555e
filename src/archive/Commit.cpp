#include "archive/Commit.h"

#include <algorithm>
#include <exception>

#include "archive/TextLog.h"
#include "archive/messages.h"
#include "observation/EntryMembers.h"
#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/db/RecordSource.h"
#include "platform/files/Files.h"
#include "platform/forms/Notices.h"
#include "platform/text/Text.h"
#include "records/FirstRun.h"
#include "records/Tables.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/PastHours.h"
#include "words/ReportType.h"

namespace archive {

namespace text = platform::text;
namespace files = platform::files;
using platform::forms::App;
using platform::forms::TextBox;
namespace mb = platform::forms::mb;

namespace {

// A report as the journal and the notices name it: its key and type; one observed at a minute of
// its own (a METAR(30'), a SPECI) by its hour and minute, as the observer knows it (0830, not 08).
std::string reportName(const PendingReport& r) {
    std::string key = text::trim(r.key);
    const std::string time = text::trim(r.obsTime);
    const words::ReportType type = words::readReportType(r.reportType);
    if ((type == words::ReportType::Metar30 || type == words::ReportType::Speci) && !time.empty() &&
        key.size() > 6)
        key = key.substr(0, 6) + text::padLeft(time, 4);
    return key + " " + text::trim(r.reportType);
}

// The files of a list by their names, as the observer knows them.
std::string fileNames(const std::vector<std::string>& paths) {
    std::string names;
    for (const std::string& p : paths) {
        if (!names.empty()) names += " ، ";
        names += p.substr(p.find_last_of('/') + 1);
    }
    return names;
}

// The archive's file as it is on disk ("" where it has no name there).
std::string fileOf(const platform::db::RecordSource& kashf) {
    try {
        return kashf.databaseName().empty() ? "" : files::resolvePath(kashf.databaseName());
    } catch (const std::exception&) {
        return "";
    }
}

CommitPlan planCommit(App& app, platform::binding::DataControl& kashf, const PendingReport& r) {
    // A read-only medium or a damaged database: said plainly, before anything is tried. An archive
    // whose open failed on the disk takes the report all the same: it is kept beside it.
    const bool openedNot =
        !kashf.recordset().isOpen() && platform::db::heldUnreadable(fileOf(kashf.recordset()));
    if (!openedNot) {
        if (const std::string refusal = kashf.recordset().writeRefusal(); !refusal.empty())
            throw platform::RuntimeError(refusal);
    }
    auto& station = app.form<shell::FrmOption>();
    // Without a readable station the bulletins would carry no station. A part of its file the disk
    // does not read is told in the disk's own words, whole.
    if (const std::string refusal = station.stationRefusal(); !refusal.empty()) {
        if (station.stationUnreadByDisk()) throw platform::db::DiskFault(refusal);
        throw platform::RuntimeError(refusal);
    }
    CommitPlan plan;
    plan.programFolder = app.form<shell::FrmMain>().programFolder();
    const std::string cccc = station.TXTCOD.text();
    const std::string iiiii = station.NUMCOD.text();
    const std::string& key = r.key;

    const auto& m = observation::members(app);
    BulletinInput in;
    in.reportType = r.reportType;
    in.utc = r.utc;
    in.key = key;
    in.day = r.day;
    in.obsTime = r.obsTime;
    in.cccc = cccc;
    in.iiiii = iiiii;
    // The SPECI's own day and time: the save has emptied the coded-group store by now.
    in.speciGroup = m.SPgroup;
    in.SY1 = m.SY1;
    in.SY2 = m.SY2;
    in.ME1 = m.ME1;
    in.ME2 = m.ME2;
    in.SP1 = m.SP1;
    in.SP2 = m.SP2;
    plan.bulletins = composeBulletins(in);

    checkNamePart(text::left(cccc, 4));
    checkNamePart(stationFileCode(iiiii));
    checkNamePart(text::left(key, 4));
    plan.newMonth = monthStart(r.obsTime, r.utc, r.day);
    if (plan.newMonth) {
        plan.previousScdata = previousScdataMonthFile(plan.programFolder, cccc, iiiii, key);
        plan.previousLog = previousLogMonthFile(plan.programFolder, cccc, iiiii, key);
    }
    const LogFileNames logs = kashfLogFileNames(plan.programFolder, cccc, iiiii, key);
    plan.monthLog = logs.month;
    plan.totalLog = logs.total;

    // Whatever can be known to fail is found before the record is stored.
    for (const Bulletin& b : plan.bulletins) {
        plan.bulletinFiles.push_back(files::resolvePath(plan.programFolder + "\\" + b.fileName));
        files::checkWritable(plan.bulletinFiles.back());
    }
    plan.monthLog = files::resolvePath(plan.monthLog);
    plan.totalLog = files::resolvePath(plan.totalLog);
    // A station added since the first run has no TEXT\KASHF folder yet: it is made then.
    files::checkAppendable(plan.monthLog, plan.programFolder);
    files::checkAppendable(plan.totalLog, plan.programFolder);
    for (std::string* p : {&plan.previousScdata, &plan.previousLog}) {
        if (p->empty()) continue;
        *p = files::resolvePath(*p);
        if (files::isFile(*p)) files::checkAppendable(*p);
    }
    // The past-hours record is written after the store: a link out refuses it before.
    plan.pastFile = files::resolvePath(app.form<shell::FrmMain>().PAST.databaseName());
    files::checkLinks(plan.pastFile);
    return plan;
}

// Everything the commit of the pending record owes: bulletins, log lines, month-start line
// ends and the past-hours record. `bulletinPath` gets the bank path of the last bulletin.
std::vector<JournalEntry> owedWrites(App& app, const CommitPlan& plan, const PendingReport& r,
                                     std::string& bulletinPath) {
    const std::string batch = newBatch(reportName(r));
    auto& main = app.form<shell::FrmMain>();
    std::vector<JournalEntry> owed;
    // The bulletins of this report; the files of the other types keep their last bulletin.
    for (std::size_t i = 0; i < plan.bulletins.size(); ++i) {
        const Bulletin& b = plan.bulletins[i];
        owed.push_back(owedFile(batch, plan.bulletinFiles[i], bulletinText(b)));
        bulletinPath = text::trim(main.LabName.caption()) + "\\" + b.fileName;
    }
    // The text logs, with the month-start rewrite around them. The line is built from the
    // boxes the store writes: it is the stored record's.
    const std::string line = kashfLogLine(r.stationLine, r.field);
    if (plan.newMonth && files::isFile(plan.previousScdata))
        owed.push_back(owedLineEnd(batch, plan.previousScdata));
    owed.push_back(owedLine(batch, plan.monthLog, line));
    owed.push_back(owedLine(batch, plan.totalLog, line));
    if (plan.newMonth && files::isFile(plan.previousLog))
        owed.push_back(owedLineEnd(batch, plan.previousLog));
    // What the save changed of the past-hours record, beside what it was changed from: a
    // field the report left alone is not written (the box may be older than the file), and
    // one corrected meanwhile keeps its correction.
    std::vector<PastChange> past;
    const auto pastBoxes = shell::pastHoursBoundBoxes(main);
    const auto& pastFields = records::pastFields();
    for (std::size_t i = 0; i < pastBoxes.size() && i < pastFields.size(); ++i) {
        const std::string& now = pastBoxes[i]->text();
        const std::string& was = i < r.pastAtPrepare.size() ? r.pastAtPrepare[i] : now;
        // Made from what the boxes showed: the stored record, or nothing where it could not be read.
        if (now != was)
            past.push_back({pastFields[i], now, r.pastReadAtPrepare ? std::optional(was) : std::nullopt});
    }
    if (!past.empty()) {
        // Which of the program's writes the record had seen: a copy put back later is older.
        std::int64_t mark = -1;
        try {
            if (main.PAST.isOpen()) mark = main.PAST.recordset().writeMark();
        } catch (const std::exception&) {
            // Not known: a difference from the values made from is then a correction.
        }
        owed.push_back(owedPastHours(batch, plan.pastFile, past, mark));
    }
    // Named below the program folder: a folder copied or moved before they are written still
    // finds them.
    const std::string root = files::resolvePath(plan.programFolder);
    for (JournalEntry& e : owed) e.target = journalPath(root, e.target);
    return owed;
}

// The report kept beside the archive at `archive` with the writes it owes, in place of its store:
// the fields as the boxes hold them, as its store would have written them.
void oweReport(const std::string& archive, const PendingReport& r, const std::vector<JournalEntry>& owed) {
    platform::db::OwedRecord record{std::string(records::kKashfTable), {}, {}};
    for (const records::KashfField& f : records::kKashfFields) {
        record.fields.emplace_back(f.name);
        record.values.emplace_back(r.field(f.name));
    }
    platform::db::oweRecord(archive, record, owed);
}

// The main window's past-hours record read anew from its file, and the working copies
// taken from it: after a write the main window did not make.
void rereadPastHours(App& app) {
    auto& main = app.form<shell::FrmMain>();
    if (!main.PAST.isOpen()) return;
    main.PAST.refresh();
    shell::CopyPastHoursForNewReport(main);
}

// Whether settling wrote (or left corrected) the past-hours record `pastFile`.
bool touchedPastHours(const Settled& settled, const std::string& pastFile) {
    return std::any_of(settled.batches.begin(), settled.batches.end(), [&](const BatchOutcome& b) {
        return !b.kept.empty() || std::find(b.written.begin(), b.written.end(), pastFile) != b.written.end();
    });
}

}  // namespace

Settled settleOwedWrites(App& app, platform::db::RecordSource& kashf, const std::string& archive,
                         const std::string& programFolder, const std::string& ownBatch, ToldFailures& told,
                         bool archiveRefusalToldAfter, PastHoursSources* past) {
    // The archive's journal, then what is owed beside its file for reports it could not take.
    Settled settled;
    if (kashf.isOpen()) settled = settleJournal(kashf, programFolder, past, ownBatch);
    if (!archive.empty() && !platform::db::owedWrites(archive).empty()) {
        OwedBeside beside(archive);
        Settled more = settleJournal(beside, programFolder, past, ownBatch);
        settled.batches.insert(settled.batches.end(), more.batches.begin(), more.batches.end());
    }
    // The archive refusing writes after the settle: the commit's notice names it. Asked only
    // when a report still waits on a fault.
    const bool waiting =
        std::any_of(settled.batches.begin(), settled.batches.end(),
                    [](const BatchOutcome& b) { return !b.failure.empty() || !b.unforgotten.empty(); });
    const std::string refusal =
        archiveRefusalToldAfter && waiting && kashf.isOpen() ? kashf.writeRefusal() : "";
    auto toldAfter = [&](const BatchOutcome& b, const std::string& why) {
        return !refusal.empty() && b.batch != ownBatch && why == refusal;
    };
    // Reports of earlier commits still owed for one fault: one notice for all of them.
    struct Held {
        std::vector<std::string> reports, written, missing;
    };
    std::map<std::string, Held> held;
    std::vector<std::string> heldOrder;
    auto join = [](std::vector<std::string>& into, const std::vector<std::string>& more) {
        for (const std::string& m : more)
            if (std::find(into.begin(), into.end(), m) == into.end()) into.push_back(m);
    };
    for (const BatchOutcome& b : settled.batches) {
        const bool own = b.batch == ownBatch;
        if (!b.failure.empty()) {
            if (!b.kept.empty()) app.msgBox(msg::pastHoursKept(b.report, b.kept, b.keptIn), mb::Exclamation);
            // Each fault once: a report still owed for the reason already told is not told again.
            auto toldBefore = told.find(b.batch);
            if (toldBefore != told.end() && toldBefore->second == b.failure) continue;
            if (toldAfter(b, b.failure)) continue;
            told[b.batch] = b.failure;
            if (own) {
                app.msgBox(msg::filesMissing(b.report, fileNames(b.written), fileNames(b.missing), b.failure,
                                             b.bulletinMissing),
                           mb::Exclamation);
                continue;
            }
            if (!held.count(b.failure)) heldOrder.push_back(b.failure);
            Held& h = held[b.failure];
            join(h.reports, {b.report});
            join(h.written, b.written);
            join(h.missing, b.missing);
            continue;
        }
        told.erase(b.batch);
        if (!b.unforgotten.empty()) {
            if (toldAfter(b, b.unforgotten)) continue;
            if (!b.kept.empty()) app.msgBox(msg::pastHoursKept(b.report, b.kept, b.keptIn), mb::Exclamation);
            app.msgBox(msg::storedNotedLater(b.report, b.unforgotten), mb::Exclamation);
        } else if (!own && !b.written.empty()) {
            // Only what was really missing: writes found done are not news. A correction kept is
            // part of the same news.
            std::string news = msg::completedNow(b.report, fileNames(b.written));
            if (!b.kept.empty()) news += "\n" + msg::pastHoursKept(b.report, b.kept, b.keptIn);
            if (!b.replaced.empty()) news += "\n" + b.replaced;
            app.msgBox(news, b.kept.empty() ? mb::Information : mb::Exclamation);
        } else if (!b.kept.empty() || !b.replaced.empty()) {
            std::string news = b.kept.empty() ? "" : msg::pastHoursKept(b.report, b.kept, b.keptIn);
            if (!b.replaced.empty()) news += (news.empty() ? "" : "\n") + b.replaced;
            app.msgBox(news, mb::Exclamation);
        }
    }
    for (const std::string& failure : heldOrder) {
        const Held& h = held[failure];
        // The fault of the file told already in this run (the start's check of it): the reports
        // waiting on it were told at their commit.
        const bool toldOfIt = std::any_of(h.missing.begin(), h.missing.end(), [&](const std::string& file) {
            return platform::forms::toldOfFile(app, file);
        });
        if (!platform::forms::firstTelling(app, failure) || toldOfIt) continue;
        std::string reports;
        for (const std::string& r : h.reports) reports += (reports.empty() ? "" : " ، ") + r;
        app.msgBox(msg::filesMissing(reports, fileNames(h.written), fileNames(h.missing), failure),
                   mb::Exclamation);
    }
    return settled;
}

void settleAtStart(App& app, ToldFailures& told) {
    auto& main = app.form<shell::FrmMain>();
    Settled settled;
    const std::string name = main.storedDatabase(main.txtpathnamebank1.text());
    platform::db::RecordSource kashf;
    kashf.setDatabaseName(name);
    kashf.setRecordSource(std::string(records::kKashfTable));
    std::string archive;
    try {
        archive = fileOf(kashf);
        platform::db::oweAddedRecords(
            archive, std::string(records::kKashfTable),
            records::archiveOwner(app.form<shell::FrmOption>().NUMCOD.text(), main.txtpathnamebank1.text()));
        kashf.open();
    } catch (const std::exception&) {
        // A database that cannot be opened is reported when the archive opens it.
    }
    try {
        // Nothing owed is the usual start: then the archive's check, after an end that was not
        // clean, is not waited for (only a write waits for it). What is owed beside the file is
        // written whatever the file is (its records go in only once it checks sound).
        const bool journal = kashf.isOpen() && !kashf.journal().empty() && kashf.writeRefusal().empty();
        if (journal || (!archive.empty() && !platform::db::owedWrites(archive).empty()))
            settled = settleOwedWrites(app, kashf, archive, main.programFolder(), "", told);
    } catch (const std::exception&) {
        // Told when the archive opens the file, or when the next commit meets it.
    }
    // The reports a run kept beside the archive while the disk did not read it, in the file now in
    // its place once it checks sound (written, or brought back with its log): told once, at the start
    // that finds them there. A page the disk fails meanwhile is told once a run, as a read's.
    try {
        if (kashf.isOpen() && platform::db::recordsOwed(archive) > 0) {
            if (const std::size_t there = kashf.writeOwed(); there > 0)
                app.msgBox(msg::owedWrittenBack(there, archive), mb::Information);
        }
    } catch (const platform::db::DiskFault& e) {
        if (platform::forms::firstTelling(app, e.what())) app.msgBox(e.what(), mb::Exclamation);
    } catch (const std::exception& e) {
        app.msgBox(e.what(), mb::Exclamation);
    }
    // The main window loaded the record before it was written: everything that shows or
    // copies it reads it again.
    try {
        if (touchedPastHours(settled, files::resolvePath(main.PAST.databaseName()))) rereadPastHours(app);
    } catch (const std::exception& e) {
        app.msgBox(e.what(), mb::Exclamation);
    }
}

CommitOutcome commitPending(App& app, platform::binding::DataControl& kashf, const PendingReport& r,
                            ToldFailures& told, PastHoursSources& past,
                            const std::function<void()>& onStored) {
    // The commit's checks and its writes follow one another at once.
    const files::PlacesFoundOnce places;
    const platform::db::WritableFoundOnce writable;
    CommitOutcome outcome;
    CommitPlan plan;
    // The report as the save left it; once stored, the boxes show the stored record.
    const std::string report = reportName(r);
    std::string batch;
    auto& main = app.form<shell::FrmMain>();
    auto& rs = kashf.recordset();
    const std::string archive = fileOf(rs);
    // Kept beside the archive in place of its store: a part of it the disk does not read.
    bool kept = false;
    // The stored record is shown once, where the commit moves to it: not first the record the
    // add had left.
    kashf.holdShows();
    platform::ScopeExit shown([&] { kashf.showHeld(); });
    try {
        // Before the next commit: what an earlier one still owes. Its journal on a part of the
        // archive the disk does not read keeps no report out: this one is kept beside it.
        try {
            settleOwedWrites(app, rs, archive, main.programFolder(), "", told, true, &past);
        } catch (const platform::db::DiskFault&) {}
        // Steps 1 and 2: check what can fail, then store the pending record together with
        // the files it owes and the past-hours record.
        plan = planCommit(app, kashf, r);
        const auto owed = owedWrites(app, plan, r, outcome.bulletinPath);
        if (!owed.empty()) batch = owed.front().batch;
        if (commitFaultForTests) commitFaultForTests("record");
        if (!rs.isOpen()) {
            // Its open failed on the disk (planCommit refused any other way not open).
            oweReport(archive, r, owed);
            kept = true;
        } else {
            try {
                kashf.updateRecord(owed);
            } catch (const platform::db::DiskFault&) {
                // The store needs a part of the archive the disk does not read: nothing of it stored.
                if (rs.editMode() != platform::db::EditMode::Add) throw;
                oweReport(archive, r, owed);
                kept = true;
                rs.cancelUpdate();
            }
        }
    } catch (const std::exception& e) {
        // Before the store the record stays pending; the observer may press save again. An
        // archive that could not be opened stored nothing either.
        if (!kept && (!rs.isOpen() || rs.editMode() == platform::db::EditMode::Add)) {
            outcome.notStored = e.what();
            // The disk's words say what lets the report through: nothing to mend and press again.
            outcome.notStoredWhole = dynamic_cast<const platform::db::DiskFault*>(&e) != nullptr;
            return outcome;
        }
        // Stored all the same (what failed came after): the commit goes on.
    }
    // The journal alone writes the report's past hours, once and with its check: the main
    // window's record never writes its boxes over what is stored.
    for (TextBox* b : shell::pastHoursBoundBoxes(main)) b->setDataChanged(false);
    // Step 3, with the record as stored shown.
    if (onStored) onStored();
    const BatchOutcome* own = nullptr;
    Settled settled;
    try {
        if (rs.isOpen() && !kept) {
            platform::ScopeExit shownLast([&] { kashf.showHeld(); });
            rs.moveLast();
        }
        // Steps 4 to 7 and 9: the files and the past-hours record, each forgotten once done.
        if (commitFaultForTests) commitFaultForTests("settle");
        settled =
            settleOwedWrites(app, kashf.recordset(), archive, plan.programFolder, batch, told, false, &past);
        for (const BatchOutcome& b : settled.batches)
            if (b.batch == batch) own = &b;
        const std::string& pastFile = plan.pastFile;
        const bool pastOwed =
            own && std::find(own->missing.begin(), own->missing.end(), pastFile) != own->missing.end();
        // The boxes keep this report's values while they are owed; the next report starts from them.
        if (!pastOwed && main.PAST.isOpen()) main.PAST.refresh();
    } catch (const std::exception& e) {
        if (!own) {
            // Stopped before this report's writes were told: none of its files is said written.
            std::vector<std::string> files = plan.bulletinFiles;
            files.insert(files.end(), {plan.monthLog, plan.totalLog});
            app.msgBox(msg::filesNotKnown(report, fileNames(files), e.what(), !plan.bulletins.empty()),
                       mb::Exclamation);
        } else if (own->failure.empty()) {
            app.msgBox(msg::storedWithTrouble(report, e.what()), mb::Exclamation);
        }
    }
    // Step 8: the bulletins of this report, and those that are written.
    outcome.bulletins = plan.bulletins;
    for (std::size_t i = 0; i < plan.bulletinFiles.size(); ++i) {
        const std::string& path = plan.bulletinFiles[i];
        if (own && std::find(own->missing.begin(), own->missing.end(), path) == own->missing.end())
            outcome.committedBulletins.push_back(plan.bulletins[i].fileName);
    }
    outcome.complete = own && own->failure.empty();
    // Kept beside the archive: told in the disk's words (a file not written is told on its own).
    if (kept)
        app.msgBox(platform::db::failingPageNotice(archive, platform::db::msg::ReportFate::Kept),
                   mb::Exclamation);
    // Reports the record beside the archive refused, this one or earlier ones: written there now
    // where the disk takes them, and otherwise told at each save, held by the program alone.
    if (const platform::db::HeldOnly held = platform::db::keepHeldOnly(archive); held.reports > 0)
        app.msgBox(platform::db::msg::heldByTheProgramOnly(archive, held.reports, held.why), mb::Exclamation);
    return outcome;
}

}  // namespace archive
