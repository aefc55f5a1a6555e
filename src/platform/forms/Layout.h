#pragma once
// Placing controls in a window's design state, the same way in every window. Lengths are
// twips unless the name says pixels (15 twips = 1 pixel).
#include <initializer_list>
#include <string>

#include "platform/forms/Control.h"

namespace platform::forms::layout {

constexpr int kTwipsPerPixel = 15;
constexpr int px(int pixels) { return pixels * kTwipsPerPixel; }

// The control at (left, top) with that size; inside `in` (on tab page `page` of a tab strip)
// when given, else on the window.
inline void place(Control& c, int left, int top, int width, int height, Control* in = nullptr,
                  int page = -1) {
    if (in) c.setContainer(in, page);
    c.move(left, top, width, height);
}

inline void placePx(Control& c, int left, int top, int width, int height, Control* in = nullptr,
                    int page = -1) {
    place(c, px(left), px(top), px(width), px(height), in, page);
}

// A caption: a label whose background lets its container show through.
inline void placeCaption(Label& l, const std::string& text, int left, int top, int width, int height,
                         Control* in = nullptr, int page = -1) {
    l.setCaption(text);
    l.setTransparent(true);
    place(l, left, top, width, height, in, page);
}

inline void placeFrame(Frame& f, const std::string& text, int left, int top, int width, int height,
                       Control* in = nullptr) {
    f.setCaption(text);
    place(f, left, top, width, height, in);
}

// Shows or hides a group of controls together.
inline void showGroup(std::initializer_list<Control*> controls, bool visible) {
    for (Control* c : controls) c->setVisible(visible);
}

}  // namespace platform::forms::layout
