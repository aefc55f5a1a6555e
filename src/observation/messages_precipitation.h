#pragma once
// Persian texts of the precipitation, evaporation, snow, radiation and sunshine boxes.

namespace observation::rainmsg {

inline constexpr const char* kCheckRain = "     مــقدار بارندگي را چــك نمـائيـــد";
// Four leading blanks.
inline constexpr const char* kConfirmRain = "    آيا مــقدار بارندگي را تائيد مي نمـائيـــد ؟";

}  // namespace observation::rainmsg
