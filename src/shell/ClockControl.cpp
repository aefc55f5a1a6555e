#include "shell/ClockControl.h"

#include <cstdio>

#include "platform/forms/App.h"

namespace shell {

using namespace platform::forms;

ClockControl::ClockControl(Form* owner, const std::string& name)
    : LBLTIME(owner, name + ".LBLTIME"), Timer1(owner, name + ".Timer1"), owner_(owner), name_(name) {
    LBLTIME.setCaption("");
    LBLTIME.setAlignment(Align::Center);
    LBLTIME.setForeColor(rgb(255, 255, 0));
    LBLTIME.setBackColor(rgb(0, 0, 0));
    LBLTIME.setFont({"Tahoma", 10, true});
    LBLTIME.move(0, 0, 1200, 315);
    Timer1.setInterval(1000);
    // The time goes on while the program waits for a database.
    Timer1.setRunsWhileWaiting(true);
    Timer1.onTimer = [this] { tick(); };
    Timer1.onWindowLoaded = [this] { tick(); };
}

void ClockControl::move(int left, int top, int width, int height) { LBLTIME.move(left, top, width, height); }

void ClockControl::setContainer(Control* container) { LBLTIME.setContainer(container); }

std::string ClockControl::timeText(const DateTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return buf;
}

void ClockControl::tick() { LBLTIME.setCaption(timeText(owner_->app().now())); }

}  // namespace shell
