#include "pickers/FrmFeali.h"
#include "pickers/PickerFrame.h"

#include <utility>

#include "compose/MetarWeatherPick.h"
#include "observation/FrmKashf.h"
#include "observation/PickSlots.h"
#include "observation/PickerWindows.h"
#include "pickers/SymbolTip.h"
#include "pickers/messages_feali.h"
#include "pickers/messages_titles.h"

namespace pickers {

using observation::FrmKashf;
using observation::PickerMode;

namespace {
constexpr Color kDarkBlue = rgb(0, 0, 128);
constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kYellow = rgb(255, 255, 0);
constexpr const char* kVicinities[] = {"None", "VCSS", "VCFG",   "VCFC",   "VCSH",  "VCTS",
                                       "VCDS", "VCPO", "VCBLDU", "VCBLSA", "VCBLSN"};
// Symbols fill their cell but a pixel's gap above each grid line.
constexpr int kPictureWidth = 900, kPictureHeight = FrmFeali::kRow - 15;
}  // namespace

FrmFeali::FrmFeali(App& app) : Form(app, "FrmFeali") {
    // Borderless, dark blue, a red line of width 3 along the edges.
    // Placed beside its picture whenever shown.
    frameBorderless(*this, {msg::kTitlePresentWeather, kDarkBlue, kWidth, kHeight, false});

    Command1.setCaption(msg::kCancel);
    Command1.move(120, 240, 705, 435);
    Command1.setFont({"Tahoma", 8.25, true});

    CmbVC.setStyle(ComboBox::DropdownList);
    CmbVC.setBackColor(kYellow);
    CmbVC.move(7080, 240, 3015, 360);
    for (const char* v : kVicinities) CmbVC.addItem(v);
    CmbVC.setText(msg::kVicinityCaption);

    for (int n = 1; n <= 20; ++n) {
        auto& l = headings_.emplace_back(std::make_unique<Label>(this, "Label" + std::to_string(n)));
        const int digit = (n - 1) % 10;
        l->setCaption(std::to_string(digit));
        l->setAlignment(Align::Center);
        l->setTransparent(true);
        l->setForeColor(colors::White);
        l->setFont({"Tahoma", 9.75, true});
        if (n <= 10)
            l->move(kLeft + kColumn * digit + (kPictureWidth - 300) / 2, 720, 300, 240);
        else
            l->move(120, kTop + kRow * digit + (kPictureHeight - 240) / 2, 300, 240);
    }

    for (int code = 0; code < 100; ++code) {
        // White behind the black strokes of the symbols.
        auto& p = pictures_[code] = std::make_unique<PictureBox>(this, "P" + twoDigits(code));
        p->setBackColor(colors::White);
        p->setPicture(symbolPicture(code));
        p->setStretch(true);
        p->setKeepProportions(true);  // the rows are lower than the columns are wide
        p->move(kLeft + kColumn * (code % 10), kTop + kRow * (code / 10), kPictureWidth, kPictureHeight);
        p->onClick = [this, code] { P_Click(code); };
        p->onMouseMove = [this, code](int, int, float, float) { P_MouseMove(code); };
    }

    // Line1 .. Line11 between the rows, Line12 .. Line22 between the columns, in the gaps
    // around the symbols.
    const int gridLeft = kLeft - 30, gridRight = kLeft + kColumn * 10 - 30;
    const int gridTop = kTop - 15, gridBottom = kTop + kRow * 10 - 15;
    for (int i = 0; i <= 10; ++i) {
        auto& l = grid_.emplace_back(std::make_unique<Line>(this, "Line" + std::to_string(i + 1)));
        l->setPoints(gridLeft, kTop - 15 + kRow * i, gridRight, kTop - 15 + kRow * i);
        l->setBorderColor(colors::White);
    }
    for (int i = 0; i <= 10; ++i) {
        auto& l = grid_.emplace_back(std::make_unique<Line>(this, "Line" + std::to_string(i + 12)));
        l->setPoints(gridLeft + kColumn * i, gridTop, gridLeft + kColumn * i, gridBottom);
        l->setBorderColor(colors::White);
    }
    border_ = std::make_unique<Shape>(this, "Shape1");
    border_->move(0, 0, kWidth, kHeight);
    border_->setBorderColor(kRed);
    border_->setBorderWidth(3);

    onLoad = [this] { Form_Load(); };
    onUnload = [this](int&) { Form_Unload(); };
    onMouseMove = [this](int, int, float, float) { Form_MouseMove(); };
    Command1.onClick = [this] { Command1_Click(); };
    CmbVC.onClick = [this] { CmbVC_Click(); };
}

void FrmFeali::Form_Load() { did = checkVisibility(observation::pickInputs(app().form<FrmKashf>())); }

void FrmFeali::Form_Unload() { hideTip(app()); }

void FrmFeali::Form_MouseMove() { hideTip(app()); }

void FrmFeali::P_MouseMove(int code) {
    const WeatherTip& t = weatherTip(code);
    showTip(app(), t.codeLine, t.description, P(code));
}

void FrmFeali::focusSelf() {
    if (visible()) show();
}

void FrmFeali::close() {
    App& a = app();
    unload();
    if (FrmKashf* k = a.peek<FrmKashf>(); k && k->visible()) k->show();
}

void FrmFeali::keepForComposers(int code) {
    // For the report being entered; 0 is a group not reported.
    app().module<compose::MetarWeatherPick>().ww = code > 0 ? code : -1;
}

void FrmFeali::P_Click(int code) {
    // The observation may have changed since the picker opened: read it now.
    const PickInputs in = observation::pickInputs(app().form<FrmKashf>());
    did = checkVisibility(in);
    const observation::PickerMode pickerMode = observation::members(app()).Imag;
    PickPlan plan = planPick(code, pickerMode, in);
    // The composers ask no more about a kind the observer confirmed here.
    bool confirmed = false;
    if (plan.outcome == PickPlan::Outcome::Ask) {
        confirmed = app().msgBox(plan.message, mb::YesNo | mb::Question, std::string()) == mb::Yes;
        plan = planPick(code, pickerMode, in, confirmed);
    }
    if (plan.outcome == PickPlan::Outcome::Decline) {
        close();
        return;
    }

    const std::string picture = symbolPicture(code);
    // The SYNOP ww keeps its two digits as the accepted pick for the group 7wwW1W2.
    if (plan.synop)
        observation::fillSlot(app(), PickerMode::SynopWw,
                              {picture, twoDigits(code), {}, twoDigits(code), code});
    const auto group = [&](PickerMode m, const GroupWrite& g) {
        if (g.txtpic) keepForComposers(*g.txtpic);
        observation::fillSlot(app(), m, {picture, g.record, g.slot, {}, code, confirmed});
    };
    if (plan.first) {
        group(PickerMode::FirstMetar, *plan.first);
        vicinity().clear();
    }
    if (plan.second) group(PickerMode::SecondMetar, *plan.second);
    if (plan.outcome == PickPlan::Outcome::Refuse) {
        app().msgBox(plan.message);
        focusSelf();
        return;
    }
    close();
}

void FrmFeali::Command1_Click() {
    App& a = app();
    unload();
    if (observation::members(a).Imag != PickerMode::SecondMetar) return;
    FrmKashf& k = a.form<FrmKashf>();
    k.Image4.setVisible(true);
    k.Image8.setVisible(false);
    observation::fillSlot(a, PickerMode::SecondMetar, {.record = "", .group = ""});
}

void FrmFeali::CmbVC_Click() {
    App& a = app();
    FrmKashf& k = a.form<FrmKashf>();
    // The vicinity stands in the first METAR group, with no picture of its own.
    constexpr PickerMode first = PickerMode::FirstMetar;
    const std::string choice = CmbVC.text();
    k.LabVC.setVisible(true);
    k.LabVC.setCaption(choice);
    if (choice == "None") {
        // Only the list's own choice goes; a picked present weather stays.
        k.LabVC.setVisible(false);
        const std::string chosen = std::exchange(vicinity(), "");
        if (!chosen.empty() && observation::slotGroup(a, first) == chosen)
            observation::fillSlot(a, first, {.group = ""});
        if (!chosen.empty() && observation::slotRecord(a, first) == chosen)
            observation::fillSlot(a, first, {.record = ""});
        hide();
        return;
    }
    vicinity() = choice;
    observation::fillSlot(a, first, {.record = choice});
    if (vicinityReported(k.Text4.text())) {
        observation::fillSlot(a, first, {.group = choice});
    } else {
        a.msgBox(msg::kVicinityNotReported);
        observation::fillSlot(a, first, {.group = ""});
    }
    observation::fillSlot(a, PickerMode::SecondMetar, {.group = ""});
    hide();
    hideTip(app());
    if (k.visible()) k.show();
}

}  // namespace pickers
