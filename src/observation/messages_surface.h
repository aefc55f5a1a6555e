#pragma once
// Persian texts of the evaporation pan, snow, radiation and sunshine boxes, exactly as the
// observer sees them; the blanks around them belong to them.
#include "observation/messages_temperature.h"

namespace observation::surfacemsg {

// ---- evaporation pan ----
// The same words as the soil temperatures' refusal.
inline constexpr const char* kPanTemperatureOutOfRange = messages::temperature::kSoilOutOfRange.data();
inline constexpr const char* kConfirmPanTemperature = "  آيا مــقدار دما را تائيد مينمائيد ؟";
inline constexpr const char* kEnterLowestPanTemperature = "     مــقدار دماي مينيمم را وارد نمائيد  ";
inline constexpr const char* kLowestAboveHighest = "مــقدار دما حداقل بيشتر از دماي حداكثر است";
// The ground minimum asked about again from the next box.
inline constexpr const char* kConfirmGroundMinimumAgain =
    "  آيا مــقدار دما در باكس قبلي را تائيد مينمائيد ؟";
// A pan water temperature asked about again from the next box.
inline constexpr const char* kConfirmPanTemperatureAgain =
    messages::temperature::kConfirmPreviousTemperature.data();
inline constexpr const char* kCheckPanWater = "     مــقدار آب اضافه شـده را چــك نمـائيـــد";
inline constexpr const char* kWaterGivesNegativeEvaporation = "مـقدارآب اضافه شـده راچك نمائيد _ تبخيرمنفي؟";
inline constexpr const char* kNegativeEvaporation = " مــقدار تبخيرراچـك نمـائيــد _ تبخيرمنفي؟";
inline constexpr const char* kEvaporationOutOfRange = "     مــقدار تبخير خارج از حد قابل قبول ميباشد  ";
inline constexpr const char* kConfirmEvaporation = "  آيا مــقدار تبخير را تائيد مينمائيد ؟";
// A figure typed for the water or the evaporation while the 24-hour rain is "/": both boxes
// are "/" by rule, and the observer is told why they take nothing.
inline constexpr const char* kPanSkippedForRain =
    "     بارندگي 24 ساعته  /  است _ آب اضافه شده و تبخير  /  ثبت ميشود";
inline constexpr const char* kCheckWindRun = "     مــقدار سرعت باد را چــك نمـائيـــد";

// ---- snow ----
inline constexpr const char* kCheckSnow = "     مــقدار داده را چــك نمـائيـــد";
inline constexpr const char* kPickGroundState = "     وضعيت زمين را مشخص نمائيد نمـائيـــد";
// Six leading blanks, eight trailing.
inline constexpr const char* kGroundStateWithoutSnow = "      با وضعيت زمين مغايرت دارد        ";

// ---- radiation and sunshine ----
inline constexpr const char* kCheckRadiation = "     مــقدار تشعشع را چــك نمـائيـــد";
inline constexpr const char* kReenterSunshine = "     مــقدار ساعت آفتابي را مجددا وارد نمـائيـــد";

}  // namespace observation::surfacemsg
