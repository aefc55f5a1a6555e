// The indicator window shown modal from the entry window: lists and digit boxes, the
// refusals, the indicators written into the entry window, and when it closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "observation/FrmKashf.h"
#include "pickers/FrmIRIX.h"
#include "pickers/messages_irix.h"
#include "shell/FrmMain.h"
#include "support/TestDrive.h"

namespace {

using namespace platform::forms;
using namespace platform::forms::testing;
using observation::FrmKashf;
using pickers::FrmIRIX;

class IndicatorWindow : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    App& app = run.app;
    Ui& ui = run.ui;
    ScriptedHost& host = run.host;
    bool closed = false;

    // Shows the window modal from the entry window (as a click on its indicator box does)
    // and lets `act` work in it; the window must close by itself.
    FrmKashf& show(const std::function<void(FrmIRIX&)>& act) {
        FrmKashf& k = app.form<FrmKashf>();
        ui.run([&] { k.show(); });
        host.onNextModal([&](Form& w) { act(dynamic_cast<FrmIRIX&>(w)); });
        ui.click(k.Text48);
        return k;
    }
    // Acts in the window and, when it is still open afterwards, closes it through both digits.
    void within(FrmIRIX& w, const std::function<void()>& act) {
        act();
        closed = !app.isLoaded<FrmIRIX>();
        if (!closed) {
            if (w.TXTIR.text().empty()) ui.type(w.TXTIR, "2");
            ui.type(w.TXTIX, w.TXTIX.text().empty() ? "1" : "");
            ui.focus(w.TXTIX);
            ui.enter();
        }
    }
};

TEST_F(IndicatorWindow, OpensWithItsListsAndEmptyBoxes) {
    show([&](FrmIRIX& w) {
        within(w, [&] {
            ASSERT_EQ(w.Combo1.listCount(), 4);
            ASSERT_EQ(w.Combo3.listCount(), 6);
            EXPECT_EQ(w.Combo1.text(), "بارندگي وجود ندارد و در بخش 3و1 گزارش نميشود");
            EXPECT_EQ(w.Combo3.text(), "ايستگاه غير خودكار و پديده وجود ندارد");
            EXPECT_EQ(w.Combo1.list(3), "بارندگي اندازه گيري نشده و در بخش 3و1 گزارش نميشود");
            EXPECT_EQ(w.Combo3.list(5), "ايستگاه خودكار و ديده باني انجام نشده است");
            EXPECT_EQ(w.TXTIR.text(), "");
            EXPECT_EQ(w.TXTIX.text(), "");
            EXPECT_EQ(ui.focused(), &w.TXTIR);
        });
    });
    ASSERT_EQ(host.shown().size(), 2u);
    EXPECT_EQ(host.shown()[1].kind, Shown::ModalWindow);
    EXPECT_EQ(host.shown()[1].text, "FrmIRIX");
}

TEST_F(IndicatorWindow, PlacedBesideACentredMainWindow) {
    ui.run([&] {
        auto& main = app.form<shell::FrmMain>();
        main.TxtResolution.setText("1024 * 768");
        main.move(0, 0, 15360, 11520);
    });
    show([&](FrmIRIX& w) {
        within(w, [&] {
            EXPECT_EQ(w.left(), 1080);
            EXPECT_EQ(w.top(), 1080);
        });
    });
}

TEST_F(IndicatorWindow, TypedDigitsWriteTheIndicatorsAndEnterCloses) {
    FrmKashf& k = show([&](FrmIRIX& w) {
        ui.type(w.TXTIR, "1");
        EXPECT_EQ(w.Combo1.text(), "بارندگي وجود دارد و در بخش 1 گزارش ميشود");
        ui.enter();
        EXPECT_EQ(ui.focused(), &w.TXTIX);
        ui.type("1");
        EXPECT_EQ(app.form<FrmKashf>().Text48.text(), "11");
        EXPECT_EQ(w.Combo3.text(), "ايستگاه غير خودكار و پديده وجود دارد");
        // Changing iR afterwards rewrites the indicators too.
        ui.selectAll(w.TXTIR);
        ui.type(w.TXTIR, "2");
        EXPECT_EQ(app.form<FrmKashf>().Text48.text(), "21");
        ui.focus(w.TXTIX);
        ui.enter();
    });
    EXPECT_FALSE(app.isLoaded<FrmIRIX>());
    EXPECT_EQ(k.Text48.text(), "21");
    EXPECT_EQ(ui.focused(), &k.Text1);
}

TEST_F(IndicatorWindow, ListChoicesWriteAndClose) {
    FrmKashf& k = show([&](FrmIRIX& w) {
        ui.pick(w.Combo1, 2);  // the third iR entry: no message for a chosen 3
        EXPECT_EQ(w.TXTIR.text(), "3");
        ui.pick(w.Combo3, 1);
    });
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(k.Text48.text(), "32");
    EXPECT_FALSE(app.isLoaded<FrmIRIX>());
    EXPECT_EQ(ui.focused(), &k.Text1);
}

