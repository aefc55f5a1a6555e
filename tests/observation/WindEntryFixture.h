#pragma once
// The entry window opened for a new report through the frame, with a report type and hour
// chosen as the observer chooses them, for the element-entry scenarios.
#include <gtest/gtest.h>

#include <string>

#include "EntryFrameFixture.h"
#include "words/StationTypes.h"

namespace windtest {

using namespace platform::forms;
using observation::FrmKashf;

class ElementEntry : public entrytest::EntryFrame {
protected:
    // The report type picked (iR 1) and the hour typed; a synoptic hour follows the last
    // stored one. The station's maximum wind is 20 m/s.
    FrmKashf& open(const std::string& type, const std::string& hour = "07",
                   std::string_view stationType = words::kStationType24h) {
        FrmKashf& f = EntryFrame::open();
        ui.run([&] {
            station().Combo1.setText(std::string(stationType));
            station().txtmax8.setText("20");
            const int h = std::stoi(hour);
            mainWindow().txtutcpast.setText(h == 0 ? "21" : std::to_string(h - 3));
        });
        pickType(type);
        typeHour(hour);
        closeMessage();
        host.clearLog();
        return f;
    }

    // The message dialog's text when it is shown, else "".
    std::string error() { return dialogText(); }
    void closeError() { closeMessage(); }
    ::testing::AssertionResult focusedOn(const Control& c) {
        Control* active = k().activeControl();
        if (active == &c) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "focus on " << (active ? active->name() : "nothing");
    }
};

}  // namespace windtest
