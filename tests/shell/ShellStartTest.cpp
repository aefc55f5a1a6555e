// Start-up, the first activation of the main window and the station pointer.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/text/Text.h"
#include "shell/DisplayMode.h"
#include "shell/messages.h"
#include "shell/messages_titles.h"

namespace shelltest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(Shell, AboutOpensFirstAndOkOpensTheMainWindow) {
    startAbout();
    auto& about = app.form<shell::frmAbout>();
    EXPECT_TRUE(about.visible());
    EXPECT_EQ(about.caption(), shell::msg::kTitleAbout);
    EXPECT_EQ(about.lblTitle.caption(), shell::msg::kProgramTitle);
    EXPECT_EQ(about.lblVersion.caption(), "Sep 2010 _ Version 0.1.0");
    EXPECT_EQ(app.peek<shell::FrmMain>(), nullptr);

    ui.enter();  // OK is the default button
    EXPECT_EQ(app.peek<shell::frmAbout>(), nullptr);
    auto* main = app.peek<shell::FrmMain>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->visible());
    EXPECT_EQ(app.activeForm(), main);
    EXPECT_THAT(host.windowsShown(), ElementsAre("frmAbout", "FrmMain"));
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(main->Drive, run.drive);
}

// The About window speaks the observers' language: every line of it in Persian, drawn right
// to left, in the letter forms the program writes everywhere ("ي", "ك", never "ی", "ک"); in
// Latin letters only the program folder's name and the QNH, as the entry window writes them.
TEST_F(Shell, AboutLinesAreInPersian) {
    startAbout();
    auto& about = app.form<shell::frmAbout>();
    std::vector<std::string> lines;
    for (Label* l : {&about.Label1, &about.Label2, &about.Label3, &about.Label4, &about.Label5, &about.Label6,
                     &about.Label7, &about.Label8}) {
        EXPECT_TRUE(l->rightToLeft()) << l->name();
        std::string caption = l->caption();
        for (size_t end; (end = caption.find('\n')) != std::string::npos; caption.erase(0, end + 1))
            lines.push_back(caption.substr(0, end));
        lines.push_back(caption);
    }
    EXPECT_EQ(lines.size(), 17u);
    for (const std::string& line : lines) {
        const std::u32string u = platform::text::toU32(line);
        EXPECT_TRUE(std::any_of(u.begin(), u.end(), [](char32_t c) { return c >= 0x0621 && c <= 0x06D3; }))
            << line;
        EXPECT_EQ(u.find_first_of(U"\u06CC\u06A9"), std::u32string::npos) << line;
        std::string latin;
        for (char32_t c : u + U" ") {
            if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) {
                latin += static_cast<char>(c);
            } else if (!latin.empty()) {
                EXPECT_TRUE(latin == "MORVAK" || latin == "QNH") << latin << " in " << line;
                latin.clear();
            }
        }
    }
}

TEST_F(Shell, VersionLineJoinsItsParts) {
    EXPECT_EQ(shell::versionLine(11, 0, 5), "Sep 2010 _ Version 11.0.5");
    EXPECT_EQ(shell::versionLine(11, 0, 5).size(), 25u);
}

TEST_F(Shell, SecondCopyIsRefusedAndEnds) {
    startAbout();  // the first copy holds the program
    ScriptedHost host2;
    App app2(host2, run.drive);
    Ui ui2(app2, host2);
    ui2.run([&] { app2.form<shell::frmAbout>().show(); });

    ASSERT_EQ(host2.shown().size(), 1u);
    EXPECT_EQ(host2.shown()[0].kind, Shown::Message);
    EXPECT_EQ(host2.shown()[0].text, shell::msg::kProgramAlreadyRunned);
    EXPECT_EQ(host2.shown()[0].title, shell::msg::kProgramTitle);
    EXPECT_EQ(host2.shown()[0].buttons, mb::OKOnly);
    EXPECT_TRUE(app2.ended());
    EXPECT_TRUE(host2.quitCalled);
    EXPECT_EQ(app2.peek<shell::FrmMain>(), nullptr);
    // The first copy goes on.
    EXPECT_FALSE(app.ended());
    ui.click(app.form<shell::frmAbout>().cmdOK);
    EXPECT_TRUE(app.form<shell::FrmMain>().visible());
}

