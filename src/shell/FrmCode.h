#pragma once
// The coded-group store: a normally hidden window with one text slot per coded group of
// the SYNOP, METAR and SPECI messages, the SCDATA record and the wind-rose record. The
// composers, pickers and the entry window write the slots by name; the save reads the
// records and clears the store for the next observation.
//
// A SYNOP group slot holds five blanks when the group is absent; a cleared METAR or SPECI
// slot holds the empty text. A slot with a maximum length keeps only that many leading
// characters of whatever is written into it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace shell {

using namespace platform::forms;

class FrmCode : public Form {
public:
    explicit FrmCode(App& app);

    // Pages of SSTab1, in order.
    static constexpr int kMetarTab = 0, kSynopTab = 1, kSpeciTab = 2;
    static constexpr const char* kFiveBlanks = "     ";

    TabStrip SSTab1{this, "SSTab1"};

    // ================= SYNOP tab =================
    Frame Frame7{this, "Frame7"};
    Label Label75{this, "Label75"};
    TextBox Text75{this, "Text75"};  // UTC hour (2 characters), no maximum
    Label Labutc{this, "Labutc"};    // the observation hour
    Label Label76{this, "Label76"};
    TextBox Text76{this, "Text76"};  // iRiXhVV
    Label Label77{this, "Label77"};
    TextBox Text77{this, "Text77"};  // Nddff; derives Text34
    Label Label78{this, "Label78"};
    TextBox Text78{this, "Text78"};  // 00fff
    Label Label79{this, "Label79"};
    TextBox Text79{this, "Text79"};  // 1SnTTT
    Label Label80{this, "Label80"};
    TextBox Text80{this, "Text80"};  // 2SnTdTdTd
    Label Label81{this, "Label81"};
    TextBox Text81{this, "Text81"};  // 3P0P0P0
    Label Label82{this, "Label82"};
    TextBox Text82{this, "Text82"};  // 4PPPP
    Label Label83{this, "Label83"};
    TextBox Text83{this, "Text83"};  // 5appp
    Label Label84{this, "Label84"};
    TextBox Text84{this, "Text84"};  // 6RRRtR
    Label Label85{this, "Label85"};
    TextBox Text85{this, "Text85"};  // 7wwW1W2 (past-weather pickers)
    Label Label86{this, "Label86"};
    TextBox Text86{this, "Text86"};  // 8NhCLCMCH
    Label Label87{this, "Label87"};
    TextBox Text87{this, "Text87"};  // 9GGgg (entry window's hour)
    Label Label88{this, "Label88"};
    TextBox Text88{this, "Text88"};  // "333", fixed
    Label Label89{this, "Label89"};
    TextBox Text89{this, "Text89"};  // 1SnTxTxTx
    Label Label90{this, "Label90"};
    TextBox Text90{this, "Text90"};  // 2SnTnTnTn
    Label Label91{this, "Label91"};
    TextBox Text91{this, "Text91"};  // 3EsnTgTg (ground picker)
    Label Label92{this, "Label92"};
    TextBox Text92{this, "Text92"};  // 4E'sss
    Label Label93{this, "Label93"};
    TextBox Text93{this, "Text93"};  // 4a3hhh
    Label Label94{this, "Label94"};
    TextBox Text94{this, "Text94"};  // 5EEEiE
    Label Label95{this, "Label95"};
    TextBox Text95{this, "Text95"};  // 55SSS
    Label Label96{this, "Label96"};
    TextBox Text96{this, "Text96"};  // radiation group
    Label Label97{this, "Label97"};
    TextBox Text97{this, "Text97"};  // 7R24R24R24R24
    Label Label98{this, "Label98"};
    TextBox Text98{this, "Text98"};  // first 8NsChshs
    Label Label99{this, "Label99"};
    TextBox Text99{this, "Text99"};  // second 8NsChshs
    Label Label100{this, "Label100"};
    TextBox Text100{this, "Text100"};  // third 8NsChshs
    Label Label101{this, "Label101"};
    TextBox Text101{this, "Text101"};  // fourth 8NsChshs
    Label Label102{this, "Label102"};
    TextBox Text102{this, "Text102"};  // 9SnTwTwTw
    Label Label103{this, "Label103"};
    TextBox Text103{this, "Text103"};  // relative humidity, 3 characters, no maximum
    Label Label104{this, "Label104"};
    TextBox Text104{this, "Text104"};  // maximum wind dddff
    Label Label105{this, "Label105"};
    TextBox Text105{this, "Text105"};  // gust dddff
    Label Label106{this, "Label106"};
    TextBox Text6{this, "Text6"};  // "999", fixed
    Label Label107{this, "Label107"};
    TextBox Text7{this, "Text7"};  // last character of the SCDATA record, maximum 1

