#pragma once
// The texts the archive shows, exactly as the observers know them.
#include <string>
#include <vector>

#include "platform/db/messages.h"

namespace archive::msg {

// Delete question (Yes/No, question icon, empty title).
inline constexpr const char* kDeleteQuestion = "آيا ميخواهيد رکورد جاري را حذف نمائيد ؟";
// End of the archive reached by next or previous hour (exclamation icon).
inline constexpr const char* kNoRecordFound = "ركوردي پيدا نشد";
inline constexpr const char* kNoRecordFoundTitle = "پيام";
// A date search without a match (exclamation icon): it looked for a date and an hour.
inline constexpr const char* kSearchNotFound = "     گزارشي در اين تاريخ و ساعت پيدا نشد";
inline constexpr const char* kSearchNotFoundTitle = "يافت نشد";
// A search that met a part of the archive the disk does not read: a report of that date there is not
// shown. Told at each such search; the disk's own words once a run, before it.
inline std::string searchMetFailingPage(const std::string& path) {
    return "جستجو به بخشي از بانك اطلاعاتي رسيد كه ديسك نمي خواند ؛ گزارش اين تاريخ و ساعت ، اگر آنجا "
           "باشد ، نشان داده نمي شود :\n" +
           path;
}

// The copy window: what to do, then which bulletin the clipboard holds ("SYNOP", "METAR",
// "SPECI" between the two parts).
inline constexpr const char* kChooseBulletinToCopy = "بولتن مورد نظر را كپي نمائيد";
inline constexpr const char* kBulletinOnClipboardBefore = "بولتن ";
inline constexpr const char* kBulletinOnClipboardAfter = " روي كليپ بورد است";

}  // namespace archive::msg

// ---- the commit and the files it owes ----
// Each says what is stored and what is not; a file is named as it is on disk.
namespace archive::msg {

// Nothing stored: the report stays open and can be stored again.
inline std::string notStored(const std::string& why) {
    return "گزارش ذخيره نشد و باز مانده است ، پس از رفع مشكل دوباره ذخيره را بزنيد :\n" + why;
}
// The bulletin of the report just stored, whose file the disk did not take, is sent all the same.
inline constexpr const char* kCopyFromTheWindow = "بولتن اين گزارش را از پنجره كپي بولتن كپي و ارسال كنيد";
// The record is stored, some of its files are not written yet: what to mend, and when they are
// written. `bulletinToCopy`: a bulletin of the report just stored is among them, and the copy window
// gives it all the same.
inline std::string filesMissing(const std::string& report, const std::string& written,
                                const std::string& missing, const std::string& why,
                                bool bulletinToCopy = false) {
    std::string text = "گزارش " + report + " در بانك ذخيره شد ولي همه فايلهاي آن نوشته نشد";
    if (!written.empty()) text += "\nنوشته شد : " + written;
    text += "\nنوشته نشد : " + missing + "\n" + why +
            "\nاين مشكل را رفع كنيد ؛ آنچه نوشته نشده است در اجراي بعدي برنامه يا پيش از ذخيره گزارش بعدي "
            "نوشته مي شود";
    if (bulletinToCopy) text += std::string("\n") + kCopyFromTheWindow;
    return text;
}
// The copy window, where the disk did not take the bulletin files of the report just stored (`files`,
// by name): each bulletin is copied as composed, and the file is written later.
inline std::string bulletinFilesNotWritten(const std::string& files) {
    return "فايل بولتن اين گزارش نوشته نشد : " + files +
           "\nبولتن را از همين پنجره كپي و ارسال كنيد ؛ برنامه پس از رفع مشكلي كه پيام ذخيره گفت ، فايل را "
           "در اجراي بعدي يا پيش از ذخيره گزارش بعدي مي نويسد";
}
// The record is stored, and the writes of its files stopped before they could say what they did (a
// read of the archive failed): `files` may be written or not; those that are not are written later.
inline std::string filesNotKnown(const std::string& report, const std::string& files, const std::string& why,
                                 bool bulletinToCopy) {
    std::string text =
        "گزارش " + report + " در بانك ذخيره شد ولي معلوم نيست فايلهاي آن نوشته شده باشد : " + files + "\n" +
        why +
        "\nاين مشكل را رفع كنيد ؛ آنچه نوشته نشده است در اجراي بعدي برنامه يا پيش از ذخيره گزارش بعدي "
        "نوشته مي شود";
    if (bulletinToCopy) text += std::string("\n") + kCopyFromTheWindow;
    return text;
}
// Files a report stored earlier still owed (an interruption, a failure), written now.
inline std::string completedNow(const std::string& report, const std::string& written) {
    return "فايلهاي گزارش " + report + " كه نوشته نشده بود اكنون نوشته شد : " + written;
}
// Everything stored, and yet something went wrong after.
inline std::string storedWithTrouble(const std::string& report, const std::string& why) {
    return "گزارش " + report + " و همه فايلهاي آن ذخيره شد ، ولي :\n" + why;
}
// Everything stored and every file written, but the program could not note them done (a full disk,
// the file-size limit): nothing of the report is missing; the note is made later, and what stopped it
// would stop the next report's store.
inline std::string storedNotedLater(const std::string& report, const std::string& why) {
    return "گزارش " + report +
           " و همه فايلهاي آن ذخيره شد و چيزي از آن كم نيست ؛ فقط برنامه نتوانست ثبت كند كه فايلهاي آن "
           "نوشته شده است و اين را در اجراي بعدي يا پيش از ذخيره گزارش بعدي ثبت مي كند . اين مشكل را پيش از "
           "ذخيره گزارش بعدي رفع كنيد :\n" +
           why;
}

// Reports the program kept beside the archive, in the file in its place now, which reads whole: written
// now, or found there already (brought back with the log beside it). `count` of them.
inline std::string owedWrittenBack(std::size_t count, const std::string& path) {
    return platform::db::msg::owedWrittenBack(count, path);
}

// Past-hours fields a report still owed, stored differently since (a correction in the
// past-hours editor): the correction stays, the report's values of these fields are dropped.
inline std::string pastHoursKept(const std::string& report, const std::vector<std::string>& fields,
                                 const std::string& path) {
    std::string names;
    for (const std::string& f : fields) names += (names.empty() ? "" : " ، ") + f;
    return "مقادير ساعات گذشته گزارش " + report +
           " نوشته نشد ، چون پس از آن اصلاح شده است ؛ اصلاح ماند : " + names + "\n" + path;
}

}  // namespace archive::msg
