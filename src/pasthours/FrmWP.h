#pragma once
// The past-hours editor: the single record of table Past in 25 bound boxes.
#include <functional>
#include <string>

#include "platform/binding/DataControl.h"
#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace pasthours {

using namespace platform::forms;
using platform::binding::DataControl;

class FrmWP : public Form {
public:
    explicit FrmWP(App& app);

    // Caption lines: element name (index 1..24, one per value box) and hour or period.
    ControlArray<Label> LabElement{this, "LabElement"};
    ControlArray<Label> LabHour{this, "LabHour"};
    Label LabUTC{this, "LabUTC"};

    // Temperature row (00 .. 21 UTC).
    TextBox Text1{this, "Text1"}, Text2{this, "Text2"}, Text3{this, "Text3"}, Text4{this, "Text4"},
        Text5{this, "Text5"}, Text6{this, "Text6"}, Text7{this, "Text7"}, Text8{this, "Text8"};
    // Rainfall row.
    TextBox Text9{this, "Text9"}, Text10{this, "Text10"}, Text11{this, "Text11"}, Text12{this, "Text12"},
        Text13{this, "Text13"}, Text14{this, "Text14"}, Text15{this, "Text15"}, Text16{this, "Text16"};
    // Pressure row.
    TextBox Text17{this, "Text17"}, Text18{this, "Text18"}, Text19{this, "Text19"}, Text20{this, "Text20"},
        Text21{this, "Text21"}, Text22{this, "Text22"}, Text23{this, "Text23"}, Text24{this, "Text24"};
    // The hour of the last synoptic report.
    TextBox Text25{this, "Text25"};
    // Scratch box: the text of the value box entered last.
    TextBox Txt{this, "Txt"};
    CommandButton Command1{this, "Command1"};  // "Save Exit"
    DataControl Data1{this, "Data1"};

    // The value box k (1..24) or the hour box (25).
    TextBox& box(int k);
    // The field each box is bound to, in box order 1..25.
    static const char* const kFields[25];

    void Form_Load();
    void Form_Unload(int& cancel);
    // "Save Exit".
    void Command1_Click();
    void Command1_GotFocus();
    // The hour box.
    void Text25_Change();
    void Text25_GotFocus();
    void Text25_LostFocus();
    // The handlers of value box k (1..24), alike but for their row.
    void valueBoxChange(int k);
    void valueBoxGotFocus(int k);
    void valueBoxLostFocus(int k);
    // The Enter chain of box k (1..25).
    void boxKeyDown(int k, int keyCode);

    // On entry: green, the text kept in Txt and shown whole, selected.
    void EnterValueBox(TextBox& b);
    // On leaving: white, and a box left empty gets its entry text back.
    void RestoreValueBox(TextBox& b);

private:
    // (FrmWP_events.cpp)
    void wireEvents();
    // A refusal: the box emptied and focused, the message in the dialog.
    void refuse(TextBox& b, const std::string& message);
    void dialogToFront();
    // Runs a step of a handler; a run-time error is shown in the dialog and ends the step.
    void trap(const std::function<void()>& step);

    TextBox* lastEntered_ = nullptr;  // the value box whose entry text Txt holds
    TextBox* keepEntry_ = nullptr;    // a refused box whose entry text outlives its next entry
    std::string hourEntry_;           // the hour box's text when it gained the focus
    std::string pendingMessage_;      // a refusal made before the editor was on screen
    bool saved_ = false;
};

}  // namespace pasthours
