// A cloud layer removed by typing "0" into its amount, after the observation was typed: the Enter
// leads on to the layer's type and base, and a composer pressed before they were mended refuses
// with the focus in a box from which the observer mends the layer by keys alone. The messages are
// then composed without the layer and the save stores it removed.
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "compose/messages_synop.h"

namespace {

using namespace savetest;

constexpr const char* kNoType = "       0";

enum class Press { Synop, Metar };

struct Removed {
    const char* type;
    const char* amount;
    const char* typeBox;
    const char* base;
    Press press;
    // The boxes the Enter walks through once the layer's base is "0", each with what is typed
    // there ("" for the Enter alone), down to the box the chain leaves the layer for.
    std::vector<std::pair<const char*, const char*>> after;
    // The record's fields of the layer.
    const char *amountField, *typeField, *baseField;
};

void PrintTo(const Removed& r, std::ostream* os) { *os << r.type << " " << r.amount; }

class CloudLayerRemoved : public SaveScenario, public ::testing::WithParamInterface<Removed> {
protected:
    TextControl& box(const char* name) { return *dynamic_cast<TextControl*>(k().findControl(name)); }
    // Where the entry window's focus is, whatever notice stands in front of it.
    std::string focused() { return k().activeControl() ? k().activeControl()->name() : ""; }
    void typeEnter(const std::string& text) {
        if (!text.empty()) ui.type(text);
        ui.enter();
    }
    void pressComposer(Press p) { pressShown(p == Press::Synop ? k().Cmdsynop : k().Command4); }
    void closeNotice() {
        if (auto* err = app.peek<shell::FrmERR>(); err && err->visible()) ui.click(err->Command1);
    }
};

TEST_P(CloudLayerRemoved, TheZeroTypedLeadsToTheTypeAndTheRefusalIsMendedByKeys) {
    const Removed& r = GetParam();
    stationIs(words::kStationType24h);
    pastIs("txtutcpast", "03");
    const bool synoptic = std::string(r.type) == "SYN & MET";
    typed(r.type, synoptic ? "06" : "07", {2009, 3, 14, 6, 30, 0},
          {{"Text22", "6000"}, {"Text26", "9000"}, {"Text13", "20"}, {"Text14", "880"}});
    rainPicked();

    // The layer removed: "0" and Enter lead to its type.
    ui.focus(box(r.amount));
    typeEnter("0");
    EXPECT_EQ(focused(), r.typeBox);

    // Pressed with the type and base as they stand: refused, the amount emptied and focused.
    pressComposer(r.press);
    EXPECT_EQ(dialogText(), compose::msg::kCloudCheck);
    ASSERT_EQ(focused(), r.amount);
    EXPECT_EQ(box(r.amount).text(), "");
    closeNotice();

    // Mended by keys: the amount, its type and base each "0".
    typeEnter("0");
    ASSERT_EQ(focused(), r.typeBox);
    typeEnter("0");
    ASSERT_EQ(focused(), r.base);
    typeEnter("0");
    for (const auto& [name, text] : r.after) {
        ASSERT_EQ(focused(), name);
        typeEnter(text);
    }
    EXPECT_EQ(dialogText(), "");
    EXPECT_EQ(box(r.amount).text(), "0");
    EXPECT_EQ(box(r.typeBox).text(), kNoType);
    EXPECT_EQ(box(r.base).text(), "0");

    // Composed without the layer, and stored so.
    host.clearLog();
    if (synoptic) composeSynop();
    pressShown(k().Command4);
    ASSERT_EQ(members().Command4Click, 1) << dialogText();
    EXPECT_EQ(dialogText(), "");
    chooseObserver();
    ui.click(k().ZAKHIREH);
    ASSERT_FALSE(app.isLoaded<FrmKashf>()) << dialogText();
    ui.click(record().save);
    const auto stored = lastStored();
    EXPECT_EQ(stored.at(r.amountField).substr(0, 1), "0");
    EXPECT_EQ(stored.at(r.typeField), kNoType);
    EXPECT_EQ(stored.at(r.baseField).substr(0, 1), "0");
}

// The second low layer and the middle layer, pressed by the SYNOP and the METAR buttons. A
// second base changed empties the SYNOP layer, which the Enter then asks for.
INSTANTIATE_TEST_SUITE_P(
    Layers, CloudLayerRemoved,
    ::testing::Values(
        Removed{"SYN & MET",
                "Text8",
                "Combo2",
                "Text9",
                Press::Synop,
                {{"Text10", ""},
                 {"Combo3", ""},
                 {"Text11", ""},
                 {"Text49", "3"},
                 {"Combo4", "2"},
                 {"txtmin", ""}},
                "AML2",
                "TYPL2",
                "HGL2"},
        Removed{"SYN & MET",
                "Text8",
                "Combo2",
                "Text9",
                Press::Metar,
                {{"Text10", ""},
                 {"Combo3", ""},
                 {"Text11", ""},
                 {"Text49", "3"},
                 {"Combo4", "2"},
                 {"txtmin", ""}},
                "AML2",
                "TYPL2",
                "HGL2"},
        Removed{
            "SYN & MET", "Text17", "Combo6", "Text16", Press::Synop, {{"Text23", ""}}, "AMM", "TYPM", "HGLM"},
        Removed{
            "SYN & MET", "Text17", "Combo6", "Text16", Press::Metar, {{"Text23", ""}}, "AMM", "TYPM", "HGLM"},
        Removed{"METAR    ",
                "Text8",
                "Combo2",
                "Text9",
                Press::Metar,
                {{"Text10", ""}, {"Combo3", ""}, {"Text11", ""}},
                "AML2",
                "TYPL2",
                "HGL2"},
        Removed{"METAR    ",
                "Text17",
                "Combo6",
                "Text16",
                Press::Metar,
                {{"Text23", ""}},
                "AMM",
                "TYPM",
                "HGLM"}),
    [](const auto& info) {
        const Removed& r = info.param;
        return std::string(r.type[0] == 'S' ? "SynMet" : "Metar") + r.amount +
               (r.press == Press::Synop ? "BySynop" : "ByMetar");
    });

}  // namespace
