// The observer's screen as the desktop host draws it, at the size this run's screen has
// (800 x 600 or 1024 x 768, one test run each): the entry window in every report type with
// its picks made and its messages composed, the archive window and the date search. The
// pictures go to $MORVAK_SHOTS/screens_<width>x<height>_<name>.png.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

#include "archive/FrmDisplayKashf.h"
#include "archive/FrmFind.h"
#include "archive/FrmPol.h"
#include "archive/SampleRecord.h"
#include "archive/messages.h"
#include "compose/MetarGroups.h"
#include "compose/messages_metar.h"
#include "compose/messages_synop.h"
#include "observation/FrmKashf.h"
#include "observation/PickSlots.h"
#include "observation/PickerWindows.h"
#include "observation/messages_header.h"
#include "observation/messages_precipitation.h"
#include "observation/messages_save.h"
#include "observation/messages_surface.h"
#include "observation/messages_temperature.h"
#include "pasthours/FrmWP.h"
#include "pickers/FrmFeali.h"
#include "pickers/FrmIRIX.h"
#include "pickers/GroundState.h"
#include "pickers/PastWeather.h"
#include "pickers/PastWeatherPickers.h"
#include "pickers/SkyLetterPickers.h"
#include "pickers/WeatherCodes.h"
#include "pickers/messages_feali.h"
#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/db/RecordSource.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"
#include "platform/forms/Layout.h"
#include "platform/forms/messages.h"
#include "platform/qt/Widgets.h"
#include "records/Tables.h"
#include "records/messages.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/PastHours.h"
#include "shell/Startup.h"
#include "shell/frmAbout.h"
#include "shell/messages.h"
#include "shell/messages_titles.h"
#include "support/DesktopRun.h"
#include "support/HeldFile.h"
#include "words/StationTypes.h"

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
            d_.app.programEvent([&] {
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
    d.app.programEvent([&] {
        k = &d.app.form<observation::FrmKashf>();
        k->show();
    });
    d.app.userPick(k->Combo5, k->Combo5.find(c.type));
    const std::string type = c.type;
    const bool synop = type == "SYNOP    " || type == "SYN & MET";
    d.app.programEvent([&] {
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
    d.app.programEvent([&] {
        a = &d.app.form<archive::FrmDisplayKashf>();
        a->show();
    });
    EXPECT_TRUE(shot(d, "FrmDisplayKashf_06"));

    archive::FrmFind* f = nullptr;
    d.app.programEvent([&] {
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
    d.app.programEvent([&] {
        f->hide();
        a->hide();
    });
}

// ---------------------------------------------------------------- what the observer clicks

// Some letter of the Arabic script.
bool persian(const QString& s) {
    return std::any_of(s.begin(), s.end(),
                       [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

// A message box the program shows, as the observer saw it: its title, place and window
// flags, and the screen with the box over it.
struct BoxSeen {
    QString title, text;
    QRect place;
    Qt::WindowFlags flags;
    bool noIsDefault = false;  // Enter answers No
};

// Watches for the program's message boxes; each one is noted and answered with the button
// `answer` (its text), or closed.
class Boxes {
public:
    // `everyBox`: each box after the first is saved as well, as <shotName>_<its number>.
    Boxes(testsupport::DesktopRun& d, const char* shotName, QMessageBox::StandardButton answer,
          bool everyBox = false)
        : d_(d), shotName_(shotName), answer_(answer), everyBox_(everyBox) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(20);
    }
    std::vector<BoxSeen> seen;

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        seen.push_back(
            {box->windowTitle(), box->text(), box->geometry(), box->windowFlags(),
             box->button(QMessageBox::No) && box->defaultButton() == box->button(QMessageBox::No)});
        if (seen.size() == 1 || everyBox_) {
            QString name = QLatin1String("screens_") + qEnvironmentVariable("MORVAK_SCREEN") +
                           QLatin1Char('_') + QLatin1String(shotName_);
            if (seen.size() > 1) name += QLatin1Char('_') + QString::number(seen.size());
            QImage screen = d_.screenShot(name);
            QPainter p(&screen);
            p.drawImage(box->pos(), box->grab().toImage());
            p.end();
            testsupport::DesktopRun::save(screen, name);
        }
        if (QAbstractButton* b = box->button(answer_))
            b->click();
        else
            box->close();
    }
    testsupport::DesktopRun& d_;
    const char* shotName_;
    QMessageBox::StandardButton answer_;
    bool everyBox_;
    QTimer timer_;
};

QRect pixels(const platform::forms::layout::Rect& r) {
    return {r.left / 15, r.top / 15, r.width / 15, r.height / 15};
}

// The entry window for a METAR, as a new report shows it.
// The main window loaded with its start's questions answered, for a test that shows a window
// of its own before the entry window (their loads reach the main window).
void loadMainWindow(testsupport::DesktopRun& d) {
    Answers answers(d);
    d.app.programEvent([&] { d.app.form<shell::FrmMain>(); });
}

observation::FrmKashf& entry(testsupport::DesktopRun& d, const char* type) {
    observation::FrmKashf* k = nullptr;
    d.app.programEvent([&] {
        k = &d.app.form<observation::FrmKashf>();
        k->show();
    });
    d.app.userPick(k->Combo5, k->Combo5.find(type));
    return *k;
}

// The present-weather picker's description is a tool tip: no window of the program's and no
// window-manager frame, clicks fall through it, it stands beside the symbol on the screen;
// a refused pick is told in a box over the picker.
TEST(ObserverScreen, PresentWeatherTipAndRefusal) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    auto& k = entry(d, "METAR    ");
    d.app.programEvent([&] {
        observation::members(k.app()).Imag = observation::PickerMode::FirstMetar;
        observation::showPicker(d.app, observation::Picker::Feali);
    });
    auto& f = d.app.form<pickers::FrmFeali>();
    const QRect screen(0, 0, d.host.screenWidth(), d.host.screenHeight());
    for (int code : {0, 9, 45, 90, 99}) {
        d.app.userMouseMove(f.P(code));
        QWidget* tip = d.host.toolTipWindow();
        ASSERT_NE(tip, nullptr) << code;
        EXPECT_EQ(tip->windowType(), Qt::ToolTip) << code;
        EXPECT_TRUE(tip->windowFlags() & Qt::WindowTransparentForInput) << code;
        EXPECT_TRUE(tip->windowFlags() & Qt::WindowDoesNotAcceptFocus) << code;
        EXPECT_TRUE(screen.contains(tip->geometry())) << code;
        const QRect cell = pixels(platform::forms::layout::screenRectOf(f.P(code)));
        EXPECT_FALSE(tip->geometry().intersects(cell))
            << code << ": tip " << tip->x() << "," << tip->y() << " " << tip->width() << "x" << tip->height()
            << ", symbol " << cell.x() << "," << cell.y() << " " << cell.width() << "x" << cell.height()
            << ", model tip " << d.app.toolTip()->left << "," << d.app.toolTip()->top;
        if (code == 45) {
            EXPECT_TRUE(shot(d, "FrmFeali_tip"));
        }
    }
    // Drizzle under a sky of "TR" cloud: the cloud refusal, told over the picker.
    Boxes boxes(d, "FrmFeali_refusal", QMessageBox::Ok);
    d.app.programEvent([&] {
        observation::members(k.app()).Imag = observation::PickerMode::SynopWw;
        k.Text5.setText("TR");
    });
    d.app.userMouseMove(f.P(56));
    d.app.userClick(f.P(56));
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(d.host.toolTipWindow(), nullptr);  // the click put the tip away
    const BoxSeen& b = boxes.seen[0];
    EXPECT_EQ(b.text.toStdString(), pickers::msg::kCloudType);
    // A notice without a title of its own carries the program's Persian name.
    EXPECT_EQ(b.title, QString::fromUtf8(shell::msg::kProgramTitle));
    EXPECT_TRUE(screen.contains(b.place));
    const QRect picker = pixels(platform::forms::layout::rectOf(f));
    EXPECT_TRUE(picker.contains(b.place.center())) << "box at " << b.place.x() << "," << b.place.y();
    EXPECT_FALSE(b.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(f.visible());

    // A click that reaches the tip all the same picks the symbol under it.
    d.app.userMouseMove(f.P(45));
    QWidget* tip = d.host.toolTipWindow();
    ASSERT_NE(tip, nullptr);
    int covered = -1;
    QPoint at;
    for (int code = 0; code < 100 && covered < 0; ++code) {
        QWidget* w = d.host.widgetOf(f.P(code));
        at = w->mapToGlobal(w->rect().center());
        if (tip->geometry().contains(at)) covered = code;
    }
    ASSERT_GE(covered, 0) << "the tip covers no symbol";
    const size_t before = boxes.seen.size();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(tip->mapFromGlobal(at)), QPointF(at), QPointF(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tip, &e);
    }
    // Picked: taken and the picker closed, or refused with a word of why.
    const bool picked = d.app.peek<pickers::FrmFeali>() == nullptr || boxes.seen.size() > before;
    EXPECT_TRUE(picked) << "the click on the tip over " << covered << " picked nothing";
}

// The weather pictures of the Synop and Metar frames: each one a bordered box that answers a
// click anywhere in it; a question asked over the entry window carries its Persian name and
// no minimise or maximise box; the picker opens beside the picture.
TEST(ObserverScreen, WeatherPicturesAreBorderedClickTargets) {
    for (const char* type : {"SYNOP    ", "METAR    "}) {
        testsupport::DesktopRun d;
        Answers answers(d);
        expectScreen();
        auto& k = entry(d, type);
        QWidget* window = d.host.windowOf(k);
        ASSERT_NE(window, nullptr);
        const QImage drawn = d.host.grab(k);
        int checked = 0;
        for (Image* picture : {&k.Image1, &k.Image2, &k.Image9, &k.Image10, &k.Image8, &k.Image7}) {
            if (!picture->shown()) continue;
            ++checked;
            QWidget* w = d.host.widgetOf(*picture);
            ASSERT_NE(w, nullptr) << picture->name();
            // Every point of the box is the picture's to click.
            for (QPoint at : {QPoint(1, 1), QPoint(w->width() - 2, 1), QPoint(1, w->height() - 2),
                              QPoint(w->width() - 2, w->height() - 2), w->rect().center()})
                EXPECT_EQ(window->childAt(w->mapTo(window, at)), w)
                    << type << picture->name() << " at " << at.x() << "," << at.y();
            // Its border is drawn: the box's top edge stands out from the frame just above it.
            const QPoint edge = w->mapTo(window, QPoint(w->width() / 2, 0));
            EXPECT_NE(drawn.pixelColor(edge), drawn.pixelColor(edge - QPoint(0, 2)))
                << type << picture->name();
        }
        EXPECT_GE(checked, 3) << type;
        EXPECT_TRUE(shot(
            d, std::string(type) == "SYNOP    " ? "FrmKashf_pictures_SYNOP" : "FrmKashf_pictures_METAR"));

        Image& opener = std::string(type) == "SYNOP    " ? k.Image2 : k.Image7;
        Boxes boxes(d, std::string(type) == "SYNOP    " ? "FrmGozashteh1_open" : "FrmKashf_question",
                    QMessageBox::No);
        d.app.userClick(opener);
        Form* picker = d.app.activeForm();
        ASSERT_NE(picker, nullptr);
        ASSERT_NE(picker, &k) << type;
        // The METAR's letters belong to its three weather pictures and open beside all three.
        QRect at = pixels(platform::forms::layout::screenRectOf(opener));
        if (std::string(type) == "METAR    ")
            for (const Image* p : {&k.Image10, &k.Image8})
                at = at.united(pixels(platform::forms::layout::screenRectOf(*p)));
        const QRect placed(d.host.windowOf(*picker)->pos(), d.host.windowOf(*picker)->size());
        EXPECT_FALSE(placed.intersects(at)) << picker->name();
        const int sideGap =
            std::min(std::abs(placed.left() - at.right() - 1), std::abs(at.left() - placed.right() - 1));
        const int edgeGap =
            std::min(std::abs(placed.top() - at.bottom() - 1), std::abs(at.top() - placed.bottom() - 1));
        // Beside it: the gap no more than the rounding of both to whole pixels.
        EXPECT_LE(std::min(sideGap, edgeGap), 2)
            << picker->name() << " at " << placed.x() << "," << placed.y() << " " << placed.width() << "x"
            << placed.height() << ", " << opener.name() << " at " << at.x() << "," << at.y() << " "
            << at.width() << "x" << at.height();
        EXPECT_TRUE(persian(d.host.windowOf(*picker)->windowTitle())) << picker->name();
        EXPECT_TRUE(shot(d, std::string(type) == "SYNOP    " ? "FrmGozashteh1_beside" : "FrmBCOBCOY_beside"));
        if (std::string(type) == "METAR    ") {
            // The phenomenon question, asked with no title of its own, carries the program's name.
            ASSERT_EQ(boxes.seen.size(), 1u);
            EXPECT_EQ(boxes.seen[0].title, QString::fromStdString(d.app.title));
            EXPECT_TRUE(persian(boxes.seen[0].title));
            EXPECT_FALSE(boxes.seen[0].flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        }
        // Every window the observer has on the screen is named in Persian.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->windowType() != Qt::ToolTip) {
                EXPECT_TRUE(persian(top->windowTitle())) << top->windowTitle().toStdString();
            }
        }
    }
}

// The windows of the observer's screen do not overlap the pictures they are about.
bool apart(const QRect& a, const QRect& b) { return !a.intersects(b); }

QRect placeOf(testsupport::DesktopRun& d, Form& f) {
    QWidget* w = d.host.windowOf(f);
    return w ? QRect(w->pos(), w->size()) : QRect();
}

// The sky-state letters open beside the picture they fill; a letter the total cloud rules out
// is greyed, says why over the mouse and in a box over the picker on its click; Esc closes
// the picker without a pick.
TEST(ObserverScreen, SkyLettersBesideTheirPictureRefusalAndEsc) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    auto& k = entry(d, "SYNOP    ");
    // The weather group left out (iX 2), eight oktas, a dry day.
    d.app.programEvent([&] {
        k.Text48.setText("12");
        k.Text5.setText("8");
    });
    d.app.userClick(k.Image1);
    auto* picker = d.app.peek<pickers::FrmBCOY>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->visible());
    EXPECT_TRUE(apart(placeOf(d, *picker), pixels(platform::forms::layout::screenRectOf(k.Image1))));
    EXPECT_TRUE(picker->refused(4));
    d.app.userMouseMove(picker->letter(4));
    EXPECT_TRUE(persian(QString::fromStdString(picker->Lab1.caption())));
    EXPECT_TRUE(shot(d, "FrmBCOY_refused"));
    Boxes boxes(d, "FrmBCOY_refusal", QMessageBox::Ok);
    d.app.userClick(picker->letter(4));
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text.toStdString(), picker->Lab1.caption());
    EXPECT_TRUE(placeOf(d, *picker).contains(boxes.seen[0].place.center()));
    EXPECT_TRUE(d.app.isLoaded<pickers::FrmBCOY>());
    // Esc on the picker: closed, nothing picked. Typed as the keyboard types it, once the refusal's
    // box has given the picker back its activation (later on a busy machine): into its focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.host.windowOf(*picker)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(d.app.isLoaded<pickers::FrmBCOY>());
    EXPECT_TRUE(k.isBlank(k.Image1));

    // The eight letters for W1, beside W1's picture.
    d.app.userClick(k.Image2);
    auto* both = d.app.peek<pickers::FrmBCOBCOY>();
    ASSERT_NE(both, nullptr);
    EXPECT_TRUE(apart(placeOf(d, *both), pixels(platform::forms::layout::screenRectOf(k.Image2))));
    EXPECT_TRUE(shot(d, "FrmBCOBCOY_W1_beside"));
    QTest::keyClick(d.host.windowOf(*both), Qt::Key_Escape);
    EXPECT_FALSE(d.app.isLoaded<pickers::FrmBCOBCOY>());
}

// W2, opened right after W1 was picked, leaves both pictures in view.
TEST(ObserverScreen, W2OpensWhereW1StaysInView) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    auto& k = entry(d, "SYNOP    ");
    d.app.programEvent([&] { k.Text48.setText("11"); });
    d.app.userClick(k.Image2);
    d.app.userClick(d.app.form<pickers::Frmgozashteh1>().w(6));
    d.app.userClick(k.Image9);
    auto* w2 = d.app.peek<pickers::FrmGozashteh2>();
    ASSERT_NE(w2, nullptr);
    const QRect placed = placeOf(d, *w2);
    EXPECT_TRUE(apart(placed, pixels(platform::forms::layout::screenRectOf(k.Image2))));
    EXPECT_TRUE(apart(placed, pixels(platform::forms::layout::screenRectOf(k.Image9))));
    EXPECT_TRUE(persian(d.host.widgetOf(k.Image2)->toolTip()));
    EXPECT_NE(d.host.widgetOf(k.Image2)->toolTip(), d.host.widgetOf(k.Image9)->toolTip());
    EXPECT_TRUE(shot(d, "FrmGozashteh2_after_W1"));
}

