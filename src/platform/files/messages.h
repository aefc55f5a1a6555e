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
// A disk or folder mounted on the way since the program found its folder, or the one mounted there
// then taken away (or another in its place): what is written on it would not stay in the
// program's files. The same disk put back lets the save through, the report still open.
inline std::string mountChanged(const std::string& place) {
    return "از زمان شروع برنامه روي اين مسير ديسك ديگري سوار شده يا ديسك آن برداشته شده است ، در آن چيزي "
           "نوشته نمي شود ؛ گزارش باز مي ماند ، ديسكي را كه پس از شروع برنامه سوار شده برداريد يا ديسكي را "
           "كه هنگام شروع برنامه آنجا بود دوباره سوار كنيد و ذخيره را بزنيد :\n" +
           place;
}
// A file that has another name (a hard link) that may lie anywhere.
inline std::string hardLink(const std::string& path) {
    return "فايل نام ديگري ( پيوند سخت ) هم دارد ، در آن چيزي نوشته نمي شود :\n" + path;
}

// A folder on the way to the file, or the file to be read, is not there.
inline std::string pathNotFound(const std::string& path) { return "مسير پيدا نشد :\n" + path; }
inline std::string fileNotFound(const std::string& path) { return "فايل پيدا نشد :\n" + path; }

// A folder stands where the file is to be.
inline std::string isFolder(const std::string& path) {
    return "به جاي فايل پوشه اي با اين نام هست :\n" + path;
}
// A name with a character no file name may have (shown as "?").
inline std::string badName(const std::string& name) { return "نام فايل درست نيست :\n" + name; }
inline std::string notFound(const std::string& path) { return "فايل پيدا نشد :\n" + path; }
inline std::string folderNotFound(const std::string& path) { return "مسير فايل پيدا نشد :\n" + path; }
inline std::string cannotRead(const std::string& path) { return "فايل خوانده نشد :\n" + path; }
inline std::string cannotWrite(const std::string& path) { return "فايل نوشته نشد :\n" + path; }

}  // namespace platform::files::msg
