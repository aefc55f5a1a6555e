// The entry window opened for a pending report: loading, activation, report-type modes,
// the hour, the header gate, the minute time, the date, the file names, the save gate,
// the picker openers and the main page.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "EntryFrameFixture.h"
#include "compose/messages_synop.h"
#include "observation/messages_clouds.h"
#include "observation/messages_header.h"
#include "platform/forms/messages.h"

namespace entrytest {
namespace {

constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kLightOrange = rgb(255, 192, 128);

// ---------------------------------------------------------------- loading and activation

TEST_F(EntryFrame, LoadingFillsTodayInBothCalendarsAndTheStationLine) {
    FrmKashf& f = open({2024, 3, 15, 11, 50, 0});
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.Combo5.text(), "METAR    ");
    EXPECT_EQ(f.TXTYEARmi.text(), "2024");
    EXPECT_EQ(f.TXTMONTHMI.text(), "03");
    EXPECT_EQ(f.TXTDAYmi.text(), "15");
    EXPECT_EQ(f.TXTYEARsh.text(), "1402");
    EXPECT_EQ(f.TXTMONTHSH.text(), "12");
    EXPECT_EQ(f.TXTDAYsh.text(), "25");
    EXPECT_EQ(f.TXTYYMMDDTT.text(), "240315");
    EXPECT_EQ(f.Text1.text(), "");
    auto& opt = station();
    EXPECT_EQ(f.Text44.text(), opt.Text1.text() + "  " + opt.TXTCOD.text() + "  " + opt.NUMCOD.text());
    EXPECT_FALSE(opt.TXTCOD.text().empty());
    // The initial layout stays until a type is picked.
    EXPECT_TRUE(f.Command4.enabled());
    EXPECT_FALSE(f.Cmdsynop.enabled());
    EXPECT_FALSE(f.ZAKHIREH.enabled());
}

TEST_F(EntryFrame, LeapDayAndSmallSolarPartsAreShownPadded) {
    FrmKashf& f = open({2028, 2, 29, 6, 0, 0});
    EXPECT_EQ(f.TXTYEARsh.text(), "1406");
    EXPECT_EQ(f.TXTMONTHSH.text(), "12");
    EXPECT_EQ(f.TXTDAYsh.text(), "10");
    // The main window's activation loads the window again at once, with the clock's date.
    host.setNow({2024, 4, 21, 6, 0, 0});
    ui.run([&] { app.unload<FrmKashf>(); });
    FrmKashf& g = k();
    EXPECT_EQ(g.TXTMONTHSH.text(), "02");
    EXPECT_EQ(g.TXTDAYsh.text(), "02");
}

TEST_F(EntryFrame, PlacedFromTheScreenSizeAndTheMainWindow) {
    open();
    struct Case {
        const char* resolution;
        int left, top;
    } cases[] = {{"800 * 600", 0, 0}, {"1024 * 768", 1680, 1260}};
    for (const Case& c : cases) {
        ui.run([&] {
            mainWindow().TxtResolution.setText(c.resolution);
            mainWindow().move(mainWindow().left(), mainWindow().top(), 12000, 9000);
            app.unload<FrmKashf>();
        });
        FrmKashf& f = k();
        EXPECT_EQ(f.left(), c.left) << c.resolution;
        EXPECT_EQ(f.top(), c.top) << c.resolution;
    }
}

TEST_F(EntryFrame, BarographCoverFollowsTheStationSetting) {
    open();
    for (auto [setting, shown] :
         {std::pair{"1", true}, std::pair{"01", true}, std::pair{"", false}, std::pair{"0", false}}) {
        ui.run([&] {
            station().txtPnegar.setText(setting);
            app.unload<FrmKashf>();
        });
        EXPECT_EQ(k().Frameh5.visible(), shown) << setting;
    }
}

TEST_F(EntryFrame, ActivationKeepsATypedDateAndTheHumidityMode) {
    FrmKashf& f = open();
    ui.type(f.TXTDAYmi, "");
    ui.run([&] {
        f.TXTDAYmi.setText("14");
        f.TXTDAYsh.setText("24");
    });
    members().VAR_INVERS = 1;
    // A message shown and closed: deactivation, then activation.
    ui.run([&] { shell::ShowMessage(app, "x"); });
    EXPECT_EQ(members().VAR_INVERS, 1);
    closeMessage();
    EXPECT_EQ(members().VAR_INVERS, 1);
    EXPECT_TRUE(app.activeForm() == &f);
    EXPECT_EQ(f.TXTDAYmi.text(), "14");
    EXPECT_EQ(f.TXTDAYsh.text(), "24");
    // Boxes left empty get the clock's date again.
    ui.run([&] {
        for (TextBox* b : {&f.TXTYEARmi, &f.TXTMONTHMI, &f.TXTDAYmi}) b->setText("");
        shell::ShowMessage(app, "x");
    });
    closeMessage();
    EXPECT_EQ(f.TXTDAYmi.text(), "15");
    EXPECT_EQ(f.TXTDAYsh.text(), "25");
}

TEST_F(EntryFrame, ANewObservationStartsWithoutTheHumidityMode) {
    open();
    members().VAR_INVERS = 1;
    ui.click(k().Image13);  // abandoned through the main page
    ui.run([&] { app.form<archive::FrmDisplayKashf>().show(); });
    ui.click(app.form<archive::FrmDisplayKashf>().newW);
    EXPECT_EQ(members().VAR_INVERS, 0);
}

TEST_F(EntryFrame, EditButtonEmptiesTheReadings) {
    FrmKashf& f = open();
    ui.run([&] {
        for (TextBox* b : {&f.Text27, &f.Text28, &f.Text13, &f.Text14, &f.Text41}) b->setText("12.5");
        f.Text28.setLocked(true);
    });
    closeMessage();  // the pressure these readings give is refused, and its box emptied
    members().VAR_INVERS = 1;
    // The empty barometer left by a press elsewhere is asked for, and the press goes no further
    // (the observer reads the notice); pressed again, the button takes his press.
    ASSERT_EQ(ui.focused(), &f.Text14);
    ui.click(f.Command1);
    EXPECT_EQ(dialogText(), compose::msg::boxToCheck(compose::msg::kBoxBarometer));
    EXPECT_EQ(f.Text27.text(), "12.5");
    closeMessage();
    ui.click(f.Command1);
    EXPECT_EQ(dialogText(), "");
    for (TextBox* b : {&f.Text27, &f.Text28, &f.Text13, &f.Text14, &f.Text41})
        EXPECT_EQ(b->text(), "") << b->name();
    EXPECT_FALSE(f.Text28.locked());
    EXPECT_EQ(members().VAR_INVERS, 0);
    EXPECT_EQ(ui.focused(), &f.Text27);
}

TEST_F(EntryFrame, HoverColours) {
    FrmKashf& f = open();
    ui.hover(f.Command5);
    EXPECT_EQ(f.Command5.backColor(), rgb(128, 255, 128));
    EXPECT_EQ(f.Command4.backColor(), rgb(224, 224, 224));
    ui.hover(f.Command1);
    EXPECT_EQ(f.Shape2.fillColor(), kGreen);
    ui.hover(f.Image12);
    EXPECT_TRUE(f.Image13.visible());
    EXPECT_FALSE(f.Image12.visible());
    ui.hover(f);
    EXPECT_EQ(f.Command5.backColor(), rgb(224, 224, 224));
    EXPECT_EQ(f.Shape2.fillColor(), rgb(192, 192, 192));
    EXPECT_TRUE(f.Image12.visible());
    EXPECT_FALSE(f.Image13.visible());
}

// ---------------------------------------------------------------- report types

struct ModeCase {
    const char* type;
    std::vector<std::string> shown, hidden, enabled, disabled, locked, unlocked;
    std::vector<std::string> codeShown, codeHidden;
    bool indicatorWindow;
    const char* focus;
    bool t12Readable;
};

class ReportTypeModes : public EntryFrame, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ReportTypeModes, ControlsOfTheType) {
    const ModeCase& c = GetParam();
    FrmKashf& f = open();
    pickType(c.type);
    auto control = [&](const std::string& n) {
        Control* x = f.findControl(n);
        EXPECT_NE(x, nullptr) << n;
        return x;
    };
    for (const auto& n : c.shown) EXPECT_TRUE(control(n)->visible()) << n;
    for (const auto& n : c.hidden) EXPECT_FALSE(control(n)->visible()) << n;
    for (const auto& n : c.enabled) EXPECT_TRUE(control(n)->enabled()) << n;
    for (const auto& n : c.disabled) EXPECT_FALSE(control(n)->enabled()) << n;
    for (const auto& n : c.locked) EXPECT_TRUE(dynamic_cast<TextControl*>(control(n))->locked()) << n;
    for (const auto& n : c.unlocked) EXPECT_FALSE(dynamic_cast<TextControl*>(control(n))->locked()) << n;
    for (const auto& n : c.codeShown) EXPECT_TRUE(code().findControl(n)->visible()) << n;
    for (const auto& n : c.codeHidden) EXPECT_FALSE(code().findControl(n)->visible()) << n;
    const auto windows = host.windowsShown();
    EXPECT_EQ(std::count(windows.begin(), windows.end(), "FrmIRIX"), c.indicatorWindow ? 1 : 0);
    EXPECT_EQ(ui.focused(), control(c.focus));
    EXPECT_EQ(f.txtt12.foreColor(), c.t12Readable ? colors::WindowText : colors::White);
    EXPECT_TRUE(host.messages().empty());
}