// From the start on: the notices carry the program's Persian name, their buttons and the
// program's own message dialog read in Persian.
TEST(ObserverScreen, NoticesAndTheirButtonsInPersian) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    bool started = false;
    // The start keeps the program's writes inside this drive's folder: the tests after it
    // have drives of their own.
    platform::ScopeExit unrooted([] {
        platform::files::setWriteRoot("");
        platform::files::onUnfinishedLineCut = nullptr;
    });
    d.app.programEvent([&] { started = shell::StartProgram(d.app); });
    ASSERT_TRUE(started);
    auto& about = d.app.form<shell::frmAbout>();
    EXPECT_TRUE(persian(QString::fromStdString(about.cmdOK.caption())));
    EXPECT_TRUE(shot(d, "frmAbout"));
    d.app.userClick(about.cmdOK);

    // A notice of the program, with no title of its own.
    QStringList buttons;
    QString title;
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        title = box->windowTitle();
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        QImage screen = d.screenShot(QLatin1String("screens_") + qEnvironmentVariable("MORVAK_SCREEN") +
                                     QLatin1String("_notice"));
        QPainter p(&screen);
        p.drawImage(box->pos(), box->grab().toImage());
        p.end();
        testsupport::DesktopRun::save(
            screen,
            QLatin1String("screens_") + qEnvironmentVariable("MORVAK_SCREEN") + QLatin1String("_notice"));
        box->buttons().first()->click();
    });
    d.app.programEvent([&] { d.app.msgBox("  آيا ادامه مي دهيد ؟", mb::YesNoCancel | mb::Question); });
    EXPECT_TRUE(persian(title)) << title.toStdString();
    ASSERT_EQ(buttons.size(), 3);
    for (const QString& b : buttons) EXPECT_TRUE(persian(b)) << b.toStdString();

    d.app.programEvent([&] { shell::ShowMessage(d.app, "     هواي گذشته قبلي انتخاب نشده است  "); });
    auto& err = d.app.form<shell::FrmERR>();
    EXPECT_TRUE(persian(QString::fromStdString(err.Command1.caption())));
    EXPECT_TRUE(shot(d, "FrmERR"));
    d.app.userClick(err.Command1);

    // The disk's refusal of a report, the longest the message dialog shows.
    namespace dbmsg = platform::db::msg;
    const std::string station = platform::files::resolvePath(d.drive.programPath("\\Bank\\Station.mdb"));
    d.app.programEvent([&] {
        shell::ShowMessage(d.app,
                           dbmsg::failingPage(station, dbmsg::Holds::Settings, dbmsg::FailedPage::OfTheLog,
                                              dbmsg::ReportFate::NotStored));
    });
    EXPECT_TRUE(shot(d, "FrmERR_disk_refusal"));
    // The dialog closed above was unloaded: this is another of it.
    d.app.userClick(d.app.form<shell::FrmERR>().Command1);

    // The disk's notice, the longest the start tells: whole in its box at either size.
    const std::string kashf =
        platform::files::resolvePath(d.drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
    Boxes told(d, "disk_notice", QMessageBox::Ok);
    const std::string notice = dbmsg::failingPage(kashf, dbmsg::Holds::Reports, dbmsg::FailedPage::OfTheLog,
                                                  dbmsg::ReportFate::NoReport);
    d.app.programEvent([&] { d.app.msgBox(notice, mb::Exclamation, d.app.title); });
    ASSERT_EQ(told.seen.size(), 1u);
    EXPECT_EQ(told.seen[0].text.toStdString(), notice);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(screen.contains(told.seen[0].place)) << told.seen[0].place.width();
}

