#pragma once
// The archive window: one stored observation of table KASHF at a time, browsing, the date
// search, delete, and the road of a new report (prepare, commit). While a report is being
// entered it is, hidden, the buffer of the new record.
#include <string>
#include <vector>

#include "archive/Commit.h"

#include "platform/binding/DataControl.h"
#include "platform/forms/App.h"
#include "platform/forms/Form.h"
#include "shell/ClockControl.h"

namespace archive {

using namespace platform::forms;
using platform::binding::DataControl;

class FrmDisplayKashf : public Form {
public:
    explicit FrmDisplayKashf(App& app);

    // ---- the record cursor over table KASHF ----
    DataControl KASHF{this, "KASHF"};

    // ---- frames of the element groups ----
    Frame Frame13{this, "Frame13"};  // Gregorian date
    Frame Frame14{this, "Frame14"};  // solar date
    Frame Frame1{this, "Frame1"};    // low cloud
    Frame Frame16{this, "Frame16"};  // cloud of the SYNOP, inside Frame1
    Frame Frame2{this, "Frame2"};    // middle cloud
    Frame Frame3{this, "Frame3"};    // high cloud
    Image Image6{this, "Image6"};    // clear sky in place of the cloud frames
    Frame Frame17{this, "Frame17"};  // SYNOP weather
    Frame Frame12{this, "Frame12"};  // METAR weather
    Frame Frame15{this, "Frame15"};  // extreme temperatures
    Frame Frame6{this, "Frame6"};    // precipitation
    Frame Frame5{this, "Frame5"};    // soil temperatures
    Frame Frame8{this, "Frame8"};    // evaporation pan
    Frame Frame10{this, "Frame10"};  // radiation
    Frame Frame9{this, "Frame9"};    // ground and snow
    Frame Frame11{this, "Frame11"};  // remarks

    // ---- station line (bound to no field) ----
    TextBox Text44{this, "Text44"};

