#pragma once
// Past weather W1 and W2 (digits 0 to 9): the W2 <= W1 rule and the group 7wwW1W2 that a pick
// leaves in the coded-group store.
#include <string>

namespace pickers {

// The observation as a pick finds it.
struct PastWeatherState {
    std::string ww;  // the accepted SYNOP present weather, two digits or empty
    std::string W1;  // W1 member (the last W1 pick of this observation)
    std::string W2;  // the record's W2 box
};

struct PastWeatherPlan {
    bool refused = false;     // W2 above W1: nothing is written
    bool withdrawW2 = false;  // a new W1 below the chosen W2: W2 must be chosen again
    std::string group;        // 7wwW1W2, five blanks when nothing is picked
};

// A pick of code in the W1 window (second false) or the W2 window.
PastWeatherPlan planPastWeather(bool second, int code, const PastWeatherState& now);
std::string pastWeatherPicture(int code);

}  // namespace pickers
