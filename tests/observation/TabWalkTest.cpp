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
#include "observation/messages_temperature.h"
#include "observation/messages_wind.h"

namespace {

using namespace savetest;
namespace windmsg = observation::windmsg;

struct ReportKind {
    const char* type;
    const char* hour;
};

void PrintTo(const ReportKind& k, std::ostream* os) { *os << k.type; }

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
        stationIs(words::kStationType24h);
        const std::string type = kind.type;
        const bool synoptic = type == "SYNOP    " || type == "SYN & MET";
        pastIs("txtutcpast", "03");
        typed(
            type, kind.hour, {2009, 3, 14, 6, 30, 0},
            {{"Text22", "6000"}, {"Text13", "20"}, {"Text14", "880"}, {"txtt12", "14.2"}, {"txt1", "0730"}});
        rainPicked();
        // The prevailing visibility as the observer types it: kilometres, written in metres.
        ui.focus(k().Text4);
        ui.selectAll(k().Text4);
        ui.type("8");
        ui.focus(k().Text74);
        ui.run([&] {
            // The tendency boxes of the synoptic types, as their choice in the header opens them.
            k().Text38.setVisible(synoptic);
            k().Text25.setVisible(synoptic);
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

// Each box erased and left by Tab: the focus goes on past it, and on to the last box. The report
// type is chosen from its list, never erased.
TEST_P(TabWalk, ABoxErasedIsLeftByTab) {
    auto r = std::make_unique<Report>(GetParam());
    const auto names = [&] {
        std::vector<std::string> v;
        for (TextControl* b : r->boxes()) v.push_back(b->name());
        return v;
    }();
    const auto typed = r->texts();
    for (const std::string& name : names) {
        if (name == "Combo5") continue;
        SCOPED_TRACE(name);
        if (r->texts() != typed) r = std::make_unique<Report>(GetParam());
        FrmKashf& k = r->k();
        auto& box = *dynamic_cast<TextControl*>(k.findControl(name));
        r->ui.focus(box);
        r->closeNotice();
        if (r->focused() != &box) {
            ADD_FAILURE() << "not reached: " << (r->focused() ? r->focused()->name() : "");
            continue;
        }
        const int place = r->placeOf(&box);
        if (!box.locked()) {
            r->ui.selectAll(box);
            r->ui.backspace();
        }
        // Walked on to the last box: no box after it sends the focus back to it or before it. The
        // header's hour and indicators hold the boxes after them until they are given (they decide
        // what the report holds): left by Tab, they are not walked on from.
        const bool header = name == "Text1" || name == "txt1" || name == "Text48";
        int last = place;
        for (int steps = 0; steps < 200; ++steps) {
            const std::string from = r->focused()->name();
            const bool lastBox = last + 1 == static_cast<int>(r->boxes().size());
            const std::string said = r->tab();
            const int now = r->placeOf(r->focused());
            // The last box left for the buttons.
            if (lastBox && now < 0) break;
            if (now <= last) {
                ADD_FAILURE() << from << " left by Tab for " << r->focused()->name() << " [" << said << "]";
                break;
            }
            last = now;
            // The last box reached: a Tab from there goes to the buttons, whose checks judge.
            if (header || now + 1 == static_cast<int>(r->boxes().size())) break;
        }
        // The box as the save typed it, for the next row.
        r->ui.run([&] { box.setText(typed.at(name)); });
        r->closeNotice();
        r->host.clearLog();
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

INSTANTIATE_TEST_SUITE_P(ReportTypes, TabWalk,
                         ::testing::Values(ReportKind{"SYNOP    ", "06"}, ReportKind{"SYN & MET", "06"},
                                           ReportKind{"METAR    ", "07"}, ReportKind{"METAR(30')", "07"},
                                           ReportKind{"SPECI    ", "07"}),
                         [](const auto& info) {
                             std::string n = info.param.type;
                             n.erase(std::remove_if(
                                         n.begin(), n.end(),
                                         [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                                     n.end());
                             return n;
                         });

}  // namespace
