#pragma once
// The print of what a composer read: each input's length, then its text, in order, so that no two
// lists of texts give the same print. Made once at the press; read again against the inputs as
// they stand in place, without a second print, at every event's end and at the save.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace observation {

class InputPrint {
public:
    // Makes a print.
    InputPrint() = default;
    // Reads the inputs against a print made before.
    explicit InputPrint(const std::string& against) : against_(&against) {}

    void add(std::string_view text) {
        const auto size = static_cast<std::uint32_t>(text.size());
        char head[sizeof size];
        std::memcpy(head, &size, sizeof size);
        if (!against_) {
            made_.append(head, sizeof size).append(text);
            return;
        }
        if (moved_) return;
        const std::size_t whole = sizeof size + text.size();
        const char* at = against_->data() + at_;
        moved_ = against_->size() - at_ < whole || std::memcmp(at, head, sizeof size) != 0 ||
                 (size != 0 && std::memcmp(at + sizeof size, text.data(), size) != 0);
        at_ += whole;
    }
    // Room for a print of about this many characters.
    void reserve(std::size_t characters) { made_.reserve(characters); }
    // The print made.
    std::string made() && { return std::move(made_); }
    // The inputs read give the print read against, to its end.
    bool same() const { return against_ && !moved_ && at_ == against_->size(); }

private:
    std::string made_;
    const std::string* against_ = nullptr;
    std::size_t at_ = 0;
    bool moved_ = false;
};

}  // namespace observation
