/*
 * Checks the text functions that count in characters instead of bytes: length, conversion to and
 * from code points, cutting, trimming, padding and ASCII case. One rule runs through the tests: a
 * byte that is not part of valid UTF-8 counts as one character, is kept as it is when text is cut,
 * and becomes U+FFFD when text is converted to code points. Fixed tables pin the edge cases, and a
 * last test holds the functions against each other on random bytes.
 */
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace t = platform::text;

namespace {

const std::string kStation = "ايستگاه";  // 7 characters, 14 bytes

TEST(Characters, LengthCountsCodePointsAndEachBrokenByte) {
    struct Case {
        std::string text;
        int chars;
    };
    // A sequence that fails counts once for each of its bytes, not once as a whole: the three
    // bytes that would spell a surrogate give 3. The last literal is split because "a" is a hex
    // digit and would be read into the escape before it.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {kStation, 7},
        {"T" + kStation + " 5", 10},
        {"\xF0\x9F\x98\x80", 1},  // four-byte character
        {"\xFF", 1},              // never a UTF-8 byte
        {"a\xC3", 2},             // cut two-byte sequence
        {"\xE2\x82", 2},          // cut three-byte sequence
        {"\xC0\xAF", 2},          // overlong "/"
        {"\xED\xA0\x80", 3},      // surrogate
        {"\xF4\x90\x80\x80", 4},  // beyond U+10FFFF
        {"\x80\x80"
         "a",
         3},  // stray continuation bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(t::len(c.text), c.chars);
        // Both functions must split the text alike, or positions counted by one would not fit the
        // other.
        EXPECT_EQ(static_cast<int>(t::toU32(c.text).size()), c.chars);
    }
}

