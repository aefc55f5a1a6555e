#pragma once
// Checks of a window's layout on its model: what overlaps, what leaves its container, what
// text does not fit its control in the font QtHost draws it with.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Form.h"

namespace layoutcheck {

// Two controls of one window, by name, meant to lie one over the other (order free).
using Pair = std::pair<std::string, std::string>;

struct Allowed {
    std::set<Pair> overlaps;
    // Controls meant to lie over (or under) whatever shares their place: covers that hide
    // boxes, pictures behind frames.
    std::set<std::string> layers;
    // Controls allowed to reach outside their container (a text that scrolls through it).
    std::set<std::string> outside;
};

// A control's name with its index when it belongs to a control array ("Opt(3)").
std::string nameOf(const platform::forms::Control& c);

// Visible controls of one container (the window, a frame, one page of a tab strip) that
// overlap by more than the one pixel of a shared border, and controls not lying inside
// their container. Lines and shapes are drawing that may cross other controls; timers and
// data sources are not drawn.
std::vector<std::string> geometryFaults(const platform::forms::Form& f, const Allowed& allowed);

// Captions of labels, frames, buttons, check and option boxes that do not fit their
// control in the font QtHost uses (a QApplication must exist).
std::vector<std::string> textFaults(const platform::forms::Form& f);

// A caption that heads a row of boxes: each run of its words, as QtHost draws it, must
// stand over its own box: its middle within the middle half of the box.
struct Heading {
    const platform::forms::Label* caption;
    std::vector<std::pair<std::string, const platform::forms::Control*>> over;  // words, box
};
std::vector<std::string> headingFaults(const Heading& h);

// A shown window that does not lie wholly on a screen of that size in pixels, named with
// the edges it passes ("FrmKashf passes the bottom of 800 x 600 by 19 px").
std::vector<std::string> screenFaults(const platform::forms::Form& f, int screenWidthPx, int screenHeightPx);

// Every picture name the window and its controls carry.
std::vector<std::string> pictureNames(const platform::forms::Form& f);

}  // namespace layoutcheck
