#pragma once
// The station settings window. It is also the program's store of the current station's
// settings: every other window reads a setting as the text of one of its bound boxes
// (FrmOption.NUMCOD, FrmOption.Combo1, FrmOption.txtmax1 ...), shown or not.
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/binding/DataControl.h"
#include "platform/forms/App.h"
#include "platform/forms/Form.h"
#include "words/ElementLimits.h"

namespace shell {

using namespace platform::forms;
using platform::binding::DataControl;

class FrmOption : public Form {
public:
    explicit FrmOption(App& app);

    // ---- the station store over table Station ----
    DataControl station{this, "station"};

    // ---- the menu row ----
    Label Label45{this, "Label45"};  // File
    Label EDITT{this, "EDITT"};      // Edit
    Label UPDATE{this, "UPDATE"};    // UpDate

    Image Image1{this, "Image1"};

    // ---- the station record ----
    Label Label1{this, "Label1"};  // name
    TextBox Text1{this, "Text1"};  // Sname
    Label Label2{this, "Label2"};  // WMO index
    TextBox NUMCOD{this, "NUMCOD"};
    Label Label3{this, "Label3"};  // location indicator
    TextBox TXTCOD{this, "TXTCOD"};
    Label Label4{this, "Label4"};  // latitude
    TextBox txtq1{this, "txtq1"};
    Label Label5{this, "Label5"};  // ","
    TextBox txtq2{this, "txtq2"};
    Label Label6{this, "Label6"};  // longitude
    TextBox Text3{this, "Text3"};  // tol1
    Label Label7{this, "Label7"};  // ","
    TextBox Text2{this, "Text2"};  // tol2
    Label Label8{this, "Label8"};  // height
    TextBox Txth{this, "Txth"};
    Label Label9{this, "Label9"};  // highest obstacle
    TextBox txthmin{this, "txthmin"};
    Label Label10{this, "Label10"};  // barometer error
    TextBox txtci{this, "txtci"};
    Label Label11{this, "Label11"};  // radiation coefficient
    TextBox txttabesh{this, "txttabesh"};
    Label Label12{this, "Label12"};  // station type
    ComboBox Combo1{this, "Combo1"};
    Label Label13{this, "Label13"};  // evaporation instrument
    ComboBox Combo2{this, "Combo2"};

    // ---- the pressure instrument ----
    Frame Frame3{this, "Frame3"};
    OptionButton OptPsang{this, "OptPsang"};
    OptionButton OptPnegar{this, "OptPnegar"};
    TextBox txtPsang{this, "txtPsang"};
    TextBox txtPnegar{this, "txtPnegar"};

    // ---- the observers ----
    Frame Frame2{this, "Frame2"};
    TextBox Text5{this, "Text5"};
    TextBox Text9{this, "Text9"};
    TextBox Text6{this, "Text6"};
    TextBox Text10{this, "Text10"};
    TextBox Text7{this, "Text7"};
    TextBox Text11{this, "Text11"};
    TextBox Text8{this, "Text8"};
    TextBox Text12{this, "Text12"};

    // ---- the limits grid: per element, absolute minimum, minimum, maximum, absolute maximum ----
    Frame Frame1{this, "Frame1"};
    Label Label14{this, "Label14"};  // column heading
    Label Label15{this, "Label15"};  // T Dry
    TextBox txtminm1{this, "txtminm1"}, txtmin1{this, "txtmin1"}, txtmax1{this, "txtmax1"},
        txtmaxm1{this, "txtmaxm1"};
    Label Label16{this, "Label16"};  // T Wet
    TextBox txtminm2{this, "txtminm2"}, txtmin2{this, "txtmin2"}, txtmax2{this, "txtmax2"},
        txtmaxm2{this, "txtmaxm2"};
    Label Label17{this, "Label17"};  // Rain
    TextBox txtminm3{this, "txtminm3"}, txtmin3{this, "txtmin3"}, txtmax3{this, "txtmax3"},
        txtmaxm3{this, "txtmaxm3"};
    Label Label18{this, "Label18"};  // Pressure
    TextBox txtminm4{this, "txtminm4"}, txtmin4{this, "txtmin4"}, txtmax4{this, "txtmax4"},
        txtmaxm4{this, "txtmaxm4"};
    Label Label19{this, "Label19"};  // T Earth 5 cm
    Label Label24{this, "Label24"};
    TextBox txtminm5{this, "txtminm5"}, txtmin5{this, "txtmin5"}, txtmax5{this, "txtmax5"},
        txtmaxm5{this, "txtmaxm5"};
    Label Label20{this, "Label20"};  // T Earth 10-30 cm
    Label Label25{this, "Label25"};
    TextBox txtminm6{this, "txtminm6"}, txtmin6{this, "txtmin6"}, txtmax6{this, "txtmax6"},
        txtmaxm6{this, "txtmaxm6"};
    Label Label21{this, "Label21"};  // T Earth 30-100 cm
    Label Label26{this, "Label26"};
    TextBox txtminm7{this, "txtminm7"}, txtmin7{this, "txtmin7"}, txtmax7{this, "txtmax7"},
        txtmaxm7{this, "txtmaxm7"};
    Label Label22{this, "Label22"};  // wind
    TextBox txtminm8{this, "txtminm8"}, txtmin8{this, "txtmin8"}, txtmax8{this, "txtmax8"},
        txtmaxm8{this, "txtmaxm8"};
    Label Label23{this, "Label23"};  // Avepora
    TextBox txtminm9{this, "txtminm9"}, txtmin9{this, "txtmin9"}, txtmax9{this, "txtmax9"},
        txtmaxm9{this, "txtmaxm9"};

