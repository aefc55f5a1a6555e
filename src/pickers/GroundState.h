#pragma once
// The state of the ground chosen as E (no snow, digits 0 to 9) or E' (snow or measurable ice
// cover): what a choice writes, and how the picker's keyboard box decides.
#include <string>

namespace pickers {

// The last choice; read by the snow-depth checks and the SYNOP composer, forgotten when a new
// observation starts. Reached by FrmZamin::members(app).
struct FrmZaminMembers {
    std::string EE1;  // E digit; "/" after an E' choice
    std::string SS1;  // E' digit; empty after an E choice
};

// The entry window's values a choice builds its groups from.
struct GroundInputs {
    std::string groundMinimum;  // as typed; exactly "/" when not measured
    std::string sn, tg;         // sign and whole degrees of the ground minimum
    std::string ssss;           // snow depth, empty until the SYNOP composer has run
};

struct GroundChoice {
    std::string EE1, SS1;  // the picker's members
    std::string record;    // the record's state-of-ground digit
    std::string group3;    // 3EsnTgTg
    std::string group4;    // 4E'sss, five blanks when absent
    std::string picture;
};

GroundChoice planGroundState(bool snow, int digit, const GroundInputs& in);
std::string groundPicture(bool snow, int digit);

// What a key released in the keyboard box does with the box's text.
struct GroundKey {
    enum class Action { Wait, Choose, Close } action = Action::Wait;
    bool snow = false;
    int digit = -1;
};

GroundKey decideGroundKey(int keyCode, const std::string& box);

}  // namespace pickers
