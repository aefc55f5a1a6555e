#pragma once
// The METAR recent weather chosen on the ww grid: per code what the record shows, whether it
// is a group of its own (REw'w') and which present weather holds the group back.
#include <string>
#include <vector>

#include "observation/PickerMode.h"

namespace pickers {

struct RecentCode {
    enum class Kind { Disabled, Message, DisplayOnly, Group } kind = Kind::Disabled;
    std::string text;  // into the record's recent-weather box
    // What reported now at the station holds the group back: "TS" a thunderstorm, letters of
    // precipitation ("RA", "RASN") that fall now in any group, freezing precipitation ("FZRA")
    // in a freezing group, or a phenomenon ("SA", "BLSN").
    std::vector<std::string> holdBack;
};

const RecentCode& recentCode(int code);

// What a pick writes: the record's text and the group slot (empty: no group reported).
struct RecentPlan {
    bool write = false;  // false: the pick only closes the picker
    std::string record;
    std::string group;
};

// A pick of code (enabled, not the message code) in the picker mode, with the two METAR
// present-weather groups the message sends (the coded-group slots, not the record: a group
// the message leaves out holds nothing back). The composers plan it again at each run.
RecentPlan planRecent(int code, observation::PickerMode pickerMode, const std::string& firstGroup,
                      const std::string& secondGroup);

// The tool tip's title line for the code.
const char* recentTipLine(int code);

}  // namespace pickers
