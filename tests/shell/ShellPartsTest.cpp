// The message dialog, the clock, the timers of the About and main windows, and the
// past-hours working copies.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ShellFixture.h"
#include "pasthours/FrmWP.h"
#include "platform/RuntimeError.h"
#include "shell/ClockControl.h"
#include "shell/PastHours.h"

namespace shelltest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// ---------------------------------------------------------------- message dialog

TEST_F(Shell, TwoModelessMessagesGiveOneDialogWithTheSecondText) {
    // The dialog is tested over a running main window, as in use, and the log is then cleared so
    // that only the dialog's own showing is counted.
    start();
    host.clearLog();
    ui.run([&] {
        shell::ShowMessage(app, "     first");
        shell::ShowMessage(app, "     مــقدار داده را چــك نمـائيـــد");
    });
    // The second message finds the dialog open and only changes its text, so the host sees one
    // showing and the first text is gone.
    EXPECT_EQ(count(host.windowsShown(), "FrmERR"), 1);
    auto& err = app.form<shell::FrmERR>();
    EXPECT_TRUE(err.visible());
    EXPECT_EQ(err.Label1.caption(), "     مــقدار داده را چــك نمـائيـــد");
}

TEST_F(Shell, ANoticeHasItsOneOkWhichEnterAndEscPress) {
    start();
    // Each pass shows a new dialog, because the key of the pass before has closed and unloaded the
    // last one.
    for (int key : {keys::Return, keys::Escape}) {
        ui.run([&] { shell::ShowMessage(app, "x"); });
        auto& err = app.form<shell::FrmERR>();
        EXPECT_TRUE(err.Command1.visible());
        EXPECT_EQ(err.Command1.width(), shell::FrmERR::kOkWide);
        // The same dialog also carries a second button, a list and text boxes for other uses; a
        // plain notice must show none of them.
        for (Control* c : std::initializer_list<Control*>{&err.CmdNo, &err.Lab_Of, &err.TxtResolutionOld,
                                                          &err.Lab_To, &err.Combo1, &err.Text1})
            EXPECT_FALSE(c->visible()) << c->name();
        EXPECT_EQ(err.defaultButton(), &err.Command1);
        EXPECT_EQ(ui.focused(), &err.Command1);
        // Keys count only after this grace time. Pressed at once, the key would be ignored and the
        // dialog would stay.
        ui.advance(shell::FrmERR::kKeyGraceMs);
        ui.press(key);
        EXPECT_EQ(app.peek<shell::FrmERR>(), nullptr) << key;
    }
}

TEST_F(Shell, TheEnterThatFollowsARefusedKeyDoesNotCloseTheRefusal) {
    start();
    // The entry window refuses a letter in the hour box and shows why; the observer's
    // Enter, typed on the heels of the letter, is not an answer to the message.
    auto& k = app.form<observation::FrmKashf>();
    ui.run([&] { k.show(); });
    ui.type(k.Text1, "a");
    auto* err = app.peek<shell::FrmERR>();
    ASSERT_NE(err, nullptr);
    ASSERT_TRUE(err->visible());
    // Space is tried as well because the OK button has the focus, and Space presses a focused
    // button without being its default or cancel key.
    for (int key : {keys::Return, keys::Escape, keys::Space}) {
        ui.press(key);
        ASSERT_NE(app.peek<shell::FrmERR>(), nullptr) << key;
    }
    // Tests the limit exactly: one millisecond before the end of the grace time Enter is still
    // ignored, and at the end itself it closes the dialog.
    ui.advance(shell::FrmERR::kKeyGraceMs - 1);
    ui.enter();
    ASSERT_NE(app.peek<shell::FrmERR>(), nullptr);
    ui.advance(1);
    ui.enter();
    EXPECT_EQ(app.peek<shell::FrmERR>(), nullptr);
    // A click is no accident: it closes the next refusal at once.
    ui.type(k.Text1, "b");
    // The dialog must be open again here, or the form call on the next line would load an empty
    // one and the click would prove nothing.
    ASSERT_NE(app.peek<shell::FrmERR>(), nullptr);
    ui.click(app.form<shell::FrmERR>().Command1);
    EXPECT_EQ(app.peek<shell::FrmERR>(), nullptr);
}

