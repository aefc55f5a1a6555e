// The entry window: temperatures, extremes and soil.
#include <array>

#include "observation/EntryBoxes.h"
#include "observation/FrmKashf.h"
#include "observation/HeaderRules.h"
#include "observation/PickerWindows.h"
#include "observation/PressureChecks.h"
#include "observation/TemperatureChecks.h"
#include "observation/messages_clouds.h"
#include "observation/messages_temperature.h"
#include "platform/text/Text.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/LimitTest.h"
#include "shell/PastHours.h"
#include "words/ReportType.h"

namespace observation {

namespace txt = platform::text;
namespace msg = messages::temperature;

namespace {

// False when the text was refused (and the box emptied).
bool filterBox(FrmKashf& k, TextBox& box, TemperatureFilterVariant variant) {
    if (auto refusal = TemperatureKeyFilter(box.text(), variant)) {
        k.refuseBox(box, *refusal);
        return false;
    }
    return true;
}

shell::LimitCheckTexts soilTexts() { return shell::limitTexts(msg::kSoilOutOfRange, msg::kConfirmSoil); }
shell::LimitCheckTexts dryBulbTexts() {
    return shell::limitTexts(msg::kTemperatureOutOfRange, msg::kConfirmPreviousTemperature);
}

}  // namespace

void FrmKashf::wireTemperature() {
    using V = TemperatureFilterVariant;
    Text31.setMaxLength(4);
    for (TextBox* b : {&Text59, &Text60, &Text63, &Text64, &Text68, &Text32, &Text33}) b->setMaxLength(5);
    for (TextBox* b : {&Text34, &Text35, &Text36, &Text37}) b->setMaxLength(4);

    auto green = [](TextBox& b) { return [p = &b] { p->setBackColor(colors::Green); }; };
    auto white = [](TextBox& b) { return [p = &b] { p->setBackColor(colors::White); }; };

    // A reading changed, by the observer or by a handler, gives the derived boxes what it now
    // gives: nothing worked out outlives the reading it came from. Their arrival, Enter and
    // leave are their rows' (wireReadings).
    Text27.onChange = [this] { Text27_Change(); };
    Text28.onChange = [this] { Text28_Change(); };
    Text31.onChange = [this] { Text31_Change(); };
    Text30.onChange = [this] { Text30_Change(); };

    Text13.onChange = [this] {
        if (filterBox(*this, Text13, V::Standard)) readingChanged(Reading::Attached);
    };
    txtt12.onChange = [this] {
        if (filterBox(*this, txtt12, V::Standard)) readingChanged(Reading::Temperature12h);
    };

    // Soil: one depth after the other, each held against the limits of its layer.
    const std::array<TextBox*, 6> soil = {&Text32, &Text33, &Text34, &Text35, &Text36, &Text37};
    using E = words::Element;
    const std::array<E, 6> element = {E::Soil5cm,      E::Soil10To30cm,  E::Soil10To30cm,
                                      E::Soil10To30cm, E::Soil30To100cm, E::Soil30To100cm};
    for (std::size_t i = 0; i < soil.size(); ++i) {
        TextBox* box = soil[i];
        TextBox* next = i + 1 < soil.size() ? soil[i + 1] : &Text74;
        const words::Element k = element[i];
        box->onChange = [this, box] { filterBox(*this, *box, V::Standard); };
        box->onGotFocus = green(*box);
        box->onKeyDown = [next](int& key, int) {
            if (key == keys::Return) next->setFocus();
        };
        box->onLostFocus = [box, k] {
            box->setBackColor(colors::White);
            shell::ElementLimitCheck(*box, k, soilTexts());
        };
    }
    Text43.onGotFocus = green(Text43);
    Text43.onKeyDown = [this](int& key, int) {
        if (key == keys::Return) Text74.setFocus();
    };
    Text43.onLostFocus = white(Text43);

    Text68.onChange = [this] { Text68_Change(); };
    Text68.onGotFocus = green(Text68);
    Text68.onKeyDown = [this](int& key, int) { Text68_KeyDown(key); };
    Text68.onLostFocus = [this] { Text68_LostFocus(); };

    Text59.onChange = [this] { filterBox(*this, Text59, V::Standard); };
    Text59.onGotFocus = [this] { Text59_GotFocus(); };
    Text59.onKeyDown = [this](int& key, int) { Text59_KeyDown(key); };
    Text59.onLostFocus = [this] { Text59_LostFocus(); };
    Text60.onChange = [this] { filterBox(*this, Text60, V::LongTextOnly); };
    Text60.onGotFocus = green(Text60);
    Text60.onKeyDown = [this](int& key, int) { Text60_KeyDown(key); };
    Text60.onLostFocus = [this] { Text60_LostFocus(); };

    // The pan water temperatures share the filter; "/" marks one not observed.
    Text63.onChange = [this] { filterBox(*this, Text63, V::NotObservedMark); };
    Text64.onChange = [this] { filterBox(*this, Text64, V::NotObservedMark); };
}

bool FrmKashf::roundTemperatureBox(TextBox& box) {
    const std::optional<std::string> rounded = RoundedTemperature(box.text());
    if (!rounded) {
        refuseBox(box, msg::kCheckTemperature);
        return false;
    }
    box.setText(*rounded);
    return true;
}

// ---- dry bulb ----

void FrmKashf::Text27_Change() {
    // While a snow, ice-pellet or hail weather is the report's SYNOP ww, a dry bulb above 3
    // degrees is asked about at every change, before the characters are judged. A METAR-mode
    // pick is no SYNOP ww, and a new report starts without one.
    const std::string& wwSynop = members(app()).wwSynop;
    const int ww = wwSynop.empty() ? -1 : static_cast<int>(txt::val(wwSynop));
    if (DryBulbDoubtfulWithSnow(Text27.text(), ww) && !confirmed(msg::kConfirmDryBulbWithSnow)) {
        Text27.setText("");
        Text27.setFocus();
        return;
    }
    if (filterBox(*this, Text27, TemperatureFilterVariant::Standard)) readingChanged(Reading::DryBulb);
}

// The dry bulb's arrival looks again at the hour and the dry bulb of twelve hours before; the dry
// bulb and what is worked out from the readings stay as they are.
void FrmKashf::Text27_GotFocus() {
    shell::FrmMain& main = app().form<shell::FrmMain>();
    const std::string last = shell::lastSynopticHourCopy(main).text();
    if (!words::isMetarFamily(words::readReportType(Combo5.text())) &&
        !FollowsLastSynopticHour(Text1.text(), last)) {
        // Said with the hour stored last and the one to follow it. An hour not typed yet is asked
        // for, and the observer goes on (the presses ask for it in its box, headerGiven); one typed
        // is refused.
        auto twoFigures = [](int h) { return (h < 10 ? "0" : "") + std::to_string(h); };
        const std::string said =
            msg::noThreeHoursBefore(txt::trim(last).empty() ? "" : twoFigures(hourValue(last)),
                                    twoFigures(expectedSynopticHour(last).value % 24));
        if (Text1.text().empty()) return shell::ShowMessage(app(), said);
        refuseBox(Text1, said);
        return;
    }
    if (txt::len(Text1.text()) == 1) Text1.setText("0" + Text1.text());
    // A 12-hour station's sky obscured needs its vertical visibility: asked for, and the observer
    // goes on; the presses ask for it in its box (messageElementsGiven).
    if (twelveHourStation()) {
        if (Text5.text() == "TR") return;
        if (Text5.text() == "9" && Text12.text().empty()) {
            shell::ShowMessage(app(), std::string(msg::kEnterVerticalVisibility));
            return;
        }
    }
    if (!txtt12.text().empty()) shell::ElementLimitCheck(txtt12, words::Element::DryBulb, dryBulbTexts());
}

bool FrmKashf::twelveHourNight() {
    if (Text1.text().empty() || !twelveHourStation()) return false;
    const double hour = txt::val(Text1.text());
    return hour == 18 || hour == 21 || hour == 0;
}

void FrmKashf::enterHumidityMode() {
    Text31.setLocked(false);
    if (inHumidityMode()) return;
    members(app()).VAR_INVERS = 1;
    // The wet bulb is worked out from now on, and what came of the one read goes with it: the
    // humidity shown was worked out too, and is no reading of the observer's.
    Text28.setLocked(true);
    clearDerivedBoxes(Reading::WetBulb);
    writeDerivedHumidity("");
}

void FrmKashf::leaveHumidityMode() {
    if (!inHumidityMode()) return;
    members(app()).VAR_INVERS = 0;
    // The wet bulb worked out is no reading: the box is the observer's, empty, to type his own;
    // the humidity is worked out again from it.
    Text31.setLocked(true);
    Text28.setLocked(false);
    Text28.setText("");
    clearDerivedBoxes(Reading::Humidity);
}

bool FrmKashf::askHumidityMode() {
    if (!confirmed(msg::kHumidityInstead)) {
        leaveHumidityMode();
        return false;
    }
    enterHumidityMode();
    return true;
}

// The dry bulb's limits, both pairs, its rounding between the refusal and the question: at every
// way out, so that no reading the Enter refuses leaves by another (a METAR(30') or SPECI, whose
// hour box stays empty, included).
bool FrmKashf::dryBulbLimits() {
    return shell::isKept(
        shell::ElementLimitCheck(Text27, shell::StationLimits(app(), words::Element::DryBulb), dryBulbTexts(),
                                 [this] { return roundTemperatureBox(Text27); }));
}

bool FrmKashf::dryBulbHumidityQuestion() {
    if (Text1.text().empty() || app().form<shell::FrmOption>().Combo1.text().empty() ||
        IsPartialTemperature(Text27.text()))
        return true;
    if (HumidityModeOffered(txt::val(Text27.text()), twelveHourNight())) askHumidityMode();
    return true;
}

void FrmKashf::afterDryBulb() {
    const bool stationKnown = !Text1.text().empty() && !app().form<shell::FrmOption>().Combo1.text().empty();
    if (!stationKnown && txt1.text().empty()) return;
    // At a 12-hour station's night hour the psychrometer's wet bulb and the barometer are covered,
    // whatever the report: the station pressure is typed next.
    if (inHumidityMode())
        Text31.setFocus();
    else if (stationKnown && twelveHourNight())
        Text18.setFocus();
    else
        Text28.setFocus();
}

void FrmKashf::writePastHourDryBulb() {
    shell::FrmMain& m = app().form<shell::FrmMain>();
    const double hour = txt::val(Text1.text());
    if (hour < 0 || hour > 21 || hour != static_cast<int>(hour) || static_cast<int>(hour) % 3 != 0) return;
    const int now = static_cast<int>(hour);
    shell::dryBulbBound(m, now).setText(Text27.text());
    for (int h = 0; h <= 21; h += 3)
        if (h != now) shell::dryBulbBound(m, h).setText(shell::dryBulbCopy(m, h).text());
}

bool FrmKashf::dryBulbSettled() {
    if (Text1.text().empty() || Text27.text().empty()) return true;
    // The humidity mode follows the dry bulb: where it is not offered, the wet bulb is read.
    if (!IsPartialTemperature(Text27.text()) &&
        !HumidityModeOffered(txt::val(Text27.text()), twelveHourNight()))
        leaveHumidityMode();
    if (barographStation()) {
        Frameh5.setVisible(true);
        Text41.setVisible(true);
        Text14.setVisible(false);
    } else {
        Frameh5.setVisible(false);
    }
    const words::ReportType t = words::readReportType(Combo5.text());
    if ((t == words::ReportType::Synop && twelveHourStation()) || t == words::ReportType::SynMet)
        writePastHourDryBulb();
    // Without the dry bulb of twelve hours before, the sea-level pressure would be reduced
    // with 0 and sent so: asked for after the past-hours write as well. The readings are judged
    // as that box is left.
    if (temperature12hNeeded() && txtt12.text().empty()) {
        txtt12.setFocus();
        shell::ShowMessage(app(), std::string(msg::kEnterTemperature12h));
        return false;
    }
    return true;
}

// ---- wet bulb and humidity ----

void FrmKashf::Text28_Change() {
    if (!filterBox(*this, Text28, TemperatureFilterVariant::Standard)) return;
    // In the humidity mode the wet bulb is itself worked out, from the humidity typed.
    if (!derivedWetBulbWrite_ && !inHumidityMode()) readingChanged(Reading::WetBulb);
}

bool FrmKashf::wetBulbLimits() {
    // The humidity mode's wet bulb is no reading of the observer's to check.
    if (inHumidityMode() || Text28.text().empty()) return true;
    // Above the dry bulb it is refused before its limits ask anything: no Yes is followed by a
    // refusal. An empty dry bulb is not a dry bulb of 0.
    return shell::isKept(shell::ElementLimitCheck(
        Text28, shell::StationLimits(app(), words::Element::WetBulb), dryBulbTexts(), [this] {
            if (!roundTemperatureBox(Text28)) return false;
            if (IsPartialTemperature(Text27.text()) ||
                !WetBulbAboveDryBulb(txt::val(Text27.text()), txt::val(Text28.text())))
                return true;
            refuseBox(Text28, msg::kCheckTemperature);
            return false;
        }));
}

// A wet bulb read and accepted leads on to the pressure side, however it was left; one only
// looked at leaves the focus where the observer sent it (a click spent on nothing).
bool FrmKashf::wetBulbLeadsOn() {
    if (inHumidityMode() || Text28.text().empty()) return true;
    const bool typed = typedSinceReached(Text28);
    if (barographStation()) {
        Frameh5.setVisible(true);
        Text41.setVisible(true);
        Text14.setVisible(false);
        if (typed) Text41.setFocus();
    } else {
        Frameh5.setVisible(false);
        if (typed) Text13.setFocus();
    }
    return true;
}

void FrmKashf::afterWetBulb() {
    // An empty wet bulb read is passed by to the attached thermometer.
    const bool barograph = barographStation() && (inHumidityMode() || !Text28.text().empty());
    (barograph ? Text41 : Text13).setFocus();
}

void FrmKashf::Text31_Change() {
    const std::string& t = Text31.text();
    if (!t.empty() && t != ".") app().module<HumidityInput>().RelHumidity = txt::val(t);
    // The humidity typed in the humidity mode is the reading the wet bulb is worked out from.
    if (inHumidityMode() && !derivedHumidityWrite_) readingChanged(Reading::Humidity);
}

TextBox& FrmKashf::afterHumidity() {
    if (twelveHourNight()) return Text18;
    return barographStation() ? Text41 : Text13;
}

// A humidity the box does not take is refused in words, as every reading: the figures typed on
// are held by the notice, never taken as the humidity.
bool FrmKashf::humidityInRange() {
    const std::optional<std::string_view> refusal = HumidityRefusal(Text31.text());
    if (!refusal) return true;
    refuseBox(Text31, *refusal);
    Text31.setLocked(false);
    return false;
}

bool FrmKashf::humidityJudged() {
    if (!inHumidityMode()) return true;
    entry::DropTrailingPoint(Text31);
    return judgeReadings();
}

void FrmKashf::afterHumidityTyped() {
    Text31.setLocked(true);
    afterHumidity().setFocus();
}

void FrmKashf::Text30_Change() {
    if (Text30.text().empty()) return;
    Text30.setText(txt::str(txt::roundHalfEven(txt::val(Text30.text()), 2)));
}

// ---- attached thermometer and the temperature of twelve hours before ----

void FrmKashf::Text13_GotFocus() {
    Text14.setBackColor(colors::White);
    Text27.setBackColor(colors::White);
    // The humidity mode's wet bulb is worked out, not read: nothing of the observer's to check.
    // An empty dry bulb is not a dry bulb of 0.
    if (Text28.text().empty() || inHumidityMode() || IsPartialTemperature(Text27.text())) return;
    if (WetBulbAboveDryBulb(txt::val(Text27.text()), txt::val(Text28.text())))
        refuseBox(Text28, msg::kCheckTemperature);
}

// The attached thermometer rounded, then its own limits and the station's dry-bulb pair: the
// refusals first, the question last.
bool FrmKashf::attachedLimits() {
    if (Text13.text().empty()) return true;
    if (!roundTemperatureBox(Text13)) return false;
    const shell::LimitCheckTexts own =
        shell::limitTexts(msg::kAttachedOutOfRange, msg::kConfirmPreviousTemperature);
    return shell::isKept(shell::ElementLimitCheck(Text13, AttachedThermometerLimits().absolutePair(), own)) &&
           shell::isKept(shell::ElementLimitCheck(
               Text13, shell::StationLimits(app(), words::Element::DryBulb).absolutePair(),
               dryBulbTexts())) &&
           shell::isKept(shell::ElementLimitCheck(Text13, AttachedThermometerLimits().normalPair(), own));
}

void FrmKashf::afterAttached() { Text14.setFocus(); }

// Reached before the total cloud: it is asked for, and the observer goes on; the presses ask for
// it in its box (messageElementsGiven).
void FrmKashf::txtt12_GotFocus() {
    if (Text5.text().empty()) shell::ShowMessage(app(), std::string(msg::kEnterTotalCloud));
}

// Held against both pairs of the dry bulb's limits, as the dry bulb's arrival holds it.
bool FrmKashf::temperature12hLimits() {
    if (txtt12.text().empty()) return true;
    if (!txt::toNumber(txtt12.text())) {
        refuseBox(txtt12, msg::kCheckTemperature);
        return false;
    }
    if (!shell::isKept(shell::ElementLimitCheck(txtt12, words::Element::DryBulb, dryBulbTexts())))
        return false;
    entry::DropTrailingPoint(txtt12);
    return true;
}

// Without it the report's sea-level pressure is not worked out.
bool FrmKashf::temperature12hNeeded() { return Frame6.visible(); }

void FrmKashf::afterTemperature12h() {
    // On to the psychrometer: the humidity, where the observer chose to type it.
    (inHumidityMode() ? Text31 : Text28).setFocus();
}

// ---- ground minimum ----

void FrmKashf::Text68_Change() {
    const std::string& t = Text68.text();
    if (auto refusal = TemperatureKeyFilter(t, TemperatureFilterVariant::NotObservedMark)) {
        refuseBox(Text68, *refusal);
        return;
    }
    if (auto g = GroundMinimumGroup(t)) {
        members(app()).sn = g->sn;
        members(app()).tg = g->tg;
    } else if (!IsPartialTemperature(t) && t != "/") {
        // A minimum the group cannot hold: no figures of an earlier text stay behind.
        members(app()).sn.clear();
        members(app()).tg.clear();
    }
}

void FrmKashf::Text68_KeyDown(int keyCode) {
    if (keyCode != keys::Return) return;
    if (Text68.text().empty()) {
        Text68.setFocus();
        shell::ShowMessage(app(), std::string(msg::kEnterGroundTemperature));
        return;
    }
    // The picker moves the focus on when a state of ground is picked.
    showPicker(app(), Picker::Zamin);
}

void FrmKashf::Text68_LostFocus() {
    Text68.setBackColor(colors::White);
    shell::LimitCheckTexts texts = soilTexts();
    texts.slashExempt = true;
    shell::ElementLimitCheck(Text68, shell::StationLimits(app(), words::Element::Soil5cm).absolutePair(),
                             texts);
}

// ---- minimum and maximum temperatures ----

void FrmKashf::Text59_GotFocus() {
    Text59.setBackColor(colors::Green);
    const std::string& cloud = Text5.text();
    if (cloud.empty()) return;
    const double n = txt::val(cloud);
    if (cloud != "TR" && (n == 0 || n == 9)) return;
    if (Text22.text().empty()) Text22.setText("0");
    if (Text16.text() == "X" || Text16.text() == "0") return;
    if (BaseOutOfRange(Text16.text(), CloudLevel::Middle)) {
        refuseBox(Text16, cloudmsg::kReenterMiddleBase);
        return;
    }
    if (BaseOutOfRange(Text22.text(), CloudLevel::High)) refuseBox(Text22, cloudmsg::kReenterHighBase);
}

void FrmKashf::Text59_KeyDown(int keyCode) {
    if (keyCode != keys::Return) return;
    if (!Text59.text().empty()) {
        Text60.setFocus();
        return;
    }
    Text59.setFocus();
    shell::ShowMessage(app(), std::string(msg::kEnterTemperature));
}

namespace {
PastHourTemperatures pastHourTemperatures(shell::FrmMain& m) {
    PastHourTemperatures t;
    for (int i = 0; i < 8; ++i) t[i] = shell::dryBulbCopy(m, 3 * i).text();
    return t;
}
}  // namespace

void FrmKashf::Text59_LostFocus() {
    Text59.setBackColor(colors::White);
    if (Text59.text().empty()) return;
    const words::ElementLimits limits = shell::StationLimits(app(), words::Element::DryBulb);
    // The absolute limits first, the normal ones of the value rounded after the other checks.
    if (!shell::isKept(shell::ElementLimitCheck(Text59, limits.absolutePair(), soilTexts()))) return;
    const double minimum = txt::val(Text59.text());
    // An empty dry bulb is not a dry bulb of 0.
    if (!Text27.text().empty() && minimum > txt::val(Text27.text())) {
        refuseBox(Text59, msg::kCheckTemperature);
        return;
    }
    const int hour = static_cast<int>(txt::val(Text1.text()));
    if (auto v = MinimumAgainstPastHours(hour, minimum, pastHourTemperatures(app().form<shell::FrmMain>()))) {
        Text59.setText(v->replacement);
        Text59.setFocus();
        shell::ShowMessage(app(), std::string(v->message));
        return;
    }
    shell::ElementLimitCheck(Text59, limits.normalPair(), soilTexts(),
                             [this] { return roundTemperatureBox(Text59); });
}

void FrmKashf::Text60_KeyDown(int keyCode) {
    if (keyCode != keys::Return || Text60.text().empty()) return;
    focusPrecipitationBox();
}

void FrmKashf::Text60_LostFocus() {
    Text60.setBackColor(colors::White);
    if (Text60.text().empty()) return;
    if (!shell::isKept(shell::ElementLimitCheck(Text60, words::Element::DryBulb, soilTexts()))) return;
    const double maximum = txt::val(Text60.text());
    // An empty minimum or dry bulb is not a temperature of 0.
    if (!Text59.text().empty() && txt::val(Text59.text()) > maximum) {
        refuseBox(Text60, msg::kMinimumAboveMaximum);
        return;
    }
    if (!Text27.text().empty() && maximum < txt::val(Text27.text())) {
        refuseBox(Text60, msg::kCheckMaximum);
        return;
    }
    const int hour = static_cast<int>(txt::val(Text1.text()));
    if (auto v = MaximumAgainstPastHours(hour, maximum, pastHourTemperatures(app().form<shell::FrmMain>()))) {
        Text60.setText(v->replacement);
        Text60.setFocus();
        shell::ShowMessage(app(), std::string(v->message));
        return;
    }
    roundTemperatureBox(Text60);
}

}  // namespace observation
