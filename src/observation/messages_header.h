#pragma once
#include <string>
#include <string_view>

// Texts of the entry window's header: report type, hour, minute time, date, indicators,
// save gate and picker openers. Blanks and letter forms belong to the texts.

namespace observation::msg {

// report-type modes: a run-time error
inline constexpr const char* kRestartComputer = "     لطفا كامپيوتر را دوباره راه اندازي نمائيد";
// hour box entered before a report type
inline constexpr const char* kChooseReportType = "نــوع گــزارش را انـتـخـاب نـماييد";
// hour box of a SYNOP type entered without indicators
inline constexpr const char* kEnterIrix = "را وارد نمـائيـــد  IRIX   ";
// hour or minute time refused
inline constexpr const char* kCheckTime = "     زمان را چــك نمـائيـــد";
// a date box holding what no date can be read from, by the calendar it belongs to
inline constexpr const char* kCheckSolarDate = "     تاريخ شمسي را چــك نمـائيـــد";
inline constexpr const char* kCheckGregorianDate = "     تاريخ ميلادي را چــك نمـائيـــد";
// iR 4 at a main hour
inline constexpr const char* kIrNotAccepted = "  مورد تائيدنيست  IR  عدد";
// hour or minute time missing
inline constexpr const char* kEnterTime = "     زمان را وارد نمـائيـــد";
// hour that does not suit the report type
inline constexpr const char* kCheckTimeOrType = "     زمان يا نوع گزارش را چــك نمـائيـــد";
// synoptic hour out of sequence; the hour stands in FrmERR.Text1 over the blanks
inline constexpr const char* kEnterWeatherOfHour = "     هواي  ساعت              را وارد نمائيد  ";
// iR 1 or 3 at an intermediate hour
inline constexpr const char* kCheckIrWithTime = " را با زمـان  چـك نمايـيـد  IR  ";
// is there a weather phenomenon to report?
inline constexpr const char* kPhenomenonQuestion = "آيا پديده جوي براي گزارش وجود دارد ؟";
// W2 before W1
inline constexpr const char* kEarlierPastWeather = "     هواي گذشته قبلي انتخاب نشده است  ";
// tool tips of the two past-weather pictures, whose captions read alike
inline constexpr const char* kPastWeatherW1Tip = "هواي گذشته اول  W1";
inline constexpr const char* kPastWeatherW2Tip = "هواي گذشته دوم  W2";
// second METAR present weather?
inline constexpr const char* kSecondPresentWeather = "    آيا هواي فعلي دوم را انتخاب مي کنيد ؟  ";
// state of ground before the ground minimum
inline constexpr const char* kEnterGroundTemperature = "     مــقدار دمـــا خاك را وارد نمـائيـــد";
// a composer or the save pressed while a picker the entry window opened is still open, named by
// its title
inline std::string pickerStillOpen(std::string_view title) {
    return "     پنجره  " + std::string(title) + "  هنوز باز است: نخست در آن انتخاب كنيد يا آن را ببنديد";
}
// observer list still holding the prompt
inline constexpr const char* kObserverPrompt = "        نام ديده بان  كشيك";
// tool tip of the state-of-ground picture
inline constexpr const char* kGroundTip =
    "براي انتخاب وضعيت زمين بدون برف ميتوانيد از  شماره مورد نظر استفاده نمائيد و براي انتخاب وضعيت زمين با "
    "برف از تر كيب صفر(0 ) و شماره مورد نظر استفاده نمائيد";
// data-file names that cannot be built from the station and the date
inline constexpr const char* kDataFileNamesMissing =
    "     نام فايلهاي داده ساخته نشد: شناسه ايستگاه (4 حرف)، شماره ايستگاه (5 رقم) و تاريخ و ساعت را چك "
    "نمائيد";

}  // namespace observation::msg
