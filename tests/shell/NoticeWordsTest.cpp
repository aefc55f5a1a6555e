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

// A part of a database the disk does not read: the notice says what happened, that what is stored
// is kept, and what to do; told at the start, it speaks of no report; a save it refuses stays open.
// None of the disk's words sends the observer to the backup.
TEST(NoticeWords, TheDisksFaultSaysWhatToDoAndNeverToRestoreTheBackup) {
    const std::string notice = platform::db::msg::unreadable("/f"),
                      refusal = platform::db::msg::unreadableNotStored("/f"),
                      station = shell::msg::stationNotReadByDisk("/f");
    EXPECT_EQ(notice.find("گزارش"), std::string::npos) << notice;          // report
    EXPECT_NE(refusal.find("باز مي ماند"), std::string::npos) << refusal;  // stays open
    for (const std::string& words : {notice, refusal, station}) {
        EXPECT_NE(words.find("ديسك را بررسي يا عوض كنيد"), std::string::npos)
            << words;  // have it checked or replaced
        EXPECT_NE(words.find("نسخه پشتيبان را روي اين فايل نگذاريد"), std::string::npos)
            << words;                                                    // no backup over it
        EXPECT_EQ(words.find("برگردانيد"), std::string::npos) << words;  // put back
    }
    EXPECT_NE(notice.find("نگه داشته مي شود"), std::string::npos) << notice;  // kept
}

// A held-back Enter counts as typing: the note says to wait a moment as well as to type the
// keys again, or an observer who keeps pressing Enter never closes it.
TEST(NoticeWords, TheNoteOfKeysNotTakenSaysToWaitAndTypeAgain) {
    const std::string note = platform::forms::msg::kKeysNotTaken;
    EXPECT_NE(note.find("صبر كنيد"), std::string::npos) << note;            // wait
    EXPECT_NE(note.find("دوباره وارد نمائيد"), std::string::npos) << note;  // type again
}

}  // namespace
