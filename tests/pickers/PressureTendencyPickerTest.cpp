// The pressure tendency picker: its marks, the pick by click and by keyboard, Cancel and
// the rule that keeps it in front while the amount is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "observation/FrmKashf.h"
#include "pickers/FrmNTF.h"
#include "pickers/PressureTendency.h"
#include "pickers/messages_ntf.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "support/TestDrive.h"

namespace {

using namespace platform::forms;
using observation::FrmKashf;
using pickers::FrmNTF;

class TendencyPicker : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    App& app = run.app;
    platform::forms::testing::Ui& ui = run.ui;
    FrmKashf& k = app.form<FrmKashf>();
    shell::FrmMain& main = app.form<shell::FrmMain>();

    void SetUp() override {
        if (!k.visible()) app.programEvent([&] { k.show(); });
        // The report-type modes of a SYNOP report show the tendency boxes.
        k.Text38.setVisible(true);
        k.Text25.setVisible(true);
        k.Text1.setText("03");
        k.Text18.setText("850.3");
        main.txtp00qfe.setText("849.1");
    }
    FrmNTF& open() {
        app.programEvent([&] { FrmNTF::openFromEntryWindow(app); });
        return app.form<FrmNTF>();
    }
    std::vector<int> marks() {
        FrmNTF& p = open();
        std::vector<int> out;
        for (int a = 0; a < 9; ++a)
            if (p.marked(a)) out.push_back(a);
        ui.click(p.Command1);
        return out;
    }
    std::string dialog() {
        auto* err = app.peek<shell::FrmERR>();
        return err && err->visible() ? err->Label1.caption() : "";
    }
};

TEST_F(TendencyPicker, MarksTheCharacteristicsThatSuitTheChange) {
    TextBox* p03 = &main.txtp03qfe;
    TextBox* p21 = &main.txtp21qfe;
    struct Row {
        const char* hour;
        const char* now;
        TextBox* box;
        const char* past;
        std::vector<int> marked;
    };
    for (const Row& r : std::vector<Row>{{"06", "1012.3", p03, "1010.8", {0, 1, 2, 3}},
                                         {"06", "1009.9", p03, "1010.8", {5, 6, 7, 8}},
                                         {"06", "1012.30", p03, "1012.3", {0, 4, 5}},
                                         {"00", "1012.3", p21, "1010.8", {0, 1, 2, 3}},
                                         {"", "1009.9", p21, "1010.8", {5, 6, 7, 8}},
                                         {"01", "1012.3", p03, "1010.8", {0, 4, 5}},
                                         {"06", "1012.3", p03, "", {0, 1, 2, 3}},
                                         {"06", "", p03, "1010.8", {5, 6, 7, 8}}}) {
        k.Text1.setText(r.hour);
        k.Text18.setText(r.now);
        r.box->setText(r.past);
        EXPECT_EQ(marks(), r.marked) << r.hour << " " << r.now << " " << r.past;
        r.box->setText("");
    }
}

TEST_F(TendencyPicker, CancelWritesNothing) {
    k.Text38.setText("3");
    FrmNTF& p = open();
    EXPECT_EQ(ui.focused(), &p.Text1);
    ui.click(p.Command1);
    EXPECT_FALSE(app.isLoaded<FrmNTF>());
    EXPECT_EQ(ui.focused(), &k.Text74);
    EXPECT_EQ(k.Text38.text(), "3");
    EXPECT_EQ(k.Text25.text(), "");
}

TEST_F(TendencyPicker, EnterAndEscDoNotPressCancel) {
    FrmNTF& p = open();
    ui.enter();
    ui.escape();
    EXPECT_TRUE(app.isLoaded<FrmNTF>());
    EXPECT_EQ(ui.focused(), &p.Text1);
}

TEST_F(TendencyPicker, PickByClickOrKeyWritesTheCharacteristicAndAmount) {
    struct Case {
        const char* what;
        const char *hour, *now, *past, *amountBefore;
        int a;
        const char* amount;
        bool message;
    };
    for (const Case& c : std::vector<Case>{
             {"rise", "03", "850.3", "849.1", "", 2, "1.2", false},
             {"fall, without sign", "03", "849.1", "850.3", "", 7, "1.2", false},
             {"no change", "03", "850.3", "850.3", "", 0, "0", false},
             {"a quarter to even", "03", "850", "849.75", "", 2, "0.2", false},
             {"three quarters to even", "03", "850", "849.25", "", 2, "0.8", false},
             {"steady: always 0", "03", "850.3", "849.1", "", 4, "0", false},
             {"nothing stored", "03", "850.3", "", "2.5", 6, "2.5", true},
             {"blanks stored count as nothing", "03", "850.3", "   ", "", 6, "", true},
             {"nothing stored, steady", "03", "850.3", "", "", 4, "0", true},
             {"no station pressure", "03", "", "849.1", "2.5", 1, "2.5", false},
             {"not a main hour: no amount", "01", "850.3", "849.1", "", 7, "", false},
         }) {
        for (bool byKey : {false, true}) {
            SetUp();
            k.Text1.setText(c.hour);
            k.Text18.setText(c.now);
            main.txtp00qfe.setText(c.past);
            k.Text25.setText(c.amountBefore);
            k.Text38.setText("");
            if (auto* err = app.peek<shell::FrmERR>()) err->unload();
            FrmNTF& p = open();
            if (byKey)
                ui.type(std::to_string(c.a));
            else
                ui.click(p.picture(c.a));
            const std::string what = std::string(c.what) + (byKey ? " (key)" : " (click)");
            EXPECT_EQ(k.Text38.text(), std::to_string(c.a)) << what;
            EXPECT_EQ(k.Text25.text(), c.amount) << what;
            EXPECT_EQ(dialog(), c.message ? pickers::msg::kEnterPressureChange : "") << what;
            EXPECT_FALSE(app.isLoaded<FrmNTF>()) << what;
            EXPECT_EQ(k.activeControl(), &k.Text25) << what;
        }
    }
}

TEST_F(TendencyPicker, KeysThatPickNothing) {
    FrmNTF& p = open();
    for (const char* key : {"9", "a", "-"}) {
        ui.type(key);
        EXPECT_TRUE(app.isLoaded<FrmNTF>()) << key;
        EXPECT_EQ(p.Text1.text(), "") << key;
    }
    // The release of Enter never picks, whatever the key box holds.
    p.Text1.setText("5");
    ui.enter();
    EXPECT_TRUE(app.isLoaded<FrmNTF>());
    EXPECT_EQ(p.Text1.text(), "");
    // A shift or arrow key with the key box empty.
    ui.press(keys::Shift);
    ui.press(keys::Down);
    EXPECT_TRUE(app.isLoaded<FrmNTF>());
    EXPECT_EQ(k.Text38.text(), "");
    EXPECT_EQ(k.Text25.text(), "");
    EXPECT_TRUE(run.host.messages().empty());
}

TEST_F(TendencyPicker, StaysInFrontWhileTheAmountIsMissing) {
    FrmNTF& p = open();
    ui.focus(k.Text74);
    EXPECT_EQ(app.activeForm(), &p);
    k.Text25.setText("2.5");
    ui.focus(k.Text74);
    EXPECT_EQ(app.activeForm(), &k);
    // Opened again while still loaded: the marks of its first load.
    k.Text18.setText("800");
    app.programEvent([&] { FrmNTF::openFromEntryWindow(app); });
    EXPECT_TRUE(p.marked(1));
    EXPECT_FALSE(p.marked(6));
}

}  // namespace
