#include "observation/ComposerInputs.h"

#include <algorithm>

#include "observation/PickSlots.h"

namespace observation {

using platform::forms::Control;
using platform::forms::Image;
using platform::forms::TextControl;

void ComposerInputs::note(const Read& r) {
    if (std::find(reads_.begin(), reads_.end(), r) == reads_.end()) reads_.push_back(r);
}

const std::string& ComposerInputs::text(const TextControl& box) {
    note({Kind::Text, &box});
    return box.text();
}

const std::string& ComposerInputs::layer(const TextControl& box) {
    note({Kind::Layer, &box});
    return box.text();
}

bool ComposerInputs::visible(const Control& c) {
    note({Kind::Visible, &c});
    return c.visible();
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
    note({Kind::Slot, nullptr, nullptr, mode});
    return observation::slotRecord(*app_, mode);
}

std::string ComposerInputs::slotGroup(PickerMode mode) {
    note({Kind::Slot, nullptr, nullptr, mode});
    return observation::slotGroup(*app_, mode);
}

std::optional<int> ComposerInputs::slotCode(PickerMode mode) {
    note({Kind::Slot, nullptr, nullptr, mode});
    return observation::slotCode(*app_, mode);
}

bool ComposerInputs::slotConfirmed(PickerMode mode) {
    note({Kind::Slot, nullptr, nullptr, mode});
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
            case Kind::Picture:
                print.add(static_cast<const Image*>(r.what)->picture());
                break;
            case Kind::Window: {
                const TextControl* box = r.resolve(*app_);
                // A window not loaded holds no text: a mark no text is.
                print.add(box ? "=" : "-");
                if (box) print.add(box->text());
                break;
            }
            case Kind::String:
                print.add(*static_cast<const std::string*>(r.what));
                break;
            case Kind::Number:
                print.add(std::to_string(*static_cast<const int*>(r.what)));
                break;
            case Kind::Slot:
                printSlot(*app_, r.mode, print);
                break;
            case Kind::Ground:
                printGround(*app_, print);
                break;
        }
    }
}

std::string ComposerInputs::print() const {
    InputPrint p;
    addTo(p);
    return std::move(p).made();
}

bool ComposerInputs::give(const std::string& made) const {
    InputPrint p(made);
    addTo(p);
    return p.same();
}

}  // namespace observation
