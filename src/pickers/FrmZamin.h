#pragma once
// The state-of-ground picker: the ten E symbols (ground without snow) above the ten E'
// symbols (ground with snow or ice), chosen by a click or typed into the keyboard box ("7"
// for E = 7, ".3" for E' = 3). A choice writes the entry window's picture, the record's digit,
// the groups 3EsnTgTg and 4E'sss and the members EE1 and SS1.
#include <array>
#include <memory>
#include <string>

#include "pickers/GroundState.h"
#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace pickers {

using namespace platform::forms;

class FrmZamin : public Form {
public:
    explicit FrmZamin(App& app);

    static FrmZaminMembers& members(App& app) { return app.module<FrmZaminMembers>(); }
    // Shows the picker with an empty keyboard box holding the focus.
    static void open(App& app);

    Frame Frame2{this, "Frame2"};              // E
    Frame Frame1{this, "Frame1"};              // E'
    Label Label1{this, "Label1"};              // E caption
    Label Lab1{this, "Lab1"};                  // E description
    Label Label2{this, "Label2"};              // E' caption
    Label Lab2{this, "Lab2"};                  // E' description
    CommandButton Command1{this, "Command1"};  // Cancel
    TextBox Text1{this, "Text1"};              // keyboard box

    PictureBox& e(int digit) const { return *ground_.at(digit); }
    PictureBox& s(int digit) const { return *snow_.at(digit); }

    static constexpr int kWidth = 9840, kHeight = 6300;

    void ChooseGroundState(int digit);
    void ChooseSnowGroundState(int digit);
    void Command1_Click();
    void Form_Deactivate();
    void Text1_KeyUp(int keyCode, int shift);

private:
    void choose(bool snow, int digit);
    void describe(bool snow, int digit);

    std::array<std::unique_ptr<PictureBox>, 10> ground_, snow_;
    std::array<std::unique_ptr<Label>, 20> digits_;
};

}  // namespace pickers
