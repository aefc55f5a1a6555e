#pragma once
// The station picker: a small modal window listing the station names of the province the
// main window holds; the station search asks it for one name.
#include <string>

#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace shell {

using namespace platform::forms;

// The last name picked in this run; it outlives the picker's unload.
struct SelectStationState {
    std::string LastStation;
};

class FrmSelectStation : public Form {
public:
    explicit FrmSelectStation(App& app);

    ComboBox Combo1{this, "Combo1"};
    TextBox Txtfind{this, "Txtfind"};

    // Shows the picker modally and returns the picked name exactly as the catalogue holds
    // it (a leading blank included); the empty text when the window was closed without a
    // pick. The window is unloaded afterwards.
    std::string getstring();

    // Adds a name to the list at its place: ascending order, letter case ignored.
    void addSorted(const std::string& name);

    void Form_Load();
    void Form_Activate();
    void Combo1_Click();

private:
    bool picked_ = false;
    bool filled_ = false;  // the list is filled once per load, however often it is activated
};

}  // namespace shell
