#pragma once
// A checker of the FM 12 layout of a composed SYNOP body (sections 1 and 3, no section 0):
// groups of five characters separated by single blanks, the section-3 indicator "333",
// an optional trailing QNT item, "=" right after the last item.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace synoptest {

inline ::testing::AssertionResult followsFm12(const std::string& message) {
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
    // Group figures rise within each section (00fff right after Nddff).
    int last = -1;
    bool inSection3 = false;
    for (size_t i = 2; i < items.size(); ++i) {
        const std::string& g = items[i];
        if (g == "333") {
            inSection3 = true;
            last = -1;
            continue;
        }
        if (!inSection3 && g.rfind("00", 0) == 0 && i == 2) continue;  // 00fff
        const int figure = g[0] - '0';
        // Radiation groups j5FFFF follow 55SSS.
        if (inSection3 && items[i - 1].rfind("55", 0) == 0 && figure <= 6) continue;
        if (figure < last)
            return ::testing::AssertionFailure() << "group [" << g << "] out of order in [" << message << "]";
        last = figure;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace synoptest
