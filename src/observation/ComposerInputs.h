#pragma once
// What a composer reads, read through one reader. A press reads its inputs here and nowhere
// else; each input is noted once, as it is first read. The print its output stands on is made
// of those inputs as they stand when the press ends, and read against them at every event's
// end and at the save: a box added to a composer is in its print by being read.
#include <optional>
#include <string>
#include <vector>

#include "observation/InputPrint.h"
#include "observation/PickerMode.h"
#include "platform/forms/App.h"

namespace observation {

namespace detail {
template <class T>
struct MemberOf;
template <class W, class C>
struct MemberOf<C W::*> {
    using Window = W;
};
}  // namespace detail

class ComposerInputs {
public:
    explicit ComposerInputs(platform::forms::App& app) : app_(&app) {}

    // A box or list of the entry window.
    const std::string& text(const platform::forms::TextControl& box);
    // A cloud layer's amount or base: empty, it stands for the "0" a run writes into it.
    const std::string& layer(const platform::forms::TextControl& box);
    // Whether a control of the entry window is meant to be shown.
    bool visible(const platform::forms::Control& c);
    // A picture of the entry window.
    const std::string& picture(const platform::forms::Image& image);
    // A box of another window, by its member (the station's settings, a slot of the coded-group
    // store that no run writes): `windowText<&shell::FrmOption::TXTCOD>()`.
    template <auto Member>
    const std::string& windowText();
    // A value the program keeps from one event to the next (a member of a window's module).
    const std::string& kept(const std::string& value);
    int kept(const int& value);
    // The pick of a mode, whole (its picture, record, group, code and confirmation), as the
    // composer asks for it.
    std::string slotRecord(PickerMode mode);
    std::string slotGroup(PickerMode mode);
    std::optional<int> slotCode(PickerMode mode);
    bool slotConfirmed(PickerMode mode);
    // The state of ground, whole (it has no mode), and its record's digit.
    std::string groundRecord();
    // Whatever another reader read (the checks of a button before its press) is read here too.
    void readAlso(const ComposerInputs& other);

    // The print of the inputs read, as they stand now.
    std::string print() const;
    // The inputs, as they stand now, still give the print made before.
    bool give(const std::string& made) const;

private:
    enum class Kind : unsigned char { Text, Layer, Visible, Picture, Window, String, Number, Slot, Ground };
    using Resolve = const platform::forms::TextControl* (*)(platform::forms::App&);
    struct Read {
        Kind kind;
        const void* what = nullptr;
        Resolve resolve = nullptr;
        PickerMode mode = PickerMode::None;
        bool operator==(const Read&) const = default;
    };
    void note(const Read& r);
    void addTo(InputPrint& print) const;

    platform::forms::App* app_;
    std::vector<Read> reads_;
};

template <auto Member>
const std::string& ComposerInputs::windowText() {
    using W = typename detail::MemberOf<decltype(Member)>::Window;
    // Read again without loading the window: one unloaded since reads as such.
    Resolve resolve = [](platform::forms::App& a) -> const platform::forms::TextControl* {
        W* w = a.peek<W>();
        return w ? &(w->*Member) : nullptr;
    };
    note({Kind::Window, nullptr, resolve});
    return (app_->form<W>().*Member).text();
}

}  // namespace observation
