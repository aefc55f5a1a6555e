#pragma once
// Why a file could not be written, as the observer reads it (UTF-8). Each names the file or
// folder as it is on disk, on a line of its own after the words, so that it reads left to
// right.
#include <string>

namespace platform::files::msg {

inline std::string diskFull(const std::string& path) { return "ديسك پر است :\n" + path; }
// `limit` in bytes; 0 when the system gives no limit of its own (the largest file the disk takes).
inline std::string fileSizeLimit(const std::string& path, unsigned long long limit) {
    if (limit == 0) return "فايل به بيشترين اندازه اي كه ديسك مي پذيرد رسيده است :\n" + path;
    return "فايل به حد اندازه فايل سيستم ( " + std::to_string(limit) + " بايت ) رسيده است :\n" + path;
}
inline std::string readOnlyFile(const std::string& path) { return "فايل فقط خواندني است :\n" + path; }
inline std::string readOnlyFolder(const std::string& folder) {
    return "پوشه اجازه نوشتن نمي دهد :\n" + folder;
}
inline std::string readOnlyMedium(const std::string& path) { return "ديسك فقط خواندني است :\n" + path; }
// A symbolic link inside the program folder that leads out of it.
inline std::string linkOut(const std::string& link) {
    return "اين مسير به بيرون از پوشه برنامه پيوند دارد ، در آن چيزي نوشته نمي شود :\n" + link;
}
// A file that has another name (a hard link) that may lie anywhere.
inline std::string hardLink(const std::string& path) {
    return "فايل نام ديگري ( پيوند سخت ) هم دارد ، در آن چيزي نوشته نمي شود :\n" + path;
}

}  // namespace platform::files::msg
