#pragma once
// Texts of the past-weather pickers, exactly as the observer sees them.
#include <array>

namespace pickers::msg {

// The headings of the two windows.
inline constexpr const char* kTitleW1 = "هواي گذشته  W1";
inline constexpr const char* kTitleW2 = "هواي گذشته  W2";

inline constexpr const char* kW2AboveW1 = " از نظر اهميت مورد انتخاب شده از انتخاب اول بالاتر ميباشد  ";

// Descriptions of W 0 to 9.
inline constexpr std::array<const char*, 10> kPastWeather{{
    "نيم ئيا كمتر از نيمي از آسمان ابري بود - صفر تا سه هشتم - ",
    "گاهي كمتر از نيم و زماني بيش از نيمي از آسمان ابري  - چهار تا پنج هشتم - بوده است  ",
    "بيش از نيمي از آسمان ابري -شش تا هشت هشتم - آسمان ابري بوده است  ",
    "طوفان گرد وخاك  - طوفان شن - كولاك برف  ",
    "مه ويا هيز غليظ - ديد بايستي از هزار متر كمتر بوده باشد - ",
    "دريزل  ( باران ريزه ) ",
    "     باران      ",
    "برف و يا برف وباران مخلوط    ",
    "      رگبار       ",
    "   رعد وبرق با ويا بئون بارندگي    ",
}};

}  // namespace pickers::msg
