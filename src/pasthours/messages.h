#pragma once
// Messages of the past-hours editor (UTF-8).

namespace pasthours::msg {

// Refusals while a value is typed, one per row.
inline constexpr const char* kTemperatureCheck = "     مــقدار دما را چــك نمـائيـــد";
inline constexpr const char* kRainfallCheck = "     مــقدار بارندگي را چــك نمـائيـــد";
inline constexpr const char* kPressureCheck = "     مــقدار فشار را چــك نمـائيـــد";
// Refusal of a temperature or pressure when its box is left.
inline constexpr const char* kValueCheck = "     مــقدار داده را چــك نمـائيـــد";
// Refusal of an hour box left with the first digit of an hour only.
inline constexpr const char* kHourCheck = "     زمان را چــك نمـائيـــد";
// After "Save Exit" has stored the record.
inline constexpr const char* kSavedRestart = " تغييرات ثبت شد لطفا برنامه را مجددا اجرا نمائيد";

}  // namespace pasthours::msg
