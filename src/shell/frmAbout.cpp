#include "shell/frmAbout.h"

#include "Version.h"
#include "shell/FrmMain.h"
#include "shell/Startup.h"
#include "shell/messages.h"
#include "shell/messages_titles.h"

namespace shell {

int versionMajor() { return morvak::kVersionMajor; }
int versionMinor() { return morvak::kVersionMinor; }
int versionPatch() { return morvak::kVersionPatch; }

std::string versionLine(int major, int minor, int revision) {
    return std::string("Sep 2010") + " _ Version " + std::to_string(major) + "." + std::to_string(minor) +
           "." + std::to_string(revision);
}

namespace {
constexpr Color kNavy = rgb(0, 0, 128);
constexpr Color kCreditsBack = rgb(0, 0, 64);
}  // namespace

frmAbout::frmAbout(App& app) : Form(app, "frmAbout") {
    // A fixed dialog with a title bar.
    setBorderStyle(BorderStyle::FixedDialog);
    setCaption(msg::kTitleAbout);
    setControlBox(true);
    setMinButton(false);
    setMaxButton(false);
    move(0, 0, 6150, 5235);
    setCentered(true);
    setBackColor(rgb(192, 192, 192));

    Image1.move(240, 240, 720, 720);
    Image1.setPicture("AboutSun");
    Image1.setStretch(true);
    Image3.move(5070, 240, 720, 720);
    Image3.setPicture("AboutBarometer");
    Image3.setStretch(true);

    lblTitle.setCaption("Application Title");
    lblTitle.move(1080, 240, 3870, 480);
    lblTitle.setAlignment(Align::Center);
    lblTitle.setFont({"Tahoma", 18, true});
    lblTitle.setForeColor(kNavy);
    lblTitle.setTransparent(true);
    lblVersion.setCaption("Version");
    lblVersion.move(1080, 720, 3870, 330);
    lblVersion.setAlignment(Align::Center);
    lblVersion.setTransparent(true);

    // Fixed credit lines: what the program is.
    struct Line {
        Label* label;
        const char* text;
        bool persian;
    };
    const Line lines[] = {
        {&Label1, "دفتر ثبت ديدباني سطح زمين", true},
        {&Label2, "Surface weather observation logbook", false},
        {&Label3, "SYNOP, METAR and SPECI reports of one station", false},
        {&Label4, "Archive, bulletin files and observation logs", false},
        {&Label5, "Past synoptic hours and station limits checked while typing", false},
        {&Label6, "براي ديدبانان ايستگاههاي هواشناسي سطح زمين", true},
        {&Label7, "All data stay in the MORVAK folder of this computer", false},
    };
    int y = 1080;
    for (const Line& l : lines) {
        l.label->setCaption(l.text);
        l.label->move(240, y, 5550, 255);
        l.label->setAlignment(Align::Center);
        l.label->setTransparent(true);
        l.label->setRightToLeft(l.persian);
        y += 285;
    }

    // The window on the scrolling credits.
    Frame3.move(240, 3120, 5550, 825);
    Frame3.setCaption("");
    Frame3.setBorderStyle(BorderStyle::None);
    Frame3.setBackColor(kCreditsBack);
    Label8.setContainer(&Frame3);
    Label8.setCaption(
        "MORVAK\n"
        "Surface observation logbook\n"
        "Wind, visibility, clouds and weather\n"
        "Temperatures, humidity and pressure\n"
        "Precipitation, evaporation, sunshine, snow\n"
        "Station and sea-level pressure, QNH, dew point\n"
        "SYNOP, METAR and SPECI composed and checked\n"
        "Bulletins ready for the clipboard\n"
        "Monthly and cumulative observation logs\n"
        "Solar Hijri and Gregorian calendars");
    Label8.move(60, kCreditsDesignTop, 5430, 2670);
    Label8.setAlignment(Align::Center);
    Label8.setForeColor(rgb(255, 255, 255));
    Label8.setTransparent(true);

    cmdOK.setCaption(msg::kButtonOk);
    cmdOK.move(2302, 4140, 1545, 435);
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);

    Timer1.setInterval(kCreditsTickMs);
    Timer1.setOnlyWhileVisible(true);

    onLoad = [this] { Form_Load(); };
    cmdOK.onClick = [this] { cmdOK_Click(); };
    Timer1.onTimer = [this] { Timer1_Timer(); };
}

void frmAbout::Form_Load() {
    EndIfSecondCopy(app());
    try {
        lblVersion.setCaption(versionLine(versionMajor(), versionMinor(), versionPatch()));
        lblTitle.setCaption(app().title);
    } catch (const std::exception&) {
        app().msgBox(msg::kFileNotFound, mb::OKOnly);
    }
}

void frmAbout::cmdOK_Click() {
    unload();
    app().form<FrmMain>().show();
}

void frmAbout::Timer1_Timer() {
    Label8.setTop(Label8.top() - kCreditsStep);
    if (Label8.top() < kCreditsDesignTop) Label8.setTop(kCreditsRestartTop);
}

}  // namespace shell
