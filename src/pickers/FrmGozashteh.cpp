#include "pickers/FrmGozashteh.h"
#include "pickers/PickerFrame.h"

#include "observation/EntryMembers.h"
#include "observation/PickSlots.h"
#include "pickers/RecentWeather.h"
#include "pickers/SymbolTip.h"
#include "pickers/WeatherCodes.h"
#include "pickers/messages_gozashteh.h"
#include "pickers/messages_titles.h"

namespace pickers {

using observation::PickerMode;

namespace {
constexpr Color kTeal = rgb(0, 192, 192);
// Symbols fill their cell but a pixel's gap inside the grid lines.
constexpr int kPictureWidth = 900, kPictureHeight = 810;
}  // namespace

FrmGozashteh::FrmGozashteh(App& app) : Form(app, "FrmGozashteh") {
    frameBorderless(*this, {msg::kTitleRecentWeather, kTeal, kWidth, kHeight});

    Command1.setCaption(msg::kCancel);
    Command1.move(60, 0, 705, 435);
    Command1.setFont({"Tahoma", 8.25, true});

    for (int n = 0; n < 20; ++n) {
        auto& l = digits_.emplace_back(std::make_unique<Label>(this, "Label" + std::to_string(n + 1)));
        const int digit = n % 10;
        l->setCaption(std::to_string(digit));
        l->setAlignment(Align::Center);
        l->setTransparent(true);
        l->setFont({"Tahoma", 9.75, true});
        if (n < 10)
            l->move(kLeft + kColumn * digit + (kPictureWidth - 300) / 2, 30, 300, 240);
        else
            l->move(465, kTop + kRow * digit + (kPictureHeight - 240) / 2, 300, 240);
    }

    for (int code = 0; code < 100; ++code) {
        auto& p = pictures_[code] = std::make_unique<PictureBox>(this, "P" + twoDigits(code));
        p->setBackColor(colors::White);
        p->setPicture(symbolPicture(code));
        p->setStretch(true);
        p->move(kLeft + kColumn * (code % 10) + 15, kTop + kRow * (code / 10) + 15, kPictureWidth - 30,
                kPictureHeight);
        if (recentCode(code).kind == RecentCode::Kind::Disabled) {
            // Drawn, but no clicks and no tool tip.
            p->setEnabled(false);
            continue;
        }
        p->onClick = [this, code] { P_Click(code); };
        p->onMouseMove = [this, code](int, int, float, float) { P_MouseMove(code); };
    }

    const int right = kLeft + kColumn * 10 - 60, bottom = kTop + kRow * 10;
    for (int i = 0; i <= 10; ++i) {
        auto& h = grid_.emplace_back(std::make_unique<Line>(this, "Line" + std::to_string(grid_.size() + 1)));
        h->setPoints(kLeft, kTop + kRow * i, right, kTop + kRow * i);
        const int x = i == 10 ? right : kLeft + kColumn * i;
        auto& v = grid_.emplace_back(std::make_unique<Line>(this, "Line" + std::to_string(grid_.size() + 1)));
        v->setPoints(x, kTop, x, bottom);
    }

    onUnload = [this](int&) { Form_Unload(); };
    Command1.onClick = [this] { Command1_Click(); };
}

void FrmGozashteh::P_MouseMove(int code) {
    showTip(app(), recentTipLine(code), weatherTip(code).description, P(code));
}

void FrmGozashteh::P_Click(int code) {
    App& a = app();
    if (recentCode(code).kind == RecentCode::Kind::Message) {
        a.msgBox(msg::kRecentFog);
        show();
        return;
    }
    const RecentPlan plan =
        planRecent(code, observation::members(a).Imag, observation::slotGroup(a, PickerMode::FirstMetar),
                   observation::slotGroup(a, PickerMode::SecondMetar));
    // A code that reports no group of its own leaves none from an earlier pick.
    if (plan.write)
        observation::fillSlot(a, PickerMode::RecentMetar,
                              {symbolPicture(code), plan.record, plan.group, {}, code});
    hide();
    hideTip(a);
}

void FrmGozashteh::Command1_Click() { unload(); }

void FrmGozashteh::Form_Unload() { hideTip(app()); }

}  // namespace pickers
