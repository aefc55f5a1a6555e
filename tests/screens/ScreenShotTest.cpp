// The observer's screen as the desktop host draws it, at the size this run's screen has
// (800 x 600 or 1024 x 768, one test run each): the entry window in every report type with
// its picks made and its messages composed, the archive window and the date search. The
// pictures go to $MORVAK_SHOTS/screens_<width>x<height>_<name>.png.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <string>

#include "archive/FrmDisplayKashf.h"
#include "archive/FrmFind.h"
#include "archive/SampleRecord.h"
#include "observation/FrmKashf.h"
#include "pickers/FrmIRIX.h"
#include "pickers/GroundState.h"
#include "pickers/PastWeather.h"
#include "pickers/WeatherCodes.h"
#include "platform/db/RecordSource.h"
#include "records/Tables.h"
#include "shell/FrmERR.h"
#include "support/DesktopRun.h"

namespace {

using namespace platform::forms;

// The questions of the program's start, answered as an observer who keeps his screen and
// gives the indicators 1 and 1: the display-mode question on any screen but 800 pixels wide,
// the indicator window of the synoptic report types.
class Answers {
public:
    explicit Answers(testsupport::DesktopRun& d) : d_(d) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(20);
    }

private:
    void answer() {
        if (auto* err = d_.app.peek<shell::FrmERR>(); err && err->visible() && err->CmdNo.visible()) {
            d_.app.userClick(err->CmdNo);
            return;
        }
        if (auto* w = d_.app.peek<pickers::FrmIRIX>(); w && w->visible()) {
            d_.app.dispatch([&] {
                w->TXTIR.setText("1");
                w->TXTIX.setText("1");
                int enter = keys::Return;
                w->TXTIX_KeyDown(enter, 0);
            });
        }
    }
    testsupport::DesktopRun& d_;
    QTimer timer_;
};

// The whole screen saved under the size of this run's screen.
bool shot(testsupport::DesktopRun& d, const char* name) {
    return !d.screenShot(QLatin1String("screens_") + qEnvironmentVariable("MORVAK_SCREEN") +
                         QLatin1Char('_') + QLatin1String(name))
                .isNull();
}

// The screen the run was started for.
void expectScreen() {
    const QSize s = QGuiApplication::primaryScreen()->size();
    const QString want = qEnvironmentVariable("MORVAK_SCREEN");
    if (!want.isEmpty()) {
        EXPECT_EQ(QString::number(s.width()) + "x" + QString::number(s.height()), want);
    }
}

struct EntryCase {
    const char* type;
    const char* hour;
    const char* minute;
    const char* name;
};

class ObserverScreen : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ObserverScreen, EntryWindowWithPicksAndMessages) {
    const EntryCase& c = GetParam();
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    observation::FrmKashf* k = nullptr;
    d.app.dispatch([&] {
        k = &d.app.form<observation::FrmKashf>();
        k->show();
    });
    d.app.userPick(k->Combo5, k->Combo5.find(c.type));
    const std::string type = c.type;
    const bool synop = type == "SYNOP    " || type == "SYN & MET";
    d.app.dispatch([&] {
        if (*c.hour) k->Text1.setText(c.hour);
        if (*c.minute) k->txt1.setText(c.minute);
        // What the pickers leave in the pictures, and the composers in the message boxes.
        k->Image1.setPicture(pickers::symbolPicture(61));
        k->Image2.setPicture(pickers::pastWeatherPicture(6));
        k->Image9.setPicture(pickers::pastWeatherPicture(2));
        k->Image3.setPicture(pickers::groundPicture(false, 4));
        k->Image10.setPicture(pickers::symbolPicture(95));
        k->Image8.setPicture(pickers::symbolPicture(10));
        k->Image7.setPicture(pickers::symbolPicture(80));
        if (synop)
            k->txtSYN.setText(
                "11970 72806 10251 20102 38795 40123 57012 60001 76162 84530 333 10302 20181 34012 "
                "55309 56999 59012 60005 80620=");
        if (type == "SPECI    ")
            k->TXTSPE.setText(
                "121045Z 27015G25MPS 240V300 3000 1200NE +TSRA BR FEW010 SCT020CB BKN030 25/10 Q1009=");
        else if (type != "SYNOP    ")
            k->TXTMET.setText(
                " 27015G25MPS 240V300 3000 1200NE +TSRA BR FEW010 SCT020CB BKN030 25/10 Q1009 NOSIG=");
    });
    EXPECT_EQ(k->Combo5.text(), c.type);
    EXPECT_TRUE(shot(d, c.name));
}

INSTANTIATE_TEST_SUITE_P(Entry, ObserverScreen,
                         ::testing::Values(EntryCase{"SYNOP    ", "06", "", "FrmKashf_SYNOP_06"},
                                           EntryCase{"SYN & MET", "06", "", "FrmKashf_SYNMET_06"},
                                           EntryCase{"METAR    ", "07", "", "FrmKashf_METAR_07"},
                                           EntryCase{"METAR(30')", "", "0730", "FrmKashf_METAR30"},
                                           EntryCase{"SPECI    ", "", "0745", "FrmKashf_SPECI"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ObserverScreen, ArchiveWindowAndDateSearch) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    auto record = archivetest::sampleRecord();
    record["NOTE"] = "ابر در افق";
    record["COODSYN"] =
        "12970 72806 10251 20102 38795 40123 57012 60001 84530 333 10302 20181 34012 55309 56999 59012=";
    record["COODMET"] = " 27012MPS 9999 FEW040 25/10 Q1012 NOSIG=";
    record["TYPEREPORT"] = "SYN & MET";
    record["STATEGROUND"] = "4";
    {
        platform::db::RecordSource rs(d.drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"),
                                      std::string(records::kKashfTable));
        rs.addNew();
        for (const auto& [field, value] : record) rs.setField(field, value);
        rs.update();
        rs.close();
    }
    archive::FrmDisplayKashf* a = nullptr;
    d.app.dispatch([&] {
        a = &d.app.form<archive::FrmDisplayKashf>();
        a->show();
    });
    EXPECT_TRUE(shot(d, "FrmDisplayKashf_06"));

    archive::FrmFind* f = nullptr;
    d.app.dispatch([&] {
        f = &d.app.form<archive::FrmFind>();
        f->show();
    });
    // The observer types an hour over the one the clock gave.
    d.app.userFocus(f->txttime);
    d.app.userSelect(f->txttime, 0, 2);
    d.app.userChar("0");
    d.app.userChar("6");
    EXPECT_EQ(f->txttime.text(), "06");
    EXPECT_TRUE(shot(d, "FrmFind"));
    d.app.dispatch([&] {
        f->hide();
        a->hide();
    });
}

}  // namespace
