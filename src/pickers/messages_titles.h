#pragma once
// The names of the pickers for the observer, shown as their titles (UTF-8); the past-weather
// pickers show theirs as their headings too (messages_pastweather.h). And the word of the
// button that closes a picker without a pick.

namespace pickers::msg {

inline constexpr const char* kTitlePresentWeather = "هواي فعلي";
inline constexpr const char* kTitleRecentWeather = "هواي اخير";
inline constexpr const char* kTitleGround = "وضع زمين";
inline constexpr const char* kTitleSky = "وضع آسمان";
inline constexpr const char* kTitleIndicators = "شاخص هاي IR و IX";
inline constexpr const char* kTitleTendency = "نحوه تغييرات فشار";

inline constexpr const char* kCancel = "انصراف";

}  // namespace pickers::msg
