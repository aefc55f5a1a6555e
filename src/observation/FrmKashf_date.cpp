// The entry window: the minute time, the date in two calendars and the data-file names.
#include "formulas/Calendar.h"
#include "observation/EntryBoxes.h"
#include "observation/FrmKashf.h"
#include "observation/HeaderRules.h"
#include "observation/messages_header.h"
#include "platform/text/Text.h"
#include "shell/FrmCode.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"

namespace observation {

namespace txt = platform::text;

namespace {
constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kLightOrange = rgb(255, 192, 128);
constexpr Color kSystemWindow = colors::White;
}  // namespace

void FrmKashf::wireDate() {
    txt1.onGotFocus = [this] { txt1_GotFocus(); };
    txt1.onChange = [this] { txt1_Change(); };
    txt1.onKeyDown = [this](int& k, int s) { txt1_KeyDown(k, s); };
    txt1.onLostFocus = [this] { txt1_LostFocus(); };

    for (TextBox* b : {&TXTDAYsh, &TXTMONTHSH, &TXTYEARsh})
        b->onKeyUp = [this, b](int&, int) { solarDate_KeyUp(*b); };
    for (TextBox* b : {&TXTDAYmi, &TXTMONTHMI, &TXTYEARmi}) {
        b->onKeyUp = [this](int&, int) { gregorianDate_KeyUp(); };
        b->onChange = [this] { gregorianDate_Change(); };
    }
    for (TextBox* b : {&TXTDAYsh, &TXTDAYmi}) b->onLostFocus = [b] { b->setText(leadingZero(b->text())); };
    for (TextBox* b : {&TXTMONTHSH, &TXTMONTHMI}) b->onLostFocus = [this, b] { dateMonth_LostFocus(*b); };
    TXTYYMMDDTT.onChange = [this] { TXTYYMMDDTT_Change(); };
}

// ---------------------------------------------------------------- minute time

void FrmKashf::txt1_GotFocus() {
    txt1.setBackColor(kGreen);
    if (Combo5.text().empty()) Combo5.setFocus();
}

void FrmKashf::txt1_Change() {
    switch (checkMinuteText(txt1.text())) {
        case MinuteCheck::Empty:
            return;
        case MinuteCheck::Refuse:
            return refuse(txt1, msg::kCheckTime);
        case MinuteCheck::Rewrite24:
            txt1.setText("00");
            break;
        case MinuteCheck::Accept:
            break;
    }
    if (minuteLocksH850(txt1.text())) {
        Text24.setBackColor(kLightOrange);
        Text24.setLocked(true);
    } else {
        Text24.setBackColor(kSystemWindow);
        Text24.setEnabled(true);
    }
}

void FrmKashf::txt1_KeyDown(int& keyCode, int) {
    if (keyCode == keys::Return) Text2.setFocus();
}

void FrmKashf::txt1_LostFocus() {
    txt1.setBackColor(colors::White);
    const std::string filled = fillMinuteTime(txt1.text());
    if (filled.empty()) return;
    // Zeros in front can make an impossible time of a short one ("093" to "0093"): such a
    // time is refused and never reaches the store.
    if (checkMinuteText(filled) != MinuteCheck::Accept) return refuse(txt1, msg::kCheckTime);
    app().form<shell::FrmCode>().Text29.setText(filled);
    txt1.setText(filled);
}

// ---------------------------------------------------------------- date

void FrmKashf::solarDate_KeyUp(TextBox& box) {
    applyDateStep(solarKeyUp(app().module<formulas::CalendarState>(), box.text(), TXTYEARsh.text(),
                             TXTMONTHSH.text(), TXTDAYsh.text()),
                  true);
}

// One calendar's step written into the other calendar's boxes, or a box of the calendar typed
// in refused with its date named: emptied, it is not refused again when left.
void FrmKashf::applyDateStep(const DateStep& s, bool fromSolar) {
    TextBox& year = fromSolar ? TXTYEARmi : TXTYEARsh;
    TextBox& month = fromSolar ? TXTMONTHMI : TXTMONTHSH;
    TextBox& day = fromSolar ? TXTDAYmi : TXTDAYsh;
    switch (s.outcome) {
        case DateStep::Nothing:
            break;
        case DateStep::Refuse: {
            TextBox* typed[] = {fromSolar ? &TXTYEARsh : &TXTYEARmi, fromSolar ? &TXTMONTHSH : &TXTMONTHMI,
                                fromSolar ? &TXTDAYsh : &TXTDAYmi};
            entry::Refuse(app(), *typed[s.refused],
                          fromSolar ? msg::kCheckSolarDate : msg::kCheckGregorianDate);
            break;
        }
        case DateStep::Write:
            month.setText(s.month);
            year.setText(s.year);
            day.setText(s.day);
            break;
        case DateStep::Empty:
            day.setText("");
            month.setText("");
            year.setText("");
            break;
    }
}

// The Gregorian boxes converted into the solar ones (key release, loading, activation).
void FrmKashf::applyGregorianStep() {
    applyDateStep(gregorianKeyUp(app().module<formulas::CalendarState>(), TXTYEARmi.text(), TXTMONTHMI.text(),
                                 TXTDAYmi.text()),
                  false);
}

void FrmKashf::gregorianDate_KeyUp() { applyGregorianStep(); }

void FrmKashf::gregorianDate_Change() {
    TXTYYMMDDTT.setText(recordKey(TXTYEARmi.text(), TXTMONTHMI.text(), TXTDAYmi.text(), Text1.text()));
}

// A month name begun and left unfinished is no month: refused as a letter typed there is.
void FrmKashf::dateMonth_LostFocus(TextBox& box) {
    const bool solar = &box == &TXTMONTHSH;
    if (!box.text().empty() && judgeDateText(box.text(), true, solar) == DateText::Unfinished)
        return entry::Refuse(app(), box, solar ? msg::kCheckSolarDate : msg::kCheckGregorianDate);
    box.setText(leadingZero(box.text()));
}

// ---------------------------------------------------------------- data-file names

void FrmKashf::TXTYYMMDDTT_Change() {
    auto& main = app().form<shell::FrmMain>();
    auto& opt = app().form<shell::FrmOption>();
    const DataFileNaming n = dataFileNames(main.programFolder(), opt.TXTCOD.text(), opt.NUMCOD.text(),
                                           TXTYYMMDDTT.text(), Text1.text());
    // Names that cannot be built are left empty: the save refuses with the message.
    dataFileNamesRefusal_ = n.refusal;
    const DataFileNames names = n.names.value_or(DataFileNames{});
    txtFileNameDAY.setText(names.day);
    txtFileNamemonthG.setText(names.monthG);
    TXTFILENAMETOTALG.setText(names.totalG);
    txtFileNamemonth.setText(names.month);
    txtfilenametotal.setText(names.total);
}

}  // namespace observation
