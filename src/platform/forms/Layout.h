#pragma once
// Placing controls in a window's design state, the same way in every window. Lengths are
// twips unless the name says pixels (15 twips = 1 pixel).
#include <algorithm>
#include <initializer_list>
#include <string>

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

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

// ---- windows on the screen (twips, from the screen's top-left corner) ----

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
};

// The window's place moved as little as needed to lie wholly on a screen of that size in
// pixels (at its top-left corner when it is larger than the screen).
inline Rect onScreen(Rect r, int screenWidthPx, int screenHeightPx) {
    r.left = std::max(0, std::min(r.left, px(screenWidthPx) - r.width));
    r.top = std::max(0, std::min(r.top, px(screenHeightPx) - r.height));
    return r;
}

inline Rect rectOf(const Form& f) { return {f.left(), f.top(), f.width(), f.height()}; }

// Where a control lies on the screen, its window standing where the window says.
inline Rect screenRectOf(const Control& c) {
    const Form& f = c.form();
    const int border = (f.width() - f.scaleWidth()) / 2;
    Rect r{f.left() + border, f.top() + f.height() - f.scaleHeight() - border, c.width(), c.height()};
    for (const Control* x = &c; x; x = x->container()) {
        r.left += x->left();
        r.top += x->top();
    }
    return r;
}

// A window of that size beside `anchor` without covering it: right of it, left of it,
// below, above, the first that lies wholly on the screen; when none does, over the anchor's
// middle, moved onto the screen.
inline Rect besideOnScreen(const Rect& anchor, int width, int height, int screenWidthPx, int screenHeightPx) {
    const int sw = px(screenWidthPx), sh = px(screenHeightPx);
    const int midTop = anchor.top + (anchor.height - height) / 2,
              midLeft = anchor.left + (anchor.width - width) / 2;
    const Rect tries[] = {{anchor.right(), midTop, width, height},
                          {anchor.left - width, midTop, width, height},
                          {midLeft, anchor.bottom(), width, height},
                          {midLeft, anchor.top - height, width, height}};
    for (Rect t : tries) {
        // Slid along the anchor's side as far as the screen needs, it still leaves the anchor free.
        const bool sideways = t.top == midTop;
        Rect moved = onScreen(t, screenWidthPx, screenHeightPx);
        if (sideways ? moved.left == t.left : moved.top == t.top)
            if (width <= sw && height <= sh) return moved;
    }
    return onScreen({midLeft, midTop, width, height}, screenWidthPx, screenHeightPx);
}

// Moves the window there.
inline void placeAt(Form& f, const Rect& r) { f.move(r.left, r.top); }

}  // namespace platform::forms::layout
