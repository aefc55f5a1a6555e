// The notices an observer can meet speak Persian, in the program's spelling: no English left in a
// search without a match, a failed About window, a fatal error of the report type, a SYNOP box
// that holds no number, the note of keys typed on a notice, a date box refused or the path
// panel's choice refused.
#include <gtest/gtest.h>

#include <string>

#include "archive/messages.h"
#include "compose/messages_synop.h"
#include "observation/messages_header.h"
#include "platform/db/messages.h"
#include "platform/forms/messages.h"
#include "shell/messages.h"

namespace {

bool anyLatin(const std::string& s) {
    for (char c : s)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

bool persian(const std::string& s) {
    return s.find("\xD8") != std::string::npos || s.find("\xDB") != std::string::npos;
}

TEST(NoticeWords, NoEnglishLeftInWhatAnObserverMeets) {
    const struct {
        const char* where;
        std::string text;
    } notices[] = {
        {"station search without a match", shell::msg::kSearchNoRecord},
        {"date search without a match", archive::msg::kSearchNotFound},
        {"About window that could not be set up", shell::msg::kFileNotFound},
        {"a fatal error of the report type", observation::msg::kRestartComputer},
        {"an empty minimum temperature at the SYNOP", compose::msg::boxToCheck(compose::msg::kBoxMinimum)},
        {"keys typed on a notice", platform::forms::msg::kKeysNotTaken},
        {"a letter in a solar date box", observation::msg::kCheckSolarDate},
        {"a letter in a Gregorian date box", observation::msg::kCheckGregorianDate},
        {"a database chosen outside the drive", shell::msg::databaseOutsideDrive("")},
    };
    for (const auto& n : notices) {
        EXPECT_FALSE(anyLatin(n.text)) << n.where << ": " << n.text;
        EXPECT_TRUE(persian(n.text)) << n.where;
    }
    // The SYNOP names the box it needs, by the words beside it.
    EXPECT_NE(compose::msg::boxToCheck(compose::msg::kBoxMinimum).find(compose::msg::kBoxMinimum),
              std::string::npos);
}

// The date search looks for a date and an hour: its miss says both.
TEST(NoticeWords, TheDateSearchMissNamesTheDateAndTheHour) {
    const std::string miss = archive::msg::kSearchNotFound;
    EXPECT_NE(miss.find("تاريخ"), std::string::npos) << miss;  // date
    EXPECT_NE(miss.find("ساعت"), std::string::npos) << miss;   // hour
}

// A part of a database the disk does not read: whatever the door, the words say it is the disk's,
// what became of the report (kept, or not stored and open), and what lets it through; nothing to
// mend before pressing save again. The backup is sent for only where it loses nothing of the day
// (the station's settings); never over a file the day's work is stored in.
TEST(NoticeWords, TheDisksFaultSaysWhatBecameOfTheReportAndWhatLetsItThrough) {
    namespace m = platform::db::msg;
    const auto has = [](const std::string& words, const char* part) {
        return words.find(part) != std::string::npos;
    };
    for (const m::Holds holds : {m::Holds::DaysWork, m::Holds::Reports, m::Holds::Settings}) {
        for (const m::FailedPage page :
             {m::FailedPage::OfTheFile, m::FailedPage::First, m::FailedPage::OfTheLog}) {
            for (const m::ReportFate fate :
                 {m::ReportFate::NoReport, m::ReportFate::Kept, m::ReportFate::NotStored}) {
                if (fate == m::ReportFate::Kept && holds != m::Holds::Reports) continue;
                const std::string words = m::failingPage("/f", holds, page, fate);
                SCOPED_TRACE(words);
                EXPECT_TRUE(words.starts_with("ديسك "));  // the disk's
                EXPECT_FALSE(has(words, "آسيب"));         // never damage
                EXPECT_TRUE(words.ends_with(":\n/f"));
                EXPECT_FALSE(has(words, "دوباره ذخيره را بزنيد"));  // press save again
                // Nothing of the file read, where its first page or its log's fails.
                if (holds != m::Holds::Settings) {
                    EXPECT_TRUE(has(words, "اين خطاي ديسك است"));  // the disk's fault
                    EXPECT_EQ(has(words, "خوانده نمي شود"), page != m::FailedPage::OfTheFile);
                }
                if (holds == m::Holds::Settings) {
                    EXPECT_TRUE(has(words, "پشتيبان"));                   // the backup
                    EXPECT_TRUE(has(words, "برگرد"));                     // put back
                    EXPECT_TRUE(has(words, "كار امروز از دست نمي رود"));  // nothing of today lost
                } else {
                    EXPECT_TRUE(has(words, "ديسك را بررسي يا عوض كنيد"));  // have it checked or replaced
                    EXPECT_TRUE(has(words, "نسخه پشتيبان را روي اين فايل نگذاريد"));  // no backup over it
                    EXPECT_FALSE(has(words, "برگرد"));                                // put back
                }
                if (fate == m::ReportFate::NotStored) {
                    EXPECT_TRUE(has(words, "باز م"));  // stays open
                }
                if (fate == m::ReportFate::Kept) {
                    EXPECT_TRUE(has(words, "گزارش در آن ذخيره نشد"));  // not stored in it
                    EXPECT_TRUE(has(words, "نگه داشته شد"));           // kept
                }
                // The archive's notice says what becomes of the reports saved while it lasts.
                if (holds == m::Holds::Reports && fate == m::ReportFate::NoReport) {
                    EXPECT_TRUE(has(words, "در برنامه"));
                }
            }
        }
    }
}

// A held-back Enter counts as typing: the note says to wait a moment as well as to type the
// keys again, or an observer who keeps pressing Enter never closes it.
TEST(NoticeWords, TheNoteOfKeysNotTakenSaysToWaitAndTypeAgain) {
    const std::string note = platform::forms::msg::kKeysNotTaken;
    EXPECT_NE(note.find("صبر كنيد"), std::string::npos) << note;            // wait
    EXPECT_NE(note.find("دوباره وارد نمائيد"), std::string::npos) << note;  // type again
}

}  // namespace
