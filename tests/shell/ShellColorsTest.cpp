/*
 * Checks how stored colour texts become paint colours, first in the parser alone and then in the
 * running program. The parser tests feed shell::colorFromText texts it can read and texts it must
 * reject with a RuntimeError. The last test starts the program, puts a text in the main window's
 * colour box and runs Form_Activate, which has to turn the rejected texts into grey instead of
 * letting the error stop it.
 */
#include <gtest/gtest.h>

#include "archive/FrmDisplayKashf.h"
#include "observation/FrmKashf.h"
#include "platform/RuntimeError.h"
#include "platform/forms/Types.h"
#include "platform/text/Text.h"
#include "shell/Colors.h"
#include "shell/FrmMain.h"
#include "shell/frmAbout.h"
#include "support/TestDrive.h"

namespace {

using platform::forms::rgb;

struct ColorCase {
    const char* text;
    platform::forms::Color expected;
};

void PrintTo(const ColorCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class ColorText : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorText, ReadsAsTheToolkitDid) {
    EXPECT_EQ(shell::colorFromText(GetParam().text), GetParam().expected) << GetParam().text;
}

// Reading skips blanks, stops at the first character that is no part of the number, and rounds a
// half to the even neighbour: 12.5 gives 12 but 13.5 gives 14. Red is the low byte, so 255 is pure
// red.
INSTANTIATE_TEST_SUITE_P(Texts, ColorText,
                         ::testing::Values(ColorCase{"&H00C0C0C0&", 12632256u},  // light grey
                                           ColorCase{"", 0u},                    // black
                                           ColorCase{"16777215", rgb(255, 255, 255)},
                                           ColorCase{"255", rgb(255, 0, 0)}, ColorCase{"255abc", 255u},
                                           ColorCase{" 2 55", 255u}, ColorCase{"12.5", 12u},
                                           ColorCase{"13.5", 14u}));

TEST(ColorText, OutsideTheColourRangeIsAnError) {
    EXPECT_THROW(shell::colorFromText("99999999999"), platform::RuntimeError);  // beyond a Long
    EXPECT_THROW(shell::colorFromText("16777216"), platform::RuntimeError);
    EXPECT_THROW(shell::colorFromText("-1"), platform::RuntimeError);
}

}  // namespace

namespace {

// A stored colour the toolkit could not paint never stops the main window's activation.
TEST(BackColour, SystemColoursTakeTheDesktopsAndTheRestFallsBackToGrey) {
    testsupport::ScriptedRun run;
    struct Case {
        const char* stored;
        platform::forms::Color painted;
    };
    // The high bit marks a system colour and the low byte holds its index, so &H8000000F& asks for
    // 15. 16777216 is one above white, the highest plain colour.
    const Case cases[] = {
        {"&H8000000F&", *run.host.systemColor(15)},  // button face
        {"&H80000005&", *run.host.systemColor(5)},   // window
        {"&H800000FF&", 0xC0C0C0},                   // no such system colour
        {"16777216", 0xC0C0C0},
        {"-1", 0xC0C0C0},
        {"99999999999", 0xC0C0C0},
        {"255", rgb(255, 0, 0)},
    };
    run.ui.run([&] { run.app.form<shell::frmAbout>().show(); });
    run.ui.click(run.app.form<shell::frmAbout>().cmdOK);
    auto& main = run.app.form<shell::FrmMain>();
    auto& entry = run.app.form<observation::FrmKashf>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        run.host.clearLog();
        run.ui.run([&] {
            main.TxtBackColor.setText(c.stored);
            // Emptied on each pass, so the station line found below must come from this
            // activation.
            entry.Text44.setText("");
            main.Form_Activate();
        });
        EXPECT_TRUE(run.host.messages().empty());
        EXPECT_EQ(main.backColor(), c.painted);
        EXPECT_EQ(run.app.form<archive::FrmDisplayKashf>().Frame17.backColor(), c.painted);
        EXPECT_EQ(entry.Text44.text(), "MEHRABAD AIRPORT  OIII  40754");  // the activation went on
    }
}

}  // namespace
