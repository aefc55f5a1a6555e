#pragma once
// The wait window: copies the pending-window code when it loads and opens that window at
// its timer's first tick, then closes.
#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace shell {

using namespace platform::forms;

// What the wait window opens (FrmMain.frm), with the codes the old program used.
enum class WaitTarget { None = 0, StationSettings = 2, Archive = 4, PathPanel = 10 };

class FrmEntezar : public Form {
public:
    explicit FrmEntezar(App& app);

    // The wait window's own copy of FrmMain.frm, taken at load.
    WaitTarget ffrm = WaitTarget::None;

    Label Label1{this, "Label1"};
    ProgressBar ProgressBar1{this, "ProgressBar1"};
    Timer Timer1{this, "Timer1"};
    Timer Timer2{this, "Timer2"};

    void Form_Load();
    void Timer1_Timer();
    void Timer2_Timer();

private:
    bool dispatched_ = false;
};

}  // namespace shell
