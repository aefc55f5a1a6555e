// Every box the focus reaches by Tab is left by Tab, in every report type: the observation as the
// save tests type it is walked by Tab from the wind to the remarks, and each box, erased (the value
// it needs missing), is left by Tab. A box that needs a value says so, and the observer goes on to
// the box after it; the presses judge what is missing.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "observation/messages_header.h"
#include "observation/messages_pressure.h"
#include "observation/messages_temperature.h"
#include "observation/messages_wind.h"

namespace {

using namespace savetest;
namespace windmsg = observation::windmsg;

struct ReportKind {
    const char* type;
    const char* hour;
    // The station's type, and what its report holds beyond the save tests' observation.
    std::string_view station = words::kStationType24h;
    std::vector<std::pair<std::string, std::string>> more = {};
    const char* name = "";
};

void PrintTo(const ReportKind& k, std::ostream* os) { *os << k.type << k.name; }

// A 12-hour station's report of a sky obscured: the vertical visibility in place of the layers.
// The layers as the window leaves them under a total cloud of 9.
const std::vector<std::pair<std::string, std::string>> kSkyObscured = {
    {"Text5", "9"},         {"Text6", "0"},         {"Text7", "0"},         {"Combo1", "       0"},
    {"Text8", "0"},         {"Text9", "0"},         {"Combo2", "       0"}, {"Combo3", "       0"},
    {"Text17", "0"},        {"Text16", "0"},        {"Combo6", "       0"}, {"Text23", "0"},
    {"Text22", "0"},        {"Combo9", "       0"}, {"Text49", "0"},        {"txtmin", "0"},
    {"Combo4", "       0"}, {"Text10", "0"},        {"Text11", "0"},        {"Text12", "300"}};

// The observation of a report type, typed as the save tests type it.
class Report : public SaveScenario {
public:
    void TestBody() override {}
    using SaveScenario::app;
    using SaveScenario::dialogText;
    using SaveScenario::host;
    using SaveScenario::k;
    using SaveScenario::pressShown;
    using SaveScenario::ui;

    explicit Report(const ReportKind& kind) {
        stationIs(kind.station);
        const std::string type = kind.type;
        const bool synoptic = type == "SYNOP    " || type == "SYN & MET";
        pastIs("txtutcpast", "03");
        std::vector<std::pair<std::string, std::string>> more = {
            {"Text22", "6000"}, {"Text13", "20"}, {"Text14", "880"}, {"txtt12", "14.2"}, {"txt1", "0730"}};
        more.insert(more.end(), kind.more.begin(), kind.more.end());
        typed(type, kind.hour, {2009, 3, 14, 6, 30, 0}, more);
        rainPicked();
        // The prevailing visibility as the observer types it: kilometres, written in metres.
        ui.focus(k().Text4);
        ui.selectAll(k().Text4);
        ui.type("8");
        ui.focus(k().Text74);
        ui.run([&] {
            // The tendency boxes of the synoptic types and the minute time of the half-hourly and
            // special reports, as their choice in the header opens them.
            k().Text38.setVisible(synoptic);
            k().Text25.setVisible(synoptic);
            k().txt1.setVisible(type == "METAR(30')" || type == "SPECI    ");
            k().Text1.setVisible(type != "METAR(30')");
        });
        closeNotice();
        host.clearLog();
    }

    // The boxes of the window in the order of Tab, up to the first button.
    std::vector<TextControl*> boxes() {
        std::vector<TextControl*> v;
        for (Control* c : k().tabOrder()) {
            if (!c->tabStop()) continue;
            if (c->kind() == Kind::CommandButton) break;
            if (TextControl* t = c->asText()) v.push_back(t);
        }
        return v;
    }
    int placeOf(const Control* c) {
        const auto order = boxes();
        const auto at = std::find(order.begin(), order.end(), c);
        return at == order.end() ? -1 : static_cast<int>(at - order.begin());
    }
    std::map<std::string, std::string> texts() {
        std::map<std::string, std::string> t;
        for (Control* c : k().controls())
            if (TextControl* x = c->asText()) t[c->name()] = x->text();
        return t;
    }
    // The box that has the focus left by Tab; the message it shows closed, as the observer does.
    // What the message said, "" when none.
    std::string tab() {
        ui.tab();
        const std::string said = dialogText();
        closeNotice();
        return said;
    }
    void closeNotice() {
        if (auto* err = app.peek<shell::FrmERR>(); err && err->visible()) ui.click(err->Command1);
    }
    Control* focused() { return k().activeControl(); }

