#pragma once
// The sky-state letters that stand in a weather field where no phenomenon is reported: b, bc,
// c, o and, for dry air, by, bcy, cy, oy. Which field a pick fills, which letters the total
// cloud allows and which key picks which letter.
#include <array>
#include <string>

#include "observation/PickerMode.h"

namespace pickers {

// Letters 0..3 are b, bc, c, o; 4..7 the same with y.
constexpr int kSkyLetters = 8;
std::string skyLetterName(int letter);     // "bcy"
std::string skyLetterText(int letter);     // " bcy", as the record holds it
std::string skyLetterPicture(int letter);  // the picture resource

// The letter (0..7) whose record text this is; -1 for none.
int skyLetterOf(const std::string& recordText);

// Which of b, bc, c, o (and their y twins) the total cloud leaves: one rule in every sky-state
// picker, for the fields the total cloud describes (skyLettersFollowCloud).
std::array<bool, 4> skyLettersAllowed(const std::string& totalCloud);
// Whether the total cloud now limits a letter for the field of the picker mode: the present
// weather of the SYNOP and the METAR, and the METAR's recent weather. W1 and W2 tell of the
// hours since the last main observation, whatever the sky is now.
bool skyLettersFollowCloud(observation::PickerMode mode);

// The picture of a letter the total cloud rules out, greyed.
std::string skyLetterRefusedPicture(int letter);

// Why the total cloud rules the letter out, in Persian: the total cloud as typed and the
// letters of the same set that it leaves.
std::string skyLetterRefusal(int letter, const std::string& totalCloud, const std::array<bool, 4>& allowed);

// The letter role (0 b, 2 c, 3 o) a typed character picks, -1 for none.
int skyLetterKey(char c);

}  // namespace pickers
