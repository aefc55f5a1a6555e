#pragma once
// Texts of the shell, exactly as the program shows them (UTF-8).
#include <cstdint>
#include <string>

#include "records/Tables.h"

namespace shell::msg {

// A second copy of the program.
inline constexpr const char* kProgramAlreadyRunned = "اين برنامه هم اكنون در حال اجرا است";
// The buttons of the program's own windows that answer a message.
inline constexpr const char* kButtonOk = "تاييد";
inline constexpr const char* kButtonNo = "خير";
inline constexpr const char* kButtonYes = "بله";
inline constexpr const char* kButtonCancel = "انصراف";
// Failure while the About window sets its captions.
inline constexpr const char* kFileNotFound = "     فايل مورد نظر پيدا نشد";
// Station pointer beyond the station table.
inline constexpr const char* kNoRecordFound = "ركوردي پيدا نشد";
inline constexpr const char* kMessageTitle = "پيام";
// Design caption of the message dialog.
inline constexpr const char* kErrDesignCaption = "مـقدار داده چـك گــردد   ";
// Refused station pointer.
inline constexpr const char* kCheckValue = "     مــقدار داده را چــك نمـائيـــد";
// The wait window.
inline constexpr const char* kPleaseWait = "لطفا كمي صبر كنيد";
// Notice on the main window.
inline constexpr const char* kScreenAreaNotice =
    "ي سيستم خود را براي تنظيم صفحه تغيير دهيد  Screen Area لطفا";
inline constexpr const char* kAboutUs = "درباره ما";
inline constexpr const char* kPrepareReport = "تهيه گزارش";
// The display-mode question.
inline constexpr const char* kChangeResolutionQuestion = " آيا اندازه صفحه نمايش را تغيير مي دهيد ؟ ";
// Over the present size and the sizes offered.
inline constexpr const char* kResolutionOf = "از";
inline constexpr const char* kResolutionTo = "به";
// Outcomes of a display-mode change.
inline constexpr const char* kResolutionCannot = "صفحه نمايش اين اندازه را نمي پذيرد";
inline constexpr const char* kResolutionChanged = "اندازه صفحه نمايش تغيير كرد";
inline constexpr const char* kResolutionReboot =
    "تغيير اندازه صفحه نمايش پس از راه اندازي دوباره رايانه انجام مي شود";
inline constexpr const char* kResolutionUnable = "اندازه صفحه نمايش تغيير نكرد";
// The path panel's chooser gave a database outside the drive root the program works on, which
// is named on a line of its own; the stored path stays.
inline std::string databaseOutsideDrive(const std::string& drive) {
    return "بانك اطلاعاتي بايد در اين پوشه يا زير آن باشد ، مسير بانك تغيير نكرد :\n" + drive;
}

}  // namespace shell::msg

// ==== Station settings, station picker, catalogue, coded-group store ====
// (this section belongs to those windows; add their texts below)

// ---- station settings, picker and coded-group store ----
namespace shell::msg {

// UpDate wrote the station record; the program ends and is to be started again.
inline constexpr const char* kChangesRecorded = " تغييرات ثبت شد لطفا برنامه را مجددا اجرا نمائيد";
// Put into every empty observer box by UpDate.
inline constexpr const char* kOnDutyObserver = records::kOnDutyObserver.data();
// The station search found nothing.
inline constexpr const char* kSearchNoRecord = "     ايستگاهي با اين نام پيدا نشد";
inline constexpr const char* kSearchNotFoundTitle = "يافت نشد";
// Save and UpDate refuse a station whose name or codes cannot make its station line and
// file names.
inline constexpr const char* kStationNameTooLong = "نام ايستگاه حداكثر 37 حرف مي تواند باشد";
inline constexpr const char* kBadLocationIndicator =
    "كد بين المللي متار بايد 4 حرف لاتين باشد ( مانند OIII )";
inline constexpr const char* kBadWmoIndex = "كد بين المللي سينوپ بايد 5 رقم باشد ( مانند 40754 )";
// A box the program reads as a number refused when stored: "مقدار <the box> بايد عدد باشد".
inline constexpr const char* kValueOf = "مقدار ";
inline constexpr const char* kMustBeNumber = " بايد عدد باشد";
inline constexpr const char* kLatitudeDegrees = "عرض جغرافيايي (درجه)";
inline constexpr const char* kLatitudeMinutes = "عرض جغرافيايي (دقيقه)";
inline constexpr const char* kLongitudeDegrees = "طول جغرافيايي (درجه)";
inline constexpr const char* kLongitudeMinutes = "طول جغرافيايي (دقيقه)";
inline constexpr const char* kStationHeight = "ارتفاع";
inline constexpr const char* kHighestObstacle = "بلندترين مانع در شعاع 25 مايلي ايستگاه";
inline constexpr const char* kBarometerError = "خطاي بارومتر";
inline constexpr const char* kRadiationCoefficient = "ضريب تابش";
// The limits: the column of the grid, then its element, as "ماكزيمم مطلق فشار".
inline constexpr const char* kAbsoluteMaximum = "ماكزيمم مطلق";
inline constexpr const char* kMaximum = "ماكزيمم";
inline constexpr const char* kMinimum = "مينيمم";
inline constexpr const char* kAbsoluteMinimum = "مينيمم مطلق";
inline constexpr const char* kLimitElements[9] = {"دماي خشك",
                                                  "دماي تر",
                                                  "بارندگي",
                                                  "فشار",
                                                  "دماي خاك 5 سانتيمتري",
                                                  "دماي خاك 10 تا 30 سانتيمتري",
                                                  "دماي خاك 30 تا 100 سانتيمتري",
                                                  "باد",
                                                  "تبخير"};
// An observer's name longer than the report's observer field: "<n>" is that width.
inline constexpr const char* kObserverNameTooLong = "نام ديده بان حداكثر <n> حرف مي تواند باشد";
// The current station cannot be read: no report is composed or stored until its file is restored.
inline std::string stationUnreadable(const std::string& path) {
    return "اطلاعات ايستگاه خوانده نمي شود ، گزارشي ساخته يا ذخيره نمي شود ؛ فايل را از نسخه پشتيبان "
           "برگردانيد "
           ":\n" +
           path;
}

}  // namespace shell::msg

// ---- start-up ----
namespace shell::msg {

// An append found the end of a file cut in the middle of a line (a power cut, the program
// killed) and cut it back before adding its own.
inline std::string unfinishedLineCut(const std::string& path, std::uintmax_t characters) {
    return "انتهاي فايل سطر نيمه تمامي ( " + std::to_string(characters) +
           " حرف ) داشت كه از قطع برنامه مانده بود ، پيش از نوشتن سطر بعد حذف شد :\n" + path;
}

}  // namespace shell::msg
