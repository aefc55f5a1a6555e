// The past-hours editor driven as an observer drives it, from the main window to the end
// of the program, on the scripted host.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "pasthours/FrmWP.h"
#include "pasthours/messages.h"
#include "platform/db/RecordSource.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/frmAbout.h"
#include "shell/messages.h"
#include "support/TestDrive.h"

namespace {

using namespace platform::forms;
using namespace platform::forms::testing;
using pasthours::FrmWP;
using platform::db::RecordSource;
namespace msg = pasthours::msg;

// The background of the box that has the focus; a box that has been left must be back to white.
constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kWhite = rgb(255, 255, 255);

using Fields = std::map<std::string, std::string>;

// Both record helpers take the path from here, so what a test prepares and what it reads back are
// in the same database.
std::string pastFile(const testsupport::ScriptedRun& run) {
    return run.programPath("\\bank\\access\\PAST.mdb");
}

// Writes the named fields into the record, past the editor and its checks, which is how a test
// gets values such as "5a" into it. It has to run before the editor is opened, because the boxes
// are filled from the record at that time.
void store(const testsupport::ScriptedRun& run, const Fields& fields) {
    RecordSource rs(pastFile(run), "Past");
    for (const auto& [field, value] : fields) rs.setField(field, value);
    rs.update();
    rs.close();
}

// Opens the table anew for each call, so the answer comes from the database and not from a box. It
// can therefore be asked while the editor is open and after the program has ended.
std::string stored(const testsupport::ScriptedRun& run, const std::string& field) {
    RecordSource rs(pastFile(run), "Past");
    return rs.field(field);
}

// The program's start (About, then its OK) and the main window's "Seting Of Past Weather".
shell::FrmMain& start(testsupport::ScriptedRun& run) {
    // The About window is shown by code and not by an observer's press, so the call is wrapped in
    // ui.run; its OK is then a real click and leads on to the main window.
    run.ui.run([&] { run.app.form<shell::frmAbout>().show(); });
    run.ui.click(run.app.form<shell::frmAbout>().cmdOK);
    return run.app.form<shell::FrmMain>();
}
// Goes through the main window's button so that the editor is reached the way an observer reaches
// it, with the main window minimized behind it.
FrmWP& open(testsupport::ScriptedRun& run) {
    run.ui.click(start(run).Command4);
    return run.app.form<FrmWP>();
}

// A new fixture is made for each test, so each one starts with its own program run and no window
// or focus is carried over.
class PastHoursEditor : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    // These references point into run, which must stay declared above them, since members are
    // initialized in the order of declaration.
    ScriptedHost& host = run.host;
    App& app = run.app;
    Ui& ui = run.ui;

    // The leading colons are needed: inside the class the plain name means the member itself,
    // which hides the free function of the same name.
    void store(const Fields& fields) { ::store(run, fields); }
    std::string stored(const std::string& field) { return ::stored(run, field); }
    FrmWP& open() { return ::open(run); }

    // The message dialog is open, modeless, with this text.
    void expectRefusal(const std::string& text) {
        // peek gives null when the dialog is not loaded. The ASSERT then leaves this helper only;
        // the calling test goes on to its next step.
        shell::FrmERR* err = app.peek<shell::FrmERR>();
        ASSERT_NE(err, nullptr);
        EXPECT_TRUE(err->visible());
        // This separates a refusal from the closing notice, which uses the same window but is
        // modal and is handled by expectModalDialog.
        EXPECT_FALSE(err->modal());
        EXPECT_EQ(err->Label1.caption(), text);
    }
    void expectNoDialog() {
        shell::FrmERR* err = app.peek<shell::FrmERR>();
        // A dialog that was never loaded and one that is hidden both count as none. The caption is
        // read only if the expectation fails, and it can fail only with a loaded dialog, so the
        // null pointer is not followed.
        EXPECT_TRUE(!err || !err->visible()) << err->Label1.caption();
    }
    void closeDialog() { ui.click(app.form<shell::FrmERR>().Command1); }
    // The next modal window is the dialog with this text; its Ok closes it.
    void expectModalDialog(const std::string& text, std::function<void()> inside = {}) {
        // The handler must be queued before the press that brings the dialog up, because that
        // press does not return until the modal dialog is closed. The text and the inner step are
        // captured by value, since the handler runs after this helper has returned.
        host.onNextModal([this, text, inside](Form& w) {
            // The name is checked before the cast; with another window the handler stops here and
            // does not treat it as the dialog.
            ASSERT_EQ(w.name(), "FrmERR");
            auto& err = static_cast<shell::FrmERR&>(w);
            EXPECT_EQ(err.Label1.caption(), text);
            // Runs while the notice is still up, so a test can look at the state the observer is
            // told about.
            if (inside) inside();
            ui.click(err.Command1);
        });
    }
    // A paste: the selection replaced by the whole text in one change.
    void paste(TextBox& b, const std::string& text) {
        // The typing check sees the finished text once and not each character. A pasted "-12" can
        // so stand in a rainfall box, where a typed "-" is refused at the first key.
        ui.run([&] { b.setSelText(text); });
    }
};

