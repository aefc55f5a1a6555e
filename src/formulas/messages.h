#pragma once
// Persian texts shown by the entry window for the derived quantities (message dialog).
#include <string_view>

namespace formulas::messages {

// The wet bulb gives a negative vapour pressure.
inline constexpr std::string_view kCheckWetBulb = "     مــقدار دمـــا تر را چــك نمـائيـــد";
// The humidity typed in the wet bulb's place leaves no vapour pressure.
inline constexpr std::string_view kCheckHumidity = "     مــقدار رطوبت نسبي را چــك نمـائيـــد";
// The relative humidity worked out is below 0.2.
inline constexpr std::string_view kHumidityOutOfRange = "     مــقدار رطوبت خارج از حد قابل قبول ميباشد  ";

}  // namespace formulas::messages
