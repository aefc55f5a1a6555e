#include "pickers/SkyLetterPickers.h"
#include "pickers/PickerFrame.h"

#include "observation/FrmKashf.h"
#include "observation/PickSlots.h"
#include "pickers/SkyLetters.h"
#include "pickers/messages_bco.h"
#include "pickers/messages_titles.h"

namespace pickers {

using observation::FrmKashf;
using observation::PickerMode;

namespace {
constexpr Color kLightYellow = rgb(255, 255, 192);
constexpr int kCell = 900, kPictureWidth = 870, kPictureHeight = 780, kMargin = 120;
constexpr int kLabelWidth = 4 * kCell - 60;

void cellLines(Form* f, std::vector<std::unique_ptr<Line>>& lines, int top) {
    auto add = [&](int x1, int y1, int x2, int y2) {
        auto& l = lines.emplace_back(std::make_unique<Line>(f, "Line" + std::to_string(lines.size() + 1)));
        l->setPoints(x1, y1, x2, y2);
    };
    const int right = kMargin + 4 * kCell, bottom = top + kPictureHeight + 30;
    add(kMargin, top, right, top);
    add(kMargin, bottom, right, bottom);
    for (int i = 0; i <= 4; ++i) add(kMargin + kCell * i, top, kMargin + kCell * i, bottom);
}
}  // namespace

SkyLetterWindow::SkyLetterWindow(App& app, const char* name, Set set) : Form(app, name), set_(set) {
    const int rows = set == Set::Both ? 2 : 1;
    const int labelTop = kMargin + rows * (kPictureHeight + 150) + 30;
    frameBorderless(*this, {msg::kTitleSky, set == Set::Both ? rgb(0, 128, 0) : rgb(192, 0, 0),
                            2 * kMargin + 4 * kCell, labelTop + 450 + 60 + 2295 + kMargin});

    for (int l = 0; l < kSkyLetters; ++l) {
        const bool dry = l >= 4;
        if ((set == Set::Plain && dry) || (set == Set::Dry && !dry)) continue;
        const int row = set == Set::Both && dry ? 1 : 0;
        auto& p = pictures_[l] = std::make_unique<PictureBox>(this, skyLetterName(l));
        p->setBackColor(colors::White);
        p->setPicture(skyLetterPicture(l));
        p->setStretch(true);
        p->move(kMargin + kCell * (l % 4) + 15, kMargin + row * (kPictureHeight + 150) + 15, kPictureWidth,
                kPictureHeight);
        p->onClick = [this, l] { letter_Click(l); };
        p->onMouseMove = [this, l](int, int, float, float) { letter_MouseMove(l); };
    }
    for (int row = 0; row < rows; ++row) cellLines(this, lines_, kMargin + row * (kPictureHeight + 150));

    for (Label* lab : {&Label1, &Lab1}) {
        lab->setBackColor(kLightYellow);
        lab->setFont({"Tahoma", 10.5, false});
    }
    Label1.setAlignment(Align::Center);
    Label1.move(kMargin + 30, labelTop, kLabelWidth, 450);
    Lab1.setRightToLeft(true);
    Lab1.setWordWrap(true);
    Lab1.setAlignment(Align::Left);  // mirrored: starts at the right
    Lab1.move(kMargin + 30, labelTop + 495, kLabelWidth, 2295);

    // Beyond the right edge: it only takes the keys.
    Text1.move(width() + 225, 855, 540, 405);
    Text1.setTabIndex(0);
    if (set == Set::Plain) Text1.setMaxLength(2);
    if (set == Set::Both) Text1.setVisible(false);

    setKeyPreview(true);
    onLoad = [this] { Form_Load(); };
    onDeactivate = [this] { Form_Deactivate(); };
    onActivate = [this] { limitLetters(); };
    onKeyDown = [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); };
    Text1.onKeyUp = [this](int& keyCode, int shift) { Text1_KeyUp(keyCode, shift); };
}

