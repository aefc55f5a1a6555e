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
    static constexpr int kKeyGraceMs = keys::kAnswerGraceMs;

    // After a refusal that leaves the refused text selected in its box: the figures the
    // observer types on the message go into that box, over the text, instead of being lost
    // in the message; Enter, Esc and Space still answer it. Any showing of the dialog that
    // activates it again ends this.
    void passTypingToTheBox() { setPassesTyping(true); }

    // Width of the Ok button in the ordinary layout and in the resolution question.
    static constexpr int kOkWide = 1875;
    static constexpr int kOkNarrow = 735;

private:
    std::int64_t openedAt_ = 0;  // the host's steady clock when the dialog was last shown
};

// The caller protocol in one step: the caption, then a modeless or modal show.
void ShowMessage(App& app, const std::string& text, bool modal = false);

}  // namespace shell