    // ---- the record id, shown for a moment on request ----
    Label Label30{this, "Label30"};
    TextBox Text21{this, "Text21"};

    Timer Timer1{this, "Timer1"};
    // Copy of the main window's screen-size text, for the placement.
    TextBox TxtResolution{this, "TxtResolution"};

    // ---- the File panel (created last: it opens over the picture and the lists) ----
    Frame Frame4{this, "Frame4"};
    Label search{this, "search"};
    Line Line1{this, "Line1"};
    Label back{this, "back"};
    Label nextt{this, "nextt"};
    Line Line2{this, "Line2"};
    Label firstt{this, "firstt"};
    Label LASTt{this, "LASTt"};
    Line Line3{this, "Line3"};
    Label nnew{this, "nnew"};
    Label savee{this, "savee"};
    Line Line4{this, "Line4"};
    Label Closee{this, "Closee"};

    // ---- limit boxes by element ----
    TextBox& absoluteMaximumBox(words::Element element);  // txtmaxmK
    TextBox& maximumBox(words::Element element);          // txtmaxK
    TextBox& minimumBox(words::Element element);          // txtminK
    TextBox& absoluteMinimumBox(words::Element element);  // txtminmK

    // The fifty boxes of the Enter chain, in order.
    std::vector<TextBox*> enterChain();
    // The eleven command labels that light up under the mouse.
    std::vector<Label*> commandLabels();

    // ---- handlers ----
    void Form_Load();
    void Form_Unload(int& cancel);
    void Form_MouseMove();
    void Label45_Click();  // File
    void firstt_Click();
    void LASTt_Click();
    void nextt_Click();
    void back_Click();
    void search_Click();
    void nnew_Click();
    void savee_Click();
    void EDITT_Click();
    void UPDATE_Click();
    void Closee_Click();
    void OptPsang_Click();
    void OptPnegar_Click();
    void txttabesh_DblClick();
    void Timer1_Timer();
    void Image1_MouseMove();
    void commandLabel_MouseMove(Label& lit);
    void chain_KeyDown(TextBox& box, int& keyCode);

    // True while a new or edited station is not stored yet (Adding, Editing): the main
    // window must not move the store then, or the typing would land in another row.
    bool holdsUnstoredStation() const { return holdingUnstored_; }
    // Why no report may be composed or stored for the current station ("" when one may):
    // its database damaged, not open or without the station's record. The notice names
    // the file to restore. The settings read at the start are the run's: a part of the file
    // the disk does not read since refuses nothing.
    std::string stationRefusal();
    // Whether that refusal is the disk's: a part of the station's file (or of the pointer to it)
    // that it does not read.
    bool stationUnreadByDisk();

private:
    // The station's file as it is on disk; without the pointer to it, the pointer's.
    std::string stationFile();
    // The station's name and codes, the boxes the program reads as numbers and the observer
    // names as the store may keep them; false (after telling the observer and focusing the
    // box) when one cannot be stored. editedOnly: only the boxes typed in since the record
    // was shown, which is all a move or a close stores.
    bool acceptableStation(bool editedOnly = false);
    // The boxes the program reads as numbers, each with its name for the observer.
    std::vector<std::pair<TextBox*, std::string>> numberBoxes();
    bool holdingUnstored_ = false;
    // The record's boxes that New opens and Save locks.
    std::vector<Control*> recordBoxes();
    void setLocked(Control& c, bool locked);
    void showError(const std::exception& e);
    // Set while the options are made to show the stored pair: their clicks write nothing then.
    bool showingStoredPair_ = false;
};

}  // namespace shell
