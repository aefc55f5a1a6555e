#pragma once
// The frame of a borderless picker window, set once in its constructor, and its place
// among the windows.
#include <string>

#include "platform/forms/App.h"
#include "platform/forms/Form.h"
#include "shell/FrmERR.h"

namespace pickers {

struct PickerFrame {
    std::string caption;  // the observer's name for the window
    platform::forms::Color back;
    int width, height;     // twips
    bool centered = true;  // in the middle of the screen when first shown, until placed
};

// No border, the caption, the colour, the size and the first place.
inline void frameBorderless(platform::forms::Form& f, const PickerFrame& p) {
    f.setBorderStyle(platform::forms::BorderStyle::None);
    f.setCaption(p.caption);
    f.setBackColor(p.back);
    f.setCentered(p.centered);
    f.move(0, 0, p.width, p.height);
}

// The program's message dialog is up: a picker that keeps itself in front gives way to it,
// so that no notice is ever hidden under a picker.
inline bool noticeShown(const platform::forms::App& app) {
    const auto* err = app.peek<shell::FrmERR>();
    return err && err->visible();
}

}  // namespace pickers
