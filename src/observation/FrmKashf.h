#pragma once
// The entry window: the one window in which the observer types an observation. Its boxes
// are the working store of the observation; its public members carry values between the
// composers, the pickers, the save and the archive.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "observation/CloudChecks.h"
#include "observation/ComposerInputs.h"
#include "observation/EntryMembers.h"
#include "observation/PressureChecks.h"
#include "platform/ScopeGuard.h"
#include "platform/forms/App.h"
#include "platform/forms/Form.h"
#include "shell/ClockControl.h"
#include "shell/LimitTest.h"

namespace observation {

struct DateStep;
struct VisibilityLeave;

using namespace platform::forms;

class FrmKashf : public Form, public shell::ConfirmsValues {
public:
    explicit FrmKashf(App& app);

    // What the observer confirmed of the boxes' values, for as long as the report is entered.
    shell::ConfirmedValues& confirmedValues() override { return confirmedValues_; }

    // ---- covers (lie in front of other controls when shown) and frames ----
    Frame Frame13{this, "Frame13"};    // Gregorian date
    Frame Frame14{this, "Frame14"};    // solar date
    Frame Frame1{this, "Frame1"};      // low cloud
    Frame Frame16{this, "Frame16"};    // layer of the SYNOP cloud group, inside Frame1
    Frame Frame2{this, "Frame2"};      // middle cloud
    Frame Frame3{this, "Frame3"};      // high cloud
    Frame Frame15{this, "Frame15"};    // extreme temperatures
    Frame FraTmaxS{this, "FraTmaxS"};  // maximum ground temperature (never shown)
    Frame Frame5{this, "Frame5"};      // soil temperatures
    Frame Frame6{this, "Frame6"};      // precipitation
    Frame Frame8{this, "Frame8"};      // evaporation pan
    Frame Frame9{this, "Frame9"};      // ground and snow
    Frame Frame10{this, "Frame10"};    // radiation
    Frame Frame17{this, "Frame17"};    // SYNOP weather pictures
    Frame Frame12{this, "Frame12"};    // METAR weather pictures
    Frame Frame11{this, "Frame11"};    // remarks

    // ---- header ----
    Label Label14{this, "Label14"};
    ComboBox Combo5{this, "Combo5"};  // report type (TYPEREPORT)
    Label Label1{this, "Label1"};
    TextBox Text1{this, "Text1"};  // UTC hour (UTC); 9GGgg, the METAR time
    TextBox txt1{this, "txt1"};    // minute time hhmm of a METAR(30') or SPECI, on Text1's place (txt1)
    Label Label64{this, "Label64"};
    TextBox Text48{this, "Text48"};  // iRiX, from the indicator window (IRIX); iRiXhVV
    Label Label43{this, "Label43"};
    TextBox TXTYEARmi{this, "TXTYEARmi"};    // Gregorian year (Year)
    TextBox TXTMONTHMI{this, "TXTMONTHMI"};  // Gregorian month (MOUNT)
    TextBox TXTDAYmi{this, "TXTDAYmi"};      // Gregorian day (Day); the METAR and SPECI day
    Label Label101{this, "Label101"};
    TextBox TXTYEARsh{this, "TXTYEARsh"};      // solar year (sal)
    TextBox TXTMONTHSH{this, "TXTMONTHSH"};    // solar month (mah)
    TextBox TXTDAYsh{this, "TXTDAYsh"};        // solar day (roz)
    TextBox Text44{this, "Text44"};            // station line: name, location indicator, WMO index (no field)
    TextBox TXTYYMMDDTT{this, "TXTYYMMDDTT"};  // record key YYMMDDHH; its change names the data files
    shell::ClockControl ctrlClock1{this, "ctrlClock1"};

    // ---- wind and visibility ----
    Label Label2{this, "Label2"};
    Label Label3{this, "Label3"};
    Label Label44{this, "Label44"};
    Label Label47{this, "Label47"};
    Label Label4{this, "Label4"};
    Label Label91{this, "Label91"};
    Label Label92{this, "Label92"};
    Label Label46{this, "Label46"};
    TextBox Text2{this, "Text2"};        // wind direction (DD); Nddff, METAR wind group
    TextBox Text3{this, "Text3"};        // wind speed, m/s (FFF); Nddff and 00fff, METAR wind group
    TextBox TXTGUSTY{this, "TXTGUSTY"};  // gust speed, m/s, of the METAR wind group; not stored
    TextBox Text40{this, "Text40"};      // dndndn, one end of a varying wind (DDMIN); METAR
    TextBox Text39{this, "Text39"};      // dxdxdx, its other end (DDMAX); METAR
    TextBox Text4{this, "Text4"};        // prevailing visibility, m (VISAVG); VV of iRiXhVV, METAR VVVV
    TextBox TxtVM{this, "TxtVM"};        // minimum visibility, m (VISMIN); METAR VNVNVNVNDv
    ComboBox CMbMAX{this, "CMbMAX"};     // direction of the minimum visibility (VISMINDD)
    TextBox Text26{this, "Text26"};      // maximum visibility, m (VISMAX)
    ComboBox CMbMIN{this, "CMbMIN"};     // direction of the maximum visibility (VISMAXDD)
    Label Label96{this, "Label96"};
    TextBox Txtmaxwind{this, "Txtmaxwind"};  // maximum wind dddff (GUSTYWIND); SCDATA record
    Label Label98{this, "Label98"};
    TextBox Txttond{this, "Txttond"};  // gust dddff (MAXWIND); SCDATA record

