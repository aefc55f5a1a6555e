// Pictures of the whole screen at 800 x 600 and 1024 x 768, as the observer sees it: the
// entry window in every report type, each picker opened from it, a notice in the message
// dialog and the copy window after a commit; every window wholly on the screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <functional>
#include <string>

#include "LayoutCheck.h"
#include "archive/FrmDisplayKashf.h"
#include "archive/FrmPol.h"
#include "observation/FrmKashf.h"
#include "observation/PickerWindows.h"
#include "pickers/FrmIRIX.h"
#include "platform/files/Files.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/frmAbout.h"
#include "support/DesktopRun.h"

namespace {

using namespace platform::forms;
using ::testing::IsEmpty;

struct ScreenCase {
    int width, height;
};

class ScreenShots : public ::testing::TestWithParam<ScreenCase> {
protected:
    testsupport::DesktopRun d;
    App& app = d.app;

    std::string size() const {
        return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    }
    // What the observer does in a modal window once it is up (its own event loop runs).
    void inModal(std::function<void()> act) {
        QTimer::singleShot(0, [this, act] { app.programEvent(act); });
    }
    // The program started on the screen of the case (a screen not 800 wide answers No),
    // the archive open and a new report begun.
    observation::FrmKashf& startEntry() {
        d.host.setScreenSize(QSize(GetParam().width, GetParam().height));
        if (GetParam().width != 800) inModal([&] { app.userClick(app.form<shell::FrmERR>().CmdNo); });
        app.programEvent([&] { app.form<shell::frmAbout>().show(); });
        app.userClick(app.form<shell::frmAbout>().cmdOK);
        app.programEvent([&] { app.form<archive::FrmDisplayKashf>().show(); });
        app.userClick(app.form<archive::FrmDisplayKashf>().newW);
        return app.form<observation::FrmKashf>();
    }
    void pickType(observation::FrmKashf& k, const std::string& type) {
        if (type == "SYNOP    " || type == "SYN & MET")
            inModal([&] {
                auto& w = app.form<pickers::FrmIRIX>();
                app.userFocus(w.TXTIR);
                app.userChar("1");
                app.userFocus(w.TXTIX);
                app.userChar("1");
                app.userKey(keys::Return, 0, keys::Return);
            });
        for (int i = 0; i < k.Combo5.listCount(); ++i)
            if (k.Combo5.list(i) == type) app.userPick(k.Combo5, i);
        QCoreApplication::processEvents();
    }
    // The screen saved, and every shown window on it.
    void screen(const std::string& what) {
        d.screenShot(QString::fromStdString("screen_" + size() + "_" + what));
        for (const Form* f : app.loadedForms())
            EXPECT_THAT(layoutcheck::screenFaults(*f, GetParam().width, GetParam().height), IsEmpty())
                << what;
    }
};

TEST_P(ScreenShots, EntryWindowInEveryReportType) {
    auto& k = startEntry();
    for (const char* type : {"METAR    ", "SPECI    ", "METAR(30')", "SYNOP    ", "SYN & MET"}) {
        pickType(k, type);
        ASSERT_EQ(k.Combo5.text(), type);
        std::string name = type;
        for (char& c : name)
            if (c == ' ' || c == '&' || c == '(' || c == ')' || c == '\'') c = '_';
        screen("entry_" + name);
    }
}

TEST_P(ScreenShots, EachPickerOpenedFromTheEntryWindow) {
    using observation::Picker;
    using M = observation::PickerMode;
    auto& k = startEntry();
    pickType(k, "SYNOP    ");
    struct Case {
        Picker picker;
        M mode;
    } const cases[] = {{Picker::Feali, M::SynopWw},         {Picker::BCO, M::SynopWw},
                       {Picker::BCOY, M::SynopWw},          {Picker::BCOBCOY, M::W1},
                       {Picker::Gozashteh, M::RecentMetar}, {Picker::Gozashteh1, M::W1},
                       {Picker::Gozashteh2, M::W2},         {Picker::Zamin, M::None}};
    for (const Case& c : cases) {
        app.programEvent([&] {
            observation::members(k.app()).Imag = c.mode;
            observation::showPicker(app, c.picker);
        });
        Form* shown = app.activeForm();
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->name(), observation::pickerWindowName(c.picker));
        screen(std::string("picker_") + shown->name());
        app.programEvent([&] { shown->unload(); });
    }
}

TEST_P(ScreenShots, NoticeInTheMessageDialog) {
    auto& k = startEntry();
    app.userFocus(k.Text1);
    app.userChar("a");  // refused: the hour takes digits only
    ASSERT_NE(app.peek<shell::FrmERR>(), nullptr);
    EXPECT_FALSE(app.form<shell::FrmERR>().CmdNo.visible());
    screen("notice");

    // On the desktop too, the Enter typed on the heels of the refused key leaves the notice
    // open; once it can have been read, Enter closes it. The picture above may outlast the
    // notice's grace on a busy machine: the keys are tried on a notice raised again.
    auto enterOnOk = [&] {
        QWidget* ok = d.host.widgetOf(app.form<shell::FrmERR>().Command1);
        ASSERT_NE(ok, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(ok, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(ok, &release);
    };
    auto closed = [&] {
        return app.peek<shell::FrmERR>() == nullptr || !app.peek<shell::FrmERR>()->visible();
    };
    auto pastTheGrace = [] {
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(shell::FrmERR::kKeyGraceMs + 100);
        while (wait.isActive()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    pastTheGrace();
    enterOnOk();
    QCoreApplication::processEvents();
    ASSERT_TRUE(closed());

    app.userFocus(k.Text1);
    app.userChar("a");
    ASSERT_FALSE(closed());
    enterOnOk();
    ASSERT_NE(app.peek<shell::FrmERR>(), nullptr);
    EXPECT_TRUE(app.peek<shell::FrmERR>()->visible());
    pastTheGrace();
    enterOnOk();
    QCoreApplication::processEvents();
    EXPECT_TRUE(closed());
}

TEST_P(ScreenShots, CopyWindowAfterACommit) {
    startEntry();
    // The commit hides the archive and opens the copy window; a SYNOP bulletin it wrote.
    platform::files::writeWholeFile(d.drive.programPath("\\SYNOP.dat"),
                                    "ZCZC 001\r\nSMIR01 OIII 140600\r\nAAXX 14061\r\n40754 31970 "
                                    "72705 10102 20047 39001 40152 52008 70522 8453/ 333 10180=\r\nNNNN\r\n");
    app.programEvent([&] {
        app.form<archive::FrmDisplayKashf>().hide();
        app.unload<observation::FrmKashf>();
        app.form<archive::FrmPol>().show();
    });
    app.programEvent([&] { app.form<archive::FrmPol>().Command3_Click(); });
    EXPECT_FALSE(app.form<archive::FrmPol>().Text.text().empty());
    screen("copy_window");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShots, ::testing::Values(ScreenCase{800, 600}, ScreenCase{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
