#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <set>
#include <string>

namespace t = platform::text;

namespace {

struct KnownCode {
    char32_t unicode;
    int code;
};

TEST(CodePage1256, KnownCharactersHaveTheirCodes) {
    const KnownCode cases[] = {
        {U'A', 65},     {U'z', 122},    {U'0', 48},     {U'9', 57},     {U'.', 46},     {U'/', 47},
        {U'-', 45},     {U'T', 84},     {U't', 116},    {U'\r', 13},    {U'\0', 0},     {0x007F, 0x7F},
        {0x064A, 0xED}, {0x0652, 250},  {0x067E, 0x81}, {0x0686, 0x8D}, {0x0698, 0x8E}, {0x0688, 0x8F},
        {0x06AF, 0x90}, {0x06A9, 0x98}, {0x0621, 0xC1}, {0x0622, 0xC2}, {0x0627, 0xC7}, {0x0643, 0xDF},
        {0x0644, 0xE1}, {0x0649, 0xEC}, {0x00E9, 0xE9}, {0x00E0, 0xE0}, {0x00D7, 0xD7}, {0x20AC, 0x80},
        {0x060C, 0xA1}, {0x061B, 0xBA}, {0x061F, 0xBF}, {0x200C, 0x9D}, {0x200F, 0xFE}, {0x06D2, 0xFF},
        {0x00A0, 0xA0}, {0x0640, 0xDC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c.unicode));
        EXPECT_EQ(t::toCp1256(c.unicode), c.code);
        EXPECT_EQ(t::fromCp1256(c.code), c.unicode);
    }
}

TEST(CodePage1256, CharactersOutsideThePageAreQuestionMarks) {
    // Farsi yeh, Persian digits, Latin letters the page lacks, a surrogate, beyond Unicode.
    for (char32_t c :
         {char32_t{0x06CC}, char32_t{0x06F1}, char32_t{0x0660}, char32_t{0x00C9}, char32_t{0x0100},
          char32_t{0xFFFD}, char32_t{0x1F600}, char32_t{0xD800}, char32_t{0x110000}}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_EQ(t::toCp1256(c), 63);
    }
}

TEST(CodePage1256, CodesOutsideAByteAreReplacement) {
    EXPECT_EQ(t::fromCp1256(-1), char32_t{0xFFFD});
    EXPECT_EQ(t::fromCp1256(256), char32_t{0xFFFD});
}

TEST(CodePage1256, EveryByteRoundTripsThroughADistinctCharacter) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char32_t u = t::fromCp1256(b);
        EXPECT_NE(u, char32_t{0xFFFD}) << b;
        EXPECT_EQ(t::toCp1256(u), b) << b;
        seen.insert(u);
    }
    EXPECT_EQ(seen.size(), 256u);
}

// The C library's own table is an independent witness of ours.
TEST(CodePage1256, UpperHalfMatchesTheSystemConverter) {
    iconv_t cd = iconv_open("UTF-8", "CP1256");
    if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP1256 converter on this system";
    for (int b = 0x80; b < 0x100; ++b) {
        char in[1] = {static_cast<char>(b)};
        char out[8] = {};
        char* inp = in;
        char* outp = out;
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<size_t>(-1)) << b;
        EXPECT_EQ(std::string(out, outp), t::fromCodePoint(t::fromCp1256(b))) << "byte " << b;
    }
    iconv_close(cd);
}

// Runs of ASCII of every length before and after other characters (whole or broken): a run is
// read some bytes at a time, and must end where its last byte does.
TEST(CodePage1256, AsciiRunsOfEveryLengthAroundOtherCharacters) {
    const std::string others[] = {"ساعت", "\xFF", "\xC3"};
    for (std::size_t before = 0; before <= 20; ++before)
        for (std::size_t after = 0; after <= 20; ++after)
            for (const std::string& middle : others) {
                const std::string a(before, 'a'), b(after, 'b'), text = a + middle + b;
                SCOPED_TRACE(text);
                EXPECT_EQ(t::len(text), static_cast<int>(t::toU32(text).size()));
                EXPECT_EQ(t::utf8ToCp1256(text), a + t::utf8ToCp1256(middle) + b);
            }
}

TEST(CodePage1256, WholeStringsConvertBothWays) {
    const std::string persian = "ايستگاه 12 ساعته";
    const std::string bytes = t::utf8ToCp1256(persian);
    EXPECT_EQ(bytes, std::string("\xC7\xED\xD3\xCA\x90\xC7\xE5 12 \xD3\xC7\xDA\xCA\xE5"));
    EXPECT_EQ(t::cp1256ToUtf8(bytes), persian);

    // One byte per character, so fixed-width records keep their widths.
    EXPECT_EQ(static_cast<int>(bytes.size()), t::len(persian));

    EXPECT_EQ(t::utf8ToCp1256("a\xDB\x8C"
                              "b"),
              "a?b");  // Farsi yeh U+06CC
    EXPECT_EQ(t::utf8ToCp1256("a\xFF"
                              "b\xC3"),
              "a?b?");  // broken UTF-8
    EXPECT_EQ(t::utf8ToCp1256(std::string("x\0y", 3)), std::string("x\0y", 3));
    EXPECT_EQ(t::cp1256ToUtf8(""), "");
    EXPECT_EQ(t::cp1256ToUtf8("\xFA\x81\xE9"), "\xD9\x92\xD9\xBE\xC3\xA9");  // sukun, peh, é
}

}  // namespace
