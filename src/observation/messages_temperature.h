#pragma once
// Persian texts of the temperature boxes of the entry window.
#include <string>
#include <string_view>

#include "formulas/messages.h"

namespace observation::messages::temperature {

// Temperature texts refused while typed (three and two tatweels in the second word).
inline constexpr std::string_view kCheckTemperature = "     مــقدار دمـــا را چــك نمـائيـــد";
inline constexpr std::string_view kCheckTemperatureShort = "     مــقدار دمــا را چــك نمـائيـــد";
// Limits of the dry bulb, wet bulb, attached thermometer and 12-hour temperature.
inline constexpr std::string_view kTemperatureOutOfRange = "     مــقدار دمــا خارج از حد قابل قبول ميباشد";
inline constexpr std::string_view kConfirmPreviousTemperature = "آيا دمـــا در باكس قبلي را تائيد مينمائيد ؟";
// Dry bulb.
inline constexpr std::string_view kHumidityInstead = "آيا بجاي دمـــا ي تر ميزان رطوبت راوارد مينمائيد ؟";
inline constexpr std::string_view kNoThreeHoursBefore = "     هواي سه ساعت قبل موجود نيست  ";
// The same with why: the last synoptic hour stored ("" for none yet) and the next one, two figures
// each.
inline std::string noThreeHoursBefore(const std::string& last, const std::string& next) {
    return std::string(kNoThreeHoursBefore) + "\n" +
           (last.empty() ? std::string("هنوز گزارش همديدي ثبت نشده است")
                         : "آخرين گزارش همديدي ثبت شده ساعت " + last + " است") +
           " و گزارش همديدي بعدي ساعت " + next + " است";
}
inline constexpr std::string_view kEnterVerticalVisibility = "     مــقدار ديد عــمــودي را وارد نمـائيـــد";
inline constexpr std::string_view kEnterTemperature12h = "  لطفا دماي دوازده ساعت گذشته را وارد نمائيد  ";
inline constexpr std::string_view kConfirmDryBulbWithSnow = "آيا مقـدار دما را تائيد مينمائيد ؟";
// Humidity typed in the humidity mode that is no number: the words of one that leaves no vapour.
inline constexpr std::string_view kCheckHumidity = formulas::messages::kCheckHumidity;
// Attached thermometer and 12-hour temperature.
inline constexpr std::string_view kAttachedOutOfRange =
    "     مــقدار دمــاي پيوست خارج از حد قابل قبول ميباشد  ";
inline constexpr std::string_view kEnterAttached = "     مــقدار دمــاي پيوست  را وارد  نمـائيـــد";
inline constexpr std::string_view kEnterTotalCloud = "     مــقدار كــل ابر  را وارد  نمـائيـــد";
// Soil, ground minimum and extremes.
inline constexpr std::string_view kSoilOutOfRange = "     مــقدار دما خارج از حد قابل قبول ميباشد  ";
inline constexpr std::string_view kConfirmSoil = "  آيا مــقدار دما را تائيد مينمائيد ؟";
inline constexpr std::string_view kEnterGroundTemperature = "     مــقدار دمـــا خاك را وارد نمـائيـــد";
inline constexpr std::string_view kEnterTemperature = "     مــقدار دما را وارد نمائيد  ";
inline constexpr std::string_view kMinimumAboveMaximum = "مــقدار دماي حداقل بيشتر از دماي حداكثر است";
inline constexpr std::string_view kCheckMaximum = "     مــقدار دماي حداكثر را چــك نمـائيـــد";
// Extremes against a past synoptic hour (two blanks after 18).
inline constexpr std::string_view kMinimumAgainst00 = "مقدار دماي حداقل را با دماي ساعت 00 چــك نمـائيد";
inline constexpr std::string_view kMinimumAgainst21 = "مقدار دماي حداقل را با دماي ساعت 21 چــك نمـائيد";
inline constexpr std::string_view kMinimumAgainst18 = "مقدار دماي حداقل را با دماي ساعت 18  چــك نمـائيد";
inline constexpr std::string_view kMinimumAgainst12 = "مقدار دماي حداقل را با دماي ساعت 12 چــك نمـائيد";
inline constexpr std::string_view kMinimumAgainst09 = "مقدار دماي حداقل را با دماي ساعت 09 چــك نمـائيد";
inline constexpr std::string_view kMinimumAgainst06 = "مقدار دماي حداقل را با دماي ساعت 06 چــك نمـائيد";
inline constexpr std::string_view kMaximumAgainst00 = "مقدار دماي حداكثر را با دماي ساعت 00 چــك نمـائيد";
inline constexpr std::string_view kMaximumAgainst21 = "مقدار دماي حداكثر را با دماي ساعت 21 چــك نمـائيد";
inline constexpr std::string_view kMaximumAgainst18 = "مقدار دماي حداكثر را با دماي ساعت 18  چــك نمـائيد";
inline constexpr std::string_view kMaximumAgainst12 = "مقدار دماي حداكثر را با دماي ساعت 12 چــك نمـائيد";
inline constexpr std::string_view kMaximumAgainst09 = "مقدار دماي حداكثر را با دماي ساعت 09 چــك نمـائيد";
inline constexpr std::string_view kMaximumAgainst06 = "مقدار دماي حداكثر را با دماي ساعت 06 چــك نمـائيد";

}  // namespace observation::messages::temperature