    // ---- clouds ----
    Label Label7{this, "Label7"};
    TextBox Text5{this, "Text5"};    // total cloud N, oktas or TR (TCOLD); N of Nddff
    TextBox Text12{this, "Text12"};  // vertical visibility, m (VIRVIS); 89/hshs, METAR VVhshshs
    Label Label9{this, "Label9"};
    Label Label10{this, "Label10"};
    Label Label11{this, "Label11"};
    // The five layers (low 1 to 3, middle, high) feed the 8NsChshs and the METAR cloud groups.
    TextBox Text6{this, "Text6"};     // low layer 1: amount, oktas or TR (AML1)
    TextBox Text8{this, "Text8"};     // low layer 2: amount (AML2)
    TextBox Text10{this, "Text10"};   // low layer 3: amount (AML3)
    TextBox Text7{this, "Text7"};     // low layer 1: base, m (HGL1)
    TextBox Text9{this, "Text9"};     // low layer 2: base (HGL2)
    TextBox Text11{this, "Text11"};   // low layer 3: base (HGL3)
    ComboBox Combo1{this, "Combo1"};  // low layer 1: type item, "CU     1" ... (TYPL1)
    ComboBox Combo2{this, "Combo2"};  // low layer 2: type (TYPL2)
    ComboBox Combo3{this, "Combo3"};  // low layer 3: type (TYPL3)
    Label Label42{this, "Label42"};
    TextBox txtmin{this, "txtmin"};   // lowest base of the low layers, m, shown for SYNOP (THGL)
    TextBox Text49{this, "Text49"};   // Nh of 8NhCLCMCH, oktas (TAML)
    ComboBox Combo4{this, "Combo4"};  // CL of 8NhCLCMCH, a type item (TTYPL)
    Label Label8{this, "Label8"};
    TextBox Text17{this, "Text17"};   // middle layer: amount (AMM)
    TextBox Text16{this, "Text16"};   // middle layer: base (HGLM)
    ComboBox Combo6{this, "Combo6"};  // middle layer: type, CM of 8NhCLCMCH (TYPM)
    Label Label12{this, "Label12"};
    TextBox Text23{this, "Text23"};     // high layer: amount (AMH)
    TextBox Text22{this, "Text22"};     // high layer: base (HGH)
    ComboBox Combo9{this, "Combo9"};    // high layer: type, CH of 8NhCLCMCH (TYPH)
    Label LabNLC{this, "LabNLC"};       // caption of the layer count and its chooser
    TextBox Txt_NLC{this, "Txt_NLC"};   // the NLC item closing METAR and SPECI (NLC)
    ComboBox Cmb_NLC{this, "Cmb_NLC"};  // chooser of Txt_NLC, "2LC" ... "None"
    TextBox TEXTMIN{this, "TEXTMIN"};   // lowest cloud base, m: h of iRiXhVV, the CAVOK and NSC test
    Image Image6{this, "Image6"};       // clear sky, in place of the layers at N empty, 0 or 9

    // ---- temperatures and pressure ----
    Label Label106{this, "Label106"};
    Label Label24{this, "Label24"};
    Label Label30{this, "Label30"};
    Label Label17{this, "Label17"};
    TextBox Text27{this, "Text27"};  // dry bulb (TDRY); 1SnTTT, METAR T'T'
    TextBox Text28{this, "Text28"};  // wet bulb (TWET); 9SnTwTwTw
    TextBox Text13{this, "Text13"};  // attached thermometer (TTEMP)
    TextBox Text14{this, "Text14"};  // barometer reading (READP)
    TextBox Text41{this, "Text41"};  // barograph: station pressure, on Text14's place (no field)
    TextBox txtt12{this, "txtt12"};  // dry bulb 12 hours before (T12)
    TextBox Text38{this, "Text38"};  // tendency a (TENA); 5appp
    TextBox Text25{this, "Text25"};  // ppp (APPP); 5appp
    TextBox Text15{this, "Text15"};  // barometer correction (TCORRT)
    TextBox Text18{this, "Text18"};  // QFE (QFE); 3P0P0P0
    TextBox Text19{this, "Text19"};  // QNH hPa (QNHPA); METAR QNH group
    TextBox Text20{this, "Text20"};  // QNH inches (QNHIN); the A group of the code page
    TextBox Text21{this, "Text21"};  // QFF (QFF); 4PPPP
    TextBox Text24{this, "Text24"};  // H850 (H850); 4a3hhh
    TextBox Text31{this, "Text31"};  // relative humidity (RH); RH of the SCDATA record
    TextBox Text30{this, "Text30"};  // vapour pressure (EHPA)
    TextBox Text29{this, "Text29"};  // dew point (DEW); 2SnTdTdTd, METAR T'dT'd

