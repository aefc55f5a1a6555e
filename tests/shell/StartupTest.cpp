// The start on a later run: nothing is made again, what is missing or unusable is told,
// and the program opens all the same.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "ShellFixture.h"
#include "platform/files/Files.h"
#include "shell/Startup.h"

namespace shelltest {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

class Startup : public Shell {
protected:
    fs::path real(const std::string& windowsPath) const {
        return fs::path(platform::files::resolvePath(run.programPath(windowsPath)));
    }
    void TearDown() override {
        platform::files::setWriteRoot("");
        platform::files::onUnfinishedLineCut = nullptr;
    }
    bool started = false;
    void startProgram() {
        ui.run([&] { started = shell::StartProgram(app); });
    }
};

TEST_F(Startup, AMissingDatabaseIsToldWithItsPathAndNotMadeAgain) {
    for (const char* lost : {"\\Bank\\Station.mdb", "\\bank\\access\\PAST.mdb",
                             "\\BANK\\OIII\\ACCESS\\Kashf.mdb", "\\Bank\\Access\\ID.MDB"}) {
        SCOPED_TRACE(lost);
        const fs::path file = real(lost);
        const fs::path kept = file.string() + ".kept";
        fs::rename(file, kept);
        host.clearLog();
        startProgram();

        EXPECT_TRUE(started);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_THAT(host.messages()[0], HasSubstr(file.string()));
        EXPECT_FALSE(fs::exists(file));  // no example station, no empty archive, no new pointer
        EXPECT_TRUE(app.form<shell::frmAbout>().visible());
        ui.run([&] { app.unload<shell::frmAbout>(); });
        fs::rename(kept, file);
    }
}

TEST_F(Startup, AStationCodeThatCannotNameAFileIsToldAndTheProgramOpens) {
    struct Case {
        const char* field;
        const char* value;
    } cases[] = {
        {"Txtcod", "O/II"}, {"Txtcod", ".."}, {"Txtcod", "O.II"}, {"NumCod", "40\\54"}, {"NumCod", "40.54"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        store(stationFile(), "Station", "Txtcod", "OIII");
        store(stationFile(), "Station", "NumCod", "40754");
        store(stationFile(), "Station", c.field, c.value);
        host.clearLog();
        startProgram();
        EXPECT_TRUE(started);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_THAT(host.messages()[0], HasSubstr(c.value));
        ui.run([&] { app.unload<shell::frmAbout>(); });
    }
    // The program opens: its main window and archive, on that station.
    host.clearLog();
    startProgram();
    ui.click(app.form<shell::frmAbout>().cmdOK);
    EXPECT_TRUE(app.form<shell::FrmMain>().visible());
    EXPECT_EQ(app.form<archive::FrmDisplayKashf>().Text44.text(), "MEHRABAD AIRPORT  OIII  40.54");
}

TEST_F(Startup, ADamagedDatabaseIsToldByNameAndLeftoversAreRemoved) {
    // A past-hours database with garbage over its pages, and what an interrupted write left.
    const fs::path past = real("\\bank\\access\\PAST.mdb");
    {
        std::fstream f(past, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(fs::file_size(past) / 2));
        const std::string junk(static_cast<std::size_t>(fs::file_size(past) / 2 - 8), '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    const fs::path leftover = real("") / ".SYNOP.dat.Q1w2E3";
    std::ofstream(leftover) << "ZCZC";
    startProgram();
    EXPECT_TRUE(started);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_THAT(host.messages()[0], HasSubstr(past.string()));
    EXPECT_THAT(host.messages()[0], HasSubstr("damaged"));
    EXPECT_FALSE(fs::exists(leftover));
}

TEST_F(Startup, AGoodTreeStartsWithoutAWord) {
    startProgram();
    EXPECT_TRUE(started);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(app.form<shell::frmAbout>().visible());
}

}  // namespace
}  // namespace shelltest
