// The entry window: METAR and SPECI composers, their button checks and the observer list.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "compose/MetarGroups.h"
#include "compose/MetarWeatherPick.h"
#include "compose/SynopCompose.h"
#include "compose/messages_metar.h"
#include "compose/messages_synop.h"
#include "observation/FrmKashf.h"
#include "observation/PickSlots.h"
#include "observation/PickerWindows.h"
#include "pickers/FrmFeali.h"
#include "pickers/RecentWeather.h"
#include "pickers/SkyLetters.h"
#include "pickers/WeatherCodes.h"
#include "pickers/messages_feali.h"
#include "platform/RuntimeError.h"
#include "platform/text/Text.h"
#include "shell/FrmCode.h"
#include "shell/FrmERR.h"
#include "shell/FrmOption.h"
#include "words/ReportType.h"

namespace observation {

namespace txt = platform::text;
namespace msg = compose::msg;
using shell::FrmCode;
using shell::ShowMessage;

namespace {

constexpr Color kHover = rgb(128, 255, 128);
constexpr Color kRow = rgb(224, 224, 224);

compose::FiveLayers cloudLayers(const FrmKashf& k, ComposerInputs& in) {
    return {{{in.layer(k.Text6), in.layer(k.Text7), in.text(k.Combo1)},
             {in.layer(k.Text8), in.layer(k.Text9), in.text(k.Combo2)},
             {in.layer(k.Text10), in.layer(k.Text11), in.text(k.Combo3)},
             {in.layer(k.Text17), in.layer(k.Text16), ""},
             {in.layer(k.Text23), in.layer(k.Text22), ""}}};
}

bool showsSymbol(ComposerInputs& in, const Image& picture, const Image& empty) {
    const std::string& p = in.picture(picture);
    return !p.empty() && p != empty.picture();
}

// One run of a composer. It returns false where the run stops early (a refusal, a
// conflict, the merge message): the message then stays empty and nothing can be saved. What it
// reads of the windows and of what the program keeps, it reads through `in`, its inputs; the
// slots it writes it reads directly.
class Composition {
public:
    Composition(FrmKashf& k, bool speci, ComposerInputs& in)
        : k_(k), code_(k.app().form<FrmCode>()), in_(in), speci_(speci) {}

