// The element limit test and the entry-box check built on it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/FrmERR.h"
#include "shell/FrmOption.h"
#include "shell/LimitTest.h"
#include "support/TestDrive.h"

namespace {

using namespace shell;
using namespace words;
using platform::forms::mb::No;
using platform::forms::mb::Yes;
using ::testing::ElementsAre;

// Element 6 of the Part's example: absolute maximum 40, maximum 30, minimum -5, absolute minimum -15.
const ElementLimits kSoil = ElementLimits::fromTexts("40", "30", "-5", "-15");

// One row of the boundary table: a reading and the outcome it must give against kSoil.
struct OutcomeCase {
    double value;
    LimitOutcome outcome;
};

// Nothing is set up here: LimitTest works from a number and a set of limits alone, so these cases
// need no window and no host.
class StationLimitOutcome : public ::testing::TestWithParam<OutcomeCase> {};

// Strict means that a value equal to a limit stays on the inner side of it. The absolute pair goes
// first because 41 is above both 30 and 40 and must come out as AboveAbsolute, not AboveNormal.
TEST_P(StationLimitOutcome, StrictComparisonsAbsolutePairFirst) {
    EXPECT_EQ(LimitTest(GetParam().value, kSoil), GetParam().outcome) << GetParam().value;
}

// Each limit is tried at equality and just beyond it. So -15 is BelowNormal, being under -5 but
// not under -15, while -15.1 is BelowAbsolute.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, StationLimitOutcome,
    ::testing::Values(OutcomeCase{30, LimitOutcome::Inside},  // equal to the maximum
                      OutcomeCase{-5, LimitOutcome::Inside},  // equal to the minimum
                      OutcomeCase{0, LimitOutcome::Inside}, OutcomeCase{30.01, LimitOutcome::AboveNormal},
                      OutcomeCase{35, LimitOutcome::AboveNormal},
                      OutcomeCase{40, LimitOutcome::AboveNormal},  // equal to the absolute maximum
                      OutcomeCase{40.1, LimitOutcome::AboveAbsolute},
                      OutcomeCase{41, LimitOutcome::AboveAbsolute},
                      OutcomeCase{-5.1, LimitOutcome::BelowNormal},
                      OutcomeCase{-15, LimitOutcome::BelowNormal},
                      OutcomeCase{-15.1, LimitOutcome::BelowAbsolute}));

// With all four limits at zero, only 0 itself is Inside. 0.1 is over both maxima, and the absolute
// one decides.
TEST(StationLimitTest, EmptyOrNonNumericLimitsReadZero) {
    const auto none = ElementLimits::fromTexts("", "", "", "abc");
    EXPECT_EQ(LimitTest(0, none), LimitOutcome::Inside);
    EXPECT_EQ(LimitTest(0.1, none), LimitOutcome::AboveAbsolute);
    EXPECT_EQ(LimitTest(-0.1, none), LimitOutcome::BelowAbsolute);
    // The number a text begins with counts.
    const auto leading = ElementLimits::fromTexts(" 45 C", "42", "-12", "-18");
    // " 45 C" counts as 45: the value 45 only equals it and is judged by the maximum 42, while
    // 45.5 exceeds it.
    EXPECT_EQ(LimitTest(45, leading), LimitOutcome::AboveNormal);
    EXPECT_EQ(LimitTest(45.5, leading), LimitOutcome::AboveAbsolute);
}

// A pair left out gives no outcome, however far the value lies beyond it: -100 is Inside when only
// the maxima count. Without the absolute pair, 41 can be no worse than AboveNormal.
TEST(StationLimitTest, PairsLeftOutAreNotTested) {
    EXPECT_EQ(LimitTest(-100, kSoil.maximaOnly()), LimitOutcome::Inside);
    EXPECT_EQ(LimitTest(35, kSoil.absolutePair()), LimitOutcome::Inside);
    EXPECT_EQ(LimitTest(41, kSoil.normalPair()), LimitOutcome::AboveNormal);
    EXPECT_EQ(LimitTest(35, kSoil.maximumOnly()), LimitOutcome::AboveNormal);
    EXPECT_EQ(LimitTest(41, kSoil.maximumOnly()), LimitOutcome::AboveNormal);
}

