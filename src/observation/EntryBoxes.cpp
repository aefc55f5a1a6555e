#include "observation/EntryBoxes.h"

#include "shell/FrmERR.h"

namespace observation::entry {

namespace mb = platform::forms::mb;

void Refuse(platform::forms::App& app, platform::forms::TextControl& box, const std::string& message) {
    shell::FrmERR& err = app.form<shell::FrmERR>();
    err.Label1.setCaption(message);
    box.setText("");
    box.setFocus();
    err.show(false);
}

bool Confirmed(platform::forms::App& app, const std::string& question) {
    return app.msgBox(question, mb::YesNo | mb::Question, std::string()) != mb::No;
}

void WriteWhole(platform::forms::TextControl& box, const std::string& text) {
    const int limit = box.maxLength();
    box.setMaxLength(0);
    box.setText(text);
    box.setMaxLength(limit);
}

void DropTrailingPoint(platform::forms::TextControl& box) {
    const std::string& t = box.text();
    if (t.size() >= 2 && t.back() == '.' && t[t.size() - 2] >= '0' && t[t.size() - 2] <= '9')
        box.setText(t.substr(0, t.size() - 1));
}

void Arrived(platform::forms::TextControl& box) { box.setBackColor(kFocused); }

}  // namespace observation::entry
