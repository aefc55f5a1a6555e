#pragma once
// Persian texts of the wind and visibility boxes, exactly as the observer sees them.

namespace observation::windmsg {

inline constexpr const char* kCheckDirection = "     مــقدار ســمت باد را چــك نمـائيـــد";
inline constexpr const char* kEnterDirection = "     مــقدار ســمت باد را وارد نمـائيـــد";
inline constexpr const char* kCheckSpeed = "     مــقدار ســرعت باد را چــك نمـائيـــد";
inline constexpr const char* kConfirmSpeed = "آيا سرعت باد را تائيد مينمائيد ؟";
// Two blanks before the verb.
inline constexpr const char* kConfirmSpeedAbove49 =
    "آيا سرعت باد را با بيش از 50 متر بر ثانيه  تائيد مينمائيد ؟";
inline constexpr const char* kCheckMaxWind = "     مــقدار حداكثر باد را چــك نمـائيـــد";
inline constexpr const char* kCheckGustGroup = "     مــقدار تند باد را چــك نمـائيـــد";

inline constexpr const char* kEnterVisibility = "     مــقدار ديد افقي را وارد نمـائيـــد";
inline constexpr const char* kCheckVisibility = "     مــقدار ديد افقي را چــك نمـائيـــد";
// Ends with two blanks.
inline constexpr const char* kCheckMinVisibility = "     مــقدار ديد حداقل را چك نمائيد  ";
inline constexpr const char* kConfirmVisibility = "آيا ديد افقي را تائيد مينمائيد ؟";
inline constexpr const char* kEnterSpeedFirst = "     مــقدار سـرعـت باد را وارد نمـائيـــد";
// Five leading blanks, two trailing.
inline constexpr const char* kCheckMaxVisibility = "     مــقدار ديد حداكثر را چك نمائيد  ";
inline constexpr const char* kEnterMaxVisibility = "     مــقدار ديد حداكثر را وارد نمائيد  ";
// Four leading blanks, two trailing.
inline constexpr const char* kConfirmMaxVisibility = "    ايا مــقدار ديد حداكثر را تاييد مينمائيد؟  ";
// Eight leading blanks, seven trailing, two before the last word.
inline constexpr const char* kChooseMinVisibilityDirection = "        ســمت ديد افــقــي وارد  شود       ";
// Nine leading blanks, seven trailing.
inline constexpr const char* kCheckVisibilityDirection = "         سمت ديد افــقــي چـك شود       ";
inline constexpr const char* kEnterVisibilityForDirection = "         مقــدار ديد افــقــي وارد شود       ";
// One leading blank, two blanks before the second "3000".
inline constexpr const char* kVisibilityTip =
    " در ابتداي ديد كمتر از 100 متر صفر تايب شود و ديد كمتر از 3000متر به متر تايپ شود وديد بيشتراز  3000 "
    "متربرحسب كيلومتر تايپ گردد";

}  // namespace observation::windmsg
