#pragma once
// What the record store says about a database file (UTF-8); the file is named as it is on
// disk, on a line of its own after the words. A read-only or full disk is said as platform/files says it.
#include <string>

namespace platform::db::msg {

inline std::string damaged(const std::string& path) {
    return "بانك اطلاعاتي آسيب ديده است ، چيزي در آن ذخيره نمي شود ؛ آن را از نسخه پشتيبان برگردانيد :\n" +
           path;
}
inline std::string notADatabase(const std::string& path) { return "اين فايل بانك اطلاعاتي نيست :\n" + path; }
inline std::string missingTable(const std::string& table, const std::string& path) {
    return "جدول " + table + " در بانك اطلاعاتي نيست :\n" + path;
}
inline std::string cannotCreate(const std::string& path) { return "بانك اطلاعاتي ساخته نشد :\n" + path; }
inline std::string locked(const std::string& path) {
    return "بانك اطلاعاتي در دست برنامه ديگري است ، كمي بعد دوباره امتحان كنيد :\n" + path;
}

}  // namespace platform::db::msg
