// The checks of the past-hours boxes on plain texts: what a box keeps, or the exact message.
#include <gtest/gtest.h>

#include <string>

#include "pasthours/PastHoursChecks.h"
#include "pasthours/messages.h"

namespace {

using namespace pasthours;

// The character of code 250 in code page 1256.
const std::string kSukun = "\u0652";

// One row of a verdict table. A null message marks a text that must stand, and then kept is
// compared. With a message the row expects a refusal and kept is not looked at, so those rows
// leave it empty.
struct Case {
    std::string text;
    std::string kept;     // what the box keeps when the text stands
    const char* message;  // or the refusal's message
};

// The check comes in as a function pointer, so the typing and the leaving tables share one reading
// of a verdict. The expectations are not fatal: one wrong row does not hide the rows after it, and
// the quoted text in the output tells which row failed.
void expectVerdicts(Row row, const std::vector<Case>& cases, Verdict (*check)(Row, std::string_view)) {
    for (const Case& c : cases) {
        const Verdict v = check(row, c.text);
        if (c.message) {
            EXPECT_EQ(v.message, c.message) << "«" << c.text << "»";
            // A refusal must hand back an empty text as well as its message; the editor tests rely
            // on this when they find the refused box emptied.
            EXPECT_EQ(v.text, "") << "«" << c.text << "»";
        } else {
            // The message is printed on failure because an unexpected refusal is best understood
            // by the rule that gave it.
            EXPECT_FALSE(v.refused()) << "«" << c.text << "»: " << v.message;
            EXPECT_EQ(v.text, c.kept) << "«" << c.text << "»";
        }
    }
}

// ---------------------------------------------------------------- typing

TEST(TypingCheck, TemperatureRow) {
    // Whatever the reason for a refusal while typing, this row answers with the same message.
    const char* refused = msg::kTemperatureCheck;
    // The position of a character decides as much as the character. "5-" is refused while its
    // minus is new, but "1-23" stands with the minus further back. "1.2." has its second point as
    // the fourth character and is refused; in "12.3." it is the fifth and stands. Texts that pass
    // here in spite of their form are left to the leave check.
    expectVerdicts(Row::Temperature,
                   {
                       {"", "", nullptr},
                       // Typed from the left, every step of a number stands.
                       {"-", "-", nullptr},
                       {"-.", "-.", nullptr},
                       {"-5", "-5", nullptr},
                       {"-.5", "-.5", nullptr},
                       {"-5.5", "-5.5", nullptr},
                       {".5", ".5", nullptr},
                       {"5.", "5.", nullptr},
                       {"12.4", "12.4", nullptr},
                       {"/", "/", nullptr},
                       {"--", "", refused},
                       {"-/", "", refused},
                       {"/5", "", refused},
                       {"5/", "", refused},
                       {"//", "", refused},
                       {"a", "", refused},
                       {"5a", "", refused},
                       {"5-", "", refused},
                       {" ", "", refused},
                       // The second point among the first four characters.
                       {"..", "", refused},
                       {"5..", "", refused},
                       {".5.", "", refused},
                       {"1.2.", "", refused},
                       {"12.3.", "12.3.", nullptr},
                       {kSukun + "..", "", refused},
                       {kSukun, "", refused},
                       // A leading minus keeps the point rule out while typing.
                       {"-5..", "-5..", nullptr},
                       {"-..", "-..", nullptr},
                       // Only the newest characters are judged; the fifth and later never.
                       {"a55", "a55", nullptr},
                       {"1-23", "1-23", nullptr},
                       {"1234a", "1234a", nullptr},
                       {"-12.5", "-12.5", nullptr},
                       // The trace mark.
                       {"T", "TR", nullptr},
                       {"t", "TR", nullptr},
                       {"TR5", "TR", nullptr},
                       {"t12", "TR", nullptr},
                       {"T..", "TR", nullptr},
                       // Digits of another script are not digits.
                       {"\u06F1", "", refused},
                   },
                   NumberTypingCheck);
}

// Both rows go through one table because they differ only in the message. Against the temperature
// row the change is the sign: "-" and "-5" stand there and are refused here.
TEST(TypingCheck, RainfallAndPressureRowsTakeNoLeadingMinus) {
    for (Row row : {Row::Rainfall, Row::Pressure}) {
        // The message has to follow the row, since the same check function serves both and picks
        // its message from the row it is given.
        const char* refused = row == Row::Rainfall ? msg::kRainfallCheck : msg::kPressureCheck;
        expectVerdicts(row,
                       {
                           {"1", "1", nullptr},
                           {"10", "10", nullptr},
                           {"101", "101", nullptr},
                           {"1013", "1013", nullptr},
                           {"1013.2", "1013.2", nullptr},
                           {"987.", "987.", nullptr},
                           {"0.25", "0.25", nullptr},
                           {"/", "/", nullptr},
                           {"-", "", refused},
                           {"-5", "", refused},
                           {"/5", "", refused},
                           {"987/", "", refused},
                           {"1..", "", refused},
                           {"1a", "", refused},
                           {"t4", "TR", nullptr},
                           // Pasted whole: only characters 2 and 3 are judged here; the
                           // leave check stops it.
                           {"-12", "-12", nullptr},
                           {"/12", "/12", nullptr},
                           {"1013x", "1013x", nullptr},
                       },
                       NumberTypingCheck);
    }
}

// ---------------------------------------------------------------- leaving

TEST(LeaveCheck, TemperatureJudgesTheWholeText) {
    // On leaving, a temperature is refused with the general value message, not with the
    // temperature message of the typing check.
    const char* refused = msg::kValueCheck;
    // These are the texts typing lets through, judged again as a whole: "-", "-.", "/", "TR",
    // "1-23" and "1234a" all stand while typing and are refused here. Accepted texts come back as
    // they were written, so "-0", ".5" and "5." are not tidied up, and "12345" shows that the size
    // of the number is not judged.
    expectVerdicts(Row::Temperature,
                   {
                       {"", "", nullptr},           {"12.5", "12.5", nullptr},   {"-1.5", "-1.5", nullptr},
                       {"-10.5", "-10.5", nullptr}, {".5", ".5", nullptr},       {"5.", "5.", nullptr},
                       {"-0", "-0", nullptr},       {"12345", "12345", nullptr}, {"/", "", refused},
                       {"TR", "", refused},         {"-", "", refused},          {".", "", refused},
                       {"-.", "", refused},         {"..", "", refused},         {"1..2", "", refused},
                       {"-1..", "", refused},       {"1..45", "", refused},      {"1-23", "", refused},
                       {"A12", "", refused},        {"a1..", "", refused},       {"x..", "", refused},
                       {"--5", "", refused},        {"1234a", "", refused},      {" ", "", refused},
                       {" 12", "", refused},        {kSukun + "1", "", refused},
                   },
                   NumberLeaveCheck);
}

// The row alone changes the verdict on a sign: "-1.5" and "-10.5" are kept for a temperature,
// while "-1.5" and "-10" are refused for a pressure.
TEST(LeaveCheck, PressureTakesNoSign) {
    const char* refused = msg::kValueCheck;
    // "1013x" passes the typing check of this row and must be caught here. "/" and "TR" are
    // refused as well, unlike in the rainfall row, so a pressure box that is left holds a plain
    // number or nothing.
    expectVerdicts(Row::Pressure,
                   {
                       {"1013.2", "1013.2", nullptr},
                       {"876.5", "876.5", nullptr},
                       {"1013", "1013", nullptr},
                       {"-10", "", refused},
                       {"-1.5", "", refused},
                       {"-5", "", refused},
                       {"/", "", refused},
                       {"TR", "", refused},
                       {"876.5.", "", refused},
                       {"1013x", "", refused},
                   },
                   NumberLeaveCheck);
}

TEST(LeaveCheck, RainfallKeepsTraceAndNotObservedButNoNegativeAmount) {
    // Rainfall is the row that keeps its own message on leaving; temperature and pressure answer
    // with the general one.
    const char* refused = msg::kRainfallCheck;
    // The trace mark is compared exactly: "TR" stands and "Tr" does not. That is enough for typed
    // input, because the typing check has already turned a "t" or "T" into "TR". Likewise "/"
    // stands only alone, so "/12" is refused.
    expectVerdicts(Row::Rainfall,
                   {
                       {"", "", nullptr},
                       {"0", "0", nullptr},
                       {"12.5", "12.5", nullptr},
                       {"/", "/", nullptr},
                       {"TR", "TR", nullptr},
                       {"-12", "", refused},
                       {"-0.5", "", refused},
                       {"a12", "", refused},
                       {"/12", "", refused},
                       {".", "", refused},
                       {"Tr", "", refused},
                   },
                   NumberLeaveCheck);
}

// ---------------------------------------------------------------- hour box

TEST(HourBox, KeepsOnlyTextsThatLeadToASynopticHour) {
    // A text is kept if it is an hour or can still become one. "1" stands because 12, 15 and 18
    // begin with it and "2" because 21 and 24 do, but "3" begins none. A finished "24" is turned
    // into "00". Three characters are refused even when the first two are an hour, as in "210".
    const struct {
        const char* text;
        const char* kept;
    } cases[] = {
        {"", ""},     {"0", "0"},   {"1", "1"},   {"2", "2"},   {"00", "00"}, {"03", "03"}, {"06", "06"},
        {"09", "09"}, {"12", "12"}, {"15", "15"}, {"18", "18"}, {"21", "21"}, {"24", "00"}, {"3", ""},
        {"01", ""},   {"13", ""},   {"20", ""},   {"22", ""},   {"23", ""},   {" 0", ""},   {"0 ", ""},
        {"a", ""},    {"-", ""},    {".", ""},    {"210", ""},  {"240", ""},
    };
    // The hour rule gives no verdict and no message: an empty result is the whole refusal, and for
    // an empty text it is also the normal answer.
    for (const auto& c : cases) EXPECT_EQ(hourBoxText(c.text), c.kept) << "«" << c.text << "»";
}

}  // namespace