    // ---- the 98 bound boxes, in the order of the record's fields ----
    TextBox Text32{this, "Text32"};            // TG5
    TextBox Text33{this, "Text33"};            // TG10
    TextBox Text34{this, "Text34"};            // TG20
    TextBox Text35{this, "Text35"};            // TG30
    TextBox Text36{this, "Text36"};            // TG50
    TextBox Text37{this, "Text37"};            // TG100
    TextBox Text63{this, "Text63"};            // AVEPMIN
    TextBox Text64{this, "Text64"};            // AVEPMAX
    TextBox Text65{this, "Text65"};            // ADDWATER
    TextBox Text66{this, "Text66"};            // EVEPORETION
    TextBox Text67{this, "Text67"};            // ANOMOMETER
    TextBox TXT_QNT{this, "TXT_QNT"};          // New_field01
    TextBox Txt_NLC{this, "Txt_NLC"};          // NLC
    TextBox TxtVM{this, "TxtVM"};              // VISMIN
    TextBox TXTNAM{this, "TXTNAM"};            // OBSERVERNAME
    TextBox TXTWW6{this, "TXTWW6"};            // SPW2
    TextBox TXTWW5{this, "TXTWW5"};            // SPW1
    TextBox TXTWW4{this, "TXTWW4"};            // SWW
    TextBox TXTSEL{this, "TXTSEL"};            // TYPEREPORT
    TextBox Text50{this, "Text50"};            // RAIN
    TextBox txtpast6{this, "txtpast6"};        // 6HOURPAST
    TextBox Text51{this, "Text51"};            // TOTALRAIN
    TextBox Text53{this, "Text53"};            // RAIN70000
    TextBox Text2{this, "Text2"};              // DD
    TextBox Text3{this, "Text3"};              // FFF
    TextBox Text4{this, "Text4"};              // VISAVG
    TextBox Text5{this, "Text5"};              // TCOLD
    TextBox Text6{this, "Text6"};              // AML1
    TextBox Text7{this, "Text7"};              // HGL1
    TextBox Text8{this, "Text8"};              // AML2
    TextBox Text9{this, "Text9"};              // HGL2
    TextBox Text10{this, "Text10"};            // AML3
    TextBox Text11{this, "Text11"};            // HGL3
    TextBox Text49{this, "Text49"};            // TAML
    TextBox Text46{this, "Text46"};            // TTYPL
    TextBox txtmin{this, "txtmin"};            // THGL
    TextBox Text42{this, "Text42"};            // TYPL3
    TextBox Text45{this, "Text45"};            // TYPL1
    TextBox Text43{this, "Text43"};            // TYPL2
    TextBox Text16{this, "Text16"};            // HGLM
    TextBox Text17{this, "Text17"};            // AMM
    TextBox Text47{this, "Text47"};            // TYPM
    TextBox Text22{this, "Text22"};            // HGH
    TextBox Text23{this, "Text23"};            // AMH
    TextBox Text54{this, "Text54"};            // TYPH
    TextBox Text12{this, "Text12"};            // VIRVIS
    TextBox Text27{this, "Text27"};            // TDRY
    TextBox Text29{this, "Text29"};            // DEW
    TextBox Text30{this, "Text30"};            // EHPA
    TextBox Text31{this, "Text31"};            // RH
    TextBox Text25{this, "Text25"};            // APPP
    TextBox Text24{this, "Text24"};            // H850
    TextBox Text21{this, "Text21"};            // QFF
    TextBox Text20{this, "Text20"};            // QNHIN
    TextBox Text19{this, "Text19"};            // QNHPA
    TextBox Text18{this, "Text18"};            // QFE
    TextBox Text48{this, "Text48"};            // IRIX
    TextBox Text38{this, "Text38"};            // TENA
    TextBox Text28{this, "Text28"};            // TWET
    TextBox txtt12{this, "txtt12"};            // T12
    TextBox TXTGUSTY{this, "TXTGUSTY"};        // GUSTY
    TextBox Text26{this, "Text26"};            // VISMAX
    TextBox Text39{this, "Text39"};            // DDMAX
    TextBox Text40{this, "Text40"};            // DDMIN
    TextBox TXTWW3{this, "TXTWW3"};            // MPW1
    TextBox TXTWW2{this, "TXTWW2"};            // MPW2
    TextBox TXTWW1{this, "TXTWW1"};            // MWW
    TextBox Text15{this, "Text15"};            // TCORRT
    TextBox Text14{this, "Text14"};            // READP
    TextBox Text13{this, "Text13"};            // TTEMP
    TextBox TXTYEARsh{this, "TXTYEARsh"};      // sal
    TextBox TXTMONTHSH{this, "TXTMONTHSH"};    // mah
    TextBox TXTDAYsh{this, "TXTDAYsh"};        // roz
    TextBox TXTYEARmi{this, "TXTYEARmi"};      // Year
    TextBox TXTMONTHMI{this, "TXTMONTHMI"};    // MOUNT
    TextBox TXTDAYmi{this, "TXTDAYmi"};        // Day
    TextBox Text59{this, "Text59"};            // TMIN
    TextBox Text60{this, "Text60"};            // TMAX
    TextBox Txtmaxwind{this, "Txtmaxwind"};    // GUSTYWIND (the maximum wind)
    TextBox Txttimesun{this, "Txttimesun"};    // SUN
    TextBox Txttond{this, "Txttond"};          // MAXWIND (the gust)
    TextBox CMbMAX{this, "CMbMAX"};            // VISMINDD
    TextBox CMbMIN{this, "CMbMIN"};            // VISMAXDD
    TextBox TXTSPE{this, "TXTSPE"};            // COODSPE
    TextBox Text74{this, "Text74"};            // NOTE
    TextBox TXTYYMMDDTT{this, "TXTYYMMDDTT"};  // yymmddttgg
    TextBox TXTMET{this, "TXTMET"};            // COODMET
    TextBox txtSYN{this, "txtSYN"};            // COODSYN
    TextBox TXTSCDATA{this, "TXTSCDATA"};      // SCDATA
    TextBox Text1{this, "Text1"};              // UTC
    TextBox Text71{this, "Text71"};            // TSR
    TextBox Text72{this, "Text72"};            // DSR
    TextBox Text73{this, "Text73"};            // RSR
    TextBox txt1{this, "txt1"};                // txt1
    TextBox Text52{this, "Text52"};            // STATEGROUND
    TextBox Text68{this, "Text68"};            // TGROUND
    TextBox Text69{this, "Text69"};            // TOTALSNOW
    TextBox Text70{this, "Text70"};            // FRESHSNOW

