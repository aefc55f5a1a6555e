#include "archive/FrmPol.h"

#include <exception>

#include "archive/FrmDisplayKashf.h"
#include "platform/files/Files.h"
#include "platform/text/Text.h"
#include "shell/FrmMain.h"

namespace archive {

namespace text = platform::text;

FrmPol::FrmPol(App& app) : Form(app, "FrmPol") {
    setBorderStyle(BorderStyle::None);
    setCaption("");
    setControlBox(false);
    setBackColor(rgb(0, 0, 255));
    move(0, 0, 4455, 615);

    struct B {
        CommandButton* b;
        const char* caption;
        int left;
    };
    for (const B& b : {B{&Command4, "Copy SPECI", 30}, B{&Command3, "Copy Synop", 1200},
                       B{&Command2, "Copy Metar", 2370}}) {
        b.b->setCaption(b.caption);
        b.b->move(b.left, 30, 1150, 550);
        b.b->setGraphical(true);
        b.b->setBackColor(rgb(255, 255, 128));
        b.b->setFontBold(true);
    }
    Command1.setCaption("Back");
    Command1.move(3560, 120, 860, 375);
    Command1.setGraphical(true);
    Command1.setBackColor(rgb(192, 255, 255));
    Text.move(0, 0, 100, 100);
    Text.setMultiLine(true);
    Text.setVisible(false);
    TxtResolution.move(0, 0, 100, 100);
    TxtResolution.setVisible(false);

    onLoad = [this] { Form_Load(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    Command4.onClick = [this] { Command4_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
}

void FrmPol::Form_Load() {
    app().clipboardClear();
    TxtResolution.setText(app().form<shell::FrmMain>().TxtResolution.text());
    // "width * height": the width before the first blank, the height from the third
    // character after it.
    const std::string& r = TxtResolution.text();
    const auto blank = r.find(' ');
    double width = text::val(r.substr(0, blank));
    double height = blank == std::string::npos ? 0 : text::val(text::mid(r, static_cast<int>(blank) + 4));
    if (width <= 0 || height <= 0) {
        width = app().screenWidth();
        height = app().screenHeight();
    }
    move(static_cast<int>(width * 12000 / 800 - 4500), static_cast<int>(height * 12000 / 800 - 1100));

    const std::string& type = app().form<FrmDisplayKashf>().TXTSEL.text();
    if (type == "SYN & MET") {
        Command2.setEnabled(true);
        Command3.setEnabled(true);
        Command4.setEnabled(false);
    } else if (type == "METAR(30')" || type == "METAR    ") {
        Command2.setEnabled(true);
        Command3.setEnabled(false);
        Command4.setEnabled(false);
    } else if (type == "SYNOP    ") {
        Command2.setEnabled(false);
        Command3.setEnabled(true);
        Command4.setEnabled(false);
    } else if (type == "SPECI    ") {
        Command2.setEnabled(false);
        Command3.setEnabled(false);
        Command4.setEnabled(true);
    }
    // A file this report did not write holds an earlier report's bulletin: never copied as
    // this one's.
    const auto& record = app().form<FrmDisplayKashf>();
    for (auto [button, file] : {std::pair{&Command2, "METAR.dat"}, std::pair{&Command3, "SYNOP.dat"},
                                std::pair{&Command4, "SPECI.dat"}})
        if (!record.committedBulletin(file)) button->setEnabled(false);
}

void FrmPol::copyBulletin(const char* suffix) {
    try {
        const std::string path = app().form<shell::FrmMain>().programFolder() + suffix;
        Text.setText(platform::files::readWholeFile(path));
        app().clipboardClear();
        app().clipboardSetText(Text.text());
    } catch (const std::exception& e) {
        app().msgBox(e.what(), mb::OKOnly);
    }
}

void FrmPol::Command2_Click() { copyBulletin("\\METAR.DAT"); }
void FrmPol::Command3_Click() { copyBulletin("\\SYNOP.DAT"); }
void FrmPol::Command4_Click() { copyBulletin("\\SPECI.DAT"); }

void FrmPol::Command1_Click() {
    hide();
    app().form<FrmDisplayKashf>().show();
    app().clipboardClear();
    unload();
}

}  // namespace archive
