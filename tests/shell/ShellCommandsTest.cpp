// The commands of the main window, the wait window, the path panel, colours and province.
#include <gmock/gmock.h>

#include "ShellFixture.h"
#include "pasthours/FrmWP.h"
#include "shell/Colors.h"
#include "shell/messages.h"
#include "shell/messages_titles.h"

namespace shelltest {
namespace {

using ::testing::ElementsAre;

constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kGrey = rgb(192, 192, 192);

// ---------------------------------------------------------------- wait window

TEST_F(Shell, RunOpensTheArchiveOnceAndHidesTheMainWindow) {
    auto& main = start();
    // Only the bound box is filled here; the click on Run has to carry the 09 over to the working
    // copy txtutcpast.
    ui.run([&] { main.txtutcpastb.setText("09"); });
    // The start has already shown windows, and the counts at the end must cover only what Run
    // opens.
    host.clearLog();
    ui.click(main.Command2);
    EXPECT_EQ(main.txtutcpast.text(), "09");
    EXPECT_EQ(main.frm, shell::WaitTarget::Archive);
    // peek looks without loading and gives null for a window that is not loaded. form would load
    // it on the spot and hide the very thing being tested.
    ASSERT_NE(app.peek<shell::FrmEntezar>(), nullptr);
    EXPECT_EQ(app.peek<shell::FrmEntezar>()->ffrm, shell::WaitTarget::Archive);
    // A later change of the code does not reach the wait window already loaded.
    main.frm = shell::WaitTarget::PathPanel;
    ui.advance(10);
    EXPECT_EQ(app.peek<shell::FrmEntezar>(), nullptr);
    EXPECT_TRUE(app.form<archive::FrmDisplayKashf>().visible());
    EXPECT_FALSE(main.visible());
    EXPECT_FALSE(main.Frame1.visible());
    // Another second passes so that a wait timer left running would show up as a second archive
    // window.
    ui.advance(1000);
    EXPECT_EQ(count(host.windowsShown(), "FrmDisplayKashf"), 1);
    EXPECT_EQ(count(host.windowsShown(), "FrmEntezar"), 1);
}

struct DispatchCase {
    int code;
    const char* opened;  // window made visible, "" none
};

void PrintTo(const DispatchCase& c, std::ostream* os) { *os << "code " << c.code; }

// Shell is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class WaitDispatch : public Shell, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(WaitDispatch, OpensTheTargetOfTheCodeOnce) {
    auto& main = start();
    host.clearLog();
    // The code must be set before the wait window is shown, because that window takes its own copy
    // when it loads and ignores later changes.
    main.frm = static_cast<shell::WaitTarget>(GetParam().code);
    ui.run([&] { app.form<shell::FrmEntezar>().show(); });
    EXPECT_TRUE(app.form<shell::FrmEntezar>().visible());
    ui.advance(10);
    EXPECT_EQ(app.peek<shell::FrmEntezar>(), nullptr);
    ui.advance(500);
    std::vector<std::string> shown = host.windowsShown();
    // The wait window itself is in the log too; without it the list holds just the windows the
    // code opened.
    shown.erase(std::remove(shown.begin(), shown.end(), "FrmEntezar"), shown.end());
    if (*GetParam().opened)
        EXPECT_THAT(shown, ElementsAre(GetParam().opened));
    else
        EXPECT_TRUE(shown.empty());
    // Code 10 leads to Frame1, a panel inside the main window, so it opens no window and yet has a
    // visible effect. Codes 7 and 0 change neither.
    EXPECT_EQ(main.Frame1.visible(), GetParam().code == 10);
    // Of the codes tried, only 4, the archive, takes the main window's place; the settings window
    // of code 2 opens beside it.
    EXPECT_EQ(main.visible(), GetParam().code != 4);
}

INSTANTIATE_TEST_SUITE_P(Codes, WaitDispatch,
                         ::testing::Values(DispatchCase{2, "FrmOption"}, DispatchCase{4, "FrmDisplayKashf"},
                                           DispatchCase{10, ""}, DispatchCase{7, ""}, DispatchCase{0, ""}));

// What a host draws of a window: every change of one of its controls.
struct Drawn : FormView {
    std::vector<std::string> changes;
    void controlChanged(Control& c, Prop) override { changes.push_back(c.name()); }
    void formChanged(Prop) override {}
};

// Drives the bar's timer by hand and watches the window through a view, so that both the values
// and the number of redraws can be checked.
TEST_F(Shell, WaitWindowsBarMovesOnceATickAndStartsAgainWhenFull) {
    auto& main = start();
    main.frm = shell::WaitTarget::None;
    ui.run([&] { app.form<shell::FrmEntezar>().show(); });
    auto& wait = app.form<shell::FrmEntezar>();
    EXPECT_EQ(wait.ProgressBar1.min(), 0);
    EXPECT_EQ(wait.ProgressBar1.max(), 1000);
    Drawn drawn;
    // Attached after the window is shown, so the changes made while it was being set up are not
    // recorded.
    wait.view = &drawn;
    std::vector<int> values;
    // A step is 10 and the range 1000, so 100 ticks fill the bar; the last two show how it starts
    // again.
    for (int tick = 0; tick < 102; ++tick) {
        drawn.changes.clear();
        ui.tick(wait.Timer2);
        // The host draws the bar once a tick, not a thousand times.
        ASSERT_EQ(drawn.changes, std::vector<std::string>{"ProgressBar1"}) << "tick " << tick;
        values.push_back(wait.ProgressBar1.value());
    }
    // The view is a local of this test, while the window belongs to the application and outlives
    // it, so the pointer must be taken back before the test ends.
    wait.view = nullptr;
    EXPECT_EQ(values[0], 10);
    EXPECT_EQ(values[98], 990);
    EXPECT_EQ(values[99], 1000);
    // The tick after a full bar gives 10, not 0: resetting and stepping happen in the same tick,
    // with one redraw.
    EXPECT_EQ(values[100], 10);
    EXPECT_EQ(values[101], 20);
}

TEST_F(Shell, PathLabelDoubleClickShowsThePanelThroughTheWaitWindow) {
    auto& main = start();
    ui.hover(main.Label34);
    EXPECT_EQ(main.Label34.caption(), "Path Bank");
    // The bytes run blue, green, red from the top: 80 is blue, C0 green and FF red, which makes an
    // orange.
    EXPECT_EQ(main.Label34.backColor(), 0x0080C0FFu);
    ui.dblClick(main.Label34);
    EXPECT_EQ(main.frm, shell::WaitTarget::PathPanel);
    // The double click only sets the code and opens the wait window; the panel appears when that
    // window's timer has run.
    EXPECT_FALSE(main.Frame1.visible());
    ui.advance(10);
    EXPECT_TRUE(main.Frame1.visible());
    EXPECT_TRUE(main.txtpathnamebank1.shown());
    // The box shows the path without the drive root, in the same form in which the ID record keeps
    // it.
    EXPECT_EQ(main.txtpathnamebank1.text(), "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb");
    // Moving onto the form itself is what ends the hover and restores the label.
    ui.hover(main);
    EXPECT_EQ(main.Label34.caption(), "");
    EXPECT_EQ(main.Label34.backColor(), rgb(255, 255, 255));
}

TEST_F(Shell, SettingsButtonOpensTheStationSettings) {
    auto& main = start();
    // Opened by hand first, since otherwise the check that the button closes the panel would pass
    // without the button doing anything.
    ui.run([&] { main.Frame1.setVisible(true); });
    ui.click(main.Command10);
    EXPECT_EQ(main.frm, shell::WaitTarget::StationSettings);
    EXPECT_FALSE(main.Frame1.visible());
    ui.advance(10);
    EXPECT_TRUE(app.form<shell::FrmOption>().visible());
    EXPECT_TRUE(main.visible());
}

// ---------------------------------------------------------------- path panel

class OpenBank : public Shell {
protected:
    // Goes the user's way, by double click and wait window, so the panel is open and its path box
    // filled before a test uses cmdOpen.
    shell::FrmMain& openPanel() {
        auto& main = start();
        ui.dblClick(main.Label34);
        ui.advance(10);
        return main;
    }
};

TEST_F(OpenBank, StoresTheChosenFileBelowTheDriveRoot) {
    auto& main = openPanel();
    // The answer is queued before the click because the chooser is asked during it. The file is
    // given with forward slashes and the full drive root; what gets stored has backslashes and
    // starts at MORVAK.
    host.chooseNextFile(run.drive + "MORVAK/BANK/OIII/ACCESS/Other.mdb");
    ui.click(main.cmdOpen);
    EXPECT_EQ(main.txtpathnamebank1.text(), "MORVAK\\BANK\\OIII\\ACCESS\\Other.mdb");
    EXPECT_EQ(stored(idFile(), "ID", "TXTPathNameBank1"), "MORVAK\\BANK\\OIII\\ACCESS\\Other.mdb");
    // A successful choice closes the panel, whereas a cancelled or refused one leaves it open for
    // another try.
    EXPECT_FALSE(main.Frame1.visible());
}

TEST_F(OpenBank, ClosedWithoutAChoiceChangesNothing) {
    auto& main = openPanel();
    // nullopt stands for a chooser closed without a file. Box and record must both keep the old
    // path, as an empty one written here would lose the database.
    host.chooseNextFile(std::nullopt);
    ui.click(main.cmdOpen);
    EXPECT_EQ(main.txtpathnamebank1.text(), "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb");
    EXPECT_EQ(stored(idFile(), "ID", "TXTPathNameBank1"), "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb");
    EXPECT_TRUE(main.Frame1.visible());
}

TEST_F(OpenBank, AFileOutsideTheDriveIsReportedAndNothingStored) {
    auto& main = openPanel();
    host.chooseNextFile("/elsewhere/Kashf.mdb");
    std::string shownText;
    // The error dialog is modal and runs inside the click below, so what reads its text and
    // presses its button has to be registered beforehand.
    host.onNextModal([&](Form& f) {
        auto& err = dynamic_cast<shell::FrmERR&>(f);
        shownText = err.Label1.caption();
        ui.click(err.Command1);
    });
    ui.click(main.cmdOpen);
    EXPECT_EQ(shownText, shell::msg::databaseOutsideDrive(main.Drive));
    EXPECT_EQ(stored(idFile(), "ID", "TXTPathNameBank1"), "MORVAK\\BANK\\OIII\\ACCESS\\Kashf.mdb");
    EXPECT_TRUE(main.Frame1.visible());
}

// ---------------------------------------------------------------- other commands

TEST_F(Shell, PastHoursButtonOpensTheEditorAndMinimises) {
    // Written before the start, so that the windows find the values when they load the record.
    store(run.programPath("\\bank\\access\\PAST.mdb"), "Past", "T00", "12.4");
    store(run.programPath("\\bank\\access\\PAST.mdb"), "Past", "txtutcpast", "21");
    auto& main = start();
    ui.click(main.Command4);
    auto& wp = app.form<pasthours::FrmWP>();
    EXPECT_TRUE(wp.visible());
    EXPECT_EQ(main.windowState(), platform::forms::WindowState::Minimized);
    // Minimised is not hidden: the main window still counts as visible, unlike after Run, which
    // hides it.
    EXPECT_TRUE(main.visible());
    EXPECT_EQ(wp.Text1.text(), "12.4");
    EXPECT_EQ(wp.Text25.text(), "21");
    // The editor opens with the cursor in the hour box, not in the first temperature box.
    EXPECT_EQ(ui.focused(), &wp.Text25);
}

TEST_F(Shell, HelpTwiceGivesOneWindowAndBackReturns) {
    auto& main = start();
    ui.click(main.Command9);
    // The second click comes while the help window is open and must reuse it; the log would show a
    // second opening.
    ui.click(main.Command9);
    EXPECT_EQ(count(host.windowsShown(), "FrmHelp"), 1);
    auto& help = app.form<shell::FrmHelp>();
    EXPECT_EQ(help.caption(), shell::msg::kTitleHelp);
    EXPECT_FALSE(help.Text1.text().empty());
    ui.hover(help.Command1);
    EXPECT_EQ(help.Shape1.fillColor(), kGreen);
    ui.hover(help);
    // The button's frame goes back to grey once the pointer is over the form and no longer over
    // the button.
    EXPECT_EQ(help.Shape1.fillColor(), kGrey);
    ui.click(help.Command1);
    EXPECT_EQ(app.peek<shell::FrmHelp>(), nullptr);
    EXPECT_EQ(app.activeForm(), &main);
}

TEST_F(Shell, AboutLabelShowsTheAboutWindowModally) {
    auto& main = start();
    // Becomes true only if a modal window named frmAbout opens during the click, so an About
    // window shown modeless would fail the test.
    bool modal = false;
    host.onNextModal([&](Form& f) {
        modal = f.name() == "frmAbout";
        ui.click(dynamic_cast<shell::frmAbout&>(f).cmdOK);
    });
    ui.click(main.Label43);
    EXPECT_TRUE(modal);
    EXPECT_EQ(app.peek<shell::frmAbout>(), nullptr);
    EXPECT_TRUE(main.visible());
    EXPECT_TRUE(host.messages().empty());  // the instance test does not refuse this copy
}

TEST_F(Shell, ProvinceListTogglesAndItsChoiceIsStored) {
    auto& main = start();
    EXPECT_FALSE(main.ComboOstan.visible());
    ui.click(main.Command1);
    EXPECT_TRUE(main.ComboOstan.visible());
    EXPECT_EQ(main.ComboOstan.listCount(), 30);
    ui.pick(main.ComboOstan, "TEHRAN");
    EXPECT_EQ(main.LabOstan.caption(), "TEHRAN");
    // Picking an entry stores it but leaves the list open; only a further click on the button
    // closes it.
    EXPECT_TRUE(main.ComboOstan.visible());
    EXPECT_EQ(stored(run.programPath("\\Bank\\Access\\SelectOstan.MDB"), "NameOstan", "NameOstan"), "TEHRAN");
    ui.click(main.Command1);
    EXPECT_FALSE(main.ComboOstan.visible());
}

TEST_F(Shell, MinimiseAndExit) {
    auto& main = start();
    ui.click(main.Command12);
    EXPECT_EQ(main.windowState(), platform::forms::WindowState::Minimized);
    ui.click(main.CmdEnd);
    EXPECT_TRUE(app.ended());
    EXPECT_TRUE(host.quitCalled);
}

TEST_F(Shell, HoverLightsOneFrame) {
    auto& main = start();
    // This frame is lit right after the start, before any hover, so the first pass of the loop
    // also proves that it goes out.
    EXPECT_EQ(main.Shape2.fillColor(), kGreen);
    struct {
        Control* over;
        Shape* lit;
    } cases[] = {{&main.Command10, &main.Shape1}, {&main.Command4, &main.Shape3},
                 {&main.Command1, &main.Shape4},  {&main.Command9, &main.Shape5},
                 {&main.CmdEnd, &main.Shape6},    {&main.LabColor, &main.Shape8}};
    Shape* all[] = {&main.Shape1, &main.Shape2, &main.Shape3, &main.Shape4,
                    &main.Shape5, &main.Shape6, &main.Shape8};
    // The pointer moves straight from one control to the next without touching the form between
    // them, so each control has to put out the frame lit before it.
    for (auto& c : cases) {
        ui.hover(*c.over);
        for (Shape* s : all)
            EXPECT_EQ(s->fillColor(), s == c.lit ? kGreen : kGrey) << c.over->name() << " " << s->name();
    }
    ui.hover(main);
    for (Shape* s : all) EXPECT_EQ(s->fillColor(), kGrey) << s->name();
}

// ---------------------------------------------------------------- pointer digit check

struct DigitCase {
    const char* text;
    bool accepted;
};

void PrintTo(const DigitCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class PointerDigits : public Shell, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(PointerDigits, RefusesAllButOneToThreeDigits) {
    auto& main = start();
    std::string caption;
    // Only a refused text raises the modal dialog, so an answer is prepared just for those cases.
    // Without one, nothing in the test would press the dialog's button.
    if (!GetParam().accepted)
        host.onNextModal([&](Form& f) {
            auto& err = dynamic_cast<shell::FrmERR&>(f);
            caption = err.Label1.caption();
            ui.click(err.Command1);
        });
    // Setting the text runs the box's change handling, which is where the check sits; no key press
    // or button is needed.
    ui.run([&] { main.Text1.setText(GetParam().text); });
    EXPECT_TRUE(host.scriptDone());
    if (GetParam().accepted) {
        EXPECT_EQ(main.Text1.text(), GetParam().text);
        EXPECT_EQ(app.peek<shell::FrmERR>(), nullptr);
    } else {
        // caption is filled in only by the dialog's handler, so a refusal without a message fails
        // here.
        EXPECT_EQ(caption, "     مــقدار داده را چــك نمـائيـــد");
        EXPECT_EQ(main.Text1.text(), "");
        // The refused text must reach neither the box nor the pointer field of the ID record.
        EXPECT_EQ(stored(idFile(), "ID", "ID"), "");
    }
}

// An empty box is accepted although it holds no digit, since clearing it is not an error. "1234"
// is one digit too long, "-1" and "1.5" are numbers but not made of digits alone, and the last
// case is a Persian digit: only 0 to 9 in ASCII pass.
INSTANTIATE_TEST_SUITE_P(Texts, PointerDigits,
                         ::testing::Values(DigitCase{"12", true}, DigitCase{"7", true},
                                           DigitCase{"999", true}, DigitCase{"", true},
                                           DigitCase{"1234", false}, DigitCase{"1a", false},
                                           DigitCase{"-1", false}, DigitCase{"1.5", false},
                                           DigitCase{"۱", false}));

// ---------------------------------------------------------------- colours

TEST_F(Shell, StoredColourPaintsAllTargetsAtTheFirstActivation) {
    // Stored before the start, because the first activation is what reads it and paints.
    store(run.programPath("\\Bank\\Access\\BackColor.MDB"), "N_BackColor", "N_BackColor", "255");
    auto& main = start();
    const Color red = rgb(255, 0, 0);
    EXPECT_EQ(main.backColor(), red);
    EXPECT_EQ(main.Frame3.backColor(), red);
    auto& d = app.form<archive::FrmDisplayKashf>();
    EXPECT_EQ(d.backColor(), red);
    // Each frame has a back colour of its own and does not follow its window's, so the frames are
    // checked one by one. A frame the painting leaves out would stand out as a patch in the old
    // colour.
    for (Frame* f : {&d.Frame1, &d.Frame2, &d.Frame3, &d.Frame5, &d.Frame6, &d.Frame8, &d.Frame9, &d.Frame10,
                     &d.Frame11, &d.Frame12, &d.Frame13, &d.Frame14, &d.Frame15, &d.Frame16, &d.Frame17})
        EXPECT_EQ(f->backColor(), red) << "archive " << f->name();
    auto& k = app.form<observation::FrmKashf>();
    EXPECT_EQ(k.backColor(), red);
    for (Frame* f :
         {&k.Frameh1, &k.Frameh2, &k.Frameh3, &k.Frameh4, &k.Frameh5,   &k.Frame1,    &k.Frame2,   &k.Frame3,
          &k.Frame5,  &k.Frame6,  &k.Frame8,  &k.Frame9,  &k.Frame10,   &k.Frame11,   &k.Frame12,  &k.Frame13,
          &k.Frame14, &k.Frame15, &k.Frame16, &k.Frame17, &k.Framesyn1, &k.Framesyn2, &k.Framesyn3})
        EXPECT_EQ(f->backColor(), red) << "entry " << f->name();
}

// Calls ApplyBackColor directly, without an activation, and looks at one target in each of the
// three windows. The empty text comes last and must paint black, not keep the colour of the case
// before.
TEST_F(Shell, ApplyBackColorReadsTheBoxAsTheToolkitDid) {
    auto& main = start();
    struct {
        const char* text;
        Color colour;
    } cases[] = {{"&H00C0C0C0&", 12632256u}, {"16777215", rgb(255, 255, 255)}, {"12.5", 12u}, {"", 0u}};
    for (auto& c : cases) {
        ui.run([&] {
            main.TxtBackColor.setText(c.text);
            shell::ApplyBackColor(app);
        });
        EXPECT_EQ(main.backColor(), c.colour) << c.text;
        EXPECT_EQ(app.form<archive::FrmDisplayKashf>().Frame17.backColor(), c.colour) << c.text;
        EXPECT_EQ(app.form<observation::FrmKashf>().Framesyn3.backColor(), c.colour) << c.text;
    }
}

TEST_F(Shell, AColourOutOfRangeIsPaintedGreyAndTheActivationGoesOn) {
    auto& main = start();
    // Setting the box paints nothing by itself; the colour is read at the next activation, which
    // the two clicks below bring about.
    ui.run([&] { main.TxtBackColor.setText("99999999999"); });
    ui.click(main.Command9);                        // leave ...
    ui.click(app.form<shell::FrmHelp>().Command1);  // ... and come back
    EXPECT_EQ(main.backColor(), kGrey);
    EXPECT_EQ(main.Frame3.backColor(), kGrey);
    // The colour falls back quietly: no message dialog may appear, since it would stand in the way
    // each time the window is activated.
    EXPECT_EQ(app.peek<shell::FrmERR>(), nullptr);
}

TEST_F(Shell, ColourChooser) {
    auto& main = start();
    const Color blue = rgb(0, 0, 255);
    host.chooseNextColor(blue);
    ui.click(main.LabColor);
    EXPECT_EQ(main.backColor(), blue);
    EXPECT_EQ(main.Frame3.backColor(), blue);
    // Blue is the high byte, so full blue is 255 * 65536 = 16711680. The box and the record hold
    // it as plain decimal text, which the next activation can read back.
    EXPECT_EQ(main.TxtBackColor.text(), "16711680");
    EXPECT_EQ(stored(run.programPath("\\Bank\\Access\\BackColor.MDB"), "N_BackColor", "N_BackColor"),
              "16711680");
    // The archive takes it at the next "Run".
    ui.click(main.Command2);
    EXPECT_EQ(app.form<archive::FrmDisplayKashf>().backColor(), blue);

    host.chooseNextColor(std::nullopt);  // closed without a choice
    // Run leads away from the main window, so it is brought back before its colour label is
    // clicked again.
    ui.run([&] { main.show(); });
    ui.click(main.LabColor);
    EXPECT_EQ(main.backColor(), blue);
    EXPECT_EQ(main.TxtBackColor.text(), "16711680");
}

}  // namespace
}  // namespace shelltest
