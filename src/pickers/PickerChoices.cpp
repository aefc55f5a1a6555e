#include "pickers/PickerChoices.h"

#include "pickers/FrmZamin.h"

namespace pickers {

void forgetChoices(platform::forms::App& app) { FrmZamin::members(app) = {}; }

}  // namespace pickers