// The notices of what became of the reports the program kept beside a failing archive: each whole
// in its box, on the screen, at either size.
TEST(ObserverScreen, TheNoticesOfTheReportsKeptBesideTheArchiveAreWholeOnTheScreen) {
    testsupport::DesktopRun d;
    shell::NameProgram(d.app);
    expectScreen();
    namespace dbmsg = platform::db::msg;
    const std::string kashf =
        platform::files::resolvePath(d.drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
    const std::string folder = kashf.substr(0, kashf.find_last_of('/') + 1) + "KEPT-20100912-061000/";
    const std::string other =
        platform::files::resolvePath(d.drive.programPath("\\BANK")) + "/OITT/ACCESS/Kashf.mdb";
    const std::pair<const char*, std::string> notices[] = {
        {"kept_damaged_holding", dbmsg::damagedHolding(kashf, 3, kashf + "-owed")},
        {"kept_in_the_archive", archive::msg::owedWrittenBack(3, kashf)},
        {"kept_lines_unread", dbmsg::owedUnreadableKept(kashf, 1, folder + "Kashf.mdb-owed")},
        {"kept_of_another", dbmsg::owedOfAnotherKept(other, "40754 ، morvak\\bank\\oiii\\access\\kashf.mdb",
                                                     other.substr(0, other.find_last_of('/') + 1) +
                                                         "KEPT-20100912-061000/Kashf.mdb-owed")},
        {"kept_at_the_end",
         archive::msg::notStored(dbmsg::notTheFileOpenedKept(
             dbmsg::kReplaced, kashf, dbmsg::storedKept(folder + "Kashf.mdb", false, true, true)))},
        {"kept_search_met_the_page", archive::msg::searchMetFailingPage(kashf)},
        {"held_by_the_program",
         dbmsg::heldByTheProgramOnly(kashf, 2, platform::files::writeFailure(ENOSPC, kashf + "-owed"))},
        {"disk_at_the_start_holding",
         dbmsg::failingPage(kashf, dbmsg::Holds::Reports, dbmsg::FailedPage::OfTheFile,
                            dbmsg::ReportFate::NoReport, 2)},
        {"fold_stopped_at_the_end",
         dbmsg::foldStoppedAtEnd(kashf, kashf + "-wal", platform::files::writeFailure(ENOSPC, kashf))},
    };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const auto& [name, notice] : notices) {
        Boxes told(d, name, QMessageBox::Ok);
        d.app.programEvent([&] { d.app.msgBox(notice, mb::Exclamation, d.app.title); });
        ASSERT_EQ(told.seen.size(), 1u) << name;
        EXPECT_EQ(told.seen[0].text.toStdString(), notice);
        EXPECT_TRUE(screen.contains(told.seen[0].place)) << name << " " << told.seen[0].place.width();
    }
    // The end's question while the program alone holds reports: try again, or end.
    const std::string atTheEnd = dbmsg::heldByTheProgramOnlyAtEnd(
        3, platform::files::writeFailure(EROFS, kashf + "-owed"), kashf + "-wal");
    Boxes asked(d, "held_at_the_end", QMessageBox::Cancel);
    d.app.programEvent([&] { d.app.msgBox(atTheEnd, mb::OKCancel | mb::Exclamation, d.app.title); });
    ASSERT_EQ(asked.seen.size(), 1u);
    EXPECT_EQ(asked.seen[0].text.toStdString(), atTheEnd);
    EXPECT_TRUE(screen.contains(asked.seen[0].place)) << asked.seen[0].place.width();
}

// A full disk after the report is stored: its notice whole in its box, then the copy window with the
// words of the files not written and each message there to copy, whole on the screen at either size.
TEST(ObserverScreen, AFullDiskLeavesTheMessagesToCopy) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    archive::FrmDisplayKashf* a = nullptr;
    d.app.programEvent([&] {
        a = &d.app.form<archive::FrmDisplayKashf>();
        a->show();
    });
    d.app.userClick(a->newW);
    // What the save leaves: a SYN & MET of 09 in the archive's boxes, its messages composed.
    auto record = archivetest::sampleRecord();
    record["yymmddttgg"] = "10091209  ";
    record["TYPEREPORT"] = "SYN & MET";
    record["UTC"] = "09";
    const std::string sy1 = "11470 72806 10251 20102 38795 40123 57012 60001 70211 84530";
    const std::string me1 = " 27012MPS 9999 FEW040 25/10 Q1012 NOSIG=";
    d.app.programEvent([&] {
        for (Control* c : a->controls()) {
            auto* box = dynamic_cast<TextBox*>(c);
            if (box && !box->dataField().empty() && record.count(box->dataField()))
                box->setText(record.at(box->dataField()));
        }
        a->Text44.setText(archivetest::kStationLine);
        d.app.unload<observation::FrmKashf>();
        a->show();
        auto& m = observation::members(d.app);
        m.SY1 = sy1;
        m.SY2 = "333 10302 20181 55309=";
        m.ME1 = me1;
        m.ME2 = "";
    });
    // The disk full from the SYNOP's bulletin file on.
    const std::string synop = platform::files::resolvePath(d.drive.programPath("\\SYNOP.dat"));
    bool full = false;
    platform::files::writeFaultForTests = [&](const std::string& path, platform::files::WritePoint) {
        full = full || path == synop;
        if (full) throw platform::RuntimeError(platform::files::writeFailure(ENOSPC, path));
    };
    const platform::ScopeExit roomAgain([] { platform::files::writeFaultForTests = nullptr; });
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    {
        Boxes told(d, "full_disk_notice", QMessageBox::Ok);
        d.app.userClick(a->save);
        ASSERT_EQ(told.seen.size(), 1u);
        EXPECT_TRUE(told.seen[0].text.endsWith(QString::fromStdString(archive::msg::kCopyFromTheWindow)));
        EXPECT_TRUE(screen.contains(told.seen[0].place)) << told.seen[0].place.width();
    }
    auto* pol = d.app.peek<archive::FrmPol>();
    ASSERT_TRUE(pol && pol->visible());
    EXPECT_EQ(pol->LabUnwritten.caption(), archive::msg::bulletinFilesNotWritten("SYNOP.dat ، METAR.dat"));
    EXPECT_TRUE(screen.contains(pixels(platform::forms::layout::rectOf(*pol))));
    // The words whole in their label, as the desktop wraps them.
    QWidget* words = d.host.widgetOf(pol->LabUnwritten);
    ASSERT_NE(words, nullptr);
    const QRect needed = QFontMetrics(words->font())
                             .boundingRect(QRect(0, 0, words->width(), 1 << 20), Qt::TextWordWrap,
                                           QString::fromStdString(pol->LabUnwritten.caption()));
    EXPECT_LE(needed.height(), words->height());
    EXPECT_TRUE(shot(d, "FrmPol_full_disk"));
    const std::pair<CommandButton*, std::string> copies[] = {
        {&pol->Command3, "ZCZC\r\nSIIR47 OIII 120900\r\nAAXX 12091\r\n40754 " + sy1 +
                             "\r\n333 10302 20181 55309=\r\nNNNN\r\n"},
        {&pol->Command2, "ZCZC\r\nSAIR48 OIII 120900\r\nMETAR OIII 120900Z" + me1 + "\r\nNNNN\r\n"}};
    for (const auto& [button, bulletin] : copies) {
        d.app.userClick(*button);
        EXPECT_EQ(d.host.clipboardText(), bulletin);
        EXPECT_EQ(pol->Text.text(), bulletin);
        EXPECT_TRUE(shot(d, button == &pol->Command3 ? "FrmPol_full_disk_synop" : "FrmPol_full_disk_metar"));
    }
    d.app.userClick(pol->Command1);
}