    // Soil groups, inside Frame7.
    Frame Frame12{this, "Frame12"};
    Label Label41{this, "Label41"};
    TextBox Text41{this, "Text41"};  // 5 cm
    Label Label42{this, "Label42"};
    TextBox Text42{this, "Text42"};  // 10 cm
    Label Label43{this, "Label43"};
    TextBox Text43{this, "Text43"};  // 20 cm
    Label Label44{this, "Label44"};
    TextBox Text44{this, "Text44"};  // 30 cm
    Label Label46{this, "Label46"};
    TextBox Text45{this, "Text45"};  // 50 cm
    Label Label47{this, "Label47"};
    TextBox Text46{this, "Text46"};  // 100 cm

    // Records and derived values of the SYNOP tab.
    Label Label108{this, "Label108"};
    TextBox TXTSCDATA{this, "TXTSCDATA"};  // the 200-character SCDATA record
    Label Label109{this, "Label109"};
    TextBox TXTTEDAD{this, "TXTTEDAD"};  // number of characters of TXTSCDATA
    Label Label110{this, "Label110"};
    TextBox TXTgolbad{this, "TXTgolbad"};  // the wind-rose record
    TextBox Text34{this, "Text34"};        // dddff of the wind-rose record, from Text77
    TextBox TxtQNT{this, "TxtQNT"};        // caption box "QNT :"
    TextBox TXT_QNT{this, "TXT_QNT"};      // QNT value, last group of the message
    Frame Frame13{this, "Frame13"};        // Gregorian date
    Label Label111{this, "Label111"};
    TextBox TXTYEARmi{this, "TXTYEARmi"};  // Gregorian year of the composed SYNOP; heads the records
    Label Label112{this, "Label112"};
    TextBox TXTMONTHMI{this, "TXTMONTHMI"};  // Gregorian month, as TXTYEARmi
    Label Label113{this, "Label113"};
    TextBox TXTDAYmi{this, "TXTDAYmi"};  // Gregorian day, as TXTYEARmi
    Frame Frame14{this, "Frame14"};      // solar date
    Label Label114{this, "Label114"};
    TextBox TXTYEARsh{this, "TXTYEARsh"};  // solar year of the composed SYNOP
    Label Label115{this, "Label115"};
    TextBox TXTMONTHSH{this, "TXTMONTHSH"};  // solar month
    Label Label116{this, "Label116"};
    TextBox TXTDAYsh{this, "TXTDAYsh"};  // solar day
    Shape Shape1{this, "Shape1"};
    CommandButton Command3{this, "Command3"};  // Back

    // ================= METAR tab =================
    Frame Frame1{this, "Frame1"};
    Label Label1{this, "Label1"};
    TextBox TXTUTC{this, "TXTUTC"};  // hour of the report hhmm (not in the message)
    Label Label2{this, "Label2"};
    TextBox TXTCCCC{this, "TXTCCCC"};  // CCCC location indicator (not in the message)
    Label Label3{this, "Label3"};
    TextBox TXTYYGG{this, "TXTYYGG"};  // YYGGggZ day-time group
    Label Label4{this, "Label4"};
    TextBox TXTAUTO{this, "TXTAUTO"};  // maximum 5
    Label Label5{this, "Label5"};
    TextBox txtdddff{this, "txtdddff"};  // wind group dddffGfmfm
    Label Label6{this, "Label6"};
    TextBox TXTDNDX{this, "TXTDNDX"};  // dndndnVdxdxdx
    Label Label7{this, "Label7"};
    TextBox TXTVVVv{this, "TXTVVVv"};  // VVVV or CAVOK
    Label Label8{this, "Label8"};
    TextBox TXTVXVXVXDV{this, "TXTVXVXVXDV"};  // the minimum visibility VNVNVNVNDv
    Label Label9{this, "Label9"};
    TextBox Text5{this, "Text5"};  // runway visual range
    Label Label10{this, "Label10"};
    TextBox Text4{this, "Text4"};  // first w'w'
    Label Label11{this, "Label11"};
    TextBox Text47{this, "Text47"};  // second w'w'
    Label Label12{this, "Label12"};
    TextBox TXTSKC{this, "TXTSKC"};  // SKC or NSC
    Label Label13{this, "Label13"};
    TextBox Text55{this, "Text55"};  // VVhshshs
    Label Label14{this, "Label14"};
    TextBox Text56{this, "Text56"};  // first NsNsNshshshs cloud group (of five)
    Label Label15{this, "Label15"};
    TextBox Text57{this, "Text57"};  // second cloud group
    Label Label16{this, "Label16"};
    TextBox Text58{this, "Text58"};  // third cloud group
    Label Label17{this, "Label17"};
    TextBox Text59{this, "Text59"};  // fourth cloud group
    Label Label18{this, "Label18"};
    TextBox Text60{this, "Text60"};  // fifth cloud group
    Label Label19{this, "Label19"};
    TextBox Text61{this, "Text61"};  // T'T'/T'dT'd
    Label Label20{this, "Label20"};
    TextBox Text3{this, "Text3"};  // QNH
    Label Label21{this, "Label21"};
    TextBox Text2{this, "Text2"};  // recent weather
    Label Label22{this, "Label22"};
    TextBox Text1{this, "Text1"};      // wind shear
    TextBox Text30{this, "Text30"};    // "A" and the QNH in inches
    TextBox TxtNLC{this, "TxtNLC"};    // caption box "NLC :"
    TextBox Txt_NLC{this, "Txt_NLC"};  // NLC item
    Shape Shape5{this, "Shape5"};
    CommandButton Command1{this, "Command1"};  // BACK

