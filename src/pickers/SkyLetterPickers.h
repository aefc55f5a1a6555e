#pragma once
// The sky-state letter pickers: FrmBCO (b, bc, c, o), FrmBCOY (by, bcy, cy, oy), both with a
// keyboard box, and FrmBCOBCOY with all eight letters and no keyboard box. A pick writes the
// letter's picture and text into the field the picker mode names, and closes the picker.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace pickers {

using namespace platform::forms;

class SkyLetterWindow : public Form {
public:
    Label Label1{this, "Label1"};  // letter name
    Label Lab1{this, "Lab1"};      // description
    TextBox Text1{this, "Text1"};  // keyboard box (none in the picker of both sets)

    // The picture of a letter (0..7, see SkyLetters.h); only this window's letters exist.
    PictureBox& letter(int l) const { return *pictures_.at(l); }
    bool has(int l) const { return pictures_.at(l) != nullptr; }
    // Ruled out by the total cloud for the field the picker fills: shown greyed, and a click or
    // key on it tells why instead of picking.
    bool refused(int l) const { return refused_.at(l); }

    void Form_Load();
    void Form_Deactivate();
    void letter_Click(int l);
    void letter_MouseMove(int l);
    void Text1_KeyUp(int keyCode, int shift);
    // Esc closes the window without a pick.
    void Form_KeyDown(int& keyCode, int shift);

protected:
    enum class Set { Plain, Dry, Both };
    SkyLetterWindow(App& app, const char* name, Set set);

private:
    // The letters the total cloud leaves for the field of the picker mode, as they stand now.
    void limitLetters();
    void pick(int l);
    void refuse(int l);
    Set set_;
    std::array<bool, 8> refused_{};
    std::string refusals_[8];
    std::array<std::unique_ptr<PictureBox>, 8> pictures_;
    std::vector<std::unique_ptr<Line>> lines_;
};

class FrmBCO : public SkyLetterWindow {
public:
    explicit FrmBCO(App& app) : SkyLetterWindow(app, "FrmBCO", Set::Plain) {}
};

class FrmBCOY : public SkyLetterWindow {
public:
    explicit FrmBCOY(App& app) : SkyLetterWindow(app, "FrmBCOY", Set::Dry) {}
};

class FrmBCOBCOY : public SkyLetterWindow {
public:
    explicit FrmBCOBCOY(App& app) : SkyLetterWindow(app, "FrmBCOBCOY", Set::Both) {}
};

}  // namespace pickers