    // ---- hour frames ----
    Label Label51{this, "Label51"};
    Label Label52{this, "Label52"};
    TextBox Text59{this, "Text59"};  // minimum temperature (TMIN); 2SnTnTnTn
    TextBox Text60{this, "Text60"};  // maximum temperature (TMAX); 1SnTxTxTx
    TextBox Text43{this, "Text43"};  // maximum ground temperature (no field; never shown)
    Label Label33{this, "Label33"};
    ControlArray<Label> LabDepth{this, "LabDepth"};  // "5 CM" ... "100 CM"
    // Soil temperatures; each a 1SnTTT soil group of the SCDATA record.
    TextBox Text32{this, "Text32"};  // 5 cm (TG5)
    TextBox Text33{this, "Text33"};  // 10 cm (TG10)
    TextBox Text34{this, "Text34"};  // 20 cm (TG20)
    TextBox Text35{this, "Text35"};  // 30 cm (TG30)
    TextBox Text36{this, "Text36"};  // 50 cm (TG50)
    TextBox Text37{this, "Text37"};  // 100 cm (TG100)
    Label Labrain{this, "Labrain"};
    Label Label13{this, "Label13"};
    Label Label97{this, "Label97"};
    Label Label45{this, "Label45"};
    TextBox Text50{this, "Text50"};      // precipitation of the report, mm, TR or / (RAIN)
    TextBox Text42{this, "Text42"};      // the same at a 12-hour station, on Text50's place (RAIN)
    TextBox txtpast6{this, "txtpast6"};  // precipitation of the past 6 hours (6HOURPAST); 6RRRtR
    TextBox Text51{this, "Text51"};      // day total of precipitation (TOTALRAIN)
    TextBox Text53{this, "Text53"};      // precipitation 06 to 06 UTC (RAIN70000); 7R24R24R24R24
    Label Label55{this, "Label55"};
    Label Label57{this, "Label57"};
    Label Label58{this, "Label58"};
    TextBox Text63{this, "Text63"};  // pan water minimum temperature or / (AVEPMIN)
    TextBox Text64{this, "Text64"};  // pan water maximum temperature or / (AVEPMAX)
    TextBox Text65{this, "Text65"};  // water added to (+) or taken from (-) the pan, cm3 (ADDWATER)
    TextBox Text66{this, "Text66"};  // evaporation, mm (EVEPORETION); 5EEEiE
    TextBox Text67{this, "Text67"};  // wind run of the pan anemometer (ANOMOMETER)
    Label Label60{this, "Label60"};
    Label Label61{this, "Label61"};
    Label Label62{this, "Label62"};
    Label Label63{this, "Label63"};
    TextBox Text68{this, "Text68"};  // ground minimum temperature or / (TGROUND); 3EsnTgTg
    Image Image3{this, "Image3"};    // state of ground E or E' (STATEGROUND); 3EsnTgTg, 4E'sss
    TextBox Text69{this, "Text69"};  // total snow depth, cm (TOTALSNOW); sss of 4E'sss
    TextBox Text70{this, "Text70"};  // fresh snow depth, cm (FRESHSNOW)
    Label Label65{this, "Label65"};
    TextBox Text71{this, "Text71"};  // global radiation (TSR); 2FFFF
    TextBox Text72{this, "Text72"};  // sky radiation (DSR)
    TextBox Text73{this, "Text73"};  // ground radiation (RSR)
    Label Label109{this, "Label109"};
    TextBox Txttimesun{this, "Txttimesun"};  // sunshine hours or / (SUN); 55SSS

    // ---- weather pictures, messages, remarks, observer ----
    Label Label5{this, "Label5"};
    Label Label6{this, "Label6"};
    Label Label89{this, "Label89"};
    Image Image1{this, "Image1"};  // ww (SWW); 7wwW1W2
    Image Image2{this, "Image2"};  // W1 (SPW1); 7wwW1W2
    Image Image9{this, "Image9"};  // W2 (SPW2); 7wwW1W2
    TextBox TWW{this, "TWW"};      // the SYNOP picture being picked: 1 ww, 2 W1, 3 W2, 0 none
    Label Label88{this, "Label88"};
    Image Image10{this, "Image10"};  // first METAR weather (MWW); first w'w'
    Image Image8{this, "Image8"};    // second METAR weather (MPW1); second w'w'
    Image Image7{this, "Image7"};    // METAR recent weather (MPW2); REw'w'
    Image Image4{this, "Image4"};    // placeholder of the second METAR slot
    Label LabVC{this, "LabVC"};
    Image ImageEMPTY{this, "ImageEMPTY"};  // the blank picture (isBlank)
    TextBox txtSYN{this, "txtSYN"};        // composed SYNOP message (COODSYN)
    TextBox TXTSPE{this, "TXTSPE"};        // composed SPECI (COODSPE)
    TextBox TXTMET{this, "TXTMET"};        // composed METAR (COODMET); made after TXTSPE, in front of it
    Label Lab_QNT{this, "Lab_QNT"};
    TextBox TXT_QNT{this, "TXT_QNT"};  // national QNT value, last group of the SYNOP (New_field01)
    TextBox Text74{this, "Text74"};    // remarks (NOTE)
    ComboBox Combo7{this, "Combo7"};   // observer on duty (OBSERVERNAME)

