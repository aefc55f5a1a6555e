#pragma once
// Texts of the observation save.
#include <string>
#include <vector>

namespace observation::msg {

// a date still impossible after the roll-over
inline std::string badDate(const std::string& calendar, const std::string& date) {
    return "تاريخ " + calendar + " " + date + " نادرست است ، تاريخ را چك نمائيد";
}
inline constexpr const char* kGregorian = "ميلادي";
inline constexpr const char* kSolar = "شمسي";
// a value longer than its record field
inline std::string tooLong(const std::string& element, const std::string& value, int width) {
    return "مقدار " + element + " ( " + value + " ) بيش از " + std::to_string(width) +
           " حرف است ، آن را اصلاح نمائيد";
}
// the entry window open without a report prepared in the archive
inline constexpr const char* kNoPreparedReport = "گزارش جديدي باز نشده است ، ابتدا تهيه گزارش را بزنيد";
// a data file the save could not append its line to (a full disk ...): nothing stored, the report
// open to be saved again
inline std::string dataFileNotWritten(const std::string& why) {
    return "گزارش ذخيره نشد و باز مانده است ؛ پس از رفع مشكل دوباره تاييد را بزنيد :\n" + why;
}
// a folder of the data files missing
inline std::string missingFolder(const std::string& folder) {
    return "پوشه " + folder + " وجود ندارد ، فايلهاي داده نوشته نشد";
}

// a composer the report needs has no message standing (a box it was made from changed since
// its press, or it was never pressed): nothing stored until its buttons, by their captions, are
// pressed again, and then, where the report's save waits for him and none is chosen, the
// observer on duty chosen (a choice stands through a press)
inline std::string pressComposerAgain(const std::vector<std::string>& buttons, bool observer) {
    std::string named;
    for (const std::string& b : buttons) named += (named.empty() ? "" : " و ") + b;
    return "پس از كد كردن مقادير گزارش تغيير كرده است\n"
           "چيزي ذخيره نشد\n"
           "لطفا دكمه" +
           std::string(buttons.size() > 1 ? " هاي " : " ") + named + " را دوباره بزنيد" +
           (observer ? "\nو سپس نام ديدبان كشيك را انتخاب نمائيد" : "");
}
// a 12-hour station's night report (a METAR) saved without the hour's reduced SYNOP record: it is
// still to be made, by its button (`button`, its caption) in a SYNOP report of the hour once this
// one is stored; the hour of the last synoptic report stays for it to follow
inline std::string reducedRecordOwed(const std::string& hour, const std::string& button) {
    return "كد سينوپ ساعت " + hour + " با اين گزارش تهيه نشد و هنوز بايد تهيه شود\n" +
           "پس از ذخيره اين گزارش در بايگاني ، گزارش جديدي از نوع SYNOP براي ساعت " + hour +
           " تهيه كنيد و در آن دكمه " + button + " را بزنيد";
}
// every message stands, but no observer on duty is chosen in his list
inline constexpr const char* kChooseObserver =
    "نام ديدبان كشيك انتخاب نشده است\n"
    "چيزي ذخيره نشد\n"
    "لطفا نام ديدبان كشيك را انتخاب نمائيد";

}  // namespace observation::msg