// ---------------------------------------------------------------- notices of the entry

// Waits on the desktop's event loop, timers and all.
void waitMs(int ms) {
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(ms);
    while (wait.isActive()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Keys sent to the widget as the desktop delivers them to the window that has the keyboard.
void sendKeys(QWidget* to, std::initializer_list<std::pair<Qt::Key, const char*>> keys) {
    for (auto [key, text] : keys) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QCoreApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString::fromLatin1(text));
        QCoreApplication::sendEvent(to, &release);
    }
}

// A press and a release of the left button in the middle of the widget, as the window
// system delivers them.
void clickIn(QWidget* w) {
    const QPointF at = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, at, global, Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// The barometer reached again, by the Enter of the attached thermometer typed again or by a
// click, shows its reading selected in the box, and the reading typed again replaces it: the
// pressures are those of 881.8 at the example station, 1191 m high.
TEST(ObserverScreen, TheBarometerReachedAgainShowsItsReadingSelected) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    auto& k = entry(d, "METAR    ");
    auto* reading = qobject_cast<QLineEdit*>(d.host.widgetOf(k.Text14));
    QWidget* attached = d.host.widgetOf(k.Text13);
    ASSERT_TRUE(reading && attached);
    // The widget of the box with the keys, to which the desktop sends them.
    auto keyed = [&] { return d.host.widgetOf(*d.app.focused()); };
    const std::initializer_list<std::pair<Qt::Key, const char*>> attachedKeys = {
        {Qt::Key_1, "1"}, {Qt::Key_0, "0"}, {Qt::Key_Return, "\r"}};
    const std::initializer_list<std::pair<Qt::Key, const char*>> readingKeys = {
        {Qt::Key_8, "8"}, {Qt::Key_8, "8"}, {Qt::Key_1, "1"}, {Qt::Key_Period, "."}, {Qt::Key_8, "8"}};
    d.app.programEvent([&] {
        k.Text1.setText("03");
        k.txtt12.setText("7");
        k.Text27.setText("7.2");
        k.Text28.setText("5.8");
        k.Text13.setFocus();
    });
    sendKeys(keyed(), attachedKeys);
    ASSERT_EQ(d.app.focused(), &k.Text14);
    sendKeys(keyed(), readingKeys);
    ASSERT_EQ(k.Text18.text(), "879.2");
    ASSERT_EQ(k.Text19.text(), "1014.2");

    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "a click" : "Enter");
        clickIn(attached);
        if (byClick) {
            sendKeys(keyed(), {{Qt::Key_1, "1"}, {Qt::Key_0, "0"}});
            clickIn(reading);
        } else {
            sendKeys(keyed(), attachedKeys);
        }
        ASSERT_EQ(d.app.focused(), &k.Text14);
        EXPECT_EQ(reading->window()->focusWidget(), reading);
        EXPECT_EQ(reading->selectedText().toStdString(), "881.8");
        if (!byClick) {
            EXPECT_TRUE(shot(d, "FrmKashf_barometer_reached_again"));
        }
        sendKeys(keyed(), readingKeys);
        EXPECT_EQ(reading->text().toStdString(), "881.8");
        EXPECT_EQ(k.Text14.text(), "881.8");
        EXPECT_EQ(k.Text18.text(), "879.2");
        EXPECT_EQ(k.Text19.text(), "1014.2");
    }
    EXPECT_TRUE(d.app.peek<shell::FrmERR>() == nullptr || !d.app.peek<shell::FrmERR>()->visible());
}

// A reading box reached with its reading, by a click (the dry bulb) or by the Enter of the box
// before it (the attached thermometer, from the wet bulb), shows it selected whole in the box, and
// the figures typed replace it; what is worked out from the readings stays all along.
TEST(ObserverScreen, AReadingReachedShowsItSelected) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    auto& k = entry(d, "METAR    ");
    auto keyed = [&] { return d.host.widgetOf(*d.app.focused()); };
    auto* dry = qobject_cast<QLineEdit*>(d.host.widgetOf(k.Text27));
    auto* attached = qobject_cast<QLineEdit*>(d.host.widgetOf(k.Text13));
    ASSERT_TRUE(dry && attached);
    d.app.programEvent([&] {
        k.Text1.setText("03");
        k.txtt12.setText("7");
        k.Text27.setText("7.2");
        k.Text28.setText("5.8");
        k.Text13.setText("10");
        k.Text14.setText("881.8");
        k.Text74.setFocus();
    });
    ASSERT_EQ(k.Text19.text(), "1014.2");

    clickIn(dry);
    ASSERT_EQ(d.app.focused(), &k.Text27);
    EXPECT_EQ(dry->selectedText().toStdString(), "7.2");
    EXPECT_EQ(k.Text19.text(), "1014.2");
    EXPECT_TRUE(shot(d, "FrmKashf_dry_bulb_reached_by_a_click"));
    sendKeys(keyed(), {{Qt::Key_7, "7"}, {Qt::Key_Period, "."}, {Qt::Key_2, "2"}});
    EXPECT_EQ(dry->text().toStdString(), "7.2");

    clickIn(d.host.widgetOf(k.Text28));
    sendKeys(keyed(), {{Qt::Key_Return, "\r"}});
    ASSERT_EQ(d.app.focused(), &k.Text13);
    EXPECT_EQ(attached->window()->focusWidget(), attached);
    EXPECT_EQ(attached->selectedText().toStdString(), "10");
    EXPECT_TRUE(shot(d, "FrmKashf_attached_reached_by_enter"));
    sendKeys(keyed(), {{Qt::Key_1, "1"}, {Qt::Key_0, "0"}});
    EXPECT_EQ(attached->text().toStdString(), "10");
    EXPECT_EQ(k.Text19.text(), "1014.2");
    EXPECT_TRUE(d.app.peek<shell::FrmERR>() == nullptr || !d.app.peek<shell::FrmERR>()->visible());
}

// The humidity mode at the example station: -8 at 90 %, then the dry bulb clicked and corrected
// to -8.6. No notice, the humidity stays as typed, and the wet bulb and dew point are those of
// -8.6 at 90 %.
TEST(ObserverScreen, TheHumidityModeAfterTheDryBulbCorrected) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    auto& k = entry(d, "METAR    ");
    auto keyed = [&] { return d.host.widgetOf(*d.app.focused()); };
    d.app.programEvent([&] {
        k.Text1.setText("07");
        k.txtt12.setText("-6");
        k.Text27.setFocus();
    });
    {
        Boxes boxes(d, "FrmKashf_humidity_question", QMessageBox::Yes);
        sendKeys(keyed(), {{Qt::Key_Minus, "-"}, {Qt::Key_8, "8"}, {Qt::Key_Return, "\r"}});
        ASSERT_EQ(boxes.seen.size(), 1u);
    }
    ASSERT_EQ(d.app.focused(), &k.Text31);
    sendKeys(keyed(), {{Qt::Key_9, "9"}, {Qt::Key_0, "0"}, {Qt::Key_Return, "\r"}});
    ASSERT_EQ(d.app.focused(), &k.Text13);
    sendKeys(keyed(), {{Qt::Key_2, "2"}, {Qt::Key_0, "0"}, {Qt::Key_Return, "\r"}});
    ASSERT_EQ(d.app.focused(), &k.Text14);
    sendKeys(keyed(),
             {{Qt::Key_8, "8"}, {Qt::Key_7, "7"}, {Qt::Key_6, "6"}, {Qt::Key_Period, "."}, {Qt::Key_1, "1"}});
    ASSERT_EQ(k.Text28.text(), "-8.1");
    ASSERT_EQ(k.Text29.text(), "-9.4");

    clickIn(d.host.widgetOf(k.Text27));
    ASSERT_EQ(d.app.focused(), &k.Text27);
    sendKeys(keyed(), {{Qt::Key_Minus, "-"}, {Qt::Key_8, "8"}, {Qt::Key_Period, "."}, {Qt::Key_6, "6"}});
    EXPECT_EQ(k.Text27.text(), "-8.6");
    EXPECT_EQ(k.Text28.text(), "-8.7");
    EXPECT_EQ(k.Text29.text(), "-9.9");
    EXPECT_EQ(k.Text31.text(), "90");
    EXPECT_TRUE(d.app.peek<shell::FrmERR>() == nullptr || !d.app.peek<shell::FrmERR>()->visible());
    EXPECT_TRUE(shot(d, "FrmKashf_humidity_mode_corrected"));
}

