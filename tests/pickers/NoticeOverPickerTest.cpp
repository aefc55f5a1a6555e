// A picker that keeps itself in front while its record box is empty gives way to a notice: the
// message dialog shown while the picker is open stands in front of it, whichever picker.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "archive/FrmDisplayKashf.h"
#include "observation/FrmKashf.h"
#include "pickers/FrmNTF.h"
#include "pickers/FrmZamin.h"
#include "pickers/PastWeatherPickers.h"
#include "pickers/SkyLetterPickers.h"
#include "shell/FrmERR.h"
#include "support/TestDrive.h"

namespace {

using namespace platform::forms;

struct Holder {
    const char* name;
    std::function<Form&(App&)> open;
};

TEST(NoticeOverPicker, EveryPickerThatHoldsTheFrontGivesWayToTheMessageDialog) {
    const Holder holders[] = {
        {"FrmBCO", [](App& a) -> Form& { return a.form<pickers::FrmBCO>(); }},
        {"FrmBCOBCOY", [](App& a) -> Form& { return a.form<pickers::FrmBCOBCOY>(); }},
        {"Frmgozashteh1", [](App& a) -> Form& { return a.form<pickers::Frmgozashteh1>(); }},
        {"FrmNTF", [](App& a) -> Form& { return a.form<pickers::FrmNTF>(); }},
        {"FrmZamin", [](App& a) -> Form& { return a.form<pickers::FrmZamin>(); }},
    };
    for (const Holder& h : holders) {
        SCOPED_TRACE(h.name);
        testsupport::ScriptedRun run;
        App& app = run.app;
        observation::FrmKashf* k = nullptr;
        Form* picker = nullptr;
        // A new report: every box a picker fills is empty.
        run.ui.run([&] {
            app.form<archive::FrmDisplayKashf>();
            k = &app.form<observation::FrmKashf>();
            k->show();
            picker = &h.open(app);
            picker->show();
        });
        ASSERT_EQ(app.activeForm(), picker);
        // It holds the front against the entry window ...
        run.ui.focus(k->Text74);
        ASSERT_EQ(app.activeForm(), picker);
        // ... and not against a notice.
        run.ui.run([&] { shell::ShowMessage(app, "  پيام  "); });
        auto* err = app.peek<shell::FrmERR>();
        ASSERT_NE(err, nullptr);
        EXPECT_TRUE(err->visible());
        EXPECT_EQ(app.activeForm(), err);
        // Once the notice is read, the picker is in front again.
        run.ui.click(err->Command1);
        EXPECT_EQ(app.activeForm(), picker);
    }
}

}  // namespace