    // ---- buttons ----
    CommandButton Cmdsynop{this, "Cmdsynop"};          // SYNOP composer
    CommandButton cmdsynop1218{this, "cmdsynop1218"};  // reduced SYNOP of a 12-hour station
    CommandButton Command4{this, "Command4"};          // METAR composer
    CommandButton Command8{this, "Command8"};          // SPECI composer
    CommandButton Command5{this, "Command5"};          // code page (FrmCode)
    CommandButton ZAKHIREH{this, "ZAKHIREH"};          // save
    Shape Shape2{this, "Shape2"};
    CommandButton Command1{this, "Command1"};    // edit
    CommandButton Command12{this, "Command12"};  // minimise
    Image Image13{this, "Image13"};              // "MainPage": back to the main window without saving
    Image Image12{this, "Image12"};              // in front of Image13

    // ---- covers, in front of what they hide ----
    Frame Frameh1{this, "Frameh1"};
    Frame Frameh2{this, "Frameh2"};
    Frame Frameh3{this, "Frameh3"};
    Frame Frameh4{this, "Frameh4"};
    Frame Frameh5{this, "Frameh5"};
    Frame Framesyn1{this, "Framesyn1"};
    Frame Framesyn2{this, "Framesyn2"};
    Frame Framesyn3{this, "Framesyn3"};

    // ---- hidden working boxes ----
    TextBox TxtResolution{this, "TxtResolution"};  // screen size, from the main window
    // The data-file paths the record key names; the save names its files itself.
    TextBox txtFileNameDAY{this, "txtFileNameDAY"};        // daily SCDATA file (named only)
    TextBox txtFileNamemonth{this, "txtFileNamemonth"};    // SCDATA file of the month
    TextBox txtfilenametotal{this, "txtfilenametotal"};    // SCDATA file of all months
    TextBox txtFileNamemonthG{this, "txtFileNamemonthG"};  // wind-rose file of the month
    TextBox TXTFILENAMETOTALG{this, "TXTFILENAMETOTALG"};  // wind-rose file of all months

    // ---- handlers, one source file of the class for each concern ----
    // "MainPage": back to the main window without saving.
    void Image13_Click();
    void Image12_MouseMove();