// ---------------------------------------------------------------- window and Enter chain

TEST_F(PastHoursEditor, EnterWalksEveryBoxToSaveExitWhichStoresAndEnds) {
    // The boxes run in three rows of eight, three hours apart: T00 is in Text1, RAIN00 in Text9,
    // RAIN21 in Text16 and QFE21B in Text24. The hour box is Text25, and the walk begins there.
    store({{"T00", "12.4"}, {"RAIN00", "TR"}, {"RAIN21", "0.4"}, {"QFE21B", "1002.3"}, {"txtutcpast", "21"}});
    auto& main = start(run);
    ui.click(main.Command4);
    auto& wp = app.form<FrmWP>();
    EXPECT_EQ(main.windowState(), platform::forms::WindowState::Minimized);
    EXPECT_EQ(ui.focused(), &wp.Text25);
    EXPECT_EQ(wp.Text25.backColor(), kGreen);
    EXPECT_EQ(wp.Text25.text(), "21");  // the hour box is edited in place

    for (int k = 1; k <= 24; ++k) {
        // Enter with Shift moves the focus the same way.
        ui.press(keys::Return, k % 2 ? 0 : keys::ShiftMask);
        // Fatal, because the colour and selection checks below mean nothing once the walk is off
        // by one box.
        ASSERT_EQ(ui.focused(), &wp.box(k)) << k;
        EXPECT_EQ(wp.box(k).backColor(), kGreen) << k;
        EXPECT_EQ(wp.box(k).selText(), wp.box(k).text()) << k;
        // The box just left must be white again. For the first step that is box 25, the hour box;
        // for k = 2 it is box 1, and so on.
        EXPECT_EQ(wp.box(k > 1 ? k - 1 : 25).backColor(), kWhite) << k;
    }
    // Txt holds the value that the entered box came with, here that of Text24.
    EXPECT_EQ(wp.Txt.text(), "1002.3");
    // From the last box Enter only moves to the button. The program must still be running after
    // this press; the next Enter is the one that saves.
    ui.enter();
    EXPECT_EQ(ui.focused(), &wp.Command1);
    // Every box left untouched has its value back.
    EXPECT_EQ(wp.Text1.text(), "12.4");
    EXPECT_EQ(wp.Text9.text(), "TR");
    EXPECT_EQ(wp.Text16.text(), "0.4");
    EXPECT_EQ(wp.Text24.text(), "1002.3");
    EXPECT_EQ(wp.Text25.text(), "21");
    expectNoDialog();
    EXPECT_FALSE(app.ended());

    expectModalDialog(msg::kSavedRestart);
    ui.enter();
    EXPECT_TRUE(app.ended());
    // Without this the test would also pass if the program ended and the queued notice had never
    // come up.
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(app.peek<FrmWP>(), nullptr);
    EXPECT_EQ(stored("T00"), "12.4");
    EXPECT_EQ(stored("RAIN00"), "TR");
    EXPECT_EQ(stored("QFE21B"), "1002.3");
    EXPECT_EQ(stored("txtutcpast"), "21");
}

