#pragma once
// The sky-state letters that stand in a weather field where no phenomenon is reported: b, bc,
// c, o and, for dry air, by, bcy, cy, oy. Which field a pick fills, which letters the total
// cloud allows and which key picks which letter.
#include <array>
#include <string>

namespace pickers {

// Letters 0..3 are b, bc, c, o; 4..7 the same with y.
constexpr int kSkyLetters = 8;
std::string skyLetterName(int letter);     // "bcy"
std::string skyLetterText(int letter);     // " bcy", as the record holds it
std::string skyLetterPicture(int letter);  // the picture resource

// Which of b, bc, c, o (and their y twins) the total cloud leaves, whichever field the letter
// is for: one rule in every sky-state picker.
std::array<bool, 4> skyLettersAllowed(const std::string& totalCloud);

// The picture of a letter the total cloud rules out, greyed.
std::string skyLetterRefusedPicture(int letter);

// Why the total cloud rules the letter out, in Persian: the total cloud as typed and the
// letters of the same set that it leaves.
std::string skyLetterRefusal(int letter, const std::string& totalCloud, const std::array<bool, 4>& allowed);

// The letter role (0 b, 2 c, 3 o) a typed character picks, -1 for none.
int skyLetterKey(char c);

}  // namespace pickers