const std::vector<std::string> kMetarOnly = {"Text39", "Text40",   "Text19", "Text20",
                                             "Text26", "TXTGUSTY", "CMbMAX", "CMbMIN"};
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    EntryFrame, ReportTypeModes,
    ::testing::Values(ModeCase{"SYNOP    ",
                               {"TXTMET", "Label17", "Text38", "Text25", "Text1", "Frame17", "Frame6",
                                "Frame15", "Framesyn1", "Framesyn2", "Framesyn3", "Command4", "Command8",
                                "Frame16", "txtmin", "TXT_QNT", "Lab_QNT"},
                               {"TXTSPE", "txt1", "Frame12", "Txt_NLC", "Cmb_NLC"},
                               {"Text48", "Cmdsynop"},
                               {"Command4", "Command8"},
                               kMetarOnly + std::vector<std::string>{"Text48"},
                               {"Text38", "Text25"},
                               {"Frame7"},
                               {"Frame1", "Frame2"},
                               true,
                               "Text1",
                               true},
                      ModeCase{"SYN & MET",
                               {"TXTMET", "Text38", "Text1", "Frame12", "Frame17", "Frame6", "Frame15",
                                "Command4", "Command8", "Frame16", "Txt_NLC", "Cmb_NLC", "TXT_QNT"},
                               {"TXTSPE", "txt1", "Framesyn1", "Framesyn2", "Framesyn3"},
                               {"Text48", "Cmdsynop", "Command4"},
                               {"Command8"},
                               {},
                               kMetarOnly + std::vector<std::string>{"Text38", "Text25"},
                               {"Frame7", "Frame1"},
                               {"Frame2"},
                               true,
                               "Text1",
                               true},
                      ModeCase{"METAR    ",
                               {"TXTMET", "Text1", "Frame12", "Command4", "Command8", "Txt_NLC", "Cmb_NLC"},
                               {"TXTSPE", "txt1", "Label17", "Text38", "Text25", "Frame17", "Frame6",
                                "Frame15", "Frame5", "Frame8", "Frame9", "Frame10", "Framesyn1", "Frame16",
                                "Label42", "txtmin", "TXT_QNT", "Lab_QNT"},
                               {"Command4"},
                               {"Text48", "Cmdsynop", "Command8"},
                               {"Text48"},
                               kMetarOnly,
                               {"Frame1"},
                               {"Frame7", "Frame2"},
                               false,
                               "Text1",
                               false},
                      ModeCase{"METAR(30')",
                               {"TXTMET", "txt1", "Frame12", "Command4"},
                               {"Text1", "TXTSPE", "Frame17", "Frame6", "Frame16", "TXT_QNT"},
                               {"Command4"},
                               {"Text48", "Cmdsynop", "Command8"},
                               {"Text48"},
                               kMetarOnly,
                               {"Frame1"},
                               {"Frame7", "Frame2"},
                               false,
                               "txt1",
                               false},
                      ModeCase{"SPECI    ",
                               {"TXTSPE", "txt1", "Frame12", "Command8", "Txt_NLC"},
                               {"TXTMET", "Text1", "Command4", "Txttimesun", "Txttond", "Txtmaxwind",
                                "Frame17", "Frame6", "Frame16", "Framesyn1"},
                               {"Command8"},
                               {"Text48", "Cmdsynop", "Command4"},
                               {"Text48"},
                               kMetarOnly,
                               {"Frame2"},
                               {"Frame7", "Frame1"},
                               false,
                               "txt1",
                               false}),
    [](const auto& info) {
        std::string n = info.param.type;
        std::erase_if(n, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return n;
    });

TEST_F(EntryFrame, TypingIntoTheReportTypeWipesIt) {
    FrmKashf& f = open();
    ui.selectAll(f.Combo5);
    ui.type(f.Combo5, "S");
    EXPECT_EQ(f.Combo5.text(), "");
    EXPECT_EQ(ui.focused(), &f.Combo5);
    ui.type("Y");
    EXPECT_EQ(f.Combo5.text(), "");
}

TEST_F(EntryFrame, CoversComeAfterTheIndicatorWindowCloses) {
    FrmKashf& f = open();
    bool coverDuringWindow = true;
    host.onNextModal([&](Form& w) {
        coverDuringWindow = f.Framesyn1.visible();
        auto& irix = dynamic_cast<pickers::FrmIRIX&>(w);
        ui.type(irix.TXTIR, "2");
        ui.enter();
        ui.type("1");
        ui.enter();
    });
    ui.pick(f.Combo5, "SYNOP    ");
    EXPECT_FALSE(coverDuringWindow);
    EXPECT_TRUE(f.Framesyn1.visible());
    EXPECT_EQ(f.Text48.text(), "21");
    ASSERT_FALSE(host.shown().empty());
    EXPECT_EQ(host.shown().front().kind, Shown::ModalWindow);
    // Picked again: the switch and the window once more.
    pickType("SYNOP    ");
    EXPECT_EQ(host.windowsShown().size(), 2u);
}