TEST_F(IndicatorWindow, RefusalsKeepTheWindowOpen) {
    struct Case {
        const char* box;  // "ir" or "ix"
        const char* digit;
        const char* message;
    } cases[] = {{"ir", "0", pickers::msg::kIrRange},
                 {"ir", "5", pickers::msg::kIrRange},
                 {"ir", "a", pickers::msg::kIrRange},
                 {"ix", "7", pickers::msg::kIxRange},
                 {"ix", "0", pickers::msg::kIxRange}};
    for (const Case& c : cases) {
        host.clearLog();
        show([&](FrmIRIX& w) {
            within(w, [&] {
                if (std::string(c.box) == "ix") ui.type(w.TXTIR, "2");
                TextBox& b = std::string(c.box) == "ir" ? w.TXTIR : w.TXTIX;
                ui.type(b, c.digit);
                EXPECT_EQ(b.text(), "") << c.digit;
                EXPECT_TRUE(app.isLoaded<FrmIRIX>());
            });
        });
        ASSERT_FALSE(host.messages().empty());
        EXPECT_EQ(host.messages()[0], c.message) << c.digit;
        EXPECT_EQ(host.shown()[1].buttons, mb::OKOnly);
        EXPECT_FALSE(closed);
    }
}

TEST_F(IndicatorWindow, TypedThreeIsRefusedOnLeaving) {
    show([&](FrmIRIX& w) {
        within(w, [&] {
            ui.type(w.TXTIR, "3");
            ui.enter();
            EXPECT_EQ(w.TXTIR.text(), "");
            EXPECT_EQ(ui.focused(), &w.TXTIR);
        });
    });
    EXPECT_EQ(host.messages().at(0), pickers::msg::kIrThree);
}

TEST_F(IndicatorWindow, IxNeedsIrOnTheListAndOnTheKeyboard) {
    FrmKashf& k = app.form<FrmKashf>();
    ui.run([&] { k.Text48.setText("21"); });
    show([&](FrmIRIX& w) {
        within(w, [&] {
            ui.pick(w.Combo3, 0);
            EXPECT_EQ(ui.focused(), &w.TXTIR);
            EXPECT_EQ(w.TXTIX.text(), "");
            ui.type(w.TXTIX, "4");
            EXPECT_EQ(w.TXTIX.text(), "");
            EXPECT_EQ(ui.focused(), &w.TXTIR);
            EXPECT_EQ(k.Text48.text(), "21");
        });
    });
    EXPECT_EQ(host.messages().at(0), pickers::msg::kIrMissing);
    EXPECT_EQ(host.messages().at(1), pickers::msg::kIrMissing);
}

TEST_F(IndicatorWindow, DoesNotCloseWithoutBothDigits) {
    show([&](FrmIRIX& w) {
        within(w, [&] {
            ui.focus(w.TXTIX);
            ui.enter();
            EXPECT_TRUE(app.isLoaded<FrmIRIX>());
            ui.focus(w.Combo3);
            ui.focus(w.TXTIR);
            EXPECT_TRUE(app.isLoaded<FrmIRIX>());
        });
    });
    EXPECT_EQ(host.messages().at(0), pickers::msg::kIrMissing);
    EXPECT_FALSE(closed);
}

TEST_F(IndicatorWindow, TheCloseCommandNeedsBothDigits) {
    // The window system's close command, with iR missing, then iX missing, then both set.
    FrmKashf& k = show([&](FrmIRIX& w) {
        ui.close(w);
        EXPECT_TRUE(app.isLoaded<FrmIRIX>());
        EXPECT_EQ(ui.focused(), &w.TXTIR);
        ui.type(w.TXTIR, "1");
        ui.close(w);
        EXPECT_TRUE(app.isLoaded<FrmIRIX>());
        EXPECT_EQ(ui.focused(), &w.TXTIX);
        ui.type(w.TXTIX, "2");
        ui.close(w);
    });
    EXPECT_FALSE(app.isLoaded<FrmIRIX>());
    EXPECT_EQ(host.messages(), (std::vector<std::string>{pickers::msg::kIrMissing, pickers::msg::kIxRange}));
    EXPECT_EQ(k.Text48.text(), "12");
    EXPECT_EQ(ui.focused(), &k.Text1);
}

TEST_F(IndicatorWindow, ExactTexts) {
    EXPECT_STREQ(pickers::msg::kIrRange, "عــــدد 1  تا 4 وارد گـــردد   ");
    EXPECT_STREQ(pickers::msg::kIxRange, "عــــدد 1  تا 6 وارد گـــردد   ");
    EXPECT_STREQ(pickers::msg::kIrThree, " عــــدد 3  نادرست است   ");
    EXPECT_STREQ(pickers::msg::kIrMissing, "NOTE: مقدار دهي نشده است  IR");
    EXPECT_STREQ(pickers::kIrTexts[0], "بارندگي وجود دارد و در بخش 1 گزارش ميشود");
    EXPECT_STREQ(pickers::kIxTexts[3], "ايستگاه خودكار و پديده وجود دارد");
}

}  // namespace
