#pragma once
// Small value types shared by the window model, its hosts and the windows.
#include <cstdint>
#include <string>

namespace platform::forms {

// Colours are 0x00BBGGRR, as the stored colour texts ("&H00C0C0C0&") give them.
using Color = uint32_t;
constexpr Color rgb(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int redOf(Color c) { return c & 0xFF; }
constexpr int greenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr int blueOf(Color c) { return (c >> 16) & 0xFF; }

namespace colors {
constexpr Color White = rgb(255, 255, 255);
constexpr Color Black = rgb(0, 0, 0);
constexpr Color Green = rgb(0, 255, 0);
constexpr Color ButtonFace = rgb(224, 224, 224);
constexpr Color WindowText = Black;
}  // namespace colors

struct Font {
    std::string name = "Tahoma";
    double size = 8.25;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

// Key codes as the handlers see them (virtual-key codes).
namespace keys {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Escape = 27, Space = 32, PageUp = 33,
              PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46,
              CapsLock = 20, F1 = 112;
// Shift state bits of KeyDown/KeyUp.
constexpr int ShiftMask = 1, CtrlMask = 2, AltMask = 4;
// Enter, Esc and Space answer a question or close a message only this long after it appeared:
// a key typed before the observer could read it (the Enter on the heels of a value) answers
// nothing. A click is never held back.
constexpr int kAnswerGraceMs = 500;
constexpr bool answers(int keyAscii) { return keyAscii == Return || keyAscii == Escape || keyAscii == Space; }
constexpr bool heldBack(int keyAscii, std::int64_t msSinceShown) {
    return answers(keyAscii) && msSinceShown < kAnswerGraceMs;
}
// Other keys typed on a notice or question were meant for a box by an observer typing on
// without looking: nothing takes them, and from then on only a deliberate answer counts, an
// Enter, Esc or Space once the typing has stopped this long (a group every 0.6-0.7 s is typing
// on), or a click.
constexpr int kTypingStoppedMs = 1000;

// The keys typed on one notice or question, in the times of the host's steady clock.
class NoticeKeys {
public:
    enum class Verdict { Answers, HeldBack, NotTaken };
    explicit NoticeKeys(std::int64_t shownAt = 0) : shownAt_(shownAt), lastKeyAt_(shownAt) {}

    Verdict key(int keyAscii, std::int64_t at) {
        const std::int64_t sinceLast = at - lastKeyAt_;
        lastKeyAt_ = at;
        const bool first = !anyKey_;
        anyKey_ = true;
        if (!answers(keyAscii)) {
            typedAhead_ = true;
            return Verdict::NotTaken;
        }
        const bool early = typedAhead_ ? sinceLast < kTypingStoppedMs : heldBack(keyAscii, at - shownAt_);
        if (early && first && keyAscii == Return) enterFirst_ = true;
        return early ? Verdict::HeldBack : Verdict::Answers;
    }
    // Keys were typed on it that nothing took: it says so.
    bool typedAhead() const { return typedAhead_; }
    // The first key on it was an Enter held back: pressed on the heels of the value that raised
    // it, the Enter that was to leave that value's box.
    bool enterFirstHeldBack() const { return enterFirst_; }

private:
    std::int64_t shownAt_, lastKeyAt_;
    bool typedAhead_ = false, anyKey_ = false, enterFirst_ = false;
};
}  // namespace keys

// Mouse buttons of the MouseDown, MouseUp and MouseMove events.
namespace mouse {
constexpr int Left = 1, Right = 2, Middle = 4;
}  // namespace mouse

// Message box styles and answers.
namespace mb {
constexpr int OKOnly = 0, OKCancel = 1, YesNoCancel = 3, YesNo = 4, Critical = 16, Question = 32,
              Exclamation = 48, Information = 64, DefaultButton2 = 256;
constexpr int OK = 1, Cancel = 2, Yes = 6, No = 7;
}  // namespace mb

// Mouse pointers.
namespace pointer {
constexpr int Default = 0, Arrow = 1, Hourglass = 11;
}

// Border of a window; a control knows only None and FixedSingle.
enum class BorderStyle { None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3, FixedToolWindow = 4 };

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// A note over every window, in no window of its own: it takes neither the mouse nor the
// focus. Place and size in twips from the screen's top-left corner.
struct ToolTip {
    std::string heading;  // one line, left to right
    std::string text;     // wrapped, right to left
    Font font;
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ToolTip&) const = default;
};

// Text alignment of labels and boxes.
enum class Align { Left = 0, Right = 1, Center = 2 };

// Why a window is being unloaded (QueryUnload).
namespace unloadmode {
constexpr int ControlMenu = 0, Code = 1, AppWindows = 2, FormOwner = 5;
}

struct Date {
    int year = 0, month = 0, day = 0;
    bool operator==(const Date&) const = default;
};

struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    Date date() const { return {year, month, day}; }
    bool operator==(const DateTime&) const = default;
};

struct DisplayMode {
    int width = 0, height = 0, bitsPerPixel = 32, frequency = 60;
    bool operator==(const DisplayMode&) const = default;
};

// Outcome of a display-mode test or change: 0 success, 1 success after a restart, other failure.
namespace displaychange {
constexpr int Successful = 0, Restart = 1, Failed = -1, BadMode = -2;
}

// What changed on a control or window; a view redraws that aspect.
enum class Prop {
    Text,
    Caption,
    Visible,
    Enabled,
    Locked,
    Colors,
    Geometry,
    Font,
    Selection,
    List,
    ListIndex,
    Value,
    Picture,
    ToolTip,
    Style,
    TabPage,
    Printed,
    State
};

}  // namespace platform::forms
