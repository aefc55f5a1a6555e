// Every window of the system, the archive window in every report type and hour and the
// entry window in every report type, hour and station type: no unintended overlaps, every
// control inside its container, every caption fitting its control in the font the desktop
// draws it with, and every picture it names present.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "LayoutCheck.h"
#include "archive/FrmDisplayKashf.h"
#include "archive/FrmFind.h"
#include "archive/FrmPol.h"
#include "observation/FrmKashf.h"
#include "observation/PickerWindows.h"
#include "observation/messages_header.h"
#include "pasthours/FrmWP.h"
#include "pickers/FrmFeali.h"
#include "pickers/FrmGozashteh.h"
#include "pickers/FrmIRIX.h"
#include "pickers/FrmNTF.h"
#include "pickers/FrmZamin.h"
#include "pickers/GroundState.h"
#include "pickers/PastWeather.h"
#include "pickers/PastWeatherPickers.h"
#include "pickers/SkyLetterPickers.h"
#include "pickers/WeatherCodes.h"
#include "platform/db/messages.h"
#include "platform/forms/Layout.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/QtHost.h"
#include "shell/FrmCode.h"
#include "shell/FrmERR.h"
#include "shell/FrmEntezar.h"
#include "shell/FrmHelp.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/FrmSelectStation.h"
#include "shell/frmAbout.h"
#include "support/TestDrive.h"
#include "words/StationTypes.h"

namespace {

using namespace platform::forms;
using layoutcheck::Allowed;
using ::testing::IsEmpty;

template <class T>
Form& load(App& app) {
    return app.form<T>();
}

struct WindowCase {
    const char* name;
    Form& (*open)(App&);
};

// Every window of the system; a new window is one more line.
const WindowCase kWindows[] = {
    {"FrmMain", load<shell::FrmMain>},
    {"frmAbout", load<shell::frmAbout>},
    {"FrmOption", load<shell::FrmOption>},
    {"FrmCode", load<shell::FrmCode>},
    {"FrmERR", load<shell::FrmERR>},
    {"FrmEntezar", load<shell::FrmEntezar>},
    {"FrmHelp", load<shell::FrmHelp>},
    {"FrmSelectStation", load<shell::FrmSelectStation>},
    {"FrmDisplayKashf", load<archive::FrmDisplayKashf>},
    {"FrmFind", load<archive::FrmFind>},
    {"FrmPol", load<archive::FrmPol>},
    {"FrmKashf", load<observation::FrmKashf>},
    {"FrmWP", load<pasthours::FrmWP>},
    {"FrmFeali", load<pickers::FrmFeali>},
    {"FrmGozashteh", load<pickers::FrmGozashteh>},
    {"Frmgozashteh1", load<pickers::Frmgozashteh1>},
    {"FrmGozashteh2", load<pickers::FrmGozashteh2>},
    {"FrmZamin", load<pickers::FrmZamin>},
    {"FrmBCO", load<pickers::FrmBCO>},
    {"FrmBCOY", load<pickers::FrmBCOY>},
    {"FrmBCOBCOY", load<pickers::FrmBCOBCOY>},
    {"FrmIRIX", load<pickers::FrmIRIX>},
    {"FrmNTF", load<pickers::FrmNTF>},
};

// What lies over something else on purpose, window by window.
const std::map<std::string, Allowed> kIntended = {
    // The Persian title scrolls in from the left of its frame.
    {"FrmMain", {{}, {}, {"Label7"}}},
    // The credits scroll up through their frame.
    {"frmAbout", {{}, {}, {"Label8"}}},
    // The No button lies over the right-hand end of the wide Ok button; the box of a value
    // lies over the gap in the middle of the message.
    {"FrmERR", {{{"Command1", "CmdNo"}, {"Text1", "Label1"}}, {}, {}}},
    // The delete button covers the save button while it is shown; the METAR and SPECI
    // message boxes share one place and the report type shows one of them.
    {"FrmDisplayKashf", {{{"save", "Command1"}, {"TXTMET", "TXTSPE"}}, {}, {}}},
    // The rest picture of the main-page return lies on the clickable one; the message
    // boxes as in the archive. The covers hide the boxes beneath them while shown; the
    // landscape lies behind the three cloud frames.
    {"FrmKashf",
     {{{"Image12", "Image13"}, {"TXTMET", "TXTSPE"}},
      {"Frameh1", "Frameh2", "Frameh3", "Frameh4", "Frameh5", "Framesyn1", "Framesyn2", "Framesyn3",
       "Image6"},
      {}}},
    // The key box of the sky-letter pickers lies beyond the right edge: it only takes keys.
    {"FrmBCO", {{}, {}, {"Text1"}}},
    {"FrmBCOY", {{}, {}, {"Text1"}}},
    // The key box of the tendency picker hides behind Cancel.
    {"FrmNTF", {{{"Text1", "Command1"}}, {}, {}}},
};

Allowed intendedFor(const std::string& window) {
    auto it = kIntended.find(window);
    return it == kIntended.end() ? Allowed{} : it->second;
}

// Qt's fonts, as the desktop program sets them up, for the text checks; gone before exit.
class DesktopFonts : public ::testing::Environment {
public:
    void SetUp() override { host_ = std::make_unique<platform::qt::QtHost>(); }
    void TearDown() override { host_.reset(); }

private:
    std::unique_ptr<platform::qt::QtHost> host_;
};
[[maybe_unused]] const auto* const kDesktopFonts = ::testing::AddGlobalTestEnvironment(new DesktopFonts);

// Every fault of the window as it stands, each with the first state it was seen in.
struct Faults {
    std::map<std::string, std::string> seen;
    void check(const Form& f, const std::string& state) {
        for (const std::string& fault : layoutcheck::geometryFaults(f, intendedFor(f.name())))
            seen.emplace(fault, state);
        for (const std::string& fault : layoutcheck::textFaults(f)) seen.emplace(fault, state);
    }
};

class WindowLayout : public ::testing::TestWithParam<WindowCase> {
protected:
    testsupport::ScriptedRun run;

