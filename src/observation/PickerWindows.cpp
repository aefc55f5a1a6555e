#include "observation/PickerWindows.h"

#include <algorithm>
#include <string>
#include <vector>

#include "observation/ComposerInputs.h"
#include "observation/FrmKashf.h"
#include "observation/PickSlots.h"
#include "pickers/FrmFeali.h"
#include "pickers/FrmGozashteh.h"
#include "pickers/FrmZamin.h"
#include "pickers/PastWeatherPickers.h"
#include "pickers/SkyLetterPickers.h"
#include "platform/RuntimeError.h"
#include "platform/forms/Layout.h"
#include "platform/text/Text.h"

namespace observation {

namespace layout = platform::forms::layout;
using platform::forms::Control;
using platform::forms::Form;

namespace {

// The entry window's picture that the picker fills, by the picker mode (the ground
// picker fills the state-of-ground picture).
const Control* servedPicture(FrmKashf& k, Picker p) {
    if (p == Picker::Zamin) return &k.Image3;
    return slotPicture(k.app(), members(k.app()).Imag);
}

// What the picker must leave in view: the picture it fills and the pictures it is read
// with: for W2 the W1 picture beside it that the observer has just set, for the sky-state
// letters of the METAR's recent weather the METAR's present-weather pictures (the symbol
// picker of the recent weather is too large to stand beside all three at 800 x 600).
layout::Rect keptInView(FrmKashf& k, Picker p) {
    const Control* anchor = servedPicture(k, p);
    if (!anchor) return layout::rectOf(k);
    layout::Rect r = layout::screenRectOf(*anchor);
    std::vector<const Control*> beside;
    if (members(k.app()).Imag == PickerMode::W2) beside = {&k.Image2};
    if (members(k.app()).Imag == PickerMode::RecentMetar && p == Picker::BCOBCOY)
        beside = {&k.Image10, &k.Image8};
    for (const Control* c : beside) {
        if (!c->shown()) continue;
        const layout::Rect o = layout::screenRectOf(*c);
        const int right = std::max(r.right(), o.right()), bottom = std::max(r.bottom(), o.bottom());
        r.left = std::min(r.left, o.left);
        r.top = std::min(r.top, o.top);
        r.width = right - r.left;
        r.height = bottom - r.top;
    }
    return r;
}

// The place on whole pixels, as the screen shows a window (a host would move it there, and
// whatever was placed beside it meanwhile would be a pixel off), still off the picture.
layout::Rect onWholePixels(layout::Rect r, const layout::Rect& picture) {
    const int pixel = layout::px(1);
    auto down = [&](int t) { return t - t % pixel; };
    auto up = [&](int t) { return down(t + pixel - 1); };
    r.left = r.left >= picture.right() ? up(r.left) : down(r.left);
    r.top = r.top >= picture.bottom() ? up(r.top) : down(r.top);
    return r;
}

}  // namespace

pickers::PickInputs pickInputs(const FrmKashf& k, ComposerInputs* in) {
    auto text = [in](const TextControl& b) -> const std::string& { return in ? in->text(b) : b.text(); };
    const int& mode = members(k.app()).VAR_INVERS;
    return {text(k.Text5),  text(k.Text31),
            text(k.Text3),  text(k.Text4),
            text(k.TxtVM),  {text(k.Combo1), text(k.Combo2), text(k.Combo3)},
            text(k.Combo6), (in ? in->kept(mode) : mode) != 0};
}

void placePicker(platform::forms::App& app, Form& picker, Picker p) {
    FrmKashf& k = app.form<FrmKashf>();
    const layout::Rect near = keptInView(k, p);
    layout::placeAt(picker, onWholePixels(layout::besideOnScreen(near, picker.width(), picker.height(),
                                                                 app.screenWidth(), app.screenHeight()),
                                          near));
    // Its place is beside the picture, not the middle of the screen where a window that
    // is shown for the first time would go.
    picker.setCentered(false);
    // In front of the entry window, which stays where it is.
    picker.setOwner(&k);
}

bool noticeFirst(platform::forms::App& app) {
    // The opener runs in the observer's event on the entry window: the gate of his events
    // says whether a notice came up meanwhile and holds him.
    return app.userHeldFrom(app.form<FrmKashf>());
}

void showPicker(platform::forms::App& app, Picker p) {
    if (noticeFirst(app)) return;
    if (auto& hook = app.module<PickerWindows>().onShow) {
        hook(p);
        return;
    }
    auto show = [&](Form& w) {
        placePicker(app, w, p);
        w.show();
    };
    // Each picker window adds its line here when it is built:
    //   case Picker::Feali: show(app.form<pickers::FrmFeali>()); return;
    switch (p) {
        case Picker::Feali:
            show(app.form<pickers::FrmFeali>());
            return;
        case Picker::BCO:
            show(app.form<pickers::FrmBCO>());
            return;
        case Picker::BCOY:
            show(app.form<pickers::FrmBCOY>());
            return;
        case Picker::BCOBCOY:
            show(app.form<pickers::FrmBCOBCOY>());
            return;
        case Picker::Gozashteh:
            show(app.form<pickers::FrmGozashteh>());
            return;
        case Picker::Gozashteh1:
            show(app.form<pickers::Frmgozashteh1>());
            return;
        case Picker::Gozashteh2:
            show(app.form<pickers::FrmGozashteh2>());
            return;
        case Picker::Zamin:
            placePicker(app, app.form<pickers::FrmZamin>(), p);
            pickers::FrmZamin::open(app);
            return;
        default:
            break;
    }
    throw platform::RuntimeError(std::string("Window not available: ") + pickerWindowName(p));
}

}  // namespace observation