TEST_F(EntryFrame, AnErrorInTheModeSwitchIsReportedAndNothingIsLost) {
    FrmKashf& f = open();
    ui.run([&] { f.Text27.setText("21.4"); });
    // Nobody acts in the indicator window: the switch fails.
    ui.pick(f.Combo5, "SYNOP    ");
    EXPECT_EQ(dialogText(), observation::msg::kRestartComputer);
    EXPECT_FALSE(app.ended());
    EXPECT_EQ(f.Text27.text(), "21.4");
    EXPECT_TRUE(app.isLoaded<FrmKashf>());
}

// ---------------------------------------------------------------- hour

TEST_F(EntryFrame, HourFilterAsTyped) {
    FrmKashf& f = open();
    pickType("METAR    ");
    struct Case {
        const char* keys;
        const char* box;
        bool refused;
    } cases[] = {{"24", "00", false}, {"25", "", true},  {"30", "", true},
                 {"99", "", true},    {"7", "7", false}, {"a", "", true},
                 {" ", "", true},     {"1a", "", true},  {"10", "10", false}};
    for (const Case& c : cases) {
        ui.run([&] { f.Text1.setText(""); });
        ui.focus(f.Text1);
        ui.type(c.keys);
        EXPECT_EQ(f.Text1.text(), c.box) << c.keys;
        EXPECT_EQ(dialogText(), c.refused ? observation::msg::kCheckTime : "") << c.keys;
        if (c.refused) {
            EXPECT_EQ(f.activeControl(), &f.Text1);
            closeMessage();
        }
    }
    EXPECT_EQ(code().Text87.text(), "90950");
    typeHour("");
    ui.run([&] { f.Text1.setText(""); });
    ui.focus(f.Text1);
    ui.type("24");
    EXPECT_EQ(code().Text87.text(), "92350");
    EXPECT_EQ(f.TXTYYMMDDTT.text(), "24031500");
    EXPECT_TRUE(f.Frame6.visible());
    EXPECT_EQ(f.Labrain.caption(), "21-00");
}

TEST_F(EntryFrame, HourFramesAtA24HourStation) {
    FrmKashf& f = open();
    pickType("SYNOP    ");
    ui.focus(f.Text1);
    ui.type("18");
    EXPECT_TRUE(f.Frame10.visible());
    EXPECT_TRUE(f.Txttimesun.visible());
    EXPECT_FALSE(f.Frameh1.visible());
    EXPECT_TRUE(f.Cmdsynop.visible());
    // 18 turned into 15: the sunshine box stays, the soil frame and its hour appear.
    ui.select(f.Text1, 1, 1);
    ui.type("5");
    EXPECT_TRUE(f.Txttimesun.visible());
    EXPECT_TRUE(f.Frame5.visible());
    EXPECT_TRUE(code().Frame12.visible());
    EXPECT_EQ(f.Label33.caption(), "15");
    EXPECT_EQ(code().Labutc.caption(), "15");
    EXPECT_EQ(f.Text59.backColor(), kLightOrange);
    EXPECT_TRUE(f.Text24.locked());
    // Deleting the hour leaves the frames, the key and 9GGgg.
    ui.selectAll(f.Text1);
    ui.press(keys::Delete);
    EXPECT_EQ(f.Text1.text(), "");
    EXPECT_TRUE(f.Frame5.visible());
    EXPECT_EQ(code().Text87.text(), "91450");
    EXPECT_EQ(f.TXTYYMMDDTT.text(), "24031515");
    // A main hour enables the 850 hPa box and keeps its lock.
    ui.type("12");
    EXPECT_TRUE(f.Text24.enabled());
    EXPECT_TRUE(f.Text24.locked());
    ui.run([&] { f.Text1.setText(""); });
    ui.type("21");
    EXPECT_TRUE(f.Txttond.visible());
    EXPECT_TRUE(f.Txtmaxwind.visible());
    EXPECT_FALSE(f.Frame5.visible());
    EXPECT_FALSE(f.Txttimesun.visible());
}

TEST_F(EntryFrame, TwelveHourStationAtItsReducedHours) {
    FrmKashf& f = open();
    setStationType(words::kStationType12h);
    pickType("SYN & MET");
    ASSERT_TRUE(f.Frame17.visible());
    ui.focus(f.Text1);
    ui.type("1");
    EXPECT_TRUE(f.Cmdsynop.visible());
    EXPECT_FALSE(f.cmdsynop1218.visible());
    ui.type("8");
    for (Frame* p : {&f.Frameh1, &f.Frameh2, &f.Frameh3, &f.Frameh4}) EXPECT_TRUE(p->visible()) << p->name();
    EXPECT_TRUE(f.cmdsynop1218.visible());
    EXPECT_FALSE(f.Cmdsynop.visible());
    // The covered boxes are out of view and out of reach; the dry bulb is not covered.
    // So are the captions of those boxes: wind, visibility, cloud and tendency.
    for (Control* c : std::vector<Control*>{&f.Frame1, &f.Frame6, &f.Frame17, &f.Frame12, &f.Text2, &f.Text3,
                                            &f.Text5, &f.Text28, &f.Text14, &f.txtt12, &f.Label2, &f.Label3,
                                            &f.Label4, &f.Label7, &f.Label17})
        EXPECT_FALSE(c->shown()) << c->name();
    EXPECT_TRUE(f.Text27.shown());
    EXPECT_TRUE(f.Label106.shown());
    // Back to 15: the boxes come back as the hour left them.
    ui.select(f.Text1, 1, 1);
    ui.type("5");
    EXPECT_FALSE(f.Frameh1.visible());
    EXPECT_TRUE(f.Cmdsynop.visible());
    for (Control* c : std::vector<Control*>{&f.Frame1, &f.Frame6, &f.Frame17, &f.Frame12, &f.Text2, &f.Text5,
                                            &f.Label2, &f.Label7, &f.Label17})
        EXPECT_TRUE(c->shown()) << c->name();
    // 21, Enter: to the dry bulb, and the combined report becomes a SYNOP.
    ui.run([&] { f.Text1.setText(""); });
    mainWindow().txtutcpast.setText("18");  // the dry bulb wants the hour after the last stored one
    ui.type("21");
    ui.enter();
    EXPECT_EQ(ui.focused(), &f.Text27);
    EXPECT_EQ(f.Combo5.text(), "SYNOP    ");
    EXPECT_FALSE(f.Command4.enabled());
}

// A day hour typed through the night hour "0" shows what that day hour shows.
TEST_F(EntryFrame, TwelveHourStationDayHourTypedThroughMidnight) {
    FrmKashf& f = open();
    setStationType(words::kStationType12h);
    pickType("SYNOP    ");
    struct Case {
        const char* hour;
        Frame* frame;  // the frame of this hour
    } cases[] = {{"03", &f.Frame15}, {"06", &f.Frame8}, {"06", &f.Frame6}, {"09", &f.Frame6}};
    for (const Case& c : cases) {
        ui.run([&] { f.Text1.setText(""); });
        ui.focus(f.Text1);
        ui.type(c.hour);
        EXPECT_FALSE(f.Frameh1.visible()) << c.hour;
        EXPECT_TRUE(c.frame->shown()) << c.hour << " " << c.frame->name();
    }
    ui.run([&] { f.Text1.setText(""); });
    ui.type("03");
    ui.click(f.Text59);
    EXPECT_EQ(ui.focused(), &f.Text59);
}

