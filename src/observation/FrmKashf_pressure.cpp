// The entry window: barometer, barograph and derived quantities.
#include "formulas/PressureHumidity.h"
#include "observation/FrmKashf.h"
#include "observation/PressureChecks.h"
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

    Text14.onChange = [this] { Text14_Change(); };
    Text14.onGotFocus = [this] { Text14_GotFocus(); };
    Text14.onKeyDown = [this](int& key, int) { Text14_KeyDown(key); };
    Text14.onLostFocus = [this] { Text14_LostFocus(); };

    Text41.onChange = [this] { Text41_Change(); };
    Text41.onGotFocus = [this] { Text41.setBackColor(colors::Green); };
    Text41.onKeyDown = [this](int& key, int) { Text41_KeyDown(key); };
    Text41.onLostFocus = [this] { Text41_LostFocus(); };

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

void FrmKashf::focusAfterPressure(TextBox& reading) {
    if (words::carriesSynop(words::readReportType(Combo5.text()))) {
        // The tendency box, then the picker, which fills it and the amount and leads on.
        pickers::FrmNTF::openFromEntryWindow(app());
        return;
    }
    const std::string& cloud = Text5.text();
    const double n = txt::val(cloud);
    if (cloud != "TR" && (n == 0 || n == 9)) {
        Text74.setFocus();
    } else if (&reading == &Text41 || !Text18.text().empty()) {
        Text6.setFocus();
    }
}

// ---- the recompute ----

void FrmKashf::clearDerivedBoxes(bool withHumidity) {
    for (TextBox* b : {&Text15, &Text18, &Text19, &Text20, &Text21, &Text24, &Text29, &Text30})
        b->setText("");
    if (withHumidity) writeDerivedHumidity("");
    // The QNH group goes with the QNH it came from.
    app().form<shell::FrmCode>().Text3.setText("");
}

void FrmKashf::writeDerivedHumidity(const std::string& text) {
    derivedHumidityWrite_ = true;
    const platform::ScopeExit done([this] { derivedHumidityWrite_ = false; });
    Text31.setText(text);
}

namespace {

bool inHumidityMode(FrmKashf& k) { return members(k.app()).VAR_INVERS != 0; }

// The humidity the humidity mode works the wet bulb out from; every recompute of that mode
// first sees that one was typed.
double humidityReading(FrmKashf& k) {
    const HumidityInput& h = k.app().module<HumidityInput>();
    return h.typed.value_or(h.RelHumidity);
}

struct Computation {
    formulas::DerivedQuantities q;
    bool humidityMode = false;
    std::optional<double> wetBulb;  // humidity mode: worked out from the humidity, rounded
};

// The derived quantities of the readings in the boxes; nothing is written.
Computation computeDerived(FrmKashf& k) {
    shell::FrmOption& o = k.app().form<shell::FrmOption>();
    formulas::BarometerReadings r;
    r.StationHeight = txt::val(o.Txth.text());
    r.LatitudeDegrees = txt::val(o.txtq1.text());
    r.LatitudeMinutes = txt::val(o.txtq2.text());
    r.Temperature12h = k.txtt12.text();
    r.DryBulb = txt::val(k.Text27.text());
    r.AttachedThermometer = txt::val(k.Text13.text());
    r.Barometer = txt::val(k.Text14.text());
    r.BarometerError = txt::val(o.txtci.text());
    r.PressureInstrument = o.txtPsang.text();
    r.Barograph = k.Text41.text();
    const formulas::PhysicalConstants& constants = k.app().module<formulas::PhysicalConstants>();

    Computation c;
    c.humidityMode = inHumidityMode(k);
    if (!c.humidityMode) {
        c.q = formulas::ComputePressureHumidity(r, txt::val(k.Text28.text()), constants);
        return c;
    }
    c.q = formulas::ComputeWetBulbFromHumidity(r, humidityReading(k), constants);
    if (c.q.WetBulb) {
        c.wetBulb = c.q.WetBulb;
        c.q = formulas::ComputePressureHumidity(r, *c.wetBulb, constants);
    }
    return c;
}

}  // namespace

