// A delete in the archive while another program holds the archive database: the program waits
// with the busy pointer, its clock going on and the observer's clicks kept out, and deletes
// once the file is free.
#include <gmock/gmock.h>

#include "ArchiveFixture.h"
#include "archive/messages.h"
#include "platform/files/Files.h"
#include "support/HeldFile.h"

namespace archivetest {
namespace {

using ::testing::ElementsAre;

class DeleteWait : public Archive {
protected:
    void SetUp() override {
        addRecords({recordAt("10091203  ", "SYNOP    ", "03"), recordAt("10091206  ", "SYNOP    ", "06")});
    }
    void TearDown() override { letGo(); }
    void hold() { other.hold(platform::files::resolvePath(kashfFile())); }
    void letGo() { other.letGo(); }
    testsupport::HeldFile other;
};

TEST_F(DeleteWait, TheClockGoesOnAndClicksWaitUntilTheFileIsFree) {
    FrmDisplayKashf& a = open();
    const std::string clockBefore = a.ctrlClock1.LBLTIME.caption();
    hold();
    std::vector<std::string> clock;
    std::vector<int> pointers;
    host.duringWait = [&] {
        if (host.waitSteps % 20 == 0) clock.push_back(a.ctrlClock1.LBLTIME.caption());
        pointers.push_back(host.pointer);
        // The observer, seeing nothing happen, clicks again and browses.
        ui.click(a.Command1);
        ui.click(a.nextt);
        if (host.waitSteps == 60) letGo();
    };
    host.answerNext(mb::Yes);
    ui.click(a.Command1);

    // Three seconds of waiting: the clock showed each one.
    EXPECT_EQ(host.waitSteps, 60);
    ASSERT_EQ(clock.size(), 3u);
    EXPECT_NE(clock[0], clockBefore);
    EXPECT_NE(clock[1], clock[0]);
    EXPECT_NE(clock[2], clock[1]);
    EXPECT_EQ(pointers, std::vector<int>(60, pointer::Hourglass));
    EXPECT_EQ(host.pointer, pointer::Default);
    // One question, one delete; the clicks of the wait did nothing.
    EXPECT_THAT(messages(), ElementsAre(archive::msg::kDeleteQuestion));
    EXPECT_THAT(storedKeys(), ElementsAre("10091206  "));
    EXPECT_FALSE(a.Command1.visible());
}

}  // namespace
}  // namespace archivetest
