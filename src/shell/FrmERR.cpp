#include "shell/FrmERR.h"

#include "platform/forms/messages.h"
#include "shell/FrmMain.h"
#include "shell/messages.h"
#include "shell/messages_titles.h"

namespace shell {

namespace {
// The message's height, and what it leaves itself when the note of keys not taken is shown.
constexpr int kMessageHeight = 1400;
constexpr int kMessageShortHeight = 900;
constexpr int kButtonTop = 1750;                  // the top of the buttons
constexpr Color kGreen = rgb(0, 255, 0);          // &H0000FF00
constexpr Color kLightGrey = rgb(224, 224, 224);  // &H00E0E0E0
constexpr const char* kModes[] = {" 800 *  600", " 960 *  600", "1024 *  768", "1152 *  864", "1280 *  600",
                                  "1280 *  720", "1280 *  768", "1280 *  800", "1280 *  960", "1280 * 1024"};
}  // namespace

FrmERR::FrmERR(App& app) : Form(app, "FrmERR") {
    // Borderless, light grey, a thin frame along the edge.
    setBorderStyle(BorderStyle::None);
    setCaption(msg::kTitleMessage);
    setBackColor(rgb(192, 192, 192));
    move(0, 0, 5400, 2400);
    setCentered(true);

    Shape1.move(30, 30, 5340, 2340);
    Shape1.setFilled(false);
    Shape1.setBorderColor(rgb(64, 64, 64));
    Shape1.setBorderWidth(2);

    Label1.setCaption(msg::kErrDesignCaption);
    Label1.move(120, 150, 5160, kMessageHeight);
    Label1.setAlignment(Align::Center);
    Label1.setWordWrap(true);
    Label1.setTransparent(true);
    Label1.setFont({"Tahoma", 10, true});
    Label1.setRightToLeft(true);

    // Ok alone; No beside it only in the resolution question.
    Command1.setCaption(msg::kButtonOk);
    Command1.move(1762, 1750, kOkWide, 495);
    Command1.setGraphical(true);
    CmdNo.setCaption(msg::kButtonNo);
    CmdNo.move(1762 + kOkWide - kOkNarrow, 1750, kOkNarrow, 495);
    CmdNo.setGraphical(true);

    // The resolution question: the current size under "Of" at the left, the modes under
    // "To" at the right.
    Lab_Of.setCaption(msg::kResolutionOf);
    Lab_Of.move(360, 800, 1500, 255);
    Lab_Of.setTransparent(true);
    Lab_Of.setAlignment(Align::Center);
    Lab_Of.setVisible(false);
    TxtResolutionOld.move(360, 1080, 1500, 315);
    TxtResolutionOld.setAlignment(Align::Center);
    TxtResolutionOld.setVisible(false);
    TxtResolutionOld.setTabIndex(2);
    Lab_To.setCaption(msg::kResolutionTo);
    Lab_To.move(3540, 800, 1500, 255);
    Lab_To.setTransparent(true);
    Lab_To.setAlignment(Align::Center);
    Lab_To.setVisible(false);
    Combo1.move(3540, 1080, 1500, 315);
    for (const char* m : kModes) Combo1.addItem(m);
    Combo1.setText(" 800 *  600");
    Combo1.setVisible(false);
    Combo1.setTabIndex(3);

    // The extra box over the middle of the message.
    Text1.move(2400, 250, 600, 315);
    Text1.setAlignment(Align::Center);
    Text1.setVisible(false);
    Text1.setTabIndex(4);

    // Below the message, which then gives it room.
    LabNotTaken.setCaption(platform::forms::msg::kKeysNotTaken);
    LabNotTaken.move(120, kMessageShortHeight + 150, 5160, kButtonTop - 50 - kMessageShortHeight - 150);
    LabNotTaken.setAlignment(Align::Center);
    LabNotTaken.setWordWrap(true);
    LabNotTaken.setTransparent(true);
    LabNotTaken.setForeColor(rgb(128, 0, 0));
    LabNotTaken.setFont({"Tahoma", 8.25, true});
    LabNotTaken.setRightToLeft(true);
    LabNotTaken.setVisible(false);

    setQuestionLayout(false);
    setKeyPreview(true);
    // A notice is read before anything else is done: a click behind it brings it to the front.
    setInUseWhileShown(true);

    onLoad = [this] { Form_Load(); };
    onKeyPress = [this](int& k) { Form_KeyPress(k); };
    // Shown again over another window: the observer has yet to read it anew.
    onActivate = [this] { keys_ = keys::NoticeKeys(this->app().host().steadyMs()); };
    Label1.onChange = [this] { newMessage(); };
    Command1.onClick = [this] { Command1_Click(); };
    CmdNo.onClick = [this] { CmdNo_Click(); };
    Command1.onMouseMove = [this](int, int, float, float) { Command1_MouseMove(); };
    CmdNo.onMouseMove = [this](int, int, float, float) { CmdNo_MouseMove(); };
}

void FrmERR::Form_Load() { TxtResolutionOld.setText(app().form<FrmMain>().TxtResolution.text()); }

void FrmERR::setQuestionLayout(bool question) {
    Command1.setWidth(question ? kOkNarrow : kOkWide);
    for (Control* c : std::initializer_list<Control*>{&CmdNo, &Lab_Of, &TxtResolutionOld, &Lab_To, &Combo1})
        c->setVisible(question);
    // Enter and Esc answer No to the question; they close an ordinary message.
    CommandButton& answer = question ? CmdNo : Command1;
    CommandButton& other = question ? Command1 : CmdNo;
    answer.setDefault(true);
    answer.setCancel(true);
    answer.setTabIndex(0);
    other.setTabIndex(1);
    answer.setBackColor(kGreen);
    other.setBackColor(kLightGrey);
}

void FrmERR::Form_KeyPress(int& keyAscii) {
    using V = keys::NoticeKeys::Verdict;
    if (keys_.key(keyAscii, app().host().steadyMs()) == V::Answers) return;
    keyAscii = 0;
    if (keys_.typedAhead() && !LabNotTaken.visible()) {
        Label1.setHeight(kMessageShortHeight);
        LabNotTaken.setVisible(true);
    }
}

// One message at a time: what the last one showed beside its words goes with it.
void FrmERR::newMessage() {
    keys_ = keys::NoticeKeys(app().host().steadyMs());
    Text1.setVisible(false);
    LabNotTaken.setVisible(false);
    Label1.setHeight(kMessageHeight);
}

void FrmERR::showFigure(const std::string& figure) {
    Text1.setText(figure);
    Text1.setVisible(true);
}

std::string FrmERR::shownText() const {
    return LabNotTaken.visible() ? Label1.caption() + "\n" + LabNotTaken.caption() : Label1.caption();
}

void FrmERR::Command1_Click() {
    app().form<FrmMain>().TxtResolutionNew.setText(Combo1.text());
    unload();
}

void FrmERR::CmdNo_Click() {
    app().form<FrmMain>().TxtResolutionNew.setText(TxtResolutionOld.text());
    unload();
}

void FrmERR::Command1_MouseMove() {
    Command1.setBackColor(kGreen);
    CmdNo.setBackColor(kLightGrey);
}

void FrmERR::CmdNo_MouseMove() {
    CmdNo.setBackColor(kGreen);
    Command1.setBackColor(kLightGrey);
}

void ShowMessage(App& app, const std::string& text, bool modal) {
    if (modal) {
        // A modal message while the dialog is open modeless replaces that message.
        if (FrmERR* open = app.peek<FrmERR>(); open && open->visible() && !open->modal()) open->unload();
    }
    FrmERR& err = app.form<FrmERR>();
    err.Label1.setCaption(text);
    err.show(modal);
}

}  // namespace shell
