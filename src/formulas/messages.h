#pragma once
// Persian texts shown by the entry window for the derived quantities (message dialog).
#include <string_view>

namespace formulas::messages {

// The wet bulb gives a negative vapour pressure.
inline constexpr std::string_view kCheckWetBulb = "     مــقدار دمـــا تر را چــك نمـائيـــد";
// The relative humidity is above 100 or below 0.2.
inline constexpr std::string_view kHumidityOutOfRange = "     مــقدار رطوبت خارج از حد قابل قبول ميباشد  ";

}  // namespace formulas::messages
