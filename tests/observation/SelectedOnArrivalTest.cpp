// The boxes of the entry window that keep their text when the focus comes back to them: reached
// by Enter, by Tab, by a click or by a handler's move, they show it selected whole, and the
// value the observer types again is the box's value, with what is derived from it.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "ReadingsFixture.h"
#include "platform/text/Text.h"
#include "words/StationTypes.h"

namespace readings {
namespace {

namespace txt = platform::text;

enum class Way { Enter, Tab, Click, Handler };
const Way kEveryWay[] = {Way::Enter, Way::Tab, Way::Click, Way::Handler};

std::string wayName(Way w) {
    switch (w) {
        case Way::Enter:
            return "Enter";
        case Way::Tab:
            return "Tab";
        case Way::Click:
            return "Click";
        case Way::Handler:
            return "Handler";
    }
    return "";
}

class Arrival;
using Step = std::function<void(Arrival&)>;

struct Box {
    const char* name;
    TextBox FrmKashf::*box;
    std::string value;  // typed first, and typed again after the arrival
    Step fill;          // the report up to the box, its value typed
    // The focus into the box whose Enter leads there, its value typed: every way starts from
    // there, Tab from the box before in the order of Tab (tabBefore, where that is another).
    Step before;
    // What is derived from the box, as the window shows it once the box is left (leave).
    std::function<std::string(Arrival&)> derived = nullptr;
    Step leave = nullptr;
    std::string shown = {};  // what the box shows once left, where not the value typed
    Step tabBefore = nullptr;
    std::vector<Way> ways = {std::begin(kEveryWay), std::end(kEveryWay)};
};

class Arrival : public Entry, public ::testing::WithParamInterface<std::tuple<Box, Way>> {
public:
    using Entry::app;
    using Entry::k;
    using Entry::main;
    using Entry::report;
    using Entry::station;
    using Entry::stationType;
    using Entry::ui;
    void typeEnter(const std::string& text) { Entry::typeEnter(text); }
    void barograph() { barographStation(); }

