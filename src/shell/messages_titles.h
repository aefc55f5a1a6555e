#pragma once
// The names of the shell's windows for the observer, shown as their titles (UTF-8).

namespace shell::msg {

inline constexpr const char* kTitleMain = "دفتر ثبت ديدباني سطح زمين";
// The program's name: the title of its notices and the heading of its About window, where the
// main window's longer name would not fit.
inline constexpr const char* kProgramTitle = "دفتر ثبت ديدباني";
inline constexpr const char* kTitleAbout = "درباره ما";
inline constexpr const char* kTitleOption = "مشخصات ايستگاه";
inline constexpr const char* kTitleCode = "صفحه كد";
inline constexpr const char* kTitleMessage = "پيام";
inline constexpr const char* kTitleWait = "لطفا صبر كنيد";
inline constexpr const char* kTitleHelp = "راهنماي برنامه";
inline constexpr const char* kTitleSelectStation = "جستجوي ايستگاه";

}  // namespace shell::msg