TEST(Characters, ConversionToCodePoints) {
    // Two bytes join into one code point: D9 gives the bits 11001 and BE gives 111110, together
    // 0x67E.
    EXPECT_EQ(t::toU32("a\xD9\xBE"
                       "\xF0\x9F\x98\x80"),
              (std::u32string{U'a', 0x067E, 0x1F600}));
    // The broken byte turns into one U+FFFD, so the number of characters stays the same.
    EXPECT_EQ(t::toU32("a\xFF"
                       "b"),
              (std::u32string{U'a', 0xFFFD, U'b'}));
    EXPECT_EQ(t::fromU32(t::toU32(kStation)), kStation);
    EXPECT_EQ(t::fromCodePoint(0x0652), "\xD9\x92");
    EXPECT_EQ(t::fromCodePoint(0x1F600), "\xF0\x9F\x98\x80");
    // Code points that UTF-8 cannot carry come out as U+FFFD.
    EXPECT_EQ(t::fromCodePoint(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(t::fromU32(std::u32string{U'x', char32_t{0x110000}}), "x\xEF\xBF\xBD");
}

TEST(Characters, PiecesCountCharactersNotBytes) {
    struct Case {
        const char* what;
        // Filled while the table is built, so all the calls have run before the first comparison.
        std::string got;
        std::string want;
    };
    const std::string abc = "abcdef";
    // sub counts positions from 0 and mid from 1, so (2, 3) gives "cde" from one and "bcd" from
    // the other. A start before the text uses up part of the count: sub(-2, 3) covers -2, -1 and
    // 0, which leaves "a".
    const Case cases[] = {
        {"sub middle", t::sub(abc, 2, 3), "cde"},
        {"sub to end", t::sub(abc, 4), "ef"},
        {"sub past end", t::sub(abc, 10, 2), ""},
        {"sub overlapping end", t::sub(abc, 5, 10), "f"},
        {"sub before start", t::sub(abc, -2, 3), "a"},
        {"sub zero count", t::sub(abc, 2, 0), ""},
        {"sub huge count", t::sub(abc, 1, 2147483647), "bcdef"},
        {"sub persian", t::sub(kStation, 3, 2), "تگ"},
        {"left", t::left(abc, 2), "ab"},
        {"left persian", t::left(kStation, 3), "ايس"},
        {"left zero", t::left(abc, 0), ""},
        {"left negative", t::left(abc, -1), ""},
        {"left longer", t::left(abc, 100), abc},
        {"right", t::right(abc, 2), "ef"},
        {"right persian", t::right(kStation, 2), "اه"},
        {"right longer", t::right(abc, 100), abc},
        {"right negative", t::right(abc, -3), ""},
        {"mid", t::mid(abc, 2, 3), "bcd"},
        {"mid to end", t::mid(abc, 5), "ef"},
        {"mid first", t::mid(abc, 1, 1), "a"},
        {"mid past end", t::mid(abc, 7), ""},
        {"mid persian", t::mid(kStation, 5, 1), "گ"},
        {"mid start zero", t::mid(abc, 0, 2), "a"},
        {"broken bytes kept",
         t::left("a\xFF"
                 "bc",
                 2),
         "a\xFF"},
        {"broken bytes right",
         t::right("a\xE2\x82"
                  "c",
                  2),
         "\x82"
         "c"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Characters, TrimRemovesOnlyBlanks) {
    EXPECT_EQ(t::trim("  a b  "), "a b");
    EXPECT_EQ(t::ltrim("  a b  "), "a b  ");
    EXPECT_EQ(t::rtrim("  a b  "), "  a b");
    // A tab stays, as only the space character is trimmed.
    EXPECT_EQ(t::trim("\ta\t"), "\ta\t");
    EXPECT_EQ(t::trim("\xC2\xA0x"), "\xC2\xA0x");  // no-break space is not a blank
    EXPECT_EQ(t::trim("    "), "");
    EXPECT_EQ(t::ltrim(""), "");
    EXPECT_EQ(t::rtrim(" "), "");
    EXPECT_EQ(t::trim(" " + kStation + " "), kStation);
}

TEST(Characters, PaddingCountsCharacters) {
    EXPECT_EQ(t::padRight("CU", 8), "CU      ");
    // Three characters are six bytes here, so a count of bytes would add no blanks at all.
    EXPECT_EQ(t::padRight("ايس", 5), "ايس  ");
    EXPECT_EQ(t::len(t::padRight(kStation, 20)), 20);
    // Text longer than the width is returned whole, never cut.
    EXPECT_EQ(t::padRight("abcdef", 3), "abcdef");
    EXPECT_EQ(t::padRight("", 2), "  ");
    EXPECT_EQ(t::padRight("ab", -1), "ab");
    // Without a third argument padLeft fills with zeros, while padRight fills with blanks.
    EXPECT_EQ(t::padLeft("7", 3), "007");
    EXPECT_EQ(t::padLeft("12", 4, ' '), "  12");
    EXPECT_EQ(t::padLeft("ايس", 4, '-'), "-ايس");
    EXPECT_EQ(t::padLeft("1234", 3), "1234");
    EXPECT_EQ(t::padLeft("", 0), "");
}

TEST(Characters, CaseChangesOnlyAsciiLetters) {
    // The last letter lies outside ASCII, and its two bytes must come through unchanged.
    EXPECT_EQ(t::upper("aBz9 " + kStation + " \xC3\xA9"), "ABZ9 " + kStation + " \xC3\xA9");
    EXPECT_EQ(t::lower("TR Cb"), "tr cb");
    // "@" and "[" stand right before "A" and right after "Z", so a range that is one too wide
    // would show here. The next line does the same for the small letters.
    EXPECT_EQ(t::lower("[@Z]"), "[@z]");
    EXPECT_EQ(t::upper("`az{"), "`AZ{");
}

TEST(Characters, RandomBytesNeverBreakThePieces) {
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 rng(1256);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> size(0, 24);
    for (int round = 0; round < 3000; ++round) {
        std::string s;
        const int n = size(rng);
        for (int i = 0; i < n; ++i) s += static_cast<char>(byte(rng));
        const int chars = t::len(s);
        ASSERT_LE(chars, static_cast<int>(s.size()));
        ASSERT_EQ(static_cast<int>(t::toU32(s).size()), chars);
        // The conversion gives one byte per character, also for those the code page lacks.
        ASSERT_EQ(static_cast<int>(t::utf8ToCp1256(s).size()), chars);
        // Reaches two past either end, so negative and too large counts are tried as well.
        const int k = std::uniform_int_distribution<int>(-2, chars + 2)(rng);
        // The two parts must join to the same bytes, broken ones included. With k = -1 the left
        // part is empty and sub starts at 0; with k past the end left gives everything and sub
        // nothing.
        ASSERT_EQ(t::left(s, k) + t::sub(s, std::max(k, 0)), s) << k;
        ASSERT_EQ(t::right(s, chars - std::max(k, 0)), t::sub(s, std::max(k, 0))) << k;
        const std::string clean = t::fromU32(t::toU32(s));
        ASSERT_EQ(t::fromU32(t::toU32(clean)), clean);  // the repaired text is valid UTF-8
        // Repair may lengthen the text in bytes but not in characters: "a\xFF" grows from two
        // bytes to four and still counts 2.
        ASSERT_EQ(t::len(clean), chars);
    }
}

}  // namespace
