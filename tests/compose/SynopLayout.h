#pragma once
// A checker of the FM 12 layout of a composed SYNOP body (sections 1 and 3, no section 0):
// groups of five characters separated by single blanks, the section-3 indicator "333",
// an optional trailing QNT item, "=" right after the last item; 00fff right after Nddff
// exactly when ff is 99 (99 units or more); the groups 6RRRtR and
// 7wwW1W2 as the indicators iR and iX of the first group announce them; the radiation
// groups 0FFFF to 4FFFF of section 3 only behind their 55SSS. Given the UTC hour, the
// section-3 extremes as the region reports them: 1SnTxTxTx at 15 UTC, 2SnTnTnTn at 03 UTC
// (so that a radiation group standing alone cannot pass for one).
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace synoptest {

inline ::testing::AssertionResult followsFm12(const std::string& message, int hour = -1) {
    if (message.empty() || message.back() != '=')
        return ::testing::AssertionFailure() << "no \"=\" at the end: [" << message << "]";
    const std::string body = message.substr(0, message.size() - 1);
    if (body.find("  ") != std::string::npos || body.empty() || body.front() == ' ' || body.back() == ' ')
        return ::testing::AssertionFailure() << "groups not separated by single blanks: [" << message << "]";
    std::vector<std::string> items;
    std::istringstream in(body);
    for (std::string g; in >> g;) items.push_back(g);
    if (!items.empty() && items.back().rfind("QNT", 0) == 0) items.pop_back();
    int sectionIndicators = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string& g = items[i];
        if (g == "333") {
            ++sectionIndicators;
            continue;
        }
        if (g.size() != 5)
            return ::testing::AssertionFailure() << "group [" << g << "] is not five characters";
        for (char c : g)
            if (!std::isdigit(static_cast<unsigned char>(c)) && c != '/')
                return ::testing::AssertionFailure() << "group [" << g << "] holds [" << c << "]";
        // Section 1 opens with iRiXhVV.
        if (i == 0 && !(g[0] >= '1' && g[0] <= '4'))
            return ::testing::AssertionFailure() << "iRiXhVV [" << g << "] has a bad iR";
    }
    if (sectionIndicators != 1)
        return ::testing::AssertionFailure()
               << "section indicator 333 found " << sectionIndicators << " times";
    // A speed of 99 units or more: ff is 99 and 00fff follows Nddff with the speed itself.
    if (items.size() > 2) {
        const bool ff99 = items[1].size() == 5 && items[1].substr(3) == "99";
        const bool fff = items[2].rfind("00", 0) == 0;
        if (ff99 != fff)
            return ::testing::AssertionFailure() << "ff 99 and 00fff not together: [" << message << "]";
        if (fff && std::stoi(items[2].substr(2)) < 99)
            return ::testing::AssertionFailure() << "00fff below 99 units: [" << message << "]";
    }
    // Group figures rise within each section (00fff right after Nddff); groups 6RRRtR and
    // 7wwW1W2 are counted for the indicators. In section 3 a group of figure 0 to 4 after the
    // 5-groups is a radiation group j5FFFF: it stands behind 55SSS (or 553SS), the j5 rising.
    int last = -1, rain1 = 0, rain3 = 0, weather = 0, radiation = -1;
    bool inSection3 = false, afterSunshine = false;
    for (size_t i = 2; i < items.size(); ++i) {
        const std::string& g = items[i];
        if (g == "333") {
            inSection3 = true;
            last = -1;
            continue;
        }
        if (!inSection3 && g.rfind("00", 0) == 0 && i == 2) continue;  // 00fff
        const int figure = g[0] - '0';
        if (inSection3 && last == 5 && figure <= 4) {
            if (!afterSunshine)
                return ::testing::AssertionFailure()
                       << "radiation group [" << g << "] without 55SSS in [" << message << "]";
            if (figure <= radiation)
                return ::testing::AssertionFailure()
                       << "radiation group [" << g << "] out of order in [" << message << "]";
            radiation = figure;
            continue;
        }
        if (inSection3 && hour >= 0 && ((figure == 1 && hour != 15) || (figure == 2 && hour != 3)))
            return ::testing::AssertionFailure()
                   << "group [" << g << "] is no extreme of " << hour << " UTC in [" << message << "]";
        if (inSection3 && g.rfind("55", 0) == 0) {
            afterSunshine = true;
            radiation = -1;
        } else if (figure != 5) {
            afterSunshine = false;
        }
        if (figure == 6) ++(inSection3 ? rain3 : rain1);
        if (figure == 7 && !inSection3) ++weather;
        if (figure < last)
            return ::testing::AssertionFailure() << "group [" << g << "] out of order in [" << message << "]";
        last = figure;
    }
    // The indicators (WMO code tables 1819 and 1860). iR 1: 6RRRtR in section 1 only; iR 2:
    // in section 3 only; iR 3 (none fell) and 4 (not measured): in neither section. iX 1 and
    // 4: 7wwW1W2 in section 1; iX 2, 3, 5 and 6: no 7wwW1W2.
    const char iR = items[0].size() == 5 ? items[0][0] : ' ', iX = items[0].size() == 5 ? items[0][1] : ' ';
    if (iR == '1' && (rain1 != 1 || rain3 != 0))
        return ::testing::AssertionFailure() << "iR 1 without 6RRRtR in section 1: [" << message << "]";
    if (iR == '2' && (rain1 != 0 || rain3 > 1))
        return ::testing::AssertionFailure() << "iR 2 with 6RRRtR outside section 3: [" << message << "]";
    if ((iR == '3' || iR == '4') && rain1 + rain3 != 0)
        return ::testing::AssertionFailure() << "6RRRtR under iR " << iR << ": [" << message << "]";
    if ((iX == '1' || iX == '4') && weather != 1)
        return ::testing::AssertionFailure() << "iX " << iX << " without 7wwW1W2: [" << message << "]";
    if ((iX == '2' || iX == '3' || iX == '5' || iX == '6') && weather != 0)
        return ::testing::AssertionFailure() << "7wwW1W2 under iX " << iX << ": [" << message << "]";
    return ::testing::AssertionSuccess();
}

}  // namespace synoptest