// What the observer is told while typing the header and the morning's rain and pan, and the
// way out of a rain refused for its indicator: a click on the indicator box.
TEST(ObserverScreen, HeaderRainAndPanNotices) {
    testsupport::DesktopRun d;
    expectScreen();
    // The indicator window, whenever it opens: iR 2 first, then iR 1 for the rain; the
    // screen is saved with the window open the second time.
    int indicatorsShown = 0;
    QTimer indicators;
    QObject::connect(&indicators, &QTimer::timeout, [&] {
        // The display-mode question of a screen other than 800 wide: the screen is kept.
        if (auto* err = d.app.peek<shell::FrmERR>(); err && err->visible() && err->CmdNo.visible()) {
            d.app.userClick(err->CmdNo);
            return;
        }
        auto* w = d.app.peek<pickers::FrmIRIX>();
        if (!w || !w->visible()) return;
        if (++indicatorsShown == 2) {
            EXPECT_TRUE(shot(d, "FrmIRIX_from_the_indicator_box"));
        }
        d.app.programEvent([&] {
            w->TXTIR.setText(indicatorsShown == 1 ? "2" : "1");
            w->TXTIX.setText("1");
            int enter = keys::Return;
            w->TXTIX_KeyDown(enter, 0);
        });
    });
    indicators.start(20);
    d.app.programEvent([&] {
        d.app.form<shell::FrmOption>().Combo1.setText(std::string(words::kStationType24h));
        shell::lastSynopticHourCopy(d.app.form<shell::FrmMain>()).setText("");  // a new station
    });
    auto& k = entry(d, "SYNOP    ");
    ASSERT_EQ(k.Text48.text(), "21");
    auto* hour = qobject_cast<QLineEdit*>(d.host.widgetOf(k.Text1));
    ASSERT_NE(hour, nullptr);

    // 06 where 03 is due: refused, the hour left selected, the expected hour over the gap.
    d.app.userFocus(k.Text1);
    d.app.userChar("0");
    d.app.userChar("6");
    d.app.userKey(keys::Return, 0, keys::Return);
    auto* err = d.app.peek<shell::FrmERR>();
    ASSERT_TRUE(err && err->visible());
    EXPECT_EQ(err->Label1.caption(), observation::msg::kEnterWeatherOfHour);
    EXPECT_EQ(hour->selectedText().toStdString(), "06");
    EXPECT_TRUE(shot(d, "FrmKashf_hour_refused"));
    // Figures typed on at once, as the desktop delivers them: to the notice, which has the
    // keyboard. They land in no box, and the notice says so and stays.
    QWidget* ok = d.host.widgetOf(err->Command1);
    ASSERT_NE(ok, nullptr);
    sendKeys(ok, {{Qt::Key_2, "2"}, {Qt::Key_7, "7"}, {Qt::Key_Return, "\r"}});
    EXPECT_EQ(hour->text().toStdString(), "06");
    ASSERT_TRUE(err->visible());
    EXPECT_TRUE(err->LabNotTaken.visible());
    EXPECT_TRUE(shot(d, "FrmKashf_hour_notice_keys_not_taken"));
    // A click on the hour box under the open notice brings the notice back with the keys,
    // its expected hour and its note still shown: the figures typed then reach no box.
    d.app.userClick(k.Text1);
    d.app.userChar("2");
    d.app.userChar("5");
    ASSERT_TRUE(err->visible());
    EXPECT_EQ(d.app.activeForm(), err);
    EXPECT_EQ(err->Label1.caption(), observation::msg::kEnterWeatherOfHour);
    EXPECT_TRUE(err->Text1.visible());
    EXPECT_TRUE(err->LabNotTaken.visible());
    EXPECT_EQ(hour->text().toStdString(), "06");
    EXPECT_TRUE(shot(d, "FrmKashf_hour_notice_after_a_click_behind_it"));
    waitMs(keys::kTypingStoppedMs + 50);
    d.app.userKey(keys::Return, 0, keys::Return);
    EXPECT_TRUE(d.app.peek<shell::FrmERR>() == nullptr || !d.app.peek<shell::FrmERR>()->visible());
    EXPECT_EQ(d.app.focused(), &k.Text1);
    d.app.userChar("0");
    d.app.userChar("3");
    d.app.userKey(keys::Return, 0, keys::Return);
    EXPECT_EQ(d.app.focused(), &k.Text2);

    // At 06 the rain under iR 2 is refused for the indicator, by name.
    d.app.programEvent([&] {
        shell::lastSynopticHourCopy(d.app.form<shell::FrmMain>()).setText("03");
        k.Text1.setText("06");
    });
    d.app.userFocus(k.Text50);
    for (const char* ch : {"2", ".", "5"}) d.app.userChar(ch);
    d.app.userFocus(k.Text74);
    err = d.app.peek<shell::FrmERR>();
    ASSERT_TRUE(err && err->visible());
    EXPECT_EQ(err->Label1.caption(), observation::rainmsg::kRainNeedsIrOne);
    EXPECT_TRUE(shot(d, "FrmKashf_rain_needs_ir_one"));
    d.app.userClick(err->Command1);

    // The way out: a click on the indicator box opens its window.
    QWidget* box = d.host.widgetOf(k.Text48);
    ASSERT_NE(box, nullptr);
    clickIn(box);
    EXPECT_EQ(indicatorsShown, 2);
    EXPECT_EQ(k.Text48.text(), "11");
    d.app.userFocus(k.Text50);
    for (const char* ch : {"2", ".", "5"}) d.app.userChar(ch);
    d.app.userFocus(k.Text74);
    EXPECT_EQ(k.Text50.text(), "2.5");
    EXPECT_TRUE(d.app.peek<shell::FrmERR>() == nullptr || !d.app.peek<shell::FrmERR>()->visible());

    // Without the 24-hour rain the pan boxes are "/", and a figure typed there says why.
    d.app.programEvent([&] { k.Text53.setText("/"); });
    d.app.userFocus(k.Text65);
    d.app.userChar("2");
    err = d.app.peek<shell::FrmERR>();
    ASSERT_TRUE(err && err->visible());
    EXPECT_EQ(err->Label1.caption(), observation::surfacemsg::kPanSkippedForRain);
    EXPECT_EQ(k.Text65.text(), "/");
    EXPECT_EQ(k.Text66.text(), "/");
    EXPECT_TRUE(shot(d, "FrmKashf_pan_skipped"));
    d.app.userClick(err->Command1);
}

// Mist for the second METAR group beside a minimum the METAR leaves out: the refusal says why,
// whole and on the screen, over the picker.
TEST(ObserverScreen, PresentWeatherRefusalOfAMinimumLeftOut) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    auto& k = entry(d, "METAR    ");
    d.app.programEvent([&] {
        k.Text4.setText("8000");
        k.TxtVM.setText("4000");
        k.Text31.setText("90");
        observation::members(k.app()).Imag = observation::PickerMode::SecondMetar;
        observation::showPicker(d.app, observation::Picker::Feali);
    });
    auto& f = d.app.form<pickers::FrmFeali>();
    Boxes boxes(d, "FrmFeali_minimum_left_out", QMessageBox::Ok);
    d.app.userClick(f.P(10));
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text.toStdString(), pickers::msg::kMinimumNotReported);
    EXPECT_TRUE(QRect(0, 0, d.host.screenWidth(), d.host.screenHeight()).contains(boxes.seen[0].place));
    EXPECT_TRUE(pixels(platform::forms::layout::rectOf(f)).contains(boxes.seen[0].place.center()));
    EXPECT_TRUE(f.visible());
}

}  // namespace