TEST_F(Shell, FirstActivationLoadsSettingsThenArchiveThenEntryUnseen) {
    auto& main = start();
    const int option = loadIndex("FrmOption");
    const int archive = loadIndex("FrmDisplayKashf");
    const int entry = loadIndex("FrmKashf");
    ASSERT_GE(option, 0);
    ASSERT_GE(archive, 0);
    ASSERT_GE(entry, 0);
    EXPECT_LT(loadIndex("FrmMain"), option);
    EXPECT_LT(option, archive);
    EXPECT_LT(archive, entry);
    EXPECT_FALSE(app.form<shell::FrmOption>().visible());
    EXPECT_FALSE(app.form<archive::FrmDisplayKashf>().visible());
    EXPECT_FALSE(app.form<observation::FrmKashf>().visible());
    // Pointer 1 of the first run: the station line of the first row in both windows.
    EXPECT_EQ(app.form<observation::FrmKashf>().Text44.text(), kFirstStationLine);
    EXPECT_EQ(app.form<archive::FrmDisplayKashf>().Text44.text(), kFirstStationLine);
    // The stored paths and colour reached their boxes.
    EXPECT_EQ(main.txtpathnamebank2.text(), "MORVAK\\Bank\\Station.mdb");
    EXPECT_EQ(main.TxtBackColor.text(), "&H00C0C0C0&");
    EXPECT_EQ(main.LabOstan.caption(), "DURMEL");
    EXPECT_EQ(main.txtutcpastb.text(), "");
    EXPECT_EQ(main.txtutcpast.text(), "utcpast");
    EXPECT_TRUE(host.messages().empty());
}

struct PointerCase {
    const char* pointer;
    int row;              // row the station store ends on
    int missingMessages;  // "No Record Found" shown
    bool lineWritten;
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << "pointer \"" << c.pointer << "\""; }

class PointerCases : public Shell, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerCases, StoreMovesToThePointersRow) {
    const PointerCase& c = GetParam();
    addStations(5);
    setPointer(c.pointer);
    start();

    std::vector<std::string> missing;
    for (const Shown& s : host.shown())
        if (s.kind == Shown::Message) {
            EXPECT_EQ(s.text, shell::msg::kNoRecordFound);
            EXPECT_EQ(s.title, shell::msg::kMessageTitle);
            EXPECT_EQ(s.buttons, mb::Exclamation);
            missing.push_back(s.text);
        }
    EXPECT_EQ(static_cast<int>(missing.size()), c.missingMessages);
    auto& opt = app.form<shell::FrmOption>();
    EXPECT_EQ(opt.Text1.text(), c.row == 1 ? std::string("MEHRABAD AIRPORT") : "S" + std::to_string(c.row));
    const std::string expected =
        c.lineWritten ? (c.row == 1 ? std::string(kFirstStationLine) : stationLine(c.row)) : "";
    EXPECT_EQ(app.form<observation::FrmKashf>().Text44.text(), expected);
}

INSTANTIATE_TEST_SUITE_P(Pointers, PointerCases,
                         ::testing::Values(PointerCase{"1", 1, 0, true}, PointerCase{"3", 3, 0, true},
                                           PointerCase{"7", 5, 2, true}, PointerCase{"", 1, 0, false},
                                           PointerCase{"0", 1, 0, false}, PointerCase{"000", 1, 0, false}));

TEST_F(Shell, EmptyPointerLeavesTheStationLinesAsTheyWere) {
    addStations(3);
    auto& main = start();
    ui.run([&] {
        main.Text1.setText("0");
        app.form<observation::FrmKashf>().Text44.setText("before");
        app.form<archive::FrmDisplayKashf>().Text44.setText("before");
    });
    // Help and back: the main window is activated again.
    ui.click(main.Command9);
    ui.click(app.form<shell::FrmHelp>().Command1);
    EXPECT_EQ(app.form<observation::FrmKashf>().Text44.text(), "before");
    EXPECT_EQ(app.form<archive::FrmDisplayKashf>().Text44.text(), "before");

    // A pointer set meanwhile (as the settings window writes it) is used at the next one.
    ui.run([&] { main.Text1.setText("3"); });
    ui.click(main.Command9);
    ui.click(app.form<shell::FrmHelp>().Command1);
    EXPECT_EQ(app.form<observation::FrmKashf>().Text44.text(), stationLine(3));
    EXPECT_EQ(app.form<archive::FrmDisplayKashf>().Text44.text(), stationLine(3));
    EXPECT_EQ(stored(idFile(), "ID", "ID"), "3");  // the pointer box writes its record
}

