#pragma once
// Texts of the sky-state letter pickers, exactly as the observer sees them.
#include <array>
#include <string>

namespace pickers::msg {

// b, bc, c, o, by, bcy, cy, oy in the pickers of one set of letters.
inline constexpr std::array<const char*, 8> kSkyLetterDescriptions{{
    "    مقدار كل ابر كمتر از سه هشتم  ميباشد    ",         // b
    "   مقدار كل ابر سه ، چهار و يا پنج هشتم ميباشد    ",   // bc
    "    مقدار كل ابر بيشتر از پنج هشتم ميباشد    ",        // c
    "     يك لايه ابر ضخيم تمام آسمان را پوشانده است    ",  // o
    "   مقدار كل ابر كمتر از سه هشتم  ميباشد     ",         // by
    "    مقدار كل ابر سه ، چهار و يا پنج هشتم ميباشد    ",  // bcy
    "   مقدار كل ابر بيشتر از پنج هشتم ميباشد   ",          // cy
    "    يك لايه ابر ضخيم تمام آسمان را پوشانده است    ",   // oy
}};

// The same letters in the picker of both sets, worded with blanks of its own.
inline constexpr std::array<const char*, 8> kBothSkyLetterDescriptions{{
    "    مقدار كل ابر كمتر از سه هشتم  ميباشد    ",         // b
    "    مقدار كل ابر سه ، چهار و يا پنج هشتم ميباشد    ",  // bc
    "    مقدار كل ابر بيشتر از  پنج هشتم ميباشد    ",       // c
    "     يك لايه ابر ضخيم تمام آسمان را پوشانده است    ",  // o
    "   مقدار كل ابر كمتر از سه هشتم  ميباشد     ",         // by
    "    مقدار كل ابر سه ، چهار و يا پنج هشتم ميباشد    ",  // bcy
    "   مقدار كل ابر بيشتر از  پنج هشتم ميباشد   ",         // cy
    "    يك لايه ابر ضخيم تمام آسمان را پوشانده است    ",   // oy
}};

// A letter the total cloud rules out, with the total cloud as typed and the letters it leaves
// ("c يا o").
inline std::string skyLetterRefused(const std::string& letter, const std::string& totalCloud,
                                    const std::string& allowed) {
    return "حالت آسمان " + letter + " با مقدار كل ابر " + totalCloud + " نمي خواند؛ " + allowed +
           " را انتخاب كنيد";
}
inline constexpr const char* kOr = " يا ";

}  // namespace pickers::msg