class StationLimitCheck : public ::testing::Test {
protected:
    // Declared first because store and entry are made from its app, and members are initialised in
    // the order of declaration.
    testsupport::ScriptedRun run;
    FrmOption& store = run.app.form<FrmOption>();
    // An entry box on a window of its own.
    struct Entry : platform::forms::Form {
        platform::forms::TextBox Text33{this, "Text33"};
        platform::forms::TextBox Text34{this, "Text34"};
        explicit Entry(platform::forms::App& app) : Form(app, "Entry") {}
    };
    Entry& entry = run.app.form<Entry>();
    // The refusal text turns up in the FrmERR label and the question among the host's messages, so
    // a test can tell which way the check went.
    const LimitCheckTexts texts{"refused", "confirm?", std::nullopt, true};

    // The same four limits as kSoil, typed into the option window's boxes, from which
    // StationLimits reads them.
    void SetUp() override {
        store.txtmaxm6.setText("40");
        store.txtmax6.setText("30");
        store.txtmin6.setText("-5");
        store.txtminm6.setText("-15");
        entry.show();
    }
    // Focus is put on Text34 before the check, so finding it on Text33 afterwards shows that the
    // check moved it. A value that leads to a question needs its answer queued with answerNext
    // before this call.
    LimitVerdict check(const std::string& value) {
        entry.Text33.setText(value);
        run.ui.focus(entry.Text34);
        LimitVerdict v{};
        run.ui.run([&] { v = ElementLimitCheck(entry.Text33, Element::Soil10To30cm, texts); });
        return v;
    }
};

TEST_F(StationLimitCheck, ReadsTheStationsLimitsAtTheMomentOfTheTest) {
    const auto l = StationLimits(run.app, Element::Soil10To30cm);
    EXPECT_EQ(l.absMax, 40);
    EXPECT_EQ(l.max, 30);
    EXPECT_EQ(l.min, -5);
    EXPECT_EQ(l.absMin, -15);
    // An emptied box reads as zero at the next call, which shows that the limits are not
    // remembered from the first one.
    store.txtmax6.setText("");
    EXPECT_EQ(StationLimits(run.app, Element::Soil10To30cm).max, 0);
}

TEST_F(StationLimitCheck, InsideOrEqualToALimitPassesSilently) {
    // The last three texts hold no digit, yet they are tested and accepted, unlike the empty text
    // and "/", which give NotTested.
    for (const char* v : {"30", "-5", "12.5", "-", ".", "-."}) {
        EXPECT_EQ(check(v), LimitVerdict::Accepted) << v;
        EXPECT_EQ(entry.Text33.text(), v);
    }
    EXPECT_TRUE(run.host.messages().empty());
}

TEST_F(StationLimitCheck, EmptyAndNotObservedAreNotTested) {
    EXPECT_EQ(check(""), LimitVerdict::NotTested);
    EXPECT_EQ(check("/"), LimitVerdict::NotTested);
    EXPECT_TRUE(run.host.messages().empty());
    // peek can answer null where form gives a reference, so it can show that no dialog was made.
    EXPECT_EQ(run.app.peek<FrmERR>(), nullptr);
}

TEST_F(StationLimitCheck, RefusalEmptiesTheBoxFocusesItAndShowsTheDialogModeless) {
    EXPECT_EQ(check("41"), LimitVerdict::Refused);
    EXPECT_EQ(entry.Text33.text(), "");
    // The dialog is in front; the box has the focus of its window and gets it back.
    EXPECT_EQ(entry.activeControl(), &entry.Text33);
    auto* err = run.app.peek<FrmERR>();
    ASSERT_NE(err, nullptr);
    EXPECT_TRUE(err->visible());
    EXPECT_FALSE(err->modal());
    EXPECT_EQ(err->Label1.caption(), "refused");
    EXPECT_TRUE(run.host.messages().empty());  // never asked as well
}

