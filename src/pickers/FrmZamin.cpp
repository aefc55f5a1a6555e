#include "pickers/FrmZamin.h"
#include "pickers/PickerFrame.h"

#include "observation/FrmKashf.h"
#include "observation/PickSlots.h"
#include "pickers/messages_titles.h"
#include "pickers/messages_zamin.h"

namespace pickers {

using observation::FrmKashf;

namespace {
constexpr Color kDarkBlue = rgb(0, 0, 128);
// Symbol cells inside a frame: five to a row, each under its digit.
constexpr int kCellLeft = 150, kColumn = 1020, kPicture = 870, kDigitTop = 300, kRowHeight = 1140;
constexpr int kFrameWidth = 5400, kFrameHeight = 2640, kFrameLeft = 120;
constexpr int kGroundTop = 660, kSnowTop = kGroundTop + kFrameHeight + 120;
constexpr int kTextLeft = kFrameLeft + kFrameWidth + 120, kTextWidth = 4080;

std::string keyTip(bool snow, int digit) {
    const std::string d = std::to_string(digit);
    std::string key = d;
    if (snow) key = (digit == 1 || digit == 2 || digit == 6) ? "   " + d + ". " : "  " + d + ".  ";
    return std::string(msg::kGroundKeyTipBefore) + key + msg::kGroundKeyTipAfter;
}

void styleText(Label& l, bool caption) {
    l.setRightToLeft(true);
    l.setAlignment(caption ? Align::Center : Align::Left);  // mirrored: starts at the right
    l.setWordWrap(!caption);
    l.setBorderStyle(BorderStyle::FixedSingle);
    l.setFont({"Tahoma", caption ? 9.75 : 9.0, caption});
}
}  // namespace

FrmZamin::FrmZamin(App& app) : Form(app, "FrmZamin") {
    frameBorderless(*this, {msg::kTitleGround, kDarkBlue, kWidth, kHeight});

    Command1.setCaption(msg::kCancel);
    Command1.move(kWidth - 825, 120, 705, 435);
    Command1.setFont({"Tahoma", 8.25, true});
    Command1.setTabIndex(1);

    Frame* frames[] = {&Frame2, &Frame1};
    const char* captions[] = {msg::kGroundFrame, msg::kSnowGroundFrame};
    for (int f = 0; f < 2; ++f) {
        frames[f]->setCaption(captions[f]);
        frames[f]->setRightToLeft(true);
        frames[f]->setFont({"Tahoma", 9.75, true});
        frames[f]->move(kFrameLeft, f == 0 ? kGroundTop : kSnowTop, kFrameWidth, kFrameHeight);
    }

    for (int i = 0; i < 20; ++i) {
        const bool snow = i >= 10;
        const int digit = i % 10;
        const int left = kCellLeft + kColumn * (digit % 5);
        const int top = kDigitTop + kRowHeight * (digit / 5);
        Frame& frame = snow ? Frame1 : Frame2;

        auto& l = digits_[i] = std::make_unique<Label>(this, "LabDigit" + std::to_string(i));
        l->setContainer(&frame);
        l->setCaption(std::to_string(digit));
        l->setAlignment(Align::Center);
        l->setTransparent(true);
        l->setFont({"Tahoma", 8.25, true});
        l->move(left, top, kPicture, 240);

        auto& p = (snow ? snow_ : ground_)[digit] =
            std::make_unique<PictureBox>(this, (snow ? "s" : "e") + std::to_string(digit));
        p->setContainer(&frame);
        p->setBackColor(colors::White);
        p->setPicture(groundPicture(snow, digit));
        p->setStretch(true);
        p->move(left, top + 240, kPicture, 840);
        p->setToolTipText(keyTip(snow, digit));
        p->onClick = [this, snow, digit] { snow ? ChooseSnowGroundState(digit) : ChooseGroundState(digit); };
        p->onMouseMove = [this, snow, digit](int, int, float, float) { describe(snow, digit); };
    }

    Label* caps[] = {&Label1, &Label2};
    Label* descs[] = {&Lab1, &Lab2};
    for (int f = 0; f < 2; ++f) {
        const int top = f == 0 ? kGroundTop + 120 : kSnowTop + 120;
        styleText(*caps[f], true);
        caps[f]->move(kTextLeft, top, kTextWidth, 360);
        styleText(*descs[f], false);
        descs[f]->move(kTextLeft, top + 480, kTextWidth, kFrameHeight - 600);
    }

    // Within the E frame's area, small: the observer types into it without looking.
    Text1.move(kFrameLeft, 180, 600, 330);
    Text1.setTabIndex(0);

    onDeactivate = [this] { Form_Deactivate(); };
    Command1.onClick = [this] { Command1_Click(); };
    Text1.onKeyUp = [this](int& keyCode, int shift) { Text1_KeyUp(keyCode, shift); };
}

void FrmZamin::open(App& app) {
    FrmZamin& z = app.form<FrmZamin>();
    // A point left from an earlier opening would turn the next digit into an E' choice.
    z.Text1.setText("");
    z.show();
    z.Text1.setFocus();
}

void FrmZamin::describe(bool snow, int digit) {
    const msg::GroundStateText& t = msg::kGroundStates.at((snow ? 10 : 0) + digit);
    (snow ? Label2 : Label1).setCaption(t.caption);
    (snow ? Lab2 : Lab1).setCaption(t.description);
}

void FrmZamin::ChooseGroundState(int digit) { choose(false, digit); }

void FrmZamin::ChooseSnowGroundState(int digit) { choose(true, digit); }

void FrmZamin::choose(bool snow, int digit) {
    App& a = app();
    FrmKashf& k = a.form<FrmKashf>();
    const observation::FrmKashfMembers& m = observation::members(a);
    // Written before the hide, so that leaving the picker is allowed.
    observation::fillGroundSlot(a, planGroundState(snow, digit, {k.Text68.text(), m.sn, m.tg, m.ssss}));
    hide();
    (snow ? k.Text69 : k.Text63).setFocus();
}

void FrmZamin::Command1_Click() { unload(); }

void FrmZamin::Form_Deactivate() {
    // No state of ground for the record yet: the picker stays in front, behind a notice only.
    if (!visible() || noticeShown(app())) return;
    const auto record = observation::groundRecordIfLoaded(app());
    if (record && record->empty()) Text1.setFocus();
}

void FrmZamin::Text1_KeyUp(int keyCode, int) {
    const GroundKey key = decideGroundKey(keyCode, Text1.text());
    if (key.action == GroundKey::Action::Wait) return;
    if (key.action == GroundKey::Action::Choose) choose(key.snow, key.digit);
    unload();
}

}  // namespace pickers