TEST_F(Shell, OkWritesTheListsDesignTextAndTheNextShowIsFresh) {
    auto& main = start();
    ui.run([&] {
        // Fills the dialog by hand instead of through ShowMessage, leaving Text1 visible with a
        // value. The second half of the test checks that nothing of this survives the closing.
        auto& err = app.form<shell::FrmERR>();
        err.Label1.setCaption("one");
        err.Text1.setText("3");
        err.Text1.setVisible(true);
        err.show();
    });
    ui.hover(app.form<shell::FrmERR>().Command1);
    EXPECT_EQ(app.form<shell::FrmERR>().Command1.backColor(), rgb(0, 255, 0));
    // Hovering over one button must leave the other in its resting grey.
    EXPECT_EQ(app.form<shell::FrmERR>().CmdNo.backColor(), rgb(224, 224, 224));
    ui.click(app.form<shell::FrmERR>().Command1);
    // OK writes the list's text to the main window even though the list is hidden and nothing was
    // picked. The text has padding blanks, unlike the "800 * 600" of the other box.
    EXPECT_EQ(main.TxtResolutionNew.text(), " 800 *  600");
    EXPECT_EQ(app.peek<shell::FrmERR>(), nullptr);

    ui.run([&] { shell::ShowMessage(app, "two"); });
    // Fetched again because the click on OK unloaded the earlier dialog, so a reference kept from
    // before would be dangling.
    auto& err = app.form<shell::FrmERR>();
    EXPECT_FALSE(err.Text1.visible());
    EXPECT_EQ(err.Label1.caption(), "two");
    EXPECT_EQ(err.TxtResolutionOld.text(), "800 * 600");
}

TEST_F(Shell, AModalMessageReplacesAnOpenModelessOne) {
    start();
    ui.run([&] { shell::ShowMessage(app, "modeless"); });
    std::string seen;
    // The modal call returns only when its dialog is closed, so the handler that closes it is
    // registered first.
    host.onNextModal([&](Form& f) {
        seen = dynamic_cast<shell::FrmERR&>(f).Label1.caption();
        ui.click(dynamic_cast<shell::FrmERR&>(f).Command1);
    });
    ui.run([&] { shell::ShowMessage(app, "modal", true); });
    EXPECT_EQ(seen, "modal");
    // Once the modal dialog is closed nothing may be left: the modeless one was replaced, not
    // covered.
    EXPECT_EQ(app.peek<shell::FrmERR>(), nullptr);
}

// ---------------------------------------------------------------- clock

struct ClockProbe : Form {
    // This window holds nothing but the clock, so the control can be tested without the entry
    // window and its records.
    shell::ClockControl ctrlClock1{this, "ctrlClock1"};
    explicit ClockProbe(App& app) : Form(app, "ClockProbe") {}
};

TEST_F(Shell, ClockShowsTheTimeOfDayEverySecond) {
    // The time is fixed before the window is shown, since the clock reads it on opening.
    host.setNow({2024, 3, 1, 9, 5, 2});
    ui.run([&] { app.form<ClockProbe>().show(); });
    auto& clock = app.form<ClockProbe>().ctrlClock1;
    EXPECT_EQ(clock.LBLTIME.caption(), "09:05:02");  // from the window's opening, not its first tick
    // 999 ms and then 1 ms more show that the text changes on the full second and not before.
    ui.advance(999);
    EXPECT_EQ(clock.LBLTIME.caption(), "09:05:02");
    ui.advance(1);
    EXPECT_EQ(clock.LBLTIME.caption(), "09:05:03");
    // 57 seconds after 09:05:03 is 09:06:00, so both the carry into the minutes and the leading
    // zeros are checked.
    ui.advance(57000);
    EXPECT_EQ(clock.LBLTIME.caption(), "09:06:00");
    EXPECT_EQ(clock.LBLTIME.foreColor(), rgb(255, 255, 0));
    // The text runs on a 24-hour clock with two digits in each part; midnight is 00:00:00.
    EXPECT_EQ(shell::ClockControl::timeText({2024, 3, 1, 23, 59, 59}), "23:59:59");
    EXPECT_EQ(shell::ClockControl::timeText({2024, 3, 1, 0, 0, 0}), "00:00:00");
}

