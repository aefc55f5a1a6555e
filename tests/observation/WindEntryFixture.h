#pragma once
// The entry window open on a report, on the scripted host, for the element-entry scenarios.
#include <gtest/gtest.h>

#include <string>

#include "observation/FrmKashf.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/StationTypes.h"
#include "support/TestDrive.h"

namespace windtest {

using namespace platform::forms;
using observation::FrmKashf;

class ElementEntry : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    App& app = run.app;
    platform::forms::testing::ScriptedHost& host = run.host;
    platform::forms::testing::Ui& ui = run.ui;
    FrmKashf& k = app.form<FrmKashf>();
    shell::FrmOption& option = app.form<shell::FrmOption>();

    // The window shown on a report type and hour, as the header leaves them; a SYNOP locks
    // the boxes that only METAR-type reports fill.
    void open(const std::string& type, const std::string& hour = "06",
              std::string_view stationType = shell::kStationType24h) {
        ui.run([&] {
            option.Combo1.setText(std::string(stationType));
            option.txtmax8.setText("20");
            k.show();
            k.Combo5.setText(type);
            k.Text1.setText(hour);
            const bool synop = type == "SYNOP    ";
            for (TextBox* b : {&k.Text40, &k.Text39, &k.TXTGUSTY, &k.Text26}) b->setLocked(synop);
            for (ComboBox* c : {&k.CMbMAX, &k.CMbMIN}) c->setLocked(synop);
        });
        host.clearLog();
    }

    // The message dialog's text when it is shown, else "".
    std::string error() {
        shell::FrmERR* err = app.peek<shell::FrmERR>();
        return err && err->visible() ? err->Label1.caption() : "";
    }
    void closeError() {
        if (shell::FrmERR* err = app.peek<shell::FrmERR>(); err && err->visible())
            ui.run([&] { err->hide(); });
    }
    ::testing::AssertionResult focusedOn(const Control& c) const {
        if (k.activeControl() == &c) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "focus on " << (k.activeControl() ? k.activeControl()->name() : "nothing");
    }
};

}  // namespace windtest
