#include "shell/FrmEntezar.h"

#include "archive/FrmDisplayKashf.h"
#include "platform/ScopeGuard.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/messages.h"
#include "shell/messages_titles.h"

namespace shell {

namespace {
constexpr int kBarFull = 1000;
}  // namespace

FrmEntezar::FrmEntezar(App& app) : Form(app, "FrmEntezar") {
    // A small borderless notice.
    setBorderStyle(BorderStyle::None);
    setCaption(msg::kTitleWait);
    setBackColor(rgb(255, 255, 192));
    move(0, 0, 4500, 1200);
    setCentered(true);

    Label1.setCaption(msg::kPleaseWait);
    Label1.move(120, 150, 4260, 375);
    Label1.setAlignment(Align::Center);
    Label1.setTransparent(true);
    Label1.setFont({"Tahoma", 12, true});
    Label1.setForeColor(rgb(0, 0, 128));
    Label1.setRightToLeft(true);
    ProgressBar1.move(240, 690, 4020, 300);
    ProgressBar1.setRange(0, kBarFull);

    Timer1.setInterval(10);
    Timer2.setInterval(10);
    // The bar moves while a database is waited for; Timer1, which opens windows over the
    // databases, waits for the end.
    Timer2.setRunsWhileWaiting(true);

    onLoad = [this] { Form_Load(); };
    Timer1.onTimer = [this] { Timer1_Timer(); };
    Timer2.onTimer = [this] { Timer2_Timer(); };
}

void FrmEntezar::Form_Load() { ffrm = app().form<FrmMain>().frm; }

void FrmEntezar::Timer1_Timer() {
    if (dispatched_) return;
    dispatched_ = true;
    // A failed target never leaves the wait window behind.
    platform::ScopeExit done([this] { unload(); });
    switch (ffrm) {
        case WaitTarget::StationSettings:
            app().form<FrmOption>().show();
            break;
        case WaitTarget::Archive:
            app().form<archive::FrmDisplayKashf>().show();
            app().form<FrmMain>().hide();
            break;
        case WaitTarget::PathPanel:
            app().form<FrmMain>().Frame1.setVisible(true);
            break;
        default:
            break;
    }
}

void FrmEntezar::Timer2_Timer() {
    // One step a tick, so that the bar is drawn once for it; it keeps moving while the window
    // stays up (the archive waits for its check): full after a second, then again from empty.
    constexpr int kStep = 10;
    const int value = ProgressBar1.value();
    ProgressBar1.setValue(value >= kBarFull ? kStep : value + kStep);
}

}  // namespace shell