// 35 lies between the maximum 30 and the absolute maximum 40, so it is asked about. -15 equals the
// absolute minimum, so it is asked about too and not refused.
TEST_F(StationLimitCheck, DoubtfulValueIsAskedYesKeepsNoEmpties) {
    run.host.answerNext(Yes);
    EXPECT_EQ(check("35"), LimitVerdict::Confirmed);
    EXPECT_EQ(entry.Text33.text(), "35");
    EXPECT_EQ(run.app.focused(), &entry.Text34);
    run.host.answerNext(No);
    EXPECT_EQ(check("-15"), LimitVerdict::Declined);
    EXPECT_EQ(entry.Text33.text(), "");
    EXPECT_EQ(run.app.focused(), &entry.Text33);
    EXPECT_THAT(run.host.messages(), ElementsAre("confirm?", "confirm?"));
    const auto& q = run.host.shown().back();
    EXPECT_EQ(q.buttons, 36);
    EXPECT_EQ(q.title, run.app.title);
}

TEST_F(StationLimitCheck, BelowTheAbsoluteMinimumMayHaveItsOwnWords) {
    // The fixture's texts are const and shared by its tests, so the extra wording goes into a
    // copy.
    LimitCheckTexts t = texts;
    t.refusalBelow = "too low";
    entry.Text33.setText("-16");
    run.ui.run([&] { ElementLimitCheck(entry.Text33, StationLimits(run.app, Element::Soil10To30cm), t); });
    EXPECT_EQ(run.app.form<FrmERR>().Label1.caption(), "too low");
}

// The temperatures round between the refusal and the question: the absolute limits judge
// the value typed, the normal ones the value rounded.
TEST_F(StationLimitCheck, AStepBetweenRefusalAndQuestion) {
    int steps = 0;
    auto checkRounding = [&](const std::string& value) {
        entry.Text33.setText(value);
        LimitVerdict v{};
        run.ui.run([&] {
            v = ElementLimitCheck(entry.Text33, StationLimits(run.app, Element::Soil10To30cm), texts, [&] {
                ++steps;
                // Stands in for the rounding by writing the new text into the box: 30.04 becomes
                // 30.0, anything else 30.1.
                entry.Text33.setText(value == "30.04" ? "30.0" : "30.1");
                return true;
            });
        });
        return v;
    };
    // 40.04 is over 40 as typed, so it is refused before the step runs; rounded to 40.0 first, it
    // would have passed the absolute limit.
    EXPECT_EQ(checkRounding("40.04"), LimitVerdict::Refused);
    EXPECT_EQ(steps, 0);
    // The box is read again after the step: 30.04 is over 30, but the 30.0 now in the box equals
    // the maximum, so no question is asked.
    EXPECT_EQ(checkRounding("30.04"), LimitVerdict::Accepted);
    EXPECT_EQ(entry.Text33.text(), "30.0");
    EXPECT_TRUE(run.host.messages().empty());
    run.host.answerNext(No);
    // 30.06 becomes 30.1, still over 30, so the question comes. The count is 2 because the refused
    // 40.04 never reached the step.
    EXPECT_EQ(checkRounding("30.06"), LimitVerdict::Declined);
    EXPECT_EQ(steps, 2);
    EXPECT_THAT(run.host.messages(), ElementsAre("confirm?"));

    // A step that refuses the value itself ends the check unasked.
    entry.Text33.setText("35");
    LimitVerdict v{};
    run.ui.run([&] {
        v = ElementLimitCheck(entry.Text33, StationLimits(run.app, Element::Soil10To30cm), texts,
                              [] { return false; });
    });
    // A step that returns false gives Refused, but the box keeps its text, unlike a refusal by the
    // absolute limits, which empties it. The one message is still the question about 30.1.
    EXPECT_EQ(v, LimitVerdict::Refused);
    EXPECT_EQ(entry.Text33.text(), "35");
    EXPECT_THAT(run.host.messages(), ElementsAre("confirm?"));
    EXPECT_FALSE(isKept(v));
    EXPECT_TRUE(isKept(LimitVerdict::Confirmed));
}

}  // namespace
