#pragma once
// Texts of the present weather picker, exactly as it shows them (UTF-8): leading and trailing
// blanks belong to them.

#include <string>

namespace pickers::msg {

// Question of a pick that contradicts the cloud types of an overcast sky.
inline constexpr const char* kConfirmKind = "آيا نوع پديده را تائيد مينمائيد ؟";
// The same question asked again at a composer's press, where two picks may be asked about: the
// phenomenon as the METAR writes it, first on a line of its own, then the group it is about. A
// message box draws each line in the direction of its first letters and takes no embedding
// marks: begun with the code (a left-to-right mark before an intensity sign) the line is drawn
// left to right, and the sign stays in front of its letters.
inline std::string confirmKindOf(bool firstGroup, const std::string& metar) {
    return std::string(kConfirmKind) + "\n\u200E" + metar + "  :  " +
           (firstGroup ? "هواي فعلي اول" : "هواي فعلي دوم");
}
// A code without METAR use picked for a METAR group.
inline constexpr const char* kMetarRefusal = "      براي هواي حاضر متار مورد استفاده واقع نميگيردد     ";
// Code 00 for the second METAR group, codes 11 and 13 in the recent-weather mode.
inline constexpr const char* kPastWeatherRefusal =
    "      براي هواي گذشته  متار مورد استفاده واقع نميگيردد     ";
// A vicinity group chosen with a prevailing visibility above 7999 m.
inline constexpr const char* kVicinityNotReported =
    "توجه داشته باشيد که ديد افقي بيش از 8000 ملر مي باشد بنابرابن پديده انتحابي گزارش نميشود";
// Total cloud 0.
inline constexpr const char* kCloudZero = "      مقدار ابر نبايد صفر باشد     ";
// The cloud types do not fit the phenomenon.
inline constexpr const char* kCloudType = "      پديده انتخاب شده با نوع ابر مورد نظر تطابق ندارد     ";
// Haze and dust (05, 06).
inline constexpr const char* kHumidityAbove80 = "      رطوبت نسبي بيشتر از 80% ميباشد       ";
// Mist (10).
inline constexpr const char* kHumidityBelow80 = "      رطوبت نسبي كمتر از 80% ميباشد       ";
// Fog (40 to 49).
inline constexpr const char* kHumidityBelow95 = "      رطوبت نسبي كمتر از 95% ميباشد       ";
// Smoke, haze, dust, sand (04 to 07) for the second METAR group above 5000 m; one wording each.
inline constexpr const char* kAbove5000_04 =
    "           با توجه به اينكه ديد افقي بيش از 5000 متر ميباشد براي هواي حاضر متار مورد استفاده واقع "
    "نميگيردد       ";
inline constexpr const char* kAbove5000_05 =
    "            با توجه به اينكه ديد افقي بيش از 5000 متر ميباشد براي هواي حاضر متار مورد استفاده واقع "
    "نميگيردد      ";
inline constexpr const char* kAbove5000_06 =
    "          با توجه به اينكه ديد افقي بيش از 5000 متر ميباشد براي هواي حاضر متار مورد استفاده واقع "
    "نميگيردد      ";
inline constexpr const char* kAbove5000_07 =
    "         با توجه به اينكه ديد افقي بيش از 5000 متر ميباشد براي هواي حاضر متار مورد استفاده واقع "
    "نميگيردد     ";
// Mist (10) outside 1000 to 9999 m.
inline constexpr const char* kMistVisibility =
    "      ديد افقي كمتر 1000 متر يا بيشتر از 10000 مترميباشد     ";
// Shallow fog (11, 12), duststorms (30 to 35).
inline constexpr const char* kAbove999 = "      ديد افقي بيشتر از 1000 متر ميباشد     ";
// Squall (18).
inline constexpr const char* kSquallWind = "        سرعت باد كمتر از 8 متر بر ثانيه  ميباشد        ";
// Duststorms (30, 32 to 35); 31 has one blank fewer in front.
inline constexpr const char* kStormWind = "        سرعت باد كمتر از 30 گره  ميباشد        ";
inline constexpr const char* kStormWind31 = "       سرعت باد كمتر از 30 گره  ميباشد        ";
// Fog with the sky visible, total cloud 9.
inline constexpr const char* kCloudNotNine = "      مقدار ابر نبايد نه باشد     ";
// Fog with the sky invisible, total cloud not 9.
inline constexpr const char* kCloudNine = "      مقدار ابر بايد نه باشد     ";
// Fog (40 to 49) at 1000 m or more; each code puts its own blanks around it.
inline constexpr const char* kFogVisibilityWords = "ديد افقي مساوي ويابيشتر از 1000 متر ميباشد";
// Drizzle (52, 53, 54 and 55, 57).
inline constexpr const char* kDrizzleVisibility52 = "      ديد افقي بايد كمتر از  4000  متر ميباشد     ";
inline constexpr const char* kDrizzleVisibility53 = "      ديد افقي بايد كمتر از 4000  متر ميباشد     ";
inline constexpr const char* kBelow1000 = "      ديد افقي بايد كمتر از 1000 متر ميباشد     ";
inline constexpr const char* kDrizzleVisibility57 =
    "      ديد افقي بايد كمتر از 4000 متر و يا 4000 متر باشد     ";
// Snow (72, 73; 74 and 75; 74 after Yes to the question).
inline constexpr const char* kSnowVisibility72 = "      ديد افقي بايد بيشتر از  1000 متر ميباشد     ";
inline constexpr const char* kSnowVisibility74 = "      ديد افقي بايد كمتر از  1000 متر ميباشد     ";
inline constexpr const char* kSnowVisibility74Confirmed = "      ديد افقي بايد كمتر از  1000 متر باشد     ";
// Snow showers (86).
inline constexpr const char* kShowerVisibility86 = "      ديد افقي بايد 4000 متر  و يا كمتر ميباشد     ";

// Texts of our own where the picker had none.
// Mist (10) for the second METAR group above 5000 m: the group is not reported.
inline constexpr const char* kAbove5000_10 =
    "      با توجه به اينكه ديد افقي بيش از 5000 متر ميباشد براي هواي حاضر متار مورد استفاده واقع نميگيردد   "
    "  ";
// Smoke, haze, dust, sand and mist for the second METAR group with a minimum visibility of
// 5000 m or less that the METAR leaves out (neither below 1500 m nor below half the prevailing
// one), beside a prevailing visibility above 5000 m: the group is not reported.
inline constexpr const char* kMinimumNotReported =
    "      با توجه به اينكه ديد حداقل در متار گزارش نميشود و ديد افقي بيش از 5000 متر ميباشد براي هواي "
    "حاضر متار مورد استفاده واقع نميگيردد     ";
// Fog of the past hour (28) at less than 1000 m: that is fog now.
inline constexpr const char* kBelow1000Now = "      ديد افقي كمتر از 1000 متر ميباشد     ";
// A check needs the visibility and neither visibility box holds a number.
inline constexpr const char* kNoVisibility = "      ديد افقي وارد نشده است     ";
// Mist and fog (10, 40 to 49) while the humidity box holds no humidity (emptied with the dry or
// wet bulb): the readings it comes from are to be typed, the dry and wet bulbs, or in the
// humidity mode the dry bulb and the humidity itself.
inline constexpr const char* kHumidityNotTyped =
    "      رطوبت نسبي وارد نشده است ، دماي خشك و تر را وارد نمائيد     ";
inline constexpr const char* kHumidityNotTypedInHumidityMode =
    "      رطوبت نسبي وارد نشده است ، دماي خشك و رطوبت نسبي را وارد نمائيد     ";
// Design caption of the vicinity list.
inline constexpr const char* kVicinityCaption = "                 مجاورت";

}  // namespace pickers::msg