void FrmKashf::DerivedQuantityRecompute(Judging judging) {
    const Computation c = computeDerived(*this);
    const formulas::DerivedQuantities& q = c.q;
    if (judging == Judging::WhenLeft && JudgesTheReadings(q)) {
        // Figures still being typed: nothing to show, and nothing emptied but what they gave.
        clearDerivedBoxes(true);
        if (c.humidityMode) Text28.setText("");
        return;
    }
    if (c.humidityMode) Text28.setText(c.wetBulb ? txt::str(*c.wetBulb) : "");
    if (q.Error) app().msgBox(*q.Error);
    if (q.WetBulbCleared) Text28.setText("");
    if (q.Message) shell::ShowMessage(app(), *q.Message);

    // Every box gets what this run computed, and nothing where it stopped early; a typed
    // humidity stays when no humidity came back.
    const DerivedTexts t = DerivedBoxTexts(q, words::isMetarFamily(words::readReportType(Combo5.text())));
    if (!c.humidityMode || q.RelHumidity) writeDerivedHumidity(t.humidity);
    Text15.setText(t.correction);
    Text18.setText(t.qfe);
    Text30.setText(t.vapour);
    Text21.setText(t.qff);
    Text19.setText(t.qnh);
    if (t.qnh.empty()) app().form<shell::FrmCode>().Text3.setText("");
    Text20.setText(t.qnhInches);
    Text24.setText(t.h850);
    Text29.setText(t.dewPoint);
}

namespace {

bool anyIsMinus(std::initializer_list<const TextBox*> boxes) {
    for (const TextBox* b : boxes)
        if (b->text() == "-") return true;
    return false;
}

KeyUpRecompute keyUpRecompute(FrmKashf& k, bool withTemperature12h) {
    const TypedReadings r{k.Text27.text(),
                          k.Text28.text(),
                          k.Text13.text(),
                          k.Text14.text(),
                          k.txtt12.text(),
                          inHumidityMode(k),
                          k.app().module<HumidityInput>().typed};
    const PressureVerdict v = JudgePressureReading(
        k.Text14.text(), shell::StationLimits(k.app(), words::Element::Pressure), PressureMoment::Typing);
    return RecomputeOnKeyUp(r, withTemperature12h, v.kind);
}

}  // namespace

void FrmKashf::recomputeOnKeyUp(bool withTemperature12h) {
    switch (keyUpRecompute(*this, withTemperature12h)) {
        case KeyUpRecompute::Wait:
            return;
        case KeyUpRecompute::Nothing:
            clearDerivedBoxes(true);
            return;
        case KeyUpRecompute::Compute:
            DerivedQuantityRecompute(Judging::WhenLeft);
            return;
    }
}

bool FrmKashf::judgeReadingsWhenLeft(bool withTemperature12h) {
    if (keyUpRecompute(*this, withTemperature12h) != KeyUpRecompute::Compute) return false;
    if (!JudgesTheReadings(computeDerived(*this).q)) return false;
    DerivedQuantityRecompute();
    return true;
}

// ---- barometer reading ----

void FrmKashf::Text14_Change() {
    const bool humidityMode = members(app()).VAR_INVERS != 0;
    clearDerivedBoxes(!humidityMode);
    if (humidityMode) Text28.setText("");
    const std::string text = Text14.text();
    if (text.empty()) return;
    const PressureVerdict v = JudgePressureReading(
        text, shell::StationLimits(app(), words::Element::Pressure), PressureMoment::Typing);
    switch (v.kind) {
        case PressureVerdict::Refused:
            refuseBox(Text14, v.message);
            return;
        case PressureVerdict::Doubtful:
            if (!confirmed(v.message)) {
                Text14.setText("");
                Text14.setFocus();
                return;
            }
            break;
        case PressureVerdict::Pending:
            return;
        case PressureVerdict::Accepted:
            break;
    }
    if (Text27.text().empty() || Text13.text().empty()) return;
    // The humidity mode works the wet bulb out from the humidity the observer typed, and from
    // nothing else.
    if (humidityMode ? !app().module<HumidityInput>().typed : Text28.text().empty()) return;
    if (anyIsMinus({&txtt12, &Text27, &Text28, &Text13, &Text14})) return;
    // What the formulas judge of the psychrometer waits for the reading to be left: a notice
    // now would take the figures typed on.
    DerivedQuantityRecompute(Judging::WhenLeft);
}