    // The walk by Tab from `first` to the last box: each Tab goes to the next box that takes the
    // focus, none kept, sent back or passed over. What went wrong, "" when nothing.
    std::string walkFrom(TextControl& first) {
        ui.focus(first);
        closeNotice();
        if (focused() != &first) return "not reached: " + (focused() ? focused()->name() : std::string());
        for (int steps = 0; steps < 200; ++steps) {
            const auto order = boxes();
            const int from = placeOf(focused());
            if (from + 1 == static_cast<int>(order.size())) return "";
            const std::string name = focused()->name();
            const std::string said = tab();
            const int now = placeOf(focused());
            int next = from + 1;
            while (next < now && !order[static_cast<size_t>(next)]->canFocus()) ++next;
            if (now != next)
                return name + " left by Tab for " + (focused() ? focused()->name() : std::string()) + " [" +
                       said + "]";
        }
        return "no end";
    }
};

class TabWalk : public ::testing::TestWithParam<ReportKind> {};

// From the wind to the last box, each Tab goes on: no box keeps the focus nor sends it back.
TEST_P(TabWalk, TheObservationTypedIsWalkedThroughByTab) {
    Report r(GetParam());
    FrmKashf& k = r.k();
    r.ui.focus(k.Text2);
    r.closeNotice();
    ASSERT_EQ(r.focused(), &k.Text2);
    int place = r.placeOf(&k.Text2);
    for (int steps = 0; steps < 200; ++steps) {
        const std::string from = r.focused()->name();
        const std::string said = r.tab();
        const int now = r.placeOf(r.focused());
        ASSERT_GT(now, place) << from << " left by Tab for " << r.focused()->name() << " [" << said << "]";
        place = now;
        // The last box reached: a Tab from there goes to the buttons, whose checks judge.
        if (now + 1 == static_cast<int>(r.boxes().size())) break;
    }
    EXPECT_EQ(r.focused(), &k.Text74);
    EXPECT_EQ(r.host.messages(), std::vector<std::string>{});
}

// Each box erased, and the window walked by Tab from its first box: each Tab goes on to the next
// box, past the box erased and every box after it. A box that needs a value says so, and the
// observer goes on; the presses judge what is missing.
TEST_P(TabWalk, ABoxErasedIsLeftByTab) {
    auto r = std::make_unique<Report>(GetParam());
    const auto boxes = r->boxes();
    std::vector<std::string> names;
    for (TextControl* b : boxes)
        if (b->canFocus()) names.push_back(b->name());
    for (const std::string& name : names) {
        // The report type and the indicators decide which boxes the window shows and what the
        // SYNOP holds: the hour box waits for them. The readings wait for the dry bulb of twelve
        // hours before, which the dry bulb's leave asks for in its box.
        if (name == "Combo5" || name == "Text48" || name == "txtt12") continue;
        SCOPED_TRACE(name);
        // Each row on the observation as the save typed it.
        r = std::make_unique<Report>(GetParam());
        auto& box = *dynamic_cast<TextControl*>(r->k().findControl(name));
        r->ui.run([&] { box.setText(""); });
        r->closeNotice();
        EXPECT_EQ(r->walkFrom(*r->boxes().front()), "");
    }
}

// What a box reached before it asked for and the observer went on without, the presses ask for in
// its box: nothing is composed without the wind, the visibility or the total cloud, and typed, the
// press composes.
struct Missing {
    const char* box;
    std::string_view request;
    const char* typed;
};

void PrintTo(const Missing& m, std::ostream* os) { *os << m.box; }

const Missing kMissing[] = {{"Text2", windmsg::kEnterDirection, "270"},
                            {"Text3", windmsg::kEnterSpeedFirst, "5"},
                            {"Text4", windmsg::kEnterVisibility, "8"},
                            {"Text5", observation::messages::temperature::kEnterTotalCloud, "6"}};

class PressJudges : public ::testing::TestWithParam<std::tuple<ReportKind, Missing>> {};

TEST_P(PressJudges, AValueNotGivenIsAskedForInItsBox) {
    const auto& [kind, missing] = GetParam();
    Report r(kind);
    FrmKashf& k = r.k();
    const std::string type = kind.type;
    CommandButton& button = type == "SYN & MET" ? k.Cmdsynop : type == "SPECI    " ? k.Command8 : k.Command4;
    TextBox& message = type == "SYN & MET" ? k.txtSYN : type == "SPECI    " ? k.TXTSPE : k.TXTMET;
    auto& box = *dynamic_cast<TextBox*>(k.findControl(missing.box));
    r.ui.run([&] { box.setText(""); });
    r.closeNotice();

    r.pressShown(button);
    EXPECT_EQ(r.dialogText(), missing.request);
    EXPECT_EQ(r.focused(), &box);
    EXPECT_EQ(message.text(), "");
    r.closeNotice();

    r.ui.type(missing.typed);
    r.ui.focus(k.Text74);
    r.closeNotice();
    r.host.clearLog();
    r.pressShown(button);
    EXPECT_EQ(r.dialogText(), "");
    EXPECT_NE(message.text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PressJudges,
    ::testing::Combine(::testing::Values(ReportKind{"SYN & MET", "06"}, ReportKind{"METAR    ", "07"},
                                         ReportKind{"SPECI    ", "07"}),
                       ::testing::ValuesIn(kMissing)),
    [](const auto& info) {
        std::string n = std::get<0>(info.param).type;
        n.erase(std::remove_if(n.begin(), n.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                n.end());
        return n + std::get<1>(info.param).box;
    });

// What a header or a box the observer went on from without lacks, the press of the message that
// needs it asks for in its box, the text kept; typed there by keys, the press composes.
struct Asked {
    ReportKind kind;
    const char* box;
    const char* left;  // what the box holds when the button is pressed
    std::string_view request;
    const char* typed;
    const char* name;
};

void PrintTo(const Asked& a, std::ostream* os) { *os << a.name; }

const Asked kAsked[] = {
    {{"SYN & MET", "06"}, "Text1", "", observation::msg::kCheckTime, "06", "SynopHourMissing"},
    {{"METAR    ", "07"}, "Text1", "", observation::msg::kCheckTime, "07", "MetarHourMissing"},
    {{"SYN & MET", "06"},
     "Text25",
     "",
     observation::messages::pressure::kEnterPressureChange,
     "1.5",
     "SynopTendencyMissing"},
    {{"SYN & MET", "06", words::kStationType12h, kSkyObscured},
     "Text12",
     "",
     observation::messages::temperature::kEnterVerticalVisibility,
     "300",
     "TwelveHourVerticalVisibility"},
    {{"METAR    ", "07", words::kStationType12h, kSkyObscured},
     "Text12",
     "",
     observation::messages::temperature::kEnterVerticalVisibility,
     "300",
     "TwelveHourMetarVerticalVisibility"},
};

class PressAsks : public ::testing::TestWithParam<Asked> {};

TEST_P(PressAsks, WhatTheHeaderOrABoxLacksIsAskedForInItsBox) {
    const Asked& a = GetParam();
    Report r(a.kind);
    FrmKashf& k = r.k();
    const std::string type = a.kind.type;
    CommandButton& button = type == "SYN & MET" ? k.Cmdsynop : type == "SPECI    " ? k.Command8 : k.Command4;
    TextBox& message = type == "SYN & MET" ? k.txtSYN : type == "SPECI    " ? k.TXTSPE : k.TXTMET;
    auto& box = *dynamic_cast<TextBox*>(k.findControl(a.box));
    r.ui.run([&] { box.setText(a.left); });
    r.closeNotice();
    r.host.clearLog();

    r.pressShown(button);
    EXPECT_EQ(r.dialogText(), a.request);
    EXPECT_EQ(r.focused(), &box);
    EXPECT_EQ(box.text(), a.left);
    EXPECT_EQ(message.text(), "");
    r.closeNotice();

    r.ui.focus(box);
    r.ui.selectAll(box);
    r.ui.type(a.typed);
    r.ui.focus(k.Text74);
    r.closeNotice();
    r.host.clearLog();
    r.pressShown(button);
    EXPECT_EQ(r.dialogText(), "");
    EXPECT_NE(message.text(), "");
}

INSTANTIATE_TEST_SUITE_P(Presses, PressAsks, ::testing::ValuesIn(kAsked),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(ReportTypes, TabWalk,
                         ::testing::Values(ReportKind{"SYNOP    ", "06"}, ReportKind{"SYN & MET", "06"},
                                           ReportKind{"METAR    ", "07"}, ReportKind{"METAR(30')", "07"},
                                           ReportKind{"SPECI    ", "07"},
                                           ReportKind{"SYN & MET", "06", words::kStationType12h, kSkyObscured,
                                                      "TwelveHourSkyObscured"}),
                         [](const auto& info) {
                             std::string n = std::string(info.param.type) + info.param.name;
                             n.erase(std::remove_if(
                                         n.begin(), n.end(),
                                         [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                                     n.end());
                             return n;
                         });

}  // namespace