// The save stores the precipitation of the station type's box alone: a click into the
// frame must find that box, not the other one on the same spot.
class PrecipitationBox : public EntryFrame, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(StationType, PrecipitationBox, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "TwelveHour" : "TwentyFourHour"; });

TEST_P(PrecipitationBox, HourShowsTheBoxOfTheStationType) {
    const bool twelveHour = GetParam();
    FrmKashf& f = open();
    setStationType(twelveHour ? words::kStationType12h : words::kStationType24h);
    pickType("SYNOP    ");
    ui.focus(f.Text1);
    ui.type("06");
    TextBox& rain = twelveHour ? f.Text42 : f.Text50;
    TextBox& other = twelveHour ? f.Text50 : f.Text42;
    EXPECT_TRUE(rain.shown());
    EXPECT_FALSE(other.visible());
    ui.click(rain);
    EXPECT_EQ(ui.focused(), &rain);
}

TEST_F(EntryFrame, LeavingAnEmptyHourBoxKeepsTheReportType) {
    FrmKashf& f = open();
    setStationType(words::kStationType12h);
    pickType("SYN & MET");
    ui.focus(f.Text1);
    ui.focus(f.Text27);
    EXPECT_EQ(f.Combo5.text(), "SYN & MET");
    EXPECT_TRUE(f.Command4.enabled());
    closeMessage();  // nothing stored three hours back
    ui.focus(f.Text1);
    ui.type("0");
    mainWindow().txtutcpast.setText("21");  // the dry bulb wants the hour after the last stored one
    ui.focus(f.Text74);
    EXPECT_EQ(f.Combo5.text(), "SYNOP    ");
    EXPECT_EQ(ui.focused(), &f.Text27);
}

TEST_F(EntryFrame, EnterInTheHourBoxNeedsAStationType) {
    FrmKashf& f = open();
    pickType("METAR    ");
    setStationType("");
    typeHour("07");
    ui.enter();
    EXPECT_EQ(ui.focused(), &f.Text1);
    setStationType(words::kStationType24h);
    ui.enter();
    EXPECT_EQ(ui.focused(), &f.Text2);
}

TEST_F(EntryFrame, HourBoxRemindsOfTypeAndIndicators) {
    FrmKashf& f = open();
    ui.run([&] { f.Combo5.setText(""); });
    ui.focus(f.Text1);
    EXPECT_EQ(dialogText(), observation::msg::kChooseReportType);
    closeMessage();
    EXPECT_EQ(ui.focused(), &f.Combo5);
    ui.run([&] { f.Combo5.setText("SYNOP    "); });
    ui.focus(f.Text1);
    EXPECT_EQ(dialogText(), observation::msg::kEnterIrix);
    closeMessage();
    EXPECT_EQ(ui.focused(), &f.Combo5);
}

// ---------------------------------------------------------------- header gate

struct GateCase {
    const char* type;
    const char* hour;
    const char* minute;
    const char* last;
    const char* message;   // "" when it passes
    const char* focus;     // a time not typed yet is asked for, and the observer goes on
    const char* expected;  // the hour in the dialog's box
};

class HeaderGate : public EntryFrame, public ::testing::WithParamInterface<GateCase> {};

