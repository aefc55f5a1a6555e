#include "pickers/PastWeatherPickers.h"
#include "pickers/PickerFrame.h"

#include "observation/EntryMembers.h"
#include "observation/PickSlots.h"
#include "pickers/PastWeather.h"
#include "pickers/messages_pastweather.h"
#include "pickers/messages_titles.h"
#include "shell/FrmERR.h"

namespace pickers {

using observation::PickerMode;

namespace {
constexpr Color kDarkBlue = rgb(0, 0, 128);
constexpr int kPictureWidth = 900, kPictureHeight = 825;
}  // namespace

PastWeatherWindow::PastWeatherWindow(App& app, const char* name, bool second)
    : Form(app, name), second_(second) {
    // Both windows look alike: the heading says which past weather a pick sets.
    const std::string title = second ? msg::kTitleW2 : msg::kTitleW1;
    frameBorderless(*this, {title, kDarkBlue, kWidth, kHeight});

    Command1.setCaption(msg::kCancel);
    Command1.setCancel(true);  // Esc closes without a pick
    Command1.move(kWidth - 825, 120, 705, 435);
    Command1.setFont({"Tahoma", 8.25, true});

    LabTitle.setCaption(title);
    LabTitle.move(kLeft + 960, 150, kWidth - kLeft - 960 - 900, 315);
    LabTitle.setAlignment(Align::Center);
    LabTitle.setTransparent(true);
    LabTitle.setForeColor(colors::White);
    LabTitle.setFont({"Tahoma", 9.75, true});

    Label1.move(kLeft, 180, 900, 315);
    Label1.setTransparent(true);
    Label1.setForeColor(rgb(255, 255, 0));
    Label1.setFont({"Tahoma", 9.75, true});

    Lab1.move(kLeft, kTop + 2 * kRow + 60, kWidth - 2 * kLeft, 660);
    Lab1.setRightToLeft(true);
    Lab1.setWordWrap(true);
    Lab1.setAlignment(Align::Left);  // mirrored: starts at the right
    Lab1.setFont({"Tahoma", 9, false});

    for (int code = 0; code < 10; ++code) {
        const int left = kLeft + kColumn * (code % 5), top = kTop + kRow * (code / 5);
        auto& l = digits_[code] =
            std::make_unique<Label>(this, "Label" + std::to_string(code == 0 ? 11 : code + 1));
        l->setCaption(std::to_string(code));
        l->setAlignment(Align::Center);
        l->setTransparent(true);
        l->setForeColor(colors::White);
        l->setFont({"Tahoma", 9, true});
        l->move(left, top, kPictureWidth, 240);

        auto& p = pictures_[code] = std::make_unique<PictureBox>(this, "w" + std::to_string(code));
        p->setBackColor(colors::White);
        p->setPicture(pastWeatherPicture(code));
        p->setStretch(true);
        p->move(left, top + 255, kPictureWidth, kPictureHeight);
        p->onClick = [this, code] { w_Click(code); };
        p->onMouseMove = [this, code](int, int, float, float) { w_MouseMove(code); };
    }
    // Between the two rows and between the columns.
    const int bottom = kTop + kRow + 255 + kPictureHeight;
    auto& middle = grid_.emplace_back(std::make_unique<Line>(this, "Line1"));
    middle->setPoints(kLeft - 30, kTop + kRow - 30, kLeft + kColumn * 5 - 30, kTop + kRow - 30);
    middle->setBorderColor(colors::White);
    for (int i = 1; i < 5; ++i) {
        auto& l = grid_.emplace_back(std::make_unique<Line>(this, "Line" + std::to_string(i + 1)));
        l->setPoints(kLeft + kColumn * i - 30, kTop, kLeft + kColumn * i - 30, bottom);
        l->setBorderColor(colors::White);
    }

    onDeactivate = [this] { Form_Deactivate(); };
    Command1.onClick = [this] { Command1_Click(); };
}

void PastWeatherWindow::w_MouseMove(int code) {
    Label1.setCaption("W" + std::to_string(code));
    Lab1.setCaption(msg::kPastWeather.at(code));
}

void PastWeatherWindow::w_Click(int code) {
    App& a = app();
    PastWeatherMembers& m = members(a);
    const PastWeatherPlan plan = planPastWeather(
        second_, code, {observation::members(a).wwSynop, m.ww1, observation::slotRecord(a, PickerMode::W2)});
    if (plan.refused) {
        shell::ShowMessage(a, msg::kW2AboveW1, true);
        return;
    }
    if (plan.withdrawW2) {
        observation::clearSlot(a, PickerMode::W2);
        m.ww2.clear();
    }
    const std::string digit = std::to_string(code);
    // Each window fills its own box, whatever the opener's mode says.
    observation::fillSlot(a, second_ ? PickerMode::W2 : PickerMode::W1,
                          {pastWeatherPicture(code), digit, plan.group});
    (second_ ? m.ww2 : m.ww1) = digit;
    hide();
}

void PastWeatherWindow::Command1_Click() { unload(); }

void PastWeatherWindow::Form_Deactivate() {
    // Neither W1 nor W2 in the record yet: the picker stays in front, unless a message it
    // showed stands before it.
    if (!visible() || noticeShown(app())) return;
    const auto w1 = observation::slotRecordIfLoaded(app(), PickerMode::W1);
    const auto w2 = observation::slotRecordIfLoaded(app(), PickerMode::W2);
    if (w1 && w1->empty() && w2 && w2->empty()) show();
}

}  // namespace pickers
