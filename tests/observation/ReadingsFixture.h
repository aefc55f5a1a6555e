#pragma once
// The entry window over a test drive, for the barometer, psychrometer and temperature boxes:
// the station's position and limits set as a test needs them, the report type and hour set
// in the boxes, and the message dialog read and closed as the observer would.
#include <gtest/gtest.h>

#include <string>

#include "observation/FrmKashf.h"
#include "pickers/FrmNTF.h"
#include "platform/text/Text.h"
#include "shell/FrmCode.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "support/TestDrive.h"
#include "words/StationTypes.h"

namespace readings {

using namespace platform::forms;
using observation::FrmKashf;
using platform::forms::mb::No;
using platform::forms::mb::Yes;

class Entry : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    App& app = run.app;
    platform::forms::testing::Ui& ui = run.ui;
    platform::forms::testing::ScriptedHost& host = run.host;
    shell::FrmOption& station = app.form<shell::FrmOption>();
    shell::FrmMain& main = app.form<shell::FrmMain>();
    FrmKashf& k = app.form<FrmKashf>();

    void SetUp() override {
        // A lowland barometer station at 100 m, 37 degrees north, whose pressure limits
        // suit it; the other limits are the example station's.
        station.Txth.setText("100");
        station.txtq1.setText("37");
        station.txtq2.setText("0");
        station.txtci.setText("0");
        barometerStation();
        pressureLimits("1050", "1040", "950", "940");
        stationType(words::kStationType24h);
        main.txtutcpast.setText("00");
        k.show();
        k.Text5.setText("3");
        k.Text48.setText("32");  // the indicators of a synoptic report
        report("SYNOP    ", "03");
    }

    void barometerStation() {
        station.txtPsang.setText("1");
        station.txtPnegar.setText("0");
    }
    void barographStation() {
        station.txtPsang.setText("0");
        station.txtPnegar.setText("1");
    }
    void pressureLimits(const char* absMax, const char* max, const char* min, const char* absMin) {
        station.txtmaxm4.setText(absMax);
        station.txtmax4.setText(max);
        station.txtmin4.setText(min);
        station.txtminm4.setText(absMin);
    }
    // A highland station below freezing: 1200 m, 35 degrees 41 minutes north, about 880 hPa, the
    // dry bulb of twelve hours before -4.
    void highlandStation() {
        station.Txth.setText("1200");
        station.txtq1.setText("35");
        station.txtq2.setText("41");
        pressureLimits("905", "895", "868", "860");
        k.txtt12.setText("-4");
    }
    void stationType(std::string_view type) { station.Combo1.setText(std::string(type)); }
    // The report type and hour as the header leaves them; the synoptic types open the
    // tendency boxes.
    void report(const std::string& type, const std::string& hour) {
        k.Combo5.setText(type);
        k.Text1.setText(hour);
        const bool synoptic = type == "SYNOP    " || type == "SYN & MET";
        k.Text38.setVisible(synoptic);
        k.Text25.setVisible(synoptic);
    }

    // The text of the open message dialog, which the observer then closes ("" when none).
    std::string dialog() {
        auto* err = app.peek<shell::FrmERR>();
        if (!err || !err->visible()) return "";
        std::string text = err->Label1.caption();
        ui.click(err->Command1);
        return text;
    }
    // Types into the box, key by key, after moving the focus there.
    void type(TextBox& box, const std::string& text) { ui.type(box, text); }
    // Types into the focused box and presses Enter.
    void typeEnter(const std::string& text) {
        ui.type(text);
        ui.enter();
    }
    // Where the entry window's focus is, whatever dialog stands in front of it.
    Control* focused() const { return k.activeControl(); }
    // Down the Enter chain from the dry bulb to the barometer, its reading typed and left standing.
    void readingsDownTheChain(const std::string& dry, const std::string& wetOrHumidity, bool humidity,
                              const std::string& barometer = "881.6") {
        ui.focus(k.Text27);
        // Below -2 degrees the humidity mode is offered: taken, or the wet bulb read.
        if (platform::text::val(dry) < -2) host.answerNext(humidity ? Yes : No);
        typeEnter(dry);
        ASSERT_EQ(focused(), humidity ? &k.Text31 : &k.Text28);
        typeEnter(wetOrHumidity);
        ASSERT_EQ(focused(), &k.Text13);
        typeEnter("15");
        ASSERT_EQ(focused(), &k.Text14);
        ui.type(barometer);
    }
    // The tendency picker opened over the tendency box; the observer cancels it.
    bool tendencyPickerOpened() {
        auto* ntf = app.peek<pickers::FrmNTF>();
        if (!ntf || !ntf->visible() || k.activeControl() != &k.Text38) return false;
        ui.click(ntf->Command1);
        return true;
    }

    std::string derived() const {
        std::string s;
        for (const TextBox* b : {&k.Text15, &k.Text18, &k.Text19, &k.Text20, &k.Text21, &k.Text24, &k.Text29,
                                 &k.Text30, &k.Text31})
            s += b->name() + "=" + b->text() + " ";
        return s;
    }
};

}  // namespace readings