TEST_F(Shell, MouseOverTheMainWindowRepositionsWithoutMessages) {
    addStations(5);
    setPointer("7");
    auto& main = start();
    auto& rs = app.form<shell::FrmOption>().station.recordset();
    ui.run([&] { rs.moveFirst(); });  // as if browsed in the settings window
    host.clearLog();
    ui.hover(main);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(app.form<shell::FrmOption>().Text1.text(), "S5");

    ui.run([&] {
        main.Text1.setText("2");
        rs.moveLast();
    });
    ui.hover(main);
    EXPECT_EQ(app.form<shell::FrmOption>().Text1.text(), "S2");
    // The station line is the activation's, not the mouse's.
    EXPECT_EQ(app.form<observation::FrmKashf>().Text44.text(), stationLine(5));
}

TEST_F(Shell, AStationDatabaseMissingAtActivationIsToldOnceNamingIt) {
    store(idFile(), "ID", "TXTPathNameBank2", "MORVAK\\Bank\\Missing.mdb");
    start();
    // The settings window that opens it says so; the activation that then finds no station
    // does not say it again in the message dialog.
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_THAT(host.messages()[0], ::testing::HasSubstr("Missing.mdb"));
    EXPECT_EQ(app.peek<shell::FrmERR>(), nullptr);
    EXPECT_EQ(app.form<observation::FrmKashf>().Text44.text(), "");
}

// ---------------------------------------------------------------- display mode

struct ModeCase {
    const char* name;
    const char* answer;  // picked in the list; "" answers No with Enter
    std::vector<DisplayMode> supported;
    int applyResult;
    const char* outcome;  // "": nothing written on the main window
    int appliedWidth;     // 0: nothing applied
};

