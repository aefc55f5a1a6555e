// The entry window as the desktop host draws it in each report type, and the indicator
// window; the pictures go to $MORVAK_SHOTS.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <string>

#include "observation/FrmKashf.h"
#include "pickers/FrmIRIX.h"
#include "shell/FrmOption.h"
#include "support/DesktopRun.h"
#include "words/StationTypes.h"

namespace {

using namespace platform::forms;

struct ShotCase {
    const char* type;
    const char* hour;    // typed into the hour box
    const char* minute;  // typed into the minute box
    const char* name;
    bool twelveHour = false;  // the station type of the settings
};

class EntryModeShots : public ::testing::TestWithParam<ShotCase> {};

TEST_P(EntryModeShots, EachReportType) {
    const ShotCase& c = GetParam();
    testsupport::DesktopRun d;
    observation::FrmKashf* k = nullptr;
    d.app.programEvent([&] {
        if (c.twelveHour) d.app.form<shell::FrmOption>().Combo1.setText(std::string(words::kStationType12h));
        k = &d.app.form<observation::FrmKashf>();
        k->show();
    });
    bool indicatorShot = false;
    // The synoptic types wait in the indicator window: the observer answers it.
    QTimer::singleShot(0, [&] {
        auto* w = d.app.peek<pickers::FrmIRIX>();
        if (!w || !w->visible()) return;
        d.shot(*w, "FrmIRIX", w->width(), w->height());
        indicatorShot = true;
        d.app.programEvent([&] {
            w->TXTIR.setText("2");
            w->TXTIX.setText("1");
            int enter = keys::Return;
            w->TXTIX_KeyDown(enter, 0);
        });
    });
    d.app.userPick(k->Combo5, k->Combo5.find(c.type));
    EXPECT_EQ(indicatorShot, std::string(c.type) == "SYNOP    " || std::string(c.type) == "SYN & MET");
    d.app.programEvent([&] {
        if (*c.hour) k->Text1.setText(c.hour);
        if (*c.minute) k->txt1.setText(c.minute);
    });
    EXPECT_EQ(k->Combo5.text(), c.type);
    d.shot(*k, c.name, 12000, 9000);
}

INSTANTIATE_TEST_SUITE_P(Entry, EntryModeShots,
                         ::testing::Values(ShotCase{"SYNOP    ", "06", "", "FrmKashf_SYNOP_06"},
                                           ShotCase{"SYNOP    ", "06", "", "FrmKashf_SYNOP_06_12h", true},
                                           ShotCase{"SYNOP    ", "18", "", "FrmKashf_SYNOP_18"},
                                           ShotCase{"SYNOP    ", "18", "", "FrmKashf_SYNOP_18_12h", true},
                                           ShotCase{"SYN & MET", "15", "", "FrmKashf_SYNMET_15"},
                                           ShotCase{"METAR    ", "07", "", "FrmKashf_METAR"},
                                           ShotCase{"METAR(30')", "", "0730", "FrmKashf_METAR30"},
                                           ShotCase{"SPECI    ", "", "0745", "FrmKashf_SPECI"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
