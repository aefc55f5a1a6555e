#include <gtest/gtest.h>

#include "platform/forms/Types.h"
#include "platform/text/Text.h"
#include "shell/Colors.h"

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
