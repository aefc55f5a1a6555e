#pragma once
// The message dialog through which the whole program reports; once at start-up it is also
// the question that offers a new display mode.
#include <cstdint>

#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace shell {

using namespace platform::forms;

class FrmERR : public Form {
public:
    explicit FrmERR(App& app);

    Shape Shape1{this, "Shape1"};  // the thin frame along the edge
    Label Label1{this, "Label1"};
    CommandButton Command1{this, "Command1"};
    CommandButton CmdNo{this, "CmdNo"};
    Label Lab_Of{this, "Lab_Of"};
    TextBox TxtResolutionOld{this, "TxtResolutionOld"};
    Label Lab_To{this, "Lab_To"};
    ComboBox Combo1{this, "Combo1"};
    TextBox Text1{this, "Text1"};
    Label LabNotTaken{this, "LabNotTaken"};  // keys were typed on the message

    void Form_Load();
    void Command1_Click();
    void CmdNo_Click();
    void Command1_MouseMove();
    void CmdNo_MouseMove();
    void Form_KeyPress(int& keyAscii);

    // The display-mode question (Ok and No side by side, the sizes under "Of" and "To",
    // No the default) or the ordinary message (one wide Ok, the default).
    void setQuestionLayout(bool question);

    // A key that presses a button is not taken this soon after the dialog opened: it was
    // typed before the observer could read the message (most often the Enter that follows
    // a refused key) and must not close it unread. The same grace as every message box.
    // Other keys typed on it are taken by nothing, never by the box it names: then only an
    // answer after the typing has stopped, or a click, closes it (keys::NoticeKeys).
    static constexpr int kKeyGraceMs = keys::kAnswerGraceMs;

    // The figure over the gap of the message (the header gate's expected hour); it belongs to
    // the message set last and goes with the next one.
    void showFigure(const std::string& figure);
    // The message as the observer reads it: the words, and on a line of its own the note that
    // the keys typed on it were not taken, where it shows one.
    std::string shownText() const;

    // Width of the Ok button in the ordinary layout and in the resolution question.
    static constexpr int kOkWide = 1875;
    static constexpr int kOkNarrow = 735;

private:
    keys::NoticeKeys keys_;  // since the dialog was last shown or given a new message
    void newMessage();
};

// The caller protocol in one step: the caption, then a modeless or modal show.
void ShowMessage(App& app, const std::string& text, bool modal = false);

}  // namespace shell
