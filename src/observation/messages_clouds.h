#pragma once
// Persian texts of the total cloud and cloud-layer boxes, exactly as the observer sees them.

namespace observation::cloudmsg {

// Total cloud refused.
inline constexpr const char* kCheckTotalCloud = "     مــقدار كل ابــر را چــك نمـائيـــد";
// Total cloud against a precipitation or thunderstorm weather.
inline constexpr const char* kConfirmTotalCloud = "آيا مقـدار ابـــر را تائيد مينمائيد ؟";
// A layer amount refused; two blanks after the first word.
inline constexpr const char* kCheckAmount = "     مــقدار  ابــر را چــك نمـائيـــد";
// The first layer's amount of two characters whose second is not "R"; one blank.
inline constexpr const char* kCheckFirstAmount = "     مــقدار ابــر را چــك نمـائيـــد";
inline constexpr const char* kReenterLowBase = "     ارتفاع ابر پايين را مجددا وارد نمـائيـــد";
inline constexpr const char* kReenterMiddleBase = "     ارتفاع ابر متوسط را مجددا وارد نمـائيـــد";
inline constexpr const char* kReenterHighBase = "     ارتفاع ابر بالا را مجددا وارد نمـائيـــد";
// A second layer's base typed before the first's (a plain message box).
inline constexpr const char* kNotInThisBox = "نه بايددراين باكس تايپ نمائيد";
// The first layer's type also in the second layer (two blanks before and after "پايين").
inline constexpr const char* kSameTypeAsSecond = "     نوع ابر لايه هاي  پايين  را چــك نمـائيـــد";
// The first layer's type also in the third layer (one blank before "پايين").
inline constexpr const char* kSameTypeAsThird = "     نوع ابر لايه هاي پايين  را چــك نمـائيـــد";
// A trace amount with a type that cannot be a trace.
inline constexpr const char* kTraceWithType = "     مقدار ابر ترس با  نوع ابر  هـمخواني ندارد";

}  // namespace observation::cloudmsg
