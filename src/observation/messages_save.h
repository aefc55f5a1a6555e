#pragma once
// Texts of the observation save.
#include <string>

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
// a folder of the data files missing
inline std::string missingFolder(const std::string& folder) {
    return "پوشه " + folder + " وجود ندارد ، فايلهاي داده نوشته نشد";
}

}  // namespace observation::msg
