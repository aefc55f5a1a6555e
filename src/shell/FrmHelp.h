#pragma once
// The help window: the observer's guide to the program.
#include <string>

#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace shell {

using namespace platform::forms;

class FrmHelp : public Form {
public:
    explicit FrmHelp(App& app);

    Label Label1{this, "Label1"};
    TextBox Text1{this, "Text1"};
    Shape Shape1{this, "Shape1"};
    CommandButton Command1{this, "Command1"};

    void Command1_Click();
    void Command1_MouseMove();
    void Form_MouseMove();
};

// The guide's title line and text (CR LF between paragraphs).
const std::string& helpTitle();
const std::string& helpText();

}  // namespace shell
