#pragma once
// The pressure tendency picker: the nine symbols of the characteristic a, those that suit
// the 3-hour change of station pressure marked green. A click on a symbol or its digit
// typed picks a, writes a and the amount ppp into the entry window and closes the picker.
#include <array>

#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace pickers {

using namespace platform::forms;

class FrmNTF : public Form {
public:
    explicit FrmNTF(App& app);

    // How the barometer boxes open it: the tendency box gets the focus, then the picker
    // shows without waiting and without an owner.
    static void openFromEntryWindow(App& app);

    Image NTF0{this, "NTF0"}, NTF1{this, "NTF1"}, NTF2{this, "NTF2"}, NTF3{this, "NTF3"}, NTF4{this, "NTF4"},
        NTF5{this, "NTF5"}, NTF6{this, "NTF6"}, NTF7{this, "NTF7"}, NTF8{this, "NTF8"};
    // Label k marks a = k - 1.
    Label Label1{this, "Label1"}, Label2{this, "Label2"}, Label3{this, "Label3"}, Label4{this, "Label4"},
        Label5{this, "Label5"}, Label6{this, "Label6"}, Label7{this, "Label7"}, Label8{this, "Label8"},
        Label9{this, "Label9"};
    ControlArray<Line> Line1{this, "Line1"};  // the grid
    TextBox Text1{this, "Text1"};             // key box, behind Cancel
    CommandButton Command1{this, "Command1"};

    Image& picture(int a) const { return *pictures_[a]; }
    Label& label(int a) const { return *labels_[a]; }
    bool marked(int a) const { return !label(a).transparent(); }

    void Form_Load();
    void Form_Deactivate();
    void Command1_Click();
    void Text1_KeyUp(int keyCode, int shift);
    // Writes a and the amount into the entry window, closes the picker and leaves the
    // focus in the amount box. From the key box, the box is emptied before the close.
    void PickCharacteristic(int a, bool fromKeyBox = false);

private:
    std::array<Image*, 9> pictures_;
    std::array<Label*, 9> labels_;
};

}  // namespace pickers
