// Each window of the shell drawn by the Qt host, saved to $MORVAK_SHOTS.
#include <gtest/gtest.h>

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>

#include "pasthours/FrmWP.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/Widgets.h"
#include "shell/ClockControl.h"
#include "shell/FrmERR.h"
#include "shell/FrmEntezar.h"
#include "shell/FrmHelp.h"
#include "shell/FrmMain.h"
#include "shell/frmAbout.h"
#include "shell/messages.h"
#include "support/DesktopRun.h"

namespace {

using namespace platform::forms;

// Windows are brought to a chosen state by running their own handlers and timer ticks, then drawn
// to a picture or measured against the Qt fonts. Tests of the main window or of what opens from it
// begin with start(), which goes through the About window; the About and clock tests show their
// form directly. Calls that change a window mostly run inside app.programEvent, and the picture is
// taken once that event has returned. ClockShot is a bare form that gives the clock control a
// window to stand in.
struct ClockShot : Form {
    shell::ClockControl ctrlClock1{this, "ctrlClock1"};
    explicit ClockShot(App& app) : Form(app, "ClockShot") {
        setBorderStyle(BorderStyle::FixedSingle);
        setCaption("Clock");
        move(0, 0, 2400, 1200);
        ctrlClock1.move(480, 200, 1200, 315);
    }
};

class ShellShots : public ::testing::Test, public testsupport::DesktopRun {
protected:
    // Showing and pressing OK are two events, so the click handler runs only after the show has
    // finished. OK closes the About window, so a reference to it must not be kept across this
    // call.
    shell::FrmMain& start() {
        app.programEvent([&] { app.form<shell::frmAbout>().show(); });
        app.programEvent([&] { app.form<shell::frmAbout>().cmdOK_Click(); });
        return app.form<shell::FrmMain>();
    }
};

TEST_F(ShellShots, AboutWindow) {
    app.programEvent([&] { app.form<shell::frmAbout>().show(); });
    // The first tick after showing only sends the credits to the bottom of the frame; the later
    // ones move them up. The ticks are fired by hand, so the picture does not depend on elapsed
    // time.
    auto& about = app.form<shell::frmAbout>();
    // The credits half way up.
    for (int i = 0; i < 1500 / shell::frmAbout::kCreditsStep; ++i) app.timerFired(about.Timer1);
    shot(about, "shell_frmAbout", about.scaleWidth(), about.scaleHeight());
}

TEST_F(ShellShots, MainWindow) {
    auto& main = start();
    ASSERT_TRUE(main.visible());
    // The title in the middle of its frame.
    for (int i = 0; i < 5000 / shell::FrmMain::kTitleStep; ++i) app.timerFired(main.Timer1);
    // Sizes are in twips, 15 to a pixel: 11970 by 8430 gives 798 by 562 pixels.
    shot(main, "shell_FrmMain", 11970, 8430);
    // These changes add to the state already drawn, so the title stays where the loop left it.
    app.programEvent([&] {
        main.Frame1.setVisible(true);
        main.ComboOstan.setVisible(true);
        main.lightShape(&main.Shape4);
        main.Label34_MouseMove();
    });
    shot(main, "shell_FrmMain_panel", 11970, 8430);
}

// ---------------------------------------------------------------- main window layout

TEST_F(ShellShots, TitleInitialsStandOnTheLinesOfTheirWords) {
    auto& main = start();
    // Qt gives the spacing in pixels and the labels stand in twips. A spacing of 20 pixels gives
    // 300, so the four initials belong 0, 300, 600 and 900 below the top of Label8.
    const int line = QFontMetrics(platform::qt::toQFont(main.Label8.font())).lineSpacing() * 15;
    Label* initials[] = {&main.Label30, &main.Label31, &main.Label32, &main.Label33};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(initials[i]->font(), main.Label8.font()) << i;
        // One pixel of rounding is allowed vertically, but the right edge of each initial must
        // meet Label8 exactly.
        EXPECT_NEAR(initials[i]->top(), main.Label8.top() + i * line, 15) << initials[i]->name();
        EXPECT_EQ(initials[i]->left() + initials[i]->width(), main.Label8.left()) << initials[i]->name();
    }
    EXPECT_GE(main.Label8.height(), 4 * line - 15);
}

TEST_F(ShellShots, DisplayModeOutcomeIsPrintedClearOfTheControls) {
    auto& main = start();
    // The load prints at the top left of the surface in the window's font, line by line.
    const QFontMetrics fm(platform::qt::toQFont(main.font()));
    for (const char* outcome : {shell::msg::kResolutionCannot, shell::msg::kResolutionChanged,
                                shell::msg::kResolutionReboot, shell::msg::kResolutionUnable}) {
        const QRect printed(0, 0, fm.horizontalAdvance(platform::qt::qs(outcome)), fm.height());
        for (Control* c : main.controls()) {
            // A control inside a container is placed relative to it, so its left and top cannot be
            // compared with the window's origin; the container itself is checked instead.
            if (c->container() || !c->visible() || c->kind() == Kind::Timer || c->kind() == Kind::Other)
                continue;
            EXPECT_FALSE(
                platform::qt::toPixels(c->left(), c->top(), c->width(), c->height()).intersects(printed))
                << outcome << " under " << c->name();
        }
    }
}