TEST_P(HeaderGate, Refusals) {
    const GateCase& c = GetParam();
    FrmKashf& f = open();
    pickType(c.type, "2", "1");
    setLastSynopticHour(c.last);
    ui.run([&] {
        f.Text1.setText(c.hour);
        f.txt1.setText(c.minute);
    });
    closeMessage();
    host.clearLog();
    ui.focus(f.Text2);
    EXPECT_EQ(dialogText(), c.message);
    if (*c.expected) {
        EXPECT_TRUE(app.form<shell::FrmERR>().Text1.visible());
        EXPECT_EQ(app.form<shell::FrmERR>().Text1.text(), c.expected);
    }
    closeMessage();
    EXPECT_EQ(ui.focused(), f.findControl(c.focus));
    // A refused hour stays as typed, selected: the observer sees it, and types over it.
    if (*c.message && std::string(c.focus) == "Text1") {
        EXPECT_EQ(f.Text1.text(), c.hour);
        EXPECT_EQ(f.Text1.selText(), c.hour);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EntryFrame, HeaderGate,
    ::testing::Values(
        GateCase{"SYNOP    ", "03", "", "00", "", "Text2", ""},
        GateCase{"SYNOP    ", "03", "", "03", observation::msg::kEnterWeatherOfHour, "Text1", "6"},
        GateCase{"SYNOP    ", "03", "", "21", observation::msg::kEnterWeatherOfHour, "Text1", "00"},
        GateCase{"SYNOP    ", "00", "", "21", "", "Text2", ""},
        GateCase{"SYNOP    ", "03", "", "", "", "Text2", ""},
        GateCase{"SYNOP    ", "", "", "00", observation::msg::kEnterTime, "Text2", ""},
        GateCase{"SYN & MET", "04", "", "00", observation::msg::kCheckTimeOrType, "Text1", ""},
        GateCase{"METAR    ", "06", "", "00", observation::msg::kCheckTimeOrType, "Text1", ""},
        GateCase{"METAR    ", "07", "", "00", "", "Text2", ""},
        GateCase{"METAR    ", "", "", "00", observation::msg::kEnterTime, "Text2", ""},
        GateCase{"SPECI    ", "", "", "00", observation::msg::kEnterTime, "Text2", ""},
        GateCase{"METAR(30')", "", "", "00", observation::msg::kEnterTime, "Text2", ""},
        GateCase{"SPECI    ", "", "0745", "00", "", "Text2", ""}));

TEST_F(EntryFrame, GatePadsAOneDigitHour) {
    FrmKashf& f = open();
    pickType("SYNOP    ", "2", "1");
    setLastSynopticHour("03");
    typeHour("6");
    ui.focus(f.Text2);
    EXPECT_EQ(dialogText(), "");
    EXPECT_EQ(f.Text1.text(), "06");
    EXPECT_EQ(f.TXTYYMMDDTT.text(), "24031506");
    EXPECT_TRUE(f.Frame8.visible());
    EXPECT_EQ(f.Text2.backColor(), kGreen);
}

TEST_F(EntryFrame, GateAsksForNewIndicatorsWhenIrDoesNotFitTheHour) {
    FrmKashf& f = open();
    pickType("SYNOP    ", "4", "1");
    setLastSynopticHour("09");
    typeHour("12");
    host.clearLog();
    answerIndicators("2", "1");
    ui.focus(f.Text2);
    EXPECT_EQ(host.messages(), std::vector<std::string>{observation::msg::kIrNotAccepted});
    EXPECT_EQ(host.windowsShown(), std::vector<std::string>{"FrmIRIX"});
    EXPECT_EQ(f.Text48.text(), "21");
    EXPECT_EQ(f.Text1.text(), "12");
    // The gate went on with the new indicators: passed, in the wind box.
    EXPECT_EQ(ui.focused(), &f.Text2);
    EXPECT_EQ(dialogText(), "");
}

// Told why before the window opens; afterwards the gate goes on with the hour as typed and
// the new indicators, and asks again while they still do not fit it.
TEST_F(EntryFrame, GateAsksAgainForIrOneAtAnIntermediateHour) {
    FrmKashf& g = open();
    pickType("SYNOP    ", "1", "1");
    setLastSynopticHour("12");
    typeHour("15");
    host.clearLog();
    answerIndicators("1", "1");  // the same again
    answerIndicators("2", "1");
    ui.focus(g.Text2);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(host.windowsShown(), (std::vector<std::string>{"FrmIRIX", "FrmIRIX"}));
    EXPECT_EQ(host.messages(), (std::vector<std::string>{observation::msg::kCheckIrWithTime,
                                                         observation::msg::kCheckIrWithTime}));
    EXPECT_EQ(g.Text1.text(), "15");
    EXPECT_EQ(g.Text48.text(), "21");
    EXPECT_EQ(ui.focused(), &g.Text2);
    EXPECT_EQ(dialogText(), "");
}

// The first 06 report of a new station, typed on at speed: the sequence refusal keeps the
// hour selected; the figures typed on the notice are taken by no box, and once it is read
// and answered the hour typed replaces the refused one; after the indicator window the gate
// goes on with that hour, and nothing is asked twice.
TEST_F(EntryFrame, FirstMorningReportOfANewStation) {
    FrmKashf& f = open();
    pickType("SYNOP    ", "1", "1");
    setLastSynopticHour("");
    host.clearLog();
    typeHour("06\n");
    EXPECT_EQ(dialogText(), observation::msg::kEnterWeatherOfHour);
    EXPECT_EQ(app.form<shell::FrmERR>().Text1.text(), "3");
    EXPECT_EQ(f.activeControl(), &f.Text1);
    EXPECT_EQ(f.Text1.selText(), "06");
    ui.type("03\n");
    EXPECT_EQ(f.Text1.text(), "06");
    EXPECT_EQ(app.form<shell::FrmERR>().shownText(), std::string(observation::msg::kEnterWeatherOfHour) +
                                                         "\n" + platform::forms::msg::kKeysNotTaken);
    ui.advance(platform::forms::keys::kTypingStoppedMs);
    ui.enter();
    EXPECT_EQ(dialogText(), "");
    EXPECT_EQ(ui.focused(), &f.Text1);
    EXPECT_EQ(f.Text1.selText(), "06");
    ui.type("03");
    EXPECT_EQ(f.Text1.text(), "03");

    answerIndicators("2", "1");
    ui.enter();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(host.messages(), std::vector<std::string>{observation::msg::kCheckIrWithTime});
    EXPECT_EQ(f.Text48.text(), "21");
    EXPECT_EQ(f.Text1.text(), "03");
    EXPECT_EQ(ui.focused(), &f.Text2);
    EXPECT_EQ(dialogText(), "");
    ui.type("270");
    EXPECT_EQ(f.Text2.text(), "270");
}

// The hour's notice is the window in use: a click on the hour box behind it brings it back with
// its expected hour, and the figures typed then reach no box. A new message put into it says
// only that, without the expected hour or the note of the message it replaced.
TEST_F(EntryFrame, TheHourNoticeKeepsItsHourUntilANewMessage) {
    FrmKashf& f = open();
    pickType("SYNOP    ", "1", "1");
    setLastSynopticHour("03");
    typeHour("09\n");
    auto& err = app.form<shell::FrmERR>();
    ASSERT_EQ(dialogText(), observation::msg::kEnterWeatherOfHour);
    ASSERT_TRUE(err.Text1.visible());
    const std::string hour = f.Text1.text();
    ui.click(f.Text1);
    ui.type("25");
    EXPECT_EQ(app.activeForm(), &err);
    EXPECT_EQ(err.shownText(), std::string(observation::msg::kEnterWeatherOfHour) + "\n" +
                                   platform::forms::msg::kKeysNotTaken);
    EXPECT_TRUE(err.Text1.visible());
    EXPECT_EQ(f.Text1.text(), hour);
    ui.run([&] { shell::ShowMessage(app, observation::msg::kCheckTime); });
    EXPECT_EQ(err.shownText(), observation::msg::kCheckTime);
    EXPECT_FALSE(err.Text1.visible());
    closeMessage();
}

TEST_F(EntryFrame, GateReportsAMissingIndicator) {
    FrmKashf& f = open();
    pickType("SYNOP    ", "2", "1");
    setLastSynopticHour("12");
    ui.run([&] { f.Text48.setText(""); });
    typeHour("15");
    closeMessage();
    ui.focus(f.Text2);
    EXPECT_EQ(dialogText(), observation::msg::kEnterIrix);
    EXPECT_EQ(f.activeControl(), &f.Text48);
}

TEST_F(EntryFrame, IndicatorBoxOpensTheWindowAndShowsItsFocus) {
    FrmKashf& f = open();
    pickType("SYNOP    ", "2", "1");
    answerIndicators("1", "4");
    ui.click(f.Text48);
    EXPECT_EQ(f.Text48.text(), "14");
    EXPECT_EQ(ui.focused(), &f.Text1);
}

// ---------------------------------------------------------------- minute time

TEST_F(EntryFrame, MinuteTimeAsTypedAndFilledOut) {
    FrmKashf& f = open();
    pickType("SPECI    ");
    struct Case {
        const char* keys;
        const char* box;
        bool refused;
    } cases[] = {{"2330", "2330", false}, {"25", "", true},        {"24", "00", false},
                 {"096", "", true},       {"0959", "0959", false}, {"a", "", true}};
    for (const Case& c : cases) {
        ui.run([&] { f.txt1.setText(""); });
        ui.focus(f.txt1);
        ui.type(c.keys);
        EXPECT_EQ(f.txt1.text(), c.box) << c.keys;
        EXPECT_EQ(dialogText(), c.refused ? observation::msg::kCheckTime : "") << c.keys;
        closeMessage();
    }
    ui.run([&] { f.txt1.setText(""); });
    ui.focus(f.txt1);
    ui.type("09");
    EXPECT_EQ(f.Text24.backColor(), kLightOrange);
    EXPECT_TRUE(f.Text24.locked());
    ui.type("3");
    EXPECT_EQ(f.Text24.backColor(), colors::White);
    EXPECT_TRUE(f.Text24.locked());
    // Zeros in front would make 00:93 of it: refused, and the store keeps nothing of it.
    ui.focus(f.Text74);
    EXPECT_EQ(dialogText(), observation::msg::kCheckTime);
    closeMessage();
    EXPECT_EQ(f.txt1.text(), "");
    EXPECT_EQ(code().Text29.text(), "");
    ui.type(f.txt1, "0930");
    ui.focus(f.Text74);
    EXPECT_EQ(code().Text29.text(), "0930");
    ui.run([&] { f.txt1.setText(""); });
    ui.focus(f.txt1);
    ui.type("9");
    ui.enter();
    EXPECT_EQ(f.txt1.text(), "0009");
    EXPECT_EQ(code().Text29.text(), "0009");
    // Left empty: the store keeps its time.
    ui.run([&] { f.txt1.setText(""); });
    ui.focus(f.txt1);
    ui.focus(f.Text74);
    EXPECT_EQ(code().Text29.text(), "0009");
}

TEST_F(EntryFrame, MinuteBoxWithoutAReportTypeSendsTheFocusOn) {
    FrmKashf& f = open();
    pickType("SPECI    ");
    ui.run([&] { f.Combo5.setText(""); });
    ui.focus(f.txt1);
    EXPECT_EQ(ui.focused(), &f.Combo5);
}

// ---------------------------------------------------------------- date

TEST_F(EntryFrame, DateTypedInEitherCalendar) {
    FrmKashf& f = open();
    auto typeInto = [&](TextBox& b, const std::string& t) {
        ui.selectAll(b);
        ui.type(b, t);
    };
    // A month name pasted whole (typed letter by letter in MonthNamesTypedLetterByLetter).
    auto paste = [&](TextBox& b, const std::string& t) {
        ui.run([&] { b.setText(t); });
        ui.focus(b);
        ui.press(keys::End);
    };
    typeInto(f.TXTYEARsh, "1402");
    typeInto(f.TXTMONTHSH, "01");
    typeInto(f.TXTDAYsh, "01");
    EXPECT_EQ(f.TXTDAYmi.text(), "21");
    EXPECT_EQ(f.TXTMONTHMI.text(), "03");
    EXPECT_EQ(f.TXTYEARmi.text(), "2023");
    EXPECT_EQ(f.TXTYYMMDDTT.text(), "230321");
    // Esfand of 1403 has 30 days, that of 1402 not.
    typeInto(f.TXTYEARsh, "1403");
    paste(f.TXTMONTHSH, "اسفند");
    typeInto(f.TXTDAYsh, "30");
    EXPECT_EQ(f.TXTYEARmi.text(), "2025");
    EXPECT_EQ(f.TXTMONTHMI.text(), "03");
    EXPECT_EQ(f.TXTDAYmi.text(), "20");
    ui.focus(f.Text74);
    EXPECT_EQ(f.TXTMONTHSH.text(), "اسفند");
    typeInto(f.TXTYEARsh, "1402");
    EXPECT_EQ(f.TXTYEARmi.text(), "");
    EXPECT_EQ(f.TXTDAYmi.text(), "");
    EXPECT_EQ(f.TXTYYMMDDTT.text(), "");
    // A month outside 1 to 12 never leaves the date of an earlier conversion.
    typeInto(f.TXTMONTHSH, "3");
    typeInto(f.TXTDAYsh, "5");
    EXPECT_EQ(f.TXTYEARmi.text(), "2023");
    typeInto(f.TXTMONTHSH, "13");
    EXPECT_EQ(f.TXTYEARmi.text(), "");
    EXPECT_EQ(f.TXTMONTHMI.text(), "");
    // Gregorian, with February of a leap year.
    typeInto(f.TXTYEARmi, "2028");
    paste(f.TXTMONTHMI, "Feb");
    typeInto(f.TXTDAYmi, "29");
    EXPECT_EQ(f.TXTYEARsh.text(), "1406");
    EXPECT_EQ(f.TXTMONTHSH.text(), "12");
    EXPECT_EQ(f.TXTDAYsh.text(), "10");
    typeInto(f.TXTYEARmi, "2027");
    EXPECT_EQ(f.TXTYEARsh.text(), "");
    EXPECT_EQ(f.TXTDAYsh.text(), "");
    // One-digit parts get their zero when left, and the key its full length.
    typeInto(f.TXTMONTHMI, "12");
    typeInto(f.TXTDAYmi, "5");
    EXPECT_EQ(f.TXTYYMMDDTT.text(), "27125");
    ui.focus(f.Text74);
    EXPECT_EQ(f.TXTDAYmi.text(), "05");
    EXPECT_EQ(f.TXTYYMMDDTT.text(), "271205");
    EXPECT_EQ(f.TXTMONTHSH.text(), "09");
    EXPECT_EQ(f.TXTDAYsh.text(), "14");
    EXPECT_EQ(dialogText(), "");
}

// A letter typed into a date box is refused once, in the observers' words, naming the date it
// belongs to: the box is emptied with the focus, the other calendar keeps its date, and neither
// the keys typed on nor leaving the box says anything more.
TEST_F(EntryFrame, ALetterInADateBoxIsRefusedOnceNamingItsDate) {
    FrmKashf& f = open();
    const struct {
        TextBox* box;
        const char* refusal;
    } boxes[] = {
        {&f.TXTDAYmi, observation::msg::kCheckGregorianDate},
        {&f.TXTMONTHMI, observation::msg::kCheckGregorianDate},
        {&f.TXTYEARmi, observation::msg::kCheckGregorianDate},
        {&f.TXTDAYsh, observation::msg::kCheckSolarDate},
        {&f.TXTMONTHSH, observation::msg::kCheckSolarDate},
        {&f.TXTYEARsh, observation::msg::kCheckSolarDate},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box->name());
        const std::string typed = b.box->text();
        // The other boxes of both calendars (the window's return writes today's date again).
        auto others = [&] {
            std::vector<std::string> texts;
            for (TextBox* d :
                 {&f.TXTDAYmi, &f.TXTMONTHMI, &f.TXTYEARmi, &f.TXTDAYsh, &f.TXTMONTHSH, &f.TXTYEARsh})
                if (d != b.box) texts.push_back(d->text());
            return texts;
        };
        const std::vector<std::string> dates = others();
        host.clearLog();
        ui.selectAll(*b.box);
        ui.type(*b.box, "a");
        EXPECT_EQ(dialogText(), b.refusal);
        EXPECT_EQ(b.box->text(), "");
        EXPECT_EQ(f.activeControl(), b.box);
        ui.type("b");
        closeMessage();
        ui.tab();
        EXPECT_EQ(dialogText(), "");
        EXPECT_EQ(others(), dates);
        const std::vector<std::string> shown = host.windowsShown();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "FrmERR"), 1);
        ui.run([&] { b.box->setText(typed); });
    }
}

