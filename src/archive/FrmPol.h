#pragma once
// The bulletin copy window: each copy button puts one bulletin file on the clipboard and
// shows it, with a line saying which bulletin the clipboard holds.
#include <string>
#include <string_view>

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
    // Shown where the disk did not take a bulletin file of this report: which, and what then.
    Label LabUnwritten{this, "LabUnwritten"};

    void Form_Load();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command1_Click();
    // The words of this report's bulletin files the disk did not take (`files`, by name), the
    // window grown to show them above the bulletin.
    void noteUnwritten(const std::string& files);

    static constexpr int kWidth = 9000, kHeight = 3900;
    static constexpr int kNoteRoom = 960;  // what the words of files not written add to its height

private:
    void copyBulletin(const char* suffix, const char* name, const char* file);
    CommandButton& buttonOf(std::string_view file);
};

}  // namespace archive
