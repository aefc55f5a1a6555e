// One day at a 24-hour station, every report typed key by key from the archive's "prepare
// report" to the bulletin copy; the drive compared after each report with what it must write.
#include <set>

#include "DayFixture.h"
#include "observation/FrmKashf.h"

namespace day {
namespace {

using platform::forms::DateTime;

// A METAR or SPECI writes the archive, the text logs and its bulletin.
std::set<std::string> metarWrites(const std::string& bulletin = "MORVAK/METAR.dat") {
    return {"MORVAK/Bank/OIII/ACCESS/Kashf.mdb", "MORVAK/Bank/OIII/TEXT/KASHF/KASHF754.dat",
            "MORVAK/Bank/OIII/TEXT/KASHF/KASHF7542603.dat", bulletin};
}

class StationDay : public DayFixture {};

// The 00 UTC report is composed either after midnight or, as many observers do, in the last
// hour of the day before: the composer then carries the date to the next day, and the
// drive must end the same.
class TwentyFourHourStation : public StationDay, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(ZeroHourComposed, TwentyFourHourStation, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "At23" : "AfterMidnight"; });

TEST_P(TwentyFourHourStation, Day) {
    start({2026, 3, 14, 2, 50, 0});
    run(stationSettings());
    ASSERT_TRUE(session->app.ended());
    std::string past;
    for (const SynopHour& h : twentyFourHourDay()) {
        SCOPED_TRACE("SYNOP " + h.hour);
        const Tree before = tree();
        const int hour = std::stoi(h.hour);
        if (hour == 0 && GetParam())
            start({2026, 3, 14, 23, 50, 0});
        else
            start({2026, 3, hour == 0 ? 15 : 14, hour, 10, 0});
        run(openArchive());
        ASSERT_NO_THROW(run(synopReport(h)));
        const Tree after = tree();
        EXPECT_EQ(written(before, after), synopWrites(hour >= 3 && hour <= 12 ? "2026031314" : "2026031415"));
        EXPECT_EQ(after.at("MORVAK/SYNOP.dat"), golden("day24/synop-" + h.hour + ".dat"));
        // What the copy window put on the clipboard is the bulletin file.
        EXPECT_EQ(session->host.clipboard, after.at("MORVAK/SYNOP.dat"));
        run(backToArchive());
        EXPECT_TRUE(session->host.scriptDone());
        past += pastLine(h.hour);

        for (const auto& [after, m] : dayMetars()) {
            if (after != h.hour) continue;
            SCOPED_TRACE(m.type + m.hour + m.minute);
            const Tree beforeMetar = tree();
            start({2026, 3, 14, std::stoi(m.hour), m.minute.empty() ? 5 : std::stoi(m.minute.substr(2)) + 5,
                   0});
            run(openArchive());
            ASSERT_NO_THROW(run(metarReport(m)));
            const Tree afterMetar = tree();
            EXPECT_EQ(written(beforeMetar, afterMetar), metarWrites());
            EXPECT_EQ(afterMetar.at("MORVAK/METAR.dat"), golden("day24/metar-" + m.hour + ".dat"));
            EXPECT_EQ(session->host.clipboard, afterMetar.at("MORVAK/METAR.dat"));
            run(backToArchive());
            EXPECT_TRUE(session->host.scriptDone());
        }
    }
    EXPECT_EQ(past, golden("day24/past.txt"));
    const Tree end = tree();
    EXPECT_EQ(end.at("MORVAK/Bank/OIII/TEXT/SCDATA/S754.dat"), golden("day24/scdata.dat"));
    EXPECT_EQ(end.at("MORVAK/Bank/OIII/TEXT/SCDATA/S7542603.dat"), golden("day24/scdata.dat"));
    EXPECT_EQ(end.at("MORVAK/Bank/OIII/TEXT/SCDATA/SG754.dat"), golden("day24/windrose.dat"));
    EXPECT_EQ(end.at("MORVAK/Bank/OIII/TEXT/SCDATA/SG7542603.dat"), golden("day24/windrose.dat"));
    EXPECT_EQ(end.at("MORVAK/Bank/OIII/TEXT/SCDATA/S7542026031314IT.DAT"), golden("day24/daily-1314.dat"));
    EXPECT_EQ(end.at("MORVAK/Bank/OIII/TEXT/SCDATA/S7542026031415IT.DAT"), golden("day24/daily-1415.dat"));
    EXPECT_EQ(end.at("MORVAK/Bank/OIII/TEXT/KASHF/KASHF754.dat"), golden("day24/kashf.dat"));
    EXPECT_EQ(end.at("MORVAK/Bank/OIII/TEXT/KASHF/KASHF7542603.dat"), golden("day24/kashf.dat"));
}

// A half-hourly METAR and a SPECI carry their time as hhmm, with the hour box hidden: the
// record key then has no hour, the log line no UTC piece, and the bulletin headings take the
// observed time. Neither writes a data file or the past hours.
TEST_F(StationDay, TimedReportsAreSaved) {
    start({2026, 3, 14, 2, 50, 0});
    run(stationSettings());
    for (const MetarReport& m : timedReports()) {
        SCOPED_TRACE(m.type + m.minute);
        const bool speci = m.type == "SPECI    ";
        const std::string bulletin = speci ? "MORVAK/SPECI.dat" : "MORVAK/METAR.dat";
        const Tree before = tree();
        start({2026, 3, 14, std::stoi(m.minute.substr(0, 2)), std::stoi(m.minute.substr(2)) + 5, 0});
        run(openArchive());
        ASSERT_NO_THROW(run(metarReport(m)));
        const Tree after = tree();
        EXPECT_EQ(written(before, after), metarWrites(bulletin));
        EXPECT_EQ(after.at(bulletin),
                  golden(std::string("day24/") + (speci ? "speci-" : "metar-") + m.minute + ".dat"));
        EXPECT_EQ(session->host.clipboard, after.at(bulletin));
        run(backToArchive());
        EXPECT_TRUE(session->host.scriptDone());
    }
    const Tree end = tree();
    EXPECT_EQ(end.at("MORVAK/Bank/OIII/TEXT/KASHF/KASHF754.dat"), golden("day24/timed-kashf.dat"));
    EXPECT_EQ(end.at("MORVAK/Bank/OIII/TEXT/KASHF/KASHF7542603.dat"), golden("day24/timed-kashf.dat"));
}

}  // namespace
}  // namespace day