    bool run() {
        // What refuses the message whatever the observer answers is said before anything is
        // asked, so that no Yes is followed by a refusal of what it let go: the entry check of
        // the wind, visibility and cloud every message codes, the cloud amounts, the bases, the
        // stored picks.
        if (!k_.messageElementsGiven(in_)) return false;
        if (compose::cloudAmountsMissing(cloudLayers(k_, in_), in_.text(k_.Text5))) {
            if (k_.refusedUnderNightPanels(k_.Text6)) return false;
            k_.Text6.setFocus();
            ShowMessage(k_.app(), msg::kLowCloudMissing);
            return false;
        }
        // A base the window refused is typed again: never a layer at 000.
        if (!k_.cloudBasesGiven()) return false;
        if (picksRefused()) return false;
        if (!lacksAgreed()) return false;
        if (!picksPlannedAgain()) return false;
        clearSlots();
        code_.TXTCCCC.setText(in_.windowText<&shell::FrmOption::TXTCOD>());
        if (!speci_) {
            const auto time = compose::metarTimeGroup(in_.text(k_.Combo5), in_.text(k_.TXTDAYmi),
                                                      in_.text(k_.Text1), in_.text(k_.txt1));
            code_.TXTUTC.setText(time.utc);
            code_.TXTYYGG.setText(time.group);
        } else {
            code_.Text29.setText(in_.text(k_.txt1));
            code_.Text10.setText(txt::trim(in_.text(k_.TXTDAYmi)) + txt::trim(in_.text(k_.txt1)) + "Z");
        }
        code_.txtdddff.setText(
            compose::windGroup(in_.text(k_.Text2), in_.text(k_.Text3), in_.text(k_.TXTGUSTY)));
        code_.TXTDNDX.setText(compose::variableWindGroup(in_.text(k_.Text40), in_.text(k_.Text39)));

        // Empty cloud boxes show "0" from now on.
        for (TextBox* b : {&k_.Text7, &k_.Text9, &k_.Text11, &k_.Text16, &k_.Text22, &k_.Text6, &k_.Text8,
                           &k_.Text10, &k_.Text17, &k_.Text23, &k_.Text49})
            if (b->text().empty()) b->setText("0");
        // The lowest base is worked out here from the layers; where none has a base the box keeps
        // the last one (the total cloud's, either composer's), an input then.
        layers_ = cloudLayers(k_, in_);
        const std::optional<std::string> lowest =
            compose::lowestLayerBase(layers_, in_.text(k_.Text5), in_.text(k_.Text12));
        if (lowest)
            k_.TEXTMIN.setText(*lowest);
        else
            in_.text(k_.TEXTMIN);

        if (!skyGroups()) return false;
        code_.Text55.setText(compose::messageVerticalVisibility(in_.text(k_.Text5), in_.text(k_.Text12)));

        code_.Text61.setText(compose::temperatureGroup(in_.text(k_.Text27), derived(k_.Text29)));
        const std::string& qnhText = derived(k_.Text19);
        const bool qnh = !qnhText.empty();
        code_.Text3.setText(qnh ? compose::qnhGroup(qnhText) : "");
        code_.Text30.setText(qnh ? compose::qnhInchesGroup(derived(k_.Text20)) : "");

        if (!cloudGroups()) return false;
        recentWeather();

        const std::string head = speci_ ? txt::trim(code_.Text10.text()) : "";
        const std::string message = compose::assembleMessage(head, messageSlots());
        auto [first, second] = compose::splitBulletin(message);
        (speci_ ? k_.TXTSPE : k_.TXTMET).setText(message);
        (speci_ ? members(k_.app()).SP1 : members(k_.app()).ME1) = first;
        (speci_ ? members(k_.app()).SP2 : members(k_.app()).ME2) = second;
        if (speci_) members(k_.app()).SPgroup = head;
        return true;
    }

private:
    FrmKashf& k_;
    FrmCode& code_;
    ComposerInputs& in_;
    bool speci_;
    // The layers as the run reads them once it has written "0" into their empty boxes.
    compose::FiveLayers layers_;

    std::string group(PickerMode mode) { return in_.slotGroup(mode); }

    // A box worked out from the readings: they are read with it.
    const std::string& derived(const TextBox& box) {
        if (!readingsRead_) {
            k_.derivedFrom(in_);
            readingsRead_ = true;
        }
        return in_.text(box);
    }
    bool readingsRead_ = false;

    // A message without its temperature, dew point or QNH goes only on the observer's word,
    // asked before anything is composed: a box entered since emptied them with it (the Enter
    // chain passes the dry bulb). No, the default, leads him to the box to type them again.
    bool lacksAgreed() {
        const compose::MetarLacks lacks =
            compose::metarLacks(in_.text(k_.Text27), derived(k_.Text29), derived(k_.Text19));
        if (!lacks.any()) return true;
        const int answer = k_.app().msgBox(compose::lacksQuestion(lacks, speci_),
                                           mb::YesNo | mb::Question | mb::DefaultButton2, std::string());
        if (answer == mb::Yes) return true;
        // Where the observer is led: no input of the message.
        switch (compose::typeFirst(lacks, members(k_.app()).VAR_INVERS != 0)) {
            case compose::TypeFirst::DryBulb:
                k_.Text27.setFocus();
                break;
            case compose::TypeFirst::WetBulb:
                if (!k_.refusedUnderNightPanels(k_.Text28)) k_.Text28.setFocus();
                break;
            case compose::TypeFirst::Humidity:
                // Open to typing, as the humidity question leaves it.
                k_.Text31.setLocked(false);
                k_.Text31.setFocus();
                break;
            case compose::TypeFirst::Barometer: {
                // A station with a barograph reads it in the barometer's place.
                TextBox& barometer = k_.Text41.shown() ? k_.Text41 : k_.Text14;
                if (!k_.refusedUnderNightPanels(barometer)) barometer.setFocus();
                break;
            }
        }
        return false;
    }

