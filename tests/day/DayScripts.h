#pragma once
// The station day as the observer works it, written once for every host: the first-run
// settings, then each report from the archive's "prepare report" to the bulletin copy.
#include <string>
#include <utility>
#include <vector>

#include "DayScript.h"
#include "platform/forms/Types.h"

namespace day {

inline const char* const K = "FrmKashf";
inline const std::vector<std::string> kObservers = {"AHMADI", "KARIMI", "NOURI"};

// Main window: station settings checked, the observers of the station typed, saved (the
// program asks to be started again and ends).
inline Script stationSettings() {
    Script s;
    s.click("frmAbout", "cmdOK").click("FrmMain", "Command10").advance(20);
    s.click("FrmOption", "EDITT");
    const char* boxes[] = {"Text5", "Text6", "Text7"};
    for (size_t i = 0; i < kObservers.size(); ++i) s.replace("FrmOption", boxes[i], kObservers[i]);
    Script dialog;
    dialog.message(" تغييرات ثبت شد لطفا برنامه را مجددا اجرا نمائيد");
    s.modal("FrmERR", dialog);
    s.click("FrmOption", "UPDATE");
    return s;
}

// Start, "Run", the archive opened.
inline Script openArchive() {
    Script s;
    s.click("frmAbout", "cmdOK").click("FrmMain", "Command2").advance(20);
    return s;
}

// One SYNOP hour: every value the observer reads and types, as typed.
struct SynopHour {
    std::string hour;
    std::string ir, ix = "1";
    std::string direction, speed, visibility;  // visibility in km as typed
    std::string totalCloud;
    std::string lowAmount, lowType, lowHeight;  // lowType: an item of the type list
    std::string midAmount, midType, midHeight;
    std::string dry, wet, attached, barometer;
    std::string dry12;           // typed when the program asks for the dry bulb of 12 hours before
    std::string tendency;        // the characteristic typed in the tendency picker
    std::string tendencyAmount;  // typed after the picker asked for it ("" when it did not)
    std::string rain;            // "" where the hour has no rain box
    std::vector<std::pair<std::string, std::string>> hourBoxes;  // extremes, soil, ...
    int ww = 2, w1 = 1, w2 = 0;
    std::string observer;
};

inline const char* kAskDry12 = "  لطفا دماي دوازده ساعت گذشته را وارد نمائيد  ";
inline const char* kAskPressureChange = "     مــقدار تغييرات فـشــار را وارد نمـائيـــد";

// From "prepare report" to the copy window, for one SYNOP hour.
inline Script synopReport(const SynopHour& h) {
    Script s;
    s.click("FrmDisplayKashf", "newW");
    // The report type opens the indicator window; iR and iX are typed there.
    Script indicators;
    indicators.box("FrmIRIX", "TXTIR", h.ir).enter().type(h.ix).enter();
    s.modal("FrmIRIX", indicators);
    s.pick(K, "Combo5", "SYNOP    ");
    s.box(K, "Text1", h.hour).enter();
    // Wind and visibility along the Enter chain.
    // Calm: a lone 0 fills direction and speed and moves on to the visibility by itself.
    s.box(K, "Text2", h.direction);
    if (h.direction != "0") s.enter().type(h.speed).enter();
    s.type(h.visibility).enter();
    // Total cloud; Enter goes on to the dry bulb.
    s.replace(K, "Text5", h.totalCloud).enter();
    // Psychrometer and barometer; Enter in the barometer opens the tendency picker, where the
    // characteristic is typed.
    s.type(h.dry).enter();
    if (!h.dry12.empty()) s.message(kAskDry12).type(h.dry12).enter();
    s.type(h.wet).enter().type(h.attached).enter();
    s.type(h.barometer).enter().type(h.tendency);
    if (!h.tendencyAmount.empty()) s.message(kAskPressureChange).replace(K, "Text25", h.tendencyAmount);
    // Cloud layers, once the pressure change is in: each box clicked, its zero typed over
    // (a clear sky hides them).
    if (!h.lowAmount.empty())
        s.replace(K, "Text6", h.lowAmount).pick(K, "Combo1", h.lowType).replace(K, "Text7", h.lowHeight);
    if (!h.midAmount.empty())
        s.replace(K, "Text17", h.midAmount).pick(K, "Combo6", h.midType).replace(K, "Text16", h.midHeight);
    for (const auto& [box, text] : h.hourBoxes) s.box(K, box, text);
    if (!h.rain.empty()) s.box(K, "Text50", h.rain);
    // Weather pictures by click.
    s.click(K, "Image1").click("FrmFeali", (h.ww < 10 ? "P0" : "P") + std::to_string(h.ww));
    s.click(K, "Image2").click("Frmgozashteh1", "w" + std::to_string(h.w1));
    s.click(K, "Image9").click("FrmGozashteh2", "w" + std::to_string(h.w2));
    s.click(K, "Cmdsynop").pick(K, "Combo7", h.observer).click(K, "ZAKHIREH");
    // Commit in the archive, the bulletin copied.
    s.click("FrmDisplayKashf", "save").click("FrmPol", "Command3");
    return s;
}

// The copy window left for the archive.
inline Script backToArchive() {
    Script s;
    s.click("FrmPol", "Command1");
    return s;
}

}  // namespace day
