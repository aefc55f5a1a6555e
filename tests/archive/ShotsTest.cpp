// The archive's windows as the desktop host draws them; the pictures go to $MORVAK_SHOTS.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "ArchiveFixture.h"
#include "platform/qt/QtHost.h"

namespace archivetest {
namespace {

struct Desktop {
    testsupport::TestDrive drive;
    platform::qt::QtHost host;
    App app{host, drive.drive};
    Desktop() { host.attach(app); }
    ~Desktop() {
        try {
            app.programEvent([&] {
                for (Form* f : app.loadedForms()) f->hide();
            });
        } catch (...) {}
    }
    void addRecords(const std::vector<Fields>& records) const {
        RecordSource rs(drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"),
                        std::string(records::kKashfTable));
        for (const Fields& r : records) {
            rs.addNew();
            for (const auto& [k, v] : r) rs.setField(k, v);
            rs.update();
        }
        rs.close();
    }
    // Shot of a window; its size in pixels.
    QSize shot(Form& f, const char* name) {
        const QString path = host.saveShot(f, name);
        EXPECT_FALSE(path.isEmpty()) << name;
        return QImage(path).size();
    }
};

TEST(ArchiveShots, ArchiveWindow) {
    Desktop d;
    Fields synop = sampleRecord();
    synop["NOTE"] = "ابر در افق";
    synop["COODSYN"] = "12470 72806 10251 20102 38795 40123 57012 60001 84530 333 10302 20181 55309=";
    synop["COODMET"] = " 27012MPS 9999 FEW040 25/10 Q1012 NOSIG=";
    synop["TYPEREPORT"] = "SYN & MET";
    Fields speci = recordAt("10091210  ", "SPECI    ", "10", "1025");
    speci["COODSPE"] = "121025Z 27015G25MPS 3000 TSRA BKN030CB=";
    speci["TCOLD"] = "0";
    d.addRecords({synop, speci});
    FrmDisplayKashf* a = nullptr;
    d.app.programEvent([&] {
        a = &d.app.form<FrmDisplayKashf>();
        a->ctrlClock1.Timer1.onTimer();  // the clock shows the time after its first tick
    });
    EXPECT_EQ(d.shot(*a, "FrmDisplayKashf_06"), QSize(800, 600));
    d.app.programEvent([&] { a->nextt_Click(); });
    d.shot(*a, "FrmDisplayKashf_speci");
}

TEST(ArchiveShots, CopyWindow) {
    Desktop d;
    d.addRecords({recordAt("10091209  ", "SYN & MET", "09")});
    archive::FrmPol* p = nullptr;
    d.app.programEvent([&] { p = &d.app.form<archive::FrmPol>(); });
    EXPECT_EQ(d.shot(*p, "FrmPol"), QSize(archive::FrmPol::kWidth / 15, archive::FrmPol::kHeight / 15));
}

// The window system's close command and Esc leave the date search with no key, as the
// station picker is left.
TEST(ArchiveShots, DateSearchClosesFromTheCloseBoxAndWithEsc) {
    Desktop d;
    for (bool closeBox : {true, false}) {
        QTimer::singleShot(0, [&] {
            auto* f = d.app.peek<archive::FrmFind>();
            ASSERT_NE(f, nullptr);
            QWidget* w = d.host.windowOf(*f);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
            if (closeBox) {
                w->close();
            } else {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : w, &esc);
            }
        });
        std::string key = "unset";
        d.app.programEvent([&] { key = archive::FrmFind::getstring(d.app); });
        EXPECT_EQ(key, "") << closeBox;
        EXPECT_FALSE(d.app.isLoaded<archive::FrmFind>()) << closeBox;
    }
}

TEST(ArchiveShots, DateSearchWindow) {
    Desktop d;
    archive::FrmFind* f = nullptr;
    d.app.programEvent([&] { f = &d.app.form<archive::FrmFind>(); });
    d.shot(*f, "FrmFind");
}

}  // namespace
}  // namespace archivetest