// A month name is typed letter by letter without a word and converts once it is whole; one
// left unfinished is no month and is refused as a letter is. A name misspelt is refused at once.
TEST_F(EntryFrame, MonthNamesTypedLetterByLetter) {
    FrmKashf& f = open();
    const struct {
        TextBox* box;
        std::vector<std::string> letters;
        const char* refusal;
        TextBox* converted;
        const char* month;
    } months[] = {
        {&f.TXTMONTHMI, {"F", "e", "b"}, observation::msg::kCheckGregorianDate, &f.TXTMONTHSH, "12"},
        {&f.TXTMONTHSH, {"ا", "س", "ف", "ن", "د"}, observation::msg::kCheckSolarDate, &f.TXTMONTHMI, "02"},
    };
    // Each letter with its key's release in the box, as the desktop gives it.
    auto typeLetters = [&](TextBox& box, const std::vector<std::string>& letters) {
        ui.selectAll(box);
        ui.focus(box);
        for (const std::string& l : letters) {
            ui.type(l);
            ui.press(keys::End);
            EXPECT_EQ(dialogText(), "") << box.text();
        }
    };
    for (const auto& m : months) {
        SCOPED_TRACE(m.box->name());
        ui.run([&] {
            f.TXTDAYmi.setText("20");
            f.TXTYEARmi.setText("2024");
            f.TXTDAYsh.setText("01");
            f.TXTYEARsh.setText("1402");
        });
        typeLetters(*m.box, m.letters);
        EXPECT_EQ(m.converted->text(), m.month);
        typeLetters(*m.box, {m.letters[0], m.letters[1]});
        ui.tab();
        EXPECT_EQ(dialogText(), m.refusal);
        EXPECT_EQ(m.box->text(), "");
        EXPECT_EQ(f.activeControl(), m.box);
        closeMessage();
    }
    ui.selectAll(f.TXTMONTHMI);
    ui.type(f.TXTMONTHMI, "feb");
    EXPECT_EQ(dialogText(), observation::msg::kCheckGregorianDate);
    EXPECT_EQ(f.TXTMONTHMI.text(), "");
}

