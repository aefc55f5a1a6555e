// Where a pick lands, mode by mode: fillSlot writes the mode's picture, record box, group slot
// and member and nothing else; clearSlot empties them; the placeholder and no mode take none.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "archive/FrmDisplayKashf.h"
#include "observation/FrmKashf.h"
#include "observation/PickSlots.h"
#include "shell/FrmCode.h"
#include "support/TestDrive.h"

namespace {

using observation::FrmKashf;
using observation::PickerMode;
using platform::forms::Image;
using platform::forms::TextBox;

class PickSlots : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    platform::forms::App& app = run.app;
    FrmKashf* k = nullptr;
    archive::FrmDisplayKashf* record = nullptr;
    shell::FrmCode* code = nullptr;

    void SetUp() override {
        run.ui.run([&] {
            record = &app.form<archive::FrmDisplayKashf>();
            code = &app.form<shell::FrmCode>();
            k = &app.form<FrmKashf>();
        });
    }
    std::vector<Image*> pictures() {
        return {&k->Image1, &k->Image2, &k->Image9, &k->Image10, &k->Image8, &k->Image7, &k->Image4};
    }
    std::vector<TextBox*> boxes() {
        return {&record->TXTWW4, &record->TXTWW5, &record->TXTWW6, &record->TXTWW1, &record->TXTWW3,
                &record->TXTWW2, &code->Text4,    &code->Text47,   &code->Text2,    &code->Text85};
    }
    // Every store a pick may touch, as one list of texts.
    std::vector<std::string> stores() {
        std::vector<std::string> s;
        for (Image* p : pictures()) s.push_back(p->name() + "=" + p->picture());
        for (TextBox* b : boxes()) s.push_back(b->name() + "=" + b->text());
        s.push_back("wwSynop=" + observation::members(app).wwSynop);
        return s;
    }
    // The stores as they were, with the named ones changed.
    static std::vector<std::string> with(std::vector<std::string> s,
                                         const std::vector<std::string>& changed) {
        for (const std::string& c : changed) {
            const std::string key = c.substr(0, c.find('=') + 1);
            bool found = false;
            for (std::string& e : s)
                if (e.rfind(key, 0) == 0) e = c, found = true;
            EXPECT_TRUE(found) << key;
        }
        return s;
    }
};

TEST_F(PickSlots, EachModeFillsAndClearsItsOwnStoresOnly) {
    const std::string empty = k->ImageEMPTY.picture();
    const std::string five = shell::FrmCode::kFiveBlanks;
    // Stores by name: TXTWW* are the record's boxes, Text* the coded-group slots.
    const struct {
        PickerMode mode;
        std::vector<std::string> filled, cleared;
    } cases[] = {
        {PickerMode::SynopWw,
         {"Image1=P", "TXTWW4=R", "wwSynop=K"},
         {"Image1=" + empty, "TXTWW4=", "wwSynop="}},
        {PickerMode::W1,
         {"Image2=P", "TXTWW5=R", "Text85=G"},
         {"Image2=" + empty, "TXTWW5=", "Text85=" + five}},
        {PickerMode::W2,
         {"Image9=P", "TXTWW6=R", "Text85=G"},
         {"Image9=" + empty, "TXTWW6=", "Text85=" + five}},
        {PickerMode::FirstMetar,
         {"Image10=P", "TXTWW1=R", "Text4=G"},
         {"Image10=" + empty, "TXTWW1=", "Text4="}},
        {PickerMode::SecondMetar,
         {"Image8=P", "TXTWW3=R", "Text47=G"},
         {"Image8=" + empty, "TXTWW3=", "Text47="}},
        {PickerMode::RecentMetar,
         {"Image7=P", "TXTWW2=R", "Text2=G"},
         {"Image7=" + empty, "TXTWW2=", "Text2="}},
        {PickerMode::SecondMetarPlaceholder, {}, {}},
        {PickerMode::None, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        run.ui.run([&] {
            for (Image* p : pictures()) p->setPicture("old");
            for (TextBox* b : boxes()) b->setText("old");
            observation::members(app).wwSynop = "old";
        });
        const std::vector<std::string> before = stores();
        EXPECT_EQ(observation::takesPicks(c.mode), !c.filled.empty());
        run.ui.run([&] { observation::fillSlot(app, c.mode, {"P", "R", "G", "K"}); });
        const std::vector<std::string> filled = stores();
        EXPECT_EQ(filled, with(before, c.filled));
        run.ui.run([&] { observation::clearSlot(app, c.mode); });
        EXPECT_EQ(stores(), with(filled, c.cleared));
        EXPECT_EQ(observation::slotBlank(app, c.mode), c.mode != PickerMode::SecondMetarPlaceholder);
    }
}

// A field the write leaves empty is not touched.
TEST_F(PickSlots, OnlyTheFieldsGivenAreWritten) {
    run.ui.run([&] {
        k->Image10.setPicture("old");
        record->TXTWW1.setText("old");
        code->Text4.setText("old");
        observation::fillSlot(app, PickerMode::FirstMetar, {.group = "VCSH"});
    });
    EXPECT_EQ(k->Image10.picture(), "old");
    EXPECT_EQ(record->TXTWW1.text(), "old");
    EXPECT_EQ(code->Text4.text(), "VCSH");
    EXPECT_EQ(observation::slotGroup(app, PickerMode::FirstMetar), "VCSH");
    EXPECT_EQ(observation::slotRecord(app, PickerMode::FirstMetar), "old");
    EXPECT_EQ(observation::slotPicture(app, PickerMode::FirstMetar), &k->Image10);
    EXPECT_EQ(observation::slotPicture(app, PickerMode::None), nullptr);
}

// The code of a weather symbol goes with the texts the pick wrote into the record: a group
// written again keeps it; a record written without one (a sky-state letter, a vicinity, a
// clearing) drops it; a new entry window holds none.
TEST_F(PickSlots, TheCodeGoesWithTheRecordOfThePick) {
    auto codeOf = [&](PickerMode m) { return observation::slotCode(app, m); };
    run.ui.run([&] {
        observation::fillSlot(app, PickerMode::RecentMetar, {"P", "RETS", "RETS", {}, 95});
        observation::fillSlot(app, PickerMode::FirstMetar, {"P", "TSRA", "TSRA", {}, 95});
    });
    EXPECT_EQ(codeOf(PickerMode::RecentMetar), 95);
    EXPECT_EQ(codeOf(PickerMode::FirstMetar), 95);
    EXPECT_EQ(codeOf(PickerMode::SecondMetar), std::nullopt);

    run.ui.run([&] { observation::fillSlot(app, PickerMode::RecentMetar, {.group = ""}); });
    EXPECT_EQ(codeOf(PickerMode::RecentMetar), 95);
    run.ui.run([&] { observation::fillSlot(app, PickerMode::FirstMetar, {.record = "VCSH"}); });
    EXPECT_EQ(codeOf(PickerMode::FirstMetar), std::nullopt);
    run.ui.run([&] { observation::clearSlot(app, PickerMode::RecentMetar); });
    EXPECT_EQ(codeOf(PickerMode::RecentMetar), std::nullopt);

    run.ui.run([&] {
        observation::fillSlot(app, PickerMode::SecondMetar, {"P", "BR", "BR", {}, 10});
        app.unload<FrmKashf>();
    });
    EXPECT_EQ(codeOf(PickerMode::SecondMetar), std::nullopt);
}

}  // namespace