    Form& open() {
        Form* f = nullptr;
        run.ui.run([&] { f = &GetParam().open(run.app); });
        return *f;
    }
};

TEST_P(WindowLayout, ControlsNeitherOverlapNorLeaveTheirContainer) {
    EXPECT_THAT(layoutcheck::geometryFaults(open(), intendedFor(GetParam().name)), IsEmpty());
}

TEST_P(WindowLayout, CaptionsFitTheirControls) { EXPECT_THAT(layoutcheck::textFaults(open()), IsEmpty()); }

TEST_P(WindowLayout, EveryPictureItNamesExists) {
    for (const std::string& name : layoutcheck::pictureNames(open()))
        EXPECT_NE(platform::qt::Pictures::instance().renderer(name), nullptr) << name;
}

// Under a window manager the caption is the window's title: the observer's name for the
// window, in Persian, never the name the program knows it by.
TEST_P(WindowLayout, ItsTitleIsItsPersianName) {
    const Form& f = open();
    EXPECT_NE(f.caption(), f.name());
    // A letter of the Arabic script: U+0600 to U+06FF lead with 0xD8 to 0xDB in UTF-8.
    const bool persian = std::any_of(f.caption().begin(), f.caption().end(), [](char ch) {
        const auto b = static_cast<unsigned char>(ch);
        return b >= 0xD8 && b <= 0xDB;
    });
    EXPECT_TRUE(persian) << "\"" << f.caption() << "\"";
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowLayout, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// The decorations: each names a picture, and the picture is there to draw.
TEST(Pictures, EveryDecorationHasItsPicture) {
    testsupport::ScriptedRun run;
    std::vector<std::pair<std::string, std::string>> named;
    run.ui.run([&] {
        auto& about = run.app.form<shell::frmAbout>();
        auto& entry = run.app.form<observation::FrmKashf>();
        auto& archive = run.app.form<archive::FrmDisplayKashf>();
        named = {{"FrmMain", run.app.form<shell::FrmMain>().picture()},
                 {"frmAbout.Image1", about.Image1.picture()},
                 {"frmAbout.Image3", about.Image3.picture()},
                 {"FrmKashf.Image6", entry.Image6.picture()},
                 {"FrmKashf.Image12", entry.Image12.picture()},
                 {"FrmKashf.Image13", entry.Image13.picture()},
                 {"FrmDisplayKashf.Image6", archive.Image6.picture()},
                 {"FrmDisplayKashf.Image11", archive.Image11.picture()},
                 {"FrmDisplayKashf.Image12", archive.Image12.picture()},
                 {"FrmOption.Image1", run.app.form<shell::FrmOption>().Image1.picture()}};
    });
    for (const auto& [where, name] : named) {
        EXPECT_FALSE(name.empty()) << where;
        EXPECT_NE(platform::qt::Pictures::instance().renderer(name), nullptr) << where << ": " << name;
    }
}

const char* const kReportTypes[] = {"SYNOP    ", "SYN & MET", "METAR    ", "SPECI    ", "METAR(30')"};
const char* const kHours[] = {"00", "03", "06", "09", "12", "15", "18", "21", "04"};

// The archive shows other groups for each report type, hour and cloud amount.
TEST(ArchiveLayout, EveryReportTypeAndHourIsLaidOutCleanly) {
    testsupport::ScriptedRun run;
    auto& a = run.app.form<archive::FrmDisplayKashf>();
    Faults faults;
    for (const char* type : kReportTypes) {
        for (const char* hour : kHours) {
            for (const char* cloud : {"5", "0"}) {
                run.ui.run([&] {
                    a.TXTSEL.setText(type);
                    a.Text1.setText(hour);
                    a.Text5.setText(cloud);
                });
                faults.check(a, std::string(type) + " at " + hour + ", N " + cloud);
            }
        }
    }
    EXPECT_THAT(faults.seen, IsEmpty());
}

// The copy window with the words of the bulletin files the disk did not take (the longest: both
// files of a SYN & MET): they fit, and the bulletin below them.
TEST(CopyWindowLayout, TheWordsOfTheFilesNotWrittenFit) {
    testsupport::ScriptedRun run;
    archive::FrmPol* p = nullptr;
    run.ui.run([&] {
        p = &run.app.form<archive::FrmPol>();
        p->noteUnwritten("SYNOP.dat ، METAR.dat");
    });
    ASSERT_TRUE(p->LabUnwritten.visible());
    Faults faults;
    faults.check(*p, "two bulletin files not written");
    EXPECT_THAT(faults.seen, IsEmpty());
}

// The entry window switches frames, covers and boxes by report type, hour and station type.
TEST(EntryLayout, EveryReportTypeHourAndStationTypeIsLaidOutCleanly) {
    Faults faults;
    for (std::string_view station : {words::kStationType24h, words::kStationType12h}) {
        for (const char* type : kReportTypes) {
            testsupport::ScriptedRun run;
            auto& ui = run.ui;
            ui.run([&] { run.app.form<shell::frmAbout>().show(); });
            ui.click(run.app.form<shell::frmAbout>().cmdOK);
            ui.run([&] { run.app.form<archive::FrmDisplayKashf>().show(); });
            ui.click(run.app.form<archive::FrmDisplayKashf>().newW);
            ui.run([&] { run.app.form<shell::FrmOption>().Combo1.setText(std::string(station)); });
            auto& k = run.app.form<observation::FrmKashf>();
            // The synoptic types wait for the indicators.
            run.host.onNextModal([&](Form& w) {
                auto& f = dynamic_cast<pickers::FrmIRIX&>(w);
                ui.type(f.TXTIR, "1");
                ui.enter();
                ui.type("1");
                ui.enter();
            });
            ui.pick(k.Combo5, std::string(type));
            ASSERT_EQ(k.Combo5.text(), type);
            for (const char* hour : kHours) {
                ui.run([&] {
                    k.Text1.setText(hour);
                    k.txt1.setText(std::string(hour) + "30");
                });
                faults.check(k, std::string(station) + ", " + type + " at " + hour);
            }
        }
    }
    EXPECT_THAT(faults.seen, IsEmpty());
}

// The pickers write a description of the symbol under the mouse into a label of their
// own or into the tool tip: every description must fit.
TEST(PickerLayout, EveryDescriptionFitsItsLabel) {
    Faults faults;
    const WindowCase pickers[] = {
        {"FrmFeali", load<pickers::FrmFeali>},
        {"FrmGozashteh", load<pickers::FrmGozashteh>},
        {"Frmgozashteh1", load<pickers::Frmgozashteh1>},
        {"FrmGozashteh2", load<pickers::FrmGozashteh2>},
        {"FrmZamin", load<pickers::FrmZamin>},
        {"FrmBCO", load<pickers::FrmBCO>},
        {"FrmBCOY", load<pickers::FrmBCOY>},
        {"FrmBCOBCOY", load<pickers::FrmBCOBCOY>},
        {"FrmNTF", load<pickers::FrmNTF>},
    };
    for (const WindowCase& p : pickers) {
        testsupport::ScriptedRun run;
        Form* f = nullptr;
        // The pickers open over the entry window.
        run.ui.run([&] {
            run.app.form<observation::FrmKashf>().show();
            f = &p.open(run.app);
            f->show();
        });
        int hovered = 0;
        for (Control* c : f->controls()) {
            if ((c->kind() != Kind::Image && c->kind() != Kind::PictureBox) || !c->shown()) continue;
            run.ui.hover(*c);
            ++hovered;
            const std::string state = std::string(p.name) + ", mouse over " + layoutcheck::nameOf(*c);
            faults.check(*f, state);
            if (const ToolTip* tip = run.app.toolTip())
                for (std::string& fault : layoutcheck::toolTipFaults(*tip, 800, 600))
                    faults.seen.emplace(fault, state);
        }
        EXPECT_GT(hovered, 0) << p.name;
    }
    EXPECT_THAT(faults.seen, IsEmpty());
}

using layoutcheck::Heading;

// Captions that head a row of boxes, each run of words over its own box (a caption of a
// single box is left out: it may begin at the box's edge). The entry and archive windows
// share these rows, with the same names.
template <class W>
std::vector<Heading> sharedHeadings(const W& w) {
    return {
        {&w.Label47, {{"dndndn", &w.Text40}, {"dxdxdx", &w.Text39}}},
        {&w.Label4, {{"متوسط ديد افقي", &w.Text4}, {"ديد حداقل", &w.TxtVM}}},
        {&w.Label7, {{"مقدار كل ابر", &w.Text5}, {"ديد عمودي", &w.Text12}}},
        {&w.Label24,
         {{"مقدار تصحيح", &w.Text15},
          {"QFE", &w.Text18},
          {"QNH.hpa", &w.Text19},
          {"QNH.in", &w.Text20},
          {"QFF", &w.Text21},
          {"850 ارتفاع", &w.Text24}}},
    };
}

std::vector<Heading> archiveHeadings(const archive::FrmDisplayKashf& a) {
    std::vector<Heading> h = sharedHeadings(a);
    h.insert(h.end(),
             {
                 {&a.Label46, {{"ديد حداكثر", &a.Text26}, {"سمت ديد", &a.CMbMIN}}},
                 {&a.Label65, {{"TSR", &a.Text71}, {"DSR", &a.Text72}, {"RSR", &a.Text73}}},
                 {&a.Label106,
                  {{"T 12", &a.txtt12},
                   {"دماي خشك", &a.Text27},
                   {"دماي تر", &a.Text28},
                   {"درجه پيوست", &a.Text13},
                   {"فشار خوانده", &a.Text14},
                   {"نحوه", &a.Text38},
                   {"مقدار   تغييرات", &a.Text25}}},
                 {&a.Label30, {{"نقطه اشباع", &a.Text29}, {"فشار بخار", &a.Text30}, {"رطوبت  %", &a.Text31}}},
                 {&a.Label34,
                  {{"5", &a.Text32},
                   {"10", &a.Text33},
                   {"20", &a.Text34},
                   {"30", &a.Text35},
                   {"50", &a.Text36},
                   {"100", &a.Text37}}},
             });
    return h;
}

std::vector<Heading> entryHeadings(const observation::FrmKashf& k) {
    std::vector<Heading> h = sharedHeadings(k);
    h.insert(h.end(),
             {
                 {&k.Label65, {{"تابش كلي", &k.Text71}, {"تابش آسمان", &k.Text72}, {"تابش زمين", &k.Text73}}},
                 {&k.Label43, {{"Year", &k.TXTYEARmi}, {"Mount", &k.TXTMONTHMI}, {"Day", &k.TXTDAYmi}}},
                 {&k.Label101, {{"سال", &k.TXTYEARsh}, {"ماه", &k.TXTMONTHSH}, {"روز", &k.TXTDAYsh}}},
                 {&k.Label8, {{"مقـدار", &k.Text17}, {"نوع", &k.Combo6}, {"ارتفاع", &k.Text16}}},
                 {&k.Label12, {{"مقـدار", &k.Text23}, {"نوع", &k.Combo9}, {"ارتفاع", &k.Text22}}},
                 {&k.Label106,
                  {{"T12", &k.txtt12},
                   {"دماي خشك", &k.Text27},
                   {"دماي تر", &k.Text28},
                   {"درجه پيوست", &k.Text13},
                   {"فشار خوانده", &k.Text14}}},
                 {&k.Label17, {{"نحوه  تغييرات", &k.Text38}, {"مقدار تغييرات", &k.Text25}}},
                 {&k.Label30, {{"نقطه اشباع", &k.Text29}, {"فشار بخار", &k.Text30}, {"رطوبت %", &k.Text31}}},
                 {&k.Label55, {{"Tmax", &k.Text64}, {"Tmin", &k.Text63}}},
                 {&k.Label57, {{"mm", &k.Text66}, {"cc", &k.Text65}}},
             });
    const TextBox* soil[] = {&k.Text32, &k.Text33, &k.Text34, &k.Text35, &k.Text36, &k.Text37};
    for (int i = 0; i < 6; ++i) h.push_back({&k.LabDepth[i], {{k.LabDepth[i].caption(), soil[i]}}});
    return h;
}

TEST(Headings, EachCaptionStandsOverItsBoxes) {
    testsupport::ScriptedRun run;
    std::vector<std::string> faults;
    run.ui.run([&] {
        for (const Heading& h : archiveHeadings(run.app.form<archive::FrmDisplayKashf>()))
            for (std::string& f : layoutcheck::headingFaults(h)) faults.push_back("FrmDisplayKashf." + f);
        for (const Heading& h : entryHeadings(run.app.form<observation::FrmKashf>()))
            for (std::string& f : layoutcheck::headingFaults(h)) faults.push_back("FrmKashf." + f);
    });
    EXPECT_THAT(faults, IsEmpty());
}

// ---- what the observer reads: frames holding their content, pictures whole, messages
// whole, captions apart and over every box ----

using layoutcheck::Captioned;

// The boxes whose captions were missing once, each with its caption.
std::vector<Captioned> archiveCaptions(const archive::FrmDisplayKashf& a) {
    return {{&a.Text63, &a.Label55}, {&a.Text64, &a.Label56}, {&a.Text65, &a.Label57},
            {&a.Text66, &a.Label59}, {&a.Text67, &a.Label58}, {&a.Text68, &a.Label60},
            {&a.Text52, &a.Label61}, {&a.Text69, &a.Label62}, {&a.Text70, &a.Label63},
            {&a.Txt_NLC, &a.LabNLC}};
}

std::vector<Captioned> entryCaptions(const observation::FrmKashf& k) {
    return {{&k.Txt_NLC, &k.LabNLC}, {&k.Cmb_NLC, &k.LabNLC}, {&k.Text63, &k.Label55},
            {&k.Text64, &k.Label55}, {&k.Text65, &k.Label57}, {&k.Text66, &k.Label57},
            {&k.Text67, &k.Label58}, {&k.Text68, &k.Label60}, {&k.Text69, &k.Label62},
            {&k.Text70, &k.Label63}, {&k.txtmin, &k.Label42}, {&k.TXT_QNT, &k.Lab_QNT}};
}

// The pictures a pick puts into a window: WMO symbols and the figures of codes without one.
const std::vector<std::string> kSymbols = {"WeatherSymbol_", "PastWeather_"};

struct ShownFaults {
    std::map<std::string, std::string> seen;
    void check(const Form& f, const std::string& state) {
        for (const std::string& fault : layoutcheck::frameContentFaults(f, intendedFor(f.name())))
            seen.emplace(fault, state);
        for (const std::string& fault : layoutcheck::pictureFaults(f, kSymbols)) seen.emplace(fault, state);
        for (const std::string& fault : layoutcheck::captionRunFaults(f)) seen.emplace(fault, state);
    }
    void check(const std::vector<Captioned>& named, const std::string& state) {
        for (const std::string& fault : layoutcheck::captionFaults(named)) seen.emplace(fault, state);
    }
};

TEST_P(WindowLayout, ContentIsShownWholeAndCaptioned) {
    ShownFaults faults;
    faults.check(open(), "design");
    EXPECT_THAT(faults.seen, IsEmpty());
}

// A SYNOP of 06 UTC with every group, a METAR and a SPECI with every group they may carry.
const char* const kLongSynop =
    "11970 72806 10251 20102 38795 40123 57012 60001 70211 84530 333 10302 20181 31012 41120 "
    "55309 56999 59012 60005 80620 81635=";
const char* const kLongMetar =
    " 27015G25MPS 240V300 3000 1200NE +TSRA BR FEW010 SCT020CB BKN030 OVC080 25/10 Q1009 NOSIG=";
const char* const kLongSpeci =
    "121025Z 27015G25MPS 240V300 3000 1200NE +TSRA BR FEW010 SCT020CB BKN030 OVC080 25/10 Q1009 NOSIG=";

// The entry window of a new report of `type`, with indicators 1 and 1 where it asks for them.
observation::FrmKashf& entryOfType(testsupport::ScriptedRun& run, const char* type) {
    auto& ui = run.ui;
    ui.run([&] { run.app.form<shell::frmAbout>().show(); });
    ui.click(run.app.form<shell::frmAbout>().cmdOK);
    ui.run([&] { run.app.form<archive::FrmDisplayKashf>().show(); });
    ui.click(run.app.form<archive::FrmDisplayKashf>().newW);
    auto& k = run.app.form<observation::FrmKashf>();
    run.host.onNextModal([&](Form& w) {
        auto& f = dynamic_cast<pickers::FrmIRIX&>(w);
        ui.type(f.TXTIR, "1");
        ui.enter();
        ui.type("1");
        ui.enter();
    });
    ui.pick(k.Combo5, std::string(type));
    return k;
}

// The entry window in each report type, with a pick in every picture and the messages
// composed: everything shown whole.
TEST(EntryShown, PicksAndMessagesAreShownWholeInEveryReportType) {
    ShownFaults faults;
    std::vector<std::string> messages;
    for (const char* type : kReportTypes) {
        testsupport::ScriptedRun run;
        auto& ui = run.ui;
        auto& k = entryOfType(run, type);
        ui.run([&] {
            k.Image1.setPicture(pickers::symbolPicture(61));
            k.Image2.setPicture(pickers::pastWeatherPicture(2));
            k.Image9.setPicture(pickers::pastWeatherPicture(0));
            k.Image10.setPicture(pickers::symbolPicture(95));
            k.Image8.setPicture(pickers::symbolPicture(10));
            k.Image7.setPicture(pickers::symbolPicture(80));
            k.Image3.setPicture(pickers::groundPicture(false, 4));
            k.txtSYN.setText(kLongSynop);
            k.TXTMET.setText(kLongMetar);
            k.TXTSPE.setText(kLongSpeci);
        });
        for (const char* hour : {"06", "09"}) {
            ui.run([&] {
                k.Text1.setText(hour);
                k.txt1.setText(std::string(hour) + "30");
            });
            faults.check(k, std::string(type) + " at " + hour);
            faults.check(entryCaptions(k), std::string(type) + " at " + hour);
        }
        for (TextBox* box : {&k.txtSYN, &k.TXTMET, &k.TXTSPE})
            if (box->shown())
                for (std::string& fault : layoutcheck::messageFaults(*box)) messages.push_back(fault);
    }
    EXPECT_THAT(faults.seen, IsEmpty());
    EXPECT_THAT(messages, IsEmpty());
}

// The weather pictures of the Synop and Metar frames are buttons: each one shown has a
// border the size of its click target, and nothing else shown lies over it.
TEST(EntryShown, EveryWeatherPictureIsABorderedClickTarget) {
    std::map<std::string, std::string> seen;
    for (const char* type : kReportTypes) {
        testsupport::ScriptedRun run;
        auto& k = entryOfType(run, type);
        int shown = 0;
        for (Image* picture : {&k.Image1, &k.Image2, &k.Image9, &k.Image10, &k.Image8, &k.Image7}) {
            if (!picture->shown()) continue;
            ++shown;
            const std::string state = std::string(type) + ", " + picture->name();
            if (picture->borderStyle() != BorderStyle::FixedSingle) seen.emplace("no border", state);
            if (!picture->onClick) seen.emplace("no click", state);
            const auto at = platform::forms::layout::screenRectOf(*picture);
            for (const Control* other : k.controls()) {
                if (other == picture || other == picture->container() || !other->shown() ||
                    other->kind() == Kind::Line || other->kind() == Kind::Timer)
                    continue;
                const auto o = platform::forms::layout::screenRectOf(*other);
                if (o.left < at.right() && at.left < o.right() && o.top < at.bottom() &&
                    at.top < o.bottom() && other != picture->container())
                    seen.emplace(other->name() + " lies over it", state);
            }
        }
        EXPECT_GT(shown, 0) << type;
    }
    EXPECT_THAT(seen, IsEmpty());
}

TEST(ArchiveShown, ValuesAndMessagesAreShownWholeInEveryReportType) {
    testsupport::ScriptedRun run;
    auto& a = run.app.form<archive::FrmDisplayKashf>();
    ShownFaults faults;
    std::vector<std::string> messages;
    run.ui.run([&] {
        a.txtSYN.setText(kLongSynop);
        a.TXTMET.setText(kLongMetar);
        a.TXTSPE.setText(kLongSpeci);
    });
    for (const char* type : kReportTypes) {
        for (const char* hour : {"06", "09"}) {
            run.ui.run([&] {
                a.TXTSEL.setText(type);
                a.Text1.setText(hour);
                a.Text5.setText("5");
            });
            faults.check(a, std::string(type) + " at " + hour);
            faults.check(archiveCaptions(a), std::string(type) + " at " + hour);
            for (TextBox* box : {&a.txtSYN, &a.TXTMET, &a.TXTSPE})
                if (box->shown())
                    for (std::string& fault : layoutcheck::messageFaults(*box)) messages.push_back(fault);
        }
    }
    EXPECT_THAT(faults.seen, IsEmpty());
    EXPECT_THAT(messages, IsEmpty());
}

// The checks themselves, on a form made wrong on purpose.
class Uncaptioned : public Form {
public:
    explicit Uncaptioned(App& app) : Form(app, "Uncaptioned") {
        setBorderStyle(BorderStyle::None);
        move(0, 0, 6000, 4000);
        Frame1.setCaption("Outer");
        Frame1.move(100, 100, 3000, 1500);
        Frame2.setCaption("Inner");
        Frame2.setContainer(&Frame1);
        Frame2.move(100, 1000, 2000, 500);  // down to the outer frame's bottom line
        Image1.move(100, 2000, 300, 300);   // a 55-pixel picture in 20 pixels, not stretched
        Image1.setPicture("wmo/WeatherSymbol_WMO_StateOfGround_E_4");
        Image2.move(500, 2000, 900, 300);  // stretched out of its proportions
        Image2.setPicture("wmo/WeatherSymbol_WMO_PresentWeather_ww_61");
        Image2.setStretch(true);
        Label1.setCaption("Wind");
        Label1.move(100, 2500, 500, 255);
        Label1.setAlignment(Align::Right);
        Label2.setCaption("Gust");
        Label2.move(600, 2500, 500, 255);  // its word starts where Label1's ends
        Text1.move(100, 2800, 500, 315);   // under Label1
        Text2.move(3000, 2800, 500, 315);  // nothing near
        Text3.setMultiLine(true);
        Text3.move(100, 3300, 1500, 500);
        Text3.setText("11470 72806 10251 20102 38795 40123 57012 60001 70211 84530 333 10302=");
    }
    Frame Frame1{this, "Frame1"};
    Frame Frame2{this, "Frame2"};
    Image Image1{this, "Image1"};
    Image Image2{this, "Image2"};
    Label Label1{this, "Label1"};
    Label Label2{this, "Label2"};
    TextBox Text1{this, "Text1"};
    TextBox Text2{this, "Text2"};
    TextBox Text3{this, "Text3"};
};

TEST(LayoutCheck, FindsContentCutOrWithoutItsCaption) {
    testsupport::ScriptedRun run(false);
    auto& f = run.app.form<Uncaptioned>();
    using ::testing::ElementsAre;
    using ::testing::StartsWith;
    EXPECT_THAT(layoutcheck::frameContentFaults(f, {}),
                ElementsAre(StartsWith("Frame2 reaches over the border of Frame1")));
    EXPECT_THAT(layoutcheck::pictureFaults(f, kSymbols),
                ElementsAre(StartsWith("Image1 shows part of"), StartsWith("Image2 distorts")));
    EXPECT_THAT(layoutcheck::captionRunFaults(f),
                ElementsAre(StartsWith("Label1 \"Wind\" runs into Label2")));
    EXPECT_THAT(layoutcheck::captionFaults({{&f.Text1, &f.Label1}, {&f.Text2, &f.Label2}}),
                ElementsAre("Label2 stands away from Text2"));
    EXPECT_THAT(layoutcheck::messageFaults(f.Text3), ElementsAre(StartsWith("Text3 shows")));

    f.Frame2.setHeight(400);
    f.Image1.setStretch(true);
    f.Image2.setKeepProportions(true);
    f.Label2.setLeft(1000);
    f.Text3.move(100, 3300, 5000, 600);
    EXPECT_THAT(layoutcheck::frameContentFaults(f, {}), IsEmpty());
    EXPECT_THAT(layoutcheck::pictureFaults(f, kSymbols), IsEmpty());
    EXPECT_THAT(layoutcheck::captionRunFaults(f), IsEmpty());
    f.Text2.move(1000, 2800, 500, 315);  // under Label2
    EXPECT_THAT(layoutcheck::captionFaults({{&f.Text1, &f.Label1}, {&f.Text2, &f.Label2}}), IsEmpty());
    f.Label2.setVisible(false);
    EXPECT_THAT(layoutcheck::captionFaults({{&f.Text2, &f.Label2}}),
                ElementsAre("Text2 is shown without its caption Label2"));
    EXPECT_THAT(layoutcheck::messageFaults(f.Text3), IsEmpty());
}

// The check itself: a form made wrong on purpose.
class Crooked : public Form {
public:
    explicit Crooked(App& app) : Form(app, "Crooked") {
        setBorderStyle(BorderStyle::None);
        move(0, 0, 3000, 3000);
        Label1.setCaption("Wind");
        Label1.move(100, 100, 900, 255);
        Text1.move(800, 100, 900, 315);  // runs into Label1
        Frame1.setCaption("Clouds");
        Frame1.move(100, 600, 2000, 1000);
        Text2.setContainer(&Frame1);
        Text2.move(1500, 200, 900, 315);  // reaches past the frame's right edge
        Text3.setContainer(&Frame1);
        Text3.move(100, 200, 915, 315);  // shares its right border with Text4's left one
        Text4.setContainer(&Frame1);
        Text4.move(1000, 200, 500, 315);
        Label2.setCaption("A caption far too long for its little label");
        Label2.move(100, 2000, 600, 255);
        Label3.setCaption("Hidden");
        Label3.move(100, 2000, 600, 255);
        Label3.setVisible(false);  // over Label2, but not shown
    }
    Label Label1{this, "Label1"};
    TextBox Text1{this, "Text1"};
    Frame Frame1{this, "Frame1"};
    TextBox Text2{this, "Text2"};
    TextBox Text3{this, "Text3"};
    TextBox Text4{this, "Text4"};
    Label Label2{this, "Label2"};
    Label Label3{this, "Label3"};
};

TEST(LayoutCheck, FindsOverlapsControlsOutsideAndTextsTooLong) {
    testsupport::ScriptedRun run(false);
    auto& f = run.app.form<Crooked>();
    EXPECT_THAT(layoutcheck::geometryFaults(f, {}),
                ::testing::UnorderedElementsAre("Label1 overlaps Text1", "Text2 lies outside Frame1"));
    EXPECT_THAT(layoutcheck::geometryFaults(f, {{{"Text1", "Label1"}}, {}, {"Text2"}}), IsEmpty());
    // One pixel more and the shared border is an overlap.
    f.Text4.setLeft(985);
    EXPECT_THAT(layoutcheck::geometryFaults(f, {{{"Text1", "Label1"}}, {}, {"Text2"}}),
                ::testing::ElementsAre("Text3 overlaps Text4"));
    EXPECT_THAT(layoutcheck::geometryFaults(f, {{{"Text1", "Label1"}}, {"Text4"}, {"Text2"}}), IsEmpty());
    const auto texts = layoutcheck::textFaults(f);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_THAT(texts[0], ::testing::StartsWith("Label2 "));
}

// The disk's refusal of a report that the station's settings keep out (a part of their file, or of
// its log, the disk did not read at the start), as the save and the composers show it in the
// message dialog: whole in its box, whichever page failed.
TEST(MessageDialog, TheDisksRefusalOfAReportIsWholeInIt) {
    namespace m = platform::db::msg;
    testsupport::ScriptedRun run;
    const std::string station = run.programPath("\\Bank\\Station.mdb");
    for (const m::FailedPage page :
         {m::FailedPage::OfTheFile, m::FailedPage::First, m::FailedPage::OfTheLog}) {
        const std::string words = m::failingPage(station, m::Holds::Settings, page, m::ReportFate::NotStored);
        run.ui.run([&] { shell::ShowMessage(run.app, words); });
        EXPECT_THAT(layoutcheck::textFaults(run.app.form<shell::FrmERR>()), IsEmpty()) << words;
        run.ui.run([&] { run.app.unload<shell::FrmERR>(); });
    }
}

// A composer or the save pressed beneath an open picker names it: whole in the message dialog,
// whichever picker the entry window opened.
TEST(MessageDialog, ThePickerStillOpenIsWholeInIt) {
    testsupport::ScriptedRun run;
    std::vector<std::string> titles;
    run.ui.run([&] {
        App& a = run.app;
        for (const Form* f : std::initializer_list<const Form*>{
                 &a.form<pickers::FrmFeali>(), &a.form<pickers::FrmGozashteh>(),
                 &a.form<pickers::Frmgozashteh1>(), &a.form<pickers::FrmGozashteh2>(),
                 &a.form<pickers::FrmBCO>(), &a.form<pickers::FrmBCOY>(), &a.form<pickers::FrmBCOBCOY>(),
                 &a.form<pickers::FrmZamin>(), &a.form<pickers::FrmNTF>()})
            titles.push_back(f->caption());
    });
    for (const std::string& title : titles) {
        const std::string words = observation::msg::pickerStillOpen(title);
        run.ui.run([&] { shell::ShowMessage(run.app, words); });
        EXPECT_THAT(layoutcheck::textFaults(run.app.form<shell::FrmERR>()), IsEmpty()) << words;
        run.ui.run([&] { run.app.unload<shell::FrmERR>(); });
    }
}

// ---------------------------------------------------------------- windows on the screen

struct Screen {
    int width, height;
};
const Screen kScreens[] = {{800, 600}, {1024, 768}};

std::string screenName(const Screen& s) { return std::to_string(s.width) + " x " + std::to_string(s.height); }

// The program started on a screen of that size (a screen not 800 wide answers No to the
// display-mode question), a new report begun in the entry window.
observation::FrmKashf& startEntry(testsupport::ScriptedRun& run, const Screen& s) {
    run.host.setScreen(s.width, s.height);
    if (s.width != 800)
        run.host.onNextModal([&](Form& w) { run.ui.click(dynamic_cast<shell::FrmERR&>(w).CmdNo); });
    run.ui.run([&] { run.app.form<shell::frmAbout>().show(); });
    run.ui.click(run.app.form<shell::frmAbout>().cmdOK);
    run.ui.run([&] { run.app.form<archive::FrmDisplayKashf>().show(); });
    run.ui.click(run.app.form<archive::FrmDisplayKashf>().newW);
    return run.app.form<observation::FrmKashf>();
}

// Every shown window that is not wholly on the screen.
std::vector<std::string> offScreen(App& app, const Screen& s) {
    std::vector<std::string> faults;
    for (const Form* f : app.loadedForms())
        for (std::string& fault : layoutcheck::screenFaults(*f, s.width, s.height)) faults.push_back(fault);
    return faults;
}

TEST(ScreenFit, TheEntryWindowInEveryReportTypeLiesOnTheScreen) {
    std::map<std::string, std::string> seen;
    for (const Screen& s : kScreens) {
        for (const char* type : kReportTypes) {
            testsupport::ScriptedRun run;
            auto& k = startEntry(run, s);
            run.host.onNextModal([&](Form& w) {
                auto& f = dynamic_cast<pickers::FrmIRIX&>(w);
                EXPECT_THAT(layoutcheck::screenFaults(f, s.width, s.height), IsEmpty());
                run.ui.type(f.TXTIR, "1");
                run.ui.enter();
                run.ui.type("1");
                run.ui.enter();
            });
            run.ui.pick(k.Combo5, std::string(type));
            ASSERT_TRUE(k.visible());
            for (const std::string& fault : offScreen(run.app, s))
                seen.emplace(fault, screenName(s) + ", " + type);
        }
    }
    EXPECT_THAT(seen, IsEmpty());
}

// The entry window's picture a picker fills, by the picture's picker mode.
const Control* servedPicture(observation::FrmKashf& k, observation::Picker p, observation::PickerMode mode) {
    if (p == observation::Picker::Zamin) return &k.Image3;
    using M = observation::PickerMode;
    const std::map<M, const Control*> byMode = {
        {M::SynopWw, &k.Image1},     {M::W1, &k.Image2},          {M::W2, &k.Image9},
        {M::FirstMetar, &k.Image10}, {M::SecondMetar, &k.Image8}, {M::SecondMetarPlaceholder, &k.Image4},
        {M::RecentMetar, &k.Image7}};
    auto it = byMode.find(mode);
    return it == byMode.end() ? nullptr : it->second;
}

TEST(ScreenFit, EveryPickerOpensOnTheScreenInFrontOfTheEntryWindow) {
    using observation::Picker;
    using M = observation::PickerMode;
    struct Case {
        Picker picker;
        M mode;  // the picker mode of the picture clicked
    } const cases[] = {{Picker::Feali, M::SynopWw}, {Picker::Feali, M::FirstMetar},
                       {Picker::BCO, M::SynopWw},   {Picker::BCOY, M::FirstMetar},
                       {Picker::BCOBCOY, M::W1},    {Picker::Gozashteh, M::RecentMetar},
                       {Picker::Gozashteh1, M::W1}, {Picker::Gozashteh2, M::W2},
                       {Picker::Zamin, M::None},    {Picker::BCOBCOY, M::RecentMetar}};
    std::map<std::string, std::string> seen;
    for (const Screen& s : kScreens) {
        for (const Case& c : cases) {
            testsupport::ScriptedRun run;
            auto& k = startEntry(run, s);
            run.ui.run([&] {
                observation::members(k.app()).Imag = c.mode;
                observation::showPicker(run.app, c.picker);
            });
            const std::string state = screenName(s) + ", " + observation::pickerWindowName(c.picker) +
                                      " for mode " + std::to_string(static_cast<int>(c.mode));
            Form* picker = nullptr;
            for (Form* f : run.app.loadedForms())
                if (f->name() == observation::pickerWindowName(c.picker)) picker = f;
            ASSERT_NE(picker, nullptr) << state;
            EXPECT_TRUE(picker->visible()) << state;
            EXPECT_EQ(picker->owner(), &k) << state;
            for (const std::string& fault : offScreen(run.app, s)) seen.emplace(fault, state);
            // Beside the picture it fills: touching one of its sides (on the screen's whole
            // pixels), leaving it free, and the sky-state letters of the recent weather the
            // METAR's present weather as well.
            const Control* picture = servedPicture(k, c.picker, c.mode);
            ASSERT_NE(picture, nullptr) << state;
            auto at = platform::forms::layout::screenRectOf(*picture);
            const auto w = platform::forms::layout::rectOf(*picker);
            std::vector<const Control*> kept{picture};
            if (c.mode == M::RecentMetar && c.picker == Picker::BCOBCOY)
                kept = {picture, &k.Image10, &k.Image8};
            for (const Control* p : kept) {
                const auto r = platform::forms::layout::screenRectOf(*p);
                if (r.left < w.right() && w.left < r.right() && r.top < w.bottom() && w.top < r.bottom())
                    seen.emplace("covers " + p->name(), state);
                const int right = std::max(at.right(), r.right()), bottom = std::max(at.bottom(), r.bottom());
                at.left = std::min(at.left, r.left);
                at.top = std::min(at.top, r.top);
                at.width = right - at.left;
                at.height = bottom - at.top;
            }
            const bool alongSide = w.top < at.bottom() && at.top < w.bottom();
            const bool alongEdge = w.left < at.right() && at.left < w.right();
            auto near = [](int a, int b) { return std::abs(a - b) < platform::forms::layout::px(1); };
            if (!(alongSide && (near(w.left, at.right()) || near(w.right(), at.left))) &&
                !(alongEdge && (near(w.top, at.bottom()) || near(w.bottom(), at.top))))
                seen.emplace("stands away from " + kept.back()->name(), state);
        }
    }
    EXPECT_THAT(seen, IsEmpty());
}

// The tool tip of the symbol pickers: over any symbol, of the present weather and of the
// recent weather, it stands beside the symbol (touching one of its sides, off it), wholly
// on the screen, with its texts whole; it is no window of the program's.
TEST(ScreenFit, TheToolTipStandsBesideTheSymbolOnTheScreen) {
    using observation::Picker;
    using M = observation::PickerMode;
    struct Case {
        Picker picker;
        M mode;
    } const cases[] = {
        {Picker::Feali, M::SynopWw}, {Picker::Feali, M::FirstMetar}, {Picker::Gozashteh, M::RecentMetar}};
    std::map<std::string, std::string> seen;
    for (const Screen& s : kScreens) {
        for (const Case& c : cases) {
            testsupport::ScriptedRun run;
            auto& k = startEntry(run, s);
            run.ui.run([&] {
                observation::members(k.app()).Imag = c.mode;
                observation::showPicker(run.app, c.picker);
            });
            const std::vector<Form*> windows = run.app.loadedForms();
            Form* picker = nullptr;
            for (Form* f : windows)
                if (f->name() == observation::pickerWindowName(c.picker)) picker = f;
            ASSERT_NE(picker, nullptr);
            int hovered = 0;
            for (Control* symbol : picker->controls()) {
                if (symbol->kind() != Kind::PictureBox || !symbol->effectivelyEnabled()) continue;
                run.ui.hover(*symbol);
                const std::string state =
                    screenName(s) + ", " + picker->name() + ", over " + layoutcheck::nameOf(*symbol);
                const ToolTip* tip = run.app.toolTip();
                if (!tip) {
                    seen.emplace("no tool tip", state);
                    continue;
                }
                ++hovered;
                for (std::string& fault : layoutcheck::toolTipFaults(*tip, s.width, s.height))
                    seen.emplace(fault, state);
                const auto sym = platform::forms::layout::screenRectOf(*symbol);
                const int tipRight = tip->left + tip->width, tipBottom = tip->top + tip->height;
                const bool covers = sym.left < tipRight && tip->left < sym.right() && sym.top < tipBottom &&
                                    tip->top < sym.bottom();
                if (covers) seen.emplace("the tool tip covers the symbol under the pointer", state);
                const bool alongSide = tip->top < sym.bottom() && sym.top < tipBottom;
                const bool alongEdge = tip->left < sym.right() && sym.left < tipRight;
                const bool touches = (alongSide && (tip->left == sym.right() || tipRight == sym.left)) ||
                                     (alongEdge && (tip->top == sym.bottom() || tipBottom == sym.top));
                if (!touches)
                    seen.emplace("the tool tip stands away from the symbol under the pointer", state);
                if (run.app.loadedForms() != windows) seen.emplace("the tool tip opened a window", state);
                if (run.app.activeForm() != picker) seen.emplace("the tool tip took the activation", state);
            }
            EXPECT_GT(hovered, 9) << screenName(s) << ", " << picker->name();
            run.ui.hover(*picker);
            EXPECT_EQ(run.app.toolTip(), nullptr) << "over the picker's background";
        }
    }
    EXPECT_THAT(seen, IsEmpty());
}

// The check itself: a window placed for another screen.
TEST(ScreenFit, FindsAWindowPastTheScreen) {
    testsupport::ScriptedRun run(false);
    auto& f = run.app.form<Crooked>();
    run.ui.run([&] { f.show(); });
    f.move(-30, 285, 12000, 9000);
    EXPECT_THAT(layoutcheck::screenFaults(f, 800, 600),
                ::testing::ElementsAre("Crooked passes the left of 800 x 600 by 2 px",
                                       "Crooked passes the bottom of 800 x 600 by 19 px"));
    f.move(0, 0);
    EXPECT_THAT(layoutcheck::screenFaults(f, 800, 600), IsEmpty());
}

}  // namespace
