#pragma once
// The indicator window: iR (precipitation indicator) and iX (station operation indicator)
// chosen from lists of descriptions or typed as digits; both go into the entry window's
// indicator box as one two-digit text. Shown modal; closes once both digits stand.
#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace pickers {

using namespace platform::forms;

class FrmIRIX : public Form {
public:
    explicit FrmIRIX(App& app);

    Shape Shape1{this, "Shape1"};
    Label Label2{this, "Label2"};
    ComboBox Combo1{this, "Combo1"};  // iR descriptions
    TextBox TXTIR{this, "TXTIR"};
    Label Label1{this, "Label1"};
    ComboBox Combo3{this, "Combo3"};  // iX descriptions
    TextBox TXTIX{this, "TXTIX"};
    TextBox TxtResolution{this, "TxtResolution"};

    void Form_Load();
    void Combo1_Click();
    void TXTIR_Change();
    void TXTIR_KeyDown(int& keyCode, int shift);
    void TXTIR_LostFocus();
    void Combo3_Click();
    void Combo3_LostFocus();
    void TXTIX_Change();
    void TXTIX_KeyDown(int& keyCode, int shift);
    void Form_QueryUnload(int& cancel, int unloadMode);

private:
    // The entry window's indicators from both boxes, when both hold their digit.
    void writeIndicators();
    // Closes and hands the focus to the entry window's hour box.
    void close();
};

}  // namespace pickers