TEST_F(PastHoursEditor, EscClosesWithoutStoringAndTheProgramGoesOn) {
    // The walk with Esc needs a stored hour, so that Enter can leave the hour box and the typing
    // below lands in Text1.
    store({{"T00", "12.4"}, {"txtutcpast", "21"}});
    auto& main = start(run);
    ui.click(main.Command4);
    ASSERT_TRUE(app.form<FrmWP>().visible());
    ui.enter();
    ui.type("15.0");
    // Esc is pressed in the middle of an edit, with "15.0" still in the box and the box not yet
    // left.
    ui.escape();
    EXPECT_EQ(app.peek<FrmWP>(), nullptr);
    EXPECT_FALSE(app.ended());
    EXPECT_TRUE(main.visible());
    EXPECT_EQ(main.windowState(), platform::forms::WindowState::Normal);
    EXPECT_EQ(stored("T00"), "12.4");
    EXPECT_TRUE(host.messages().empty());
    expectNoDialog();
    // Opened again, it shows what is stored.
    ui.click(main.Command4);
    // The editor was unloaded, so this is a new one filled from the record: "12.4" and not the
    // abandoned "15.0".
    EXPECT_EQ(app.form<FrmWP>().Text1.text(), "12.4");
}

// The two keys follow different orders. From Text8 Tab goes to the button, while Enter goes on to
// the rainfall row.
TEST_F(PastHoursEditor, TabVisitsSaveExitAfterTheTemperatureRowEnterDoesNot) {
    auto& wp = open();
    ui.focus(wp.Text8);
    ui.tab();
    EXPECT_EQ(ui.focused(), &wp.Command1);
    ui.focus(wp.Text8);
    ui.enter();
    EXPECT_EQ(ui.focused(), &wp.Text9);
    EXPECT_FALSE(app.ended());  // Enter in a box never presses "Save Exit"
}

// ---------------------------------------------------------------- focus and restore

TEST_F(PastHoursEditor, EnteredBoxIsGreenShowsItsValueSelectedAndGetsItBackWhenLeftEmpty) {
    // T03 is shown in Text2, RAIN03 in Text10 and RAIN06 in Text11; the empty RAIN03 is there for
    // the last step, where nothing can be given back.
    store({{"T03", "12.4"}, {"RAIN03", ""}, {"RAIN06", "2.5"}, {"txtutcpast", "21"}});
    auto& wp = open();
    // The hour box too: the observer sees the hour, and typed figures replace it.
    EXPECT_EQ(wp.Text25.selText(), "21");

    // However the focus arrives, the value stands, whole and selected.
    const std::function<void()> arrivals[] = {
        [&] { ui.focus(wp.Text11); },
        [&] { ui.click(wp.Text11); },
        [&] { ui.focus(wp.Text10), ui.tab(); },
        [&] { ui.focus(wp.Text10), ui.enter(); },
    };
    for (const auto& arrive : arrivals) {
        // Takes the focus away first, so that each arrival is a real entry into Text11 and not a
        // leftover from the round before.
        ui.focus(wp.Text1);
        arrive();
        ASSERT_EQ(ui.focused(), &wp.Text11);
        EXPECT_EQ(wp.Text11.backColor(), kGreen);
        EXPECT_EQ(wp.Text11.text(), "2.5");
        EXPECT_EQ(wp.Text11.selStart(), 0);
        // Start 0 and length 3 cover the whole of "2.5", so the next key replaces it.
        EXPECT_EQ(wp.Text11.selLength(), 3);
    }

    ui.focus(wp.Text2);
    EXPECT_EQ(wp.Text2.backColor(), kGreen);
    EXPECT_EQ(wp.Text2.selText(), "12.4");
    // The earlier value is kept aside on entry; it is what the box gets back when it is left
    // empty.
    EXPECT_EQ(wp.Txt.text(), "12.4");
    ui.enter();
    EXPECT_EQ(wp.Text2.backColor(), kWhite);
    EXPECT_EQ(wp.Text2.text(), "12.4");

    // What is typed replaces the value.
    ui.type(wp.Text2, "9");
    EXPECT_EQ(wp.Text2.text(), "9");
    // Typed and erased again: the old value comes back.
    ui.backspace();
    // The backspace removed the only character, so the box is left empty and the value it was
    // entered with returns.
    ui.enter();
    EXPECT_EQ(wp.Text2.text(), "12.4");

    // A new value stays.
    ui.type(wp.Text2, "13.0");
    ui.enter();
    EXPECT_EQ(wp.Text2.text(), "13.0");
    // Typed in Persian figures with the Persian decimal separator: the same value.
    ui.type(wp.Text2, "۱۳٫۰");
    // The figures and the separator are turned into their plain forms, so the box ends with "13.0"
    // and not with the Persian text.
    ui.enter();
    EXPECT_EQ(wp.Text2.text(), "13.0");

    // An empty field stays empty.
    ui.focus(wp.Text10);
    ui.enter();
    EXPECT_EQ(wp.Text10.text(), "");
    // Also covers the steps above: the Persian entry equals the value before it, so only a missing
    // dialog shows that it was accepted and not refused and given back.
    expectNoDialog();
}