    // The plan of the pick stored for a METAR group, made again by its picker's whole plan for
    // the field it was picked for, against the observation as it stands now (the observer may
    // have typed since); none where the message sends no pick there. A kind confirmed at the
    // pick or at an earlier press is not asked again; `kind` answers the question otherwise.
    std::optional<pickers::PickPlan> planOf(PickerMode mode, const pickers::PickInputs& now,
                                            std::optional<bool> kind) {
        const std::optional<int> code = in_.slotCode(mode);
        // A second group the message no longer carries (the vicinity list took its place) is no
        // pick to judge.
        if (!code || (mode == PickerMode::SecondMetar && group(mode).empty())) return std::nullopt;
        return pickers::planPick(*code, mode, now,
                                 in_.slotConfirmed(mode) ? std::optional<bool>(true) : kind);
    }

    // A pick the message would refuse whatever the observer answers, refused in its picker's
    // words before any question of the press: the pick's own kind answered Yes, and the message
    // sent without what it lacks (a fog or a mist needs the humidity that goes with the dry and
    // wet bulbs). A sky-state letter the total cloud no longer allows, likewise.
    bool picksRefused() {
        App& a = k_.app();
        const pickers::PickInputs now = pickInputs(k_, &in_);
        for (PickerMode mode : {PickerMode::FirstMetar, PickerMode::SecondMetar}) {
            const std::optional<pickers::PickPlan> plan = planOf(mode, now, true);
            if (plan && plan->outcome == pickers::PickPlan::Outcome::Refuse) {
                ShowMessage(a, plan->message);
                return true;
            }
        }
        for (PickerMode mode : {PickerMode::FirstMetar, PickerMode::SecondMetar, PickerMode::RecentMetar}) {
            const int letter = pickers::skyLetterOf(in_.slotRecord(mode));
            if (letter < 0 || in_.slotCode(mode) || !pickers::skyLettersFollowCloud(mode)) continue;
            const std::array<bool, 4> allowed = pickers::skyLettersAllowed(in_.text(k_.Text5));
            if (allowed[letter % 4]) continue;
            ShowMessage(a, pickers::skyLetterRefusal(letter, in_.text(k_.Text5), allowed));
            return true;
        }
        return false;
    }

    // Each pick the message sends, as its picker would do with the observation now: a group it
    // leaves out is left out without a word, and sent again once it allows; a question the
    // observer answered at the pick is not asked again, a notice already given not given again.
    // No to the kind withdraws the pick, as the picker's own No leaves it unmade: the message
    // goes without it, and nothing is asked about it again. Whatever would refuse a pick was
    // said before (picksRefused).
    bool picksPlannedAgain() {
        App& a = k_.app();
        vicinityPlannedAgain();
        const pickers::PickInputs now = pickInputs(k_, &in_);
        for (PickerMode mode : {PickerMode::FirstMetar, PickerMode::SecondMetar}) {
            std::optional<pickers::PickPlan> plan = planOf(mode, now, std::nullopt);
            if (!plan) continue;
            const int code = *in_.slotCode(mode);
            if (plan->outcome == pickers::PickPlan::Outcome::Ask) {
                const std::string question =
                    pickers::msg::confirmKindOf(mode == PickerMode::FirstMetar, in_.slotRecord(mode));
                if (a.msgBox(question, mb::YesNo | mb::Question, std::string()) != mb::Yes) {
                    withdrawPick(mode, code);
                    continue;
                }
                plan = planOf(mode, now, true);
                k_.confirmedPicks.insert(mode);
            }
            if (plan->outcome != pickers::PickPlan::Outcome::Accept) {
                ShowMessage(a, plan->message);
                return false;
            }
            if (plan->first) firstGroupAgain(code, *plan->first);
        }
        return true;
    }

