// A doubtful value the observer confirmed is not asked about again when its box is passed through
// untyped, by Tab or by Enter, however the pass meets it (the box's own leave, or the arrival of
// the box after it looking at it again): nothing is asked, nothing is emptied. A value typed since
// is asked, and a No empties its box.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "SaveFixture.h"

namespace {

using namespace savetest;

struct AskedOnce {
    const char* name;
    const char* type;
    const char* hour;
    // The station's limits (boxes of the settings window) that make the value doubtful.
    std::vector<std::pair<const char*, const char*>> limits;
    const char* box;
    const char* value;
    int asked;  // the questions its typing and its leave by Tab ask (each answered Yes)
    // A walk through it by Enter: from this box, into it and on; "" where no Enter leads there.
    const char* enterFrom;
    // Another doubtful value, asked about again.
    const char* typedSince;
    // Boxes of the observation, where not the save's.
    std::vector<std::pair<std::string, std::string>> boxes = {};
    // The box the walks go through, where not the one asked about: the box after it, whose
    // arrival looks at it again.
    const char* through = nullptr;
};

void PrintTo(const AskedOnce& r, std::ostream* os) { *os << r.name; }

enum class Walk { Tab, Enter };

class ConfirmedOnce : public SaveScenario, public ::testing::WithParamInterface<std::tuple<AskedOnce, Walk>> {
protected:
    TextControl& box(const char* name) { return *dynamic_cast<TextControl*>(k().findControl(name)); }
    // The box before it in the order of Tab, from which a Tab walk goes into it and on.
    Control& tabBefore(Control& c) {
        std::vector<Control*> order;
        for (Control* x : k().tabOrder())
            if (x->tabStop()) order.push_back(x);
        auto at = std::find(order.begin(), order.end(), &c);
        return at == order.begin() ? *order.back() : **(at - 1);
    }
    int questions() {
        int n = 0;
        for (const auto& s : host.shown()) n += s.kind == platform::forms::testing::Shown::Question;
        return n;
    }
    void closeNotice() {
        if (auto* err = app.peek<shell::FrmERR>(); err && err->visible()) ui.click(err->Command1);
    }
    void press(Walk w) {
        if (w == Walk::Tab)
            ui.tab();
        else
            ui.enter();
        closeNotice();
    }
};

TEST_P(ConfirmedOnce, IsNotAskedAgainWhenPassedUntyped) {
    const auto& [r, walk] = GetParam();
    stationIs(words::kStationType24h);
    const int hour = std::stoi(r.hour);
    pastIs("txtutcpast", hour < 3 ? "21" : (hour < 12 ? "0" : "") + std::to_string(hour - 3));
    std::vector<std::pair<std::string, std::string>> boxes = {
        {"Text22", "6000"}, {"Text26", "9000"}, {"Text13", "20"}, {"Text14", "880"}, {"txtt12", "14.2"}};
    boxes.insert(boxes.end(), r.boxes.begin(), r.boxes.end());
    typed(r.type, r.hour, {2009, 3, 14, hour, 30, 0}, boxes);
    rainPicked();
    ui.run([&] {
        // The synoptic types open the tendency boxes, as their choice in the header does.
        const bool synoptic = std::string(r.type) != "METAR    ";
        k().Text38.setVisible(synoptic);
        k().Text25.setVisible(synoptic);
        auto& o = app.form<shell::FrmOption>();
        for (const auto& [name, text] : r.limits)
            dynamic_cast<TextControl*>(o.findControl(name))->setText(text);
    });
    TextControl& asked = box(r.box);

    // Typed, asked about, confirmed.
    ui.focus(asked);
    closeNotice();
    host.clearLog();
    for (int i = 0; i < r.asked; ++i) host.answerNext(mb::Yes);
    ui.type(r.value);
    ui.tab();
    closeNotice();
    ASSERT_EQ(questions(), r.asked) << ::testing::PrintToString(host.messages());
    const std::string confirmed = asked.text();
    ASSERT_NE(confirmed, "");

    // Passed through untyped: nothing asked, nothing emptied.
    TextControl& through = r.through ? box(r.through) : asked;
    ui.focus(walk == Walk::Tab ? tabBefore(through) : box(r.enterFrom));
    closeNotice();
    host.clearLog();
    press(walk);
    ASSERT_EQ(k().activeControl(), &through);
    press(walk);
    EXPECT_EQ(questions(), 0) << ::testing::PrintToString(host.messages());
    EXPECT_EQ(asked.text(), confirmed);

    // A value typed since is asked about; No empties the box.
    ui.focus(asked);
    closeNotice();
    host.clearLog();
    host.answerNext(mb::No);
    ui.type(r.typedSince);
    if (questions() == 0) ui.tab();
    EXPECT_EQ(questions(), 1) << ::testing::PrintToString(host.messages());
    EXPECT_EQ(asked.text(), "");
}

// Where an Enter leads into the box, and the box after it by Tab; at 06 UTC a SYN & MET, at 15 UTC
// a SYNOP shows the extreme and soil temperatures.
const AskedOnce kRows[] = {
    {"WindAbove50", "SYN & MET", "06", {{"txtmax8", "20"}}, "Text3", "55", 2, "Text39", "57"},
    {"DryBulb", "SYN & MET", "06", {{"txtmin1", "13"}}, "Text27", "12.3", 1, "Text5", "12.5"},
    // Looked at again as the dry bulb is reached.
    {"DryBulbOfTwelveHoursBefore", "SYN & MET", "06", {{"txtmax1", "14"}}, "txtt12", "14.2", 1, "", "14.5"},
    {"DryBulbOfTwelveHoursBeforeAtTheDryBulb",
     "SYN & MET",
     "06",
     {{"txtmax1", "14"}},
     "txtt12",
     "14.2",
     1,
     "Text5",
     "14.5",
     {},
     "Text27"},
    {"WetBulb", "SYN & MET", "06", {{"txtmax2", "8"}}, "Text28", "8.7", 1, "Text27", "8.9"},
    // Looked at again as the barometer is reached.
    {"AttachedThermometer", "SYN & MET", "06", {}, "Text13", "42", 1, "Text28", "43"},
    {"Barometer", "METAR    ", "07", {{"txtmax4", "875"}}, "Text14", "880", 1, "Text13", "881"},
    {"PressureChange", "SYN & MET", "06", {}, "Text25", "6", 1, "", "7"},
    {"Precipitation",
     "SYN & MET",
     "06",
     {{"txtmax3", "20"}, {"txtmaxm3", "100"}},
     "Text50",
     "30",
     1,
     "Text22",
     "31"},
    {"MinimumTemperature", "SYNOP    ", "15", {{"txtmin1", "6"}}, "Text59", "5", 1, "Text22", "4"},
    {"MaximumTemperature",
     "SYNOP    ",
     "15",
     {{"txtmax1", "20"}},
     "Text60",
     "25",
     1,
     "Text59",
     "26",
     {{"Text59", "8"}}},
    {"Soil", "SYNOP    ", "15", {{"txtmax5", "20"}}, "Text32", "22", 1, "Text50", "23"},
    {"PanWater", "SYN & MET", "06", {}, "Text63", "0.5", 1, "", "0.6"},
    // Asked about as the snow box after it is reached.
    {"GroundMinimum", "SYN & MET", "06", {{"txtmin5", "-5"}}, "Text68", "-8", 1, "", "-9"},
};

std::vector<std::tuple<AskedOnce, Walk>> cases() {
    std::vector<std::tuple<AskedOnce, Walk>> v;
    for (const AskedOnce& r : kRows) {
        v.emplace_back(r, Walk::Tab);
        if (*r.enterFrom) v.emplace_back(r, Walk::Enter);
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(Boxes, ConfirmedOnce, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) == Walk::Tab ? "ByTab" : "ByEnter");
});

}  // namespace
