#include "pickers/SkyLetters.h"

#include "pickers/messages_bco.h"
#include "platform/text/Text.h"

namespace pickers {

namespace txt = platform::text;

std::string skyLetterName(int letter) {
    static const char* const kNames[] = {"b", "bc", "c", "o", "by", "bcy", "cy", "oy"};
    return kNames[letter];
}

std::string skyLetterText(int letter) { return " " + skyLetterName(letter); }

std::string skyLetterPicture(int letter) { return "SkyLetter_" + skyLetterName(letter); }

std::string skyLetterRefusedPicture(int letter) { return skyLetterPicture(letter) + "_off"; }

std::string skyLetterRefusal(int letter, const std::string& totalCloud, const std::array<bool, 4>& allowed) {
    const int set = letter >= 4 ? 4 : 0;
    std::string left;
    for (int role = 0; role < 4; ++role)
        if (allowed[role]) left += (left.empty() ? "" : msg::kOr) + skyLetterName(set + role);
    return msg::skyLetterRefused(skyLetterName(letter), totalCloud, left);
}

int skyLetterOf(const std::string& recordText) {
    for (int l = 0; l < kSkyLetters; ++l)
        if (skyLetterText(l) == recordText) return l;
    return -1;
}

bool skyLettersFollowCloud(observation::PickerMode mode) {
    using observation::PickerMode;
    return mode != PickerMode::W1 && mode != PickerMode::W2;
}

std::array<bool, 4> skyLettersAllowed(const std::string& totalCloud) {
    if (totalCloud.empty()) return {true, true, true, true};
    const double n = totalCloud == "TR" ? 1 : txt::val(totalCloud);
    if (n < 3) return {true, false, false, false};
    if (n < 6) return {false, true, false, false};
    if (n < 8) return {false, false, true, false};
    if (n == 8) return {false, false, true, true};
    return {true, true, true, true};
}

int skyLetterKey(char c) {
    switch (c) {
        case 'B':
        case 'b':
            return 0;
        case 'C':
        case 'c':
            return 2;
        case 'O':
        case 'o':
            return 3;
        default:
            return -1;
    }
}

}  // namespace pickers