TEST_F(Shell, EntryWindowClockShowsTheTimeWhenItOpens) {
    host.setNow({2024, 3, 1, 6, 0, 7});
    auto& k = app.form<observation::FrmKashf>();
    ui.run([&] { k.show(); });
    EXPECT_EQ(k.ctrlClock1.LBLTIME.caption(), "06:00:07");
    // Loaded afresh, it shows the time of its new opening.
    ui.run([&] { app.unload<observation::FrmKashf>(); });
    host.setNow({2024, 3, 1, 9, 0, 30});
    ui.run([&] { app.form<observation::FrmKashf>().show(); });
    EXPECT_EQ(app.form<observation::FrmKashf>().ctrlClock1.LBLTIME.caption(), "09:00:30");
}

// ---------------------------------------------------------------- animations

// 30 twips every 30 ms: from 800 the top passes -2610 at the 114th step (800 - 30 * 114 =
// -2620), a cycle of 3.42 s.
TEST_F(Shell, CreditsEnterFromTheBottomAndCycleIn114Ticks) {
    // Stops at the About window instead of calling start, because its OK would close the window
    // whose timer is tested.
    startAbout();
    auto& about = app.form<shell::frmAbout>();
    // The label starts at the end of its way, so the first tick already takes it past the limit
    // and puts it at 800.
    EXPECT_EQ(about.Label8.top(), -2610);
    ui.tick(about.Timer1);
    EXPECT_EQ(about.Label8.top(), 800);
    // After 113 steps the top is 800 - 3390 = -2590, still short of -2610; the next step passes it
    // and starts the cycle again.
    for (int i = 0; i < 113; ++i) ui.tick(about.Timer1);
    EXPECT_EQ(about.Label8.top(), 800 - 30 * 113);
    ui.tick(about.Timer1);
    EXPECT_EQ(about.Label8.top(), 800);
}

TEST_F(Shell, TitleMovesToAndFroInsideItsFrameAndBlinks) {
    auto& main = start();
    // 30 twips every 30 ms, to the far side of its frame and back, never past either side: the
    // title is read whole at every step.
    const int first = shell::FrmMain::kTitleInset;
    const int last = main.Frame3.width() - main.Label7.width() - shell::FrmMain::kTitleInset;
    // Makes sure there is a real distance to travel. With a title nearly as wide as its frame, the
    // checks below would say little.
    ASSERT_GT(last, first + 1000);
    EXPECT_EQ(main.Label7.left(), first);
    std::vector<int> lefts{main.Label7.left()};
    // There and back takes 2 * (last - first) / 30 ticks. The 10 extra cover rounding and the
    // shortened steps at the two sides, so the title surely gets back to the start.
    for (int i = 0; i < 2 * (last - first) / 30 + 10; ++i) {
        ui.tick(main.Timer1);
        lefts.push_back(main.Label7.left());
    }
    for (std::size_t i = 1; i < lefts.size(); ++i) {
        EXPECT_GE(lefts[i], first);
        EXPECT_LE(lefts[i], last);
        // The title must move at every tick, also where it turns. A step may be shorter than 30
        // when it is cut off at a side, but not longer.
        EXPECT_GT(std::abs(lefts[i] - lefts[i - 1]), 0) << i;
        EXPECT_LE(std::abs(lefts[i] - lefts[i - 1]), 30) << i;
    }
    const auto farthest = std::max_element(lefts.begin(), lefts.end());
    EXPECT_EQ(*farthest, last);
    // The search begins at the farthest point, because from the beginning it would find the
    // starting position and prove no return.
    EXPECT_EQ(*std::min_element(farthest, lefts.end()), first);  // and back again

    // 255 is full red and 0x00400000 a dark blue. Each tick of Timer2 swaps the two, so two ticks
    // bring the red back on all five labels.
    EXPECT_EQ(main.LabName.foreColor(), 255u);
    ui.tick(main.Timer2);
    for (Label* l : {&main.LabName, &main.Label30, &main.Label31, &main.Label32, &main.Label33})
        EXPECT_EQ(l->foreColor(), 0x00400000u) << l->name();
    ui.tick(main.Timer2);
    for (Label* l : {&main.LabName, &main.Label30, &main.Label31, &main.Label32, &main.Label33})
        EXPECT_EQ(l->foreColor(), 255u) << l->name();
}

