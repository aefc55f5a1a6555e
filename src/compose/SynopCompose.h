#pragma once
// One run of the SYNOP composer over plain texts: the entry window's boxes and the
// station settings in, the coded groups, the message text, its bulletin lines and the
// SCDATA and wind-rose records out. The entry window's glue copies the boxes in and the
// results back; nothing here knows a window.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "compose/SynopGroups.h"
#include "platform/forms/Types.h"

namespace compose {

inline constexpr const char* kBlank5 = "     ";

// The slots of the coded-group store that the composer reads or writes, by their names.
struct SynopSlots {
    std::string Text75 = "  ";      // UTC hour
    std::string Text76 = kBlank5;   // iRiXhVV, section 1
    std::string Text77 = kBlank5;   // Nddff, section 1
    std::string Text78 = kBlank5;   // 00fff, section 1
    std::string Text79 = kBlank5;   // 1SnTTT, section 1
    std::string Text80 = kBlank5;   // 2SnTdTdTd, section 1
    std::string Text81 = kBlank5;   // 3P0P0P0, section 1
    std::string Text82 = kBlank5;   // 4PPPP, section 1
    std::string Text83 = kBlank5;   // 5appp, section 1
    std::string Text84 = kBlank5;   // 6RRRtR, section 1 (section 3 under iR 2)
    std::string Text85 = kBlank5;   // 7wwW1W2, section 1
    std::string Text86 = kBlank5;   // 8NhCLCMCH, section 1
    std::string Text87 = kBlank5;   // 9GGgg, SCDATA record only
    std::string Text88 = "333";     // "333", the section-3 indicator
    std::string Text89 = kBlank5;   // 1SnTxTxTx, section 3
    std::string Text90 = kBlank5;   // 2SnTnTnTn, section 3
    std::string Text91 = kBlank5;   // 3EsnTgTg, section 3
    std::string Text92 = kBlank5;   // 4E'sss, section 3
    std::string Text93 = kBlank5;   // 4a3hhh, not in the message (its record field: height850Field)
    std::string Text94 = kBlank5;   // 5EEEiE, section 3
    std::string Text95 = kBlank5;   // 55SSS, section 3
    std::string Text96 = kBlank5;   // 2FFFF radiation, section 3
    std::string Text97 = kBlank5;   // 7R24R24R24R24, section 3
    std::string Text98 = kBlank5;   // first 8NsChshs (or 89/hshs), section 3
    std::string Text99 = kBlank5;   // second 8NsChshs, section 3
    std::string Text100 = kBlank5;  // third 8NsChshs, section 3
    std::string Text101 = kBlank5;  // fourth 8NsChshs, section 3
    std::string Text102 = kBlank5;  // 9SnTwTwTw, SCDATA record only
    std::string Text104 = kBlank5;  // maximum wind dddff, SCDATA record only
    std::string Text105 = kBlank5;  // gust dddff, SCDATA record only
    std::string Text103 = "   ";    // relative humidity, SCDATA record only
    // The soil groups, of the 1SnTTT form: SCDATA record only.
    std::array<std::string, 6> soil{kBlank5, kBlank5, kBlank5, kBlank5, kBlank5, kBlank5};  // Text41..Text46
    std::string Text7 = " ";  // last character of the SCDATA record
    std::string Text34 = "";  // dddff of the wind-rose record, from Text77
    std::string Text56;       // first METAR cloud group (blanked at N 0)
    std::string TXT_QNT;      // QNT value, the last group of the message
    // The date of the report in both calendars; the Gregorian heads both records.
    std::string TXTYEARmi, TXTMONTHMI, TXTDAYmi, TXTYEARsh, TXTMONTHSH, TXTDAYsh;
    std::string TXTSCDATA, TXTgolbad;  // the SCDATA and wind-rose records
};

// Sets every SYNOP group slot the composer builds to blank (7wwW1W2, 9GGgg, 333 and
// 3EsnTgTg stay).
void clearSynopGroups(SynopSlots& s);

// The observation date in the two calendars, as the date boxes hold it.
struct DateBoxes {
    std::string gYear, gMonth, gDay, sYear, sMonth, sDay;
};

// The entry window's boxes that the composer reads; the run writes back into some of
// them (the layer boxes, TEXTMIN, the 6-hour rain, the dates).
struct SynopBoxes {
    std::string reportType, hour;                    // Combo5, Text1
    std::string iRiX, totalCloud, direction, speed;  // Text48, Text5, Text2, Text3
    std::string visibility, verticalVisibility;      // Text4, Text12
    CloudLayers layers;                              // Text6/7/Combo1 ... Text23/22/Combo9
    std::string Nh, NhBase, NhType;                  // Text49, txtmin, Combo4
    std::string lowestBase;                          // TEXTMIN
    std::string dry, wet, dew, humidity;             // Text27, Text28, Text29, Text31
    bool humidityMode = false;                       // the humidity typed, the wet bulb worked out
    std::string qfe, qff, h850;                      // Text18, Text21, Text24
    std::string tendencyA, tendencyChange;           // Text38, Text25
    std::string minimum, maximum, past6, rain24;     // Text59, Text60, txtpast6, Text53
    std::array<std::string, 6> soil;                 // Text32..Text37
    std::string groundMinimum, snow, evaporation;    // Text68, Text69, Text66
    std::string sunshine, radiation, maxWind, gust;  // Txttimesun, Text71, Txtmaxwind, Txttond
    std::string qnt;                                 // TXT_QNT
    std::string ww, W1, W2;                          // the picks of the record: SWW, SPW1, SPW2
    std::string groundState, snowState;              // E and E' picked
    DateBoxes date;
};

struct StationSettings {
    std::string type;         // FrmOption.Combo1
    std::string index;        // FrmOption.NUMCOD
    std::string evaporation;  // FrmOption.Combo2
    std::string elevation;    // FrmOption.Txth
    std::string radiation;    // FrmOption.txttabesh
};

// Members of the entry window the run refreshes.
struct SynopFigures {
    std::string sn, tg, ssss, tt1, tt2, tt3;
};

struct SynopRun {
    enum Outcome {
        Done,
        WeatherNotChosen,     // iX 1 or 4 without any weather picked: nothing changed
        RainDisagrees,        // iR and the 6-hour amount disagree: nothing changed, focus to the amount
        LowCloudMissing,      // cloud reported but no layer amount: focus to Text6
        NegativeEvaporation,  // focus to Text66
        NoEvaporationFigure,  // the station's instrument has no iE
        RecordNot200,         // the SCDATA record is not 200 characters
        WindRoseNot28,        // the wind-rose record is not 28 characters
        Error,                // a run-time error; `error` is its description
    } outcome = Done;
    std::string error;
    // Set only when the run is Done.
    std::string txtSYN, SY1, SY2;
    // The cloud-base figure came from `lowestBase` as the box held it, no layer the run looks at
    // having a base: that box is an input of the message.
    bool lowestBaseKept = false;
};

// One run of the full composer. `slots` holds the store as it is (the pickers' groups,
// 9GGgg); `boxes` the entry window. Both are updated as far as the run gets; the
// message and the records only when it is Done.
SynopRun composeSynop(SynopBoxes& boxes, SynopSlots& slots, SynopFigures& figures,
                      const StationSettings& station, const platform::forms::DateTime& clock);

// ---- pieces of the run, tested alone ----
// The indicators of iRiX: iR its first figure (0 when it has none), iX its units figure.
// Throws a run-time error when the text is no number.
struct Indicators {
    int iR = 0, iX = 0;
};
Indicators indicatorsOf(std::string_view iRiX);
// iX 2, 3, 5 and 6 (WMO code table 1860): the weather group 7wwW1W2 is left out.
bool weatherGroupLeftOut(int iX);
// iX 1 and 4: the group is included, so a run without any weather picked is refused.
bool weatherGroupRequired(int iX);
// Whether iR (WMO code table 1819) and the group 6RRRtR of the amount agree: iR 1 needs the
// group; under iR 3 (none fell) and 4 (not measured) a group that reports precipitation
// disagrees, while RRR 000 and /// are simply left out with the group.
bool rainAgreesWithIndicator(int iR, const std::optional<std::string>& group);
// The lowest cloud base of the layers, none when none is known (`current` kept).
std::optional<std::string> lowestLayerBase(const CloudLayers& layers);
std::string lowestCloudBase(const CloudLayers& layers, const std::string& current);
// The message text: groups joined by blanks, absent ones left out, "333", QNT, "=".
// Under iR 2 (the first figure of Text76) 6RRRtR stands in section 3, before 7R24R24R24R24.
std::string messageText(const SynopSlots& s);
// The two bulletin lines: the message cut at the last blank at or before position 61.
std::pair<std::string, std::string> bulletinLines(const std::string& message);
std::string scdataRecord(const SynopSlots& s, const std::string& index, const std::string& height850Field,
                         std::string_view hour);
std::string windRoseRecord(const SynopSlots& s, const std::string& index);
// The head of both SCDATA records: "2", the index, YYMMDD and the hour.
std::string scdataHead(const SynopSlots& s, const std::string& index);
// Whether the composer enables the observer list for this report type and the flags.
bool observerListAllowed(std::string_view reportType, int synop, int metar, int speci);

// ---- the observation date ----
// A 00 UTC report of a 24-hour station composed at clock hour 23 belongs to tomorrow:
// both dates become the clock's date plus one day. True when they were set.
bool rollMidnightReport(DateBoxes& d, std::string_view stationType, std::string_view hour,
                        const platform::forms::DateTime& clock);
// An 18 or 21 UTC report of a 12-hour station entered before 15 o'clock belongs to
// yesterday: both dates become the clock's date minus one day. True when they were set.
bool stepBackTwelveHourReport(DateBoxes& d, std::string_view stationType, std::string_view hour,
                              const platform::forms::DateTime& clock);
// A Gregorian day one past the end of its month becomes the first of the next month; the
// solar date follows it. True when it carried.
bool carryMonthEnd(DateBoxes& d);

// ---- the reduced record of a 12-hour station at 18, 21 and 00 UTC ----
struct ReducedRun {
    enum Outcome { Done, RecordNot200 } outcome = Done;
};
ReducedRun composeReduced(SynopBoxes& boxes, SynopSlots& slots, const StationSettings& station,
                          const platform::forms::DateTime& clock);
// 55SSS of the reduced record: the leading number of the box (an empty box 0 hours).
std::string reducedSunshineGroup(std::string_view hours);

}  // namespace compose
