// One day at a 12-hour station: full SYNOPs from 03 to 15 UTC, then the night hours 18, 21
// and 00 UTC with their reduced record; the drive compared after each report with what it
// must write, and every file of the day at its end with the hand-worked golden files.
#include "DayFixture.h"
#include "archive/FrmPol.h"

namespace day {
namespace {

// The reduced record goes to the archive, the past hours, the text logs and the SCDATA
// files; no bulletin, no wind rose, no data file.
const std::set<std::string> kNightWrites = {"MORVAK/Bank/Access/PAST.mdb",
                                            "MORVAK/Bank/OIII/ACCESS/Kashf.mdb",
                                            "MORVAK/Bank/OIII/TEXT/KASHF/KASHF754.dat",
                                            "MORVAK/Bank/OIII/TEXT/KASHF/KASHF7542603.dat",
                                            "MORVAK/Bank/OIII/TEXT/SCDATA/S754.dat",
                                            "MORVAK/Bank/OIII/TEXT/SCDATA/S7542603.dat"};

// The night hours are entered either in the evening or, as many observers do, all together
// after midnight: the 18 and 21 UTC records then step back to the day they belong to, and
// the files must end the same.
class TwelveHourStation : public DayFixture, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(NightEntered, TwelveHourStation, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AfterMidnight" : "OnTheHour"; });

TEST_P(TwelveHourStation, Day) {
    start({2026, 3, 14, 2, 50, 0});
    run(stationSettings(kTwelveHour));
    ASSERT_TRUE(session->app.ended());
    std::string past;
    for (const SynopHour& h : twelveHourDay()) {
        const int hour = std::stoi(h.hour);
        SCOPED_TRACE("SYNOP " + h.hour);
        const Tree before = tree();
        start({2026, 3, 14, hour, 10, 0});
        run(openArchive());
        ASSERT_NO_THROW(run(synopReport(h)));
        const Tree after = tree();
        EXPECT_EQ(written(before, after), synopWrites(hour <= 12 ? "2026031314" : "2026031415"));
        EXPECT_EQ(after.at("MORVAK/SYNOP.dat"), golden("day12/synop-" + h.hour + ".dat"));
        EXPECT_EQ(session->host.clipboard, after.at("MORVAK/SYNOP.dat"));
        run(backToArchive());
        EXPECT_TRUE(session->host.scriptDone());
        past += pastLine(h.hour);
    }

    for (const NightHour& h : nightHours()) {
        SCOPED_TRACE("SYNOP " + h.hour);
        const Tree before = tree();
        const int hour = std::stoi(h.hour);
        if (GetParam())
            start({2026, 3, 15, 0, hour == 0 ? 40 : hour == 21 ? 30 : 20, 0});
        else
            start({2026, 3, hour == 0 ? 15 : 14, hour, 10, 0});
        run(openArchive());
        ASSERT_NO_THROW(run(nightReport(h)));
        const Tree after = tree();
        EXPECT_EQ(written(before, after), kNightWrites);
        // The bulletin file holds the 15 UTC report: the copy window does not offer it.
        EXPECT_FALSE(session->app.form<archive::FrmPol>().Command3.enabled());
        run(backToArchive());
        EXPECT_TRUE(session->host.scriptDone());
        past += pastLine(h.hour);
    }
    EXPECT_EQ(past, golden("day12/past.txt"));
    const Tree end = tree();
    const std::string scdata = "MORVAK/Bank/OIII/TEXT/SCDATA/";
    for (const char* file : {"S754.dat", "S7542603.dat"})
        EXPECT_EQ(end.at(scdata + file), golden("day12/scdata.dat"));
    for (const char* file : {"SG754.dat", "SG7542603.dat"})
        EXPECT_EQ(end.at(scdata + file), golden("day12/windrose.dat"));
    EXPECT_EQ(end.at(scdata + "S7542026031314IT.DAT"), golden("day12/daily-1314.dat"));
    EXPECT_EQ(end.at(scdata + "S7542026031415IT.DAT"), golden("day12/daily-1415.dat"));
    for (const char* file : {"KASHF754.dat", "KASHF7542603.dat"})
        EXPECT_EQ(end.at("MORVAK/Bank/OIII/TEXT/KASHF/" + std::string(file)), golden("day12/kashf.dat"));

    // The next morning the record answers what the first day had to ask: the dry bulb of
    // twelve hours before is the 15 UTC one at 03 and the night record's 18 UTC one at 06, and
    // the six-hour rain of 06 UTC takes the 12-15 rain of the day before as its third part.
    for (SynopHour h : twelveHourDay()) {
        if (h.hour != "03" && h.hour != "06") continue;
        SCOPED_TRACE("next SYNOP " + h.hour);
        h.dry12.clear();
        start({2026, 3, 15, std::stoi(h.hour), 10, 0});
        run(openArchive());
        ASSERT_NO_THROW(run(synopReport(h)));
        EXPECT_EQ(tree().at("MORVAK/SYNOP.dat"), golden("day12/synop-next-" + h.hour + ".dat"));
        run(backToArchive());
        EXPECT_TRUE(session->host.scriptDone());
    }
}

class TwelveHourReports : public DayFixture {};

// A half-hourly METAR between two SYNOPs is no synoptic report: the hour of the last one
// stays 03 and the 06 UTC SYNOP goes through its hour check.
TEST_F(TwelveHourReports, HalfHourlyMetarKeepsTheLastSynopticHour) {
    start({2026, 3, 14, 2, 50, 0});
    run(stationSettings(kTwelveHour));
    const std::vector<SynopHour> day = twelveHourDay();
    auto synop = [&](const SynopHour& h) {
        SCOPED_TRACE("SYNOP " + h.hour);
        start({2026, 3, 14, std::stoi(h.hour), 10, 0});
        run(openArchive());
        ASSERT_NO_THROW(run(synopReport(h)));
        run(backToArchive());
        EXPECT_TRUE(session->host.scriptDone());
    };
    auto lastSynopticHour = [&] {
        platform::db::RecordSource rs(drive.programPath("\\bank\\access\\PAST.mdb"), "Past");
        return rs.field("txtutcpast");
    };
    ASSERT_EQ(day.at(0).hour, "03");
    ASSERT_EQ(day.at(1).hour, "06");
    synop(day[0]);
    EXPECT_EQ(lastSynopticHour(), "03");

    const MetarReport half = timedReports().front();
    ASSERT_EQ(half.minute, "0430");
    start({2026, 3, 14, 4, 35, 0});
    run(openArchive());
    ASSERT_NO_THROW(run(metarReport(half)));
    run(backToArchive());
    EXPECT_TRUE(session->host.scriptDone());
    EXPECT_EQ(lastSynopticHour(), "03");

    synop(day[1]);
    EXPECT_EQ(lastSynopticHour(), "06");
    EXPECT_EQ(tree().at("MORVAK/SYNOP.dat"), golden("day12/synop-06.dat"));
}

}  // namespace
}  // namespace day
