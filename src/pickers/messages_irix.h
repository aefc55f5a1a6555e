#pragma once
// Texts of the indicator window. Blanks belong to the texts.
#include <array>

namespace pickers::msg {

// iR box holding anything but 1 to 4
inline constexpr const char* kIrRange = "عــــدد 1  تا 4 وارد گـــردد   ";
// iX box holding anything but 1 to 6, or left empty
inline constexpr const char* kIxRange = "عــــدد 1  تا 6 وارد گـــردد   ";
// iR box left holding 3
inline constexpr const char* kIrThree = " عــــدد 3  نادرست است   ";
// iX chosen or typed before iR
inline constexpr const char* kIrMissing = "NOTE: مقدار دهي نشده است  IR";

}  // namespace pickers::msg

namespace pickers {

// The iR descriptions (WMO code table 1819), digit = position + 1.
inline constexpr std::array<const char*, 4> kIrTexts = {
    "بارندگي وجود دارد و در بخش 1 گزارش ميشود",
    "بارندگي وجود دارد و در بخش 3 گزارش ميشود",
    "بارندگي وجود ندارد و در بخش 3و1 گزارش نميشود",
    "بارندگي اندازه گيري نشده و در بخش 3و1 گزارش نميشود",
};
// The iX descriptions (WMO code table 1860), digit = position + 1.
inline constexpr std::array<const char*, 6> kIxTexts = {
    "ايستگاه غير خودكار و پديده وجود دارد",
    "ايستگاه غير خودكار و پديده وجود ندارد",
    "ايستگاه غير خودكار و ديده باني انجام نشده است",
    "ايستگاه خودكار و پديده وجود دارد",
    "ايستگاه خودكار و پديده وجود ندارد",
    "ايستگاه خودكار و ديده باني انجام نشده است",
};

}  // namespace pickers