    // -- frame, report types, hour, date, file names, observer, picker openers (FrmKashf_header.cpp) --
    void wireHeader();
    // Loading, activation and the window's own buttons.
    void Form_Load();
    void Form_Activate();
    void Form_MouseMove();
    void Command1_Click();
    void Command1_MouseMove();
    void Command5_Click();
    void Command5_MouseMove();
    void Command12_Click();
    // Report type.
    void Combo5_Change();
    void Combo5_Click();
    // UTC hour and header gate.
    void Text1_Change();
    void Text1_GotFocus();
    void Text1_KeyDown(int& keyCode, int shift);
    void Text1_LostFocus();
    void Text2_GotFocus();
    void Text48_Click();
    // Minute time (FrmKashf_date.cpp).
    void txt1_GotFocus();
    void txt1_Change();
    void txt1_KeyDown(int& keyCode, int shift);
    void txt1_LostFocus();
    // Date in two calendars and data-file names (FrmKashf_date.cpp).
    void solarDate_KeyUp(TextBox& box);
    void gregorianDate_KeyUp();
    void gregorianDate_Change();
    void dateMonth_LostFocus(TextBox& box);  // TXTMONTHSH and TXTMONTHMI
    void TXTYYMMDDTT_Change();
    // The save's check of the data-file names: empty when the names stand, else the message
    // to show (the station or the date cannot name the files; nothing may be appended).
    std::string dataFileNamesRefusal() const { return dataFileNamesRefusal_; }
    // The composers' and the save's door: true, after telling why, when the current station
    // cannot be read (FrmOption::stationRefusal); nothing is then composed or stored
    // (FrmKashf_save.cpp).
    bool refusedWithoutStation();
    // The composers' and the save's door: true, after telling which, while a picker this window
    // opened is still open; nothing goes out without the pick it waits for (FrmKashf_pickers.cpp).
    bool refusedUnderOpenPicker();
    // Observer list and save gate (FrmKashf_pickers.cpp). A composer that completed a run
    // calls composerCompleted(): the observer list is enabled and the gate evaluated again.
    void Combo7_Click();
    void SaveGate();
    void composerCompleted();
    // Fills the observer list afresh from the station's observers, sorted; every composer
    // button's release calls it.
    void observerListRefill();
    // Picker openers (FrmKashf_pickers.cpp).
    void Image1_Click();
    void Image2_Click();
    void Image9_Click();
    void Image10_Click();
    void Image8_Click();
    void Image4_Click();
    void Image7_Click();
    void LabVC_Click();
    void Image3_Click();
    void Text74_KeyDown(int& keyCode, int shift);
    void Text74_GotFocus();
    void Text74_LostFocus();
    // A weather picture counts as chosen while it differs from the blank picture.
    bool isBlank(const Image& picture) const { return picture.picture() == ImageEMPTY.picture(); }
    // The abandoned or saved observation leaves nothing behind for the next one: coded
    // groups emptied, composer flags reset.
    void forgetObservation();

private:
    void wireDate();
    void wirePickers();
    void applyMode(std::string_view reportType, bool covers);
    void dispatchHour(const std::string& hour);
    void applyTwelveHourCovers(bool on);
    void reapplyCovers();
    void writeTodayIntoDates();
    void applyGregorianStep();
    void applyDateStep(const DateStep& s, bool fromSolar);
    void refuse(TextBox& box, const std::string& message);
    void refuseKeepingText(TextBox& box, const std::string& message, const std::string& figure = {});
    void gateAfterIndicators();
    // Before a composer runs: the hour of a report that needs one, asked for in its box when the
    // observer went on without it; false then.
    bool headerGiven();
    bool clearIfFilled(PickerMode mode);
    void clearPick(PickerMode mode);
    void openPresentWeather(bool prevailingOnly);
    void openSkyLettersOrFeali();
    std::string dataFileNamesRefusal_;
    // Controls the 12-hour covers hide, with the visibility they are to get back.
    std::vector<std::pair<Control*, bool>> covered_;

public:
    // -- barometer, barograph and derived quantities (FrmKashf_pressure.cpp) --
    void wirePressure();
    // The derived quantities from the readings in the boxes, into the derived boxes; what the
    // formulas judge of the readings is not shown (it waits for their box to be left).
    void DerivedQuantityRecompute();
    // The readings the derived boxes come from.
    enum class Reading { DryBulb, WetBulb, Humidity, Attached, Pressure, Temperature12h };
    // A reading changed, typed or written: the derived boxes show what the readings now give;
    // while one is missing or on its way, what came from the one changed is emptied.
    void readingChanged(Reading changed, std::optional<PressureVerdict::Kind> pressure = std::nullopt);
    // The readings judged whole, as a reading box is left (every way out of it): the derived
    // boxes filled, or a reading refused with its notice. False when a reading was refused.
    bool judgeReadings();
    // Every reading there and whole; `pressure` the pressure reading judged already.
    bool readingsComplete(std::optional<PressureVerdict::Kind> pressure = std::nullopt);
    // The readings the barometer's quantities come from there and whole, whatever the
    // psychrometer holds.
    bool pressureReadingsComplete(std::optional<PressureVerdict::Kind> pressure = std::nullopt);
    // The derived boxes from readings known complete.
    void recomputeComplete();
    // The correction, the station pressure and QNH (with its group) where the readings give
    // them: they do not wait for the psychrometer. Nothing else is written.
    void showPressureAlone(std::optional<PressureVerdict::Kind> pressure = std::nullopt);
    // The readings the derived boxes are worked out from, read through a composer's reader: a
    // message made of a derived box stands on them too.
    void derivedFrom(ComposerInputs& in);
    // Empties the derived boxes (and the QNH group): at a barograph station and at a 12-hour
    // station's night hour the station pressure stays what the observer typed; in the humidity
    // mode the humidity is his reading and stays, and the wet bulb worked out from it goes.
    // `from` empties only what comes from that reading.
    void clearDerivedBoxes();
    void clearDerivedBoxes(Reading from);
    // The humidity box written by the recompute or emptied with the derived boxes: no humidity
    // the observer typed.
    void writeDerivedHumidity(const std::string& text);
    bool derivedHumidityWrite_ = false;
    // The wet bulb written by the recompute in the humidity mode: no reading of the observer's.
    bool derivedWetBulbWrite_ = false;
    bool barographStation();
    // The humidity mode: the humidity the observer types is the reading, the wet bulb is worked
    // out from it (locked, as the humidity box is in the normal mode). Leaving it gives both boxes
    // back: the wet bulb to type, the humidity worked out.
    void enterHumidityMode();
    void leaveHumidityMode();
    bool inHumidityMode();
    // The dry bulb is of a 12-hour station's night hour (18, 21, 00 UTC).
    bool twelveHourNight();