    // The vicinity list's choice by the list's rule: sent up to 7999 m. Above, the list says so
    // once and leaves the group out, as it does when chosen there.
    void vicinityPlannedAgain() {
        App& a = k_.app();
        const std::string& vicinity = in_.kept(pickers::FrmFeali::members(a).vicinity);
        if (vicinity.empty() || in_.slotCode(PickerMode::FirstMetar) ||
            in_.slotRecord(PickerMode::FirstMetar) != vicinity)
            return;
        if (pickers::vicinityReported(in_.text(k_.Text4))) {
            fillSlot(a, PickerMode::FirstMetar, {.group = vicinity});
        } else if (!group(PickerMode::FirstMetar).empty()) {
            fillSlot(a, PickerMode::FirstMetar, {.group = ""});
            ShowMessage(a, pickers::msg::kVicinityNotReported);
        }
    }

    // The first group as the picker writes it now; the code kept for the composers follows a
    // group sent again, or left out since.
    void firstGroupAgain(int code, const pickers::GroupWrite& w) {
        App& a = k_.app();
        const bool wasSent = !group(PickerMode::FirstMetar).empty();
        fillSlot(a, PickerMode::FirstMetar,
                 {.record = w.record,
                  .group = w.slot,
                  .code = code,
                  .confirmed = in_.slotConfirmed(PickerMode::FirstMetar)});
        int& kept = a.module<compose::MetarWeatherPick>().ww;
        if (!w.slot.empty() && !wasSent) kept = code;
        if (w.slot.empty() && wasSent && kept == code) kept = -1;
    }

    void withdrawPick(PickerMode mode, int code) {
        clearSlot(k_.app(), mode);
        int& kept = k_.app().module<compose::MetarWeatherPick>().ww;
        if (kept == code) kept = -1;
    }

    void clearSlots() {
        std::vector<TextBox*> slots = {&code_.TXTDNDX, &code_.TXTVXVXVXDV, &code_.TXTSKC, &code_.Text55,
                                       &code_.Text56,  &code_.Text57,      &code_.Text58, &code_.Text59,
                                       &code_.Text60,  &code_.Text61};
        if (!speci_) {
            for (TextBox* s :
                 {&code_.TXTUTC, &code_.TXTCCCC, &code_.TXTYYGG, &code_.txtdddff, &code_.TXTVVVv})
                slots.push_back(s);
        }
        for (TextBox* s : slots) s->setText("");
    }

    bool convectiveLowLayer() {
        return compose::isConvectiveType(in_.text(k_.Combo1)) ||
               compose::isConvectiveType(in_.text(k_.Combo2)) ||
               compose::isConvectiveType(in_.text(k_.Combo3));
    }

    // The prevailing and the minimum visibility, CAVOK, SKC and NSC with their checks against
    // the present weather.
    bool skyGroups() {
        const double prevailing = txt::val(in_.text(k_.Text4));
        code_.TXTVVVv.setText(compose::visibilityGroup(prevailing, ""));
        // The slot of the directional visibility carries the minimum visibility.
        code_.TXTVXVXVXDV.setText(
            compose::minimumVisibilityGroup(in_.text(k_.TxtVM), in_.text(k_.CMbMAX), prevailing));
        const std::string weather = in_.slotRecord(PickerMode::FirstMetar);
        const bool vicinity = in_.visible(k_.LabVC);
        const compose::PresentWeather present{weather, showsSymbol(in_, k_.Image10, k_.ImageEMPTY), vicinity,
                                              group(PickerMode::FirstMetar), group(PickerMode::SecondMetar)};
        const compose::SkyWords sky = compose::skyWords(
            {in_.text(k_.Text5), prevailing, convectiveLowLayer(), txt::val(k_.TEXTMIN.text()),
             txt::val(in_.windowText<&shell::FrmOption::txthmin>()), !code_.TXTVXVXVXDV.text().empty(),
             compose::isWeatherPhenomenon(present)});
        if (sky.cavok) code_.TXTVVVv.setText("CAVOK");
        // Only a report without present weather gets here with CAVOK and no sky-state letter.
        if (sky.cavok && !vicinity && !compose::isSkyStateLetter(weather)) {
            ShowMessage(k_.app(), msg::kCavokConflict);
            return false;
        }
        code_.TXTSKC.setText(sky.skcNsc);
        if (sky.skcNsc == "SKC" && k_.metarWeatherCode(&in_) > 49) {
            ShowMessage(k_.app(), msg::kSkcConflict);
            return false;
        }
        return true;
    }