    // A station at 1191 m, 35 41' north, reading about 880 hPa.
    void highland() {
        station.Txth.setText("1191");
        station.txtq1.setText("35");
        station.txtq2.setText("41");
        pressureLimits("905", "895", "868", "860");
    }
    // The dry bulb of twelve hours before, the dry and wet bulbs, each closed with Enter.
    void psychrometer() {
        k.txtt12.setText("7");
        ui.focus(k.Text27);
        typeEnter("7.2");
        typeEnter("5.8");
    }
    std::string texts(std::initializer_list<TextBox FrmKashf::*> boxes) {
        std::string s;
        for (auto b : boxes) s += (k.*b).name() + "=" + (k.*b).text() + " ";
        return s;
    }
    // The control before the box in the order of Tab.
    Control* tabBefore(Control& box) {
        std::vector<Control*> order;
        for (Control* c : k.tabOrder())
            if (c->tabStop()) order.push_back(c);
        auto at = std::find(order.begin(), order.end(), &box);
        return at != order.end() && at != order.begin() ? *(at - 1) : nullptr;
    }
};

TEST_P(Arrival, TheValueTypedAgainReplacesTheOneShown) {
    const auto& [row, way] = GetParam();
    TextBox& box = k.*row.box;
    const std::string shown = row.shown.empty() ? row.value : row.shown;
    auto derived = [&] { return row.derived ? row.derived(*this) : std::string(); };
    row.fill(*this);
    ASSERT_EQ(box.text(), row.value);
    if (row.leave) row.leave(*this);
    ASSERT_EQ(box.text(), shown);
    const std::string before = derived();
    ASSERT_EQ(dialog(), "");
    host.clearLog();

    (way == Way::Tab && row.tabBefore ? row.tabBefore : row.before)(*this);
    ASSERT_NE(focused(), &box);
    switch (way) {
        case Way::Enter:
            ui.enter();
            break;
        case Way::Tab:
            ASSERT_EQ(focused(), tabBefore(box));
            ui.tab();
            break;
        case Way::Click:
            ui.click(box);
            break;
        case Way::Handler:
            ui.run([&] { box.setFocus(); });
            break;
    }
    ASSERT_EQ(focused(), &box) << (focused() ? focused()->name() : "nothing");
    EXPECT_EQ(box.text(), shown);
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(box.selLength(), txt::len(shown));

    ui.type(row.value);
    EXPECT_EQ(box.text(), row.value);
    if (row.leave) row.leave(*this);
    EXPECT_EQ(box.text(), shown);
    EXPECT_EQ(derived(), before);
    EXPECT_EQ(dialog(), "");
    EXPECT_THAT(host.messages(), ::testing::IsEmpty());
}

using F = FrmKashf;

std::string pressures(Arrival& a) {
    return a.texts({&F::Text15, &F::Text18, &F::Text19, &F::Text21, &F::Text24});
}

const Box kBoxes[] = {
    {"Barometer", &F::Text14, "881.8",
     [](Arrival& a) {
         a.highland();
         a.psychrometer();
         a.typeEnter("10");
         a.ui.type("881.8");
         EXPECT_EQ(a.k.Text18.text(), "879.2");
         EXPECT_EQ(a.k.Text19.text(), "1014.2");
     },
     // The attached thermometer typed again.
     [](Arrival& a) { a.ui.type(a.k.Text13, "10"); }, pressures},
    {"Barograph", &F::Text41, "879.2",
     [](Arrival& a) {
         a.highland();
         a.barograph();
         a.report("METAR    ", "03");
         a.psychrometer();
         a.ui.type("879.2");
     },
     [](Arrival& a) { a.ui.type(a.k.Text28, "5.8"); }, pressures,
     // Left, the barograph reading gives the pressures.
     [](Arrival& a) { a.ui.enter(); }, "", [](Arrival& a) { a.ui.focus(a.k.Text13); }},
    {"StationPressure", &F::Text18, "879.2",
     [](Arrival& a) {
         a.stationType(words::kStationType12h);
         a.report("SYNOP    ", "18");
         a.main.txtutcpast.setText("15");
         a.ui.focus(a.k.Text27);
         a.typeEnter("7.2");
         a.ui.type("879.2");
     },
     // The dry bulb's Enter leads there.
     [](Arrival& a) { a.ui.type(a.k.Text27, "7.2"); }, nullptr, nullptr, "",
     [](Arrival& a) { a.ui.focus(a.k.Text15); }},
    {"Gust", &F::TXTGUSTY, "39",
     [](Arrival& a) {
         a.station.txtmax8.setText("40");
         a.report("METAR    ", "03");
         a.k.Text2.setText("270");
         a.ui.focus(a.k.Text3);
         a.typeEnter("12");
         a.ui.type("39");
     },
     [](Arrival& a) { a.ui.type(a.k.Text3, "12"); }},
    {"GroundMinimum", &F::Text68, "-3.5",
     [](Arrival& a) {
         a.report("SYNOP    ", "06");
         a.main.txtutcpast.setText("03");
         a.ui.focus(a.k.Text50);
         a.typeEnter("0");
         a.ui.type("-3.5");
     },
     [](Arrival& a) { a.ui.type(a.k.Text50, "0"); },
     [](Arrival& a) { return observation::members(a.app).sn + observation::members(a.app).tg; }, nullptr, "",
     [](Arrival& a) { a.ui.focus(a.k.Text67); }},
    {"Sunshine", &F::Txttimesun, "8.5",
     [](Arrival& a) {
         a.report("SYNOP    ", "18");
         a.main.txtutcpast.setText("15");
         a.ui.focus(a.k.Text73);
         a.typeEnter("120");
         a.ui.type("8.5");
     },
     [](Arrival& a) { a.ui.type(a.k.Text73, "120"); }},
    {"Visibility", &F::Text4, "7",
     [](Arrival& a) {
         a.k.Text2.setText("270");
         a.ui.focus(a.k.Text3);
         a.typeEnter("5");
         a.ui.type("7");
     },
     [](Arrival& a) { a.ui.type(a.k.Text3, "5"); }, nullptr,
     // Left, the kilometres typed are written in metres.
     [](Arrival& a) { a.ui.focus(a.k.Text74); }, "7000", [](Arrival& a) { a.ui.focus(a.k.Text39); }},
    {"MinimumTemperature", &F::Text59, "4.5",
     [](Arrival& a) {
         a.k.Text5.setText("0");
         a.ui.focus(a.k.Text25);
         a.typeEnter("1.5");
         a.ui.type("4.5");
     },
     [](Arrival& a) { a.ui.type(a.k.Text25, "1.5"); }, nullptr, nullptr, "",
     [](Arrival& a) { a.ui.focus(a.k.Text29); }},
    {"PanWater", &F::Text65, "250",
     [](Arrival& a) {
         a.report("SYNOP    ", "06");
         a.main.txtutcpast.setText("03");
         a.k.Text53.setText("0");
         a.ui.focus(a.k.Text63);
         a.typeEnter("15");
         a.typeEnter("20");
         a.ui.type("250");
     },
     [](Arrival& a) { a.ui.type(a.k.Text64, "20"); }, [](Arrival& a) { return a.texts({&F::Text66}); }},
    // Reached with the wet bulb left empty, the attached thermometer keeps its text.
    {"AttachedWithoutWetBulb", &F::Text13, "10",
     [](Arrival& a) {
         a.k.txtt12.setText("7");
         a.ui.focus(a.k.Text27);
         a.typeEnter("7.2");
         a.ui.enter();
         a.ui.type("10");
     },
     [](Arrival& a) { a.ui.focus(a.k.Text28); }},
};

std::vector<std::tuple<Box, Way>> cases() {
    std::vector<std::tuple<Box, Way>> v;
    for (const Box& b : kBoxes)
        for (Way w : b.ways) v.emplace_back(b, w);
    return v;
}

INSTANTIATE_TEST_SUITE_P(KeptBoxes, Arrival, ::testing::ValuesIn(cases()), [](const auto& i) {
    return std::string(std::get<0>(i.param).name) + "By" + wayName(std::get<1>(i.param));
});

// The selection goes with the visit: left, a box shows none, and reached again, by Enter or by a
// handler's move, its text is selected anew, with a wet bulb or without.
TEST_F(Entry, TheSelectionGoesWithTheVisit) {
    k.txtt12.setText("7");
    ui.focus(k.Text27);
    typeEnter("7.2");
    ui.enter();  // the wet bulb left empty
    typeEnter("10");
    ASSERT_EQ(focused(), &k.Text14);
    ui.type("1005");
    ui.focus(k.Text28);
    ui.enter();
    ASSERT_EQ(focused(), &k.Text13);
    EXPECT_EQ(k.Text13.selText(), "10");
    ui.focus(k.Text28);
    EXPECT_EQ(k.Text13.selLength(), 0);
    typeEnter("5.8");
    ASSERT_EQ(focused(), &k.Text13);
    EXPECT_EQ(k.Text13.selText(), "10");
    typeEnter("10");
    EXPECT_EQ(k.Text13.selLength(), 0);
    ui.run([&] { k.Text13.setFocus(); });
    EXPECT_EQ(k.Text13.selText(), "10");
    EXPECT_EQ(dialog(), "");
}

}  // namespace
}  // namespace readings