    // -- the reading boxes, each described once (FrmKashf_readings.cpp) --
    // One entry of a reading box's step: a check, a request or the readings judged; false when
    // it holds the observer (a refusal, a No, a request, the focus sent to the box to answer).
    using ReadingStep = bool (FrmKashf::*)();
    struct StepEntry {
        ReadingStep run;
        bool enterOnly = false;  // asked by the Enter alone: what decides where it goes
    };
    // What an Enter in the box left empty does.
    enum class WhenEmpty {
        Stays,             // keeps the focus; there is nothing to go on from
        PassesOn,          // passes the box's way out and goes on, as with a reading
        AskedWhereNeeded,  // keeps the focus and asks for it where it is typed now; else passes on
    };
    // A reading box: what its arrival looks at, its step, which every way out of it passes (its
    // Enter, its leave by Tab, Shift+Tab, a click on another box or a composer or save button),
    // where its Enter goes once the step passed, and what an Enter in it left empty does.
    // wireReadings() sets up each box's arrival, Enter and leave from its row, and a SYNOP press
    // asks for a reading of the mode at hand that is not there by its row.
    struct ReadingBox {
        TextBox FrmKashf::*box;
        // However the focus comes (Enter, Tab, a click, the program's own move), the box keeps
        // its reading, which the window selects whole, and what is worked out from the readings
        // stays: it goes with a change of a reading (readingChanged), never with a visit. The
        // arrival looks again at the boxes before it; null where there is nothing to look at.
        void (FrmKashf::*arrival)();
        std::vector<StepEntry> step;
        void (FrmKashf::*enterGoesOn)();
        WhenEmpty whenEmpty;
        // The box is typed in the mode at hand (the station's instrument, the humidity mode, the
        // hour's panels, the dry bulb of twelve hours before the report needs).
        bool (FrmKashf::*typedNow)();
        // Its name in the SYNOP's refusals, and the request that asks for it in place of
        // "check <name>", where it has one of its own.
        const char* name;
        std::string_view request;
    };
    static const std::vector<ReadingBox>& readingBoxes();
    void wireReadings();
    // The box's way out; the Enter also asks its own questions. False when the observer is held.
    bool readingLeft(const ReadingBox& r, bool byEnter);
    void readingBox_GotFocus(const ReadingBox& r);
    // The reading box last reached and its text then: a box left as it was reached was only
    // looked at.
    const TextBox* reached_ = nullptr;
    std::string textReached_;
    bool typedSinceReached(const TextBox& box) const {
        return reached_ != &box || box.text() != textReached_;
    }
    // Its Enter (only Return reaches it).
    void readingBox_KeyDown(const ReadingBox& r);
    void readingBox_LostFocus(const ReadingBox& r);
    // A SYNOP press whose message lacks what is worked out from the readings (the dew point, the
    // station or the sea-level pressure): the first reading of the mode at hand not there is asked
    // for by its own box, which gets the focus; with all there, the one the formulas could not
    // work from. False then.
    bool readingsGivenForSynop();
    void askForReading(const ReadingBox& r);
    // The steps of the rows.
    bool dryBulbLimits();
    bool dryBulbHumidityQuestion();
    bool dryBulbSettled();
    bool wetBulbLimits();
    bool wetBulbLeadsOn();
    bool humidityInRange();
    bool humidityJudged();
    bool attachedLimits();
    bool temperature12hLimits();
    bool barometerGiven();
    bool barometerWhole();
    bool barographWhole();
    bool pressureWhole(TextBox& box);
    // Where the Enters go.
    void afterDryBulb();
    void afterWetBulb();
    void afterHumidityTyped();
    void afterAttached();
    void afterTemperature12h();
    // Whether each box is typed now.
    bool alwaysTyped() { return true; }
    bool wetBulbTyped();
    bool humidityTyped();
    bool barometerTyped();
    bool barographTyped();
    bool temperature12hNeeded();
    // The Enter of a reading box passes its way out before its own step moves the focus; the
    // leave that move brings does not pass it again.
    auto enteringThrough(TextBox& box) {
        passedAtEnter_ = &box;
        return platform::ScopeExit([this] { passedAtEnter_ = nullptr; });
    }
    bool passedAtEnter(const TextBox& box) const { return passedAtEnter_ == &box; }
    const TextBox* passedAtEnter_ = nullptr;
    void Text14_Change();
    void Text14_GotFocus();
    void Text41_Change();
    void Text18_KeyDown(int keyCode);
    void Text19_Change();
    void Text25_Change();
    void Text25_KeyDown(int keyCode);
    void Text25_LostFocus();
    void Text38_Change();
    // The pressure change a synoptic report shows its box for: false while it is empty, and with
    // `ask` the box gets the focus and the change is asked for.
    bool tendencyGiven(bool ask);
    // Refusal: the box emptied and focused, the text in the message dialog (modeless).
    void refuseBox(TextControl& box, std::string_view message);
    // A Yes/No question with the question icon and no title; true for Yes.
    bool confirmed(std::string_view question);
    // The same about the value a box holds: not asked again of a value confirmed
    // (shell::ValueConfirmed).
    bool confirmed(TextControl& box, std::string_view question);
    // The precipitation box of the station type, shown on the spot of the other; where Enter
    // leads to the precipitation of the report it is also focused.
    TextBox& showPrecipitationBox();
    void focusPrecipitationBox();
    // Enter after the pressure: the tendency for synoptic reports, else the clouds or remarks.
    void focusAfterPressure();

