#pragma once
// What a composer reads, read through one reader. A press reads its inputs here and nowhere
// else; each input is noted once, as it is first read. The print its output stands on is made
// of those inputs as they stand when the press ends, and read against them at every event's
// end and at the save: a box added to a composer is in its print by being read.
#include <array>
#include <cstdint>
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
    explicit ComposerInputs(platform::forms::App& app) : app_(&app), noted_(256) { reads_.reserve(128); }

    // A box or list of the entry window.
    const std::string& text(const platform::forms::TextControl& box) {
        note({Kind::Text, &box});
        return box.text();
    }
    // A cloud layer's amount or base: empty, it stands for the "0" a run writes into it.
    const std::string& layer(const platform::forms::TextControl& box) {
        note({Kind::Layer, &box});
        return box.text();
    }
    // Whether a control of the entry window is meant to be shown; whether it can be pressed.
    bool visible(const platform::forms::Control& c);
    bool enabled(const platform::forms::Control& c);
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
    enum class Kind : unsigned char {
        Text,
        Layer,
        Visible,
        Enabled,
        Picture,
        Window,
        String,
        Number,
        Slot,
        Ground
    };
    // A box of another window: the window, found without loading it, and the box in it.
    struct WindowBox {
        platform::forms::Form* (*window)(platform::forms::App&);
        const platform::forms::TextControl& (*box)(platform::forms::Form&);
    };
    template <class W>
    static platform::forms::Form* windowOf(platform::forms::App& a) {
        return a.peek<W>();
    }
    template <class W>
    static platform::forms::Form& loadWindow(platform::forms::App& a) {
        return a.form<W>();
    }
    // The window a press reads, found once while it reads; forgotten with the press (print).
    platform::forms::Form& windowToRead(platform::forms::Form* (*window)(platform::forms::App&),
                                        platform::forms::Form& (*load)(platform::forms::App&));
    struct Found {
        platform::forms::Form* (*window)(platform::forms::App&) = nullptr;
        platform::forms::Form* form = nullptr;
    };
    mutable std::array<Found, 2> reading_{};
    template <auto Member>
    static const platform::forms::TextControl& boxOf(platform::forms::Form& f) {
        using W = typename detail::MemberOf<decltype(Member)>::Window;
        return static_cast<W&>(f).*Member;
    }
    template <auto Member>
    static constexpr WindowBox kWindowBox{&windowOf<typename detail::MemberOf<decltype(Member)>::Window>,
                                          &boxOf<Member>};
    struct Read {
        Read(Kind k, const void* w = nullptr, PickerMode m = PickerMode::None) : what(w), mode(m), kind(k) {}
        const void* what;  // the control, value or window box read
        PickerMode mode;
        Kind kind;
    };
    // Notes a read once (open addressing over the reads, by a hash of what was read).
    void note(const Read& r) {
        const std::uint64_t key = reinterpret_cast<std::uintptr_t>(r.what) +
                                  static_cast<std::uint64_t>(r.kind) +
                                  (static_cast<std::uint64_t>(r.mode) << 3);
        const std::size_t mask = noted_.size() - 1;
        for (std::size_t at = (key * 0x9E3779B97F4A7C15ULL) >> shift_;; at = (at + 1) & mask) {
            const std::uint32_t slot = noted_[at];
            if (slot == 0) return add(r, at);
            const Read& seen = reads_[slot - 1];
            if (seen.what == r.what && seen.kind == r.kind && seen.mode == r.mode) return;
        }
    }
    void add(const Read& r, std::size_t at) {
        reads_.push_back(r);
        noted_[at] = static_cast<std::uint32_t>(reads_.size());
        if (2 * reads_.size() > noted_.size()) grow();
    }
    void grow();
    void addTo(InputPrint& print) const;

    platform::forms::App* app_;
    std::vector<Read> reads_;
    // Each input noted once: the reads noted, by a hash of what they read, in 2^(64 - shift_)
    // places, at least twice the reads (a composer reads a hundred inputs or so, many of them
    // again and again).
    std::vector<std::uint32_t> noted_;
    int shift_ = 56;
};

template <auto Member>
const std::string& ComposerInputs::windowText() {
    using W = typename detail::MemberOf<decltype(Member)>::Window;
    note({Kind::Window, &kWindowBox<Member>});
    return (static_cast<W&>(windowToRead(&windowOf<W>, &loadWindow<W>)).*Member).text();
}

}  // namespace observation
