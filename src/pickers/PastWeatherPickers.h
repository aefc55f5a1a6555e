#pragma once
// The past-weather pickers: W1 (Frmgozashteh1) and W2 (FrmGozashteh2), the ten symbols of
// code figures 0 to 9 in two rows. A pick writes the entry window's picture, the record's box
// of its own window, the member and the group 7wwW1W2; W2 may not exceed W1.
#include <array>
#include <memory>
#include <string>

#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace pickers {

using namespace platform::forms;

// The members behind the group 7wwW1W2; forgotten when a new observation starts.
struct PastWeatherMembers {
    std::string ww1;  // W1 digit of the last W1 pick
    std::string ww2;  // W2 digit of the last W2 pick
};

class PastWeatherWindow : public Form {
public:
    static PastWeatherMembers& members(App& app) { return app.module<PastWeatherMembers>(); }

    Label LabTitle{this, "LabTitle"};          // which of W1 and W2 is being chosen
    Label Label1{this, "Label1"};              // code label
    Label Lab1{this, "Lab1"};                  // description
    CommandButton Command1{this, "Command1"};  // Cancel
    PictureBox& w(int code) const { return *pictures_.at(code); }
    // Label11 "0", Label2 "1" .. Label10 "9".
    Label& digit(int code) const { return *digits_.at(code); }

    static constexpr int kLeft = 240, kColumn = 960, kTop = 720, kRow = 1140;
    static constexpr int kWidth = kLeft * 2 + kColumn * 5 - 60, kHeight = kTop + 2 * kRow + 840;

    void w_Click(int code);
    void w_MouseMove(int code);
    void Command1_Click();
    void Form_Deactivate();

protected:
    PastWeatherWindow(App& app, const char* name, bool second);

private:
    bool second_;
    std::array<std::unique_ptr<PictureBox>, 10> pictures_;
    std::array<std::unique_ptr<Label>, 10> digits_;
    std::vector<std::unique_ptr<Line>> grid_;
};

class Frmgozashteh1 : public PastWeatherWindow {
public:
    explicit Frmgozashteh1(App& app) : PastWeatherWindow(app, "Frmgozashteh1", false) {}
};

class FrmGozashteh2 : public PastWeatherWindow {
public:
    explicit FrmGozashteh2(App& app) : PastWeatherWindow(app, "FrmGozashteh2", true) {}
};

}  // namespace pickers