namespace {

bool dialogOpen(testsupport::DesktopRun& d) {
    auto* err = d.app.peek<shell::FrmERR>();
    return err && err->visible();
}

// The dry bulb's Enter at a station without the dry bulb of twelve hours before, and the next
// groups typed on at once: the notice keeps them from every box and says so until it is read.
TEST(ObserverScreen, KeysTypedOnTheTwelveHourNotice) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    d.app.programEvent([&] {
        d.app.form<shell::FrmOption>().Combo1.setText(std::string(words::kStationType24h));
        shell::lastSynopticHourCopy(d.app.form<shell::FrmMain>()).setText("00");
    });
    auto& k = entry(d, "SYNOP    ");
    d.app.programEvent([&] {
        k.Text1.setText("03");
        k.Text5.setText("3");
        k.txtt12.setText("");
    });
    d.app.userFocus(k.Text27);
    for (const char* ch : {"7", ".", "2"}) d.app.userChar(ch);
    d.app.userKey(keys::Return, 0, keys::Return);
    auto* err = d.app.peek<shell::FrmERR>();
    ASSERT_TRUE(err && err->visible());
    QWidget* ok = d.host.widgetOf(err->Command1);
    ASSERT_NE(ok, nullptr);
    waitMs(650);
    sendKeys(ok, {{Qt::Key_7, "7"}, {Qt::Key_Return, "\r"}});
    waitMs(650);
    sendKeys(ok, {{Qt::Key_5, "5"}, {Qt::Key_Period, "."}, {Qt::Key_8, "8"}, {Qt::Key_Return, "\r"}});
    ASSERT_TRUE(err->visible());
    EXPECT_TRUE(err->LabNotTaken.visible());
    EXPECT_EQ(k.txtt12.text(), "");
    EXPECT_EQ(k.Text28.text(), "");
    EXPECT_TRUE(shot(d, "FrmKashf_t12_keys_not_taken"));
    waitMs(keys::kTypingStoppedMs + 50);
    sendKeys(ok, {{Qt::Key_Return, "\r"}});
    EXPECT_FALSE(dialogOpen(d));
    EXPECT_EQ(d.app.focused(), &k.txtt12);

    // The same in a question of the desktop: a doubtful attached thermometer.
    QString note;
    bool busy = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || busy) return;
        // Asked once more as the barometer box is reached: confirmed.
        if (!note.isNull()) return box->button(QMessageBox::Yes)->click();
        busy = true;
        waitMs(650);
        sendKeys(box->defaultButton(), {{Qt::Key_1, "1"}, {Qt::Key_0, "0"}, {Qt::Key_Return, "\r"}});
        note = box->text();
        QImage screen = d.screenShot(QLatin1String("screens_") + qEnvironmentVariable("MORVAK_SCREEN") +
                                     QLatin1String("_FrmKashf_question_keys_not_taken"));
        QPainter p(&screen);
        p.drawImage(box->pos(), box->grab().toImage());
        p.end();
        testsupport::DesktopRun::save(screen, QLatin1String("screens_") +
                                                  qEnvironmentVariable("MORVAK_SCREEN") +
                                                  QLatin1String("_FrmKashf_question_keys_not_taken"));
        waitMs(keys::kTypingStoppedMs + 50);
        sendKeys(box->defaultButton(), {{Qt::Key_Return, "\r"}});
        busy = false;
    });
    look.start(50);
    d.app.userFocus(k.Text13);
    d.app.userChar("4");
    d.app.userChar("2");
    d.app.userKey(keys::Return, 0, keys::Return);
    look.stop();
    EXPECT_TRUE(note.endsWith(QString::fromUtf8(platform::forms::msg::kKeysNotTaken))) << note.toStdString();
    EXPECT_EQ(k.Text13.text(), "42");
}

// The METAR button pressed without a present weather while the sky-state letters are open:
// the reminder stands in front of the picker, nothing is composed behind it, and the press that
// brought it goes no further once it is answered: the letters are in use again, and once one is
// chosen the next press composes.
TEST(ObserverScreen, PresentWeatherReminderStandsInFront) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    auto& k = entry(d, "METAR    ");
    d.app.programEvent([&] {
        d.app.form<shell::FrmOption>().TXTCOD.setText("OIII");
        k.Text1.setText("06");
        k.Text2.setText("270");
        k.Text3.setText("5");
        k.Text4.setText("9999");
        k.Text5.setText("0");
        k.Text27.setText("25.4");
        k.Text29.setText("10.5");
        k.Text31.setText("40");
        k.Text19.setText("1013.8");
    });
    {
        Boxes boxes(d, "FrmKashf_metar_phenomenon_question", QMessageBox::No);
        d.app.userClick(k.Image10);
        ASSERT_EQ(boxes.seen.size(), 1u);
    }
    bool pickerOpen = false;
    for (Form* f : d.app.loadedForms())
        pickerOpen = pickerOpen || (f->visible() && f->name().starts_with("FrmBCO"));
    ASSERT_TRUE(pickerOpen);
    bool reminded = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* err = d.app.peek<shell::FrmERR>();
        if (reminded || !err || !err->visible() || !QApplication::activeModalWidget()) return;
        reminded = true;
        EXPECT_EQ(err->Label1.caption(), compose::msg::kPresentWeatherMissing);
        EXPECT_EQ(k.TXTMET.text(), "");
        EXPECT_FALSE(k.Combo7.enabled());
        waitMs(300);  // the window system's answers to the raises and activations
        EXPECT_TRUE(shot(d, "FrmKashf_metar_reminder_over_the_picker"));
        d.app.userClick(err->Command1);
    });
    look.start(50);
    d.app.userClick(k.Command4);
    look.stop();
    EXPECT_TRUE(reminded);
    EXPECT_FALSE(dialogOpen(d));
    EXPECT_EQ(k.TXTMET.text(), "");
    // Answered, the letters are in use again: one chosen there, the next press composes.
    auto* letters = d.app.peek<pickers::FrmBCOY>();
    ASSERT_TRUE(letters && letters->visible());
    EXPECT_EQ(d.app.activeForm(), letters);
    d.app.userClick(letters->letter(4));  // by: the picker closes, and is gone
    const auto* left = d.app.peek<pickers::FrmBCOY>();
    EXPECT_TRUE(!left || !left->visible());
    d.app.userClick(k.Command4);
    EXPECT_FALSE(dialogOpen(d));
    EXPECT_NE(k.TXTMET.text(), "");
    EXPECT_TRUE(k.Combo7.enabled());
}

// Rain and snow picked under stratocumulus, then an overcast of cumulus typed: the METAR button
// asks the kind of each pick, each question naming its own; No to both, and the message goes
// without them.
TEST(ObserverScreen, TheKindAskedAtThePressNamesEachPick) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    auto& k = entry(d, "METAR    ");
    d.app.programEvent([&] {
        d.app.form<shell::FrmOption>().TXTCOD.setText("OIII");
        k.Text1.setText("06");
        k.Text2.setText("270");
        k.Text3.setText("5");
        k.Text4.setText("8000");
        k.Text5.setText("6");
        k.Text6.setText("3");
        k.Text7.setText("600");
        k.Combo1.setText("SC     5");
        k.Text27.setText("25.4");
        k.Text29.setText("10.5");
        k.Text19.setText("1013.8");
        k.Image8.setVisible(true);
        for (const auto& [mode, ww, metar] : {std::tuple{observation::PickerMode::FirstMetar, 61, "-RA"},
                                              std::tuple{observation::PickerMode::SecondMetar, 71, "-SN"}})
            observation::fillSlot(d.app, mode, {pickers::symbolPicture(ww), metar, metar, {}, ww});
        // The sky obscured: the layers are typed again after it.
        k.Text5.setText("9");
        k.Text6.setText("3");
        k.Text7.setText("600");
        k.Combo1.setText("CU     2");
    });
    {
        Boxes boxes(d, "FrmKashf_metar_kind_at_the_press", QMessageBox::No, true);
        d.app.userClick(k.Command4);
        ASSERT_EQ(boxes.seen.size(), 2u);
        EXPECT_EQ(boxes.seen[0].text.toStdString(), pickers::msg::confirmKindOf(true, "-RA"));
        EXPECT_EQ(boxes.seen[1].text.toStdString(), pickers::msg::confirmKindOf(false, "-SN"));
    }
    EXPECT_EQ(k.TXTMET.text(), " 27010KT 8000 VV/// 25/11 Q1013=");
    EXPECT_TRUE(k.Combo7.enabled());
}

// A METAR's hour, wind, visibility, cloud layer and rain, its readings not typed.
void metarWithoutReadings(testsupport::DesktopRun& d, observation::FrmKashf& k) {
    d.app.form<shell::FrmOption>().TXTCOD.setText("OIII");
    k.Text1.setText("06");
    k.Text2.setText("270");
    k.Text3.setText("5");
    k.Text4.setText("8000");
    k.Text5.setText("4");
    k.Text6.setText("4");
    k.Text7.setText("900");
    k.Combo1.setText("SC     5");
    observation::fillSlot(d.app, observation::PickerMode::FirstMetar,
                          {pickers::symbolPicture(61), "-RA", "-RA", {}, 61});
}

