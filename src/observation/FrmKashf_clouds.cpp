// The entry window: total cloud and cloud layers.
#include <array>
#include <exception>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

#include "observation/CloudChecks.h"
#include "observation/EntryBoxes.h"
#include "observation/FrmKashf.h"
#include "observation/HeaderRules.h"
#include "observation/messages_clouds.h"
#include "observation/messages_pressure.h"
#include "observation/messages_wind.h"
#include "platform/text/Text.h"
#include "shell/FrmCode.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/PastHours.h"
#include "words/ReportType.h"

namespace observation {

namespace txt = platform::text;
namespace msg = cloudmsg;
namespace pmsg = messages::pressure;
using entry::Confirmed;
using entry::Refuse;

namespace {

constexpr const char* kNoType = "       0";
constexpr const char* kHiddenType = "       X";
constexpr const char* kAbsentGroup = "     ";

// The handler is kept as it is, not in a function object of its own: one that holds only the
// window fits in the key handler without an allocation.
template <class Handler>
void onEnter(Control& box, Handler handler) {
    box.onKeyDown = [handler = std::move(handler)](int& keyCode, int) {
        if (keyCode == keys::Return) handler();
    };
}

void greenOnEntry(Control& box) { box.setBackColor(entry::kFocused); }
void whiteWhenLeft(Control& box) { box.setBackColor(entry::kAtRest); }

void fillIfEmpty(TextControl& box, const char* text) {
    if (box.text().empty()) box.setText(text);
}

}  // namespace

void FrmKashf::wireClouds() {
    for (TextBox* b : {&Text5, &Text6, &Text8, &Text10, &Text49, &Text17, &Text23}) b->setMaxLength(2);
    Text16.setMaxLength(4);
    Text22.setMaxLength(4);
    Text5.setAlignment(Align::Center);
    Text49.setAlignment(Align::Center);
    Image6.setPicture("ClearSky");

    Text5.onChange = [this] { Text5_Change(); };
    Text5.onGotFocus = [this] { Text5_GotFocus(); };
    Text5.onKeyDown = [this](int& k, int) { Text5_KeyDown(k); };
    Text5.onLostFocus = [this] { Text5_LostFocus(); };

    // ---- amounts ----
    const std::array<std::pair<TextBox*, CloudLevel>, 6> amounts = {{{&Text6, CloudLevel::Low},
                                                                     {&Text8, CloudLevel::Low},
                                                                     {&Text10, CloudLevel::Low},
                                                                     {&Text49, CloudLevel::Low},
                                                                     {&Text17, CloudLevel::Middle},
                                                                     {&Text23, CloudLevel::High}}};
    for (auto [box, level] : amounts) {
        box->onChange = [this, box, level] { amount_Change(*box, level); };
        box->onLostFocus = [this, box] { amount_LostFocus(*box); };
    }
    Text6.onGotFocus = [this] { Text6_GotFocus(); };
    Text8.onGotFocus = [this] { Text8_GotFocus(); };
    Text10.onGotFocus = [this] { Text10_GotFocus(); };
    Text49.onGotFocus = [this] { Text49_GotFocus(); };
    Text17.onGotFocus = [this] { Text17_GotFocus(); };
    Text23.onGotFocus = [this] { Text23_GotFocus(); };
    // An amount whose Enter may pass its layer by: what the observer types in the visit, a "0"
    // over a "0" included, is his.
    for (TextBox* b : {&Text8, &Text17, &Text23})
        b->onKeyPress = [this, b](int& keyAscii) {
            if (keyAscii == keys::Back || keyAscii >= keys::Space) amountTypedIn_ = b;
        };
    onEnter(Text6, [this] { Combo1.setFocus(); });
    onEnter(Text8, [this] {
        // No second layer skips the low layers left.
        if (EnterPassesLayerBy(Text8.text(), amountTypedIn_ == &Text8))
            Text17.setFocus();
        else
            Combo2.setFocus();
    });
    onEnter(Text10, [this] { Combo3.setFocus(); });
    onEnter(Text49, [this] {
        if (!Text49.text().empty()) Combo4.setFocus();
    });
    onEnter(Text17, [this] {
        if (EnterPassesLayerBy(Text17.text(), amountTypedIn_ == &Text17))
            Text23.setFocus();
        else
            Combo6.setFocus();
    });
    Text23.onKeyDown = [this](int& k, int) { Text23_KeyDown(k); };

    // ---- low bases and the SYNOP layer's height ----
    const std::array<std::pair<TextBox*, ComboBox*>, 3> lowBases = {
        {{&Text7, &Combo1}, {&Text9, &Combo2}, {&Text11, &Combo3}}};
    for (auto [box, type] : lowBases) {
        box->onChange = [this, box] { lowBase_Change(*box); };
        box->onGotFocus = [this, box, type] { lowBase_GotFocus(*box, *type); };
    }
    Text7.onKeyDown = [this](int& k, int) { Text7_KeyDown(k); };
    onEnter(Text9, [this] { Text10.setFocus(); });
    Text11.onKeyDown = [this](int& k, int) { Text11_KeyDown(k); };
    Text7.onLostFocus = [this] { Text7_LostFocus(); };
    for (TextBox* b : {&Text9, &Text11})
        b->onLostFocus = [b] {
            whiteWhenLeft(*b);
            fillIfEmpty(*b, "0");
        };
    txtmin.onGotFocus = [this] { greenOnEntry(txtmin); };
    txtmin.onLostFocus = [this] { whiteWhenLeft(txtmin); };
    onEnter(txtmin, [this] { Text17.setFocus(); });

    // ---- middle and high bases ----
    for (TextBox* b : {&Text16, &Text22}) b->onChange = [b] { b->setForeColor(colors::WindowText); };
    Text16.onGotFocus = [this] {
        Combo6.setForeColor(colors::WindowText);
        entry::Arrived(Text16);
    };
    Text22.onGotFocus = [this] {
        greenOnEntry(Text22);
        Combo9.setForeColor(colors::WindowText);
    };
    Text16.onKeyUp = [this](int&, int) { Text16_KeyUp(); };
    Text22.onKeyUp = [this](int&, int) { Text22_KeyUp(); };
    Text16.onLostFocus = [this] { Text16_LostFocus(); };
    Text22.onLostFocus = [this] { Text22_LostFocus(); };
    Text16.onKeyDown = [this](int& k, int) { Text16_KeyDown(k); };
    onEnter(Text22, [this] { leaveCloudLayers(HighLayerExits(Combo5.text(), Text1.text())); });

    // ---- types ----
    const std::array<std::tuple<ComboBox*, CloudLevel, TextBox*, TextBox*>, 6> types = {{
        {&Combo1, CloudLevel::Low, &Text6, &Text7},
        {&Combo2, CloudLevel::Low, &Text8, &Text9},
        {&Combo3, CloudLevel::Low, &Text10, &Text11},
        {&Combo4, CloudLevel::Low, &Text49, &txtmin},
        {&Combo6, CloudLevel::Middle, &Text17, &Text16},
        {&Combo9, CloudLevel::High, &Text23, &Text22},
    }};
    for (auto [box, level, amount, base] : types) {
        box->onChange = [this, box, level] { cloudType_Change(*box, level); };
        if (box != &Combo1)
            box->onGotFocus = [box, amount] {
                greenOnEntry(*box);
                fillIfEmpty(*amount, "0");
            };
        // The SYNOP layer's type goes on only when it holds one.
        onEnter(*box, [this, box, base] {
            if (box == &Combo4 && box->text().empty()) return;
            base->setFocus();
        });
        if (level == CloudLevel::Low && box != &Combo4)
            box->onLostFocus = [this, box, amount] { lowType_LostFocus(*box, *amount); };
        else
            box->onLostFocus = [box] {
                whiteWhenLeft(*box);
                fillIfEmpty(*box, kNoType);
            };
    }
    Combo1.onGotFocus = [this] { Combo1_GotFocus(); };
    Combo1.onClick = [this] { Combo1_Click(); };
    // A second or third layer's type picked: the SYNOP layer is entered anew.
    for (ComboBox* c : {&Combo2, &Combo3})
        c->onClick = [this] {
            Text49.setText("");
            Combo4.setText(kNoType);
            txtmin.setText("");
        };
    Cmb_NLC.onClick = [this] { Cmb_NLC_Click(); };
}

// ---- total cloud ----

void FrmKashf::Text5_Change() {
    Text12.setText("");
    const std::string typed = Text5.text();
    if (!typed.empty()) judgeTotalCloud(typed);
    // Whatever became of N: no N, no layers; the SYNOP layer follows the report type.
    if (Text5.text().empty()) {
        Image6.setVisible(true);
        for (Frame* f : {&Frame1, &Frame2, &Frame3}) f->setVisible(false);
    }
    const bool synopLayer = !words::isMetarFamily(words::readReportType(Combo5.text()));
    for (Control* c : std::initializer_list<Control*>{&Frame16, &Label42, &txtmin}) c->setVisible(synopLayer);
}

void FrmKashf::judgeTotalCloud(const std::string& typed) {
    const int questions = TotalCloudQuestions(typed, members(app()).wwSynop);
    for (int i = 0; i < questions; ++i) {
        if (!Confirmed(app(), msg::kConfirmTotalCloud)) {
            Text5.setText("");
            Text5.setFocus();
            return;
        }
    }
    switch (TotalCloudTypingCheck(typed)) {
        case TotalCloudTyping::Trace:
            // The change of "TR" does the rest.
            Text5.setText("TR");
            return;
        case TotalCloudTyping::Refuse:
            Refuse(app(), Text5, msg::kCheckTotalCloud);
            return;
        case TotalCloudTyping::Accept:
            break;
    }
    Text12.setLocked(typed != "9");
    if (typed == "0") TEXTMIN.setText(app().form<shell::FrmOption>().txthmin.text());
    // A trace is a cloud like any other: its layers are entered.
    const bool noLayers = typed == "0" || typed == "9";
    if (noLayers) {
        for (TextBox* b : {&Text6, &Text8, &Text10, &Text49, &Text17, &Text23, &Text7, &Text9, &Text11,
                           &txtmin, &Text16, &Text22})
            b->setText("0");
        // A second base that changed has emptied the SYNOP amount again.
        fillIfEmpty(Text49, "0");
        for (ComboBox* c : {&Combo1, &Combo2, &Combo3, &Combo4, &Combo6, &Combo9}) c->setText(kNoType);
    }
    for (Control* c : std::initializer_list<Control*>{&Label42, &Frame1, &Frame2, &Frame3})
        c->setVisible(!noLayers);
    Image6.setVisible(noLayers);
    if (!noLayers) {
        // Groups composed with the old N are composed again.
        shell::FrmCode& code = app().form<shell::FrmCode>();
        code.Text76.setText(kAbsentGroup);
        code.Text77.setText(kAbsentGroup);
    }
}

// Reached before a visibility: it is asked for, and the observer goes on; the presses ask for it
// in its box (messageElementsGiven).
void FrmKashf::Text5_GotFocus() {
    entry::Arrived(Text5);
    if (Text4.text().empty() && TxtVM.text().empty()) shell::ShowMessage(app(), windmsg::kEnterVisibility);
}

void FrmKashf::Text5_KeyDown(int keyCode) {
    if (keyCode != keys::Return) return;
    const std::string& n = Text5.text();
    if (n == "9")
        Text12.setFocus();
    else if (!n.empty())
        Text27.setFocus();
}

// The pressure reduction needs the dry bulb of twelve hours before: filled in from the past
// hours, over nothing the observer typed in its place (a leave without typing changes no reading).
void FrmKashf::Text5_LostFocus() {
    whiteWhenLeft(Text5);
    if (!Frame6.visible() || Text1.text().empty()) return;
    const double hour = txt::val(Text1.text());
    if (hour < 0 || hour > 21 || hour != static_cast<int>(hour) || static_cast<int>(hour) % 3 != 0) return;
    if (!txtt12.text().empty() && txtt12.text() != txtt12Filled_) return;
    shell::FrmMain& m = app().form<shell::FrmMain>();
    txtt12Filled_ = shell::dryBulbCopy(m, (static_cast<int>(hour) + 12) % 24).text();
    txtt12.setText(txtt12Filled_);
}

// ---- amounts ----

void FrmKashf::amount_Change(TextBox& box, CloudLevel level) {
    try {
        box.setForeColor(colors::WindowText);
        // A paste is typed too.
        if (app().focused() == &box) amountTypedIn_ = &box;
        switch (LayerAmountCheck(box.text(), Text5.text(), level)) {
            case AmountTyping::Accept:
                break;
            case AmountTyping::Trace:
                box.setText("TR");
                break;
            case AmountTyping::RefuseForm:
                Refuse(app(), box, &box == &Text6 ? msg::kCheckFirstAmount : msg::kCheckAmount);
                break;
            case AmountTyping::Refuse:
                Refuse(app(), box, msg::kCheckAmount);
                break;
        }
    } catch (const std::exception& e) {
        shell::ShowMessage(app(), e.what());
    }
}

void FrmKashf::amount_LostFocus(TextBox& box) {
    whiteWhenLeft(box);
    fillIfEmpty(box, "0");
}

// The tendency of a synoptic report comes before the clouds: reached without it, the layer says so
// and the observer goes on; the SYNOP's press asks for it in its box (tendencyGiven).
void FrmKashf::Text6_GotFocus() {
    entry::Arrived(Text6);
    if (!tendencyGiven(false)) shell::ShowMessage(app(), std::string(pmsg::kEnterPressureChange));
}

// The amount boxes look again at the base of the layer before. The first base comes after the
// amounts by Tab: still empty, it is judged as it is left and by the presses (cloudBasesGiven).
void FrmKashf::Text8_GotFocus() {
    amountTypedIn_ = nullptr;
    if (Text7.text() == "0" || Text7.text().empty()) return;
    if (BaseOutOfRange(Text7.text(), CloudLevel::Low)) return Refuse(app(), Text7, msg::kReenterLowBase);
    entry::Arrived(Text8);
}

void FrmKashf::Text10_GotFocus() {
    fillIfEmpty(Text9, "0");
    entry::Arrived(Text10);
    if (BaseOutOfRange(Text9.text(), CloudLevel::Low)) Refuse(app(), Text9, msg::kReenterLowBase);
}

void FrmKashf::Text49_GotFocus() {
    fillIfEmpty(Text11, "0");
    entry::Arrived(Text49);
    if (BaseOutOfRange(Text11.text(), CloudLevel::Low)) Refuse(app(), Text11, msg::kReenterLowBase);
}

void FrmKashf::Text17_GotFocus() {
    amountTypedIn_ = nullptr;
    fillIfEmpty(Text8, "0");
    fillIfEmpty(Text11, "0");
    entry::Arrived(Text17);
    if (BaseOutOfRange(Text11.text(), CloudLevel::Low)) Refuse(app(), Text11, msg::kReenterLowBase);
}

void FrmKashf::Text23_GotFocus() {
    amountTypedIn_ = nullptr;
    greenOnEntry(Text23);
    fillIfEmpty(Text16, "0");
    // Hidden above an overcast: the high amount stays as the overcast wrote it.
    if (Text16.text() == "X") return;
    entry::Arrived(Text23);
    if (BaseOutOfRange(Text16.text(), CloudLevel::Middle)) Refuse(app(), Text16, msg::kReenterMiddleBase);
}

void FrmKashf::Text23_KeyDown(int keyCode) {
    if (keyCode != keys::Return) return;
    // Leaving the box writes "0" into an empty amount: look before the move.
    const bool none = EnterPassesLayerBy(Text23.text(), amountTypedIn_ == &Text23);
    Combo9.setFocus();
    if (none) leaveCloudLayers(HighLayerExits(Combo5.text(), Text1.text()));
}

// ---- low bases ----

void FrmKashf::lowBase_Change(TextBox& box) {
    box.setForeColor(colors::WindowText);
    if (&box == &Text7) {
        // The SYNOP layer follows the first layer.
        Text49.setText(Text6.text());
        Combo4.setText(Combo1.text());
    }
    shell::FrmCode& code = app().form<shell::FrmCode>();
    const auto clearGroups = [&code] {
        for (TextBox* g : {&code.Text98, &code.Text99, &code.Text100, &code.Text101})
            g->setText(kAbsentGroup);
    };
    clearGroups();
    if (box.text().empty()) return;
    if (!LowBaseTypingAccepted(box.text())) return Refuse(app(), box, msg::kReenterLowBase);

    if (&box == &Text7) {
        fillIfEmpty(Text9, "0");
        fillIfEmpty(Text11, "0");
    } else if (&box == &Text9) {
        if (Text7.text().empty()) {
            Text9.setText("");
            app().msgBox(msg::kNotInThisBox);
            return;
        }
        Text49.setText("");
        Combo4.setText(kNoType);
        fillIfEmpty(Text11, "0");
    } else {
        Text49.setText("");
        Combo4.setText(kNoType);
        for (TextBox* b :
             {&Text7, &Text9, &Text11, &Text16, &Text22, &Text6, &Text8, &Text10, &Text17, &Text23, &Text49})
            fillIfEmpty(*b, "0");
    }
    if (auto lowest = LowestLowBase(Text7.text(), Text9.text(), Text11.text(), &box != &Text11))
        txtmin.setText(*lowest);
    clearGroups();
}

void FrmKashf::lowBase_GotFocus(TextBox& box, ComboBox& type) {
    entry::Arrived(box);
    type.setForeColor(colors::WindowText);
}

void FrmKashf::Text7_KeyDown(int keyCode) {
    if (keyCode != keys::Return) return;
    if (Text6.text() != "8") return Text8.setFocus();
    leaveCloudLayers({AfterOvercast(Combo5.text(), Text1.text())});
}

// An overcast first layer hides the middle and high layers.
void FrmKashf::Text7_LostFocus() {
    whiteWhenLeft(Text7);
    fillIfEmpty(Text7, "0");
    if (Text6.text() != "8") return;
    Text17.setText("9");
    Text16.setText("X");
    Text23.setText("X");
    Text22.setText("X");
    Combo6.setText(kHiddenType);
    Combo9.setText(kHiddenType);
}

void FrmKashf::Text11_KeyDown(int keyCode) {
    if (keyCode != keys::Return) return;
    if (words::isMetarFamily(words::readReportType(Combo5.text())))
        Text17.setFocus();
    else
        Text49.setFocus();
}

// ---- middle and high bases ----

// Four figures are judged at once; fewer when the box is left.
void FrmKashf::Text16_KeyUp() {
    if (txt::len(Text16.text()) == 4 && BaseOutOfRange(Text16.text(), CloudLevel::Middle))
        Refuse(app(), Text16, msg::kReenterMiddleBase);
}

void FrmKashf::Text22_KeyUp() {
    if (txt::len(Text22.text()) == 4 && BaseOutOfRange(Text22.text(), CloudLevel::High))
        Refuse(app(), Text22, msg::kReenterHighBase);
}

// A base typed out of its bounds is refused. Left empty, a middle layer's base is asked for and
// the observer goes on, the presses asking for it in its box (cloudBasesGiven); without a middle
// layer it becomes "0".
void FrmKashf::Text16_LostFocus() {
    if (Text16.text().empty()) {
        whiteWhenLeft(Text16);
        if (LayerHoldsCloud(Text17.text(), Combo6.text()))
            shell::ShowMessage(app(), msg::kReenterMiddleBase);
        else
            Text16.setText("0");
        return;
    }
    if (BaseOutOfRange(Text16.text(), CloudLevel::Middle))
        return Refuse(app(), Text16, msg::kReenterMiddleBase);
    whiteWhenLeft(Text16);
    if (Text17.text() != "8") return;
    // An overcast middle layer hides the high layer.
    Text23.setText("9");
    Text22.setText("X");
    Combo9.setText(kHiddenType);
}

void FrmKashf::Text16_KeyDown(int keyCode) {
    if (keyCode != keys::Return) return;
    if (Text17.text() != "8") return Text23.setFocus();
    leaveCloudLayers({AfterOvercast(Combo5.text(), Text1.text())});
}

// A high layer needs its base: one typed out of its bounds is refused, an empty one asked for
// while the observer goes on (the presses ask for it in its box). Only without a high layer does
// a missing base become "0".
void FrmKashf::Text22_LostFocus() {
    whiteWhenLeft(Text22);
    if (!BaseOutOfRange(Text22.text(), CloudLevel::High)) return;
    if (Text23.text() == "0") return Text22.setText("0");
    if (!Text22.text().empty()) return Refuse(app(), Text22, msg::kReenterHighBase);
    shell::ShowMessage(app(), msg::kReenterHighBase);
}

// ---- before a composer runs ----

// A base refused and emptied would be composed at height 0 (SCT000, 8NsC00): the observer
// types it again first.
bool FrmKashf::cloudBasesGiven() {
    if (Text5.text() == "0" || Text5.text() == "9") return true;  // no layer is composed
    struct Layer {
        TextBox &amount, &base;
        ComboBox& type;
        const char* message;
    };
    const std::array<Layer, 5> layers = {{{Text6, Text7, Combo1, msg::kReenterLowBase},
                                          {Text8, Text9, Combo2, msg::kReenterLowBase},
                                          {Text10, Text11, Combo3, msg::kReenterLowBase},
                                          {Text17, Text16, Combo6, msg::kReenterMiddleBase},
                                          {Text23, Text22, Combo9, msg::kReenterHighBase}}};
    std::array<LayerTexts, 5> texts;
    for (size_t i = 0; i < layers.size(); ++i)
        texts[i] = {layers[i].amount.text(), layers[i].base.text(), layers[i].type.text()};
    const std::optional<int> missing = LayerWithoutBase(texts);
    if (!missing) return true;
    const Layer& l = layers[static_cast<size_t>(*missing)];
    Refuse(app(), l.base, l.message);
    return false;
}

// ---- types ----

void FrmKashf::cloudType_Change(ComboBox& box, CloudLevel level) {
    if (auto item = CloudTypeItem(box.text(), level)) box.setText(*item);
    box.setForeColor(colors::WindowText);
}

void FrmKashf::lowType_LostFocus(ComboBox& box, TextBox& amount) {
    whiteWhenLeft(box);
    fillIfEmpty(box, kNoType);
    // Refused, the type is chosen again: the composers never find it empty.
    if (TraceTypeRefused(amount.text(), box.text())) Refuse(app(), box, msg::kTraceWithType);
}

void FrmKashf::Combo1_GotFocus() {
    if (!tendencyGiven(false)) shell::ShowMessage(app(), std::string(pmsg::kEnterPressureChange));
    greenOnEntry(Combo1);
    fillIfEmpty(Text6, "0");
}

void FrmKashf::Combo1_Click() {
    switch (SameLowTypeCheck(Combo1.text(), Combo2.text(), Combo3.text())) {
        case SameLowType::None:
            break;
        case SameLowType::AsSecond:
            Refuse(app(), Combo1, msg::kSameTypeAsSecond);
            break;
        case SameLowType::AsThird:
            Refuse(app(), Combo1, msg::kSameTypeAsThird);
            break;
    }
}

void FrmKashf::Cmb_NLC_Click() {
    const std::string item = Cmb_NLC.text();
    Txt_NLC.setText(item == "None" ? "" : item);
}

// ---- leaving the layers ----

void FrmKashf::leaveCloudLayers(const std::vector<CloudExit>& moves) {
    Control* target = nullptr;
    for (CloudExit m : moves) {
        Control* box = &Text74;
        if (m == CloudExit::MinimumTemperature) box = &Text59;
        if (m == CloudExit::Precipitation) box = &showPrecipitationBox();
        // A box the report does not show takes no focus; the move before stands.
        if (box->canFocus()) target = box;
    }
    if (target) target->setFocus();
}

}  // namespace observation
