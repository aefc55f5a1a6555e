#pragma once
// The bulletin copy window: each copy button puts one bulletin file on the clipboard and
// shows it, with a line saying which bulletin the clipboard holds.
#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace archive {

using namespace platform::forms;

class FrmPol : public Form {
public:
    explicit FrmPol(App& app);

    CommandButton Command4{this, "Command4"};  // "Copy SPECI"
    CommandButton Command3{this, "Command3"};  // "Copy Synop"
    CommandButton Command2{this, "Command2"};  // "Copy Metar"
    CommandButton Command1{this, "Command1"};  // "Back"
    TextBox Text{this, "Text"};                // the text of the bulletin file last read, shown
    TextBox TxtResolution{this, "TxtResolution"};
    Label LabCopied{this, "LabCopied"};  // which bulletin is on the clipboard

    void Form_Load();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command1_Click();

    static constexpr int kWidth = 9000, kHeight = 3900;

private:
    void copyBulletin(const char* suffix, const char* name);
};

}  // namespace archive
