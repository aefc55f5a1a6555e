#pragma once
// The pickers' members that belong to one observation.
#include "platform/forms/App.h"

namespace pickers {

// Forgets the choices of the previous observation; called when a new one starts.
void forgetChoices(platform::forms::App& app);

}  // namespace pickers