// ---------------------------------------------------------------- refusals

TEST_F(PastHoursEditor, RefusedKeystrokeShowsTheRowMessageAndKeepsTheStoredValue) {
    store({{"T06", "8.5"}, {"RAIN09", "2"}, {"QFE09B", "856.4"}});
    auto& wp = open();
    // Text20 comes twice, so the second round also shows that the first refusal did no harm to the
    // earlier value.
    const struct {
        TextBox& box;
        const char* keys;
        const char* message;
        const char* storedValue;
    } cases[] = {
        {wp.Text3, "5a", msg::kTemperatureCheck, "8.5"},
        {wp.Text12, "-", msg::kRainfallCheck, "2"},
        {wp.Text20, "-", msg::kPressureCheck, "856.4"},
        {wp.Text20, "987/", msg::kPressureCheck, "856.4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.name() + " «" + c.keys + "»");
        // In "5a" the "5" stands and the "a" is refused. The refusal empties the whole box and
        // does not just drop the last character.
        ui.type(c.box, c.keys);
        expectRefusal(c.message);
        EXPECT_EQ(c.box.text(), "");
        // While the dialog is in front, the editor's own active control is asked for; once the
        // dialog is closed, the keyboard focus itself must be back in the box.
        EXPECT_EQ(wp.activeControl(), &c.box);
        closeDialog();
        EXPECT_EQ(ui.focused(), &c.box);
        ui.enter();
        EXPECT_EQ(c.box.text(), c.storedValue);
        expectNoDialog();
    }
}

TEST_F(PastHoursEditor, LeaveCheckRefusesAndTheEmptiedBoxGivesBackItsEarlierValue) {
    store({{"T03", "10.2"}, {"T12", "7.1"}, {"RAIN06", "1.5"}, {"QFE03B", "856.4"}});
    auto& wp = open();
    // Each of these texts is one that the typing check lets stand in its row, so the refusal can
    // only come from leaving the box.
    const struct {
        TextBox& box;
        const char* pasted;
        const char* message;
        const char* storedValue;
    } cases[] = {
        {wp.Text2, "-", msg::kValueCheck, "10.2"},       // a lone minus is no temperature
        {wp.Text5, "1-23", msg::kValueCheck, "7.1"},     // the whole text is judged
        {wp.Text5, "a1..", msg::kValueCheck, "7.1"},     //
        {wp.Text11, "-12", msg::kRainfallCheck, "1.5"},  // no negative rainfall, also pasted
        {wp.Text18, "/", msg::kValueCheck, "856.4"},    {wp.Text18, "-10", msg::kValueCheck, "856.4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.name() + " «" + c.pasted + "»");
        // Entering the box selects its value, so the paste replaces it and is not added to it.
        ui.focus(c.box);
        paste(c.box, c.pasted);
        ASSERT_EQ(c.box.text(), c.pasted);  // the typing check lets it stand
        // The first Enter runs the leave check, which refuses and holds the focus. The second one,
        // after the dialog is closed, leaves an empty box: that is allowed, restores the earlier
        // value and moves on.
        ui.enter();
        expectRefusal(c.message);
        EXPECT_EQ(wp.activeControl(), &c.box);
        EXPECT_EQ(c.box.text(), "");
        EXPECT_EQ(c.box.backColor(), kGreen);
        closeDialog();
        ui.enter();
        EXPECT_EQ(c.box.text(), c.storedValue);
        EXPECT_NE(ui.focused(), &c.box);
        expectNoDialog();
    }
}

// A refusal is read before anything else: the next box clicked behind it brings it to the
// front, the refused box keeping the focus; once it is closed the observer goes on, and the box
// left empty gets its earlier value back.
TEST_F(PastHoursEditor, ARefusalIsReadBeforeTheNextBoxAndTheBoxKeepsItsEarlierValue) {
    store({{"T06", "8.5"}, {"T09", "3.0"}});
    auto& wp = open();
    ui.type(wp.Text3, "5a");
    expectRefusal(msg::kTemperatureCheck);
    // Tried with the refusal still open: the focus must not reach Text4, and Text3 must stay
    // empty, since it has not been left.
    ui.focus(wp.Text4);
    EXPECT_EQ(app.activeForm(), app.peek<shell::FrmERR>());
    EXPECT_EQ(wp.activeControl(), &wp.Text3);
    EXPECT_EQ(wp.Text3.text(), "");
    closeDialog();
    ui.focus(wp.Text4);
    EXPECT_EQ(wp.Text3.text(), "8.5");
    // The same course for the other kind of refusal: "/" stands while typing in the temperature
    // row and is refused only by the Enter that follows.
    ui.type(wp.Text4, "/");
    ui.enter();
    expectRefusal(msg::kValueCheck);
    EXPECT_EQ(app.activeForm(), app.peek<shell::FrmERR>());
    EXPECT_EQ(wp.activeControl(), &wp.Text4);
    EXPECT_EQ(wp.Text4.backColor(), kGreen);
    closeDialog();
    ui.enter();
    EXPECT_EQ(wp.Text4.text(), "3.0");
    EXPECT_EQ(ui.focused(), &wp.Text5);
}

TEST_F(PastHoursEditor, StoredValueTheLeaveCheckRefusesEndsEmptyWithoutTrappingTheObserver) {
    // Both values pass the typing check and so are shown when the editor opens, but neither may be
    // left in its row: "/" is no temperature and "TR" no pressure.
    store({{"T06", "/"}, {"QFE00B", "TR"}});
    auto& wp = open();
    for (TextBox* b : {&wp.Text3, &wp.Text17}) {
        SCOPED_TRACE(b->name());
        ui.focus(*b);
        ui.enter();
        expectRefusal(msg::kValueCheck);
        closeDialog();
        // The refused value must not be given back here. If it were, each Enter would refuse it
        // again and the observer could never get out of the box.
        ui.enter();
        EXPECT_EQ(b->text(), "");
        EXPECT_NE(ui.focused(), b);
        expectNoDialog();
    }
}

TEST_F(PastHoursEditor, RainfallKeepsTraceAndNotObservedWhenLeft) {
    auto& wp = open();
    // The "t" already becomes "TR"; the "4" after it changes nothing.
    ui.type(wp.Text9, "t4");
    EXPECT_EQ(wp.Text9.text(), "TR");
    ui.enter();
    ui.type(wp.Text10, "/");
    ui.enter();
    // Looked at again after both boxes have been left, so that the leave check has had its turn on
    // each.
    EXPECT_EQ(wp.Text9.text(), "TR");
    EXPECT_EQ(wp.Text10.text(), "/");
    expectNoDialog();
}

TEST_F(PastHoursEditor, LastPressureRefusedOnTheWayToSaveExitKeepsItsValueAndSavesNothing) {
    store({{"QFE21B", "1002.3"}});
    auto& wp = open();
    ui.type(wp.Text24, "/");
    ui.enter();
    expectRefusal(msg::kValueCheck);
    EXPECT_EQ(wp.activeControl(), &wp.Text24);
    EXPECT_EQ(wp.Text24.text(), "");
    closeDialog();
    // The emptied box gets its value back and the focus goes to the button, but this Enter must
    // not press it as well.
    ui.enter();
    EXPECT_EQ(wp.Text24.text(), "1002.3");
    EXPECT_EQ(ui.focused(), &wp.Command1);
    EXPECT_FALSE(app.ended());
}

// ---------------------------------------------------------------- hour box

TEST_F(PastHoursEditor, HourBoxKeepsOnlyWhatLeadsToASynopticHour) {
    auto& wp = open();
    const struct {
        const char* keys;
        const char* shown;
    } cases[] = {
        {"1", "1"}, {"12", "12"}, {"24", "00"}, {"21", "21"}, {"01", ""},   {"13", ""},
        {"22", ""}, {"3", ""},    {"a", ""},    {"-", ""},    {"15", "15"},
    };
    for (const auto& c : cases) {
        // Cleared by code between the cases, so that no figure of the last one joins the next.
        ui.run([&] { wp.Text25.setText(""); });
        // The keys come one at a time. For "13" the "1" stands and the "3" then empties the box;
        // for "24" the "2" stands and the "4" makes it "00".
        ui.type(wp.Text25, c.keys);
        EXPECT_EQ(wp.Text25.text(), c.shown) << c.keys;
    }
    // No third character.
    ui.type(wp.Text25, "0");
    // The box still holds "15" from the last case. The third key is ignored and does not empty the
    // box, as the hour rule would for a text of three characters.
    EXPECT_EQ(wp.Text25.text(), "15");
    expectNoDialog();
}

TEST_F(PastHoursEditor, StoredHourIsShownAsTheBoxKeepsIt) {
    const struct {
        const char* storedHour;
        const char* shown;
    } cases[] = {{"24", "00"}, {"6", ""}, {"18", "18"}};
    for (const auto& c : cases) {
        // A program run of its own for each case, because the hour is read when the editor opens.
        // The free functions are used since the members work on the fixture's run.
        testsupport::ScriptedRun r;
        ::store(r, {{"txtutcpast", c.storedHour}});
        EXPECT_EQ(::open(r).Text25.text(), c.shown) << c.storedHour;
    }
}

TEST_F(PastHoursEditor, PartialHourIsRefusedOnLeavingAndTheHourBeforeComesBack) {
    store({{"txtutcpast", "21"}});
    auto& wp = open();
    ui.selectAll(wp.Text25);
    // A "2" stands while typing, as 21 or 24 may follow; only leaving the box shows that it was
    // not finished.
    ui.type("2");
    ui.enter();
    expectRefusal(msg::kHourCheck);
    EXPECT_EQ(wp.activeControl(), &wp.Text25);
    EXPECT_EQ(wp.Text25.text(), "");
    closeDialog();
    ui.enter();
    EXPECT_EQ(wp.Text25.text(), "21");
    EXPECT_EQ(ui.focused(), &wp.Text1);
    EXPECT_EQ(wp.Text25.backColor(), kWhite);
}

TEST_F(PastHoursEditor, StoredPartialHourIsNeverStoredAgain) {
    store({{"txtutcpast", "2"}});
    auto& wp = open();
    EXPECT_EQ(wp.Text25.text(), "2");
    // The focus is in the hour box from the start, so this Enter leaves it with the stored "2"
    // untouched, and even so it is refused.
    ui.enter();
    expectRefusal(msg::kHourCheck);
    closeDialog();
    ui.enter();  // left empty again: nothing to give back
    EXPECT_EQ(wp.Text25.text(), "");
    EXPECT_EQ(ui.focused(), &wp.Text1);
    expectModalDialog(msg::kSavedRestart);
    ui.click(wp.Command1);
    EXPECT_TRUE(app.ended());
    // An empty hour is stored; the partial "2" from the record is gone and does not return by way
    // of the restore.
    EXPECT_EQ(stored("txtutcpast"), "");
}

TEST_F(PastHoursEditor, SaveExitRefusesAPartialHour) {
    store({{"txtutcpast", "21"}, {"T00", "12.4"}});
    auto& wp = open();
    // The focus is moved away first, so that the partial hour set next by code is not met by the
    // hour box's leave check. Save Exit has to find it by its own check.
    ui.focus(wp.Command1);
    ui.run([&] { wp.Text25.setText("1"); });
    ui.type(wp.Text1, "9");  // an edit that must not be stored
    ui.click(wp.Command1);
    expectRefusal(msg::kHourCheck);
    EXPECT_EQ(wp.activeControl(), &wp.Text25);
    EXPECT_FALSE(app.ended());
    // Nothing at all is written when the hour is refused: the valid edit in Text1 stays out of the
    // record too.
    EXPECT_EQ(stored("txtutcpast"), "21");
    EXPECT_EQ(stored("T00"), "12.4");
}

// ---------------------------------------------------------------- Save Exit

TEST_F(PastHoursEditor, SaveExitStoresWhatTheBoxesShow) {
    store({{"T00", "12.4"},
           {"T03", "5a"},
           {"RAIN00", "1"},
           {"QFE00B", "850.0"},
           {"QFE03B", "851.0"},
           {"txtutcpast", "18"}});
    auto& wp = open();
    // A stored text the typing check refuses is shown as an empty box, with the message.
    EXPECT_EQ(wp.Text2.text(), "");
    // The message comes from filling the boxes, before the observer has touched a key, and has to
    // be closed before he can go on.
    expectRefusal(msg::kTemperatureCheck);
    closeDialog();

    ui.selectAll(wp.Text25);
    ui.type("24");
    ui.type(wp.Text1, "-3.5");
    ui.type(wp.Text9, "t");
    ui.type(wp.Text17, "1013.2");
    ui.focus(wp.Text18);  // entered and left untouched by the click
    expectModalDialog(msg::kSavedRestart, [&] {
        // Told only once the record is written.
        EXPECT_EQ(stored("T00"), "-3.5");
    });
    ui.click(wp.Command1);
    EXPECT_TRUE(app.ended());
    EXPECT_TRUE(host.scriptDone());
    // What is stored is the result of each box's rule: "t" became "TR", "24" became "00", and the
    // refused "5a" is replaced by an empty field. QFE03B keeps "851.0" although its box was
    // entered.
    const Fields expected{{"T00", "-3.5"},      {"T03", ""},         {"T06", ""},         {"RAIN00", "TR"},
                          {"QFE00B", "1013.2"}, {"QFE03B", "851.0"}, {"txtutcpast", "00"}};
    for (const auto& [field, value] : expected) EXPECT_EQ(stored(field), value) << field;
}

// Save Exit clicked behind a refusal brings the refusal to the front and stores nothing; read
// and closed, Save Exit stores the box's earlier value and ends.
TEST_F(PastHoursEditor, SaveExitBehindARefusalWaitsUntilItIsRead) {
    store({{"T06", "8.5"}});
    auto& wp = open();
    ui.type(wp.Text3, "5a");
    expectRefusal(msg::kTemperatureCheck);
    ui.click(wp.Command1);
    EXPECT_FALSE(app.ended());
    EXPECT_EQ(app.activeForm(), app.peek<shell::FrmERR>());
    closeDialog();
    expectModalDialog(msg::kSavedRestart, [&] {
        // Counts the visible dialogs, so that the refusal read before is not still open beside the
        // closing notice.
        int open = 0;
        for (Form* f : app.loadedForms())
            if (f->name() == "FrmERR" && f->visible()) ++open;
        EXPECT_EQ(open, 1);
    });
    // The click takes the focus out of the empty Text3, which gives "8.5" back before the record
    // is written.
    ui.click(wp.Command1);
    EXPECT_TRUE(app.ended());
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(stored("T06"), "8.5");
}

TEST_F(PastHoursEditor, SaveExitClickedOutOfARefusedBoxSavesNothing) {
    store({{"T00", "12.4"}});
    auto& wp = open();
    // The slash stands while typing, so the refusal comes only from the click that takes the focus
    // out of the box, and that same click must then not save.
    ui.type(wp.Text1, "/");
    ui.click(wp.Command1);  // a modal confirmation here would fail the script
    expectRefusal(msg::kValueCheck);
    EXPECT_EQ(wp.activeControl(), &wp.Text1);
    EXPECT_FALSE(app.ended());
    EXPECT_EQ(stored("T00"), "12.4");
    closeDialog();
    ui.enter();
    EXPECT_EQ(wp.Text1.text(), "12.4");
}

TEST_F(PastHoursEditor, SaveExitWithoutARecordSaysWhyAndKeepsTheEditorOpen) {
    {
        // The inner block ends the life of this record source before the editor opens the same
        // table.
        RecordSource rs(pastFile(run), "Past");
        rs.moveFirst();
        rs.deleteCurrent();
    }
    auto& wp = open();
    ui.type(wp.Text1, "12");
    ui.click(wp.Command1);
    // The database error's own text is shown in the same modeless dialog as the refusals, so the
    // same helper can check it.
    expectRefusal("No current record.");
    EXPECT_FALSE(app.ended());
    EXPECT_TRUE(wp.visible());
    // The failed save leaves the observer's entry in its box.
    EXPECT_EQ(wp.Text1.text(), "12");
}

// ---------------------------------------------------------------- closing and ending

TEST_F(PastHoursEditor, ClosingWithoutSaveExitStoresNothingAndBringsBackTheMainWindow) {
    store({{"T00", "12.4"}});
    auto& main = start(run);
    ui.click(main.Command4);
    auto& wp = app.form<FrmWP>();
    ui.type(wp.Text1, "13.0");
    // The box is left properly, so "13.0" has been accepted; only Save Exit would still have to
    // store it.
    ui.enter();
    ui.close(wp);
    EXPECT_EQ(app.peek<FrmWP>(), nullptr);
    EXPECT_FALSE(app.ended());
    EXPECT_EQ(stored("T00"), "12.4");
    EXPECT_EQ(main.windowState(), platform::forms::WindowState::Normal);
    EXPECT_EQ(app.activeForm(), &main);
    // Opened again, the editor shows the stored record.
    ui.click(main.Command4);
    EXPECT_EQ(app.form<FrmWP>().Text1.text(), "12.4");
}

// Every end of the program puts back the display mode found at start.
TEST(ProgramEnd, EveryEndRestoresTheStartDisplayMode) {
    // Each entry knows one way to end the program and queues its own answer to a closing notice if
    // that way shows one. The main window's Exit shows none.
    const struct {
        const char* name;
        std::function<void(testsupport::ScriptedRun&, shell::FrmMain&)> end;
    } ends[] = {
        {"main window's Exit",
         [](testsupport::ScriptedRun& r, shell::FrmMain& main) { r.ui.click(main.CmdEnd); }},
        {"editor's Save Exit",
         [](testsupport::ScriptedRun& r, shell::FrmMain& main) {
             r.ui.click(main.Command4);
             r.host.onNextModal([&](Form& f) { r.ui.click(static_cast<shell::FrmERR&>(f).Command1); });
             r.ui.click(r.app.form<FrmWP>().Command1);
         }},
        {"station settings' save",
         [](testsupport::ScriptedRun& r, shell::FrmMain&) {
             auto& o = r.app.form<shell::FrmOption>();
             r.ui.run([&] { o.show(); });
             r.host.onNextModal([&](Form& f) { r.ui.click(static_cast<shell::FrmERR&>(f).Command1); });
             r.ui.click(o.UPDATE);
         }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        testsupport::ScriptedRun r;
        r.host.setScreen(1024, 768);
        // Answers the dialog that comes up during the start, so it must be queued before start is
        // called. Picking 800 by 600 on a 1024 by 768 screen makes a change that the end has to
        // undo.
        r.host.onNextModal([&](Form& f) {
            auto& err = static_cast<shell::FrmERR&>(f);
            // The spaces belong to the text of the list entry.
            r.ui.pick(err.Combo1, " 800 *  600");
            r.ui.click(err.Command1);
        });
        auto& main = start(r);
        // One mode applied so far, the picked one. Fatal, since the check after the end counts on
        // it.
        ASSERT_EQ(r.host.appliedModes().size(), 1u);
        e.end(r, main);
        EXPECT_TRUE(r.app.ended());
        EXPECT_TRUE(r.host.scriptDone());
        // Fatal because the next lines read the second entry. It must be the mode found at the
        // start, 1024 by 768, and not the picked one.
        ASSERT_EQ(r.host.appliedModes().size(), 2u);
        EXPECT_EQ(r.host.appliedModes()[1].width, 1024);
        EXPECT_EQ(r.host.appliedModes()[1].height, 768);
    }
}

}  // namespace
