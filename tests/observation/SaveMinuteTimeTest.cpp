// The minute time belongs to the report types that carry one: choosing any other type
// empties the minutes box, so that a full-hour report is never stored with old minutes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntryFrameFixture.h"

namespace {

using observation::FrmKashf;
class SaveMinuteTime : public entrytest::EntryFrame {};

TEST_F(SaveMinuteTime, ChoosingAReportTypeWithoutMinutesEmptiesTheMinutesBox) {
    struct Case {
        const char* type;
        const char* minutesAfter;
    };
    const std::vector<Case> cases = {
        {"SYNOP    ", ""},     {"SYN & MET", ""},      {"METAR    ", ""},
        {"SPECI    ", "0630"}, {"METAR(30')", "0630"},
    };
    FrmKashf& f = open();
    for (const Case& c : cases) {
        pickType("METAR(30')");
        ui.run([&] { f.txt1.setText("0630"); });
        pickType(c.type);
        EXPECT_EQ(f.txt1.text(), c.minutesAfter) << c.type;
        closeMessage();
    }
}

}  // namespace
