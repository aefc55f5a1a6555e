#include "shell/frmAbout.h"

#include <iterator>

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

    // Fixed credit lines: what the program is, in the observers' words.
    const char* const lines[] = {
        "دفتر ثبت ديدباني سطح زمين",
        "ثبت گزارش ديدباني هاي هواشناسي سطح زمين",
        "گزارش هاي سينوپ ، متار و اسپيسي يك ايستگاه",
        "بايگاني ، فايل هاي بولتن و دفتر ديدباني ها",
        "كنترل هنگام ورود با ساعت هاي گذشته و حدود ايستگاه",
        "براي ديدبانان ايستگاههاي هواشناسي سطح زمين",
        "همه اطلاعات در پوشه MORVAK همين كامپيوتر مي ماند",
    };
    Label* const labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7};
    int y = 1080;
    for (size_t i = 0; i < std::size(labels); ++i) {
        labels[i]->setCaption(lines[i]);
        labels[i]->move(240, y, 5550, 255);
        labels[i]->setAlignment(Align::Center);
        labels[i]->setTransparent(true);
        labels[i]->setRightToLeft(true);
        y += 285;
    }

    // The window on the scrolling credits.
    Frame3.move(240, 3120, 5550, 825);
    Frame3.setCaption("");
    Frame3.setBorderStyle(BorderStyle::None);
    Frame3.setBackColor(kCreditsBack);
    Label8.setContainer(&Frame3);
    Label8.setCaption(std::string(msg::kProgramTitle) +
                      "\n"
                      "دفتر ديدباني سطح زمين\n"
                      "باد ، ديد افقي ، ابر و هواي حاضر\n"
                      "دما ، رطوبت و فشار\n"
                      "بارندگي ، تبخير ، ساعات آفتابي و برف\n"
                      "فشار ايستگاه ، فشار سطح دريا ، QNH و نقطه اشباع\n"
                      "تهيه و كنترل كد سينوپ ، متار و اسپيسي\n"
                      "بولتن آماده براي كپي\n"
                      "فايل هاي ماهانه و كل ديدباني ها\n"
                      "تقويم شمسي و ميلادي");
    Label8.move(60, kCreditsDesignTop, 5430, 2670);
    Label8.setAlignment(Align::Center);
    Label8.setForeColor(rgb(255, 255, 255));
    Label8.setTransparent(true);
    Label8.setRightToLeft(true);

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
