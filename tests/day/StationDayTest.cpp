// One day at a 24-hour station, every report typed key by key from the archive's "prepare
// report" to the bulletin copy; the drive compared after each report with what it must write.
#include <set>

#include "DayFixture.h"
#include "observation/FrmKashf.h"
#include "platform/db/RecordSource.h"

namespace day {
namespace {

using platform::forms::DateTime;

// The files every SYNOP of the station writes: the archive and the past hours, the month's
// and the total text logs, the month's and the total SCDATA and wind-rose files, the day's
// data file (named after the day its period begins) and the bulletin.
std::set<std::string> synopWrites(const std::string& dataDay) {
    return {"MORVAK/Bank/Access/PAST.mdb",
            "MORVAK/Bank/OIII/ACCESS/Kashf.mdb",
            "MORVAK/Bank/OIII/TEXT/KASHF/KASHF754.dat",
            "MORVAK/Bank/OIII/TEXT/KASHF/KASHF7542603.dat",
            "MORVAK/Bank/OIII/TEXT/SCDATA/S754.dat",
            "MORVAK/Bank/OIII/TEXT/SCDATA/S7542603.dat",
            "MORVAK/Bank/OIII/TEXT/SCDATA/SG754.dat",
            "MORVAK/Bank/OIII/TEXT/SCDATA/SG7542603.dat",
            "MORVAK/Bank/OIII/TEXT/SCDATA/S754" + dataDay + "IT.DAT",
            "MORVAK/SYNOP.dat"};
}

class StationDay : public DayFixture {
protected:
    // The stored past-hours record, in the order of the golden file.
    std::string pastLine(const std::string& hour) const {
        platform::db::RecordSource rs(drive.programPath("\\bank\\access\\PAST.mdb"), "Past");
        std::string line = "after " + hour + ": txtutcpast=" + rs.field("txtutcpast");
        const char* hours[] = {"00", "03", "06", "09", "12", "15", "18", "21"};
        for (const char* h : hours) line += std::string(" T") + h + "=" + rs.field(std::string("T") + h);
        for (const char* h : hours)
            line += std::string(" QFE") + h + "B=" + rs.field(std::string("QFE") + h + "B");
        for (const char* h : hours)
            line += std::string(" RAIN") + h + "=" + rs.field(std::string("RAIN") + h);
        return line + "\n";
    }
};

TEST_F(StationDay, TwentyFourHourStation) {
    start({2026, 3, 14, 2, 50, 0});
    run(stationSettings());
    ASSERT_TRUE(session->app.ended());
    std::string past;
    for (const SynopHour& h : twentyFourHourDay()) {
        SCOPED_TRACE("SYNOP " + h.hour);
        const Tree before = tree();
        const int hour = std::stoi(h.hour);
        start({2026, 3, hour == 0 ? 15 : 14, hour, 10, 0});
        run(openArchive());
        ASSERT_NO_THROW(run(synopReport(h)));
        const Tree after = tree();
        std::set<std::string> written;
        for (const auto& [path, how] : changed(before, after)) written.insert(path);
        EXPECT_EQ(written, synopWrites(hour >= 3 && hour <= 12 ? "2026031314" : "2026031415"));
        EXPECT_EQ(after.at("MORVAK/SYNOP.dat"), golden("day24/synop-" + h.hour + ".dat"));
        // What the copy window put on the clipboard is the bulletin file.
        EXPECT_EQ(session->host.clipboard, after.at("MORVAK/SYNOP.dat"));
        run(backToArchive());
        EXPECT_TRUE(session->host.scriptDone());
        past += pastLine(h.hour);
    }
    EXPECT_EQ(past, golden("day24/past.txt"));
}

}  // namespace
}  // namespace day