    bool cloudGroups() {
        const compose::CloudGroups g = compose::cloudGroups(layers_, in_.text(k_.Text5), !speci_);
        TextBox* slots[] = {&code_.Text56, &code_.Text57, &code_.Text58, &code_.Text59, &code_.Text60};
        const bool none = code_.TXTSKC.text() == "NSC" || code_.TXTVVVv.text() == "CAVOK";
        for (size_t i = 0; i < 5; ++i) slots[i]->setText(!none && i < g.groups.size() ? g.groups[i] : "");
        code_.Txt_NLC.setText(in_.text(k_.Txt_NLC));
        if (g.tooMuchMerged) {
            k_.app().msgBox(msg::kMergeTooMuch, mb::OKOnly);
            return false;
        }
        return true;
    }

    // The recent weather planned again against the present groups this message sends: picked
    // before or after them, or a present weather since cleared or left out of the message (a
    // vicinity at 8 km, sand above 5 km), the group follows what is sent.
    void recentWeather() {
        const std::optional<int> recent = in_.slotCode(PickerMode::RecentMetar);
        if (!recent) return;
        const pickers::RecentPlan plan = pickers::planRecent(
            *recent, PickerMode::RecentMetar, group(PickerMode::FirstMetar), group(PickerMode::SecondMetar));
        if (plan.write) fillSlot(k_.app(), PickerMode::RecentMetar, {.group = plan.group});
    }

