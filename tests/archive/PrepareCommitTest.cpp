// Prepare report, abandoning it, the commit with its bulletins and logs, the copy window.
#include <gmock/gmock.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cerrno>
#include <filesystem>

#include "ArchiveFixture.h"
#include "Golden.h"
#include "archive/messages.h"
#include "platform/RuntimeError.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"
#include "platform/files/messages.h"
#include "platform/text/Text.h"
#include "shell/PastHours.h"

namespace archivetest {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

// The texts are fixed because the golden files hold the bulletins built from them byte for byte.
// The blank that opens kME1 and the "=" that closes kSY2 and kME2 are part of what is compared, so
// changing a character here means changing the golden files too.
const std::string kSY1 = "11470 72806 10251 20102 38795 40123 57012 60001 70211 84530";
const std::string kSY2 = "333 10302 20181 55309=";
const std::string kME1 = " 27012MPS 9999 FEW040 25/10 Q1012";
const std::string kME2 = "NOSIG=";

// Fixture for tests that need an archive with something to browse and past hours already on disk:
// two SYNOP records of one day, 00 and 03, and four past-hours fields. The tests call open()
// themselves, so a test can still change files or folders before the window exists.
class Report : public Archive {
protected:
    // The stored "txtutcpast" of "03" doubles as a marker. A test that puts "06" in the main
    // window can tell from the stored value whether a commit got as far as writing the past hours.
    // The fields not stored here must show up as empty boxes after Prepare.
    void SetUp() override {
        addRecords({recordAt("10091200  ", "SYNOP    ", "00"), recordAt("10091203  ", "SYNOP    ", "03")});
        storePast("T06", "24.0");
        storePast("RAIN03", "TR");
        storePast("QFE00B", "880.1");
        storePast("txtutcpast", "03");
    }
    // Raw bytes and not lines, so that the comparisons also catch a wrong or missing CR LF.
    std::string file(const std::string& path) const {
        return readBytes(fs::path(platform::files::resolvePath(path)));
    }
    // The name goes to programPath with a leading backslash. The result is still a path as the
    // program writes it, which has to pass through resolvePath before std::filesystem can use it.
    std::string programFile(const std::string& name) const { return run.programPath("\\" + name); }
    bool programFileExists(const std::string& name) const {
        return platform::files::exists(programFile(name));
    }

