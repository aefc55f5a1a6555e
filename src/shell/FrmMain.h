#pragma once
// The main window: the store of where everything lives (drive root, station pointer,
// database paths, colour, province, past-hours record) and the program's commands.
#include <string>
#include <vector>

#include "platform/binding/DataControl.h"
#include "platform/forms/App.h"
#include "platform/forms/Form.h"
#include "shell/FrmEntezar.h"

namespace shell {

using namespace platform::forms;
using platform::binding::DataControl;

class FrmMain : public Form {
public:
    explicit FrmMain(App& app);

    // ---- public members read by other windows ----
    // Drive root of the program (ends with a separator).
    std::string Drive;
    // What the wait window opens next.
    WaitTarget frm = WaitTarget::None;

    // ---- visible parts ----
    Shape Shape8{this, "Shape8"};
    Label LabColor{this, "LabColor"};
    CommandButton Command12{this, "Command12"};
    Frame Frame3{this, "Frame3"};
    Label Label7{this, "Label7"};
    Label Label30{this, "Label30"};
    Label Label31{this, "Label31"};
    Label Label32{this, "Label32"};
    Label Label33{this, "Label33"};
    Label Label8{this, "Label8"};
    Label LabName{this, "LabName"};
    Shape Shape1{this, "Shape1"};
    Shape Shape2{this, "Shape2"};
    Shape Shape3{this, "Shape3"};
    Shape Shape4{this, "Shape4"};
    Shape Shape5{this, "Shape5"};
    Shape Shape6{this, "Shape6"};
    CommandButton Command10{this, "Command10"};
    CommandButton Command4{this, "Command4"};
    CommandButton Command1{this, "Command1"};
    CommandButton Command2{this, "Command2"};
    CommandButton Command9{this, "Command9"};
    CommandButton CmdEnd{this, "CmdEnd"};
    Label LabOstan{this, "LabOstan"};
    ComboBox ComboOstan{this, "ComboOstan"};
    Label Label39{this, "Label39"};
    Label Label43{this, "Label43"};
    Label Label34{this, "Label34"};

    // ---- the database-path panel ----
    Frame Frame1{this, "Frame1"};
    Label Label9{this, "Label9"};
    Frame Frame2{this, "Frame2"};
    OptionButton Option1{this, "Option1"};
    Label Label35{this, "Label35"};
    TextBox txtpathnamebank1{this, "txtpathnamebank1"};
    Label Label1{this, "Label1"};
    CommandButton cmdOpen{this, "cmdOpen"};

    // ---- hidden store boxes ----
    TextBox Text1{this, "Text1"};  // station pointer (field ID)
    TextBox TxtBackColor{this, "TxtBackColor"};
    TextBox txtpathnamebank2{this, "txtpathnamebank2"};
    TextBox TxtResolution{this, "TxtResolution"};
    TextBox TxtResolutionNew{this, "TxtResolutionNew"};

