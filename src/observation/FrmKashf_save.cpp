// The entry window: observation save.
#include <iterator>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "archive/FrmDisplayKashf.h"
#include "compose/messages_synop.h"
#include "formulas/Calendar.h"
#include "observation/FrmKashf.h"
#include "observation/HeaderRules.h"
#include "observation/SaveRules.h"
#include "observation/messages_header.h"
#include "observation/messages_save.h"
#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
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

using ArchiveWindow = archive::FrmDisplayKashf;

// The boxes of `save::recordCopies()`, row for row, as members of the two windows: the
// save reaches its hundred boxes without looking each up by its name.
struct CopyBoxes {
    TextBox ArchiveWindow::*archive;
    TextBox FrmKashf::*entryText = nullptr;
    ComboBox FrmKashf::*entryCombo = nullptr;
};

const CopyBoxes kCopyBoxes[] = {
    {&ArchiveWindow::txt1, &FrmKashf::txt1},
    {&ArchiveWindow::Text1, &FrmKashf::Text1},
    {&ArchiveWindow::Text2, &FrmKashf::Text2},
    {&ArchiveWindow::Text3, &FrmKashf::Text3},
    {&ArchiveWindow::Text4, &FrmKashf::Text4},
    {&ArchiveWindow::TxtVM, &FrmKashf::TxtVM},
    {&ArchiveWindow::Text5, &FrmKashf::Text5},
    {&ArchiveWindow::Text6, &FrmKashf::Text6},
    {&ArchiveWindow::Text7, &FrmKashf::Text7},
    {&ArchiveWindow::Text8, &FrmKashf::Text8},
    {&ArchiveWindow::Text9, &FrmKashf::Text9},
    {&ArchiveWindow::Text10, &FrmKashf::Text10},
    {&ArchiveWindow::Text11, &FrmKashf::Text11},
    {&ArchiveWindow::Text12, &FrmKashf::Text12},
    {&ArchiveWindow::Text13, &FrmKashf::Text13},
    {&ArchiveWindow::Text14, &FrmKashf::Text14},
    {&ArchiveWindow::Text15, &FrmKashf::Text15},
    {&ArchiveWindow::Text16, &FrmKashf::Text16},
    {&ArchiveWindow::Text17, &FrmKashf::Text17},
    {&ArchiveWindow::Text18, &FrmKashf::Text18},
    {&ArchiveWindow::Text19, &FrmKashf::Text19},
    {&ArchiveWindow::Text20, &FrmKashf::Text20},
    {&ArchiveWindow::Text21, &FrmKashf::Text21},
    {&ArchiveWindow::Text22, &FrmKashf::Text22},
    {&ArchiveWindow::Text23, &FrmKashf::Text23},
    {&ArchiveWindow::Text24, &FrmKashf::Text24},
    {&ArchiveWindow::Text25, &FrmKashf::Text25},
    {&ArchiveWindow::Text26, &FrmKashf::Text26},
    {&ArchiveWindow::Text27, &FrmKashf::Text27},
    {&ArchiveWindow::Text28, &FrmKashf::Text28},
    {&ArchiveWindow::Text29, &FrmKashf::Text29},
    {&ArchiveWindow::Text30, &FrmKashf::Text30},
    {&ArchiveWindow::Text31, &FrmKashf::Text31},
    {&ArchiveWindow::Text32, &FrmKashf::Text32},
    {&ArchiveWindow::Text33, &FrmKashf::Text33},
    {&ArchiveWindow::Text34, &FrmKashf::Text34},
    {&ArchiveWindow::Text35, &FrmKashf::Text35},
    {&ArchiveWindow::Text36, &FrmKashf::Text36},
    {&ArchiveWindow::Text37, &FrmKashf::Text37},
    {&ArchiveWindow::Text38, &FrmKashf::Text38},
    {&ArchiveWindow::Text39, &FrmKashf::Text39},
    {&ArchiveWindow::Text40, &FrmKashf::Text40},
    {&ArchiveWindow::Text44, &FrmKashf::Text44},
    {&ArchiveWindow::Text48, &FrmKashf::Text48},
    {&ArchiveWindow::Text49, &FrmKashf::Text49},
    {&ArchiveWindow::Text50, &FrmKashf::Text50},
    {&ArchiveWindow::Text51, &FrmKashf::Text51},
    {&ArchiveWindow::Txttond, &FrmKashf::Txttond},
    {&ArchiveWindow::Txtmaxwind, &FrmKashf::Txtmaxwind},
    {&ArchiveWindow::Text53, &FrmKashf::Text53},
    {&ArchiveWindow::Txttimesun, &FrmKashf::Txttimesun},
    {&ArchiveWindow::Text59, &FrmKashf::Text59},
    {&ArchiveWindow::Text60, &FrmKashf::Text60},
    {&ArchiveWindow::Text63, &FrmKashf::Text63},
    {&ArchiveWindow::Text64, &FrmKashf::Text64},
    {&ArchiveWindow::Text65, &FrmKashf::Text65},
    {&ArchiveWindow::Text66, &FrmKashf::Text66},
    {&ArchiveWindow::Text67, &FrmKashf::Text67},
    {&ArchiveWindow::Text68, &FrmKashf::Text68},
    {&ArchiveWindow::Text69, &FrmKashf::Text69},
    {&ArchiveWindow::Text70, &FrmKashf::Text70},
    {&ArchiveWindow::Text71, &FrmKashf::Text71},
    {&ArchiveWindow::Text72, &FrmKashf::Text72},
    {&ArchiveWindow::Text73, &FrmKashf::Text73},
    {&ArchiveWindow::Text74, &FrmKashf::Text74},
    {&ArchiveWindow::TXTDAYsh, &FrmKashf::TXTDAYsh},
    {&ArchiveWindow::TXTDAYmi, &FrmKashf::TXTDAYmi},
    {&ArchiveWindow::TXTMONTHSH, &FrmKashf::TXTMONTHSH},
    {&ArchiveWindow::TXTMONTHMI, &FrmKashf::TXTMONTHMI},
    {&ArchiveWindow::TXTYEARsh, &FrmKashf::TXTYEARsh},
    {&ArchiveWindow::TXTYEARmi, &FrmKashf::TXTYEARmi},
    {&ArchiveWindow::TXTYYMMDDTT},
    {&ArchiveWindow::txtt12, &FrmKashf::txtt12},
    {&ArchiveWindow::txtmin, &FrmKashf::txtmin},
    {&ArchiveWindow::Text45, nullptr, &FrmKashf::Combo1},
    {&ArchiveWindow::Text43, nullptr, &FrmKashf::Combo2},
    {&ArchiveWindow::Text42, nullptr, &FrmKashf::Combo3},
    {&ArchiveWindow::Text46, nullptr, &FrmKashf::Combo4},
    {&ArchiveWindow::TXTSEL, nullptr, &FrmKashf::Combo5},
    {&ArchiveWindow::Text47, nullptr, &FrmKashf::Combo6},
    {&ArchiveWindow::Text54, nullptr, &FrmKashf::Combo9},
    {&ArchiveWindow::txtSYN, &FrmKashf::txtSYN},
    {&ArchiveWindow::TXTMET, &FrmKashf::TXTMET},
    {&ArchiveWindow::TXTSPE, &FrmKashf::TXTSPE},
    {&ArchiveWindow::txtpast6, &FrmKashf::txtpast6},
    {&ArchiveWindow::TXTNAM, nullptr, &FrmKashf::Combo7},
    {&ArchiveWindow::TXTSCDATA},
    {&ArchiveWindow::CMbMAX, nullptr, &FrmKashf::CMbMAX},
    {&ArchiveWindow::CMbMIN, nullptr, &FrmKashf::CMbMIN},
    {&ArchiveWindow::Txt_NLC, &FrmKashf::Txt_NLC},
    {&ArchiveWindow::TXT_QNT, &FrmKashf::TXT_QNT},
    {&ArchiveWindow::TXTGUSTY},
    {&ArchiveWindow::TXTWW1},
    {&ArchiveWindow::TXTWW2},
    {&ArchiveWindow::TXTWW3},
    {&ArchiveWindow::TXTWW4},
    {&ArchiveWindow::TXTWW5},
    {&ArchiveWindow::TXTWW6},
    {&ArchiveWindow::Text52},
};

