// The entry window: SYNOP composer. The groups, the message and the records are built by
// compose::composeSynop over the texts of the boxes; this file copies them in and out and
// holds the gates of the two SYNOP buttons.
#include <string>
#include <utility>
#include <vector>

#include "compose/SynopCompose.h"
#include "compose/messages_synop.h"
#include "observation/FrmKashf.h"
#include "observation/PickSlots.h"
#include "observation/messages_precipitation.h"
#include "pickers/FrmZamin.h"
#include "platform/text/Text.h"
#include "shell/FrmCode.h"
#include "shell/FrmERR.h"
#include "shell/FrmOption.h"
#include "words/StationTypes.h"

namespace observation {

namespace {

namespace txt = platform::text;
using compose::SynopBoxes;
using compose::SynopSlots;

constexpr Color kHoverGreen = rgb(128, 255, 128);
constexpr Color kButtonGrey = rgb(224, 224, 224);

// The station's settings a run reads: the reduced record only the type and the index.
compose::StationSettings stationSettings(ComposerInputs& in, bool reduced) {
    using shell::FrmOption;
    compose::StationSettings st{in.windowText<&FrmOption::Combo1>(), in.windowText<&FrmOption::NUMCOD>(), "",
                                "", ""};
    if (reduced) return st;
    st.evaporation = in.windowText<&FrmOption::Combo2>();
    st.elevation = in.windowText<&FrmOption::Txth>();
    st.radiation = in.windowText<&FrmOption::txttabesh>();
    return st;
}

// The boxes of the entry window that the composer reads and may write back, in pairs; those
// the reduced record of a 12-hour station's night hour reads too.
struct BoxLink {
    TextControl* box;
    std::string* text;
    bool reduced = false;
    // A cloud layer box a run fills with "0" when it is empty: empty, it reads as "0".
    bool layer = false;
};

std::vector<BoxLink> boxLinks(FrmKashf& k, SynopBoxes& b) {
    std::vector<BoxLink> links = {
        {&k.Combo5, &b.reportType},
        {&k.Text1, &b.hour, true},
        {&k.Text48, &b.iRiX},
        {&k.Text5, &b.totalCloud},
        {&k.Text2, &b.direction},
        {&k.Text3, &b.speed},
        {&k.Text4, &b.visibility},
        {&k.Text12, &b.verticalVisibility},
        {&k.Text6, &b.layers[0].amount, false, true},
        {&k.Text7, &b.layers[0].base, false, true},
        {&k.Combo1, &b.layers[0].type},
        {&k.Text8, &b.layers[1].amount, false, true},
        {&k.Text9, &b.layers[1].base, false, true},
        {&k.Combo2, &b.layers[1].type},
        {&k.Text10, &b.layers[2].amount, false, true},
        {&k.Text11, &b.layers[2].base, false, true},
        {&k.Combo3, &b.layers[2].type},
        {&k.Text17, &b.layers[3].amount, false, true},
        {&k.Text16, &b.layers[3].base, false, true},
        {&k.Combo6, &b.layers[3].type},
        {&k.Text23, &b.layers[4].amount, false, true},
        {&k.Text22, &b.layers[4].base, false, true},
        {&k.Combo9, &b.layers[4].type},
        {&k.Text49, &b.Nh, false, true},
        {&k.txtmin, &b.NhBase},
        {&k.Combo4, &b.NhType},
        {&k.TEXTMIN, &b.lowestBase},
        {&k.Text27, &b.dry},
        {&k.Text28, &b.wet},
        {&k.Text29, &b.dew},
        {&k.Text31, &b.humidity},
        {&k.Text18, &b.qfe},
        {&k.Text21, &b.qff},
        {&k.Text24, &b.h850},
        {&k.Text38, &b.tendencyA},
        {&k.Text25, &b.tendencyChange},
        {&k.Text59, &b.minimum},
        {&k.Text60, &b.maximum},
        {&k.txtpast6, &b.past6},
        {&k.Text53, &b.rain24},
        {&k.Text68, &b.groundMinimum},
        {&k.Text69, &b.snow},
        {&k.Text66, &b.evaporation},
        {&k.Txttimesun, &b.sunshine, true},
        {&k.Text71, &b.radiation},
        {&k.Txtmaxwind, &b.maxWind, true},
        {&k.Txttond, &b.gust, true},
        {&k.TXT_QNT, &b.qnt},
        {&k.TXTYEARmi, &b.date.gYear, true},
        {&k.TXTMONTHMI, &b.date.gMonth, true},
        {&k.TXTDAYmi, &b.date.gDay, true},
        {&k.TXTYEARsh, &b.date.sYear, true},
        {&k.TXTMONTHSH, &b.date.sMonth, true},
        {&k.TXTDAYsh, &b.date.sDay, true},
    };
    TextBox* soil[] = {&k.Text32, &k.Text33, &k.Text34, &k.Text35, &k.Text36, &k.Text37};
    for (int i = 0; i < 6; ++i) links.push_back({soil[i], &b.soil[i]});
    return links;
}

std::vector<BoxLink> slotLinks(shell::FrmCode& c, SynopSlots& s) {
    std::vector<BoxLink> links = {
        {&c.Text75, &s.Text75},     {&c.Text76, &s.Text76},       {&c.Text77, &s.Text77},
        {&c.Text34, &s.Text34},     {&c.Text78, &s.Text78},       {&c.Text79, &s.Text79},
        {&c.Text80, &s.Text80},     {&c.Text81, &s.Text81},       {&c.Text82, &s.Text82},
        {&c.Text83, &s.Text83},     {&c.Text84, &s.Text84},       {&c.Text86, &s.Text86},
        {&c.Text87, &s.Text87},     {&c.Text88, &s.Text88},       {&c.Text89, &s.Text89},
        {&c.Text90, &s.Text90},     {&c.Text91, &s.Text91},       {&c.Text92, &s.Text92},
        {&c.Text93, &s.Text93},     {&c.Text94, &s.Text94},       {&c.Text95, &s.Text95},
        {&c.Text96, &s.Text96},     {&c.Text97, &s.Text97},       {&c.Text98, &s.Text98},
        {&c.Text99, &s.Text99},     {&c.Text100, &s.Text100},     {&c.Text101, &s.Text101},
        {&c.Text102, &s.Text102},   {&c.Text103, &s.Text103},     {&c.Text104, &s.Text104},
        {&c.Text105, &s.Text105},   {&c.Text7, &s.Text7},         {&c.Text56, &s.Text56},
        {&c.TXT_QNT, &s.TXT_QNT},   {&c.TXTYEARmi, &s.TXTYEARmi}, {&c.TXTMONTHMI, &s.TXTMONTHMI},
        {&c.TXTDAYmi, &s.TXTDAYmi}, {&c.TXTYEARsh, &s.TXTYEARsh}, {&c.TXTMONTHSH, &s.TXTMONTHSH},
        {&c.TXTDAYsh, &s.TXTDAYsh}, {&c.TXTSCDATA, &s.TXTSCDATA}, {&c.TXTgolbad, &s.TXTgolbad},
    };
    for (int i = 0; i < 6; ++i) links.push_back({c.soilSlots()[i], &s.soil[i]});
    return links;
}

void readAll(const std::vector<BoxLink>& links) {
    for (const BoxLink& l : links) *l.text = l.box->text();
}
void writeAll(const std::vector<BoxLink>& links) {
    for (const BoxLink& l : links) l.box->setText(*l.text);
}

// Copies the entry window's boxes and the store's slots in, runs the composer over them, and
// copies both back as the run left them. Every box, slot, pick and setting a run reads is read
// through `in`, its inputs; the slots it only writes are not, nor the lowest base, which it works
// out itself from the layers but where none has a base (the press reads it then). The group
// 7wwW1W2 is the past-weather pickers' slot: it goes through theirs.
template <class Compose>
auto withTexts(FrmKashf& k, ComposerInputs& in, bool reduced, Compose&& compose) {
    using shell::FrmCode;
    SynopBoxes b;
    SynopSlots s;
    auto boxes = boxLinks(k, b);
    if (reduced) std::erase_if(boxes, [](const BoxLink& l) { return !l.reduced; });
    const auto slots = slotLinks(k.app().form<FrmCode>(), s);
    for (const BoxLink& l : boxes)
        *l.text = l.box == &k.TEXTMIN ? l.box->text() : l.layer ? in.layer(*l.box) : in.text(*l.box);
    readAll(slots);
    if (reduced) {
        // 55SSS stays what it holds where the sunshine gives none.
        s.Text95 = in.windowText<&FrmCode::Text95>();
    } else {
        // What others left in the store for the run: 9GGgg of the hour, the section-3 indicator,
        // the record's last character and the wind rose's dddff where the wind gives none
        // (3EsnTgTg where the ground gives none is the ground picker's, read with the ground).
        s.Text87 = in.windowText<&FrmCode::Text87>();
        s.Text88 = in.windowText<&FrmCode::Text88>();
        s.Text7 = in.windowText<&FrmCode::Text7>();
        s.Text34 = in.windowText<&FrmCode::Text34>();
        b.humidityMode = in.kept(members(k.app()).VAR_INVERS) != 0;
        s.Text85 = in.slotGroup(PickerMode::W1);
    }
    auto result = compose(b, s);
    writeAll(slots);
    if (!reduced) fillSlot(k.app(), PickerMode::W1, {.group = s.Text85});
    for (const BoxLink& l : boxes) l.box->setText(*l.text);
    return result;
}

// The picks of the record being entered: ww, W1, W2 and the state of ground, E or E'.
void readPicks(App& app, ComposerInputs& in, SynopBoxes& b) {
    b.ww = in.slotRecord(PickerMode::SynopWw);
    b.W1 = in.slotRecord(PickerMode::W1);
    b.W2 = in.slotRecord(PickerMode::W2);
    // The record keeps one digit for both; the picker knows which it was (read with the ground,
    // whole). Ground covered by snow has E "/" (and E' goes into 4E'sss only).
    const std::string record = in.groundRecord();
    const pickers::FrmZaminMembers& ground = pickers::FrmZamin::members(app);
    b.snowState = ground.SS1;
    b.groundState = ground.SS1.empty() ? record : "/";
}

}  // namespace

void FrmKashf::wireSynop() {
    Cmdsynop.onClick = [this] { Cmdsynop_Click(); };
    Cmdsynop.onGotFocus = [this] { Cmdsynop_GotFocus(); };
    Cmdsynop.onMouseMove = [this](int, int, float, float) { Cmdsynop_MouseMove(); };
    Cmdsynop.onMouseUp = [this](int, int, float, float) { synopObserverListRefill(); };
    cmdsynop1218.onClick = [this] { cmdsynop1218_Click(); };
    cmdsynop1218.onMouseMove = [this](int, int, float, float) { cmdsynop1218_MouseMove(); };
    cmdsynop1218.onMouseUp = [this](int, int, float, float) { synopObserverListRefill(); };
}

void FrmKashf::synopClearOutputs() {
    withdrawComposed(Composer::Synop);
    Combo7.setEnabled(false);
}

void FrmKashf::synopWithdrawn() {
    FrmKashfMembers& m = members(app());
    m.CmdsynopClick = 0;
    txtSYN.setText("");
    m.SY1.clear();
    m.SY2.clear();
    // The groups go as a run's start clears them, and the records: the picks' groups and the
    // hour's stay. Which slots those are is found once, from what the clearing writes.
    shell::FrmCode& code = app().form<shell::FrmCode>();
    static const std::vector<bool> cleared = [&code] {
        SynopSlots s;
        const std::string untouched = "\x01";
        const auto links = slotLinks(code, s);
        for (const BoxLink& l : links) *l.text = untouched;
        compose::clearSynopGroups(s);
        s.TXTSCDATA.clear();
        s.TXTgolbad.clear();
        std::vector<bool> is;
        for (const BoxLink& l : links) is.push_back(*l.text != untouched);
        return is;
    }();
    SynopSlots s;
    compose::clearSynopGroups(s);
    s.TXTSCDATA.clear();
    s.TXTgolbad.clear();
    const auto slots = slotLinks(code, s);
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (cleared[i]) slots[i].box->setText(*slots[i].text);
}

void FrmKashf::reducedWithdrawn() {
    auto& code = app().form<shell::FrmCode>();
    for (TextBox* slot : {&code.Text95, &code.Text104, &code.Text105})
        slot->setText(shell::FrmCode::kFiveBlanks);
    code.TXTSCDATA.setText("");
    cmdsynop1218.setEnabled(true);
}

void FrmKashf::Cmdsynop_Click() {
    // Nothing of an earlier run may be saved after this one unless it completes; the reduced
    // record shares its slot.
    synopClearOutputs();
    withdrawComposed(Composer::Reduced);
    // The focus check ran on this press, or the button had the focus already.
    if (std::exchange(synopPressRefused_, false) || !synopLayersChecked()) return;
    if (refusedUnderOpenPicker() || refusedWithoutStation()) return;
    App& a = app();
    FrmKashfMembers& m = members(app());
    ComposerInputs in(a);
    if (!messageElementsGiven(in)) return;
    // A reading missing is asked for in its own box, never by a box worked out from it.
    if (!readingsGivenForSynop()) return;
    if (!tendencyGiven(true)) return;
    // The pictures are only looked at by the hover: a weather group left out (iX 2 or 3)
    // needs no pick at all.
    // What the derived boxes it codes are worked out from is read with them.
    derivedFrom(in);
    compose::SynopFigures f{in.kept(m.sn),  in.kept(m.tg),  in.kept(m.ssss),
                            in.kept(m.tt1), in.kept(m.tt2), in.kept(m.tt3)};
    // The clock is no input: it dates a report of the turn of the day, whenever pressed.
    const compose::SynopRun run = withTexts(*this, in, false, [&](SynopBoxes& b, SynopSlots& s) {
        readPicks(a, in, b);
        return compose::composeSynop(b, s, f, stationSettings(in, false), a.now());
    });
    m.sn = f.sn;
    m.tg = f.tg;
    m.ssss = f.ssss;
    m.tt1 = f.tt1;
    m.tt2 = f.tt2;
    m.tt3 = f.tt3;

    using R = compose::SynopRun;
    switch (run.outcome) {
        case R::Done:
            break;
        case R::WeatherNotChosen:
            shell::ShowMessage(a, compose::msg::kWeatherNotChosen);
            return;
        case R::RainDisagrees:
            focusPrecipitationBox();
            shell::ShowMessage(a, rainmsg::kCheckRain);
            return;
        case R::LowCloudMissing:
            Text6.setFocus();
            shell::ShowMessage(a, compose::msg::kLowCloudMissing);
            return;
        case R::NegativeEvaporation:
            a.msgBox(compose::msg::kNegativeEvaporation);
            Text66.setFocus();
            return;
        case R::NoEvaporationFigure:
            shell::ShowMessage(a, compose::msg::kNoEvaporationFigure);
            return;
        case R::RecordNot200:
            shell::ShowMessage(a, compose::msg::kRecordNot200);
            return;
        case R::WindRoseNot28:
            shell::ShowMessage(a, compose::msg::kWindRoseNot28);
            return;
        case R::Error:
            shell::ShowMessage(a, run.error);
            return;
    }
    // The cloud-base figure of the lowest base as the box kept it (another composer's, the total
    // cloud's): a message made of it goes when it changes.
    if (run.lowestBaseKept) in.text(TEXTMIN);
    txtSYN.setText(run.txtSYN);
    m.SY1 = run.SY1;
    m.SY2 = run.SY2;
    m.CmdsynopClick = 1;
    composedStands(Composer::Synop, std::move(in));
    if (compose::observerListAllowed(Combo5.text(), m.CmdsynopClick, m.Command4Click, m.Command8Click))
        composerCompleted();
}

void FrmKashf::cmdsynop1218_Click() {
    // Nothing of an earlier record stays unless this run completes; the SYNOP's shares its slot.
    withdrawComposed(Composer::Reduced);
    withdrawComposed(Composer::Synop);
    if (refusedUnderOpenPicker() || refusedWithoutStation() || !headerGiven()) return;
    App& a = app();
    ComposerInputs in(a);
    const compose::ReducedRun run = withTexts(*this, in, true, [&](SynopBoxes& b, SynopSlots& s) {
        return compose::composeReduced(b, s, stationSettings(in, true), a.now());
    });
    if (run.outcome == compose::ReducedRun::RecordNot200) {
        withdrawComposed(Composer::Reduced);
        shell::ShowMessage(a, compose::msg::kRecordNot200);
        return;
    }
    // Under a report type that needs a METAR too, the save waits for it: the METAR button's
    // state is an input, so that a report type changed since withdraws the record, and its
    // button can be pressed again to open the save.
    if (!in.enabled(Command4)) ZAKHIREH.setEnabled(true);
    cmdsynop1218.setEnabled(false);
    composedStands(Composer::Reduced, std::move(in));
}

void FrmKashf::synopHoverColours(CommandButton& under) {
    for (CommandButton* b : {&Cmdsynop, &cmdsynop1218, &Command4, &Command8, &Command5, &ZAKHIREH})
        b->setBackColor(b == &under ? kHoverGreen : kButtonGrey);
}

// A blank present weather or W2 picture is pointed out with a modal message each; the click
// still composes.
void FrmKashf::synopPictureWarnings() {
    for (auto [picture, text] : {std::pair{&Image1, compose::msg::kPresentWeatherMissing},
                                 std::pair{&Image9, compose::msg::kPastWeatherMissing}}) {
        if (picture->picture() != ImageEMPTY.picture()) continue;
        Text74.setFocus();
        shell::ShowMessage(app(), text, true);
    }
}

void FrmKashf::Cmdsynop_MouseMove() {
    if (Text25.text().empty()) return;
    synopHoverColours(Cmdsynop);
    synopPictureWarnings();
}

void FrmKashf::cmdsynop1218_MouseMove() {
    synopHoverColours(cmdsynop1218);
    if (!words::IsTwelveHourStation(app().form<shell::FrmOption>().Combo1.text())) synopPictureWarnings();
}

void FrmKashf::Cmdsynop_GotFocus() { synopPressRefused_ = !synopLayersChecked(); }

// The cloud layers agree in amount, base and type, and every layer with cloud has its base;
// else the first that does not is reported, its amount or base emptied, and the focus put
// there.
bool FrmKashf::synopLayersChecked() {
    if (Text5.text() == "9" || Text5.text() == "0") return true;

    struct Layer {
        TextBox& amount;
        TextBox& base;
        ComboBox& type;
    };
    const Layer low1{Text6, Text7, Combo1}, low2{Text8, Text9, Combo2}, low3{Text10, Text11, Combo3},
        middle{Text17, Text16, Combo6}, high{Text23, Text22, Combo9}, nh{Text49, txtmin, Combo4};
    // The lists of the third layer and of the Nh layer spell their "0" and "X" items with
    // seven characters: they mean the same as the others'.
    auto figure = [](const ComboBox& c) { return txt::trim(c.text()); };
    auto hasType = [&](const ComboBox& c) { return figure(c) != "0" && figure(c) != "/"; };
    auto noType = [&](const ComboBox& c) { return figure(c) == "0" || figure(c) == "X"; };
    const bool highHidden = Text22.text() == "X";

    TextControl* refused = nullptr;
    bool empty = true;
    bool first = false;
    // Amounts of "0" with a type or a base.
    const Layer* byAmount[] = {&low1, &low2, &low3, &middle, highHidden ? nullptr : &high};
    for (const Layer* l : byAmount)
        if (!refused && l && l->amount.text() == "0" && (hasType(l->type) || l->base.text() != "0")) {
            refused = &l->amount;
            first = l == &low1;
        }
    // Bases of "0" with a type or an amount (the Nh layer's amount is emptied).
    const Layer* byBase[] = {&low1, &low2, &low3, &nh, &middle, highHidden ? nullptr : &high};
    for (const Layer* l : byBase)
        if (!refused && l && l->base.text() == "0" && (hasType(l->type) || l->amount.text() != "0"))
            refused = l == &nh ? &nh.amount : &l->base;
    // An amount or a base without a type: only the focus moves.
    const Layer* byType[] = {
        &low1, &low2, &low3, &nh, Text17.text() == "9" ? nullptr : &middle, highHidden ? nullptr : &high};
    for (const Layer* l : byType) {
        if (refused || !l || (l->base.text() == "0" && l->amount.text() == "0")) continue;
        const bool missing = l == &nh ? !hasType(l->type) : noType(l->type);
        if (missing) {
            refused = &l->type;
            empty = false;
        }
    }
    if (!refused) {
        if (cloudBasesGiven()) return true;
        synopClearOutputs();
        return false;
    }
    synopClearOutputs();
    const char* text = first ? compose::msg::kCloudCheckFirst : compose::msg::kCloudCheck;
    app().form<shell::FrmERR>().Label1.setCaption(text);
    if (empty) refused->setText("");
    refused->setFocus();
    shell::ShowMessage(app(), text);
    return false;
}

void FrmKashf::synopObserverListRefill() { observerListRefill(); }

}  // namespace observation