    // ---- captions ----
    Label Label40{this, "Label40"};    // "NAME OF STATION"
    Label Label14{this, "Label14"};    // report type
    Label Label64{this, "Label64"};    // "IRIX"
    Label Label1{this, "Label1"};      // "U.T.C"
    Label Label2{this, "Label2"};      // wind direction
    Label Label47{this, "Label47"};    // variable wind
    Label Label3{this, "Label3"};      // wind speed
    Label Label44{this, "Label44"};    // "GUSTY"
    Label Label4{this, "Label4"};      // visibility
    Label Label91{this, "Label91"};    // direction of the minimum visibility
    Label Label46{this, "Label46"};    // maximum visibility and its direction
    Label Label7{this, "Label7"};      // vertical visibility, total cloud
    Label Label106{this, "Label106"};  // thermometer and barometer row
    Label Label24{this, "Label24"};    // derived pressures
    Label Label30{this, "Label30"};    // humidity row
    Label Label42{this, "Label42"};    // minimum height, inside Frame1
    Label Label51{this, "Label51"};    // minimum temperature
    Label Label52{this, "Label52"};    // maximum temperature
    Label Labrain{this, "Labrain"};    // period of the 3-hour rain
    Label Label13{this, "Label13"};    // "6 of past"
    Label Label95{this, "Label95"};    // "TOTAT"
    Label Label45{this, "Label45"};    // "06 to 06"
    Label Label33{this, "Label33"};    // the hour, in the soil frame
    Label Label55{this, "Label55"};    // "Tmin" of the pan
    Label Label56{this, "Label56"};    // "Tmax" of the pan
    Label Label57{this, "Label57"};    // "cc" of the pan
    Label Label59{this, "Label59"};    // "mm" of the pan
    Label Label58{this, "Label58"};    // "Anem."
    Label Label60{this, "Label60"};    // ground minimum
    Label Label61{this, "Label61"};    // state of ground
    Label Label62{this, "Label62"};    // total snow
    Label Label63{this, "Label63"};    // fresh snow
    Label Label34{this, "Label34"};    // soil depths
    Label Label65{this, "Label65"};    // radiation parts
    Label Label109{this, "Label109"};  // sunshine
    Label Label96{this, "Label96"};    // maximum wind
    Label Label94{this, "Label94"};    // gust
    Label Lab_QNT{this, "Lab_QNT"};    // "QNT"
    Label LabNLC{this, "LabNLC"};      // "NLC"
    Label Label53{this, "Label53"};    // observer

    // ---- hidden working boxes of the commit, the bulletins and the text log ----
    TextBox txtkashf{this, "txtkashf"};
    TextBox TXTmonth{this, "TXTmonth"};
    TextBox txtpathnamebank{this, "txtpathnamebank"};
    TextBox TXTFILENAMEKASHFM{this, "TXTFILENAMEKASHFM"};
    TextBox TXTFILENAMEKASHFT{this, "TXTFILENAMEKASHFT"};

    // ---- buttons and pictures ----
    CommandButton newW{this, "newW"};
    CommandButton save{this, "save"};
    CommandButton Command1{this, "Command1"};  // delete; lies over save
    CommandButton back{this, "back"};
    CommandButton nextt{this, "nextt"};
    CommandButton last{this, "last"};
    CommandButton search{this, "search"};
    CommandButton Command12{this, "Command12"};
    Image Image12{this, "Image12"};
    Image Image11{this, "Image11"};
    shell::ClockControl ctrlClock1{this, "ctrlClock1"};

    // ---- handlers ----
    void Form_Load();
    void Form_Activate();
    void Form_MouseMove();
    void nextt_Click();
    void back_Click();
    void last_Click();
    void search_Click();
    void Command1_Click();
    void Image11_Click();
    void Image12_MouseMove();
    void Command12_Click();
    void newW_Click();  // prepare report
    void save_Click();  // commit
    void Text5_Change();
    void TXTSEL_Change();
    void Text1_Change();
    void TXTYYMMDDTT_Change();
    // Hover rule of the six command buttons: the one under the mouse green, the others grey.
    void lightButton(CommandButton* lit);

    // A report left without saving (the entry window's "MainPage", or this window's
    // main-page picture while a report is pending): the pending record is dropped, the
    // main window's past-hours boxes show the stored record again, and the window browses.
    void abandonReport();
    // True while a new record is pending (prepare report done, commit not yet).
    bool preparing() const { return preparing_; }
    // Whether the latest commit wrote this bulletin file ("SYNOP.dat", ...): the other files
    // keep an earlier report's bulletin, which the copy window must not offer.
    bool committedBulletin(std::string_view fileName) const;
    // The bulletin of this file the latest commit composed for its report, written or not (null
    // where it composed none): the copy window gives it where the disk did not take its file.
    const Bulletin* composedBulletin(std::string_view fileName) const;

    // Browsing and Preparing states of the buttons.
    void setBrowsing();

private:
    void bindAll();
    void layout();
    // The failure told for each batch still owed: told again only when it changes.
    ToldFailures toldFailures_;
    // The past-hours records the commits write, kept open from one commit to the next.
    PastHoursSources pastHours_;
    bool preparing_ = false;
    std::vector<std::string> committedBulletins_;
    std::vector<Bulletin> composedBulletins_;
    // The main window's bound past-hours boxes when the report was prepared, and whether they held
    // the stored record then.
    std::vector<std::string> pastAtPrepare_;
    bool pastReadAtPrepare_ = true;
};

}  // namespace archive
