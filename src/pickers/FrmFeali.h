#pragma once
// The present weather picker: the hundred WMO symbols of ww 00 to 99 in a ten-by-ten grid and
// the METAR vicinity list. The entry window sets its picker mode (FrmKashf.Imag) and shows it
// modeless; a click on a symbol is a pick for the SYNOP ww or the first or second METAR
// present-weather group, checked against the observation (WeatherCodes).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "pickers/WeatherCodes.h"
#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace pickers {

using namespace platform::forms;

// The picker's public members; they outlive the window: app.module<FrmFealiMembers>().
struct FrmFealiMembers {
    // The vicinity the list wrote into the first METAR group; empty once a pick took its
    // place. A picked weather may read the same ("VCFG" of ww 40): only this one is the list's.
    std::string vicinity;
};

class FrmFeali : public Form {
public:
    explicit FrmFeali(App& app);

    static FrmFealiMembers& members(App& app) { return app.module<FrmFealiMembers>(); }
    FrmFealiMembers& members() const { return app().module<FrmFealiMembers>(); }
    std::string& vicinity() const { return members().vicinity; }
    // The visibility the checks use, as the last load or click read it.
    std::string did;

    CommandButton Command1{this, "Command1"};  // Cancel
    ComboBox CmbVC{this, "CmbVC"};             // vicinity
    // P00 .. P99.
    PictureBox& P(int code) const { return *pictures_.at(code); }
    // Label1 .. Label10 over the columns (units digit), Label11 .. Label20 beside the rows.
    Label& heading(int n) const { return *headings_.at(n - 1); }

    // Geometry of the grid, in twips: the whole window fits a screen 600 pixels high.
    static constexpr int kWidth = 10215, kHeight = 8865;
    static constexpr int kLeft = 480, kColumn = 960, kTop = 1020, kRow = 765;

    void Form_Load();
    void Form_Unload();
    void Form_MouseMove();
    void P_Click(int code);
    void P_MouseMove(int code);
    void Command1_Click();
    void CmbVC_Click();

private:
    // Unloads the picker and gives the entry window the focus.
    void close();
    void focusSelf();
    // The code of a pick written for a METAR group, kept for the composers (compose::MetarWeatherPick).
    void keepForComposers(int code);

    std::array<std::unique_ptr<PictureBox>, 100> pictures_;
    std::vector<std::unique_ptr<Label>> headings_;
    std::vector<std::unique_ptr<Line>> grid_;
    std::unique_ptr<Shape> border_;
};

}  // namespace pickers
