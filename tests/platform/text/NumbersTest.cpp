#include "platform/RuntimeError.h"
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace t = platform::text;
using platform::RuntimeError;

namespace {

struct TextValue {
    std::string text;
    double value;
};

TEST(Val, ReadsTheNumberAtTheStart) {
    const TextValue cases[] = {
        {"", 0},
        {".", 0},
        {"-", 0},
        {"-.", 0},
        {"+", 0},
        {"abc", 0},
        {"TR", 0},
        {"/", 0},
        {"x12", 0},
        {"12", 12},
        {"  12", 12},
        {"12abc", 12},
        {"12.5x", 12.5},
        {"1.2.3", 1.2},
        {".5", 0.5},
        {"-.5", -0.5},
        {"+5", 5},
        {"5.", 5},
        {"-12.35", -12.35},
        {"007", 7},
        {"1 2", 12},
        {" - 3", -3},
        {"1\t2\n3", 123},
        {"1 . 5", 1.5},
        {"3e2", 300},
        {"3E-2", 0.03},
        {"2D3", 2000},
        {"2d+1", 20},
        {"1e", 1},
        {"1e+", 1},
        {"1ex", 1},
        {"1 e 2", 100},
        {"--3", 0},
        {"+-3", 0},
        {"1,5", 1},
        {"12-3", 12},
        {"0.1", 0.1},
        {"1\r2", 1},
        {"\xD9\xA1", 0},
        {"5\xD9\x92", 5},
        {"-0", 0},
        {"1e-400", 0},
        {"&HFF", 255},
        {"&hff", 255},
        {"&H7FFF", 32767},
        {"&HFFFF", -1},
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&H7FFFFFFF", 2147483647},
        {"&H1FFFFFFFF", 8589934591.0},
        {"&O17", 15},
        {"&o777", 511},
        {"&O8", 0},
        {"&H", 0},
        {"&HFFx", 255},
        {"&Z1", 0},
        {"& H 1 0", 16},
        {"-&H10", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(t::val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Val, NeverGivesMinusZero) {
    EXPECT_FALSE(std::signbit(t::val("-0")));
    EXPECT_FALSE(std::signbit(t::val("-0.000")));
    EXPECT_FALSE(std::signbit(t::val("-1e-330")));  // below the smallest double
    EXPECT_FALSE(std::signbit(*t::toNumber("-0")));
}

TEST(Val, ExponentOverflowGivesInfinityInsteadOfFailing) {
    EXPECT_EQ(t::val("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(t::val("-1e99999999999999999999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(t::val("0.0000000001e305"), 1e295);
}

TEST(Val, AgreesWithTheCLibraryOnWellFormedNumbers) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> lengths(1, 25);
    std::uniform_int_distribution<int> exps(-320, 320);
    for (int i = 0; i < 2000; ++i) {
        std::string s = (i % 2) ? "-" : "";
        const int whole = lengths(rng);
        for (int k = 0; k < whole; ++k) s += static_cast<char>('0' + digit(rng));
        s += '.';
        const int frac = lengths(rng) - 1;
        for (int k = 0; k < frac; ++k) s += static_cast<char>('0' + digit(rng));
        if (i % 3 == 0) s += "e" + std::to_string(exps(rng) - whole);
        const double expected = std::strtod(s.c_str(), nullptr);
        if (std::isinf(expected)) continue;
        ASSERT_EQ(t::val(s), expected) << s;
        ASSERT_EQ(t::cdbl(s), expected) << s;
    }
}

TEST(ToNumber, AcceptsOnlyAWholeDecimalNumber) {
    const TextValue good[] = {
        {"0", 0},       {"+5", 5},      {"-.5", -0.5}, {"5.", 5},  {" 12.3 ", 12.3}, {"1e3", 1000},
        {"1E+3", 1000}, {"25e-1", 2.5}, {"2D2", 200},  {"007", 7}, {"-0", 0},        {"  -1500  ", -1500},
        {"1e-400", 0},
    };
    for (const auto& c : good) {
        SCOPED_TRACE('"' + c.text + '"');
        const auto v = t::toNumber(c.text);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, c.value);
        EXPECT_TRUE(t::isNumeric(c.text));
        EXPECT_EQ(t::cdbl(c.text), c.value);
    }
    const std::string bad[] = {
        "",         " ",
        ".",        "-",
        "+",        "-.",
        "1..",      "5-",
        "1e",       "1e+",
        "TR",       "12a",
        "1 2",      "- 5",
        "1.2.3",    "&H10",
        "\t5",      "5\t",
        "1,5",      "e5",
        "--5",      "X",
        "5/",       "1e1.5",
        "\xD9\xA1", std::string("5\0", 2),
    };
    for (const auto& s : bad) {
        SCOPED_TRACE('"' + s + '"');
        EXPECT_FALSE(t::toNumber(s).has_value());
        EXPECT_FALSE(t::isNumeric(s));
    }
}

TEST(ToNumber, CdblNamesTheFailure) {
    for (const std::string s : {"", "TR", "1..", ".", "5-"}) {
        try {
            t::cdbl(s);
            ADD_FAILURE() << "no error for \"" << s << '"';
        } catch (const RuntimeError& e) {
            EXPECT_STREQ(e.what(), "Type mismatch") << s;
        }
    }
    try {
        t::cdbl("1e400");
        ADD_FAILURE() << "no error for 1e400";
    } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(), "Overflow");
    }
    EXPECT_FALSE(t::toNumber("-1e400").has_value());
}

TEST(Numbers, RandomInputNeverCrashesAndStrictAgreesWithVal) {
    std::mt19937 rng(250);
    const std::string alphabet = "0123456789..--++eEdD &HhOo\t\nx";
    std::uniform_int_distribution<int> size(0, 16);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    int strictOk = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string s;
        const int n = size(rng);
        for (int i = 0; i < n; ++i)
            s += (round % 2) ? static_cast<char>(byte(rng)) : alphabet[static_cast<size_t>(pick(rng))];
        const double v = t::val(s);
        ASSERT_FALSE(std::isnan(v)) << s;
        const auto strict = t::toNumber(s);
        if (strict) {
            ++strictOk;
            ASSERT_EQ(*strict, v) << s;  // a whole number reads the same both ways
            ASSERT_EQ(t::cdbl(s), v) << s;
        } else {
            ASSERT_THROW(t::cdbl(s), RuntimeError) << s;
        }
    }
    EXPECT_GT(strictOk, 100);  // the random texts did reach the accepting paths
}

TEST(Str, ShortestTextWithoutExponent) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {12.3, "12.3"},
        {12.300000000000001, "12.3"},
        {0.1 + 0.2, "0.3"},
        {1e-7, "0.0000001"},
        {1e20, "100000000000000000000"},
        {1500, "1500"},
        {12.0, "12"},
        {-1234.5, "-1234.5"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-2.0 / 3, "-0.666666666666667"},
        {123456789012345678.0, "123456789012346000"},
        {123456789012345.0, "123456789012345"},
        {9.9999999999999999, "10"},
        {0.000123, "0.000123"},
        {1013.25, "1013.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(t::str(c.value), c.text) << c.text;
    EXPECT_EQ(t::str(5e-324), "0." + std::string(323, '0') + "494065645841247");
    EXPECT_EQ(t::str(std::numeric_limits<double>::max()), "179769313486232" + std::string(294, '0'));
}

TEST(Str, ReadsBackAsTheValueRoundedTo15Digits) {
    std::mt19937_64 rng(15);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exps(-30, 30);
    for (int i = 0; i < 3000; ++i) {
        const double v = mantissa(rng) * std::pow(10.0, exps(rng));
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.14e", v);
        const std::string s = t::str(v);
        ASSERT_EQ(s.find_first_of("eE"), std::string::npos) << s;
        ASSERT_EQ(t::cdbl(s), std::strtod(buf, nullptr)) << s;
    }
}

struct RoundCase {
    double value;
    int decimals;
    double even;
    double up;
};

TEST(Rounding, DecidedOnTheValueAsWritten) {
    const RoundCase cases[] = {
        {12.35, 1, 12.4, 12.4},
        {12.25, 1, 12.2, 12.3},
        {-12.35, 1, -12.4, -12.4},
        {-12.25, 1, -12.2, -12.3},
        {2.675, 2, 2.68, 2.68},
        {0.125, 2, 0.12, 0.13},
        {1.005, 2, 1.0, 1.01},
        {12.34, 1, 12.3, 12.3},
        {12.36, 1, 12.4, 12.4},
        {12.2501, 1, 12.3, 12.3},
        {2.5, 0, 2, 3},
        {3.5, 0, 4, 4},
        {-2.5, 0, -2, -3},
        {0.5, 0, 0, 1},
        {1.5, 0, 2, 2},
        {86.5, 0, 86, 87},
        {87.5, 0, 88, 88},
        {1523.5, 0, 1524, 1524},
        {1524.5, 0, 1524, 1525},
        {9.95, 1, 10, 10},
        {99.96, 1, 100, 100},
        {0.05, 1, 0, 0.1},
        {0.04, 1, 0, 0},
        {0.004, 2, 0, 0},
        {0.0001, 2, 0, 0},
        {0.1 + 0.2, 1, 0.3, 0.3},
        {0.1 + 0.2, 15, 0.3, 0.3},
        {1234567.891, 2, 1234567.89, 1234567.89},
        {1e20, 2, 1e20, 1e20},
        {12.0, 3, 12, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        EXPECT_EQ(t::roundHalfEven(c.value, c.decimals), c.even);
        EXPECT_EQ(t::roundHalfUp(c.value, c.decimals), c.up);
    }
}

TEST(Rounding, EdgeValues) {
    EXPECT_FALSE(std::signbit(t::roundHalfEven(-0.001, 2)));
    EXPECT_FALSE(std::signbit(t::roundHalfUp(-0.0, 1)));
    EXPECT_EQ(t::str(t::roundHalfEven(-0.04, 1)), "0");
    EXPECT_TRUE(std::isnan(t::roundHalfEven(std::nan(""), 1)));
    EXPECT_EQ(t::roundHalfEven(std::numeric_limits<double>::max(), 0), std::numeric_limits<double>::max());
    EXPECT_EQ(t::roundHalfUp(-std::numeric_limits<double>::infinity(), 2),
              -std::numeric_limits<double>::infinity());
    EXPECT_THROW(t::roundHalfEven(1.5, -1), RuntimeError);
}

TEST(WholeNumbers, HalvesGoToEven) {
    const TextValue cases[] = {
        {"2.5", 2},         {"3.5", 4},           {"-2.5", -2},     {"-3.5", -4},
        {"0.5", 0},         {"2.4", 2},           {"2.6", 3},       {"-2.6", -3},
        {"0", 0},           {"-0.4", 0},          {"32767", 32767}, {"32767.4", 32767},
        {"-32768", -32768}, {"-32768.5", -32768},
    };
    for (const auto& c : cases) {
        const double v = std::strtod(c.text.c_str(), nullptr);
        EXPECT_EQ(t::cint(v), c.value) << c.text;
        EXPECT_EQ(t::clng(v), c.value) << c.text;
    }
    EXPECT_EQ(t::clng(2147483647.0), 2147483647);
    EXPECT_EQ(t::clng(-2147483648.5), -2147483647 - 1);
    EXPECT_EQ(t::clng(100000.5), 100000);
}

TEST(WholeNumbers, OverflowOutsideTheRange) {
    const double intBad[] = {
        32767.5, 32768, -32768.6, -32769, 1e300, std::numeric_limits<double>::infinity(), std::nan("")};
    for (double v : intBad) {
        try {
            t::cint(v);
            ADD_FAILURE() << "no overflow for " << v;
        } catch (const RuntimeError& e) {
            EXPECT_STREQ(e.what(), "Overflow") << v;
        }
    }
    const double longBad[] = {
        2147483647.5, 2147483648.0, -2147483649.0, -1e19, -std::numeric_limits<double>::infinity(),
        std::nan("")};
    for (double v : longBad) EXPECT_THROW(t::clng(v), RuntimeError) << v;
}

TEST(WholeNumbers, WholePartCutsTowardZeroWithinOneE18) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        std::optional<long long> whole;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {-0.5, 0},
        {1e18, 1'000'000'000'000'000'000LL},
        {-1e18, -1'000'000'000'000'000'000LL},
        {std::nextafter(1e18, inf), std::nullopt},
        {std::nextafter(-1e18, -inf), std::nullopt},
        {9.3e18, std::nullopt},
        {-1e19, std::nullopt},
        {1e300, std::nullopt},
        {inf, std::nullopt},
        {-inf, std::nullopt},
        {std::nan(""), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t::wholePart(c.v), c.whole) << c.v;
        if (c.whole) {
            EXPECT_EQ(t::wholePartOrOverflow(c.v), *c.whole) << c.v;
        } else {
            EXPECT_THROW(t::wholePartOrOverflow(c.v), RuntimeError) << c.v;
        }
    }
}

}  // namespace