// ---------------------------------------------------------------- past hours

TEST_F(Shell, PastHoursRecordFillsTheBoundBoxes) {
    // The record is filled before the start, because the bound boxes take their texts from it when
    // the main window loads.
    const std::string past = run.programPath("\\bank\\access\\PAST.mdb");
    store(past, "Past", "T12", "18.5");
    store(past, "Past", "RAIN00", "TR");
    store(past, "Past", "QFE21B", "1002.3");
    store(past, "Past", "txtutcpast", "09");
    auto& main = start();
    EXPECT_EQ(main.txt12TB.text(), "18.5");
    EXPECT_EQ(main.txtrain00b.text(), "TR");
    EXPECT_EQ(main.txtp21qfeb.text(), "1002.3");
    EXPECT_EQ(main.txtutcpastb.text(), "09");
    // Compares addresses, not texts: the helpers must return the main window's own box for the
    // hour, since callers write through the reference.
    EXPECT_EQ(&shell::dryBulbBound(main, 12), &main.txt12TB);
    EXPECT_EQ(&shell::pressureCopy(main, 0), &main.txtp00qfe);
    // The hours go in steps of three from 0 to 21. An hour between them has no box and raises an
    // error rather than giving a neighbour's.
    EXPECT_THROW(shell::rainCopy(main, 1), platform::RuntimeError);
}

TEST_F(Shell, NewReportCopiesInItsOrder) {
    auto& main = start();
    std::vector<std::string> order;
    std::vector<std::string> expected;
    // Logs the name of a copy when its text changes. The reference captured is to the main
    // window's own box, so it stays good after watch has returned.
    auto watch = [&](TextBox& copy) { copy.onChange = [&order, &copy] { order.push_back(copy.name()); }; };
    ui.run([&] {
        main.txtutcpastb.setText("06");
        watch(main.txtutcpast);
        expected.push_back("txtutcpast");
        for (int h = 0; h <= 21; h += 3) {
            // Each bound box gets a text made of its row letter and hour, so a copy taken from the
            // wrong row or hour shows up in the checks below.
            shell::dryBulbBound(main, h).setText("T" + std::to_string(h));
            watch(shell::dryBulbCopy(main, h));
            expected.push_back(shell::dryBulbCopy(main, h).name());
        }
        for (int h = 0; h <= 21; h += 3) {
            shell::rainBound(main, h).setText("R" + std::to_string(h));
            watch(shell::rainCopy(main, h));
            expected.push_back(shell::rainCopy(main, h).name());
        }
        for (int h = 0; h <= 21; h += 3) {
            shell::pressureBound(main, h).setText("P" + std::to_string(h));
            watch(shell::pressureCopy(main, h));
        }
        // The pressures have an order of their own: 03 to 21 first and 00 last. That is why the
        // loop above only watches them and their names are added here.
        for (int h = 3; h <= 21; h += 3) expected.push_back(shell::pressureCopy(main, h).name());
        expected.push_back("txtp00qfe");
        shell::CopyPastHoursForNewReport(main);
    });
    EXPECT_THAT(order, ElementsAreArray(expected));
    EXPECT_EQ(main.txtutcpast.text(), "06");
    EXPECT_EQ(main.txt15T.text(), "T15");
    EXPECT_EQ(main.txtrain21.text(), "R21");
    EXPECT_EQ(main.txtp00qfe.text(), "P0");
    // An empty bound box gives an empty copy.
    ui.run([&] {
        // The copy still holds T15 from the first run, so it must be overwritten with the empty
        // text and not skipped.
        main.txt15TB.setText("");
        shell::CopyPastHoursForNewReport(main);
    });
    EXPECT_EQ(main.txt15T.text(), "");
}

