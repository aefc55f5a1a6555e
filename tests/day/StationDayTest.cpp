// One day at a 24-hour station, every report typed key by key from the archive's "prepare
// report" to the bulletin copy; the drive compared after each report with what it must write.
#include <set>

#include "DayFixture.h"
#include "observation/FrmKashf.h"
#include "platform/db/RecordSource.h"

namespace day {
namespace {

using platform::forms::DateTime;

// The eight synoptic hours of 14 March 2026 (00 UTC of the 15th closes the day): a fair
// morning, a shower in the afternoon, pressure falling to 15 UTC and rising after.
std::vector<SynopHour> twentyFourHourDay() {
    auto hour = [](std::string h, std::string ir) {
        SynopHour s;
        s.hour = std::move(h);
        s.ir = std::move(ir);
        s.visibility = "10";
        s.lowType = "CU     2";
        s.lowHeight = "600";
        s.observer = "AHMADI";
        return s;
    };
    std::vector<SynopHour> day;
    SynopHour h = hour("03", "2");
    h.direction = "270", h.speed = "5", h.totalCloud = "3", h.lowAmount = "3";
    h.midAmount = "2", h.midType = "AC     3", h.midHeight = "3000";
    h.dry = "12.3", h.wet = "8.7", h.attached = "14.2", h.barometer = "878.4", h.dry12 = "17.6";
    h.tendency = "2", h.tendencyAmount = "1.2", h.rain = "0";
    h.hourBoxes = {{"Text59", "4.1"},  {"Text60", "18.2"}, {"Text32", "12.3"}, {"Text33", "11.5"},
                   {"Text34", "10.8"}, {"Text35", "10.1"}, {"Text36", "9.6"},  {"Text37", "3.2"}};
    day.push_back(h);

    h = hour("06", "1");
    h.direction = "290", h.speed = "8", h.totalCloud = "2", h.lowAmount = "2";
    h.dry = "15.8", h.wet = "10.4", h.attached = "14.4", h.barometer = "879.0", h.dry12 = "14.9";
    h.tendency = "2", h.rain = "0";
    h.hourBoxes = {{"Text63", "4.2"}, {"Text64", "18.0"}, {"Text65", "12.0"}};
    day.push_back(h);

    h = hour("09", "2");
    h.direction = "300", h.speed = "10", h.totalCloud = "4", h.lowAmount = "4", h.lowType = "CU     2";
    h.dry = "19.5", h.wet = "12.1", h.attached = "14.6", h.barometer = "878.1", h.dry12 = "13.1";
    h.tendency = "7", h.rain = "0";
    h.hourBoxes = {{"Text32", "21.4"}, {"Text33", "17.2"}, {"Text34", "13.0"},
                   {"Text35", "11.0"}, {"Text36", "9.8"},  {"Text37", "25.6"}};
    h.observer = "KARIMI";
    day.push_back(h);

    h = hour("12", "1");
    h.direction = "320", h.speed = "12", h.totalCloud = "6", h.lowAmount = "5", h.lowType = "CB     3";
    h.lowHeight = "900";
    h.dry = "21.2", h.wet = "13.0", h.attached = "14.8", h.barometer = "877.0", h.dry12 = "11.8";
    h.tendency = "7", h.rain = "0.4";
    h.ww = 80, h.w1 = 8, h.w2 = 2;
    h.observer = "KARIMI";
    day.push_back(h);

    h = hour("15", "2");
    h.direction = "330", h.speed = "9", h.totalCloud = "7", h.lowAmount = "6", h.lowType = "CB     3";
    h.lowHeight = "900";
    h.dry = "18.4", h.wet = "14.2", h.attached = "15.0", h.barometer = "876.5";
    h.tendency = "7", h.rain = "1.2";
    h.hourBoxes = {{"Text59", "4.1"},  {"Text60", "22.0"}, {"Text32", "19.6"}, {"Text33", "18.0"},
                   {"Text34", "14.1"}, {"Text35", "11.2"}, {"Text36", "9.9"},  {"Text37", "17.3"}};
    h.ww = 80, h.w1 = 8, h.w2 = 6;
    h.observer = "KARIMI";
    day.push_back(h);

    h = hour("18", "1");
    h.direction = "300", h.speed = "4", h.totalCloud = "4", h.lowAmount = "3", h.lowType = "SC     5";
    h.lowHeight = "1200";
    h.dry = "16.1", h.wet = "12.5", h.attached = "15.0", h.barometer = "877.2";
    h.tendency = "2", h.rain = "TR";
    h.hourBoxes = {{"Text71", "1850"}, {"Txttimesun", "7.4"}};
    h.ww = 2, h.w1 = 6, h.w2 = 2;
    h.observer = "NOURI";
    day.push_back(h);

    h = hour("21", "2");
    h.direction = "0", h.totalCloud = "1", h.lowAmount = "1", h.lowType = "SC     5";
    h.lowHeight = "1200";
    h.dry = "13.5", h.wet = "11.0", h.attached = "15.0", h.barometer = "877.9";
    h.tendency = "2", h.rain = "0";
    h.hourBoxes = {{"Txtmaxwind", "32014"}, {"Txttond", "33022"}};
    h.ww = 2, h.w1 = 2, h.w2 = 1;
    h.observer = "NOURI";
    day.push_back(h);

    h = hour("00", "1");
    h.direction = "0", h.totalCloud = "0", h.lowAmount = "";
    h.dry = "11.2", h.wet = "9.5", h.attached = "15.0", h.barometer = "878.0";
    h.tendency = "2", h.rain = "0";
    h.ww = 1, h.w1 = 2, h.w2 = 1;
    h.observer = "NOURI";
    day.push_back(h);
    return day;
}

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

class StationDay : public DayFixture {};

TEST_F(StationDay, TwentyFourHourStation) {
    start({2026, 3, 14, 2, 50, 0});
    run(stationSettings());
    ASSERT_TRUE(session->app.ended());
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
        // What the copy window put on the clipboard is the bulletin file.
        EXPECT_EQ(session->host.clipboard, after.at("MORVAK/SYNOP.dat"));
        run(backToArchive());
        EXPECT_TRUE(session->host.scriptDone());
    }
}

}  // namespace
}  // namespace day
