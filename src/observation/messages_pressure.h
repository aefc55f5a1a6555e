#pragma once
// Persian texts of the pressure boxes of the entry window.
#include <string_view>

namespace observation::messages::pressure {

// Barometer and barograph readings.
inline constexpr std::string_view kCheckPressure = "     مــقدار فـشــار را چــك نمـائيـــد";
inline constexpr std::string_view kCheckPressureShort = "     مــقدار فـشـار را چــك نمـائيـــد";
inline constexpr std::string_view kPressureBelowLimit = "     مــقدار فـشــار كمـتر از حد قابل قبـول ميباشـد";
inline constexpr std::string_view kPressureAboveLimit =
    "     مــقدار فـشــار بيشـتر از حد قابل قبـول ميباشـد";
inline constexpr std::string_view kConfirmPressure = "آيا مقـدار فشار را تائيد مينمائيد ؟";
// Three-hour pressure change.
inline constexpr std::string_view kCheckPressureChange = "     مــقدار تغييرات فشـار را چــك نمـائيـــد";
inline constexpr std::string_view kPressureChangeOutOfRange =
    "     مــقدار تـغييـرات خارج از حد قابل قبول ميباشد  ";
inline constexpr std::string_view kEnterPressureChange = "     مــقدار تغييرات فشـار را وارد نمـائيـــد";
inline constexpr std::string_view kConfirmPressureChange = "  آيا مــقدار تـغييـرات را تائيد مينمائيد ؟";

}  // namespace observation::messages::pressure
