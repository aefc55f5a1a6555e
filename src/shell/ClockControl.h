#pragma once
// The clock control: a label showing the time of day, refreshed by a 1000 ms timer. A
// window embeds it as a member (ClockControl ctrlClock1{this, "ctrlClock1"};); its parts
// are ordinary controls of that window, named "<name>.LBLTIME" and "<name>.Timer1".
#include <functional>
#include <string>

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

namespace shell {

class ClockControl {
public:
    ClockControl(platform::forms::Form* owner, const std::string& name);
    ClockControl(const ClockControl&) = delete;
    ClockControl& operator=(const ClockControl&) = delete;

    const std::string& name() const { return name_; }
    // Places the clock on its window (twips); the label fills the given rectangle.
    void move(int left, int top, int width, int height);
    // Puts the clock inside a frame of its window.
    void setContainer(platform::forms::Control* container);
    void setBackColor(platform::forms::Color c) { LBLTIME.setBackColor(c); }
    void setVisible(bool v) { LBLTIME.setVisible(v); }

    // A timer that also tells when its window has loaded, so that the time is shown from
    // the start and not only after the first second.
    class ClockTimer : public platform::forms::Timer {
    public:
        using Timer::Timer;
        std::function<void()> onWindowLoaded;
        void windowLoaded() override {
            Timer::windowLoaded();
            if (onWindowLoaded) onWindowLoaded();
        }
    };

    platform::forms::Label LBLTIME;
    ClockTimer Timer1;

    // The platform's 8-character time text: hh:mm:ss, 24-hour, leading zeros kept.
    static std::string timeText(const platform::forms::DateTime& t);

private:
    void tick();
    platform::forms::Form* owner_;
    std::string name_;
};

}  // namespace shell