TEST_F(EntryFrame, AKeyInAnEmptySolarBoxDoesNothing) {
    FrmKashf& f = open();
    ui.selectAll(f.TXTDAYsh);
    ui.backspace();
    ui.press(keys::Delete);
    EXPECT_EQ(dialogText(), "");
}

// ---------------------------------------------------------------- data-file names

TEST_F(EntryFrame, DataFileNamesFollowTheKey) {
    FrmKashf& f = open();
    pickType("METAR    ");
    const std::string folder = run.drive + "MORVAK\\BANK\\" + station().TXTCOD.text() + "\\TEXT\\SCDATA\\";
    const std::string code3 = station().NUMCOD.text().substr(2, 3);
    // The names need the date only: a timed report's key has no hour.
    EXPECT_EQ(f.dataFileNamesRefusal(), "");
    EXPECT_EQ(f.txtFileNamemonth.text(), folder + "S" + code3 + "2403.dat");
    typeHour("07");
    EXPECT_EQ(f.dataFileNamesRefusal(), "");
    EXPECT_EQ(f.txtFileNameDAY.text(), folder + "S" + code3 + "240315.dat");
    EXPECT_EQ(f.txtFileNamemonthG.text(), folder + "SG" + code3 + "2403.dat");
    EXPECT_EQ(f.TXTFILENAMETOTALG.text(), folder + "SG" + code3 + ".dat");
    EXPECT_EQ(f.txtFileNamemonth.text(), folder + "S" + code3 + "2403.dat");
    EXPECT_EQ(f.txtfilenametotal.text(), folder + "S" + code3 + ".dat");
    // A station whose location indicator is not 4 letters names no files.
    ui.run([&] { station().TXTCOD.setText("OI1"); });
    ui.select(f.Text1, 1, 1);
    ui.type("8");
    EXPECT_EQ(f.txtFileNamemonth.text(), "");
    EXPECT_EQ(f.dataFileNamesRefusal(), observation::msg::kDataFileNamesMissing);
}

// ---------------------------------------------------------------- save gate

struct SaveCase {
    const char* type;
    int synop, metar, speci;
    bool opens;
};

class SaveGateOfType : public EntryFrame, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveGateOfType, OpensWithTheComposerOfTheType) {
    const SaveCase& c = GetParam();
    FrmKashf& f = open();
    pickType(c.type, "2", "1");
    members().CmdsynopClick = c.synop;
    members().Command4Click = c.metar;
    members().Command8Click = c.speci;
    ui.run([&] {
        f.Combo7.clear();
        for (const char* n : {"Ali", ""}) f.Combo7.addItem(n);
        f.composerCompleted();
    });
    EXPECT_TRUE(f.Combo7.enabled());
    EXPECT_FALSE(f.ZAKHIREH.enabled());
    ui.pick(f.Combo7, 1);  // an empty observer name counts like any other
    EXPECT_EQ(f.ZAKHIREH.enabled(), c.opens);
}

INSTANTIATE_TEST_SUITE_P(
    EntryFrame, SaveGateOfType,
    ::testing::Values(SaveCase{"SYNOP    ", 1, 0, 0, true}, SaveCase{"SYNOP    ", 0, 1, 0, false},
                      SaveCase{"SYN & MET", 0, 1, 0, false}, SaveCase{"SYN & MET", 1, 1, 0, true},
                      SaveCase{"METAR    ", 0, 1, 0, true}, SaveCase{"METAR(30')", 0, 1, 0, true},
                      SaveCase{"SPECI    ", 0, 1, 0, false}, SaveCase{"SPECI    ", 0, 0, 1, true}));

TEST_F(EntryFrame, ComposerCompletingAfterThePickOpensTheGate) {
    FrmKashf& f = open();
    pickType("SYN & MET", "2", "1");
    members().Command4Click = 1;
    ui.run([&] {
        f.Combo7.addItem("Ali");
        f.composerCompleted();
    });
    ui.pick(f.Combo7, "Ali");
    EXPECT_FALSE(f.ZAKHIREH.enabled());
    members().CmdsynopClick = 1;
    ui.run([&] { f.composerCompleted(); });
    EXPECT_TRUE(f.ZAKHIREH.enabled());
}

// ---------------------------------------------------------------- picker openers

TEST_F(EntryFrame, OpenersSetTheModeAndChooseThePicker) {
    FrmKashf& f = open();
    pickType("SYN & MET", "2", "2");  // iX 2: the weather group omitted
    ui.run([&] { f.Text31.setText("59.5"); });
    ui.click(f.Image1);
    EXPECT_EQ(members().Imag, observation::PickerMode::SynopWw);
    EXPECT_EQ(f.TWW.text(), "1");
    ui.click(f.Image2);
    EXPECT_EQ(members().Imag, observation::PickerMode::W1);
    EXPECT_EQ(f.TWW.text(), "2");
    ui.click(f.Image9);  // W1 not required then
    EXPECT_EQ(members().Imag, observation::PickerMode::W2);
    EXPECT_EQ(f.TWW.text(), "3");
    EXPECT_EQ(pickers, (std::vector<Picker>{Picker::BCO, Picker::BCOBCOY, Picker::BCOBCOY}));
    pickers.clear();

    ui.run([&] { f.Text48.setText("21"); });
    ui.click(f.Image1);
    ui.click(f.Image2);
    ui.click(f.Image9);  // W1 still blank
    EXPECT_EQ(dialogText(), observation::msg::kEarlierPastWeather);
    closeMessage();
    EXPECT_EQ(members().Imag, observation::PickerMode::W2);
    EXPECT_EQ(f.TWW.text(), "3");
    EXPECT_EQ(pickers, (std::vector<Picker>{Picker::Feali, Picker::Gozashteh1}));
}

