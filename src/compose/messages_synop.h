#pragma once
// Texts of the SYNOP composer, exactly as the program shows them (UTF-8).

#include <string>

namespace compose::msg {

// iX 1 or 4 (weather groups reported) but no weather chosen.
inline constexpr const char* kWeatherNotChosen = "هواي حاضر ويا گذشته را چك نمائيد";
// Total cloud reported but every layer amount 0.
inline constexpr const char* kLowCloudMissing = "     لطفا وضعيت ابر ناكي را مشخص نمـائيـــد";
// Plain message box.
inline constexpr const char* kNegativeEvaporation = "تبخير نمي تواند منفي باشد";
// Hover checks of the composer buttons.
inline constexpr const char* kPresentWeatherMissing = "     لطفاهواي حاضر انتخاب گردد    ";
inline constexpr const char* kPastWeatherMissing = "     لطفاهواي گذشته انتخاب گردد    ";
// Cloud layer check 1 (two blanks before the verb), then every other check.
inline constexpr const char* kCloudCheckFirst = "     مــقدار ، نــوع و يا ارتفاع ابــر  را چــك نمـائيـــد";
inline constexpr const char* kCloudCheck = "     مــقدار ، نــوع و يا ارتفاع ابــر را چــك نمـائيـــد";
// Text of the observer list after its refill.
inline constexpr const char* kObserverPlaceholder = "نام ديدبان كشيك";
// A SCDATA record whose length is not 200.
inline constexpr const char* kRecordNot200 = "     مــقداركراكتر مخالف 200 ميباشد";
// A station whose evaporation instrument has no iE figure (group 5EEEiE).
inline constexpr const char* kNoEvaporationFigure =
    "     نوع طشت تبخير ايستگاه مشخص نيست ، آن را در مشخصات ايستگاه انتخاب نمائيد";
// A wind-rose record whose length is not 28.
inline constexpr const char* kWindRoseNot28 = "     تعداد كاراكتر گلباد مخالف 28 ميباشد";

// A box the SYNOP needs holds no number it can code (an empty minimum temperature at the hour
// of the group): the run stops and names the box, as the element checks word it.
inline std::string boxToCheck(const char* box) {
    return std::string("     مــقدار ") + box + " را چــك نمـائيـــد";
}
// The boxes, by the captions the observer reads beside them.
inline constexpr const char* kBoxIndicators = "شاخص iR iX";
inline constexpr const char* kBoxWind = "باد";
inline constexpr const char* kBoxVisibility = "ديد افقي";
inline constexpr const char* kBoxCloudHeight = "ارتفاع ابر";
inline constexpr const char* kBoxVerticalVisibility = "ديد عمودي";
inline constexpr const char* kBoxDryBulb = "دماي خشك";
inline constexpr const char* kBoxWetBulb = "دماي تر";
inline constexpr const char* kBoxHumidity = "رطوبت نسبي";
inline constexpr const char* kBoxAttached = "درجه پيوست";
inline constexpr const char* kBoxBarometer = "فشار خوانده";
inline constexpr const char* kBoxPressureChange = "تغييرات فشار سه ساعته";
inline constexpr const char* kBoxStationPressure = "فشار ايستگاه";
inline constexpr const char* kBoxSeaLevelPressure = "فشار سطح دريا";
inline constexpr const char* kBoxHeight850 = "ارتفاع سطح 850";
inline constexpr const char* kBoxMinimum = "دماي حداقل";
inline constexpr const char* kBoxMaximum = "دماي حداكثر";
inline constexpr const char* kBoxRain = "بارندگي";
inline constexpr const char* kBoxRain24 = "بارندگي 24 ساعته";
inline constexpr const char* kBoxSoil = "دماي اعماق خاك";
inline constexpr const char* kBoxGroundMinimum = "دماي حداقل زمين";
inline constexpr const char* kBoxEvaporation = "تبخير";
inline constexpr const char* kBoxSunshine = "ساعات آفتابي";
inline constexpr const char* kBoxRadiation = "تابش";

}  // namespace compose::msg
