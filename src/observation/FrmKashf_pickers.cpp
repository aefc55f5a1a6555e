// The entry window: observer choice and save gate, picker openers and the remarks box.
#include <algorithm>

#include "compose/messages_synop.h"
#include "observation/CloudChecks.h"
#include "observation/FrmKashf.h"
#include "observation/HeaderRules.h"
#include "observation/PickSlots.h"
#include "observation/PickerWindows.h"
#include "observation/messages_clouds.h"
#include "observation/messages_header.h"
#include "platform/text/Text.h"
#include "records/Tables.h"
#include "shell/FrmCode.h"
#include "shell/FrmERR.h"
#include "shell/FrmOption.h"
#include "words/ReportType.h"

namespace observation {

namespace txt = platform::text;

namespace {
constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kLightCyan = rgb(192, 255, 255);
}  // namespace

void FrmKashf::wirePickers() {
    Combo7.onClick = [this] { Combo7_Click(); };
    Image1.onClick = [this] { Image1_Click(); };
    Image2.onClick = [this] { Image2_Click(); };
    Image9.onClick = [this] { Image9_Click(); };
    Image2.setToolTipText(msg::kPastWeatherW1Tip);
    Image9.setToolTipText(msg::kPastWeatherW2Tip);
    Image10.onClick = [this] { Image10_Click(); };
    Image8.onClick = [this] { Image8_Click(); };
    Image4.onClick = [this] { Image4_Click(); };
    Image7.onClick = [this] { Image7_Click(); };
    LabVC.onClick = [this] { LabVC_Click(); };
    Image3.onClick = [this] { Image3_Click(); };
    Text74.onKeyDown = [this](int& k, int s) { Text74_KeyDown(k, s); };
    Text74.onGotFocus = [this] { Text74_GotFocus(); };
    Text74.onLostFocus = [this] { Text74_LostFocus(); };
}

// ---------------------------------------------------------------- observer and save gate

void FrmKashf::SaveGate() {
    SaveGateInput in;
    in.reportType = Combo5.text();
    in.observer = Combo7.text();
    in.synopEnabled = Cmdsynop.enabled();
    in.metarEnabled = Command4.enabled();
    in.speciEnabled = Command8.enabled();
    in.synopFlag = members(app()).CmdsynopClick;
    in.metarFlag = members(app()).Command4Click;
    in.speciFlag = members(app()).Command8Click;
    if (saveGateOpens(in)) ZAKHIREH.setEnabled(true);
}

void FrmKashf::Combo7_Click() {
    SaveGate();
    // A choice that leaves the save closed (a message withdrawn since the list opened) says what
    // the save still waits for.
    if (ZAKHIREH.enabled()) return;
    if (const std::string waits = saveWaitsFor(); !waits.empty()) shell::ShowMessage(app(), waits);
}

void FrmKashf::composerCompleted() {
    Combo7.setEnabled(true);
    // A press from the keyboard releases no mouse button: the list gets the names all the same.
    if (Combo7.listCount() == 0) observerListRefill();
    // An observer picked before this composer ran counts now.
    if (Combo7.listIndex() >= 0) SaveGate();
}

void FrmKashf::observerListRefill() {
    const auto& o = app().form<shell::FrmOption>();
    std::vector<std::string> names;
    for (const TextBox* t :
         {&o.Text5, &o.Text6, &o.Text7, &o.Text8, &o.Text9, &o.Text10, &o.Text11, &o.Text12})
        // A name the station record left empty reads as the settings would store it.
        names.push_back(txt::trim(t->text()).empty() ? std::string(records::kOnDutyObserver) : t->text());
    // Sorted from the first report on, so that a row always gives the same name.
    std::sort(names.begin(), names.end());
    // The observer on duty chosen before a press stays chosen, whichever way the button is
    // pressed: the list is filled afresh, he is not taken out of it.
    const std::string chosen = Combo7.listIndex() >= 0 ? Combo7.text() : std::string();
    Combo7.clear();
    Combo7.setText(compose::msg::kObserverPlaceholder);
    for (const std::string& n : names) Combo7.addItem(n);
    if (!chosen.empty() && Combo7.find(chosen) >= 0) Combo7.setComboText(chosen);
}

void FrmKashf::forgetObservation() {
    app().form<shell::FrmCode>().ClearAfterSave();
    members(app()).CmdsynopClick = 0;
    members(app()).Command4Click = 0;
    members(app()).Command8Click = 0;
}

// A picker left open beneath a press would let its message go without the pick the observer
// opened it for (the present weather of a SPECI under a low visibility): he is told which one is
// open, and it stands in front of this window when he has read it.
bool FrmKashf::refusedUnderOpenPicker() {
    for (Form* w : app().loadedForms()) {
        if (w->owner() != this || !w->visible()) continue;
        shell::ShowMessage(app(), msg::pickerStillOpen(w->caption()));
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- picker openers

// The pick of the mode goes, with everything it wrote, and no picker mode holds.
void FrmKashf::clearPick(PickerMode mode) {
    clearSlot(app(), mode);
    members(app()).Imag = PickerMode::None;
    TWW.setText("0");
}

// Step A: a picture that shows a symbol is cleared, with the code the pick wrote.
bool FrmKashf::clearIfFilled(PickerMode mode) {
    if (slotBlank(app(), mode)) return false;
    clearPick(mode);
    return true;
}

// Step D, then step B on No: the phenomenon question when the visibility is good.
void FrmKashf::openPresentWeather(bool prevailingOnly) {
    const double v = openerVisibility(TxtVM.text(), Text4.text(), prevailingOnly);
    if (!visibilityNeedsQuestion(v) ||
        app().msgBox(msg::kPhenomenonQuestion, mb::YesNo | mb::Question, "") == mb::Yes)
        showPicker(app(), Picker::Feali);
    else
        showPicker(app(), skyLettersByHumidity(Text31.text()));
}

// The SYNOP present weather: letters when the weather group is omitted (step C).
void FrmKashf::openSkyLettersOrFeali() {
    if (weatherGroupOmitted(Text48.text()))
        showPicker(app(), skyLettersByHumidity(Text31.text()));
    else
        showPicker(app(), Picker::Feali);
}

namespace {
// An opener's run-time error is shown in the message dialog and ends the opener. A notice up
// is read first: no question and no picker goes over it.
template <class F>
void guarded(App& app, F&& f) {
    if (noticeFirst(app)) return;
    try {
        f();
    } catch (const std::exception& e) {
        shell::ShowMessage(app, e.what());
    }
}
}  // namespace

void FrmKashf::Image1_Click() {
    guarded(app(), [&] {
        if (clearIfFilled(PickerMode::SynopWw)) return;
        members(app()).Imag = PickerMode::SynopWw;
        TWW.setText("1");
        openSkyLettersOrFeali();
    });
}

void FrmKashf::Image2_Click() {
    guarded(app(), [&] {
        if (clearIfFilled(PickerMode::W1)) return;
        members(app()).Imag = PickerMode::W1;
        TWW.setText("2");
        showPicker(app(), weatherGroupOmitted(Text48.text()) ? Picker::BCOBCOY : Picker::Gozashteh1);
    });
}

void FrmKashf::Image9_Click() {
    guarded(app(), [&] {
        if (clearIfFilled(PickerMode::W2)) return;
        members(app()).Imag = PickerMode::W2;
        TWW.setText("3");
        if (weatherGroupOmitted(Text48.text())) return showPicker(app(), Picker::BCOBCOY);
        if (isBlank(Image2)) return shell::ShowMessage(app(), msg::kEarlierPastWeather);
        showPicker(app(), Picker::Gozashteh2);
    });
}

void FrmKashf::Image10_Click() {
    guarded(app(), [&] {
        if (clearIfFilled(PickerMode::FirstMetar)) return;
        members(app()).Imag = PickerMode::FirstMetar;
        openPresentWeather(false);
    });
}

void FrmKashf::Image8_Click() {
    guarded(app(), [&] {
        if (isBlank(Image10)) return;
        if (clearIfFilled(PickerMode::SecondMetar)) return;
        if (app().msgBox(msg::kSecondPresentWeather, mb::YesNo | mb::Question, "") != mb::Yes) return;
        members(app()).Imag = PickerMode::SecondMetar;
        openPresentWeather(true);
    });
}

void FrmKashf::Image4_Click() {
    guarded(app(), [&] {
        if (members(app()).Imag == PickerMode::SecondMetar) {
            Image4.setVisible(false);
            Image8.setVisible(true);
        }
        members(app()).Imag = PickerMode::SecondMetarPlaceholder;
        openPresentWeather(true);
    });
}

void FrmKashf::Image7_Click() {
    guarded(app(), [&] {
        if (clearIfFilled(PickerMode::RecentMetar)) return;
        members(app()).Imag = PickerMode::RecentMetar;
        const bool phenomenon =
            app().msgBox(msg::kPhenomenonQuestion, mb::YesNo | mb::Question, "") == mb::Yes;
        showPicker(app(), phenomenon ? Picker::Gozashteh : Picker::BCOBCOY);
    });
}

void FrmKashf::LabVC_Click() {
    guarded(app(), [&] {
        LabVC.setVisible(false);
        if (words::readReportType(Combo5.text()) == words::ReportType::Synop) return;
        members(app()).Imag = PickerMode::FirstMetar;
        openPresentWeather(false);
    });
}

void FrmKashf::Image3_Click() {
    guarded(app(), [&] {
        if (Text68.text().empty()) {
            app().form<shell::FrmERR>().Label1.setCaption(msg::kEnterGroundTemperature);
            Text68.setFocus();
            app().form<shell::FrmERR>().show();
            return;
        }
        showPicker(app(), Picker::Zamin);
    });
}

// ---------------------------------------------------------------- remarks box

void FrmKashf::Text74_KeyDown(int& keyCode, int) {
    if (keyCode != keys::Return || Text31.text().empty()) return;
    guarded(app(), [&] {
        const words::ReportType type = words::readReportType(Combo5.text());
        if (words::carriesSynop(type)) {
            members(app()).Imag = PickerMode::SynopWw;
            TWW.setText("1");
            openSkyLettersOrFeali();
        } else if (words::isMetarFamily(type)) {
            members(app()).Imag = PickerMode::FirstMetar;
            openPresentWeather(false);
        }
    });
}

void FrmKashf::Text74_GotFocus() {
    Text74.setBackColor(kGreen);
    switch (recheckHighCloudBase(Text22.text())) {
        case HighCloudRecheck::Pass:
            break;
        case HighCloudRecheck::Zero:
            Text22.setText("0");
            break;
        case HighCloudRecheck::Refuse:
            refuse(Text22, cloudmsg::kReenterHighBase);
            break;
    }
}

void FrmKashf::Text74_LostFocus() { Text74.setBackColor(kLightCyan); }

}  // namespace observation
