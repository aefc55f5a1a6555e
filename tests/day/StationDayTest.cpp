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

class StationDay : public DayFixture {
protected:
    // From the first run to the 06 SYNOP, after the 03 of the day: its bulletin.
    std::string morningBulletin(const SynopHour& at06) {
        start({2026, 3, 14, 2, 50, 0});
        run(stationSettings());
        for (const SynopHour& h : {twentyFourHourDay()[0], at06}) {
            start({2026, 3, 14, std::stoi(h.hour), 10, 0});
            run(openArchive());
            run(synopReport(h));
            run(backToArchive());
            EXPECT_TRUE(session->host.scriptDone());
        }
        return tree().at("MORVAK/SYNOP.dat");
    }
};

// The same morning at a station of its own.
struct OtherStation : StationDay {
    void TestBody() override {}
    using StationDay::morningBulletin;
};

// The observer's keys at a new station: 7.2 for the dry bulb, then at 0.6-0.7 s a group 7
// for the dry bulb of twelve hours before, 5.8, 10 and 881.5. Typed on at the question for
// it and typed again once it is read, they give the bulletin of the same values typed with
// care; the wet bulb in the place of that dry bulb gives another group 4.
TEST_F(StationDay, TheMorningTypedOnGivesTheBulletinOfTheValuesMeant) {
    SynopHour h = twentyFourHourDay()[1];
    h.dry = "7.2", h.dry12 = "7", h.wet = "5.8", h.attached = "10", h.barometer = "881.5";
    SynopHour wetAsDry12 = h;
    wetAsDry12.dry12 = h.wet;
    h.typesOnAtDry12 = true;
    std::string typedOn, typedWithCare, wrong;
    ASSERT_NO_THROW(typedOn = morningBulletin(h));
    h.typesOnAtDry12 = false;
    ASSERT_NO_THROW(typedWithCare = OtherStation().morningBulletin(h));
    ASSERT_NO_THROW(wrong = OtherStation().morningBulletin(wetAsDry12));
    EXPECT_EQ(typedOn, typedWithCare);
    EXPECT_NE(typedOn, wrong);
}

// At a station without the dry bulb of twelve hours before, the observer types the 06
// report's next groups on without looking at the question for it: none of them lands in a
// box, and once he has read the question and typed them again, the bulletin is the one of the
// same values typed with care (its group 4 reduced with that dry bulb).
TEST_F(StationDay, GroupsTypedOnTheTwelveHourQuestionLandInNoBox) {
    start({2026, 3, 14, 2, 50, 0});
    run(stationSettings());
    std::vector<SynopHour> day = twentyFourHourDay();
    day.resize(2);
    day[1].typesOnAtDry12 = true;
    for (const SynopHour& h : day) {
        SCOPED_TRACE("SYNOP " + h.hour);
        start({2026, 3, 14, std::stoi(h.hour), 10, 0});
        run(openArchive());
        ASSERT_NO_THROW(run(synopReport(h)));
        EXPECT_EQ(tree().at("MORVAK/SYNOP.dat"), golden("day24/synop-" + h.hour + ".dat"));
        run(backToArchive());
        EXPECT_TRUE(session->host.scriptDone());
    }
}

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
