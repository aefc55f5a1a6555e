// The bulletin files of the five report types, byte for byte.
#include "archive/Bulletins.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Golden.h"
#include "archive/CommitJournal.h"
#include "platform/text/Text.h"
#include "support/TempFolder.h"

using archive::Bulletin;
using archive::BulletinInput;
using archive::composeBulletins;
using archivetest::golden;
using archivetest::readBytes;

namespace {

const std::string kSY1 = "11470 72806 10251 20102 38795 40123 57012 60001 70211 84530";
const std::string kSY2 = "333 10302 20181 55309=";
const std::string kME1 = " 27012MPS 9999 FEW040 25/10 Q1012";
const std::string kME2 = "NOSIG=";

BulletinInput report(const std::string& type, const std::string& utc) {
    BulletinInput in;
    in.reportType = type;
    in.utc = utc;
    in.key = "100912" + utc + "  ";
    in.day = "12";
    in.cccc = "OIII";
    in.iiiii = "40754";
    in.SY1 = kSY1;
    in.SY2 = kSY2;
    in.ME1 = kME1;
    in.ME2 = kME2;
    return in;
}

// Writes the bulletins into a fresh folder as the commit does (an owed whole file); returns
// each file's bytes by name.
std::map<std::string, std::string> written(const BulletinInput& in) {
    testsupport::TempFolder folder;
    std::map<std::string, std::string> files;
    for (const Bulletin& b : composeBulletins(in))
        archive::doOwedWrite(
            archive::owedFile("bulletins", (folder.path / b.fileName).string(), bulletinText(b)),
            folder.path.string());
    for (auto& e : std::filesystem::directory_iterator(folder.path))
        files[e.path().filename().string()] = readBytes(e.path());
    return files;
}

struct GoldenCase {
    const char* name;
    BulletinInput input;
    std::map<std::string, std::string> goldenByFile;
};

}  // namespace

TEST(Bulletins, EveryReportTypeMatchesItsGoldenFile) {
    BulletinInput synop06 = report("SYNOP    ", "06");
    BulletinInput synop09 = report("SYNOP    ", "09");
    // At an intermediate hour without rain: iR 2 and no 6RRRtR, 58 characters on one line.
    synop09.SY1 = "21470 72806 10251 20102 38795 40123 57012 70211 84530 333=";
    synop09.SY2 = "";
    BulletinInput metar06 = report("METAR    ", "06");
    metar06.ME1 = kME1 + " NOSIG=";
    metar06.ME2 = "";
    // Half past twelve on the 25th: the UTC hour plays no part.
    BulletinInput metar30 = report("METAR(30')", "13");
    metar30.day = "25";
    metar30.obsTime = "1230";
    metar30.ME1 = " 27005MPS CAVOK 30/05 Q1008 NOSIG=";
    metar30.ME2 = "";
    BulletinInput speci = report("SPECI    ", "10");
    speci.obsTime = "1025";
    speci.speciGroup = "121025Z";
    speci.SP1 = "121025Z 27015G25MPS 3000 TSRA";
    speci.SP2 = "BKN030CB=";

    const GoldenCase cases[] = {
        {"SYNOP at 06 on two lines", synop06, {{"SYNOP.dat", "synop_06.dat"}}},
        {"SYNOP at 09 on one line", synop09, {{"SYNOP.dat", "synop_09_oneline.dat"}}},
        {"SYN & MET at 09",
         report("SYN & MET", "09"),
         {{"SYNOP.dat", "synmet_09_synop.dat"}, {"METAR.dat", "synmet_09_metar.dat"}}},
        {"SYN & MET at 13 writes the METAR only",
         report("SYN & MET", "13"),
         {{"METAR.dat", "synmet_13_metar.dat"}}},
        {"METAR at 06", metar06, {{"METAR.dat", "metar_06.dat"}}},
        {"METAR(30') at 12:30 on the 25th", metar30, {{"METAR.dat", "metar30_2512.dat"}}},
        {"SPECI of 10:25", speci, {{"SPECI.dat", "speci_1025.dat"}}},
        {"SYNOP at 01 writes nothing", report("SYNOP    ", "01"), {}},
        {"SYNOP at hour text 6 writes nothing", report("SYNOP    ", "6"), {}},
        {"an unknown report type writes nothing", report("", "06"), {}},
        {"a report type without its blanks writes nothing", report("SYNOP", "06"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto files = written(c.input);
        ASSERT_EQ(files.size(), c.goldenByFile.size());
        for (const auto& [file, goldenName] : c.goldenByFile) {
            ASSERT_TRUE(files.count(file)) << file;
            EXPECT_EQ(files.at(file), golden(goldenName)) << file;
        }
    }
}

TEST(Bulletins, SynMetWritesTheSynopFirst) {
    const auto bulletins = composeBulletins(report("SYN & MET", "21"));
    ASSERT_EQ(bulletins.size(), 2u);
    EXPECT_EQ(bulletins[0].fileName, "SYNOP.dat");
    EXPECT_EQ(bulletins[0].lines[1], "SIIR47 OIII 122100");
    EXPECT_EQ(bulletins[1].fileName, "METAR.dat");
}

TEST(Bulletins, SpeciHeadingTakesSixCharactersOfTheGroup) {
    BulletinInput in = report("SPECI    ", "10");
    in.SP1 = "121025Z 27015MPS=";
    in.SP2 = "";
    in.speciGroup = "121025Z";
    EXPECT_EQ(composeBulletins(in)[0].lines[1], "SPIR45 OIII 121025");
    in.speciGroup = "1210";
    EXPECT_EQ(composeBulletins(in)[0].lines[1], "SPIR45 OIII 1210");
    in.speciGroup = "";
    EXPECT_EQ(composeBulletins(in)[0].lines[1], "SPIR45 OIII ");
    EXPECT_EQ(composeBulletins(in)[0].lines.size(), 4u);
}

TEST(Bulletins, NoSynopBulletinWithoutAComposedSynop) {
    // A 12-hour station's reduced hours compose no SYNOP message.
    BulletinInput in = report("SYN & MET", "18");
    in.SY1 = "";
    in.SY2 = "";
    const auto bulletins = composeBulletins(in);
    ASSERT_EQ(bulletins.size(), 1u);
    EXPECT_EQ(bulletins[0].fileName, "METAR.dat");
}