TEST_F(ShellShots, ScreenAreaNoticeReadsLeftToRightAsTheOldLabel) {
    auto& main = start();
    // The notice comes out as a left-to-right line, "لطفا" at its right end after
    // "Screen Area": the label is not right-to-left, whatever letter the text begins with.
    EXPECT_TRUE(platform::qt::qs(main.Label39.caption()).isRightToLeft());
    // Qt would take the direction of this text from its first strong letter, which is
    // right-to-left, so the label's own setting has to say otherwise.
    EXPECT_FALSE(main.Label39.rightToLeft());
    EXPECT_EQ(main.Label39.caption(), std::string(shell::msg::kScreenAreaNotice));
    EXPECT_EQ(std::string(shell::msg::kScreenAreaNotice),
              "ي سيستم خود را براي تنظيم صفحه تغيير دهيد  Screen Area لطفا");
}

TEST_F(ShellShots, WaitWindow) {
    auto& main = start();
    main.frm = shell::WaitTarget::None;
    app.programEvent([&] { app.form<shell::FrmEntezar>().show(); });
    auto& wait = app.form<shell::FrmEntezar>();
    // The bar as 40 ticks of a wait leave it.
    app.programEvent([&] {
        // Calling the handler directly makes the count exact: 40 ticks to reach 400 is ten a tick
        // from an empty bar.
        for (int tick = 0; tick < 40; ++tick) wait.Timer2_Timer();
    });
    EXPECT_EQ(wait.ProgressBar1.value(), 400);
    shot(wait, "shell_FrmEntezar", 4500, 1200);
}

TEST_F(ShellShots, MessageDialog) {
    start();
    app.programEvent([&] { shell::ShowMessage(app, "     مــقدار داده را چــك نمـائيـــد"); });
    auto& err = app.form<shell::FrmERR>();
    shot(err, "shell_FrmERR", 5400, 2400);
    // The resolution question's layout.
    app.programEvent([&] {
        err.Command1.setWidth(shell::FrmERR::kOkNarrow);
        // The list type is spelled out because the controls are of different classes, and a plain
        // braced list would have no single type to deduce.
        for (Control* c : std::initializer_list<Control*>{&err.CmdNo, &err.Lab_Of, &err.TxtResolutionOld,
                                                          &err.Lab_To, &err.Combo1})
            c->setVisible(true);
        err.TxtResolutionOld.setText("1024 * 768");
        err.Label1.setCaption(" Do You Want Change Resolution? ");
    });
    shot(err, "shell_FrmERR_question", 5400, 2400);
}

TEST_F(ShellShots, TheLongestSettingsRefusalStaysInsideTheDialog) {
    start();
    const std::string longest = std::string(shell::msg::kValueOf) + shell::msg::kAbsoluteMinimum + " " +
                                shell::msg::kLimitElements[6] + shell::msg::kMustBeNumber;
    app.programEvent([&] { shell::ShowMessage(app, longest); });
    auto& err = app.form<shell::FrmERR>();
    EXPECT_EQ(err.Label1.caption(), longest);
    // Wrapped, its lines stand inside the label.
    const auto* label = host.widgetOf(err.Label1);
    ASSERT_NE(label, nullptr);
    const QFontMetrics fm(label->font());
    // The height of 10000 leaves only the width to limit the wrapping, so the result is the full
    // height needed. Width is checked too, because a single word longer than the label cannot be
    // wrapped and would stick out at the side.
    const QRect need = fm.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap,
                                       QString::fromStdString(longest));
    EXPECT_LE(need.height(), label->height());
    EXPECT_LE(need.width(), label->width());
    shot(err, "shell_FrmERR_settings_refusal", 5400, 2400);
}

TEST_F(ShellShots, HelpWindow) {
    auto& main = start();
    app.programEvent([&] { main.Command9_Click(); });
    auto& help = app.form<shell::FrmHelp>();
    shot(help, "shell_FrmHelp", help.scaleWidth(), help.scaleHeight());
}

TEST_F(ShellShots, PastHoursEditor) {
    auto& main = start();
    app.programEvent([&] { main.Command4_Click(); });
    auto& wp = app.form<pasthours::FrmWP>();
    shot(wp, "shell_FrmWP", 9870, 4635);
}

TEST_F(ShellShots, Clock) {
    app.programEvent([&] { app.form<ClockShot>().show(); });
    auto& f = app.form<ClockShot>();
    // One tick by hand fills in the time without waiting for the real timer.
    app.timerFired(f.ctrlClock1.Timer1);
    // Only the length is checked, since the time differs on each run; a text such as 09:05:07 has
    // eight characters.
    EXPECT_EQ(f.ctrlClock1.LBLTIME.caption().size(), 8u);
    shot(f, "shell_ClockControl", f.scaleWidth(), f.scaleHeight());
}

}  // namespace
