#pragma once
// The recent-weather picker: the hundred ww symbols, thirteen of them disabled. A pick while
// the entry window's mode is the recent weather writes the record's text, the entry window's
// picture and the group REw'w' (emptied for a code that reports none or is held back).
#include <array>
#include <memory>
#include <vector>

#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace pickers {

using namespace platform::forms;

class FrmGozashteh : public Form {
public:
    explicit FrmGozashteh(App& app);

    CommandButton Command1{this, "Command1"};  // Cancel
    PictureBox& P(int code) const { return *pictures_.at(code); }

    static constexpr int kWidth = 10515, kHeight = 8775;
    static constexpr int kLeft = 825, kColumn = 960, kTop = 300, kRow = 840;

    void P_Click(int code);
    void P_MouseMove(int code);
    void Command1_Click();
    void Form_Unload();

private:
    std::array<std::unique_ptr<PictureBox>, 100> pictures_;
    std::vector<std::unique_ptr<Label>> digits_;
    std::vector<std::unique_ptr<Line>> grid_;
};

}  // namespace pickers
