// The station day across a month end: the last SYNOPs of 31 March, then 00, 03 and 06 UTC
// of 1 April. The month files of April start with the report of 00 UTC on the 1st; the 06
// UTC report of the 1st rewrites the March SCDATA and log month files with one more line end.
#include <tuple>

#include "DayFixture.h"

namespace day {
namespace {

const std::string kFolder = "MORVAK/Bank/OIII/TEXT/";
const std::string kLogMarch = kFolder + "KASHF/KASHF7542603.dat";
const std::string kLogApril = kFolder + "KASHF/KASHF7542604.dat";
const std::string kLogTotal = kFolder + "KASHF/KASHF754.dat";
const std::string kScdataMarch = kFolder + "SCDATA/S7542603.dat";
const std::string kScdataApril = kFolder + "SCDATA/S7542604.dat";
const std::string kScdataTotal = kFolder + "SCDATA/S754.dat";
const std::string kRoseMarch = kFolder + "SCDATA/SG7542603.dat";
const std::string kRoseApril = kFolder + "SCDATA/SG7542604.dat";
const std::string kRoseTotal = kFolder + "SCDATA/SG754.dat";

// The last n lines of a file of CR LF lines, with their line ends.
std::string lastLines(const std::string& text, int n) {
    size_t pos = text.size();
    for (int i = 0; i <= n && pos != std::string::npos && pos > 0; ++i) pos = text.rfind("\r\n", pos - 1);
    return pos == std::string::npos ? text : text.substr(pos + 2);
}

int lineCount(const std::string& text) {
    int n = 0;
    for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++n;
    return n;
}

class MonthEnd : public DayFixture {
protected:
    Tree report(const SynopHour& h, const platform::forms::DateTime& now) {
        start(now);
        run(openArchive());
        run(synopReport(h));
        run(backToArchive());
        EXPECT_TRUE(session->host.scriptDone());
        return tree();
    }
};

TEST_F(MonthEnd, AprilFilesStartAnewAndMarchFilesGetALineEnd) {
    start({2026, 3, 31, 2, 50, 0});
    run(stationSettings());
    const std::vector<SynopHour> day = twentyFourHourDay();
    // 03 to 21 UTC of 31 March.
    Tree march;
    for (size_t i = 0; i + 1 < day.size(); ++i) {
        SCOPED_TRACE("31 March " + day[i].hour);
        ASSERT_NO_FATAL_FAILURE(march = report(day[i], {2026, 3, 31, std::stoi(day[i].hour), 10, 0}));
    }
    ASSERT_EQ(lineCount(march.at(kLogMarch)), 7);
    ASSERT_FALSE(march.count(kLogApril));

    // 00 UTC of 1 April: the April month files begin, holding this report alone; the March
    // month files stay as they were.
    const Tree zero = report(day.back(), {2026, 4, 1, 0, 10, 0});
    for (const auto& [month, april, total] :
         {std::tuple{kLogMarch, kLogApril, kLogTotal}, std::tuple{kScdataMarch, kScdataApril, kScdataTotal},
          std::tuple{kRoseMarch, kRoseApril, kRoseTotal}}) {
        SCOPED_TRACE(april);
        EXPECT_EQ(zero.at(month), march.at(month));
        ASSERT_TRUE(zero.count(april));
        EXPECT_EQ(lineCount(zero.at(april)), 1);
        EXPECT_EQ(zero.at(april), lastLines(zero.at(total), 1));
        EXPECT_EQ(zero.at(total), march.at(total) + zero.at(april));
    }
    EXPECT_NE(zero.at(kLogApril).find("26040100"), std::string::npos);

    // 03 UTC of 1 April (the 12-hour dry bulb and the pressure of 00 UTC are in the past
    // hours now, so nothing is asked): no rewrite.
    SynopHour three = day[0];
    three.dry12.clear();
    three.tendencyAmount.clear();
    const Tree afterThree = report(three, {2026, 4, 1, 3, 10, 0});
    EXPECT_EQ(afterThree.at(kLogMarch), march.at(kLogMarch));
    EXPECT_EQ(afterThree.at(kScdataMarch), march.at(kScdataMarch));
    EXPECT_EQ(lineCount(afterThree.at(kLogApril)), 2);

    // 06 UTC of 1 April, on the hour: March's SCDATA and log month files each gain one line
    // end; the wind-rose month file is not rewritten; April's files go on.
    SynopHour six = day[1];
    six.dry12.clear();
    const Tree afterSix = report(six, {2026, 4, 1, 6, 10, 0});
    EXPECT_EQ(afterSix.at(kLogMarch), march.at(kLogMarch) + "\r\n");
    EXPECT_EQ(afterSix.at(kScdataMarch), march.at(kScdataMarch) + "\r\n");
    EXPECT_EQ(afterSix.at(kRoseMarch), march.at(kRoseMarch));
    for (const auto& [april, total] : {std::pair{kLogApril, kLogTotal}, std::pair{kScdataApril, kScdataTotal},
                                       std::pair{kRoseApril, kRoseTotal}}) {
        SCOPED_TRACE(april);
        EXPECT_EQ(lineCount(afterSix.at(april)), 3);
        EXPECT_EQ(afterSix.at(april), lastLines(afterSix.at(total), 3));
    }
    EXPECT_NE(lastLines(afterSix.at(kLogApril), 1).find("26040106"), std::string::npos);
}

}  // namespace
}  // namespace day