TextControl* entryBox(FrmKashf& k, const CopyBoxes& b) {
    if (b.entryText) return &(k.*b.entryText);
    if (b.entryCombo) return &(k.*b.entryCombo);
    return nullptr;
}

// The table above and the rules name the same boxes in the same order: checked once a run,
// before the first save relies on it.
void checkCopyBoxes(ArchiveWindow& record, FrmKashf& k) {
    static const bool inStep = [&] {
        const auto& copies = save::recordCopies();
        if (copies.size() != std::size(kCopyBoxes)) return false;
        for (std::size_t i = 0; i < copies.size(); ++i) {
            const TextControl* entry = entryBox(k, kCopyBoxes[i]);
            const bool fromEntry = copies[i].source == save::Source::Entry;
            if ((record.*kCopyBoxes[i].archive).name() != copies[i].archiveBox ||
                (fromEntry ? !entry || entry->name() != copies[i].entryBox : entry != nullptr))
                return false;
        }
        return true;
    }();
    if (!inStep) throw std::logic_error("the save's boxes are out of step with its rules");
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

// A date box's text as the roll-over left it; null for a box that holds no date.
const std::string* rolledDate(const SavePlan& plan, TextBox FrmKashf::*box) {
    if (box == &FrmKashf::TXTYEARmi) return &plan.gregorian.year;
    if (box == &FrmKashf::TXTMONTHMI) return &plan.gregorian.month;
    if (box == &FrmKashf::TXTDAYmi) return &plan.gregorian.day;
    if (box == &FrmKashf::TXTYEARsh) return &plan.solar.year;
    if (box == &FrmKashf::TXTMONTHSH) return &plan.solar.month;
    if (box == &FrmKashf::TXTDAYsh) return &plan.solar.day;
    return nullptr;
}

}  // namespace

