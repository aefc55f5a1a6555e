/*
 * Checks a two-way month conversion: a name gives a two-digit number, while a number or numeric
 * text gives a name, Persian in mode 0 and English otherwise. Mode and result both travel in a
 * MonthNameState, and the return value tells whether the input matched. One test runs a table of
 * single inputs, refusals included; the other feeds each name produced back in.
 */
#include "formulas/MonthNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

namespace {

using formulas::MonthNameNumber;
using formulas::MonthNameState;

// Matches no month name or number, so finding it afterwards shows the call left the result alone.
constexpr const char* kPrevious = "previous";

struct Case {
    std::variant<std::string, double> arg;
    int mode;
    const char* expected;  // kPrevious: the earlier result stays
    const char* note;
};

TEST(MonthNameNumber, NamesAndNumbers) {
    const Case cases[] = {
        {std::string("AUG"), 0, "08", "English name, any mode"},
        {std::string("JAN"), 1, "01", "English name"},
        {8.0, 1, "AUG", "number, mode 1"},
        {8.0, 0, "آبان", "number, mode 0 (alef with madda)"},
        {std::string("فروردين"), 0, "01", "Persian name"},
        {std::string("فروردين"), 1, "01", "Persian name whatever the mode"},
        {std::string("اسفند"), 1, "12", "last Persian name"},
        {std::string("05"), 1, "MAY", "numeric text with a leading zero"},
        {std::string("05"), 0, "مرداد", "numeric text, Persian"},
        {std::string("5"), 7, "MAY", "any mode other than 0 is English"},
        {12.0, 1, "DEC", "number 12"},
        {3.0, 0, "خرداد", "number 3"},
        {10.0, 0, "دي", "number 10"},
        {std::string("Jan"), 0, kPrevious, "names are case-sensitive"},
        {std::string("JAN "), 0, kPrevious, "no trimming"},
        {std::string("فروردین"), 0, kPrevious, "Persian yeh U+06CC is another letter"},
        {std::string(""), 0, kPrevious, "empty text"},
        {0.0, 1, kPrevious, "month 0"},
        {13.0, 1, kPrevious, "month 13"},
        {std::string("13"), 0, kPrevious, "text 13"},
        {2.5, 1, kPrevious, "not a whole month"},
    };
    for (const auto& c : cases) {
        // A fresh state for each row keeps one row's result from passing as the next one's.
        MonthNameState s;
        s.MonthResult = kPrevious;
        s.MonthMode = c.mode;
        const bool matched = std::visit([&](const auto& a) { return MonthNameNumber(s, a); }, c.arg);
        EXPECT_EQ(s.MonthResult, c.expected) << c.note;
        // Wrapping in std::string compares the text; two const char* would compare addresses.
        EXPECT_EQ(matched, std::string(c.expected) != kPrevious) << c.note;
        EXPECT_EQ(s.MonthMode, c.mode) << c.note;
    }
}

TEST(MonthNameNumber, ModeNeverSetGivesPersianAndEveryNameRoundTrips) {
    MonthNameState s;
    EXPECT_TRUE(MonthNameNumber(s, 3));
    EXPECT_EQ(s.MonthResult, "خرداد");
    for (int i = 1; i <= 12; ++i) {
        for (int mode : {0, 1}) {
            s.MonthMode = mode;
            ASSERT_TRUE(MonthNameNumber(s, i));
            // Copied because the next call overwrites MonthResult.
            const std::string name = s.MonthResult;
            ASSERT_TRUE(MonthNameNumber(s, name));
            EXPECT_EQ(std::stoi(s.MonthResult), i) << name;
            // stoi reads "8" and "08" alike, so only the length proves the leading zero.
            EXPECT_EQ(s.MonthResult.size(), 2u) << name;
        }
    }
}

}  // namespace