// ---------------------------------------------------------------- past-hours editor

TEST_F(Shell, PastHoursEditorShowsTheRecordInItsDesign) {
    const std::string past = run.programPath("\\bank\\access\\PAST.mdb");
    store(past, "Past", "T00", "12.4");
    store(past, "Past", "RAIN00", "TR");
    store(past, "Past", "RAIN21", "0.4");
    store(past, "Past", "QFE21B", "1002.3");
    store(past, "Past", "txtutcpast", "21");
    auto& main = start();
    ui.click(main.Command4);
    auto& wp = app.form<pasthours::FrmWP>();
    // Column 1 is 00 UTC and column 8 is 21 UTC in every row.
    EXPECT_EQ(wp.Text1.text(), "12.4");
    // The boxes are numbered through the rows, eight to each: row * 8 + hour / 3 + 1, with rows
    // counted from 0. RAIN21 is in row 1, so 8 + 7 + 1 = 16, and QFE21B in row 2, so 16 + 7 + 1 =
    // 24.
    EXPECT_EQ(wp.Text9.text(), "TR");
    EXPECT_EQ(wp.Text16.text(), "0.4");
    EXPECT_EQ(wp.Text24.text(), "1002.3");
    EXPECT_EQ(wp.Text25.text(), "21");

    // Tab visits "Save Exit" between the temperature and the rainfall rows.
    std::vector<std::string> order;
    // Controls that take no tab stop or are hidden are in the list too, but Tab passes over them.
    for (Control* c : wp.tabOrder())
        if (c->tabStop() && c->visible()) order.push_back(c->name());
    std::vector<std::string> expected{"Text25"};
    for (int k = 1; k <= 8; ++k) expected.push_back("Text" + std::to_string(k));
    expected.push_back("Command1");
    for (int k = 9; k <= 24; ++k) expected.push_back("Text" + std::to_string(k));
    EXPECT_THAT(order, ElementsAreArray(expected));

    // The hour box takes two characters; the value boxes set no such limit, as "1002.3" would not
    // fit in it.
    EXPECT_EQ(wp.Text25.maxLength(), 2);
    for (int k = 1; k <= 24; ++k) {
        EXPECT_EQ(wp.box(k).maxLength(), 0) << k;
        EXPECT_EQ(wp.box(k).font(), (Font{"MS Sans Serif", 13.5, true})) << k;
    }
    // Both label arrays are used from index 1, to match the numbers of the boxes.
    for (int k = 1; k <= 24; ++k) {
        EXPECT_EQ(wp.LabElement[k].font(), (Font{"MS Sans Serif", 9.75, true})) << k;
        EXPECT_EQ(wp.LabHour[k].font(), (Font{"MS Sans Serif", 9.75, true})) << k;
        EXPECT_EQ(wp.LabHour[k].foreColor(), rgb(0, 0, 128)) << k;
    }
    EXPECT_EQ(wp.LabUTC.font(), (Font{"MS Sans Serif", 8.25, true}));
    EXPECT_EQ(wp.Command1.font(), (Font{"MS Sans Serif", 12, true}));
    // As neither default nor cancel button, it is not pressed by Enter or Esc typed in one of the
    // boxes, which would save and leave too early.
    EXPECT_FALSE(wp.Command1.isDefault());
    EXPECT_FALSE(wp.Command1.isCancel());
}

}  // namespace
}  // namespace shelltest
