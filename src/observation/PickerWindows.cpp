#include "observation/PickerWindows.h"

#include <string>

#include "pickers/FrmFeali.h"
#include "pickers/FrmGozashteh.h"
#include "pickers/FrmZamin.h"
#include "pickers/PastWeatherPickers.h"
#include "pickers/SkyLetterPickers.h"
#include "platform/RuntimeError.h"
#include "platform/text/Text.h"

namespace observation {

void showPicker(platform::forms::App& app, Picker p) {
    if (auto& hook = app.module<PickerWindows>().onShow) {
        hook(p);
        return;
    }
    // Each picker window adds its line here when it is built:
    //   case Picker::Feali: app.form<pickers::FrmFeali>().show(); return;
    switch (p) {
        case Picker::Feali:
            app.form<pickers::FrmFeali>().show();
            return;
        case Picker::BCO:
            app.form<pickers::FrmBCO>().show();
            return;
        case Picker::BCOY:
            app.form<pickers::FrmBCOY>().show();
            return;
        case Picker::BCOBCOY:
            app.form<pickers::FrmBCOBCOY>().show();
            return;
        case Picker::Gozashteh:
            app.form<pickers::FrmGozashteh>().show();
            return;
        case Picker::Gozashteh1:
            app.form<pickers::Frmgozashteh1>().show();
            return;
        case Picker::Gozashteh2:
            app.form<pickers::FrmGozashteh2>().show();
            return;
        case Picker::Zamin:
            pickers::FrmZamin::open(app);
            return;
        default:
            break;
    }
    throw platform::RuntimeError(std::string("Window not available: ") + pickerWindowName(p));
}

}  // namespace observation