// A METAR that would go without its temperature and QNH (the dry bulb entered again and left
// empty) is asked about first, No the default: nothing is composed and the dry bulb has the
// focus. Yes sends it without them.
TEST(ObserverScreen, AMetarWithoutItsTemperatureIsAskedAboutFirst) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    auto& k = entry(d, "METAR    ");
    d.app.programEvent([&] { metarWithoutReadings(d, k); });
    const std::string question = compose::lacksQuestion({.temperature = true, .qnh = true}, false);
    {
        Boxes boxes(d, "FrmKashf_metar_lacks_at_the_press", QMessageBox::No);
        d.app.userClick(k.Command4);
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(boxes.seen[0].text.toStdString(), question);
        EXPECT_TRUE(boxes.seen[0].noIsDefault);
    }
    EXPECT_EQ(k.TXTMET.text(), "");
    EXPECT_EQ(d.app.focused(), &k.Text27);
    {
        Boxes boxes(d, "FrmKashf_metar_lacks_answered_yes", QMessageBox::Yes);
        d.app.userClick(k.Command4);
        ASSERT_EQ(boxes.seen.size(), 1u);
    }
    EXPECT_EQ(k.TXTMET.text(), " 27010KT 8000 -RA SCT030=");
}

// A METAR composed and its dry bulb corrected afterwards: the message is gone, and the save
// stores nothing and names the button to press again, in a notice read whole.
TEST(ObserverScreen, TheSaveNamesTheComposerToPressAgainAfterACorrection) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    // A report prepared in the archive, as every save needs.
    archive::FrmDisplayKashf* record = nullptr;
    d.app.programEvent([&] {
        record = &d.app.form<archive::FrmDisplayKashf>();
        record->show();
    });
    d.app.userClick(record->newW);
    observation::FrmKashf* entry = d.app.peek<observation::FrmKashf>();
    ASSERT_NE(entry, nullptr);
    auto& k = *entry;
    d.app.userPick(k.Combo5, k.Combo5.find("METAR    "));
    d.app.programEvent([&] {
        metarWithoutReadings(d, k);
        k.Text27.setText("5.0");
        k.Text29.setText("-6.0");
        k.Text19.setText("1014.2");
    });
    clickIn(d.host.widgetOf(k.Command4));
    ASSERT_EQ(k.TXTMET.text(), " 27010KT 8000 -RA SCT030 05/M06 Q1014=");
    d.app.userPick(k.Combo7, 0);
    ASSERT_TRUE(k.ZAKHIREH.enabled());
    // The dry bulb clicked and typed over: the message goes at its first figure.
    clickIn(d.host.widgetOf(k.Text27));
    sendKeys(d.host.widgetOf(k.Text27), {{Qt::Key_8, "8"}});
    EXPECT_EQ(k.TXTMET.text(), "");
    sendKeys(d.host.widgetOf(k.Text27), {{Qt::Key_Period, "."}, {Qt::Key_0, "0"}});
    ASSERT_EQ(k.Text27.text(), "8.0");
    clickIn(d.host.widgetOf(k.ZAKHIREH));
    auto* err = d.app.peek<shell::FrmERR>();
    ASSERT_TRUE(err && err->visible());
    EXPECT_EQ(err->Label1.caption(), observation::msg::pressComposerAgain({"كد  متار"}, false));
    EXPECT_TRUE(d.app.isLoaded<observation::FrmKashf>());
    EXPECT_TRUE(shot(d, "FrmKashf_press_the_composer_again"));
}

// A SPECI at 3000 m, its present weather picker opened from the picture and left open: the SPECI
// button's press composes nothing and names the picker, in front of the entry window and the
// picker, its words whole.
TEST(ObserverScreen, ASpeciPressedBeneathThePresentWeatherPickerNamesIt) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    auto& k = entry(d, "SPECI    ");
    d.app.programEvent([&] {
        metarWithoutReadings(d, k);
        observation::clearSlot(d.app, observation::PickerMode::FirstMetar);
        k.Text4.setText("3000");
        k.txt1.setText("1015");
        k.Text27.setText("5.0");
        k.Text29.setText("-6.0");
        k.Text19.setText("1014.2");
    });
    d.app.userClick(k.Image10);
    auto* picker = d.app.peek<pickers::FrmFeali>();
    ASSERT_TRUE(picker && picker->visible());
    clickIn(d.host.widgetOf(k.Command8));
    ASSERT_TRUE(dialogOpen(d));
    auto& err = d.app.form<shell::FrmERR>();
    EXPECT_EQ(err.Label1.caption(), observation::msg::pickerStillOpen(picker->caption()));
    EXPECT_EQ(k.TXTSPE.text(), "");
    EXPECT_EQ(d.app.activeForm(), &err);
    waitMs(300);
    EXPECT_TRUE(shot(d, "FrmKashf_speci_beneath_the_open_picker"));
    d.app.userClick(err.Command1);
    EXPECT_TRUE(picker->visible());
}

// A METAR at a 12-hour station's night hour with its clouds under the panels, never given: the
// press says which report the hour takes and by which button, in a notice read whole.
TEST(ObserverScreen, TheNightHourOfA12HourStationNamesItsReport) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    auto& k = entry(d, "METAR    ");
    d.app.programEvent([&] {
        d.app.form<shell::FrmOption>().Combo1.setText(std::string(words::kStationType12h));
        k.Text1.setText("21");
    });
    ASSERT_TRUE(k.Frameh1.visible());
    clickIn(d.host.widgetOf(k.Command4));
    auto* err = d.app.peek<shell::FrmERR>();
    ASSERT_TRUE(err && err->visible());
    EXPECT_EQ(err->Label1.caption(), compose::msg::nightSynopOnly("كد  سينوپ"));
    EXPECT_EQ(k.TXTMET.text(), "");
    EXPECT_TRUE(shot(d, "FrmKashf_night_hour_refused"));
}

// A 12-hour station's METAR of 18 saved without the hour's reduced record: the note that the
// reduced SYNOP is still to be made, and how; then a SYNOP of an hour stored already, refused with
// the hour stored last and the one to follow it. Each read whole.
TEST(ObserverScreen, TheNightMetarLeavesTheReducedRecordToBeMade) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    archive::FrmDisplayKashf* record = nullptr;
    d.app.programEvent([&] {
        d.app.form<shell::FrmOption>().Combo1.setText(std::string(words::kStationType12h));
        shell::lastSynopticHourCopy(d.app.form<shell::FrmMain>()).setText("15");
        record = &d.app.form<archive::FrmDisplayKashf>();
        record->show();
    });
    d.app.userClick(record->newW);
    observation::FrmKashf* entry = d.app.peek<observation::FrmKashf>();
    ASSERT_NE(entry, nullptr);
    auto& k = *entry;
    d.app.userPick(k.Combo5, k.Combo5.find("METAR    "));
    d.app.programEvent([&] {
        metarWithoutReadings(d, k);
        k.Text1.setText("18");
        k.Text27.setText("5.0");
        k.Text29.setText("-6.0");
        k.Text19.setText("1014.2");
    });
    ASSERT_TRUE(k.cmdsynop1218.visible());
    clickIn(d.host.widgetOf(k.Command4));
    ASSERT_NE(k.TXTMET.text(), "");
    d.app.userPick(k.Combo7, 0);
    ASSERT_TRUE(k.ZAKHIREH.enabled());
    clickIn(d.host.widgetOf(k.ZAKHIREH));
    EXPECT_FALSE(d.app.isLoaded<observation::FrmKashf>());
    auto* err = d.app.peek<shell::FrmERR>();
    ASSERT_TRUE(err && err->visible());
    EXPECT_EQ(err->Label1.caption(), observation::msg::reducedRecordOwed("18", "كد  سينوپ"));
    EXPECT_TRUE(shot(d, "FrmKashf_night_metar_reduced_owed"));
    d.app.userClick(err->Command1);
    d.app.userClick(record->save);
    if (auto* copy = d.app.peek<archive::FrmPol>(); copy && copy->visible()) d.app.userClick(copy->Command1);

    // A SYNOP of an hour already stored: the refusal says which hour was stored last.
    d.app.userClick(record->newW);
    entry = d.app.peek<observation::FrmKashf>();
    ASSERT_NE(entry, nullptr);
    d.app.userPick(entry->Combo5, entry->Combo5.find("SYNOP    "));
    d.app.programEvent([&] {
        shell::lastSynopticHourCopy(d.app.form<shell::FrmMain>()).setText("18");
        entry->Text1.setText("18");
    });
    clickIn(d.host.widgetOf(entry->Text27));
    err = d.app.peek<shell::FrmERR>();
    ASSERT_TRUE(err && err->visible());
    EXPECT_EQ(err->Label1.caption(), observation::messages::temperature::noThreeHoursBefore("18", "21"));
    EXPECT_TRUE(shot(d, "FrmKashf_synop_hour_stored_already"));
}