    // -- temperatures, extremes and soil (FrmKashf_temperature.cpp) --
    void wireTemperature();
    void Text27_Change();
    void Text27_GotFocus();
    void Text28_Change();
    void Text31_Change();
    void Text30_Change();
    void Text13_GotFocus();
    void txtt12_GotFocus();
    void Text68_Change();
    void Text68_KeyDown(int keyCode);
    void Text68_LostFocus();
    void Text59_GotFocus();
    void Text59_KeyDown(int keyCode);
    void Text59_LostFocus();
    void Text60_KeyDown(int keyCode);
    void Text60_LostFocus();
    // The humidity question of the dry bulb; true when the observer chose the humidity.
    bool askHumidityMode();
    // Where the humidity typed leads on: the station pressure at a 12-hour station's night hour,
    // the barograph at a barograph station, else the attached thermometer.
    TextBox& afterHumidity();
    // The dry bulb of this hour into the past-hours record, the other hours from their copies.
    void writePastHourDryBulb();
    // A temperature box rewritten to one decimal; false (refused) when it holds no number.
    bool roundTemperatureBox(TextBox& box);
    bool twelveHourStation();

    // -- wind and visibility (FrmKashf_wind.cpp) --
    void wireWind();
    void Text2_Change();
    void Text2_KeyDown(int keyCode);
    void Text2_LostFocus();
    void windSpeed_Change(TextBox& box);  // Text3 and TXTGUSTY
    void Text3_GotFocus();
    void Text3_KeyDown(int keyCode);
    void Text3_LostFocus();
    void windSector_Change(TextBox& box);                         // Text40 and Text39
    void windGroup_LostFocus(TextBox& box, const char* message);  // Txtmaxwind and Txttond
    // Text4, TxtVM and Text26; false when the text was refused.
    bool visibility_Change(TextBox& box, const char* message);
    void visibility_GotFocus(TextBox& box);
    void Text4_KeyDown(int keyCode);
    void TxtVM_KeyDown(int keyCode);
    void Text4_LostFocus();
    void TxtVM_LostFocus();
    // A distance the leave check wrote passes a later leave unchanged (it would read as
    // kilometres or as a metre value out of range again).
    void writeVisibility(TextBox& box, const std::string& metres);
    std::string& visibilityWritten(TextBox& box);
    bool writeVisibilityLeave(TextBox& box, const VisibilityLeave& v, const char* refusal,
                              const char* question);
    std::string text4Written_, txtVMWritten_, text26Written_;
    void Text26_Change();
    void Text26_LostFocus();
    void visibilityDirection_Typed(ComboBox& box, bool picked);  // CMbMAX and CMbMIN
    void visibilityDirection_LostFocus(ComboBox& box);
    void CMbMIN_GotFocus();
    // Before a composer runs: the wind, the visibility and the total cloud every message codes, read
    // through its reader. A box reached before one of them says so and lets the observer go on; the
    // press asks for the first missing in its box, which gets the focus. False then.
    bool messageElementsGiven(ComposerInputs& in);

    // -- total cloud and cloud layers (FrmKashf_clouds.cpp) --
    void wireClouds();
    void Text5_Change();
    void Text5_GotFocus();
    void Text5_KeyDown(int keyCode);
    void Text5_LostFocus();
    // The dry bulb of twelve hours before as the total cloud's leave last filled it in.
    std::string txtt12Filled_;
    void judgeTotalCloud(const std::string& typed);
    // Amount boxes of every level and the SYNOP layer.
    void amount_Change(TextBox& box, CloudLevel level);
    void amount_LostFocus(TextBox& box);
    // The amount box the observer typed in during its visit (the boxes whose Enter may pass their
    // layer by).
    const TextBox* amountTypedIn_ = nullptr;
    void Text6_GotFocus();
    void Text8_GotFocus();
    void Text10_GotFocus();
    void Text49_GotFocus();
    void Text17_GotFocus();
    void Text23_GotFocus();
    void Text23_KeyDown(int keyCode);
    // Low base heights: the SYNOP layer and its height follow them.
    void lowBase_Change(TextBox& box);
    void lowBase_GotFocus(TextBox& box, ComboBox& type);
    void Text7_KeyDown(int keyCode);
    void Text7_LostFocus();
    void Text11_KeyDown(int keyCode);
    void Text16_KeyUp();
    void Text16_LostFocus();
    void Text16_KeyDown(int keyCode);
    void Text22_KeyUp();
    void Text22_LostFocus();
    // Type boxes of every level.
    void cloudType_Change(ComboBox& box, CloudLevel level);
    void lowType_LostFocus(ComboBox& box, TextBox& amount);
    void Combo1_Click();
    void Combo1_GotFocus();
    void Cmb_NLC_Click();
    // Enter out of the cloud layers: the focus goes to the last of these moves that can take it.
    void leaveCloudLayers(const std::vector<CloudExit>& moves);
    // Before a composer runs: a layer with cloud but no base (refused and emptied, or "0") is
    // refused at its base box with the base's message; false then.
    bool cloudBasesGiven();

    // -- precipitation (FrmKashf_precipitation.cpp) --
    void wirePrecipitation();
    void rain_Change(TextBox& box);
    void rain_GotFocus(TextBox& box);
    void rain_KeyDown(int keyCode);
    void rain_LostFocus(TextBox& box);