    // Prepare and commit go through the window's own buttons, so a test also depends on the button
    // being in the right state. The usual order is prepare(), saveReport(), setMessages(),
    // commit(); Prepare empties the messages, so texts set before it would be lost.
    void prepare() { ui.click(archive().newW); }
    void commit() { ui.click(archive().save); }
    archive::FrmPol& pol() { return app.form<archive::FrmPol>(); }
};

TEST_F(Report, PrepareCopiesThePastHoursAndOpensTheEntryWindow) {
    FrmDisplayKashf& a = open();
    auto& main = mainWindow();
    // The eight hours 0, 3, ... 21 give 24 copy boxes. They are filled with "x" so that a box
    // Prepare fails to touch differs from its bound box, even where the stored value is empty.
    for (int h = 0; h <= 21; h += 3) {
        shell::dryBulbCopy(main, h).setText("x");
        shell::rainCopy(main, h).setText("x");
        shell::pressureCopy(main, h).setText("x");
    }
    setMessages("old", "old", "old", "old", "old", "old");
    prepare();

    // The four stored values are checked as literals first. The loop below only compares copy with
    // bound box, and would also pass if both sides had stayed empty.
    EXPECT_EQ(main.txtutcpast.text(), "03");
    EXPECT_EQ(main.txt06T.text(), "24.0");
    EXPECT_EQ(main.txtrain03.text(), "TR");
    EXPECT_EQ(main.txtp00qfe.text(), "880.1");
    for (int h = 0; h <= 21; h += 3) {
        EXPECT_EQ(shell::dryBulbCopy(main, h).text(), shell::dryBulbBound(main, h).text()) << h;
        EXPECT_EQ(shell::rainCopy(main, h).text(), shell::rainBound(main, h).text()) << h;
        EXPECT_EQ(shell::pressureCopy(main, h).text(), shell::pressureBound(main, h).text()) << h;
    }
    // No dry bulb was stored for 00, so the "x" put there must have been replaced by an empty text
    // and not skipped.
    EXPECT_EQ(main.txt00T.text(), "");

    // While a report is pending the browsing buttons are locked and only the save is open, because
    // moving to another record would take the boxes away from the unsaved one.
    EXPECT_TRUE(enabledAll({&a.newW, &a.nextt, &a.back, &a.last, &a.search}, false));
    EXPECT_TRUE(a.save.enabled());
    EXPECT_FALSE(a.Command1.visible());
    EXPECT_FALSE(a.visible());
    EXPECT_TRUE(app.form<observation::FrmKashf>().visible());
    EXPECT_EQ(a.TXTSEL.text(), "");
    EXPECT_EQ(a.TXTYYMMDDTT.text(), "");
    // No bulletin of this report can carry an earlier report's message.
    for (const std::string* s :
         {&members().SY1, &members().SY2, &members().ME1, &members().ME2, &members().SP1, &members().SP2})
        EXPECT_EQ(*s, "");
    // Prepare only opens a pending record. Nothing reaches the table before the commit, so the
    // count is still the two of SetUp.
    EXPECT_EQ(storedKeys().size(), 2u);

    // After the save the archive shows the new report, still preparing.
    saveReport(recordAt("10091206  ", "SYNOP    ", "06"));
    EXPECT_TRUE(a.visible());
    EXPECT_TRUE(a.save.enabled());
    EXPECT_FALSE(a.nextt.enabled());
    EXPECT_EQ(a.TXTSEL.text(), "SYNOP    ");
}

// Built on Archive and not on Report, so no record has been added when the window opens. Prepare
// has no current record to leave here and must still work without a notice.
TEST_F(Archive, PrepareOnAnEmptyArchiveAddsTheFirstRecord) {
    FrmDisplayKashf& a = open();
    ui.click(a.newW);
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_TRUE(app.form<observation::FrmKashf>().visible());
    saveReport(recordAt("10091206  ", "SYNOP    ", "06"));
    members().SY1 = kSY1;
    ui.click(a.save);
    EXPECT_THAT(storedKeys(), ElementsAre("10091206  "));
}

TEST_F(Report, AbandonThroughTheEntryWindowDropsThePendingRecord) {
    FrmDisplayKashf& a = open();
    // Moves from the 00 record to the 03 record first. Abandoning must come back to the record
    // that was current at Prepare, 10091203, and starting from the first record could not tell
    // that from a plain jump to the beginning.
    ui.click(a.nextt);
    prepare();
    // The dry-bulb entry rewrote a bound past-hours box before the report was left.
    mainWindow().txt06TB.setText("31.5");
    ui.click(app.form<observation::FrmKashf>().Image13);

    // The main window's activation loads the entry window again, unseen and afresh.
    EXPECT_FALSE(app.form<observation::FrmKashf>().visible());
    EXPECT_TRUE(mainWindow().visible());
    // The 31.5 typed into the bound box is gone and the stored 24.0 is back. Were the edit kept,
    // the commit at the end of this test would carry it into the past-hours file.
    EXPECT_EQ(mainWindow().txt06TB.text(), "24.0");
    EXPECT_TRUE(enabledAll({&a.newW, &a.nextt, &a.back, &a.last, &a.search}, true));
    EXPECT_FALSE(a.save.enabled());
    EXPECT_TRUE(a.Command1.visible());
    EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091203  ");
    EXPECT_EQ(storedKeys().size(), 2u);

    // Moving, deleting and a new report neither fail on it nor store it.
    ui.run([&] { a.show(); });
    // Back from 10091203 gives 10091200, and that is the record the delete then takes. An
    // abandoned record still pending would show here as an error, a wrong key or an additional
    // row.
    ui.click(a.back);
    EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091200  ");
    // The answer has to be queued before the click, since the delete asks its question while the
    // click is being handled.
    host.answerNext(mb::Yes);
    ui.click(a.Command1);
    EXPECT_THAT(storedKeys(), ElementsAre("10091203  "));
    prepare();
    saveReport(recordAt("10091206  ", "SYNOP    ", "06"));
    members().SY1 = kSY1;
    commit();
    EXPECT_THAT(storedKeys(), ElementsAre("10091203  ", "10091206  "));
    EXPECT_EQ(storedPast("T06"), "24.0");
}

// The other way out: the report has already come back from the entry window and its past hours are
// in the main window's bound boxes. Leaving by the archive's main-page picture must drop both the
// pending record and those edits.
TEST_F(Report, AbandonThroughTheArchiveMainPageAfterTheSave) {
    FrmDisplayKashf& a = open();
    prepare();
    saveReport(recordAt("10091206  ", "SYNOP    ", "06"));
    mainWindow().txt06TB.setText("25.1");
    mainWindow().txtutcpastb.setText("06");
    host.clearLog();
    ui.hover(a.Image12);
    ui.click(a.Image11);
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_FALSE(a.visible());
    EXPECT_TRUE(a.Command1.visible());
    EXPECT_FALSE(a.save.enabled());
    EXPECT_TRUE(a.newW.enabled());
    EXPECT_EQ(mainWindow().txtutcpastb.text(), "03");
    // No move was made before Prepare, so the current record is again the first one, 10091200.
    EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091200  ");
    // Moves both ways over the records after the abandonment; a move that stored what was pending
    // would raise the count to three.
    ui.click(a.last);
    ui.click(a.back);
    EXPECT_EQ(storedKeys().size(), 2u);
    // The next start of the program finds the past-hours record untouched.
    EXPECT_EQ(storedPast("T06"), "24.0");
    EXPECT_EQ(storedPast("txtutcpast"), "03");
}

TEST_F(Report, CommitStoresWritesAndOpensTheCopyWindow) {
    FrmDisplayKashf& a = open();
    prepare();
    saveReport(sampleRecord());
    setMessages(kSY1, kSY2, "", "");
    auto& main = mainWindow();
    main.txt06TB.setText("25.1");
    main.txtp06qfeb.setText("878.4");
    main.txtrain06b.setText("0.4");
    main.txtutcpastb.setText("06");
    host.clearLog();
    std::vector<std::string> keysShown;
    // The init capture copies the handler the window installed before the new one replaces it, and
    // the wrapper calls that copy after noting the key. The window therefore behaves as usual
    // while the test watches which keys pass through the box.
    a.TXTYYMMDDTT.onChange = [&, change = a.TXTYYMMDDTT.onChange] {
        keysShown.push_back(a.TXTYYMMDDTT.text());
        change();
    };
    commit();

    EXPECT_THAT(messages(), IsEmpty());
    // From the save on the boxes hold the report: no other record is shown on the way.
    EXPECT_THAT(keysShown, IsEmpty());
    EXPECT_THAT(storedKeys(), ElementsAre("10091200  ", "10091203  ", "10091206  "));
    // Each field of the sample is compared with the row read back. at() throws for a field the row
    // lacks, so a column left out fails the test too.
    const Fields stored = lastStored();
    for (const auto& [field, value] : sampleRecord()) EXPECT_EQ(stored.at(field), value) << field;
    // The window shows the stored record and browses again.
    EXPECT_EQ(a.TXTYYMMDDTT.text(), "10091206  ");
    EXPECT_TRUE(enabledAll({&a.newW, &a.nextt, &a.back, &a.last, &a.search}, true));
    EXPECT_FALSE(a.save.enabled());
    EXPECT_TRUE(a.Command1.visible());
    EXPECT_FALSE(a.visible());
    EXPECT_EQ(a.txtpathnamebank.text(), "MORVAK\\SYNOP.dat");

    EXPECT_EQ(file(programFile("SYNOP.dat")), golden("synop_06.dat"));
    EXPECT_FALSE(programFileExists("METAR.dat"));
    // The same log line goes to two files: the month's, where 1009 is the year and month that open
    // the key 10091206, and the running one without a month.
    EXPECT_EQ(file(logFolder() + "KASHF7541009.dat"), golden("log_synop.txt"));
    EXPECT_EQ(file(logFolder() + "KASHF754.dat"), golden("log_synop.txt"));

    EXPECT_TRUE(pol().visible());
    EXPECT_EQ(pol().windowState(), platform::forms::WindowState::Normal);
    EXPECT_EQ(storedPast("T06"), "25.1");
    EXPECT_EQ(storedPast("QFE06B"), "878.4");
    EXPECT_EQ(storedPast("RAIN06"), "0.4");
    EXPECT_EQ(storedPast("txtutcpast"), "06");
    // The 03 rain was not touched in the main window, so writing the past hours must leave its old
    // value standing beside the new ones.
    EXPECT_EQ(storedPast("RAIN03"), "TR");
}

// A report of each type with its messages, and the bulletin files it writes (golden).
struct BulletinCase {
    const char* name;
    Fields record;
    std::vector<std::string> messages;  // SY1 SY2 ME1 ME2 SP1 SP2
    // Maps the name of a bulletin file to the golden file with its expected bytes. A bulletin file
    // that is not a key here must not be written by the report.
    std::map<std::string, std::string> goldenByFile;
    // Which copy buttons the report enables: Command2, Command3 and Command4 of the copy window,
    // in this order.
    bool metar, synop, speci;
};

// The cases run one after another over one archive. "SYNOP at 06" and "METAR at 06" share the key
// 10091206 on purpose or not, but both must be stored: the tests count one new row for each case,
// so a key does not have to be unique.
std::vector<BulletinCase> bulletinCases() {
    // The fourth argument is the time of observation, given where the whole hour is not enough:
    // the key and the hour say 12, the report is of 12:30.
    Fields metar30 = recordAt("10092512  ", "METAR(30')", "12", "1230");
    Fields speci = recordAt("10091210  ", "SPECI    ", "10", "1025");
    // The last case has SYNOP texts set but expects no SYNOP.dat and no SYNOP button. At 13 a SYN
    // & MET report yields its METAR alone, so the texts being present does not decide which files
    // are written.
    return {
        {"SYNOP at 06",
         recordAt("10091206  ", "SYNOP    ", "06"),
         {kSY1, kSY2, "", "", "", ""},
         {{"SYNOP.dat", "synop_06.dat"}},
         false,
         true,
         false},
        {"SYN & MET at 09",
         recordAt("10091209  ", "SYN & MET", "09"),
         {kSY1, kSY2, kME1, kME2, "", ""},
         {{"SYNOP.dat", "synmet_09_synop.dat"}, {"METAR.dat", "synmet_09_metar.dat"}},
         true,
         true,
         false},
        {"METAR at 06",
         recordAt("10091206  ", "METAR    ", "06"),
         {"", "", kME1 + " NOSIG=", "", "", ""},
         {{"METAR.dat", "metar_06.dat"}},
         true,
         false,
         false},
        {"METAR(30') at 12:30 on the 25th",
         metar30,
         {"", "", " 27005MPS CAVOK 30/05 Q1008 NOSIG=", "", "", ""},
         {{"METAR.dat", "metar30_2512.dat"}},
         true,
         false,
         false},
        {"SPECI of 10:25",
         speci,
         {"", "", "", "", "121025Z 27015G25MPS 3000 TSRA", "BKN030CB="},
         {{"SPECI.dat", "speci_1025.dat"}},
         false,
         false,
         true},
        {"SYN & MET at 13: the METAR only",
         recordAt("10091213  ", "SYN & MET", "13"),
         {kSY1, kSY2, kME1, kME2, "", ""},
         {{"METAR.dat", "synmet_13_metar.dat"}},
         true,
         false,
         false},
    };
}

TEST_F(Report, EveryReportTypeWritesItsBulletinAndEnablesItsCopyButtons) {
    const std::vector<BulletinCase> cases = bulletinCases();
    FrmDisplayKashf& a = open();
    for (const BulletinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Files of the case before would stay in the program folder, and the check that a report
        // writes no other bulletin would then fail on leftovers.
        for (const char* f : {"SYNOP.dat", "METAR.dat", "SPECI.dat"})
            fs::remove(fs::path(platform::files::resolvePath(programFile(f))));
        prepare();
        saveReport(c.record);
        const auto& m = c.messages;
        setMessages(m[0], m[1], m[2], m[3], m[4], m[5]);
        host.clearLog();
        commit();
        EXPECT_THAT(messages(), IsEmpty());
        for (const char* f : {"SYNOP.dat", "METAR.dat", "SPECI.dat"}) {
            if (c.goldenByFile.count(f))
                EXPECT_EQ(file(programFile(f)), golden(c.goldenByFile.at(f))) << f;
            else
                EXPECT_FALSE(programFileExists(f)) << f;
        }
        EXPECT_EQ(pol().Command2.enabled(), c.metar);
        EXPECT_EQ(pol().Command3.enabled(), c.synop);
        EXPECT_EQ(pol().Command4.enabled(), c.speci);
        EXPECT_FALSE(pol().LabUnwritten.visible());
        // Closing the copy window brings the archive back, which the next turn needs for its
        // Prepare.
        ui.click(pol().Command1);
        EXPECT_TRUE(a.visible());
    }
    // Six cases on top of the two records of SetUp make eight rows.
    EXPECT_EQ(storedKeys().size(), 2 + cases.size());
}

// A report stored whose bulletin files the disk does not take is sent all the same: the copy window
// opens, names the files not written, and copies each message composed for the report as its file
// would hold it; a file the disk took is copied from the file.
TEST_F(Report, ABulletinFileTheDiskRefusesIsCopiedFromTheWindowAllTheSame) {
    // The order in which the commit writes the files. The expected list of files not written is
    // built from it, so it has to follow the commit if that order changes.
    const char* const kWriteOrder[] = {"SYNOP.dat", "METAR.dat", "SPECI.dat"};
    FrmDisplayKashf& a = open();
    std::size_t stored = storedKeys().size();
    for (const BulletinCase& c : bulletinCases()) {
        // The disk full from each of the report's bulletin files on.
        for (const char* refused : kWriteOrder) {
            if (!c.goldenByFile.count(refused)) continue;
            SCOPED_TRACE(std::string(c.name) + ", the disk full from " + refused);
            std::vector<std::string> notWritten;
            std::string named;
            for (const char* f : kWriteOrder) {
                // Collects the refused file and those of this report that come after it. For SYN &
                // MET at 09 refused from SYNOP.dat, the list is SYNOP.dat and METAR.dat, since
                // SPECI.dat is not one of its files; refused from METAR.dat, it is METAR.dat
                // alone.
                if (std::string(f) == refused || !notWritten.empty()) {
                    if (!c.goldenByFile.count(f)) continue;
                    notWritten.emplace_back(f);
                    named += (named.empty() ? "" : " ، ") + std::string(f);
                }
            }
            bool full = false;
            const std::string refusedPath = platform::files::resolvePath(programFile(refused));
            // The flag latches: writes pass until the refused file is reached, and from then on
            // each write fails whatever its path, the log's included. This acts like a disk that
            // has filled up and not like one bad file. The paths are compared in resolved form, so
            // refusedPath is resolved as well.
            platform::files::writeFaultForTests = [&](const std::string& path, platform::files::WritePoint) {
                full = full || path == refusedPath;
                if (full) throw platform::RuntimeError(platform::files::writeFailure(ENOSPC, path));
            };
            prepare();
            saveReport(c.record);
            const auto& m = c.messages;
            setMessages(m[0], m[1], m[2], m[3], m[4], m[5]);
            host.clearLog();
            commit();
            // The hook is global and refers to locals of this turn. It must be off before they go
            // out of scope and before the next turn writes anything.
            platform::files::writeFaultForTests = nullptr;
            // The full disk strikes after the record is stored, so each turn still adds exactly
            // one row.
            EXPECT_EQ(storedKeys().size(), ++stored);
            // Its notice (after those of the files an earlier row still owed) points to the window.
            ASSERT_FALSE(messages().empty());
            EXPECT_THAT(messages().back(), HasSubstr(platform::files::msg::diskFull(refusedPath)));
            EXPECT_THAT(messages().back(), EndsWith(archive::msg::kCopyFromTheWindow));
            ASSERT_TRUE(pol().visible());
            EXPECT_TRUE(pol().LabUnwritten.visible());
            EXPECT_EQ(pol().LabUnwritten.caption(), archive::msg::bulletinFilesNotWritten(named));
            EXPECT_EQ(pol().Command2.enabled(), c.metar);
            EXPECT_EQ(pol().Command3.enabled(), c.synop);
            EXPECT_EQ(pol().Command4.enabled(), c.speci);
            const std::pair<CommandButton*, const char*> buttons[] = {{&pol().Command3, "SYNOP.dat"},
                                                                      {&pol().Command2, "METAR.dat"},
                                                                      {&pol().Command4, "SPECI.dat"}};
            for (auto [button, f] : buttons) {
                if (!c.goldenByFile.count(f)) continue;
                const bool written = std::find(notWritten.begin(), notWritten.end(), f) == notWritten.end();
                if (written) {
                    EXPECT_EQ(file(programFile(f)), golden(c.goldenByFile.at(f))) << f;
                }
                // Emptied before each click, so that a button which copies nothing cannot pass on
                // the text the one before it left.
                host.clipboard.clear();
                ui.click(*button);
                // The same golden text is expected whether the file was written or refused: what
                // is copied from the composed message must match the file byte for byte.
                EXPECT_EQ(host.clipboard, golden(c.goldenByFile.at(f))) << f;
                EXPECT_EQ(pol().Text.text(), host.clipboard) << f;
            }
            ui.click(pol().Command1);
            EXPECT_TRUE(a.visible());
        }
    }
}

TEST_F(Report, UnknownReportTypeIsStoredAndLoggedWithoutBulletin) {
    open();
    prepare();
    saveReport(recordAt("10091206  ", "", "06"));
    // Texts for both SYNOP and METAR are present, so it is the empty report type that keeps the
    // bulletin files from being written.
    setMessages(kSY1, kSY2, kME1, kME2);
    commit();
    EXPECT_EQ(storedKeys().size(), 3u);
    for (const char* f : {"SYNOP.dat", "METAR.dat", "SPECI.dat"}) EXPECT_FALSE(programFileExists(f)) << f;
    EXPECT_EQ(platform::files::readLines(logFolder() + "KASHF754.dat").size(), 1u);
    // No bulletin of this report: nothing to copy.
    EXPECT_FALSE(pol().Command2.enabled() || pol().Command3.enabled() || pol().Command4.enabled());
}

TEST_F(Report, CopyWindowPutsOneBulletinOnTheClipboard) {
    open();
    host.clipboard = "something else";
    prepare();
    saveReport(recordAt("10091209  ", "SYN & MET", "09"));
    setMessages(kSY1, kSY2, kME1, kME2);
    commit();
    archive::FrmPol& p = pol();
    EXPECT_EQ(host.clipboard, "");  // emptied when the window opened
    // Over the middle of the archive window's place (the whole 800 x 600 screen).
    EXPECT_EQ(p.left(), (12000 - archive::FrmPol::kWidth) / 2);
    // Positions are in twips, 15 to a pixel here: 600 pixels are 9000 and 800 are 12000. Half of
    // what the window leaves free is its offset.
    EXPECT_EQ(p.top(), (9000 - archive::FrmPol::kHeight) / 2);
    EXPECT_TRUE(p.Text.visible());
    EXPECT_EQ(p.LabCopied.caption(), archive::msg::kChooseBulletinToCopy);
    ui.click(p.Command2);
    EXPECT_EQ(host.clipboard, golden("synmet_09_metar.dat"));
    EXPECT_EQ(p.Text.text(), host.clipboard);  // the window shows what it copied
    EXPECT_EQ(p.LabCopied.caption(), "بولتن METAR روي كليپ بورد است");
    ui.click(p.Command3);
    EXPECT_EQ(host.clipboard, golden("synmet_09_synop.dat"));
    EXPECT_EQ(p.Text.text(), host.clipboard);
    EXPECT_EQ(p.LabCopied.caption(), "بولتن SYNOP روي كليپ بورد است");
    EXPECT_EQ(host.clipboard.substr(0, 4), "ZCZC");
    // "NNNN" with its CR LF is six characters, so the bulletin must end with the line end and
    // nothing after it.
    EXPECT_EQ(host.clipboard.substr(host.clipboard.size() - 6), "NNNN\r\n");
    ui.click(p.Command1);
    EXPECT_EQ(host.clipboard, "");
    EXPECT_FALSE(app.isLoaded<archive::FrmPol>());
    EXPECT_TRUE(archive().visible());
}

TEST_F(Report, MonthStartRewritesThePreviousMonthFiles) {
    const std::string scdata = scdataFolder() + "S7541009.dat";
    const std::string log = logFolder() + "Kashf7541009.dat";
    platform::files::appendLine(scdata, "2SEPTEMBER");
    platform::files::appendLine(log, "SEPTEMBER LINE");
    open();
    prepare();
    // The key is the first of October at 06, which makes September, 1009, the previous month. The
    // rewrite adds one empty line to that month's files, while the report's own log line goes to
    // the October file.
    saveReport(recordAt("10100106  ", "SYNOP    ", "06"));
    setMessages(kSY1, kSY2, "", "");
    commit();
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(file(scdata), "2SEPTEMBER\r\n\r\n");
    EXPECT_EQ(file(log), "SEPTEMBER LINE\r\n\r\n");
    EXPECT_EQ(platform::files::readLines(logFolder() + "KASHF7541010.dat").size(), 1u);
    EXPECT_TRUE(pol().visible());

    // A SPECI at 06 on the first has an observation time: no rewrite.
    ui.click(pol().Command1);
    prepare();
    saveReport(recordAt("10100106  ", "SPECI    ", "06", "0620"));
    commit();
    EXPECT_EQ(file(scdata), "2SEPTEMBER\r\n\r\n");
    EXPECT_EQ(file(log), "SEPTEMBER LINE\r\n\r\n");
    EXPECT_EQ(platform::files::readLines(logFolder() + "KASHF7541010.dat").size(), 2u);
}

TEST_F(Report, MonthStartWithoutPreviousMonthFilesGoesOn) {
    open();
    prepare();
    // The first of January: the month before is December of the year before, so the names to look
    // for carry 1012 and not 1100. Neither file exists, and the commit must not create them or
    // stop on their absence.
    saveReport(recordAt("11010106  ", "SYNOP    ", "06"));
    setMessages(kSY1, kSY2, "", "");
    mainWindow().txtutcpastb.setText("06");
    commit();
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_FALSE(platform::files::exists(scdataFolder() + "S7541012.dat"));
    EXPECT_FALSE(platform::files::exists(logFolder() + "Kashf7541012.dat"));
    EXPECT_EQ(platform::files::readLines(logFolder() + "KASHF7541101.dat").size(), 1u);
    EXPECT_TRUE(pol().visible());
    EXPECT_EQ(storedPast("txtutcpast"), "06");
}

TEST_F(Report, AMissingLogFolderIsMadeSoTheLogLineIsNotLost) {
    // A station added after the first run has no TEXT\KASHF folder of its own yet.
    fs::remove_all(fs::path(platform::files::resolvePath(logFolder())));
    open();
    prepare();
    saveReport(sampleRecord());
    setMessages(kSY1, kSY2, "", "");
    mainWindow().txtutcpastb.setText("06");
    commit();
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(file(logFolder() + "KASHF754.dat"), golden("log_synop.txt"));
    EXPECT_TRUE(pol().visible());
    // The past hours are written after the log, so this also shows that the commit ran on to its
    // end.
    EXPECT_EQ(storedPast("txtutcpast"), "06");
}

TEST_F(Report, ARefusedRecordStaysPendingAndCanBeSavedAgain) {
    FrmDisplayKashf& a = open();
    prepare();
    saveReport(sampleRecord());
    setMessages(kSY1, kSY2, "", "");
    mainWindow().txtutcpastb.setText("06");
    host.clearLog();
    {
        // Another program has taken the table away for a moment: the store fails.
        SQLite::Database other(platform::files::resolvePath(kashfFile()), SQLite::OPEN_READWRITE);
        // Renaming keeps the rows, so the table can be put back whole. In between, the commit
        // meets a database that opens but has no KASHF table.
        other.exec("ALTER TABLE KASHF RENAME TO KASHF_AWAY");
        commit();
        // The table has to be back before storedKeys() reads it and before the second commit
        // below.
        other.exec("ALTER TABLE KASHF_AWAY RENAME TO KASHF");
    }
    ASSERT_EQ(messages().size(), 1u);
    // In Persian, naming the database.
    EXPECT_EQ(messages()[0], archive::msg::notStored(
                                 platform::db::msg::otherError(platform::files::resolvePath(kashfFile()))));
    EXPECT_EQ(host.shown()[0].buttons, mb::OKOnly);
    // Nothing followed the refusal; the record is still pending.
    EXPECT_EQ(storedKeys().size(), 2u);
    EXPECT_TRUE(a.save.enabled());
    EXPECT_TRUE(enabledAll({&a.newW, &a.nextt, &a.back, &a.last, &a.search}, false));
    EXPECT_FALSE(a.Command1.visible());
    EXPECT_FALSE(programFileExists("SYNOP.dat"));
    EXPECT_FALSE(platform::files::exists(logFolder() + "KASHF754.dat"));
    EXPECT_FALSE(app.isLoaded<archive::FrmPol>());
    EXPECT_EQ(storedPast("txtutcpast"), "03");

    host.clearLog();
    // Pressed again without a new Prepare or save: the record, the messages and the past hours
    // must have survived the refusal, or the files compared below would differ.
    commit();
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(storedKeys().size(), 3u);
    EXPECT_EQ(file(programFile("SYNOP.dat")), golden("synop_06.dat"));
    EXPECT_EQ(file(logFolder() + "KASHF754.dat"), golden("log_synop.txt"));
    EXPECT_FALSE(a.save.enabled());
    EXPECT_EQ(storedPast("txtutcpast"), "06");
}

TEST_F(Report, CommitTakesTheDriveFromTheProgramAndCutsLongValues) {
    open();
    prepare();
    Fields f = sampleRecord();
    // Five characters longer than the 30 the field takes. The commit must cut the value without a
    // notice, in the table and in the log line alike.
    f["OBSERVERNAME"] = std::string(35, 'A');
    saveReport(f);
    setMessages(kSY1, kSY2, "", "");
    mainWindow().Drive = "Q:\\";  // set elsewhere before: the commit finds the program again
    host.clearLog();
    commit();
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(mainWindow().Drive, run.drive);
    EXPECT_EQ(lastStored().at("OBSERVERNAME"), std::string(30, 'A'));
    const std::string line = platform::files::readLines(logFolder() + "KASHF754.dat").at(0);
    // The name begins at position 444, counted from 0, and fills its 30 characters, so the next
    // text starts at 474 with no blank between. Taking 34 characters shows both the cut and that
    // the columns after it have not shifted.
    EXPECT_EQ(line.substr(444, 34), std::string(30, 'A') + "NOTE");
}

TEST_F(Report, SynopOutsideTheSynopticHoursLeavesNoSynopToCopy) {
    open();
    prepare();
    saveReport(recordAt("10091206  ", "SYNOP    ", "06"));
    setMessages(kSY1, kSY2, "", "");
    commit();
    const std::string earlier = file(programFile("SYNOP.dat"));
    ui.click(pol().Command1);
    prepare();
    saveReport(recordAt("10091207  ", "SYNOP    ", "07"));
    // A text found nowhere in the first report, so it would show in SYNOP.dat if this commit wrote
    // the file.
    setMessages("99999 99999=", "", "", "");
    host.clearLog();
    commit();
    EXPECT_THAT(messages(), IsEmpty());
    // The file keeps the earlier report's SYNOP, which is not this report's to copy.
    EXPECT_EQ(file(programFile("SYNOP.dat")), earlier);
    EXPECT_FALSE(pol().Command3.enabled());
    EXPECT_EQ(storedKeys().back(), "10091207  ");
    EXPECT_EQ(platform::files::readLines(logFolder() + "KASHF754.dat").size(), 2u);
    EXPECT_TRUE(pol().visible());
}

TEST_F(Report, SpeciHeadingTakesTheComposedDateTimeGroup) {
    open();
    prepare();
    saveReport(recordAt("10091210  ", "SPECI    ", "10", "1025"));
    setMessages("", "", "", "", "121025Z 27015G25MPS 3000 TSRA", "BKN030CB=");
    // The group the SPECI composer kept with its lines makes the heading, also when the
    // save's clearing has emptied the store's SPECI date-time slot.
    members().SPgroup = "131026Z";
    ui.run([&] { app.form<shell::FrmCode>().Text10.setText(""); });
    commit();
    const auto lines = platform::files::readLines(programFile("SPECI.dat"));
    ASSERT_EQ(lines.size(), 5u);
    // The kept group 131026Z differs from the 121025Z inside the message, so the two lines show
    // which source each one uses. The heading takes the kept group without its Z; the message line
    // stays as composed.
    EXPECT_EQ(lines[1], "SPIR45 OIII 131026");
    EXPECT_EQ(lines[2], "SPECI OIII 121025Z 27015G25MPS 3000 TSRA");
}

TEST_F(Report, MonthStartRewritesTheFileThatExistsAndSkipsTheOther) {
    const std::string log = logFolder() + "Kashf7541009.dat";
    platform::files::appendLine(log, "SEPTEMBER LINE");
    open();
    // Two reports with the same key, both at the start of the month. The rewrite is not remembered
    // between them, so the second one adds its line end as well.
    for (int i = 0; i < 2; ++i) {
        prepare();
        saveReport(recordAt("10100106  ", "SYNOP    ", "06"));
        setMessages(kSY1, kSY2, "", "");
        host.clearLog();
        commit();
        EXPECT_THAT(messages(), IsEmpty());
        ASSERT_TRUE(pol().visible());
        ui.click(pol().Command1);
    }
    // Each such report adds one line end; the missing SCDATA file stays missing.
    EXPECT_EQ(file(log), "SEPTEMBER LINE\r\n\r\n\r\n");
    EXPECT_FALSE(platform::files::exists(scdataFolder() + "S7541009.dat"));
    EXPECT_EQ(platform::files::readLines(logFolder() + "KASHF7541010.dat").size(), 2u);
}

TEST_F(Report, AFailureAfterTheStoreLeavesTheRecordStoredAndTheWindowShown) {
    FrmDisplayKashf& a = open();
    // The disk fails on the month's log file: the log line cannot be written.
    const std::string month = platform::files::resolvePath(logFolder() + "KASHF7541009.dat");
    // Only the month's log file fails here; writes to other paths go through. The past hours are
    // still not written, which shows that the commit holds them back once the log line has failed.
    platform::files::writeFaultForTests = [&](const std::string& path, platform::files::WritePoint) {
        if (path == month) throw platform::RuntimeError("Disk full: " + path);
    };
    prepare();
    saveReport(sampleRecord());
    setMessages(kSY1, kSY2, "", "");
    mainWindow().txtutcpastb.setText("06");
    commit();
    // One notice, although both the log line and the past hours are left undone.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(storedKeys().size(), 3u);
    EXPECT_FALSE(a.save.enabled());
    EXPECT_TRUE(a.newW.enabled());
    // The bulletin is written: the copy window opens after the notice.
    EXPECT_FALSE(a.visible());
    EXPECT_TRUE(pol().visible());
    // The past hours are owed with the log line, stored with the record; the main window
    // keeps them for the next report.
    EXPECT_EQ(storedPast("txtutcpast"), "03");
    EXPECT_EQ(mainWindow().txtutcpastb.text(), "06");
    {
        RecordSource kashf(kashfFile(), std::string(records::kKashfTable));
        // The journal kept with the records lists what is still owed, and the past hours are its
        // last entry.
        EXPECT_EQ(kashf.journal().back().kind, "past");
    }
    // The bulletin came before the log and is there.
    EXPECT_EQ(file(programFile("SYNOP.dat")), golden("synop_06.dat"));
    // The hook refers to the local path above, so it is taken off before the test ends.
    platform::files::writeFaultForTests = nullptr;
}

}  // namespace
}  // namespace archivetest