// Never a message older than the boxes it was made from, nor a report without its observer: the
// buttons of the composers whose message does not stand are named, to be pressed again, and the
// observer on duty to be chosen after them where none is chosen (a choice stands through a press).
std::string FrmKashf::saveWaitsFor() {
    const std::vector<Composer> press = composersToPress();
    const bool observer = observerNeeded() && observerName(Combo7.text()).empty();
    if (!press.empty()) {
        std::vector<std::string> buttons;
        for (Composer c : press) buttons.push_back(txt::trim(composerButton(c).caption()));
        return msg::pressComposerAgain(buttons, observer);
    }
    if (observer) return msg::kChooseObserver;
    return {};
}

namespace {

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
    if (std::string r = k.saveWaitsFor(); !r.empty()) return r;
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
    in.lastSynopticHour = shell::lastSynopticHourCopy(main).text();
    plan_.files = save::dataFilePlan(in);
    if (!plan_.files.refusal.empty()) return plan_.files.refusal;
    for (save::DataLine& l : plan_.files.lines) {
        // Found on disk once, for its folder, its check and its append.
        const std::string dir = save::folderOf(l.path);
        l.path = files::resolvePath(l.path);
        // A file that cannot take the line (read-only, a folder in its place, no folder) is
        // found now, not after the lines before it were appended.
        try {
            files::checkAppendable(l.path);
        } catch (const files::WayRefused& e) {
            return e.what();
        } catch (const std::exception& e) {
            return files::isFolder(save::folderOf(l.path)) ? e.what() : msg::missingFolder(dir);
        }
    }

    // The minute time belongs to the report types that have one; another type's minute box
    // left over from an earlier choice is not this report's.
    const std::string minutes = save::hasMinuteTime(type) ? k.txt1.text() : std::string();
    const bool twelveHour = words::IsTwelveHourStation(in.stationType);
    const auto& copies = save::recordCopies();
    checkCopyBoxes(record, k);
    plan_.record.reserve(copies.size());
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const save::RecordCopy& c = copies[i];
        const CopyBoxes& b = kCopyBoxes[i];
        TextControl& target = record.*b.archive;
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
                if (b.entryText == &FrmKashf::txt1)
                    value = minutes;
                else if (b.entryCombo == &FrmKashf::Combo7)
                    value = observerName(k.Combo7.text());
                else if (b.entryText == &FrmKashf::Text74)
                    value = save::noteToStore(k.Text74.text());
                else if (b.entryText == &FrmKashf::Text50 && twelveHour)
                    value = k.Text42.text();  // the 12-hour station's precipitation box
                else if (const std::string* date = rolledDate(plan_, b.entryText))
                    value = *date;
                else
                    value = entryBox(k, b)->text();
                break;
        }
        if (b.archive == &ArchiveWindow::Text20) value = save::inchesQnh(value);
        if (std::string r = save::fit(c, value); !r.empty()) return r;
        plan_.record.emplace_back(&target, std::move(value));
    }

    plan_.past = save::updatePastHours(readPast(main, true), readPast(main, false), type, hour,
                                       k.Text27.text(), k.Text18.text());
    if (plan_.files.setsLastSynopticHour) plan_.past.lastSynopticHour = hour;
    plan_.report = key + "|" + type + "|" + minutes;
    return {};
}

void writeSave(FrmKashf& k, const SavePlan& plan_) {
    App& app = k.app();
    // A save stopped half way leaves the window open: what it wrote into the boxes (the dates
    // rolled over) is its own filling, no change of what the messages were made from.
    platform::ScopeFail ownFilling([&k] {
        if (k.loaded()) k.composedRestamp();
    });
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
        try {
            files::appendLine(l.path, l.line);
        } catch (const files::WayRefused&) {
            throw;  // its words say the report stays open, and what to do
        } catch (const std::exception& e) {
            // A full disk, say: nothing stored, the window open to be saved again.
            throw platform::RuntimeError(msg::dataFileNotWritten(e.what()));
        }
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
    if (refusedUnderOpenPicker()) return;
    std::string owed;
    {
        // The save's checks and its writes follow one another at once.
        const files::PlacesFoundOnce places;
        try {
            SavePlan plan;
            if (const std::string refusal = saveRefusal(*this, plan); !refusal.empty()) {
                shell::ShowMessage(app(), refusal);
                return;
            }
            // Read before the save closes the window.
            if (plan.files.reducedRecordOwed)
                owed = msg::reducedRecordOwed(txt::len(Text1.text()) == 1 ? "0" + Text1.text() : Text1.text(),
                                              txt::trim(cmdsynop1218.caption()));
            writeSave(*this, plan);
        } catch (const std::exception& e) {
            shell::ShowMessage(app(), e.what());
            return;
        }
    }
    // The report goes; the hour's reduced record is still to be made.
    if (!owed.empty()) shell::ShowMessage(app(), owed);
}

}  // namespace observation