    // Past-hours record: bound boxes ...
    TextBox txt00TB{this, "txt00TB"}, txt03TB{this, "txt03TB"}, txt06TB{this, "txt06TB"},
        txt09TB{this, "txt09TB"}, txt12TB{this, "txt12TB"}, txt15TB{this, "txt15TB"},
        txt18TB{this, "txt18TB"}, txt21TB{this, "txt21TB"};
    TextBox txtrain00b{this, "txtrain00b"}, txtrain03b{this, "txtrain03b"}, txtrain06b{this, "txtrain06b"},
        txtrain09b{this, "txtrain09b"}, txtrain12b{this, "txtrain12b"}, txtrain15b{this, "txtrain15b"},
        txtrain18b{this, "txtrain18b"}, txtrain21b{this, "txtrain21b"};
    TextBox txtp00qfeb{this, "txtp00qfeb"}, txtp03qfeb{this, "txtp03qfeb"}, txtp06qfeb{this, "txtp06qfeb"},
        txtp09qfeb{this, "txtp09qfeb"}, txtp12qfeb{this, "txtp12qfeb"}, txtp15qfeb{this, "txtp15qfeb"},
        txtp18qfeb{this, "txtp18qfeb"}, txtp21qfeb{this, "txtp21qfeb"};
    TextBox txtutcpastb{this, "txtutcpastb"};
    // ... and their working copies.
    TextBox txt00T{this, "txt00T"}, txt03T{this, "txt03T"}, txt06T{this, "txt06T"}, txt09T{this, "txt09T"},
        txt12T{this, "txt12T"}, txt15T{this, "txt15T"}, txt18T{this, "txt18T"}, txt21T{this, "txt21T"};
    TextBox txtrain00{this, "txtrain00"}, txtrain03{this, "txtrain03"}, txtrain06{this, "txtrain06"},
        txtrain09{this, "txtrain09"}, txtrain12{this, "txtrain12"}, txtrain15{this, "txtrain15"},
        txtrain18{this, "txtrain18"}, txtrain21{this, "txtrain21"};
    TextBox txtp00qfe{this, "txtp00qfe"}, txtp03qfe{this, "txtp03qfe"}, txtp06qfe{this, "txtp06qfe"},
        txtp09qfe{this, "txtp09qfe"}, txtp12qfe{this, "txtp12qfe"}, txtp15qfe{this, "txtp15qfe"},
        txtp18qfe{this, "txtp18qfe"}, txtp21qfe{this, "txtp21qfe"};
    TextBox txtutcpast{this, "txtutcpast"};

    // ---- timers ----
    Timer Timer1{this, "Timer1"};  // moving title
    Timer Timer2{this, "Timer2"};  // blinking title

    // ---- bound data sources ----
    DataControl DataSelectOstan{this, "DataSelectOstan"};
    DataControl DataColor{this, "DataColor"};
    DataControl PathNameBank{this, "PathNameBank"};
    DataControl PAST{this, "PAST"};
    DataControl ID{this, "ID"};

    // The past-hours record's boxes are reached through shell/PastHours.h.

    // The drive root of the running program; the one place that sets Drive.
    const std::string& drive();
    // ProgramFolder: drive() followed by the trimmed caption of LabName.
    std::string programFolder();
    // A database named by table ID (its path below the drive root, as txtpathnamebank1 and 2
    // hold it); "" when ID gave none (it could not be read): no file is opened in its place.
    std::string storedDatabase(const std::string& pathBelowDrive);

    // ---- handlers ----
    void Form_Load();
    void Form_Activate();
    void Form_MouseMove();
    void Form_Unload(int& cancel);
    void Command2_Click();
    void Command10_Click();
    void Label34_DblClick();
    void Label34_MouseMove();
    void cmdOpen_Click();
    void Command4_Click();
    void Command9_Click();
    void Label43_Click();
    void Command1_Click();
    void ComboOstan_Click();
    void LabColor_Click();
    void Command12_Click();
    void CmdEnd_Click();
    void Text1_Change();
    void Timer1_Timer();
    // The title moves 1000 twips a second, in steps an eye follows, only while the window shows,
    // to and fro inside its frame: it is read whole at every step.
    static constexpr int kTitleTickMs = 30;
    static constexpr int kTitleStep = 30;
    // The title label's room inside the frame, clear of its border.
    static constexpr int kTitleInset = 60;
    void Timer2_Timer();
    // Lights the hover frame of a command and greys the others (null: all grey).
    void lightShape(Shape* lit);

private:
    // Steps 5.1 to 5.4 of an activation: the station store on the pointer's row.
    // showMessages: the activation reports missing rows, a mouse movement does not.
    // Returns false when the pointer is empty or 0.
    bool moveStationToPointer(bool showMessages);
    void setDatabaseNames();
    int titleStep_ = kTitleStep;  // the title's way: to the right, or back to the left
};

}  // namespace shell
