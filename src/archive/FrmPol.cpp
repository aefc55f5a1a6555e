#include "archive/FrmPol.h"

#include <exception>

#include "archive/Bulletins.h"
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
    LabUnwritten.move(120, 1140, kWidth - 240, kNoteRoom - 60);
    LabUnwritten.setTransparent(true);
    LabUnwritten.setForeColor(rgb(255, 255, 128));
    LabUnwritten.setFont({"Tahoma", 9, true});
    LabUnwritten.setAlignment(Align::Center);
    LabUnwritten.setWordWrap(true);
    LabUnwritten.setRightToLeft(true);
    LabUnwritten.setVisible(false);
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
    // Only the bulletins composed for this report: a file it did not write holds an earlier
    // report's, never copied as this one's. One the disk did not take is copied as composed.
    const auto& record = app().form<FrmDisplayKashf>();
    std::string unwritten;
    for (const char* file : {"SYNOP.dat", "METAR.dat", "SPECI.dat"}) {
        CommandButton& button = buttonOf(file);
        if (!record.composedBulletin(file))
            button.setEnabled(false);
        else if (button.enabled() && !record.committedBulletin(file))
            unwritten += (unwritten.empty() ? "" : " ، ") + std::string(file);
    }
    if (!unwritten.empty()) noteUnwritten(unwritten);

    // Where the observer looks after the commit: over the middle of the archive window,
    // which the commit has just hidden; the screen itself keeps it whole.
    const layout::Rect archive = layout::rectOf(record);
    layout::placeAt(*this,
                    layout::onScreen({archive.left + (archive.width - width()) / 2,
                                      archive.top + (archive.height - height()) / 2, width(), height()},
                                     app().screenWidth(), app().screenHeight()));
}

void FrmPol::noteUnwritten(const std::string& files) {
    LabUnwritten.setCaption(msg::bulletinFilesNotWritten(files));
    LabUnwritten.setVisible(true);
    Text.move(Text.left(), 1200 + kNoteRoom, Text.width(), Text.height());
    move(left(), top(), kWidth, kHeight + kNoteRoom);
}

CommandButton& FrmPol::buttonOf(std::string_view file) {
    if (file == "SYNOP.dat") return Command3;
    if (file == "METAR.dat") return Command2;
    return Command4;
}

void FrmPol::copyBulletin(const char* suffix, const char* name, const char* file) {
    try {
        // The file this commit wrote is read back; one the disk did not take is given as composed,
        // as the program will write it.
        const auto& record = app().form<FrmDisplayKashf>();
        const Bulletin* composed = record.composedBulletin(file);
        if (composed && !record.committedBulletin(file))
            Text.setText(bulletinText(*composed));
        else
            Text.setText(
                platform::files::readWholeFile(app().form<shell::FrmMain>().programFolder() + suffix));
        app().clipboardClear();
        app().clipboardSetText(Text.text());
        LabCopied.setCaption(std::string(msg::kBulletinOnClipboardBefore) + name +
                             msg::kBulletinOnClipboardAfter);
    } catch (const std::exception& e) {
        app().msgBox(e.what(), mb::OKOnly);
    }
}

void FrmPol::Command2_Click() { copyBulletin("\\METAR.DAT", "METAR", "METAR.dat"); }
void FrmPol::Command3_Click() { copyBulletin("\\SYNOP.DAT", "SYNOP", "SYNOP.dat"); }
void FrmPol::Command4_Click() { copyBulletin("\\SPECI.DAT", "SPECI", "SPECI.dat"); }

void FrmPol::Command1_Click() {
    hide();
    app().form<FrmDisplayKashf>().show();
    app().clipboardClear();
    unload();
}

}  // namespace archive
