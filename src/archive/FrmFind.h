#pragma once
// The date search window: a date in either calendar (or from the date picker) and an hour
// become the search key YYMMDDTT of an observation.
#include <string>

#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace archive {

using namespace platform::forms;

class FrmFind : public Form {
public:
    explicit FrmFind(App& app);

    // Shows the window modally (loaded afresh from the clock) and returns its key; "" when
    // the window was closed without pressing "Find".
    static std::string getstring(App& app);

    Frame Frame13{this, "Frame13"};
    Label Label1{this, "Label1"};  // "Year"
    Label Label2{this, "Label2"};  // "Mount"
    Label Label3{this, "Label3"};  // "Day"
    Label Label4{this, "Label4"};  // "Hour"
    TextBox TXTYEARmi{this, "TXTYEARmi"};
    ComboBox ComMI{this, "ComMI"};
    TextBox TXTDAYmi{this, "TXTDAYmi"};
    TextBox txttime{this, "txttime"};
    TextBox TXTDAYWEEK{this, "TXTDAYWEEK"};
    Frame Frame14{this, "Frame14"};
    Label Label5{this, "Label5"};  // year
    Label Label6{this, "Label6"};  // month
    Label Label7{this, "Label7"};  // day
    TextBox TXTYEARsh{this, "TXTYEARsh"};
    ComboBox ComSH{this, "ComSH"};
    TextBox TXTDAYsh{this, "TXTDAYsh"};
    CommandButton CmdFind{this, "CmdFind"};
    Label Label8{this, "Label8"};  // "YYMMDDTT"
    TextBox Txtfind{this, "Txtfind"};
    DatePicker DTPicker1{this, "DTPicker1"};

    void Form_Load();
    void gregorianRefresh();
    void solarRefresh();
    void DTPicker1_Change();
    void txttime_KeyUp();
    void CmdFind_Click();

    // True once "Find" was pressed.
    bool found() const { return found_; }

private:
    // F1 to F3, and F4 when `weekday` is set.
    void finish(bool weekday);
    // A one-character day or hour with its leading "0".
    static std::string padded(const std::string& box);
    void padBox(TextBox& box);
    bool found_ = false;
};

// The weekday name ("Monday") of a Gregorian date; "" for a date that does not exist.
std::string weekdayName(int year, int month, int day);

}  // namespace archive
