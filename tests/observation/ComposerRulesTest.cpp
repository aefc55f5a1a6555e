// The composers' rules that the whole road shows, on the scripted host: a cloud base the
// window refused is never composed at height 0 by any composer button, and the SYNOP of iR 2
// carries 6RRRtR in section 3 in the stored message and the bulletin, while the record keeps
// the group in its own field.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "SaveFixture.h"
#include "compose/MetarSyntax.h"
#include "compose/MetarWeatherPick.h"
#include "compose/SynopLayout.h"
#include "observation/messages_clouds.h"

namespace {

using namespace savetest;

class ComposerRules : public SaveScenario {
protected:
    void buttonsShown() {
        ui.run([&] {
            for (CommandButton* b : {&k().Cmdsynop, &k().Command4, &k().Command8}) {
                b->setEnabled(true);
                b->setVisible(true);
            }
        });
    }
    void closeDialog() {
        if (auto* err = app.peek<shell::FrmERR>(); err && err->visible()) ui.click(err->Command1);
    }
};

// One layer whose base box refuses what is typed: the amount that makes the layer one that
// both messages report, the refused and the good base, and the groups of the good one.
struct RefusedBase {
    const char* what;
    TextBox FrmKashf::*amount;
    const char* amountText;
    TextBox FrmKashf::*base;
    const char *refused, *message, *good, *synopGroup, *metarGroup;
};

void PrintTo(const RefusedBase& c, std::ostream* os) { *os << c.what; }

const RefusedBase kRefusedBases[] = {
    // 5/8 Ac 3 at 3000 m: hshs 50 + 3000/300 = 60; 3000 m is 10000 ft.
    {"middle", &FrmKashf::Text17, "5", &FrmKashf::Text16, "1000", observation::cloudmsg::kReenterMiddleBase,
     "3000", "85360", "BKN100"},
    // 6/8 Ci 1 at 6000 m: hshs 50 + 6000/300 = 70; 6000 m is 20000 ft.
    {"high", &FrmKashf::Text23, "6", &FrmKashf::Text22, "3000", observation::cloudmsg::kReenterHighBase,
     "6000", "86070", "BKN200"},
};

class RefusedBaseTest : public ComposerRules, public ::testing::WithParamInterface<RefusedBase> {
protected:
    // The report typed, the layer given its amount, and the base typed out of its bounds: the
    // box refuses the four figures and is emptied.
    TextBox& baseRefused(const std::string& reportType,
                         const std::vector<std::pair<std::string, std::string>>& more) {
        const RefusedBase& c = GetParam();
        stationIs(words::kStationType24h);
        typed(reportType, "06", {2009, 3, 14, 6, 30, 0}, more);
        rainPicked();
        buttonsShown();
        ui.run([&] { (k().*c.amount).setText(c.amountText); });
        TextBox& base = k().*c.base;
        ui.type(base, c.refused);
        EXPECT_EQ(dialogText(), c.message);
        EXPECT_EQ(base.text(), "");
        closeDialog();
        return base;
    }
    // A composer button refused at the base: the message, the focus there, nothing composed.
    void expectRefused(CommandButton& button, const TextBox& message, const int& flag, const TextBox& base) {
        SCOPED_TRACE(button.name());
        press(button);
        EXPECT_EQ(dialogText(), GetParam().message);
        EXPECT_EQ(k().activeControl(), &base);
        EXPECT_EQ(base.text(), "");
        EXPECT_EQ(message.text(), "");
        EXPECT_EQ(flag, 0);
        EXPECT_FALSE(k().Combo7.enabled());
        closeDialog();
    }
};

TEST_P(RefusedBaseTest, SynopButtonWaitsForTheBase) {
    const RefusedBase& c = GetParam();
    TextBox& base = baseRefused("SYNOP    ", {{"Text10", "0"}, {"Text11", "0"}});
    expectRefused(k().Cmdsynop, k().txtSYN, members().CmdsynopClick, base);

    // Typed again, the layer stands at its height.
    ui.type(base, c.good);
    press(k().Cmdsynop);
    ASSERT_EQ(members().CmdsynopClick, 1) << dialogText();
    const std::string synop = k().txtSYN.text();
    EXPECT_NE(synop.find(" " + std::string(c.synopGroup)), std::string::npos) << synop;
    EXPECT_TRUE(synoptest::followsFm12(synop, 6));
}

TEST_P(RefusedBaseTest, MetarButtonWaitsForTheBase) {
    const RefusedBase& c = GetParam();
    TextBox& base = baseRefused("METAR    ", {{"Text10", "0"}, {"Text11", "0"}, {"Text19", "1012.3"}});
    expectRefused(k().Command4, k().TXTMET, members().Command4Click, base);

    ui.type(base, c.good);
    press(k().Command4);
    ASSERT_EQ(members().Command4Click, 1) << dialogText();
    const std::string metar = k().TXTMET.text();
    EXPECT_NE(metar.find(" " + std::string(c.metarGroup) + " "), std::string::npos) << metar;
    EXPECT_EQ(testsupport::fm15Fault(metar, false), "") << metar;
}

TEST_P(RefusedBaseTest, SpeciButtonWaitsForTheBase) {
    const RefusedBase& c = GetParam();
    TextBox& base =
        baseRefused("SPECI    ", {{"Text10", "0"}, {"Text11", "0"}, {"Text19", "1012.3"}, {"txt1", "0620"}});
    expectRefused(k().Command8, k().TXTSPE, members().Command8Click, base);

    ui.type(base, c.good);
    press(k().Command8);
    ASSERT_EQ(members().Command8Click, 1) << dialogText();
    const std::string speci = k().TXTSPE.text();
    EXPECT_NE(speci.find(" " + std::string(c.metarGroup) + " "), std::string::npos) << speci;
    EXPECT_EQ(testsupport::fm15Fault(speci, true), "") << speci;
}

INSTANTIATE_TEST_SUITE_P(Layers, RefusedBaseTest, ::testing::ValuesIn(kRefusedBases),
                         [](const ::testing::TestParamInfo<RefusedBase>& i) {
                             return std::string(i.param.what);
                         });

// A low base refused and left: the box becomes "0", which the SYNOP and METAR button checks
// refuse as before; the SPECI button, which has no check of its own, refuses it at the base.
TEST_F(ComposerRules, LowBaseLeftAtZeroIsRefusedBySpeciToo) {
    stationIs(words::kStationType24h);
    typed("SPECI    ", "06", {2009, 3, 14, 6, 30, 0},
          {{"Text10", "0"}, {"Text11", "0"}, {"Text19", "1012.3"}, {"txt1", "0620"}});
    rainPicked();
    buttonsShown();
    ui.type(k().Text9, "2600");
    ui.focus(k().Text10);  // the amount box after it looks at the base
    ASSERT_EQ(dialogText(), observation::cloudmsg::kReenterLowBase);
    ASSERT_EQ(k().Text9.text(), "");
    closeDialog();
    press(k().Command8);
    EXPECT_EQ(k().Text9.text(), "");
    EXPECT_EQ(dialogText(), observation::cloudmsg::kReenterLowBase);
    EXPECT_EQ(k().activeControl(), &k().Text9);
    EXPECT_EQ(k().TXTSPE.text(), "");
    EXPECT_EQ(members().Command8Click, 0);
    closeDialog();

    ui.type(k().Text9, "1200");
    press(k().Command8);
    ASSERT_EQ(members().Command8Click, 1) << dialogText();
    EXPECT_NE(k().TXTSPE.text().find(" BKN040 "), std::string::npos) << k().TXTSPE.text();
    EXPECT_EQ(testsupport::fm15Fault(k().TXTSPE.text(), true), "") << k().TXTSPE.text();
}

// iR 2 at an intermediate hour: the stored message and the bulletin carry 6RRRtR in section 3,
// the SCDATA record in its field at 55.
TEST_F(ComposerRules, IndicatorTwoRainThroughTheSave) {
    stationIs(words::kStationType24h);
    typed("SYNOP    ", "09", {2009, 3, 14, 9, 20, 0}, {{"Text48", "21"}, {"Text10", "0"}, {"Text11", "0"}});
    composeSynop();
    const std::string message =
        "21558 62705 10123 20041 38754 40123 53015 76162 83231 333 60031 83820 85640=";
    ASSERT_EQ(k().txtSYN.text(), message);
    chooseObserver();
    ui.click(k().ZAKHIREH);
    ASSERT_EQ(dialogText(), "");
    ui.click(record().save);
    ASSERT_EQ(host.messages(), std::vector<std::string>{});

    const auto stored = lastStored();
    EXPECT_EQ(stored.at("COODSYN"), message);
    EXPECT_EQ(stored.at("SCDATA").substr(14, 5), "21558");
    EXPECT_EQ(stored.at("SCDATA").substr(54, 5), "60031");
    EXPECT_EQ(bytes(scdata("S754.dat")).substr(0, 200), stored.at("SCDATA"));
    const std::vector<std::string> bulletin = platform::files::readLines(programFile("SYNOP.dat"));
    EXPECT_EQ(bulletin,
              (std::vector<std::string>{"ZCZC", "SIIR47 OIII 140900", "AAXX 14091",
                                        "40754 21558 62705 10123 20041 38754 40123 53015 76162 83231 333",
                                        "60031 83820 85640=", "NNNN"}));
}

}  // namespace
