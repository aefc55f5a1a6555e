#include "shell/Colors.h"

#include <cstdint>

#include "archive/FrmDisplayKashf.h"
#include "observation/FrmKashf.h"
#include "platform/RuntimeError.h"
#include "platform/text/Text.h"
#include "shell/FrmMain.h"

namespace shell {

platform::forms::Color colorFromText(std::string_view text) {
    // Val of the text, then the nearest Long (halves to even); Overflow outside it.
    const int32_t value = platform::text::clng(platform::text::val(text));
    // Only plain RGB values are colours here; the toolkit refused the rest.
    if (value < 0 || value > 0xFFFFFF) throw platform::RuntimeError("Invalid property value");
    return static_cast<platform::forms::Color>(value);
}

platform::forms::Color backColorFromText(platform::forms::App& app, std::string_view text) {
    constexpr platform::forms::Color kDefaultGrey = 0xC0C0C0;
    try {
        return colorFromText(text);
    } catch (const platform::RuntimeError&) {}
    const double v = platform::text::val(text);
    if (v >= INT32_MIN && v < 0) {
        const auto bits = static_cast<uint32_t>(static_cast<int32_t>(v));
        if ((bits & 0xFFFFFF00u) == 0x80000000u) {
            if (auto c = app.host().systemColor(static_cast<int>(bits & 0xFF))) return *c;
        }
    }
    return kDefaultGrey;
}

void ApplyBackColor(platform::forms::App& app) {
    using platform::forms::Frame;
    // The text is read again for every target, as the colour may change in between.
    auto colour = [&app] { return backColorFromText(app, app.form<FrmMain>().TxtBackColor.text()); };

    {
        const auto c1 = colour();
        app.form<FrmMain>().Frame3.setBackColor(c1);
        const auto c2 = colour();
        app.form<FrmMain>().setBackColor(c2);
    }
    {
        const auto c = colour();
        auto& d = app.form<archive::FrmDisplayKashf>();  // loads it the first time
        d.setBackColor(c);
        for (Frame* f :
             {&d.Frame1, &d.Frame2, &d.Frame3, &d.Frame5, &d.Frame6, &d.Frame8, &d.Frame9, &d.Frame10,
              &d.Frame11, &d.Frame12, &d.Frame13, &d.Frame14, &d.Frame15, &d.Frame16, &d.Frame17})
            f->setBackColor(colour());
    }
    {
        const auto c = colour();
        auto& k = app.form<observation::FrmKashf>();  // loads it the first time
        k.setBackColor(c);
        for (Frame* f : {&k.Frameh1, &k.Frameh2, &k.Frameh3,   &k.Frameh4,   &k.Frameh5,  &k.Frame1,
                         &k.Frame2,  &k.Frame3,  &k.Frame5,    &k.Frame6,    &k.Frame8,   &k.Frame9,
                         &k.Frame10, &k.Frame11, &k.Frame12,   &k.Frame13,   &k.Frame14,  &k.Frame15,
                         &k.Frame16, &k.Frame17, &k.Framesyn1, &k.Framesyn2, &k.Framesyn3})
            f->setBackColor(colour());
    }
}

}  // namespace shell
