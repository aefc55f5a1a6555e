// The entry window: the reading boxes, each described once. A row says what every way out of
// the box does (its checks, what it asks next, the readings judged), where its Enter goes and
// what an Enter in it left empty does; the box's Enter and its leave are set up from the row,
// so that a refusal its Enter makes is made by its leave, Tab, a click elsewhere and the
// composer and save buttons (whose press is a leave) alike.
#include "compose/messages_synop.h"
#include "observation/FrmKashf.h"
#include "observation/messages_temperature.h"
#include "shell/FrmERR.h"

namespace observation {

namespace tmsg = messages::temperature;

const std::vector<FrmKashf::ReadingBox>& FrmKashf::readingBoxes() {
    using K = FrmKashf;
    using E = WhenEmpty;
    namespace cm = compose::msg;
    // Each row: the box, what its arrival looks at, its step, where its Enter goes, an Enter in it
    // empty, typed now, its name in the SYNOP's refusals and its own request.
    static const std::vector<ReadingBox> rows = {
        {&K::Text27,
         &K::Text27_GotFocus,
         {{&K::dryBulbLimits},
          {&K::dryBulbHumidityQuestion, true},
          {&K::dryBulbSettled},
          {&K::judgeReadings}},
         &K::afterDryBulb,
         E::Stays,
         &K::alwaysTyped,
         cm::kBoxDryBulb,
         {}},
        {&K::txtt12,
         &K::txtt12_GotFocus,
         {{&K::temperature12hLimits}, {&K::judgeReadings}},
         &K::afterTemperature12h,
         E::AskedWhereNeeded,
         &K::temperature12hNeeded,
         nullptr,
         tmsg::kEnterTemperature12h},
        {&K::Text28,
         nullptr,
         {{&K::wetBulbLimits}, {&K::judgeReadings}, {&K::wetBulbLeadsOn}},
         &K::afterWetBulb,
         E::PassesOn,
         &K::wetBulbTyped,
         cm::kBoxWetBulb,
         {}},
        {&K::Text31,
         nullptr,
         {{&K::humidityInRange}, {&K::humidityJudged}},
         &K::afterHumidityTyped,
         E::Stays,
         &K::humidityTyped,
         cm::kBoxHumidity,
         {}},
        {&K::Text13,
         &K::Text13_GotFocus,
         {{&K::attachedLimits}, {&K::judgeReadings}},
         &K::afterAttached,
         E::Stays,
         &K::barometerTyped,
         cm::kBoxAttached,
         {}},
        {&K::Text14,
         &K::Text14_GotFocus,
         {{&K::barometerGiven}, {&K::barometerWhole}, {&K::judgeReadings}},
         &K::focusAfterPressure,
         E::Stays,
         &K::barometerTyped,
         cm::kBoxBarometer,
         {}},
        {&K::Text41,
         nullptr,
         {{&K::barographWhole}, {&K::judgeReadings}},
         &K::focusAfterPressure,
         E::Stays,
         &K::barographTyped,
         cm::kBoxStationPressure,
         {}},
    };
    return rows;
}

void FrmKashf::wireReadings() {
    for (const ReadingBox& r : readingBoxes()) {
        TextBox& box = this->*r.box;
        box.onGotFocus = [this, &r] { readingBox_GotFocus(r); };
        box.onKeyDown = [this, &r](int& key, int) {
            if (key == keys::Return) readingBox_KeyDown(r);
        };
        box.onLostFocus = [this, &r] { readingBox_LostFocus(r); };
    }
}

bool FrmKashf::readingLeft(const ReadingBox& r, bool byEnter) {
    for (const StepEntry& e : r.step)
        if ((byEnter || !e.enterOnly) && !(this->*e.run)()) return false;
    return true;
}

void FrmKashf::readingBox_GotFocus(const ReadingBox& r) {
    TextBox& box = this->*r.box;
    box.setBackColor(colors::Green);
    reached_ = &box;
    textReached_ = box.text();
    if (r.arrival) (this->*r.arrival)();
}

void FrmKashf::readingBox_KeyDown(const ReadingBox& r) {
    TextBox& box = this->*r.box;
    if (box.text().empty()) {
        if (r.whenEmpty == WhenEmpty::Stays) return;
        // Asked for and still empty: the Enter does not pass it by without a word.
        if (r.whenEmpty == WhenEmpty::AskedWhereNeeded && (this->*r.typedNow)()) return askForReading(r);
    }
    // Judged before the focus moves on, so that no key typed on lands in a box the judgement
    // would send him from.
    const auto passing = enteringThrough(box);
    if (!readingLeft(r, true)) return;
    (this->*r.enterGoesOn)();
}

void FrmKashf::readingBox_LostFocus(const ReadingBox& r) {
    TextBox& box = this->*r.box;
    box.setBackColor(colors::White);
    if (!passedAtEnter(box)) readingLeft(r, false);
}

void FrmKashf::askForReading(const ReadingBox& r) {
    TextBox& box = this->*r.box;
    // The humidity box is opened to typing, as the humidity question leaves it.
    if (&box == &Text31) Text31.setLocked(false);
    box.setFocus();
    shell::ShowMessage(app(), r.request.empty() ? compose::msg::boxToCheck(r.name) : std::string(r.request));
}

bool FrmKashf::readingsGivenForSynop() {
    // The message codes the dew point, the station and the sea-level pressure: while they stand,
    // there is nothing to ask for.
    if (!Text29.text().empty() && !Text18.text().empty() && !Text21.text().empty()) return true;
    const std::vector<ReadingBox>& rows = readingBoxes();
    for (const ReadingBox& r : rows) {
        if (!(this->*r.typedNow)() || !(this->*r.box).text().empty()) continue;
        askForReading(r);
        return false;
    }
    // Every reading is there, and the formulas worked nothing out from them (a vapour pressure of
    // nothing): the reading to type again is the one the mode at hand types, never a box the
    // observer cannot type in it.
    auto rowOf = [&rows](TextBox FrmKashf::*box) -> const ReadingBox& {
        for (const ReadingBox& r : rows)
            if (r.box == box) return r;
        return rows.front();
    };
    if (Text29.text().empty()) {
        askForReading(rowOf(inHumidityMode() ? &FrmKashf::Text31 : &FrmKashf::Text28));
        return false;
    }
    if (Text18.text().empty()) {
        askForReading(rowOf(barographStation() ? &FrmKashf::Text41 : &FrmKashf::Text14));
        return false;
    }
    // The sea-level pressure alone: the composer says so.
    return true;
}

bool FrmKashf::wetBulbTyped() { return !inHumidityMode() && !twelveHourNight(); }

bool FrmKashf::humidityTyped() { return inHumidityMode(); }

bool FrmKashf::barographTyped() { return barographStation() && !twelveHourNight(); }

}  // namespace observation
