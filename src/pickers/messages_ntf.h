#pragma once
// Message of the pressure tendency picker (blanks belong to the text).
namespace pickers::msg {

// no stored pressure three hours back: the observer types the amount
inline constexpr const char* kEnterPressureChange = "     مــقدار تغييرات فـشــار را وارد نمـائيـــد";

}  // namespace pickers::msg
