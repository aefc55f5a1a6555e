#pragma once
// Messages of the METAR and SPECI composers and their buttons (blanks belong to the texts);
// those the SYNOP composer shows as well are in messages_synop.h.
#include <string>

namespace compose::msg {

// CAVOK with a present weather
inline constexpr const char* kCavokConflict = "     گزارش شده با هواي حاضر مغايرت دارد CAVOK   ";
// SKC with a present weather of ww 50 or above
inline constexpr const char* kSkcConflict = "     گزارش شده با هواي حاضر مغايرت دارد   SKC ";
// two layers at one base add up to more than 8 oktas
inline constexpr const char* kMergeTooMuch = "مجموع ابر هاي دو لايه بيش ار 8/8 ميباشد";
// the same symbol in both METAR weather pictures
inline constexpr const char* kSameWeather = "هر دو هواي فعلي انتخابي يكسان ميباشد ";
// present weather against a clear sky
inline constexpr const char* kWeatherVsCloud = "     هواي حاضر با ميزان ابر ناكي هماهنگي ندارد    ";
// all three low layers convective
inline constexpr const char* kAllConvective = "نوع ابرهاي جوششي را چک نمايد_هرسه لايه،ابر کومولوس ميباشد";
// the two METAR weather groups are the same
inline constexpr const char* kSamePhenomena = "بديده هاي انتخابي يکسان ميباشند";
// the minute time of the report
inline constexpr const char* kCheckTime = "     زمان را چــك نمـائيـــد";

// A METAR pressed at a 12-hour station's night hours (18, 21 and 00 UTC) whose check would lead
// to a box the night panels cover: the hour's report is the reduced SYNOP, by the button named.
inline std::string nightSynopOnly(const std::string& synopButton) {
    return "ايستگاه 12 ساعته در ساعت هاي 18 ، 21 و 00\n"
           "فقط گزارش كوتاه سينوپ دارد\n"
           "چيزي كد نشد\n"
           "لطفا نوع گزارش را SYNOP انتخاب نمائيد\n"
           "و دكمه " +
           synopButton + " را بزنيد";
}

// A message that would go without its temperature, dew point or QNH: the words of the question.
inline constexpr const char* kMetar = "متار";
inline constexpr const char* kSpeci = "اسپيسي";
inline constexpr const char* kLackTemperature = "دماي هوا";
inline constexpr const char* kLackDewPoint = "نقطه اشباع";
inline constexpr const char* kLackQnh = "QNH";
// "The METAR goes without <what>. Do you confirm?"
inline std::string lacksQuestion(const char* message, const std::string& what) {
    return std::string(message) + " بدون " + what + " فرستاده ميشود\nآيا تائيد مينمائيد ؟";
}

}  // namespace compose::msg
