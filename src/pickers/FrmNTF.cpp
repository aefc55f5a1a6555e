#include "pickers/FrmNTF.h"
#include "pickers/PickerFrame.h"

#include <string>

#include "observation/FrmKashf.h"
#include "pickers/PressureTendency.h"
#include "pickers/messages_ntf.h"
#include "pickers/messages_titles.h"
#include "platform/text/Text.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/PastHours.h"

namespace pickers {

namespace txt = platform::text;
using observation::FrmKashf;

namespace {

constexpr int kPx = 15;  // twips per pixel
constexpr int kCell = 70 * kPx, kLeft = 3 * kPx;
constexpr int kPictureWidth = 65 * kPx, kPictureHeight = 53 * kPx, kLabelHeight = 16 * kPx;
constexpr int kRowTop[] = {4 * kPx, 89 * kPx};  // label strips; the pictures follow below

TextBox& pastPressure(shell::FrmMain& m, int mainHour) { return shell::pressureCopy(m, 3 * mainHour); }

}  // namespace

FrmNTF::FrmNTF(App& app)
    : Form(app, "FrmNTF"),
      pictures_{&NTF0, &NTF1, &NTF2, &NTF3, &NTF4, &NTF5, &NTF6, &NTF7, &NTF8},
      labels_{&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9} {
    frameBorderless(*this, {msg::kTitleTendency, rgb(255, 192, 255), 353 * kPx, 174 * kPx});

    for (int a = 0; a < 9; ++a) {
        const int row = a < 5 ? 0 : 1, column = a < 5 ? a : a - 5;
        const int left = kLeft + column * kCell;
        Label& l = label(a);
        l.setCaption(std::to_string(a));
        l.move(left, kRowTop[row], kPictureWidth, kLabelHeight);
        l.setAlignment(Align::Center);
        l.setFont({"Tahoma", 9, true});
        l.setBackColor(rgb(0, 192, 0));
        l.setTransparent(true);
        Image& p = picture(a);
        p.setPicture("wmo/WeatherSymbol_WMO_PressureTendencyCharacteristic_a_" + std::to_string(a));
        p.setStretch(true);
        p.setKeepProportions(true);  // a tendency drawn out of shape reads as another
        p.move(left, kRowTop[row] + kLabelHeight + kPx, kPictureWidth, kPictureHeight);
        p.setToolTipText(std::to_string(a));
        p.onClick = [this, a] { PickCharacteristic(a); };
    }
    // Thin lines between the cells.
    int n = 0;
    for (int column = 0; column <= 5; ++column) {
        const int x = kLeft + column * kCell - 3 * kPx;
        Line1.add(n++).setPoints(x, kPx, x, 173 * kPx);
    }
    for (int y : {kPx, 86 * kPx, 172 * kPx}) Line1.add(n++).setPoints(2 * kPx, y, 351 * kPx, y);
    Line1.forEach([](int, Line& l) { l.setBorderColor(rgb(128, 0, 128)); });

    // The key box hides behind Cancel and holds the focus while the window is open.
    const int cancelLeft = kLeft + 4 * kCell + 3 * kPx, cancelTop = kRowTop[1] + 12 * kPx;
    Text1.setMaxLength(1);
    Text1.move(cancelLeft + 20 * kPx, cancelTop + 17 * kPx, 20 * kPx, 16 * kPx);
    Text1.setTabIndex(0);
    Command1.setCaption(msg::kCancel);
    Command1.move(cancelLeft, cancelTop, 59 * kPx, 49 * kPx);
    Command1.setBackColor(rgb(192, 192, 255));
    Command1.setTabIndex(1);

    onLoad = [this] { Form_Load(); };
    onDeactivate = [this] { Form_Deactivate(); };
    Command1.onClick = [this] { Command1_Click(); };
    Text1.onKeyUp = [this](int& keyCode, int shift) { Text1_KeyUp(keyCode, shift); };
}

void FrmNTF::openFromEntryWindow(App& app) {
    FrmKashf& k = app.form<FrmKashf>();
    k.Text38.setFocus();
    FrmNTF& picker = app.form<FrmNTF>();
    // It closes with the entry window, as every picker does.
    picker.setOwner(&k);
    picker.show();
    picker.Text1.setFocus();
}

void FrmNTF::Form_Load() {
    FrmKashf& k = app().form<FrmKashf>();
    std::optional<double> change;
    if (const auto past = previousMainHour(k.Text1.text()))
        change =
            txt::val(k.Text18.text()) - txt::val(pastPressure(app().form<shell::FrmMain>(), *past).text());
    for (int a : suitingCharacteristics(change)) label(a).setTransparent(false);
}

void FrmNTF::Form_Deactivate() {
    // Without the amount the picker stays in front, behind a notice only.
    if (noticeShown(app())) return;
    const FrmKashf* k = app().peek<FrmKashf>();
    if (k && k->Text25.text().empty()) Text1.setFocus();
}

void FrmNTF::Command1_Click() {
    App& a = app();
    unload();
    a.form<FrmKashf>().Text74.setFocus();
}

void FrmNTF::PickCharacteristic(int a, bool fromKeyBox) {
    App& application = app();
    FrmKashf& k = application.form<FrmKashf>();
    k.Text38.setText(std::to_string(a));
    bool amountAsked = false;
    if (const auto past = previousMainHour(k.Text1.text())) {
        const TextBox& before = pastPressure(application.form<shell::FrmMain>(), *past);
        if (!hasLeadingNumber(before.text())) {
            // Nothing stored three hours back: the observer types the amount.
            k.Text25.setFocus();
            amountAsked = true;
        } else if (hasLeadingNumber(k.Text18.text())) {
            k.Text25.setText(pressureChangeAmount(k.Text18.text(), before.text()));
        }
    }
    if (fromKeyBox) Text1.setText("");
    if (a == 4) k.Text25.setText("0");
    unload();
    k.Text25.setFocus();
    // Told once the picker is gone and the entry window is back: the notice is the window in
    // use, and the observer's Enter closes it.
    if (amountAsked) shell::ShowMessage(application, msg::kEnterPressureChange);
}

void FrmNTF::Text1_KeyUp(int keyCode, int) {
    if (keyCode == 13) {
        Text1.setText("");
        return;
    }
    const std::string key = Text1.text();
    if (key.empty()) return;
    const char c = key[0];
    if (c < '0' || c > '8' || !picture(c - '0').enabled()) {
        Text1.setText("");
        return;
    }
    PickCharacteristic(c - '0', true);
}

}  // namespace pickers
