#include "pickers/PickerChoices.h"

#include "compose/MetarWeatherPick.h"
#include "observation/EntryMembers.h"
#include "pickers/FrmFeali.h"
#include "pickers/FrmZamin.h"
#include "pickers/PastWeatherPickers.h"

namespace pickers {

void forgetChoices(platform::forms::App& app) {
    FrmZamin::members(app) = {};
    PastWeatherWindow::members(app) = {};
    FrmFeali::members(app) = {};
    app.module<compose::MetarWeatherPick>() = {};
    observation::members(app).wwSynop.clear();
}

}  // namespace pickers