TEST_F(EntryFrame, MetarOpenersAskByVisibility) {
    FrmKashf& f = open();
    pickType("METAR    ");
    ui.run([&] {
        f.Text4.setText("5000");
        f.Text31.setText("58.5");
    });
    ui.click(f.Image10);
    EXPECT_EQ(members().Imag, observation::PickerMode::FirstMetar);
    EXPECT_TRUE(host.messages().empty());
    ui.run([&] { f.Text4.setText("5001"); });
    host.answerNext(mb::No);
    ui.click(f.Image10);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0], observation::msg::kPhenomenonQuestion);
    EXPECT_EQ(host.shown()[0].buttons, mb::YesNo | mb::Question);
    EXPECT_EQ(host.shown()[0].title, app.title);
    EXPECT_EQ(pickers, (std::vector<Picker>{Picker::Feali, Picker::BCOY}));
    pickers.clear();
    host.clearLog();

    // The second group needs the first; it asks by the prevailing visibility only.
    ui.run([&] { f.Image8.setPicture("wmo/WeatherSymbol_WMO_PresentWeather_ww_95"); });
    ui.click(f.Image8);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(f.Image8.picture(), "wmo/WeatherSymbol_WMO_PresentWeather_ww_95");
    ui.run([&] {
        f.Image10.setPicture("wmo/WeatherSymbol_WMO_PresentWeather_ww_10");
        f.Image8.setPicture(f.ImageEMPTY.picture());
        f.TxtVM.setText("800");
        f.Text4.setText("9000");
    });
    host.answerNext(mb::Yes);
    host.answerNext(mb::Yes);
    ui.click(f.Image8);
    EXPECT_EQ(host.messages(), (std::vector<std::string>{observation::msg::kSecondPresentWeather,
                                                         observation::msg::kPhenomenonQuestion}));
    EXPECT_EQ(members().Imag, observation::PickerMode::SecondMetar);
    host.clearLog();
    host.answerNext(mb::No);
    ui.click(f.Image7);
    EXPECT_EQ(members().Imag, observation::PickerMode::RecentMetar);
    EXPECT_EQ(pickers, (std::vector<Picker>{Picker::Feali, Picker::BCOBCOY}));
    // A minimum visibility that is no number never stays in its box to reach the opener.
    ui.run([&] { f.TxtVM.setText("8k"); });
    EXPECT_EQ(f.TxtVM.text(), "");
}

TEST_F(EntryFrame, PlaceholderOfTheSecondMetarSlot) {
    FrmKashf& f = open();
    pickType("METAR    ");
    ui.run([&] {
        f.Image8.setVisible(false);
        f.Image4.setVisible(true);
    });
    members().Imag = observation::PickerMode::SecondMetar;
    ui.click(f.Image4);
    EXPECT_FALSE(f.Image4.visible());
    EXPECT_TRUE(f.Image8.visible());
    EXPECT_EQ(members().Imag, observation::PickerMode::SecondMetarPlaceholder);
}

TEST_F(EntryFrame, ClearingAPictureEmptiesItsCodes) {
    FrmKashf& f = open();
    pickType("SYN & MET", "2", "1");
    const std::string symbol = "wmo/WeatherSymbol_WMO_PresentWeather_ww_61";
    ui.run([&] {
        f.Image10.setPicture(symbol);
        record().TXTWW1.setText("RA");
        code().Text4.setText("-RA");
        f.Image2.setPicture(symbol);
        record().TXTWW5.setText("6");
        code().Text85.setText("76166");
    });
    ui.click(f.Image10);
    EXPECT_TRUE(f.isBlank(f.Image10));
    EXPECT_EQ(members().Imag, observation::PickerMode::None);
    EXPECT_EQ(f.TWW.text(), "0");
    EXPECT_EQ(record().TXTWW1.text(), "");
    EXPECT_EQ(code().Text4.text(), "");
    ui.click(f.Image2);
    EXPECT_EQ(record().TXTWW5.text(), "");
    EXPECT_EQ(code().Text85.text(), "     ");
    EXPECT_TRUE(pickers.empty());
}

TEST_F(EntryFrame, VicinityGroundAndRemarks) {
    FrmKashf& f = open();
    pickType("SYNOP    ", "2", "1");
    typeHour("06");  // the ground frame
    // The vicinity label lies in the METAR frame, out of view in a SYNOP report.
    ui.run([&] {
        f.LabVC.setVisible(true);
        f.LabVC_Click();
    });
    members().Imag = observation::PickerMode::W1;
    EXPECT_FALSE(f.LabVC.visible());
    EXPECT_EQ(members().Imag, observation::PickerMode::W1);

    ui.click(f.Image3);
    EXPECT_EQ(dialogText(), observation::msg::kEnterGroundTemperature);
    closeMessage();
    EXPECT_EQ(ui.focused(), &f.Text68);
    ui.run([&] { f.Text68.setText("-2.5"); });
    ui.click(f.Image3);
    ui.click(f.Image3);
    EXPECT_EQ(pickers, (std::vector<Picker>{Picker::Zamin, Picker::Zamin}));
    EXPECT_EQ(members().Imag, observation::PickerMode::W1);
    pickers.clear();

    // Enter in the remarks: nothing without humidity, the SYNOP road with it.
    ui.focus(f.Text74);
    ui.enter();
    EXPECT_TRUE(pickers.empty());
    ui.run([&] { f.Text31.setText("80"); });
    ui.enter();
    EXPECT_EQ(members().Imag, observation::PickerMode::SynopWw);
    EXPECT_EQ(pickers, (std::vector<Picker>{Picker::Feali}));
    ui.focus(f.Text27);
    EXPECT_EQ(f.Text74.backColor(), rgb(192, 255, 255));
}

TEST_F(EntryFrame, RemarksRecheckTheHighCloudBase) {
    FrmKashf& f = open();
    struct Case {
        const char* base;
        const char* after;
        bool refused;
    } cases[] = {
        {"", "0", false}, {"X", "X", false}, {"0", "0", false}, {"3400", "3400", false}, {"3200", "", true}};
    for (const Case& c : cases) {
        ui.focus(f.Text27);
        ui.run([&] { f.Text22.setText(c.base); });
        ui.focus(f.Text74);
        EXPECT_EQ(f.Text22.text(), c.after) << c.base;
        EXPECT_EQ(dialogText(), c.refused ? observation::cloudmsg::kReenterHighBase : "") << c.base;
        if (c.refused) {
            closeMessage();
            EXPECT_EQ(ui.focused(), &f.Text22);
        }
    }
}

// ---------------------------------------------------------------- main page

TEST_F(EntryFrame, MainPageAbandonsTheReportAndItsGroups) {
    FrmKashf& f = open();
    pickType("SYNOP    ", "2", "1");
    typeHour("12");
    members().CmdsynopClick = 1;
    members().Command4Click = 1;
    members().Command8Click = 1;
    ui.run([&] {
        code().Text79.setText("10123");
        code().Text4.setText("-RA");
    });
    ui.hover(f.Image12);
    ui.click(f.Image13);
    // The main window's activation loads a fresh entry window unseen.
    EXPECT_FALSE(k().visible());
    EXPECT_EQ(k().Text1.text(), "");
    EXPECT_TRUE(mainWindow().visible());
    EXPECT_EQ(code().Text79.text(), "     ");
    EXPECT_EQ(code().Text87.text(), "     ");
    EXPECT_EQ(code().Text4.text(), "");
    EXPECT_EQ(members().CmdsynopClick, 0);
    EXPECT_EQ(members().Command4Click, 0);
    EXPECT_EQ(members().Command8Click, 0);
    EXPECT_FALSE(record().save.enabled());
    EXPECT_TRUE(record().newW.enabled());
    EXPECT_TRUE(record().Command1.visible());
}

TEST_F(EntryFrame, CodePageAndMinimise) {
    FrmKashf& f = open();
    ui.click(f.Command5);
    EXPECT_TRUE(code().visible());
    ui.click(code().Command1);
    EXPECT_TRUE(f.visible());
    ui.click(f.Command12);
    EXPECT_EQ(f.windowState(), WindowState::Minimized);
}

}  // namespace
}  // namespace entrytest