    // ================= SPECI tab =================
    Frame Frame2{this, "Frame2"};
    Label Label23{this, "Label23"};
    TextBox Text29{this, "Text29"};  // SPECI time hhmm
    Label Label24{this, "Label24"};
    TextBox Text9{this, "Text9"};  // CCCC, twin of TXTCCCC
    Label Label25{this, "Label25"};
    TextBox Text10{this, "Text10"};  // SPECI day-time group
    Label Label26{this, "Label26"};
    TextBox Text11{this, "Text11"};  // AUTO, twin of TXTAUTO; maximum 5
    Label Label27{this, "Label27"};
    TextBox Text12{this, "Text12"};  // wind group, twin of txtdddff
    Label Label28{this, "Label28"};
    TextBox Text13{this, "Text13"};  // dndndnVdxdxdx, twin of TXTDNDX
    Label Label29{this, "Label29"};
    TextBox Text14{this, "Text14"};  // VVVV or CAVOK, twin of TXTVVVv
    Label Label30{this, "Label30"};
    TextBox Text15{this, "Text15"};  // minimum visibility, twin of TXTVXVXVXDV
    Label Label31{this, "Label31"};
    TextBox Text16{this, "Text16"};  // runway visual range, twin of Text5
    Label Label32{this, "Label32"};
    TextBox Text17{this, "Text17"};  // first w'w', twin of Text4
    Label Label33{this, "Label33"};
    TextBox Text18{this, "Text18"};  // second w'w', twin of Text47
    Label Label34{this, "Label34"};
    TextBox Text19{this, "Text19"};  // SKC or NSC, twin of TXTSKC
    Label Label35{this, "Label35"};
    TextBox Text20{this, "Text20"};  // VVhshshs, twin of Text55
    Label Label36{this, "Label36"};
    TextBox Text21{this, "Text21"};  // first cloud group, twin of Text56
    Label Label37{this, "Label37"};
    TextBox Text22{this, "Text22"};  // second cloud group, twin of Text57
    Label Label38{this, "Label38"};
    TextBox Text23{this, "Text23"};  // third cloud group, twin of Text58
    Label Label39{this, "Label39"};
    TextBox Text25{this, "Text25"};  // fourth cloud group, twin of Text59
    Label Label40{this, "Label40"};
    TextBox Text8{this, "Text8"};  // fifth cloud group, twin of Text60
    Label Label48{this, "Label48"};
    TextBox Text24{this, "Text24"};  // T'T'/T'dT'd, twin of Text61
    Label Label49{this, "Label49"};
    TextBox Text26{this, "Text26"};  // QNH, twin of Text3
    Label Label50{this, "Label50"};
    TextBox Text27{this, "Text27"};  // recent weather, twin of Text2
    Label Label51{this, "Label51"};
    TextBox Text28{this, "Text28"};  // wind shear, twin of Text1
    TextBox Text33{this, "Text33"};  // copy of Text30
    TextBox Text31{this, "Text31"};  // caption box "NLC :"
    TextBox Text32{this, "Text32"};  // copy of Txt_NLC
    Shape Shape2{this, "Shape2"};
    CommandButton Command2{this, "Command2"};  // Back

    // ---- for the writers and the save ----
    // The SYNOP group slots (five blanks when absent), in the order of the message.
    std::vector<TextBox*> synopGroupSlots();
    // The six soil slots Text41..Text46.
    std::vector<TextBox*> soilSlots();
    // The METAR slots with their SPECI twins (TXTUTC, which has none, left out).
    std::vector<std::pair<TextBox*, TextBox*>> metarTwins();
    // The METAR table's slots, TXTUTC included.
    std::vector<TextBox*> metarSlots();
    // What the save does to the store after it has read the records: SYNOP group and soil
    // slots five blanks, Text103 three blanks, Text75 two blanks, the METAR slots (but
    // TXTCCCC) and their SPECI twins empty; the SCDATA and wind-rose records empty.
    void ClearAfterSave();

    // ---- handlers ----
    void Form_Load();
    void metarSlot_Change(TextBox& metar, TextBox& speci);
    void Text77_Change();
    void TXTSCDATA_Change();
    void Text7_GotFocus();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void backButton_MouseMove(Shape& shape);
    void SSTab1_MouseDown();
};

}  // namespace shell