// The main window's moving title is read whole at every step of its way, on the screen the
// program starts on and after the observer comes back from the entry window: no ink of it
// touches the sides of its frame.
TEST(ObserverScreen, TheMainWindowsTitleIsWholeAtEveryStep) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    shell::FrmMain* main = nullptr;
    d.app.programEvent([&] {
        main = &d.app.form<shell::FrmMain>();
        main->show();
    });
    auto cutAt = [&](int ticks) {
        std::vector<int> cut;
        for (int t = 0; t < ticks; ++t) {
            d.app.timerFired(main->Timer1);
            QWidget* frame = d.host.widgetOf(main->Frame3);
            const QImage img = frame->grab().toImage();
            // Inside the frame's border: the title's dark letters on the window's grey.
            for (int y = 0; y < img.height(); ++y)
                for (int x : {3, 4, img.width() - 5, img.width() - 4})
                    if (QColor(img.pixel(x, y)).red() < 140) {
                        cut.push_back(main->Label7.left());
                        y = img.height();
                        break;
                    }
        }
        return cut;
    };
    EXPECT_TRUE(shot(d, "FrmMain"));
    EXPECT_EQ(cutAt(400), std::vector<int>{});

    auto& k = entry(d, "METAR    ");
    d.app.userClick(k.Image13);  // back to the main window
    ASSERT_TRUE(main->visible());
    EXPECT_TRUE(shot(d, "FrmMain_back_from_the_entry_window"));
    EXPECT_EQ(cutAt(400), std::vector<int>{});
}

// Databases gone from a station's folder: one notice names them and says where a new installation
// starts, its lines whole.
TEST(ObserverScreen, MissingDatabasesAtTheStart) {
    testsupport::DesktopRun d;
    expectScreen();
    platform::ScopeExit unrooted([] {
        platform::files::setWriteRoot("");
        platform::files::onUnfinishedLineCut = nullptr;
    });
    std::vector<std::string> gone;
    for (const char* db : {"\\Bank\\Access\\BackColor.MDB", "\\bank\\access\\PAST.mdb"}) {
        gone.push_back(platform::files::resolvePath(d.drive.programPath(db)));
        std::filesystem::remove(gone.back());
    }
    Boxes told(d, "start_missing_databases", QMessageBox::Ok);
    bool started = false;
    d.app.programEvent([&] { started = shell::StartProgram(d.app); });
    ASSERT_TRUE(started);
    ASSERT_EQ(told.seen.size(), 1u);
    EXPECT_EQ(told.seen[0].text.toStdString(),
              records::msg::missingDatabases(gone, platform::files::resolvePath(d.drive.programPath(""))));
}

// After an end that was not clean: the About window while the databases are checked beside
// it, and the notice of what the check found. Then the archive waiting for a database another
// program holds: the screen during the wait, and its notice.
TEST(ObserverScreen, UncleanEndCheckAndDatabaseWait) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    platform::ScopeExit unrooted([] {
        platform::files::setWriteRoot("");
        platform::files::onUnfinishedLineCut = nullptr;
    });
    const std::string kashf =
        platform::files::resolvePath(d.drive.programPath("\\BANK\\OIII\\ACCESS\\Kashf.mdb"));
    {
        platform::db::RecordSource rs(kashf, std::string(records::kKashfTable));
        for (const char* key : {"10091203  ", "10091206  "}) {
            rs.addNew();
            for (const auto& [field, value] : archivetest::sampleRecord()) rs.setField(field, value);
            rs.setField("yymmddttgg", key);
            rs.update();
        }
        rs.close();
    }
    // No clean end vouches for anything; the past-hours file was damaged meanwhile.
    std::filesystem::remove(platform::files::resolvePath(d.drive.programPath("\\morvak.closed")));
    const std::string past = platform::files::resolvePath(d.drive.programPath("\\bank\\access\\PAST.mdb"));
    {
        std::fstream f(past, std::ios::in | std::ios::out | std::ios::binary);
        const auto size = std::filesystem::file_size(past);
        f.seekp(static_cast<std::streamoff>(size / 2));
        const std::string junk(static_cast<std::size_t>(size / 2 - 8), '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    bool started = false;
    d.app.programEvent([&] { started = shell::StartProgram(d.app); });
    ASSERT_TRUE(started);
    EXPECT_TRUE(shot(d, "frmAbout_unclean_end"));
    {
        // The About window's moving credits are events: the first after the answer tells it.
        Boxes told(d, "check_notice", QMessageBox::Ok);
        waitMs(1500);
        ASSERT_EQ(told.seen.size(), 1u);
        EXPECT_EQ(told.seen[0].text.toStdString(), platform::db::msg::damaged(past));
    }
    d.app.userClick(d.app.form<shell::frmAbout>().cmdOK);
    archive::FrmDisplayKashf* a = nullptr;
    d.app.programEvent([&] {
        a = &d.app.form<archive::FrmDisplayKashf>();
        a->show();
    });
    testsupport::HeldFile other;
    other.hold(kashf);
    QTimer::singleShot(1500, [&] { shot(d, "database_wait"); });
    Boxes boxes(d, "delete_question", QMessageBox::Yes, true);
    d.app.userClick(a->Command1);
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_EQ(boxes.seen[1].text.toStdString(), platform::db::msg::locked(kashf));
    other.letGo();
}

}  // namespace

// ---------------------------------------------------------------- sky letters, words, dialogs

// The eight letters for the METAR's recent weather open beside the METAR's pictures, and
// four oktas grey what they rule out, as in the single-set pickers.
TEST(ObserverScreen, EightLettersBesideTheMetarPicturesWithTheCloudRule) {
    testsupport::DesktopRun d;
    Answers answers(d);
    expectScreen();
    auto& k = entry(d, "METAR    ");
    d.app.programEvent([&] { k.Text5.setText("4"); });
    {
        Boxes question(d, "recent_weather_question", QMessageBox::No);
        d.app.userClick(k.Image7);
    }
    auto* both = d.app.peek<pickers::FrmBCOBCOY>();
    ASSERT_NE(both, nullptr);
    ASSERT_TRUE(both->visible());
    const QRect placed = placeOf(d, *both);
    for (const Image* p : {&k.Image7, &k.Image10, &k.Image8})
        EXPECT_TRUE(apart(placed, pixels(platform::forms::layout::screenRectOf(*p)))) << p->name();
    EXPECT_TRUE(both->refused(0));
    EXPECT_FALSE(both->refused(1));
    d.app.userMouseMove(both->letter(0));
    EXPECT_TRUE(shot(d, "FrmBCOBCOY_recent_refused"));
    QTest::keyClick(d.host.windowOf(*both), Qt::Key_Escape);
    EXPECT_FALSE(d.app.isLoaded<pickers::FrmBCOBCOY>());
}

// The display-mode question, the present-weather picker's buttons and the observer list,
// in Persian.
TEST(ObserverScreen, PersianWordsOfTheQuestionThePickerAndTheObserverList) {
    testsupport::DesktopRun d;
    expectScreen();
    loadMainWindow(d);
    d.app.programEvent([&] {
        auto& err = d.app.form<shell::FrmERR>();
        err.setQuestionLayout(true);
        err.Label1.setCaption(shell::msg::kChangeResolutionQuestion);
        err.show();
    });
    EXPECT_TRUE(shot(d, "display_mode_question"));
    d.app.programEvent([&] { d.app.unload<shell::FrmERR>(); });

    Answers answers(d);
    auto& k = entry(d, "METAR    ");
    d.app.programEvent([&] { k.Text4.setText("8000"); });
    {
        Boxes question(d, "phenomenon_question", QMessageBox::Yes);
        d.app.userClick(k.Image10);
    }
    auto* feali = d.app.peek<pickers::FrmFeali>();
    ASSERT_NE(feali, nullptr);
    EXPECT_TRUE(persian(QString::fromStdString(feali->Command1.caption())));
    EXPECT_TRUE(shot(d, "FrmFeali_words"));
    d.app.userClick(feali->Command1);

    // The station as the first run made it: every observer row reads the observer on duty.
    d.app.programEvent([&] {
        k.observerListRefill();
        k.Combo7.setEnabled(true);
    });
    EXPECT_EQ(k.Combo7.items(), std::vector<std::string>(8, std::string(records::kOnDutyObserver)));
    d.app.userPick(k.Combo7, 0);
    EXPECT_TRUE(shot(d, "observer_on_duty"));
}

// The About window, the date search and the past-hours editor are dialogs: on X11 they are
// typed so, and a window manager draws no minimise or maximise box on them.
TEST(ObserverScreen, DialogsWithoutMinimiseOrMaximise) {
    testsupport::DesktopRun d;
    expectScreen();
    loadMainWindow(d);
    auto showAndShoot = [&](Form& f, const char* name) {
        d.app.programEvent([&] { f.show(); });
        QWidget* w = d.host.windowOf(f);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
            << name;
        QTest::qWait(300);
        EXPECT_TRUE(shot(d, name));
        d.app.programEvent([&] { f.hide(); });
    };
    showAndShoot(d.app.form<shell::frmAbout>(), "dialog_frmAbout");
    showAndShoot(d.app.form<archive::FrmFind>(), "dialog_FrmFind");
    showAndShoot(d.app.form<pasthours::FrmWP>(), "dialog_FrmWP");
}
