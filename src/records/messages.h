#pragma once
// What the start says about the program's data (UTF-8); a file is named as it is on disk,
// on a line of its own after the words.
#include <string>
#include <vector>

namespace records::msg {

// Databases missing from a program folder that holds other things of the program: each on a line
// of its own (with where the last run kept what it had stored in it); a new installation is made
// only in an empty folder, `folder`.
inline std::string missingDatabases(const std::vector<std::string>& files, const std::string& folder) {
    std::string text =
        files.size() == 1
            ? "بانك اطلاعاتي پيدا نشد و بانك خالي به جاي آن ساخته نمي شود ؛ فايل را از نسخه "
              "پشتيبان برگردانيد و برنامه را مجددا اجرا نمائيد :"
            : "بانك هاي اطلاعاتي زير پيدا نشد و بانك خالي به جاي آنها ساخته نمي شود ؛ فايل ها را "
              "از نسخه پشتيبان برگردانيد و برنامه را مجددا اجرا نمائيد :";
    for (const std::string& f : files) text += "\n" + f;
    return text + "\nنصب تازه برنامه فقط در پوشه خالي انجام مي شود و اين پوشه خالي نيست :\n" + folder;
}
inline std::string cannotCreate(const std::string& folder) { return "پوشه برنامه ساخته نشد :\n" + folder; }
// A station code that cannot be part of a file name; `what` is kIndicator or kIndex.
inline std::string badStationCode(const std::string& what, const std::string& code, const std::string& why) {
    return what + " ( " + code + " ) در نام فايل بكار نمي رود ، " + why +
           " ؛ پيش از ذخيره گزارش آن را در تنظيمات ايستگاه اصلاح نمائيد";
}
inline std::string badStationFolder(const std::string& code) {
    return "شناسه ايستگاه ( " + code + " ) نام پوشه ايستگاه نمي شود";
}
inline constexpr const char* kIndicator = "شناسه ايستگاه";
inline constexpr const char* kIndex = "شماره ايستگاه";
// Why a code cannot be part of a file name.
inline constexpr const char* kEmpty = "خالي است";
inline constexpr const char* kSeparator = "جدا كننده پوشه ( \\ يا / ) دارد";
inline constexpr const char* kPoint = "نقطه دارد";
inline constexpr const char* kControl = "نويسه كنترلي دارد";

}  // namespace records::msg