    // The slots the run writes and those only the observer and the pickers write (the AUTO word,
    // the runway visual range, the wind shear), which are inputs.
    compose::MessageSlots messageSlots() {
        const FrmCode& c = code_;
        return {in_.windowText<&FrmCode::TXTAUTO>(),
                c.txtdddff.text(),
                c.TXTDNDX.text(),
                c.TXTVVVv.text(),
                c.TXTVXVXVXDV.text(),
                in_.windowText<&FrmCode::Text5>(),
                group(PickerMode::FirstMetar),
                group(PickerMode::SecondMetar),
                c.TXTSKC.text(),
                c.Text55.text(),
                c.Text56.text(),
                c.Text57.text(),
                c.Text58.text(),
                c.Text59.text(),
                c.Text60.text(),
                c.Text61.text(),
                c.Text3.text(),
                group(PickerMode::RecentMetar),
                in_.windowText<&FrmCode::Text1>(),
                c.Txt_NLC.text()};
    }
};

}  // namespace

int FrmKashf::metarWeatherCode(ComposerInputs* in) const {
    ComposerInputs unread(app());
    ComposerInputs& read = in ? *in : unread;
    if (!showsSymbol(read, Image10, ImageEMPTY) && !showsSymbol(read, Image8, ImageEMPTY)) return -1;
    return read.kept(app().module<compose::MetarWeatherPick>().ww);
}

void FrmKashf::wireMetar() {
    // A new entry window is a new report: the weather code of an earlier one is gone.
    app().module<compose::MetarWeatherPick>().ww = -1;
    Command4.onClick = [this] { Command4_Click(); };
    Command8.onClick = [this] { Command8_Click(); };
    Command4.onGotFocus = [this] { Command4_GotFocus(); };
    // The SPECI's press asks for a base left empty in its box as the METAR's does, however the
    // button is reached; its run asks again.
    Command8.onGotFocus = [this] { cloudBasesGiven(); };
    Command4.onMouseMove = [this](int, int, float, float) { composerButton_MouseMove(Command4); };
    Command8.onMouseMove = [this](int, int, float, float) { composerButton_MouseMove(Command8); };
    Command4.onMouseUp = [this](int, int, float, float) { composerButton_MouseUp(); };
    Command8.onMouseUp = [this](int, int, float, float) { composerButton_MouseUp(); };
}

namespace {

// The minute time of a half-hourly or special report, filled to four digits; false with
// the message when it is empty or not one to four digits.
bool minuteTimeReady(FrmKashf& k) {
    const auto time = compose::fillMinuteTime(k.txt1.text());
    if (!time) {
        k.txt1.setFocus();
        ShowMessage(k.app(), msg::kCheckTime);
        return false;
    }
    k.txt1.setText(*time);
    return true;
}

// What both composers do around their run: the flag means "composed in this report", so
// it is set only by a run that completed; a run that stops leaves nothing to save.
void composeReport(FrmKashf& k, bool speci) {
    const FrmKashf::Composer composer = speci ? FrmKashf::Composer::Speci : FrmKashf::Composer::Metar;
    // What the METAR button's checks read before the press is read by the press.
    ComposerInputs in(k.app());
    if (!speci && k.metarChecksRead) in.readAlso(*k.metarChecksRead);
    k.withdrawComposed(composer);
    int& flag = speci ? members(k.app()).Command8Click : members(k.app()).Command4Click;
    k.Combo7.setEnabled(false);
    const bool minuteTime = speci || words::readReportType(k.Combo5.text()) == words::ReportType::Metar30;
    if (k.refusedUnderOpenPicker() || k.refusedWithoutStation()) return;
    try {
        if (minuteTime && !minuteTimeReady(k)) return;
        if (!Composition(k, speci, in).run()) return;
    } catch (const platform::RuntimeError& e) {
        ShowMessage(k.app(), e.what());
        return;
    }
    flag = 1;
    k.composedStands(composer, std::move(in));
    const FrmKashfMembers& m = members(k.app());
    if (compose::observerListAllowed(k.Combo5.text(), m.CmdsynopClick, m.Command4Click, m.Command8Click))
        k.composerCompleted();
}

}  // namespace

void FrmKashf::Command4_Click() {
    // A press whose focus checks refused leaves the observer at the box to correct, and no
    // message of an earlier press.
    if (std::exchange(metarChecksRefused, false)) return withdrawComposed(Composer::Metar);
    composeReport(*this, false);
}

void FrmKashf::metarWithdrawn(bool speci) {
    FrmKashfMembers& m = members(app());
    (speci ? m.Command8Click : m.Command4Click) = 0;
    (speci ? TXTSPE : TXTMET).setText("");
    (speci ? m.SP1 : m.ME1).clear();
    (speci ? m.SP2 : m.ME2).clear();
    if (speci) m.SPgroup.clear();
    // The groups a run writes; the picks', the station's and those typed on the code page stay.
    // The SPECI's twins follow the METAR's slots.
    auto& code = app().form<FrmCode>();
    for (TextBox* slot :
         {&code.TXTUTC, &code.TXTYYGG, &code.txtdddff, &code.TXTDNDX, &code.TXTVVVv, &code.TXTVXVXVXDV,
          &code.TXTSKC, &code.Text55, &code.Text56, &code.Text57, &code.Text58, &code.Text59, &code.Text60,
          &code.Text61, &code.Text3, &code.Text30, &code.Txt_NLC})
        slot->setText("");
    if (speci) {
        code.Text29.setText("");
        code.Text10.setText("");
    }
}

void FrmKashf::Command8_Click() { composeReport(*this, true); }

bool FrmKashf::refusedUnderNightPanels(const Control& subject) {
    // A box the observer can reach is his to correct, at any hour.
    if (subject.shown() || !twelveHourNight()) return false;
    Combo5.setFocus();
    ShowMessage(app(), msg::nightSynopOnly(txt::trim(cmdsynop1218.caption())));
    return true;
}

void FrmKashf::Command4_GotFocus() {
    metarChecksRefused = false;
    // Read through the press's reader: a box the checks look at is an input of the message.
    ComposerInputs& in = metarChecksRead.emplace(app());
    auto refuse = [this](const char* text, TextControl* box, bool empty) {
        metarChecksRefused = true;
        // Under the night panels the box is out of reach: it keeps its text.
        if (refusedUnderNightPanels(*box)) return;
        if (empty) box->setText("");
        box->setFocus();
        ShowMessage(app(), text);
    };
    try {
        const bool vicinity = in.visible(LabVC);
        if (!vicinity && showsSymbol(in, Image10, ImageEMPTY) && in.picture(Image8) == in.picture(Image10)) {
            metarChecksRefused = true;
            ShowMessage(app(), msg::kSameWeather, true);
            Text74.setFocus();
            return;
        }
        struct LayerBoxes {
            TextBox& amount;
            TextBox& height;
            ComboBox& type;
            bool skipB, skipC;  // rules B and C passed over
            bool skipAll;       // every rule passed over (a high layer above an overcast)
        };
        const bool highHidden = in.layer(Text22) == "X", middleNine = in.layer(Text17) == "9";
        LayerBoxes layers[] = {{Text6, Text7, Combo1, false, false, false},
                               {Text8, Text9, Combo2, false, false, false},
                               {Text10, Text11, Combo3, false, false, false},
                               {Text17, Text16, Combo6, middleNine, middleNine, false},
                               {Text23, Text22, Combo9, highHidden, highHidden, highHidden}};
        // The third layer's list spells its "0" and "X" items with seven characters: they mean
        // the same as the others'.
        auto figure = [&](const ComboBox& t) { return txt::trim(in.text(t)); };
        auto noType = [&](const ComboBox& t) { return figure(t) == "0" || figure(t) == "/"; };
        auto amount = [&](const LayerBoxes& l) -> const std::string& { return in.layer(l.amount); };
        auto height = [&](const LayerBoxes& l) -> const std::string& { return in.layer(l.height); };
        // Rule A: an amount of 0 with a type or a height.
        for (size_t i = 0; i < 5; ++i) {
            LayerBoxes& l = layers[i];
            if (l.skipAll) continue;
            if (amount(l) == "0" && (!noType(l.type) || height(l) != "0"))
                return refuse(i == 0 ? msg::kCloudCheckFirst : msg::kCloudCheck, &l.amount, true);
        }
        // Rule B: a height of 0 with a type or an amount.
        for (LayerBoxes& l : layers) {
            if (l.skipB) continue;
            if (height(l) == "0" && (!noType(l.type) || amount(l) != "0"))
                return refuse(msg::kCloudCheck, &l.height, true);
        }
        // Rule C: no type for a layer with an amount or a height.
        for (LayerBoxes& l : layers) {
            if (l.skipC) continue;
            const bool none = figure(l.type) == "0" || figure(l.type) == "X";
            if (none && (amount(l) != "0" || height(l) != "0"))
                return refuse(msg::kCloudCheck, &l.type, false);
        }
        // A base left empty (the observer went on, told) is asked for in its box.
        if (!cloudBasesGiven()) {
            metarChecksRefused = true;
            return;
        }
        // No refusal, but a notice that asks for something: it stands in front of every
        // picker, and nothing is composed behind it until the observer has answered it.
        // Under the night panels no weather can be picked: nothing to ask for.
        if (!showsSymbol(in, Image10, ImageEMPTY) && !vicinity && !(twelveHourNight() && !Frame12.shown()))
            ShowMessage(app(), msg::kPresentWeatherMissing, true);
        if (in.text(Text5) == "0" && metarWeatherCode(&in) > 49)
            return refuse(msg::kWeatherVsCloud, &Text5, false);
    } catch (const platform::RuntimeError& e) {
        ShowMessage(app(), e.what());
    }
}

void FrmKashf::composerButton_MouseMove(CommandButton& button) {
    for (CommandButton* b : {&Cmdsynop, &Command4, &Command8, &ZAKHIREH, &Command5, &cmdsynop1218})
        b->setBackColor(b == &button ? kHover : kRow);
    if (LabVC.visible()) return;
    if (compose::isConvectiveType(Combo1.text()) && compose::isConvectiveType(Combo2.text()) &&
        compose::isConvectiveType(Combo3.text())) {
        app().msgBox(msg::kAllConvective, mb::OKOnly);
        return;
    }
    const std::string first = slotGroup(app(), PickerMode::FirstMetar);
    if (!first.empty() && first == slotGroup(app(), PickerMode::SecondMetar)) {
        app().msgBox(msg::kSamePhenomena, mb::OKOnly);
        // The second group goes with its picture, so that the message never repeats it.
        clearPick(PickerMode::SecondMetar);
    }
}

void FrmKashf::composerButton_MouseUp() { observerListRefill(); }

}  // namespace observation