    // -- SYNOP composer (FrmKashf_synop.cpp) --
    void wireSynop();
    void Cmdsynop_Click();
    void Cmdsynop_GotFocus();
    void Cmdsynop_MouseMove();
    void synopObserverListRefill();  // the release over either SYNOP button
    void cmdsynop1218_Click();
    void cmdsynop1218_MouseMove();
    void synopHoverColours(CommandButton& under);
    void synopPictureWarnings();
    bool synopLayersChecked();
    void synopClearOutputs();
    // A press whose focus check refused a cloud layer composes nothing.
    bool synopPressRefused_ = false;

    // -- METAR and SPECI composers (FrmKashf_metar.cpp) --
    void wireMetar();
    void Command4_Click();
    void Command8_Click();
    void Command4_GotFocus();
    void composerButton_MouseMove(CommandButton& button);
    void composerButton_MouseUp();
    // The ww code of this report's METAR weather pick while one of its pictures shows it; -1
    // when there is none. Read through a composer's reader where one asks.
    int metarWeatherCode(ComposerInputs* in = nullptr) const;
    // The ww code of the weather symbol each pick slot holds (written and read in PickSlots).
    std::map<PickerMode, int> pickedCodes;
    // The slots whose pick the observer confirmed when its picker asked (PickSlots).
    std::set<PickerMode> confirmedPicks;
    // The last METAR button focus check refused: the press that gave the focus composes nothing.
    bool metarChecksRefused = false;
    // What the last METAR button focus checks read: the press that follows reads it too.
    std::optional<ComposerInputs> metarChecksRead;
    // At a 12-hour station's night hours the panels cover most of what a METAR reads: a METAR
    // press whose check would lead the observer to a covered box (or ask for a weather he cannot
    // pick there) says instead that the hour's report is the reduced SYNOP, and names its button;
    // true then.
    bool refusedUnderNightPanels(const Control& subject);

    // -- what the composers made stands while what it was made from does (FrmKashf_composed.cpp) --
    enum class Composer { Synop, Reduced, Metar, Speci };
    // Wires the rule to the end of every event, with the forgetting of a confirmed value whose box
    // changed since.
    void wireComposed();
    // At the end of a press that composed: the inputs it read, as they stand now, are what its
    // output stands on.
    void composedStands(Composer c, ComposerInputs inputs);
    // The one rule: an output whose inputs moved since its press is withdrawn. Every event's
    // end runs it while one stands, and the save asks it first.
    void composedFollowInputs();
    // Empties what a press of the composer made (its message and bulletin lines, the groups
    // and records it put in the coded-group store) and sets its flag to 0; its button can be
    // pressed again.
    void withdrawComposed(Composer c);
    // The save's own writes to the boxes leave what stands standing.
    void composedRestamp();
    // The composers the report needs whose output does not stand, in the order of their
    // buttons: the save goes only without one.
    std::vector<Composer> composersToPress();
    // The report's save waits for the observer on duty chosen in his list: every report but the
    // 12-hour station's night record, whose composer opens the save by itself.
    bool observerNeeded();
    // What the save waits for, in the words of its refusal: the buttons to press again and the
    // observer to choose; empty when it waits for nothing (FrmKashf_save.cpp).
    std::string saveWaitsFor();
    CommandButton& composerButton(Composer c);
    // What withdrawing each composer's output empties (in the composer's own file).
    void synopWithdrawn();
    void reducedWithdrawn();
    void metarWithdrawn(bool speci);

    // -- observation save (FrmKashf_save.cpp) --
    void wireSave();
    void ZAKHIREH_Click();
    void ZAKHIREH_MouseMove();

    // -- evaporation pan, snow, radiation and sunshine (FrmKashf_surface.cpp) --
    void wireSurface();
    void panPair_Change(TextBox& box, TextBox& other);  // Text65 and Text66
    void panBox_KeyPress(TextBox& box, int& keyAscii);  // Text65 and Text66
    void Text63_LostFocus();
    void Text64_LostFocus();
    void Text65_KeyUp();
    void Text66_KeyUp();
    void Text66_LostFocus();
    void snow_GotFocus(TextBox& box);  // Text69 and Text70
    // Why no snow depth can be typed: no state of ground picked, or one without snow; none when
    // one with snow is.
    const char* snowStateRefusal();
    // The ground minimum asked about again when it lies outside the station's normal limits.
    void groundMinimumRecheck();
    void Txttimesun_LostFocus();

private:
    void designState();
    shell::ConfirmedValues confirmedValues_;
    // The composers the report needs, in the order of their buttons.
    std::vector<Composer> reportComposers();
    // The inputs each composer's standing output was made from, and their print at its press;
    // none while nothing of it stands.
    struct StandsOn {
        ComposerInputs inputs;
        std::string print;
    };
    std::array<std::optional<StandsOn>, 4> composedFrom_;
    // The 12-hour station's reduced record was made in this report.
    bool reducedMade_ = false;
    bool panSkipping_ = false;  // the pan boxes set to "/" by the skip rule: the focus stays
};

}  // namespace observation
