// The entry window: observation save.
#include <set>
#include <utility>

#include "archive/FrmDisplayKashf.h"
#include "compose/messages_synop.h"
#include "formulas/Calendar.h"
#include "observation/FrmKashf.h"
#include "observation/HeaderRules.h"
#include "observation/SaveRules.h"
#include "observation/messages_header.h"
#include "observation/messages_save.h"
#include "platform/files/Files.h"
#include "platform/text/Text.h"
#include "shell/FrmCode.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/PastHours.h"
#include "words/StationTypes.h"

namespace observation {

namespace txt = platform::text;
namespace files = platform::files;
using save::DateTexts;

namespace {

// Lines appended by a save that then failed: pressing the button again for the same report
// must not append them a second time.
struct SaveProgress {
    std::string report;
    std::set<std::pair<std::string, std::string>> appended;
};

TextControl& box(Form& f, std::string_view name) {
    Control* c = f.findControl(name);
    TextControl* box = c ? c->asText() : nullptr;
    if (!box) throw std::logic_error("no box " + std::string(name));
    return *box;
}

// What one save writes, worked out whole before the first write.
struct SavePlan {
    DateTexts gregorian, solar;
    save::DataFilePlan files;
    save::PastHours past;
    // The archive box, found once for its check and its write, and its filled text.
    std::vector<std::pair<TextControl*, std::string>> record;
    std::string report;  // what identifies the report for a retry
};

// The observer list's prompt is nobody's name: a report saved without a choice (a 12-hour
// station's night record opens the save by itself) stores no observer.
std::string observerName(const std::string& listText) {
    return listText == msg::kObserverPrompt || listText == compose::msg::kObserverPlaceholder ? std::string()
                                                                                              : listText;
}

save::PastHours readPast(shell::FrmMain& m, bool bound) {
    save::PastHours p;
    for (int i = 0; i < 8; ++i) {
        const int h = 3 * i;
        p.dry[i] = (bound ? shell::dryBulbBound(m, h) : shell::dryBulbCopy(m, h)).text();
        p.qfe[i] = (bound ? shell::pressureBound(m, h) : shell::pressureCopy(m, h)).text();
        p.rain[i] = (bound ? shell::rainBound(m, h) : shell::rainCopy(m, h)).text();
    }
    p.lastSynopticHour = (bound ? shell::lastSynopticHourBound(m) : shell::lastSynopticHourCopy(m)).text();
    return p;
}

// Dry bulb in the hour order, the station pressure from 03 with 00 last, then the rainfall
// in the same order: the order the record's boxes have always been written in.
void writePast(shell::FrmMain& m, const save::PastHours& p) {
    for (int i = 0; i < 8; ++i) shell::dryBulbBound(m, 3 * i).setText(p.dry[i]);
    for (int k = 1; k <= 8; ++k) shell::pressureBound(m, 3 * (k % 8)).setText(p.qfe[k % 8]);
    for (int k = 1; k <= 8; ++k) shell::rainBound(m, 3 * (k % 8)).setText(p.rain[k % 8]);
}

std::string dateAfterRollOver(const SavePlan& plan, std::string_view entryBox) {
    const bool solar = entryBox.ends_with("sh") || entryBox.ends_with("SH");
    const DateTexts& d = solar ? plan.solar : plan.gregorian;
    if (entryBox.starts_with("TXTYEAR")) return d.year;
    if (entryBox.starts_with("TXTMONTH")) return d.month;
    return d.day;
}

// Everything the save will write, worked out and checked before the first write: the
// message that refuses the save, or empty with `plan_` filled.
std::string saveRefusal(FrmKashf& k, SavePlan& plan_) {
    App& app = k.app();
    auto& record = app.form<archive::FrmDisplayKashf>();
    // Without a report prepared in the archive its boxes hold a stored record, which the
    // filling would write over.
    if (!record.preparing()) return msg::kNoPreparedReport;
    auto& main = app.form<shell::FrmMain>();
    auto& station = app.form<shell::FrmOption>();
    if (std::string r = station.stationRefusal(); !r.empty()) return r;
    if (std::string r = k.dataFileNamesRefusal(); !r.empty()) return r;
    // The databases the commit writes in place: one linked out refuses the report now,
    // before its data lines are appended.
    for (const std::string& db : {record.KASHF.databaseName(), main.PAST.databaseName()}) {
        try {
            files::checkLinks(db);
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    auto& code = app.form<shell::FrmCode>();

    const std::string type = k.Combo5.text();
    const std::string hour = k.Text1.text();
    plan_.gregorian = {k.TXTYEARmi.text(), k.TXTMONTHMI.text(), k.TXTDAYmi.text()};
    plan_.solar = {k.TXTYEARsh.text(), k.TXTMONTHSH.text(), k.TXTDAYsh.text()};
    if (std::string r = save::rollOver(plan_.gregorian, false); !r.empty()) return r;
    if (std::string r = save::rollOver(plan_.solar, true); !r.empty()) return r;

    const std::string keyHour = save::keyHour(type, hour, k.txt1.text());
    const std::string key = save::recordKey(plan_.gregorian, keyHour);
    const std::string folder = main.programFolder();
    const DataFileNaming names =
        dataFileNames(folder, station.TXTCOD.text(), station.NUMCOD.text(), key, keyHour);
    if (!names.names) return names.refusal;

    // Records count only when a composer built them for this report: the store is cleared
    // after every save and every abandoned report.
    save::DataFileInputs in;
    in.stationType = station.Combo1.text();
    in.reportType = type;
    in.hour = hour;
    in.gregorian = plan_.gregorian;
    in.windRoseMonth = names.names->monthG;
    in.windRoseTotal = names.names->totalG;
    in.scdataMonth = names.names->month;
    in.scdataTotal = names.names->total;
    in.stationFolder = folder + "\\BANK\\" + txt::left(station.TXTCOD.text(), 4);
    in.stationIndex = station.NUMCOD.text();
    in.scdata = code.TXTSCDATA.text();
    in.windRose = code.TXTgolbad.text();
    plan_.files = save::dataFilePlan(in);
    if (!plan_.files.refusal.empty()) return plan_.files.refusal;
    for (save::DataLine& l : plan_.files.lines) {
        // Found on disk once, for its folder, its check and its append.
        const std::string dir = save::folderOf(l.path);
        l.path = files::resolvePath(l.path);
        // A file that cannot take the line (read-only, a folder in its place, no folder) is
        // found now, not after the lines before it were appended.
        try {
            files::checkWritable(l.path);
        } catch (const std::exception& e) {
            return files::isFolder(save::folderOf(l.path)) ? e.what() : msg::missingFolder(dir);
        }
    }

    // The minute time belongs to the report types that have one; another type's minute box
    // left over from an earlier choice is not this report's.
    const std::string minutes = save::hasMinuteTime(type) ? k.txt1.text() : std::string();
    const bool twelveHour = words::IsTwelveHourStation(in.stationType);
    for (const save::RecordCopy& c : save::recordCopies()) {
        TextControl& target = box(record, c.archiveBox);
        std::string value;
        switch (c.source) {
            case save::Source::RecordKey:
                value = key;
                break;
            case save::Source::ScdataRecord:
                value = in.scdata;
                break;
            case save::Source::Record:
                value = target.text();
                break;
            case save::Source::Entry:
                if (c.entryBox == "txt1")
                    value = minutes;
                else if (c.entryBox == "Combo7")
                    value = observerName(k.Combo7.text());
                else if (c.entryBox == "Text50" && twelveHour)
                    value = k.Text42.text();  // the 12-hour station's precipitation box
                else if (c.entryBox.starts_with("TXTYEAR") || c.entryBox.starts_with("TXTMONTH") ||
                         c.entryBox.starts_with("TXTDAY"))
                    value = dateAfterRollOver(plan_, c.entryBox);
                else
                    value = box(k, c.entryBox).text();
                break;
        }
        if (c.archiveBox == "Text20") value = save::inchesQnh(value);
        if (std::string r = save::tooLong(c, value); !r.empty()) return r;
        plan_.record.emplace_back(&target, save::filled(c, std::move(value)));
    }

    plan_.past = save::updatePastHours(readPast(main, true), readPast(main, false), type, hour,
                                       k.Text27.text(), k.Text18.text());
    if (plan_.files.setsLastSynopticHour) plan_.past.lastSynopticHour = hour;
    plan_.report = key + "|" + type + "|" + minutes;
    return {};
}

void writeSave(FrmKashf& k, const SavePlan& plan_) {
    App& app = k.app();
    auto& main = app.form<shell::FrmMain>();
    auto& record = app.form<archive::FrmDisplayKashf>();
    auto& progress = app.module<SaveProgress>();
    if (progress.report != plan_.report) progress = SaveProgress{plan_.report, {}};

    // The dates as rolled over; the Gregorian writes compose the key and file names again.
    k.TXTYEARsh.setText(plan_.solar.year);
    k.TXTMONTHSH.setText(plan_.solar.month);
    k.TXTDAYsh.setText(plan_.solar.day);
    k.TXTDAYmi.setText(plan_.gregorian.day);
    k.TXTMONTHMI.setText(plan_.gregorian.month);
    k.TXTYEARmi.setText(plan_.gregorian.year);

    for (const save::DataLine& l : plan_.files.lines) {
        if (progress.appended.contains({l.path, l.line})) continue;
        files::appendLine(l.path, l.line);
        progress.appended.insert({l.path, l.line});
    }
    writePast(main, plan_.past);
    shell::lastSynopticHourBound(main).setText(plan_.past.lastSynopticHour);

    record.show();
    for (const auto& [target, value] : plan_.record) target->setText(value);

    progress = SaveProgress{};
    k.unload();
    // Touches the store and the window's members only, never a box: the window stays unloaded.
    k.forgetObservation();
}

}  // namespace

void FrmKashf::wireSave() {
    ZAKHIREH.onClick = [this] { ZAKHIREH_Click(); };
    ZAKHIREH.onMouseMove = [this](int, int, float, float) { ZAKHIREH_MouseMove(); };
}

bool FrmKashf::refusedWithoutStation() {
    const std::string refusal = app().form<shell::FrmOption>().stationRefusal();
    if (refusal.empty()) return false;
    shell::ShowMessage(app(), refusal);
    return true;
}

void FrmKashf::ZAKHIREH_MouseMove() {
    for (CommandButton* b : {&Cmdsynop, &Command8, &Command4, &Command5, &cmdsynop1218})
        b->setBackColor(rgb(0xE0, 0xE0, 0xE0));
    ZAKHIREH.setBackColor(rgb(0x80, 0xFF, 0x80));
}

void FrmKashf::ZAKHIREH_Click() {
    // The save's checks and its writes follow one another at once.
    const files::PlacesFoundOnce places;
    try {
        SavePlan plan;
        if (const std::string refusal = saveRefusal(*this, plan); !refusal.empty()) {
            shell::ShowMessage(app(), refusal);
            return;
        }
        writeSave(*this, plan);
    } catch (const std::exception& e) {
        shell::ShowMessage(app(), e.what());
    }
}

}  // namespace observation