void SkyLetterWindow::Form_Load() {
    App& a = app();
    // Only the METAR group this letter will stand for starts again empty.
    const PickerMode mode = observation::members(a).Imag;
    if (mode == PickerMode::FirstMetar || mode == PickerMode::SecondMetar)
        observation::fillSlot(a, mode, {.record = "", .group = ""});
    limitLetters();
}

void SkyLetterWindow::limitLetters() {
    App& a = app();
    const std::string& totalCloud = a.form<FrmKashf>().Text5.text();
    const bool limited = skyLettersFollowCloud(observation::members(a).Imag);
    const std::array<bool, 4> allowed = skyLettersAllowed(totalCloud);
    for (int l = 0; l < kSkyLetters; ++l) {
        if (!has(l)) continue;
        refused_[l] = limited && !allowed[l % 4];
        refusals_[l] = refused_[l] ? skyLetterRefusal(l, totalCloud, allowed) : "";
        letter(l).setPicture(refused_[l] ? skyLetterRefusedPicture(l) : skyLetterPicture(l));
    }
}

void SkyLetterWindow::Form_Deactivate() {
    if (!visible() || noticeShown(app())) return;
    // Only a record loaded already is looked at.
    auto empty = [&](PickerMode m) { return observation::slotRecordIfLoaded(app(), m).value_or("").empty(); };
    if (!observation::slotRecordIfLoaded(app(), PickerMode::W1)) return;
    bool none = empty(PickerMode::W1) && empty(PickerMode::W2);
    if (set_ != Set::Both)
        none = none && empty(PickerMode::FirstMetar) && empty(PickerMode::RecentMetar) &&
               empty(PickerMode::SecondMetar) && empty(PickerMode::SynopWw);
    if (!none) return;
    if (set_ == Set::Both)
        show();
    else
        Text1.setFocus();
}

void SkyLetterWindow::letter_MouseMove(int l) {
    Lab1.setCaption(
        refused_[l]
            ? refusals_[l]
            : (set_ == Set::Both ? msg::kBothSkyLetterDescriptions : msg::kSkyLetterDescriptions).at(l));
    Label1.setCaption(skyLetterName(l));
}

void SkyLetterWindow::letter_Click(int l) {
    // Shown again for another field, or the total cloud typed since: the letters of now.
    limitLetters();
    if (refused_[l])
        refuse(l);
    else
        pick(l);
}

void SkyLetterWindow::refuse(int l) {
    // The letter typed is taken back, so that the next key picks anew.
    Text1.setText("");
    app().msgBox(refusals_[l]);
}

void SkyLetterWindow::Form_KeyDown(int& keyCode, int) {
    if (keyCode != keys::Escape) return;
    keyCode = 0;
    unload();
}

void SkyLetterWindow::pick(int l) {
    App& a = app();
    // The field of the mode, from the mode alone: a METAR placeholder pick never lands in the
    // SYNOP present weather.
    const PickerMode mode = observation::members(a).Imag;
    if (observation::takesPicks(mode)) {
        observation::SlotWrite w{skyLetterPicture(l), skyLetterText(l)};
        // No RE group stands beside a letter in the recent weather.
        if (mode == PickerMode::RecentMetar) w.group = "";
        observation::fillSlot(a, mode, w);
        hide();
    }
    unload();
}

void SkyLetterWindow::Text1_KeyUp(int keyCode, int) {
    if (keyCode == 13 || keyCode == 20) return;
    const std::string typed = Text1.text();
    if (typed.empty()) return;
    const int role = skyLetterKey(typed[0]);
    if (role < 0) return;
    const int l = set_ == Set::Dry ? role + 4 : role;
    // A letter the total cloud rules out is no more open to the keyboard than to the mouse.
    limitLetters();
    if (refused_[l]) return refuse(l);
    pick(l);
}

}  // namespace pickers
