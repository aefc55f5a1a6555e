#include "archive/FrmPol.h"

#include <exception>

#include "archive/FrmDisplayKashf.h"
#include "archive/messages.h"
#include "archive/messages_titles.h"
#include "platform/files/Files.h"
#include "platform/forms/Layout.h"
#include "platform/text/Text.h"
#include "shell/FrmMain.h"
#include "words/ReportType.h"

namespace archive {

namespace layout = platform::forms::layout;

FrmPol::FrmPol(App& app) : Form(app, "FrmPol") {
    // Over the middle of the archive window's place, big enough to show the bulletin whole.
    setBorderStyle(BorderStyle::None);
    setCaption(msg::kTitleCopy);
    setControlBox(false);
    setBackColor(rgb(0, 0, 255));
    move(0, 0, kWidth, kHeight);

    struct B {
        CommandButton* b;
        const char* caption;
        int left;
    };
    for (const B& b : {B{&Command4, "Copy SPECI", 120}, B{&Command3, "Copy Synop", 1620},
                       B{&Command2, "Copy Metar", 3120}}) {
        b.b->setCaption(b.caption);
        b.b->move(b.left, 120, 1380, 550);
        b.b->setGraphical(true);
        b.b->setBackColor(rgb(255, 255, 128));
        b.b->setFontBold(true);
    }
    Command1.setCaption("Back");
    Command1.move(kWidth - 1100, 210, 980, 375);
    Command1.setGraphical(true);
    Command1.setBackColor(rgb(192, 255, 255));
    LabCopied.setCaption(msg::kChooseBulletinToCopy);
    LabCopied.move(120, 780, kWidth - 240, 330);
    LabCopied.setTransparent(true);
    LabCopied.setForeColor(rgb(255, 255, 255));
    LabCopied.setFont({"Tahoma", 10, true});
    LabCopied.setAlignment(Align::Center);
    LabCopied.setRightToLeft(true);
    Text.move(120, 1200, kWidth - 240, kHeight - 1320);
    Text.setMultiLine(true);
    Text.setLocked(true);
    Text.setFont({"Courier New", 9, false});
    Text.setTabStop(false);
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
    // Where the observer looks after the commit: over the middle of the archive window,
    // which the commit has just hidden; the screen itself keeps it whole.
    const layout::Rect archive = layout::rectOf(app().form<FrmDisplayKashf>());
    layout::placeAt(*this,
                    layout::onScreen({archive.left + (archive.width - width()) / 2,
                                      archive.top + (archive.height - height()) / 2, width(), height()},
                                     app().screenWidth(), app().screenHeight()));

    using words::ReportType;
    const ReportType type = words::readReportType(app().form<FrmDisplayKashf>().TXTSEL.text());
    if (type == ReportType::SynMet) {
        Command2.setEnabled(true);
        Command3.setEnabled(true);
        Command4.setEnabled(false);
    } else if (type == ReportType::Metar30 || type == ReportType::Metar) {
        Command2.setEnabled(true);
        Command3.setEnabled(false);
        Command4.setEnabled(false);
    } else if (type == ReportType::Synop) {
        Command2.setEnabled(false);
        Command3.setEnabled(true);
        Command4.setEnabled(false);
    } else if (type == ReportType::Speci) {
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

void FrmPol::copyBulletin(const char* suffix, const char* name) {
    try {
        const std::string path = app().form<shell::FrmMain>().programFolder() + suffix;
        Text.setText(platform::files::readWholeFile(path));
        app().clipboardClear();
        app().clipboardSetText(Text.text());
        LabCopied.setCaption(std::string(msg::kBulletinOnClipboardBefore) + name +
                             msg::kBulletinOnClipboardAfter);
    } catch (const std::exception& e) {
        app().msgBox(e.what(), mb::OKOnly);
    }
}

void FrmPol::Command2_Click() { copyBulletin("\\METAR.DAT", "METAR"); }
void FrmPol::Command3_Click() { copyBulletin("\\SYNOP.DAT", "SYNOP"); }
void FrmPol::Command4_Click() { copyBulletin("\\SPECI.DAT", "SPECI"); }

void FrmPol::Command1_Click() {
    hide();
    app().form<FrmDisplayKashf>().show();
    app().clipboardClear();
    unload();
}

}  // namespace archive
