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

inline std::string notFound(const std::string& path) { return "بانك اطلاعاتي پيدا نشد :\n" + path; }
inline std::string cannotOpen(const std::string& path) { return "بانك اطلاعاتي باز نشد :\n" + path; }
// Used before it was opened, or after a failed open.
inline std::string notOpen(const std::string& path) { return "بانك اطلاعاتي باز نيست :\n" + path; }
// The disk failed to read or write the file, for no reason the system names.
inline std::string diskError(const std::string& path) {
    return "خطاي ديسك در خواندن يا نوشتن بانك اطلاعاتي :\n" + path;
}
// A part of the file the disk does not read: a fault of the disk, not damage found in the file.
// Told once in a run, and again at every start while it lasts: what is stored goes into the log
// beside the file, kept there, and the backup put over the file would lose it.
inline std::string unreadable(const std::string& path) {
    return "ديسك بخشي از بانك اطلاعاتي را نمي خواند ؛ اين خطاي ديسك است ، نه خرابي بانك اطلاعاتي . آنچه در "
           "آن ذخيره شده و ذخيره مي شود نگه داشته مي شود . ديسك را بررسي يا عوض كنيد و نسخه پشتيبان را روي "
           "اين "
           "فايل نگذاريد :\n" +
           path;
}
// A write that needs a part of the file the disk does not read: nothing of it was stored, and what
// the observer typed stays open.
inline std::string unreadableNotStored(const std::string& path) {
    return "ديسك بخشي از بانك اطلاعاتي را كه اين ذخيره به آن نياز دارد نمي خواند ؛ چيزي ذخيره نشد و آنچه "
           "نوشته شده باز مي ماند . آنچه پيشتر ذخيره شده نگه داشته مي شود . ديسك را بررسي يا عوض كنيد و نسخه "
           "پشتيبان را روي اين فايل نگذاريد :\n" +
           path;
}
inline std::string otherError(const std::string& path) {
    return "بانك اطلاعاتي خطا داد ، چيزي در آن ذخيره نشد :\n" + path;
}

// The file at the path is no longer the one the program opened in this run (what `how` says
// happened to it): nothing more is stored through the old connection. `kept` is where what
// the run had stored in it was copied ("" when it had stored nothing).
inline constexpr const char* kReplaced = "با فايل ديگري عوض شد";
inline constexpr const char* kRemoved = "پاك يا جابجا شد";
inline constexpr const char* kOverwritten = "كوتاه يا رونويسي شد";
// Where records stored in the file were kept, on lines of their own after the words of a notice:
// those of this run, of a run that did not end (read from the log it left beside the file), or both.
inline std::string storedKept(const std::string& place, bool thisRun, bool cutRun) {
    const char* whose = !cutRun ? "آنچه در اين اجرا در آن ذخيره شده بود"
                        : thisRun ? "آنچه اجراي ناتمام پيشين و اين اجرا در آن ذخيره كرده بودند"
                                  : "آنچه اجراي ناتمام پيشين در آن ذخيره كرده بود";
    return "\n" + std::string(whose) + " در اين فايل نگه داشته شد :\n" + place;
}
// `keptLines`: storedKept's lines ("" when nothing was kept).
inline std::string notTheFileOpenedKept(const char* how, const std::string& path,
                                        const std::string& keptLines) {
    return "بانك اطلاعاتي پس از باز شدن در برنامه " + std::string(how) +
           " ، چيزي در آن ذخيره نشد ؛ براي ادامه برنامه را ببنديد و دوباره باز كنيد :\n" + path + keptLines;
}
inline std::string notTheFileOpened(const char* how, const std::string& path, const std::string& kept) {
    return notTheFileOpenedKept(how, path, kept.empty() ? "" : storedKept(kept, true, false));
}

// The same, told with a write that went on into the file now at the path.
inline std::string replacedInRunKept(const char* how, const std::string& path, const std::string& keptLines) {
    return "بانك اطلاعاتي پس از باز شدن در برنامه " + std::string(how) + " :\n" + path + keptLines;
}
inline std::string replacedInRun(const char* how, const std::string& path, const std::string& kept) {
    return replacedInRunKept(how, path, kept.empty() ? "" : storedKept(kept, true, false));
}

// Where what a run had stored in the file was kept, after the words of another notice.
inline std::string keptLine(const std::string& kept) {
    return "\nآنچه اجراي پيشين در آن ذخيره كرده بود در اين فايل نگه داشته شد :\n" + kept;
}
// The file left its path after the last write of a run that has ended (what `how` says happened
// to it), and nothing said so then.
inline std::string keptAfterRun(const std::string& how, const std::string& path, const std::string& kept) {
    return "بانك اطلاعاتي پس از آخرين ذخيره اجراي پيشين برنامه " + how + " :\n" + path + keptLine(kept);
}
// A log left beside the file by a run that did not end was written for another file (the one put
// in its place since): it is not applied, and is kept in `kept`.
inline std::string foreignLogKept(const std::string& path, const std::string& kept) {
    return "آنچه اجراي ناتمام پيشين براي بانك اطلاعاتي نگه داشته بود از فايل ديگري بود و در اين فايل نوشته "
           "نشد :\n" +
           path + "\nدر اين فايل نگه داشته شد :\n" + kept;
}

}  // namespace platform::db::msg
