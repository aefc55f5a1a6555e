#pragma once
// Persian texts of the precipitation, evaporation, snow, radiation and sunshine boxes.

namespace observation::rainmsg {

inline constexpr const char* kCheckRain = "     مــقدار بارندگي را چــك نمـائيـــد";
// An amount at 00, 06, 12 or 18 UTC under an iR other than 1: the indicator is at fault, and
// the indicator box is where it is changed.
inline constexpr const char* kRainNeedsIrOne =
    "     مقدار بارندگي با عدد  IR  مغايرت دارد _ براي تغيير  IR  روي  IRIX  كليك نمائيد";
// Four leading blanks.
inline constexpr const char* kConfirmRain = "    آيا مــقدار بارندگي را تائيد مي نمـائيـــد ؟";

}  // namespace observation::rainmsg