void FrmKashf::Text14_GotFocus() {
    Text14.setBackColor(colors::Green);
    // The attached thermometer once more, however the focus came here.
    if (words::isRefused(words::LimitTest(
            txt::val(Text13.text()), shell::StationLimits(app(), words::Element::DryBulb).absolutePair()))) {
        refuseBox(Text13, tmsg::kTemperatureOutOfRange);
        return;
    }
    if (Text13.text().empty()) {
        refuseBox(Text13, tmsg::kEnterAttached);
        return;
    }
    if (!roundTemperatureBox(Text13)) return;
    const double v = txt::val(Text13.text());
    if (v > 50 || v < -5) {
        refuseBox(Text13, tmsg::kAttachedOutOfRange);
        return;
    }
    if ((v > 40 || v < 5) && !confirmed(tmsg::kConfirmPreviousTemperature)) {
        Text13.setText("");
        Text13.setFocus();
    }
}

void FrmKashf::Text14_KeyDown(int keyCode) {
    if (keyCode != keys::Return || txt::len(Text14.text()) < 3) return;
    const PressureVerdict v = JudgePressureReading(
        Text14.text(), shell::StationLimits(app(), words::Element::Pressure), PressureMoment::Typing);
    if (v.kind == PressureVerdict::Pending) {
        refuseBox(Text14, pmsg::kCheckPressure);
        return;
    }
    focusAfterPressure(Text14);
}

void FrmKashf::Text14_LostFocus() {
    Text14.setBackColor(colors::White);
    if (txt::val(app().form<shell::FrmOption>().txtPnegar.text()) == 1) {
        Frameh5.setVisible(true);
        if (Text41.text().empty()) {
            Text41.setFocus();
            clearDerivedBoxes(true);
        }
        return;
    }
    Frameh5.setVisible(false);
    if (Text14.text().empty()) {
        // While the attached thermometer is refused, its box is the one to answer first.
        if (Text13.text().empty()) return;
        Text14.setFocus();
        clearDerivedBoxes(true);
        return;
    }
    const PressureVerdict v = JudgePressureReading(
        Text14.text(), shell::StationLimits(app(), words::Element::Pressure), PressureMoment::Typing);
    if (v.kind == PressureVerdict::Pending) {
        refuseBox(Text14, pmsg::kCheckPressure);
        return;
    }
    judgeReadingsWhenLeft(false);
}

// ---- barograph station pressure ----

void FrmKashf::Text41_Change() {
    clearDerivedBoxes(false);
    Text18.setText("");  // cleared above; the copy below follows the box
    const std::string text = Text41.text();
    if (!text.empty()) {
        const PressureVerdict v = JudgePressureReading(
            text, shell::StationLimits(app(), words::Element::Pressure), PressureMoment::Typing);
        if (v.kind == PressureVerdict::Refused) {
            refuseBox(Text41, v.message);
        } else if (v.kind == PressureVerdict::Doubtful && !confirmed(v.message)) {
            Text41.setText("");
            Text41.setFocus();
        }
    }
    Text18.setText(Text41.text());
}

void FrmKashf::Text41_KeyDown(int keyCode) {
    if (keyCode != keys::Return || Text41.text().empty()) return;
    const PressureVerdict v = JudgePressureReading(
        Text41.text(), shell::StationLimits(app(), words::Element::Pressure), PressureMoment::Typing);
    if (v.kind == PressureVerdict::Pending) {
        refuseBox(Text41, pmsg::kCheckPressure);
        return;
    }
    focusAfterPressure(Text41);
}

void FrmKashf::Text41_LostFocus() {
    Text41.setBackColor(colors::White);
    for (TextBox* b : {&Text29, &Text30, &Text19, &Text15, &Text21, &Text20, &Text24}) b->setText("");
    app().form<shell::FrmCode>().Text3.setText("");
    if (Text41.text().empty()) return;
    const PressureVerdict v = JudgePressureReading(
        Text41.text(), shell::StationLimits(app(), words::Element::Pressure), PressureMoment::Leaving);
    if (v.kind == PressureVerdict::Refused) {
        refuseBox(Text41, v.message);
        return;
    }
    if (v.kind == PressureVerdict::Doubtful && !confirmed(v.message)) {
        Text41.setText("");
        Text41.setFocus();
        return;
    }
    const bool humidityMode = members(app()).VAR_INVERS != 0;
    if (Text27.text().empty()) return;
    if (humidityMode ? !app().module<HumidityInput>().typed : Text28.text().empty()) return;
    if (anyIsMinus({&Text41, &Text13, &Text28, &Text27, &txtt12})) return;
    (humidityMode ? Text28 : Text31).setText("");
    DerivedQuantityRecompute();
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

void FrmKashf::Text38_Change() {
    if (txt::toNumber(Text38.text()) == 4.0) Text25.setText("0");
}

}  // namespace observation
