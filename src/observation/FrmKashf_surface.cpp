// The entry window: evaporation pan, snow depths, radiation and sunshine.
#include <optional>

#include "observation/EntryBoxes.h"
#include "observation/FrmKashf.h"
#include "observation/SurfaceChecks.h"
#include "observation/messages_surface.h"
#include "pickers/FrmZamin.h"
#include "platform/ScopeGuard.h"
#include "platform/text/Text.h"
#include "shell/FrmERR.h"
#include "shell/LimitTest.h"

namespace observation {

namespace txt = platform::text;
namespace msg = surfacemsg;
using entry::Refuse;

namespace {

// Limits of the pan water temperatures when a box is left, and when the next box looks at
// the one before again.
const words::ElementLimits kLowestPanTemperature{40, 30, 1, -3};
const words::ElementLimits kHighestPanTemperature{40, 30, std::nullopt, 1};
const words::ElementLimits kLowestPanTemperatureAgain{std::nullopt, 20, -1, std::nullopt};
const words::ElementLimits kHighestPanTemperatureAgain{std::nullopt, 25, 5, std::nullopt};

// Only a question: a refusal is not among the outcomes of these limits.
shell::LimitCheckTexts question(const char* text) { return {"", text, std::nullopt, true}; }

// The action is kept as it is: one that holds only the window takes no allocation.
template <class Action>
void onEnter(Control& box, Action action) {
    box.onKeyDown = [action = std::move(action)](int& keyCode, int) {
        if (keyCode == keys::Return) action();
    };
}

void whenLeft(TextBox& box) {
    box.onLostFocus = [&box] { box.setBackColor(entry::kAtRest); };
}

}  // namespace

void FrmKashf::wireSurface() {
    // ---- evaporation pan; the water temperatures' keystroke filter is the temperatures' ----
    Text65.setMaxLength(7);
    Text66.setMaxLength(4);
    Text67.setMaxLength(6);

    Text63.onGotFocus = [this] {
        entry::Arrived(Text63);
        groundMinimumRecheck();
    };
    Text64.onGotFocus = [this] {
        entry::Arrived(Text64);
        shell::ElementLimitCheck(Text63, kLowestPanTemperatureAgain,
                                 question(msg::kConfirmPanTemperatureAgain));
    };
    Text65.onGotFocus = [this] {
        Text65.setBackColor(entry::kFocused);
        shell::ElementLimitCheck(Text64, kHighestPanTemperatureAgain,
                                 question(msg::kConfirmPanTemperatureAgain));
    };
    Text66.onGotFocus = [this] { entry::Arrived(Text66); };
    Text67.onGotFocus = [this] { entry::Arrived(Text67); };

    onEnter(Text63, [this] { Text64.setFocus(); });
    onEnter(Text64, [this] { Text65.setFocus(); });
    // The evaporation is derived from the water typed and needs no typing then.
    onEnter(Text65, [this] { (Text65.text().empty() ? Text66 : Text67).setFocus(); });
    onEnter(Text66, [this] { Text67.setFocus(); });
    onEnter(Text67, [this] { Text74.setFocus(); });

    Text65.onChange = [this] { panPair_Change(Text65, Text66); };
    Text66.onChange = [this] { panPair_Change(Text66, Text65); };
    for (TextBox* b : {&Text65, &Text66}) b->onKeyPress = [this, b](int& k) { panBox_KeyPress(*b, k); };
    Text65.onKeyUp = [this](int&, int) { Text65_KeyUp(); };
    Text66.onKeyUp = [this](int&, int) { Text66_KeyUp(); };
    Text67.onChange = [this] {
        if (!DigitKeyFilter(Text67.text(), true)) Refuse(app(), Text67, msg::kCheckWindRun);
    };

    Text63.onLostFocus = [this] { Text63_LostFocus(); };
    Text64.onLostFocus = [this] { Text64_LostFocus(); };
    Text66.onLostFocus = [this] { Text66_LostFocus(); };
    whenLeft(Text65);
    whenLeft(Text67);

    // ---- snow ----
    for (TextBox* b : {&Text69, &Text70}) {
        b->setMaxLength(3);
        b->onChange = [this, b] {
            if (!DigitKeyFilter(b->text())) return Refuse(app(), *b, msg::kCheckSnow);
            // No depth is typed without a state of ground with snow.
            if (b->text().empty() || app().focused() != b) return;
            if (const char* refusal = snowStateRefusal()) Refuse(app(), *b, refusal);
        };
        b->onGotFocus = [this, b] { snow_GotFocus(*b); };
        whenLeft(*b);
    }
    onEnter(Text69, [this] { Text70.setFocus(); });
    onEnter(Text70, [this] { Text63.setFocus(); });

    // ---- radiation and sunshine ----
    for (TextBox* b : {&Text71, &Text72, &Text73}) {
        b->setMaxLength(5);
        b->onChange = [this, b] {
            if (!DigitKeyFilter(b->text())) Refuse(app(), *b, msg::kCheckRadiation);
        };
        b->onGotFocus = [b] { entry::Arrived(*b); };
        whenLeft(*b);
    }
    onEnter(Text71, [this] { Text72.setFocus(); });
    onEnter(Text72, [this] { Text73.setFocus(); });
    onEnter(Text73, [this] { Txttimesun.setFocus(); });

    Txttimesun.setMaxLength(4);
    Txttimesun.onGotFocus = [this] { Txttimesun.setBackColor(entry::kFocused); };
    onEnter(Txttimesun, [this] { Text74.setFocus(); });
    Txttimesun.onLostFocus = [this] { Txttimesun_LostFocus(); };
}

// ---- evaporation pan ----

void FrmKashf::groundMinimumRecheck() {
    const words::ElementLimits limits = shell::StationLimits(app(), words::Element::Soil5cm).normalPair();
    shell::ElementLimitCheck(Text68, limits, question(msg::kConfirmGroundMinimumAgain));
}

void FrmKashf::Text63_LostFocus() {
    Text63.setBackColor(entry::kAtRest);
    shell::ElementLimitCheck(
        Text63, kLowestPanTemperature,
        {msg::kPanTemperatureOutOfRange, msg::kConfirmPanTemperature, std::nullopt, true});
}

void FrmKashf::Text64_LostFocus() {
    Text64.setBackColor(entry::kAtRest);
    if (Text64.text().empty() || Text64.text() == "/") return;
    if (Text63.text().empty()) {
        Text64.setText("");
        Text63.setFocus();
        shell::ShowMessage(app(), msg::kEnterLowestPanTemperature);
        return;
    }
    const shell::LimitVerdict v = shell::ElementLimitCheck(
        Text64, kHighestPanTemperature,
        {msg::kPanTemperatureOutOfRange, msg::kConfirmPanTemperature, std::nullopt, true});
    if (v == shell::LimitVerdict::Refused) return;
    // After a No the emptied box counts 0 here.
    if (txt::val(Text63.text()) > txt::val(Text64.text())) Refuse(app(), Text64, msg::kLowestAboveHighest);
}

// Emptied or "/" in one box of the pair, so is the other.
void FrmKashf::panPair_Change(TextBox& box, TextBox& other) {
    const std::string t = box.text();
    if (t.empty() || t == "/") {
        other.setText(t);
        if (t == "/" && &box == &Text66 && !panSkipping_) Text67.setFocus();
        return;
    }
    const bool accepted = &box == &Text65 ? PanWaterFilter(t) : EvaporationFilter(t);
    if (!accepted) Refuse(app(), box, msg::kCheckPanWater);
}

// The boxes the 24-hour rain "/" skips by rule: what is typed for them is not taken and does
// not send the focus on (the keys that follow would land in the next box), and the observer
// is told why they show "/".
void FrmKashf::panBox_KeyPress(TextBox& box, int& keyAscii) {
    if (!PanKeySkipped(Text53.text(), keyAscii)) return;
    keyAscii = 0;
    {
        panSkipping_ = true;
        platform::ScopeExit done([&] { panSkipping_ = false; });
        box.setText("/");
    }
    box.selectAll();
    shell::ShowMessage(app(), msg::kPanSkippedForRain);
}

void FrmKashf::Text65_KeyUp() {
    if (!PanValueToDerive(Text65.text())) return;
    const PanRain rain = PanRainOf(Text53.text());
    if (rain.kind == PanRain::Unknown) return;  // nothing is derived before the 06 to 06 rain
    if (rain.kind == PanRain::NotMeasured) return Text66.setText("/");
    entry::WriteWhole(Text66, EvaporationFromWater(txt::val(Text65.text()), rain.mm));
    if (txt::val(Text66.text()) >= 0) return;
    // Both texts stay for the observer to correct.
    Text65.setFocus();
    shell::ShowMessage(app(), msg::kWaterGivesNegativeEvaporation);
}

void FrmKashf::Text66_KeyUp() {
    if (!PanValueToDerive(Text66.text())) return;
    const PanRain rain = PanRainOf(Text53.text());
    if (rain.kind == PanRain::Unknown) return;
    if (rain.kind == PanRain::NotMeasured) return Text65.setText("/");
    const double evaporation = txt::val(Text66.text());
    entry::WriteWhole(Text65, WaterFromEvaporation(evaporation, rain.mm));
    if (evaporation >= 0) return;
    Text66.setFocus();
    shell::ShowMessage(app(), msg::kNegativeEvaporation);
}

void FrmKashf::Text66_LostFocus() {
    Text66.setBackColor(entry::kAtRest);
    // No lower limit: a negative evaporation is reported while it is typed.
    shell::ElementLimitCheck(Text66, shell::StationLimits(app(), words::Element::Evaporation).maximaOnly(),
                             {msg::kEvaporationOutOfRange, msg::kConfirmEvaporation, std::nullopt, true});
}

// ---- snow ----

const char* FrmKashf::snowStateRefusal() {
    const pickers::FrmZaminMembers& ground = pickers::FrmZamin::members(app());
    if (ground.EE1.empty() && ground.SS1.empty()) return msg::kPickGroundState;
    if (ground.EE1 != "/") return msg::kGroundStateWithoutSnow;
    return nullptr;
}

// A snow depth needs a state of ground with snow, picked from the ground minimum's Enter: reached
// without one, the box holds no depth and says so, and the observer goes on.
void FrmKashf::snow_GotFocus(TextBox& box) {
    box.setBackColor(entry::kFocused);
    if (&box == &Text69) {
        // The total depth first looks at the ground minimum, when there is one.
        if (Text68.text().empty() || Text68.text() == "/") return;
        groundMinimumRecheck();
    }
    const char* refusal = snowStateRefusal();
    if (!refusal) return;
    box.setText("");
    shell::ShowMessage(app(), refusal);
}

// ---- sunshine ----

void FrmKashf::Txttimesun_LostFocus() {
    Txttimesun.setBackColor(entry::kAtRest);
    if (!SunshineAccepted(Txttimesun.text())) Refuse(app(), Txttimesun, msg::kReenterSunshine);
}

}  // namespace observation
