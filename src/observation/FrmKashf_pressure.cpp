// The entry window: barometer, barograph and derived quantities.
#include <utility>

#include "compose/messages_synop.h"
#include "formulas/PressureHumidity.h"
#include "observation/EntryBoxes.h"
#include "observation/FrmKashf.h"
#include "observation/PressureChecks.h"
#include "observation/TemperatureChecks.h"
#include "observation/messages_pressure.h"
#include "observation/messages_temperature.h"
#include "pickers/FrmNTF.h"
#include "platform/ScopeGuard.h"
#include "platform/text/Text.h"
#include "shell/FrmCode.h"
#include "shell/FrmERR.h"
#include "shell/FrmOption.h"
#include "shell/LimitTest.h"
#include "words/ReportType.h"
#include "words/StationTypes.h"

namespace observation {

namespace txt = platform::text;
namespace pmsg = messages::pressure;
namespace tmsg = messages::temperature;

void FrmKashf::wirePressure() {
    Text14.setMaxLength(6);
    Text41.setMaxLength(6);
    Text18.setMaxLength(6);
    Text19.setMaxLength(6);
    Text25.setMaxLength(4);
    Text38.setMaxLength(1);

    // Their arrival, Enter and leave are their rows' (wireReadings).
    Text14.onChange = [this] { Text14_Change(); };
    Text41.onChange = [this] { Text41_Change(); };

    Text18.onGotFocus = [this] { Text18.setBackColor(colors::Green); };
    Text18.onKeyDown = [this](int& key, int) { Text18_KeyDown(key); };
    Text18.onLostFocus = [this] { Text18.setBackColor(colors::White); };
    Text19.onChange = [this] { Text19_Change(); };

    Text25.onChange = [this] { Text25_Change(); };
    Text25.onGotFocus = [this] { Text25.setBackColor(colors::Green); };
    Text25.onKeyDown = [this](int& key, int) { Text25_KeyDown(key); };
    Text25.onLostFocus = [this] { Text25_LostFocus(); };
    Text38.onChange = [this] { Text38_Change(); };
    Text38.onLostFocus = [this] { Text38.setBackColor(colors::White); };
}

// ---- shared by the element boxes ----

void FrmKashf::refuseBox(TextControl& box, std::string_view message) {
    const std::string text(message);
    app().form<shell::FrmERR>().Label1.setCaption(text);
    box.setText("");
    box.setFocus();
    shell::ShowMessage(app(), text);
}

bool FrmKashf::confirmed(std::string_view question) {
    return app().msgBox(std::string(question), mb::YesNo + mb::Question, std::string()) != mb::No;
}

bool FrmKashf::confirmed(TextControl& box, std::string_view question) {
    return shell::ValueConfirmed(box, std::string(question));
}

TextBox& FrmKashf::showPrecipitationBox() {
    const bool twelveHour = twelveHourStation();
    TextBox& shown = twelveHour ? Text42 : Text50;
    TextBox& hidden = twelveHour ? Text50 : Text42;
    shown.setVisible(true);
    hidden.setVisible(false);
    return shown;
}

void FrmKashf::focusPrecipitationBox() { showPrecipitationBox().setFocus(); }

bool FrmKashf::twelveHourStation() {
    return words::IsTwelveHourStation(app().form<shell::FrmOption>().Combo1.text());
}

void FrmKashf::focusAfterPressure() {
    if (words::carriesSynop(words::readReportType(Combo5.text()))) {
        // The tendency box, then the picker, which fills it and the amount and leads on.
        pickers::FrmNTF::openFromEntryWindow(app());
        return;
    }
    const std::string& cloud = Text5.text();
    const double n = txt::val(cloud);
    if (cloud != "TR" && (n == 0 || n == 9)) {
        Text74.setFocus();
    } else {
        // The reading judged and accepted: an Enter that kept the focus would let the next
        // figure join it.
        Text6.setFocus();
    }
}

// ---- the recompute ----

bool FrmKashf::barographStation() { return txt::val(app().form<shell::FrmOption>().txtPnegar.text()) == 1; }

bool FrmKashf::inHumidityMode() { return members(app()).VAR_INVERS != 0; }

void FrmKashf::clearDerivedBoxes() { clearDerivedBoxes(Reading::Pressure); }

void FrmKashf::clearDerivedBoxes(Reading from) {
    // The pressure enters every quantity, the psychrometer all but the correction, the station
    // pressure and QNH, the dry bulb of twelve hours before only the reduced pressure and height.
    const bool pressure = from == Reading::Pressure || from == Reading::Attached;
    const bool psychrometer = pressure || from != Reading::Temperature12h;
    for (TextBox* b : {&Text21, &Text24}) b->setText("");
    if (psychrometer) {
        for (TextBox* b : {&Text29, &Text30}) b->setText("");
        if (inHumidityMode()) {
            derivedWetBulbWrite_ = true;
            const platform::ScopeExit done([this] { derivedWetBulbWrite_ = false; });
            Text28.setText("");
        } else {
            writeDerivedHumidity("");
        }
    }
    if (!pressure) return;
    for (TextBox* b : {&Text15, &Text19, &Text20}) b->setText("");
    // The barograph's reading is the station pressure itself; at a 12-hour station's night hour
    // the observer types it.
    if (barographStation())
        Text18.setText(Text41.text());
    else if (!twelveHourNight())
        Text18.setText("");
    // The QNH group goes with the QNH it came from.
    app().form<shell::FrmCode>().Text3.setText("");
}

void FrmKashf::writeDerivedHumidity(const std::string& text) {
    derivedHumidityWrite_ = true;
    const platform::ScopeExit done([this] { derivedHumidityWrite_ = false; });
    Text31.setText(text);
}

namespace {

struct Computation {
    formulas::DerivedQuantities q;
    bool humidityMode = false;
};

// The humidity the humidity mode works the wet bulb out from: the one the observer typed.
std::optional<double> humidityReading(FrmKashf& k) { return txt::toNumber(k.Text31.text()); }

// A setting of the station the formulas read; through a composer's reader where one asks.
template <auto Member>
const std::string& settingOf(FrmKashf& k, ComposerInputs* in) {
    return in ? in->windowText<Member>() : (k.app().form<shell::FrmOption>().*Member).text();
}

// What the derived quantities are worked out from, as the boxes and settings hold it: read
// through a composer's reader where one asks (`in`), so that a message made of a derived box
// stands on the readings it came from. Texts: the formulas read them as numbers, a reader only
// notes them.
struct Readings {
    std::string_view height, latitudeDegrees, latitudeMinutes, temperature12h, dry, attached, barometer,
        barometerError, instrument, barograph;
    bool humidityMode = false;
    std::string_view humidityOrWet;  // the humidity typed in the humidity mode, else the wet bulb
};

Readings readingsOf(FrmKashf& k, ComposerInputs* in) {
    using shell::FrmOption;
    auto text = [in](const TextControl& b) -> const std::string& { return in ? in->text(b) : b.text(); };
    Readings x;
    x.height = settingOf<&FrmOption::Txth>(k, in);
    x.latitudeDegrees = settingOf<&FrmOption::txtq1>(k, in);
    x.latitudeMinutes = settingOf<&FrmOption::txtq2>(k, in);
    x.temperature12h = text(k.txtt12);
    x.dry = text(k.Text27);
    x.attached = text(k.Text13);
    x.barometer = text(k.Text14);
    x.barometerError = settingOf<&FrmOption::txtci>(k, in);
    x.instrument = settingOf<&FrmOption::txtPsang>(k, in);
    x.barograph = text(k.Text41);
    x.humidityMode = in ? in->kept(members(k.app()).VAR_INVERS) != 0 : k.inHumidityMode();
    x.humidityOrWet = text(x.humidityMode ? static_cast<const TextControl&>(k.Text31) : k.Text28);
    return x;
}

formulas::BarometerReadings barometerReadings(const Readings& x) {
    formulas::BarometerReadings r;
    r.StationHeight = txt::val(x.height);
    r.LatitudeDegrees = txt::val(x.latitudeDegrees);
    r.LatitudeMinutes = txt::val(x.latitudeMinutes);
    r.Temperature12h = std::string(x.temperature12h);
    r.DryBulb = txt::val(x.dry);
    r.AttachedThermometer = txt::val(x.attached);
    r.Barometer = txt::val(x.barometer);
    r.BarometerError = txt::val(x.barometerError);
    r.PressureInstrument = std::string(x.instrument);
    r.Barograph = std::string(x.barograph);
    return r;
}

// The derived quantities of the readings in the boxes; nothing is written. In the humidity mode
// the vapour pressure, the dew point and the wet bulb all come from the humidity typed, and
// nothing is worked back from the wet bulb rounded.
Computation computeDerived(FrmKashf& k) {
    const Readings x = readingsOf(k, nullptr);
    const formulas::BarometerReadings r = barometerReadings(x);
    const formulas::PhysicalConstants& constants = k.app().module<formulas::PhysicalConstants>();
    Computation c;
    c.humidityMode = x.humidityMode;
    c.q = c.humidityMode
              ? formulas::ComputeWetBulbFromHumidity(r, txt::toNumber(x.humidityOrWet).value_or(0), constants)
              : formulas::ComputePressureHumidity(r, txt::val(x.humidityOrWet), constants);
    return c;
}

// What the barometer alone gives, rounded as the mode at hand rounds it.
formulas::DerivedQuantities computePressure(FrmKashf& k) {
    const Readings x = readingsOf(k, nullptr);
    return formulas::ComputePressure(barometerReadings(x), x.humidityMode,
                                     k.app().module<formulas::PhysicalConstants>());
}

}  // namespace

void FrmKashf::derivedFrom(ComposerInputs& in) { readingsOf(*this, &in); }

namespace {

// The readings as their boxes hold them, and the pressure reading judged as it is typed unless
// the caller judged it already.
std::pair<TypedReadings, PressureVerdict::Kind> typedReadings(FrmKashf& k,
                                                              std::optional<PressureVerdict::Kind> verdict) {
    const bool barograph = k.barographStation();
    const TextBox& pressure = barograph ? k.Text41 : k.Text14;
    const bool humidityMode = k.inHumidityMode();
    const TypedReadings r{k.Text27.text(),
                          k.Text28.text(),
                          k.Text13.text(),
                          pressure.text(),
                          k.txtt12.text(),
                          humidityMode,
                          humidityMode ? humidityReading(k) : std::nullopt,
                          barograph};
    if (!verdict)
        verdict =
            JudgePressureReading(pressure.text(), shell::StationLimits(k.app(), words::Element::Pressure),
                                 PressureMoment::Typing)
                .kind;
    return {r, *verdict};
}

}  // namespace

bool FrmKashf::readingsComplete(std::optional<PressureVerdict::Kind> pressureVerdict) {
    const auto [r, verdict] = typedReadings(*this, pressureVerdict);
    return ReadingsComplete(r, verdict);
}

bool FrmKashf::pressureReadingsComplete(std::optional<PressureVerdict::Kind> pressureVerdict) {
    const auto [r, verdict] = typedReadings(*this, pressureVerdict);
    return PressureReadingsComplete(r, verdict);
}

namespace {

// Every box gets what this run computed, and nothing where it stopped early.
void showDerived(FrmKashf& k, const Computation& c) {
    const formulas::DerivedQuantities& q = c.q;
    if (c.humidityMode) {
        k.derivedWetBulbWrite_ = true;
        const platform::ScopeExit done([&k] { k.derivedWetBulbWrite_ = false; });
        k.Text28.setText(q.WetBulb ? txt::str(*q.WetBulb) : "");
    }
    // Where the report asks for the dry bulb of twelve hours before, no pressure is reduced
    // without it.
    const bool without12h = k.Frame6.visible() && k.txtt12.text().empty();
    const DerivedTexts t =
        DerivedBoxTexts(q, words::isMetarFamily(words::readReportType(k.Combo5.text())), without12h);
    if (!c.humidityMode) k.writeDerivedHumidity(t.humidity);
    k.Text15.setText(t.correction);
    k.Text18.setText(t.qfe);
    k.Text30.setText(t.vapour);
    k.Text21.setText(t.qff);
    k.Text19.setText(t.qnh);
    if (t.qnh.empty()) k.app().form<shell::FrmCode>().Text3.setText("");
    k.Text20.setText(t.qnhInches);
    k.Text24.setText(t.h850);
    k.Text29.setText(t.dewPoint);
}

}  // namespace

void FrmKashf::DerivedQuantityRecompute() { readingChanged(Reading::Pressure); }

void FrmKashf::recomputeComplete() {
    const Computation c = computeDerived(*this);
    // Figures still being typed: a reading the formulas refuse, or a failure, waits for the box
    // to be left, and nothing worked out from the readings is shown meanwhile but what the
    // barometer gives.
    if (c.q.WetBulbCleared || c.q.HumidityCleared || c.q.Error) {
        clearDerivedBoxes();
        showPressureAlone();
        return;
    }
    showDerived(*this, c);
}

void FrmKashf::showPressureAlone(std::optional<PressureVerdict::Kind> pressure) {
    if (!pressureReadingsComplete(pressure)) return;
    const formulas::DerivedQuantities q = computePressure(*this);
    if (q.Error) return;
    const DerivedTexts t = DerivedBoxTexts(q, false);
    Text15.setText(t.correction);
    Text18.setText(t.qfe);
    Text19.setText(t.qnh);
    Text20.setText(t.qnhInches);
}

void FrmKashf::readingChanged(Reading changed, std::optional<PressureVerdict::Kind> pressure) {
    if (readingsComplete(pressure)) return recomputeComplete();
    clearDerivedBoxes(changed);
    // The QNH does not wait for the wet bulb or the humidity.
    showPressureAlone(pressure);
}

bool FrmKashf::judgeReadings() {
    if (!inHumidityMode() && !IsPartialTemperature(Text27.text()) && !IsPartialTemperature(Text28.text()) &&
        WetBulbAboveDryBulb(txt::val(Text27.text()), txt::val(Text28.text()))) {
        refuseBox(Text28, tmsg::kCheckTemperature);
        return false;
    }
    // A reading missing took what came from it as it went; what the barometer gives stays (a
    // barograph station's, whose box works out nothing while it is typed, is worked out now).
    if (!readingsComplete()) {
        showPressureAlone();
        return true;
    }
    const Computation c = computeDerived(*this);
    // The wet bulb that leaves no vapour beside the dry bulb, or the humidity typed in its place
    // that leaves none, is the reading to type again: nothing worked out from it stays, the
    // vapour pressure least of all. What the pressure gives does not come from it: the
    // correction, the station pressure and QNH are shown beside the refusal, the QNH group with
    // them, once the box refused is emptied (which empties what came from it).
    if (c.q.WetBulbCleared || c.q.HumidityCleared) {
        TextBox& reading = c.q.HumidityCleared ? Text31 : Text28;
        if (&reading == &Text31) Text31.setLocked(false);
        refuseBox(reading, c.q.Message.value_or(""));
        Computation pressure = c;
        pressure.q.VapourPressure.reset();
        showDerived(*this, pressure);
        return false;
    }
    if (c.q.Error) app().msgBox(*c.q.Error);
    showDerived(*this, c);
    // A humidity out of range is told; the box keeps none.
    if (c.q.Message) shell::ShowMessage(app(), *c.q.Message);
    return true;
}

// ---- barometer reading ----

void FrmKashf::Text14_Change() {
    const std::string text = Text14.text();
    if (text.empty()) {
        readingChanged(Reading::Pressure, PressureVerdict::Pending);
        return;
    }
    const PressureVerdict v = JudgePressureReading(
        text, shell::StationLimits(app(), words::Element::Pressure), PressureMoment::Typing);
    if (v.kind == PressureVerdict::Refused) {
        refuseBox(Text14, v.message);
        return;
    }
    // At a barograph station the station pressure is typed in its own box.
    readingChanged(Reading::Pressure, barographStation() ? std::nullopt : std::optional(v.kind));
}

void FrmKashf::Text14_GotFocus() {
    // The attached thermometer once more, however the focus came here.
    if (words::isRefused(words::LimitTest(
            txt::val(Text13.text()), shell::StationLimits(app(), words::Element::DryBulb).absolutePair()))) {
        refuseBox(Text13, tmsg::kTemperatureOutOfRange);
        return;
    }
    // Reached before it, the attached thermometer is asked for and the observer goes on; the
    // presses judge the readings.
    if (Text13.text().empty()) return shell::ShowMessage(app(), std::string(tmsg::kEnterAttached));
    if (!roundTemperatureBox(Text13)) return;
    const double v = txt::val(Text13.text());
    if (v > 50 || v < -5) {
        refuseBox(Text13, tmsg::kAttachedOutOfRange);
        return;
    }
    if ((v > 40 || v < 5) && !confirmed(Text13, tmsg::kConfirmPreviousTemperature)) {
        Text13.setText("");
        Text13.setFocus();
    }
}

// Left empty (its Enter keeps an empty box), the reading is asked for and the observer goes on;
// the presses judge the readings.
bool FrmKashf::barometerGiven() {
    namespace cm = compose::msg;
    if (barographStation()) {
        Frameh5.setVisible(true);
        if (!Text41.text().empty()) return true;
        clearDerivedBoxes();
        shell::ShowMessage(app(), cm::boxToCheck(cm::kBoxStationPressure));
        return false;
    }
    Frameh5.setVisible(false);
    if (!Text14.text().empty()) return true;
    // While the attached thermometer is refused, its box is the one to answer first.
    if (Text13.text().empty()) return false;
    clearDerivedBoxes();
    shell::ShowMessage(app(), cm::boxToCheck(cm::kBoxBarometer));
    return false;
}

bool FrmKashf::barometerWhole() { return barographStation() || pressureWhole(Text14); }

bool FrmKashf::barographWhole() { return Text41.text().empty() || pressureWhole(Text41); }

// A pressure reading judged whole, as it is left: refused, or put to the observer outside the
// normal limits (never while it is typed: 866 may still become 866.4), and written without a
// trailing point.
bool FrmKashf::pressureWhole(TextBox& box) {
    const PressureVerdict v = JudgePressureReading(
        box.text(), shell::StationLimits(app(), words::Element::Pressure), PressureMoment::Leaving);
    if (v.kind == PressureVerdict::Refused) {
        refuseBox(box, v.message);
        return false;
    }
    if (v.kind == PressureVerdict::Doubtful && !confirmed(box, v.message)) {
        box.setText("");
        box.setFocus();
        return false;
    }
    entry::DropTrailingPoint(box);
    return true;
}

bool FrmKashf::barometerTyped() { return !barographStation() && !twelveHourNight(); }

// ---- barograph station pressure ----

void FrmKashf::Text41_Change() {
    // Nothing is worked out while the station pressure is typed; what was goes with it.
    clearDerivedBoxes();
    const std::string text = Text41.text();
    if (!text.empty()) {
        const PressureVerdict v = JudgePressureReading(
            text, shell::StationLimits(app(), words::Element::Pressure), PressureMoment::Typing);
        if (v.kind == PressureVerdict::Refused) refuseBox(Text41, v.message);
    }
    Text18.setText(Text41.text());
}

// ---- station pressure, QNH, tendency and pressure change ----

void FrmKashf::Text18_KeyDown(int keyCode) {
    if (keyCode != keys::Return) return;
    if (Text1.text().empty() || app().form<shell::FrmOption>().Combo1.text().empty()) return;
    const double hour = txt::val(Text1.text());
    if (hour == 18) {
        Txttimesun.setFocus();
    } else if (hour == 21) {
        Txtmaxwind.setFocus();
    } else if (hour == 0) {
        Text74.setFocus();
    }
}

void FrmKashf::Text19_Change() {
    if (Text19.text().empty()) return;
    app().form<shell::FrmCode>().Text3.setText(QnhGroup(Text19.text()));
}

void FrmKashf::Text25_Change() {
    if (auto refusal = PressureChangeFilter(Text25.text())) refuseBox(Text25, *refusal);
}

void FrmKashf::Text25_KeyDown(int keyCode) {
    if (keyCode != keys::Return || Text25.text().empty()) return;
    const std::string& cloud = Text5.text();
    if (cloud != "9" && cloud != "0") {
        Text6.setFocus();
    } else if (Text1.text() == "03" || Text1.text() == "15") {
        Text59.setFocus();
    } else {
        focusPrecipitationBox();
    }
}

void FrmKashf::Text25_LostFocus() {
    const std::string& text = Text25.text();
    if (text.empty() || text == ".") return;
    if (!shell::isKept(shell::ElementLimitCheck(
            Text25, PressureChangeLimits(),
            shell::limitTexts(pmsg::kPressureChangeOutOfRange, pmsg::kConfirmPressureChange))))
        return;
    Text25.setBackColor(colors::White);
}

bool FrmKashf::tendencyGiven(bool ask) {
    if (!Text25.visible() || !Text25.text().empty()) return true;
    if (ask) {
        Text25.setFocus();
        shell::ShowMessage(app(), std::string(pmsg::kEnterPressureChange));
    }
    return false;
}

void FrmKashf::Text38_Change() {
    if (txt::toNumber(Text38.text()) == 4.0) Text25.setText("0");
}

}  // namespace observation
