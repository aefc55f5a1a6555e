#pragma once
// What the record store says about a database file (UTF-8); the file is named as it is on
// disk, after the words. A read-only or full disk is said as platform/files says it.
#include <string>

namespace platform::db::msg {

inline std::string damaged(const std::string& path) {
    return "بانك اطلاعاتي آسيب ديده است ، چيزي در آن ذخيره نمي شود ؛ آن را از نسخه پشتيبان برگردانيد : " + path;
}
inline std::string notADatabase(const std::string& path) { return "اين فايل بانك اطلاعاتي نيست : " + path; }
inline std::string locked(const std::string& path) {
    return "بانك اطلاعاتي در دست برنامه ديگري است ، كمي بعد دوباره امتحان كنيد : " + path;
}

}  // namespace platform::db::msg
