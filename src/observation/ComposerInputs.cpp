#include "observation/ComposerInputs.h"

#include <algorithm>

#include "observation/PickSlots.h"

namespace observation {

using platform::forms::Control;
using platform::forms::Image;
using platform::forms::TextControl;

void ComposerInputs::grow() {
    // Twice the places, every read placed again.
    --shift_;
    noted_.assign(noted_.size() * 2, 0);
    const std::vector<Read> reads = std::move(reads_);
    reads_.clear();
    reads_.reserve(noted_.size() / 2);
    for (const Read& old : reads) note(old);
}

platform::forms::Form& ComposerInputs::windowToRead(platform::forms::Form* (*window)(platform::forms::App&),
                                                    platform::forms::Form& (*load)(platform::forms::App&)) {
    for (const Found& f : reading_)
        if (f.window == window) return *f.form;
    Found& f = reading_[reading_[0].window ? 1 : 0];
    f = {window, &load(*app_)};
    return *f.form;
}

bool ComposerInputs::visible(const Control& c) {
    note({Kind::Visible, &c});
    return c.visible();
}

bool ComposerInputs::enabled(const Control& c) {
    note({Kind::Enabled, &c});
    return c.enabled();
}

const std::string& ComposerInputs::picture(const Image& image) {
    note({Kind::Picture, &image});
    return image.picture();
}

const std::string& ComposerInputs::kept(const std::string& value) {
    note({Kind::String, &value});
    return value;
}

int ComposerInputs::kept(const int& value) {
    note({Kind::Number, &value});
    return value;
}

std::string ComposerInputs::slotRecord(PickerMode mode) {
    note({Kind::Slot, nullptr, mode});
    return observation::slotRecord(*app_, mode);
}

std::string ComposerInputs::slotGroup(PickerMode mode) {
    note({Kind::Slot, nullptr, mode});
    return observation::slotGroup(*app_, mode);
}

std::optional<int> ComposerInputs::slotCode(PickerMode mode) {
    note({Kind::Slot, nullptr, mode});
    return observation::slotCode(*app_, mode);
}

bool ComposerInputs::slotConfirmed(PickerMode mode) {
    note({Kind::Slot, nullptr, mode});
    return observation::slotConfirmed(*app_, mode);
}

std::string ComposerInputs::groundRecord() {
    note({Kind::Ground});
    return observation::groundRecord(*app_);
}

void ComposerInputs::readAlso(const ComposerInputs& other) {
    for (const Read& r : other.reads_) note(r);
}

void ComposerInputs::addTo(InputPrint& print) const {
    // The inputs of a window are found in it once a walk (a composer reads two other windows).
    Found found[2];
    SlotPrint picks(*app_);
    for (const Read& r : reads_) {
        switch (r.kind) {
            case Kind::Text:
                print.add(static_cast<const TextControl*>(r.what)->text());
                break;
            case Kind::Layer: {
                const std::string& t = static_cast<const TextControl*>(r.what)->text();
                print.add(t.empty() ? "0" : t);
                break;
            }
            case Kind::Visible:
                print.add(static_cast<const Control*>(r.what)->visible() ? "1" : "0");
                break;
            case Kind::Enabled:
                print.add(static_cast<const Control*>(r.what)->enabled() ? "1" : "0");
                break;
            case Kind::Picture:
                print.add(static_cast<const Image*>(r.what)->picture());
                break;
            case Kind::Window: {
                const auto& w = *static_cast<const WindowBox*>(r.what);
                Found& f = found[0].window == w.window || !found[0].window ? found[0] : found[1];
                if (f.window != w.window) f = {w.window, w.window(*app_)};
                platform::forms::Form* window = f.form;
                // A window not loaded holds no text: a mark no text is.
                print.add(window ? "=" : "-");
                if (window) print.add(w.box(*window).text());
                break;
            }
            case Kind::String:
                print.add(*static_cast<const std::string*>(r.what));
                break;
            case Kind::Number:
                print.add(std::to_string(*static_cast<const int*>(r.what)));
                break;
            case Kind::Slot:
                picks.slot(r.mode, print);
                break;
            case Kind::Ground:
                picks.ground(print);
                break;
        }
    }
}

std::string ComposerInputs::print() const {
    // The press is over: no window found while it read is kept to the next event.
    reading_ = {};
    InputPrint p;
    // A length and a short text or two a read: room for most prints at once.
    p.reserve(16 * reads_.size());
    addTo(p);
    return std::move(p).made();
}

bool ComposerInputs::give(const std::string& made) const {
    InputPrint p(made);
    addTo(p);
    return p.same();
}

}  // namespace observation
