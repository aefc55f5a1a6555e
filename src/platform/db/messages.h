#pragma once
// What the record store says about a database file (UTF-8); the file is named as it is on
// disk, on a line of its own after the words. A read-only or full disk is said as platform/files says it.
#include <string>

namespace platform::db::msg {

inline std::string damaged(const std::string& path) {
    return "بانك اطلاعاتي آسيب ديده است ، چيزي در آن ذخيره نمي شود ؛ آن را از نسخه پشتيبان برگردانيد :\n" +
           path;
}
// The same for a file whose reports the program holds beside it (`reports` of them, in `owed`): they go
// into the backup once it is put back. The backup of the file alone: one of its folder would put an
// older record of the reports over the one that holds them.
inline std::string damagedHolding(const std::string& path, std::size_t reports, const std::string& owed) {
    return "بانك اطلاعاتي آسيب ديده است ، چيزي در آن ذخيره نمي شود ؛ تنها همين فايل را از نسخه پشتيبان "
           "برگردانيد ، نه پوشه آن را :\n" +
           path + "\nبرنامه " + std::to_string(reports) +
           " گزارش آن را در اين فايل كنار آن نگه داشته است و وقتي نسخه پشتيبان برگردانده شود آنها را در آن "
           "مي نويسد ؛ اين فايل را از پشتيبان برنگردانيد و جابجا نكنيد :\n" +
           owed;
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
// ---- a part of a file the disk does not read: a fault of the disk, not damage found in the file ----
// One function decides the words, whichever door met it (failingPageNotice looks up the first two
// for the file): what the file holds, which page the disk did not read, and what became of the
// report the notice is about.
enum class Holds {
    DaysWork,  // what the station stores during the day: the backup put over it would lose it
    Reports,   // the observations: each report saved is kept by the program as well (owed)
    Settings,  // settings read at the start, which the day's work does not change
};
enum class FailedPage {
    OfTheFile,  // a page of the file: what does not need it is read and stored
    First,      // its first page: nothing of the file is read
    OfTheLog,   // a page of the log beside it: nothing of the file is read
};
enum class ReportFate {
    NoReport,   // met by a check or a read
    Kept,       // not stored in the file: kept by the program and written into a sound file later (its
                // bulletin and files are written as usual, a fault of theirs told on its own)
    NotStored,  // nothing stored: what was typed stays open
};
// `held`: the reports of the file the program holds beside it, counted where a check or a read met
// the page (NoReport).
inline std::string failingPage(const std::string& path, Holds holds, FailedPage page, ReportFate fate,
                               std::size_t held = 0) {
    const bool part = page == FailedPage::OfTheFile;
    if (holds == Holds::Settings) {
        // Read at the start: the backup of the settings loses nothing of the day. Short enough for
        // the message dialog, where a save or a composer shows its refusal.
        // Refused: the settings were not read, whichever page failed.
        std::string words = part && fate != ReportFate::NotStored
                                ? "ديسك بخشي از تنظيمات ايستگاه را نمي خواند"
                                : "ديسك تنظيمات ايستگاه را نمي خواند";
        if (fate == ReportFate::NotStored)
            words +=
                " ؛ گزارش ذخيره نشد و باز مي ماند . پشتيبان تنظيمات را برگردانيد و برنامه را دوباره باز "
                "كنيد ؛ كار امروز از دست نمي رود :\n";
        else
            words +=
                " ؛ اين خطاي ديسك است . تنظيمات را مي توان از نسخه پشتيبان برگرداند ؛ چيزي از كار امروز از "
                "دست نمي رود . يا ديسك را بررسي يا عوض كنيد :\n";
        return words + path;
    }
    std::string words;
    switch (page) {
        case FailedPage::OfTheFile:
            words = "ديسك بخشي از بانك اطلاعاتي را نمي خواند";
            break;
        case FailedPage::First:
            words = "ديسك آغاز بانك اطلاعاتي را نمي خواند و چيزي از آن خوانده نمي شود";
            break;
        case FailedPage::OfTheLog:
            words =
                "ديسك بخشي از آنچه كنار بانك اطلاعاتي نگه داشته مي شود را نمي خواند و چيزي از بانك "
                "اطلاعاتي خوانده نمي شود";
            break;
    }
    words += " ؛ اين خطاي ديسك است ، نه خرابي بانك اطلاعاتي .";
    constexpr const char* kNoBackupOverIt =
        " ديسك را بررسي يا عوض كنيد و نسخه پشتيبان را روي اين فايل نگذاريد :\n";
    if (holds == Holds::Reports) {
        if (fate == ReportFate::Kept)
            words +=
                " گزارش در آن ذخيره نشد ، ولي در برنامه نگه داشته شد ؛ برنامه آن را در فايلي كه درست خوانده "
                "شود مي نويسد .";
        else if (fate == ReportFate::NotStored)
            words += " چيزي در آن ذخيره نشد و آنچه نوشته شده باز مي ماند .";
        else
            words += (held > 0 ? " برنامه " + std::to_string(held) + " گزارش آن را كنار آن نگه داشته است ."
                               : std::string()) +
                     std::string(part ? " گزارشي كه ذخيره شود در آن و در برنامه هم نگه داشته مي شود"
                                      : " گزارشي كه ذخيره شود در برنامه نگه داشته مي شود") +
                     " و بولتن و فايلهاي آن نوشته مي شود ؛ برنامه گزارشها را در فايلي كه درست خوانده شود مي "
                     "نويسد .";
        return words + kNoBackupOverIt + path;
    }
    if (fate == ReportFate::NoReport)
        words += part ? " آنچه در آن ذخيره شده و ذخيره مي شود نگه داشته مي شود ."
                      : " چيزي در آن ذخيره نمي شود ؛ آنچه پيشتر در آن ذخيره شده نگه داشته مي شود .";
    else
        words +=
            " چيزي ذخيره نشد و آنچه نوشته شده باز مي ماند ؛ وقتي ديسك آن را بخواند ذخيره مي شود . آنچه "
            "پيشتر ذخيره شده نگه داشته مي شود .";
    return words + kNoBackupOverIt + path;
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
// `leftRunEnded`: the run before this one ended, and its end kept its log beside the file (the file
// did not read whole then).
inline std::string storedKept(const std::string& place, bool thisRun, bool cutRun,
                              bool leftRunEnded = false) {
    const char* whose =
        !cutRun ? "آنچه در اين اجرا در آن ذخيره شده بود"
        : leftRunEnded
            ? (thisRun ? "آنچه اجراي پيشين هنگام بسته شدن كنار آن نگه داشت و آنچه اين اجرا در آن ذخيره كرد"
                       : "آنچه اجراي پيشين هنگام بسته شدن كنار آن نگه داشت")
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
// in its place since): it is not applied, and is kept in `kept`. `afterEnd`: left by a run that
// ended, whose end kept it beside the file, which did not read whole then.
inline std::string foreignLogKept(const std::string& path, const std::string& kept, bool afterEnd = false) {
    return std::string(afterEnd
                           ? "آنچه اجراي پيشين هنگام بسته شدن كنار بانك اطلاعاتي نگه داشت ، چون بانك "
                             "اطلاعاتي درست خوانده نمي شد ، از فايل ديگري بود و در اين فايل نوشته نشد :\n"
                           : "آنچه اجراي ناتمام پيشين براي بانك اطلاعاتي نگه داشته بود از فايل ديگري بود و "
                             "در اين فايل نوشته نشد :\n") +
           path + "\nدر اين فايل نگه داشته شد :\n" + kept;
}

// ---- the reports the program keeps beside a file the disk does not read (`<file>-owed`) ----
// `count` of its lines did not read (cut, or changed since they were written): they are not written
// into the file; the whole record, as it was found, is kept in `kept`.
inline std::string owedUnreadableKept(const std::string& path, std::size_t count, const std::string& kept) {
    return std::to_string(count) +
           " سطر از گزارشهايي كه برنامه براي بانك اطلاعاتي نگه داشته بود خوانده نشد و در آن نوشته "
           "نمي شود :\n" +
           path + "\nآنچه برنامه نگه داشته بود ، همانطور كه بود ، در اين فايل نگه داشته شد :\n" + kept;
}
// The reports kept beside the file were kept for another one (`owner`, as they name it: the station and
// the file): not written into it, and kept in `kept`.
inline std::string owedOfAnotherKept(const std::string& path, const std::string& owner,
                                     const std::string& kept) {
    return "گزارشهايي كه كنار بانك اطلاعاتي نگه داشته شده بود از بانك اطلاعاتي ديگري است ( " + owner +
           " ) و در آن نوشته نشد :\n" + path + "\nدر اين فايل نگه داشته شد :\n" + kept;
}

// ---- the reports a clean end tied to the file, settled at the next start by what it holds ----
// Reports the program kept for the file, in it now: written, or found there already. `count` of them.
inline std::string owedWrittenBack(std::size_t count, const std::string& path) {
    return std::to_string(count) + " گزارش كه برنامه براي بانك اطلاعاتي نگه داشته بود اكنون در آن است :\n" +
           path;
}
// `count` reports the program stored were gone from the file (deleted since by another program):
// written into it again.
inline std::string tiedDeletedBack(std::size_t count, const std::string& path) {
    return std::to_string(count) +
           " گزارش كه برنامه در بانك اطلاعاتي ذخيره كرده بود از آن پاك شده بود و دوباره در آن نوشته شد :\n" +
           path;
}
// `count` reports the file held otherwise than the program stored them (changed since by another
// program, or by the disk): the program's written over them, the forms found kept in `kept`.
inline std::string tiedOtherForm(std::size_t count, const std::string& path, const std::string& kept) {
    return std::to_string(count) +
           " گزارش در بانك اطلاعاتي با آنچه برنامه ذخيره كرده بود يكي نبود ؛ آنچه برنامه ذخيره كرده بود "
           "دوباره در آن نوشته شد" +
           (kept.empty()
                ? std::string(" :\n") + path
                : std::string(" و آنچه در آن بود در اين فايل نگه داشته شد :\n") + path + "\n" + kept);
}

// ---- reports the disk would not take beside the file: held by nothing but the program ----
// `reports` reports stored in the log beside the file, which the disk does not read whole, could not
// be kept beside it as well (`why`: the files layer's words for the write refused, which name the
// record's file): the program holds them and writes them there at each save and at its end.
inline std::string heldByTheProgramOnly(const std::string& path, std::size_t reports,
                                        const std::string& why) {
    return std::to_string(reports) +
           " گزارش كه در بانك اطلاعاتي ذخيره شد فقط در برنامه نگه داشته مي شود : ديسك بخشي از بانك "
           "اطلاعاتي را نمي خواند و گزارشها كنار آن نوشته نشد . جاي خالي ديسك را بيشتر كنيد يا آن را "
           "قابل نوشتن كنيد و برنامه را نبنديد ؛ برنامه در هر ذخيره و هنگام بسته شدن دوباره آنها را كنار "
           "بانك اطلاعاتي مي نويسد :\n" +
           path + "\n" + why;
}
// The same at the program's end: تاييد tries again, انصراف ends with them in the file's log alone
// (`log`), which a backup put in the file's place sets aside.
inline std::string heldByTheProgramOnlyAtEnd(std::size_t reports, const std::string& why,
                                             const std::string& log) {
    return std::to_string(reports) +
           " گزارش كه در بانك اطلاعاتي ذخيره شد هنوز فقط در برنامه است و كنار آن نوشته نمي شود . جاي "
           "خالي ديسك را بيشتر كنيد يا آن را قابل نوشتن كنيد و تاييد را بزنيد تا برنامه دوباره امتحان "
           "كند . با انصراف برنامه بسته مي شود و اين گزارشها فقط در اين فايل كنار بانك اطلاعاتي مي مانند ؛ "
           "تا آنها در بانك اطلاعاتي نوشته نشده اند نسخه پشتيبان را روي آن نگذاريد و اين فايل را پاك "
           "نكنيد :\n" +
           log + "\n" + why;
}

// The end's fold of the log into the file stopped by the disk (`why`, as platform/files says it): the
// file alone does not open until the next start folds the log, which holds the reports.
inline std::string foldStoppedAtEnd(const std::string& path, const std::string& log, const std::string& why) {
    return "برنامه بسته شد ، ولي نتوانست آنچه را در اين اجرا ذخيره شد در بانك اطلاعاتي بنويسد . گزارشها در "
           "فايل كنار آن سالم مانده اند و در اجراي بعدي برنامه در آن نوشته مي شوند ؛ تا آن وقت اين بانك "
           "اطلاعاتي به تنهايي باز نمي شود : از آن به تنهايي نسخه پشتيبان نگيريد ، از پوشه آن پشتيبان بگيريد "
           "يا پيش از آن برنامه را يك بار باز كنيد :\n" +
           path + "\n" + log + "\n" + why;
}

}  // namespace platform::db::msg
