#pragma once
// The words the window model's own notices add, as the observer reads them (UTF-8).

namespace platform::forms::msg {

// Under a notice or question on which keys were typed before it was read.
inline constexpr const char* kKeysNotTaken =
    "كليدهايي كه روي اين پيام زده شد پذيرفته نشد ؛ لحظه اي صبر كنيد ، سپس پيام را ببنديد و كليدها را "
    "دوباره وارد نمائيد";

}  // namespace platform::forms::msg
