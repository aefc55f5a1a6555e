#pragma once
// The texts the archive shows, exactly as the observers know them.

namespace archive::msg {

// Delete question (Yes/No, question icon, empty title).
inline constexpr const char* kDeleteQuestion = "آيا ميخواهيد رکورد جاري را حذف نمائيد ؟";
// End of the archive reached by next or previous hour (exclamation icon).
inline constexpr const char* kNoRecordFound = "No Record Found";
inline constexpr const char* kNoRecordFoundTitle = "Message";
// A date search without a match (exclamation icon).
inline constexpr const char* kSearchNotFound = "no record found.";
inline constexpr const char* kSearchNotFoundTitle = "not found";

// The copy window: what to do, then which bulletin the clipboard holds ("SYNOP", "METAR",
// "SPECI" between the two parts).
inline constexpr const char* kChooseBulletinToCopy = "بولتن مورد نظر را كپي نمائيد";
inline constexpr const char* kBulletinOnClipboardBefore = "بولتن ";
inline constexpr const char* kBulletinOnClipboardAfter = " روي كليپ بورد است";

}  // namespace archive::msg
