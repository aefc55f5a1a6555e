// The station-name catalogue and its filling of the picker's list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/text/Text.h"
#include "shell/FrmSelectStation.h"
#include "shell/ModuleSpecialStation.h"
#include "support/TestDrive.h"

namespace {

using ::testing::ElementsAre;
using namespace shell;

// Pins the catalogue as data and as the source of the picker's list. Some tests read
// StationCatalogue and StationNamesOf directly for sizes, order and exact keys; the fixture tests
// call FillStationNames and read back what Combo1 holds. The catalogue keeps an order of its own,
// while the picker sorts without regard to case, so a position in one says nothing about the
// other. Filling adds to the list, so a test that wants one province alone has to clear the combo
// first.
struct CountCase {
    const char* province;
    size_t names;
    const char* first;
    const char* last;
};

class CatalogueCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(CatalogueCounts, NamesOfAProvinceInTheirOrder) {
    const auto& names = StationNamesOf(GetParam().province);
    // A fatal check, because front() and back() on an empty list are undefined: an unknown
    // province has to stop here.
    ASSERT_EQ(names.size(), GetParam().names) << GetParam().province;
    EXPECT_EQ(names.front(), GetParam().first);
    EXPECT_EQ(names.back(), GetParam().last);
}

// The ends are those of the catalogue's own order, not of a sorted list: FARS starts with "Ghir"
// and AZAR BAYJAN_SHARGHI ends with " SARAB", blank included.
INSTANTIATE_TEST_SUITE_P(Provinces, CatalogueCounts,
                         ::testing::Values(CountCase{"TEHRAN", 16, "ABE ALI", "VARAMIN"},
                                           CountCase{"FARS", 23, "Ghir", "ZARRIN DASHT"},
                                           CountCase{"QOM", 4, "KAHAK", "SALAFCHEGAN"},
                                           CountCase{"AZAR BAYJAN_SHARGHI", 13, "AHAR", " SARAB"},
                                           CountCase{"ARDABIL", 12, " ARDABIL", "NIR"},
                                           CountCase{"KOHKILUYEH V BOYER AHMAD", 5, "DEH DASHT", "SISAKHT"},
                                           CountCase{"DURMEL", 13, "DURMEL 01", "DURMEL 13"},
                                           CountCase{"YAZD", 12, "ABAR KOOH", "ROBAT.P.B"}));

TEST(Catalogue, ThirtyProvincesAndThreeHundredFiftyTwoDistinctNames) {
    const auto& catalogue = StationCatalogue();
    // Fatal as well, since index 22 below needs at least 23 provinces.
    ASSERT_EQ(catalogue.size(), 30u);
    EXPECT_EQ(catalogue.front().province, "AZAR BAYJAN_GHARBI");
    EXPECT_EQ(catalogue[22].province, "DURMEL");
    EXPECT_EQ(catalogue.back().province, "YAZD");
    // Shared by all provinces, so a name listed under two of them makes the set smaller than the
    // total. Blanks count: "HAJI ABAD" and " HAJI ABAD" are two names.
    std::set<std::string_view> distinct;
    size_t total = 0;
    for (const auto& p : catalogue) {
        total += p.names.size();
        distinct.insert(p.names.begin(), p.names.end());
    }
    EXPECT_EQ(total, 352u);
    EXPECT_EQ(distinct.size(), 352u);
}

TEST(Catalogue, NineNamesKeepTheirLeadingBlank) {
    std::set<std::string_view> blanks;
    // Every name has to hold at least one character, as front() is read without a check.
    for (const auto& p : StationCatalogue())
        for (auto n : p.names)
            if (n.front() == ' ') blanks.insert(n);
    EXPECT_EQ(blanks, (std::set<std::string_view>{" SARAB", " ARDABIL", " ILAM", " SABZEVAR", " HAJI ABAD",
                                                  " BOSTAN", " SHUSH", " BAM", " GHESHM"}));
    // These two names differ only by the leading blank, so trimming either would make them the
    // same station name in two provinces.
    EXPECT_EQ(StationNamesOf("HORMOZGAN")[13], "HAJI ABAD");
    EXPECT_EQ(StationNamesOf("KHORASAN JONUBI")[6], " HAJI ABAD");
}

// Index 3 is the fourth name. The one after it is pinned too, so an entry added or dropped before
// it shows as a shift.
TEST(Catalogue, FourthNamesChosenForKermanshahAndMazandaran) {
    EXPECT_EQ(StationNamesOf("KERMANSHAH")[3], "GILAN GHARB");
    EXPECT_EQ(StationNamesOf("KERMANSHAH")[4], "HARSIN");
    EXPECT_EQ(StationNamesOf("MAZANDARAN")[3], "BANDAR AMIR ABAD");
    EXPECT_EQ(StationNamesOf("MAZANDARAN")[4], "BABOLSAR AIRPORT");
}

TEST(Catalogue, KeysMatchExactly) {
    // Near misses of real keys: other case, a blank on either side, a blank where "AZAR
    // BAYJAN_GHARBI" has an underscore, and only the beginning of "KHORASAN JONUBI". Each gives an
    // empty list, not an error.
    for (const char* key : {"tehran", "Tehran", " TEHRAN", "TEHRAN ", "", "AZAR BAYJAN GHARBI", "KHORASAN"})
        EXPECT_TRUE(StationNamesOf(key).empty()) << '"' << key << '"';
}

class CatalogueFill : public ::testing::Test {
protected:
    testsupport::ScriptedRun run;
    // Taken from run.app, so run has to stay declared above it: members are initialised in the
    // order of declaration.
    FrmSelectStation& picker = run.app.form<FrmSelectStation>();
    std::vector<std::string> list() const { return picker.Combo1.items(); }
};

TEST_F(CatalogueFill, NamesGoIntoThePickerInAscendingOrderCaseIgnored) {
    FillStationNames(run.app, "KERMAN");
    const auto items = list();
    ASSERT_EQ(items.size(), 16u);
    // The leading blank sorts below every letter, which puts " BAM" ahead of "ANAR AIRPORT".
    EXPECT_EQ(items[0], " BAM");
    EXPECT_EQ(items[1], "ANAR AIRPORT");
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
        return platform::text::upper(a) < platform::text::upper(b);
    }));
    // Without this the second fill would join the first and give 16 + 23 = 39 items.
    picker.Combo1.clear();
    FillStationNames(run.app, "FARS");
    const auto fars = list();
    EXPECT_EQ(fars.size(), 23u);
    // "Ghir" sorts among the upper-case names.
    const auto ghir = std::find(fars.begin(), fars.end(), "Ghir") - fars.begin();
    // Upper-casing serves the comparison only; the item itself keeps the catalogue's spelling,
    // which is why the exact search for "Ghir" finds it.
    EXPECT_EQ(fars[ghir - 1], "FIRUZ ABAD");
    EXPECT_EQ(fars[ghir + 1], "JAHROM");
}

TEST_F(CatalogueFill, ASecondCallAddsTheNamesAgain) {
    FillStationNames(run.app, "YAZD");
    FillStationNames(run.app, "YAZD");
    const auto items = list();
    // 12 names twice. The list is sorted over both calls, so the two copies of a name stand side
    // by side instead of in two runs.
    ASSERT_EQ(items.size(), 24u);
    EXPECT_EQ(items[0], "ABAR KOOH");
    EXPECT_EQ(items[1], "ABAR KOOH");
}

TEST_F(CatalogueFill, AnUnknownKeyAddsNothingAndKeepsWhatIsThere) {
    FillStationNames(run.app, "QOM");
    FillStationNames(run.app, "qom");
    FillStationNames(run.app, "");
    // The four QOM names and nothing else: the match checks count and order, so an item added by
    // either unknown key would fail it.
    EXPECT_THAT(list(), ElementsAre("KAHAK", "KOSHKE NOSRAT", "QOM", "SALAFCHEGAN"));
}

}  // namespace