class DisplayModeCases : public Shell, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(DisplayModeCases, QuestionAndOutcome) {
    const ModeCase& c = GetParam();
    host.setScreen(1024, 768);
    host.setSupportedModes(c.supported);
    host.setApplyResult(c.applyResult);
    bool asked = false;
    host.onNextModal([&](Form& f) {
        asked = true;
        auto& err = dynamic_cast<shell::FrmERR&>(f);
        // Asked in Persian, its question mark at the end of the words (drawn at their left),
        // the sizes under "from" and "to".
        EXPECT_EQ(err.Label1.caption(), shell::msg::kChangeResolutionQuestion);
        EXPECT_EQ(err.Label1.caption().find('?'), std::string::npos);
        EXPECT_NE(err.Label1.caption().find("؟ "), std::string::npos);
        EXPECT_TRUE(err.Label1.rightToLeft());
        EXPECT_EQ(err.Lab_Of.caption(), "از");
        EXPECT_EQ(err.Lab_To.caption(), "به");
        EXPECT_EQ(err.Command1.width(), 735);
        EXPECT_TRUE(err.CmdNo.visible());
        EXPECT_TRUE(err.Lab_Of.visible());
        EXPECT_TRUE(err.Lab_To.visible());
        EXPECT_TRUE(err.Combo1.visible());
        EXPECT_TRUE(err.TxtResolutionOld.visible());
        EXPECT_EQ(err.TxtResolutionOld.text(), "1024 * 768");
        EXPECT_EQ(err.Combo1.listCount(), 10);
        // The main window is not yet visible.
        EXPECT_FALSE(app.form<shell::FrmMain>().visible());
        EXPECT_EQ(err.defaultButton(), &err.CmdNo);
        EXPECT_EQ(ui.focused(), &err.CmdNo);
        if (*c.answer) {
            ui.pick(err.Combo1, c.answer);
            ui.click(err.Command1);
        } else {
            // Keys typed before the question could be read answer nothing.
            for (int key : {keys::Return, keys::Escape, keys::Space}) ui.press(key);
            EXPECT_TRUE(err.visible());
            ui.advance(shell::FrmERR::kKeyGraceMs);
            ui.enter();
        }
    });
    auto& main = start();
    EXPECT_TRUE(asked);
    if (*c.outcome)
        EXPECT_THAT(main.printed(), ElementsAre(c.outcome));
    else
        EXPECT_THAT(main.printed(), IsEmpty());
    if (c.appliedWidth) {
        ASSERT_EQ(host.appliedModes().size(), 1u);
        EXPECT_EQ(host.appliedModes()[0].width, c.appliedWidth);
    } else {
        EXPECT_TRUE(host.appliedModes().empty());
    }
    EXPECT_EQ(main.TxtResolution.text(), shell::resolutionText(host.screenWidth(), host.screenHeight()));
    EXPECT_EQ(app.module<shell::ModuleMISH>().ScreenWidth, "1024");
    EXPECT_EQ(app.module<shell::ModuleMISH>().ScreenHeight, "768");
    // The dialog is back in its ordinary layout, loaded and unseen.
    auto* err = app.peek<shell::FrmERR>();
    ASSERT_NE(err, nullptr);
    EXPECT_FALSE(err->visible());
    EXPECT_EQ(err->Command1.width(), 1875);
    EXPECT_FALSE(err->CmdNo.visible());
    EXPECT_FALSE(err->Combo1.visible());
    EXPECT_FALSE(err->TxtResolutionOld.visible());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, DisplayModeCases,
    ::testing::Values(
        ModeCase{
            "changed", " 800 *  600", {}, displaychange::Successful, shell::msg::kResolutionChanged, 800},
        ModeCase{"refused",
                 " 800 *  600",
                 {{1024, 768}},
                 displaychange::Successful,
                 shell::msg::kResolutionCannot,
                 0},
        ModeCase{"reboot", "1280 * 1024", {}, displaychange::Restart, shell::msg::kResolutionReboot, 1280},
        ModeCase{"unable", "1280 * 1024", {}, displaychange::Failed, shell::msg::kResolutionUnable, 1280},
        // No, or the mode the screen has: nothing is changed, so nothing is said.
        ModeCase{"no", "", {}, displaychange::Successful, "", 0},
        ModeCase{"same", "1024 *  768", {}, displaychange::Successful, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shell, ScreenOf800AsksNothingAndChangesNothingAtExit) {
    auto& main = start();
    EXPECT_EQ(app.peek<shell::FrmERR>(), nullptr);
    EXPECT_TRUE(main.printed().empty());
    EXPECT_EQ(app.module<shell::ModuleMISH>().ScreenWidth, "800");
    EXPECT_EQ(main.TxtResolution.text(), "800 * 600");
    ui.click(main.CmdEnd);
    EXPECT_TRUE(app.ended());
    // The mode found at start is the mode at exit: nothing to set back, nothing to say.
    EXPECT_TRUE(host.appliedModes().empty());
    EXPECT_TRUE(main.printed().empty());
}

TEST_F(Shell, ExitPutsBackTheStartSizeOnlyFromAn800Screen) {
    host.setScreen(1024, 768);
    host.onNextModal([&](Form& f) {
        auto& err = dynamic_cast<shell::FrmERR&>(f);
        ui.pick(err.Combo1, " 800 *  600");
        ui.click(err.Command1);
    });
    auto& main = start();
    EXPECT_EQ(main.TxtResolution.text(), "800 * 600");
    ui.click(main.CmdEnd);
    EXPECT_TRUE(app.ended());
    ASSERT_EQ(host.appliedModes().size(), 2u);
    EXPECT_EQ(host.appliedModes()[1].width, 1024);
    EXPECT_EQ(host.appliedModes()[1].height, 768);
    EXPECT_EQ(main.TxtResolution.text(), "800 * 600");  // the size found at exit
    EXPECT_THAT(main.printed(), ElementsAre(shell::msg::kResolutionChanged, shell::msg::kResolutionChanged));
}

TEST_F(Shell, ExitReportsAModeTheDisplayRefuses) {
    host.setScreen(1024, 768);
    host.onNextModal([&](Form& f) {
        auto& err = dynamic_cast<shell::FrmERR&>(f);
        ui.pick(err.Combo1, " 800 *  600");
        ui.click(err.Command1);
    });
    auto& main = start();
    host.setSupportedModes({{800, 600, 32, 60}});  // 1024 by 768 is no longer offered
    ui.click(main.CmdEnd);
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(host.appliedModes().size(), 1u);
    EXPECT_THAT(main.printed(), ElementsAre(shell::msg::kResolutionChanged, shell::msg::kResolutionCannot));
}

TEST_F(Shell, ExitFromAWiderScreenKeepsItsMode) {
    host.setScreen(1024, 768);
    host.onNextModal([&](Form& f) {
        auto& err = dynamic_cast<shell::FrmERR&>(f);
        ui.pick(err.Combo1, "1280 * 1024");
        ui.click(err.Command1);
    });
    auto& main = start();
    ui.click(main.CmdEnd);
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(host.appliedModes().size(), 1u);
}

TEST_F(Shell, ATypedAnswerThatIsNoSizeIsRefused) {
    for (const char* typed : {"abcd * efgh", "9e99 * 9e99", ""}) {
        testsupport::ScriptedRun r;
        r.host.setScreen(1024, 768);
        r.host.onNextModal([&](Form& f) {
            auto& err = dynamic_cast<shell::FrmERR&>(f);
            r.ui.run([&] { err.Combo1.setText(typed); });
            r.ui.click(err.Command1);
        });
        r.ui.run([&] { r.app.form<shell::frmAbout>().show(); });
        r.ui.click(r.app.form<shell::frmAbout>().cmdOK);
        auto& main = r.app.form<shell::FrmMain>();
        EXPECT_THAT(main.printed(), ElementsAre(shell::msg::kResolutionCannot)) << typed;
        EXPECT_TRUE(r.host.appliedModes().empty()) << typed;
        EXPECT_TRUE(main.visible()) << typed;
    }
}

TEST_F(Shell, EscapeAnswersNoToo) {
    host.setScreen(1024, 768);
    host.onNextModal([&](Form&) {
        ui.advance(shell::FrmERR::kKeyGraceMs);
        ui.escape();
    });
    auto& main = start();
    EXPECT_EQ(main.TxtResolutionNew.text(), "1024 * 768");
    EXPECT_TRUE(host.appliedModes().empty());
    EXPECT_THAT(main.printed(), IsEmpty());
}

// What only moves on the screen moves while its window shows, 1000 twips a second in steps
// a person can follow; behind the archive and the entry window nothing wakes the program
// more often than that.
TEST_F(Shell, TheMovingCreditsAndTitleRunOnlyWhileTheirWindowShows) {
    // Loaded and not shown: the credits stay where they are.
    auto& about = app.form<shell::frmAbout>();
    ui.advance(1000);
    EXPECT_EQ(about.Label8.top(), shell::frmAbout::kCreditsDesignTop);
    startAbout();
    ui.advance(30);  // the first step sends the credits to the bottom of the frame
    ASSERT_EQ(about.Label8.top(), shell::frmAbout::kCreditsRestartTop);
    ui.advance(600);
    EXPECT_EQ(about.Label8.top(), shell::frmAbout::kCreditsRestartTop - 600);
    EXPECT_GE(about.Timer1.interval(), 30);
    EXPECT_LE(about.Timer1.interval(), 50);

    auto& main = start();
    const int left = main.Label7.left();
    ui.advance(600);
    EXPECT_EQ(main.Label7.left(), left + 600);
    EXPECT_GE(main.Timer1.interval(), 30);
    EXPECT_LE(main.Timer1.interval(), 50);

    // The archive over the hidden main window, then the entry window.
    ui.click(main.Command2);
    ui.advance(20);
    ASSERT_TRUE(app.form<archive::FrmDisplayKashf>().visible());
    ASSERT_FALSE(main.visible());
    ui.run([&] { app.form<observation::FrmKashf>().show(); });
    for (const char* where : {"archive", "entry window"}) {
        SCOPED_TRACE(where);
        const int hiddenLeft = main.Label7.left();
        ui.advance(5000);
        EXPECT_EQ(main.Label7.left(), hiddenLeft);
        for (Form* f : app.loadedForms())
            for (Control* c : f->controls()) {
                // Braced: EXPECT_GE is an if-else of its own.
                if (c->kind() == Kind::Timer && host.timerRunning(static_cast<Timer&>(*c))) {
                    EXPECT_GE(static_cast<Timer&>(*c).interval(), 30) << f->name() << "." << c->name();
                }
            }
    }
    EXPECT_TRUE(host.messages().empty());
}

}  // namespace
}  // namespace shelltest
