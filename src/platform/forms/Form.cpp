#include "platform/forms/Form.h"

#include <algorithm>
#include <limits>

#include "platform/forms/App.h"

namespace platform::forms {

namespace {
// Border and title bar of a window, in twips, by border style.
int frameWidth(BorderStyle style) { return style == BorderStyle::None ? 0 : 120; }
int frameHeight(BorderStyle style) {
    return style == BorderStyle::None ? 0 : (style == BorderStyle::FixedToolWindow ? 420 : 510);
}
}  // namespace

Form::Form(App& app, std::string name) : app_(app), name_(std::move(name)) {}

Form::~Form() = default;

void Form::setCaption(const std::string& c) {
    caption_ = c;
    notifyForm(Prop::Caption);
}

void Form::setBackColor(Color c) {
    backColor_ = c;
    notifyForm(Prop::Colors);
}

void Form::setForeColor(Color c) {
    foreColor_ = c;
    notifyForm(Prop::Colors);
}

void Form::setFont(const Font& f) {
    font_ = f;
    notifyForm(Prop::Font);
}

void Form::move(int left, int top, int width, int height) {
    bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    notifyForm(Prop::Geometry);
    if (resized && loaded_ && onResize) onResize();
}

int Form::scaleWidth() const { return std::max(0, width_ - frameWidth(borderStyle_)); }
int Form::scaleHeight() const { return std::max(0, height_ - frameHeight(borderStyle_)); }

void Form::setBorderStyle(BorderStyle b) {
    borderStyle_ = b;
    notifyForm(Prop::Style);
}

void Form::setWindowState(WindowState s) {
    windowState_ = s;
    notifyForm(Prop::State);
}

void Form::show(bool modal) { app_.showForm(*this, modal); }

void Form::hide() { app_.hideForm(*this); }

bool Form::unload() { return app_.unloadForm(*this, unloadmode::Code); }

void Form::print(const std::string& line) {
    printed_.push_back(line);
    notifyForm(Prop::Printed);
}

void Form::cls() {
    printed_.clear();
    notifyForm(Prop::Printed);
}

namespace {
template <class Named>
bool namedBefore(const Named& a, const Named& b) {
    if (const int c = a.name.compare(b.name); c != 0) return c < 0;
    return a.index != b.index ? a.index < b.index : a.order < b.order;
}
}  // namespace

Control* Form::findControl(std::string_view name, int index) const {
    if (!byNameSorted_) {
        std::sort(byName_.begin(), byName_.end(), namedBefore<Named>);
        byNameSorted_ = true;
    }
    // Of two of one name and index the first made is found.
    const Named key{name, index, std::numeric_limits<int>::min(), nullptr};
    const auto it = std::lower_bound(byName_.begin(), byName_.end(), key, namedBefore<Named>);
    return it != byName_.end() && it->name == name && it->index == index ? it->control : nullptr;
}

CommandButton* Form::defaultButton() const {
    for (Control* c : controls_)
        if (c->kind() == Kind::CommandButton && static_cast<CommandButton*>(c)->isDefault())
            return static_cast<CommandButton*>(c);
    return nullptr;
}

CommandButton* Form::cancelButton() const {
    for (Control* c : controls_)
        if (c->kind() == Kind::CommandButton && static_cast<CommandButton*>(c)->isCancel())
            return static_cast<CommandButton*>(c);
    return nullptr;
}

namespace {
bool tabBefore(const Control* a, const Control* b) {
    return a->tabIndex() != b->tabIndex() ? a->tabIndex() < b->tabIndex() : a->order() < b->order();
}
}  // namespace

std::vector<Control*> Form::tabOrder() const {
    std::vector<Control*> v;
    for (Control* c : controls_)
        if (c->canFocus()) v.push_back(c);
    std::stable_sort(v.begin(), v.end(), tabBefore);
    return v;
}

Control* Form::firstTabStop() const {
    Control* first = nullptr;
    for (Control* c : controls_)
        if (c->tabStop() && (!first || tabBefore(c, first)) && c->canFocus()) first = c;
    return first;
}

int Form::registerControl(Control* c) {
    const int order = static_cast<int>(controls_.size());
    controls_.push_back(c);
    const Named named{c->name(), c->index(), order, c};
    if (byNameSorted_ && !byName_.empty() && namedBefore(named, byName_.back())) byNameSorted_ = false;
    byName_.push_back(named);
    return order;
}

void Form::unregisterControl(Control* c) {
    // The App forgot the window's controls when it unloaded it (`App::formGone`).
    if (freeing_) return;
    if (activeControl_ == c) activeControl_ = nullptr;
    // Looked for from the end: a window's controls go in the reverse order they were made.
    if (auto it = std::find(controls_.rbegin(), controls_.rend(), c); it != controls_.rend())
        controls_.erase(std::next(it).base());
    if (auto it =
            std::find_if(byName_.rbegin(), byName_.rend(), [c](const Named& n) { return n.control == c; });
        it != byName_.rend())
        byName_.erase(std::next(it).base());
    if (!screenTimers_.empty()) std::erase(screenTimers_, c);
    if (app_.pendingFocus_ == c) app_.pendingFocus_ = nullptr;
    for (App::SavedMove& m : app_.savedMoves_)
        if (m.pending == c) m.pending = nullptr;
}

void Form::setShown(bool v, bool modal) {
    const bool was = visible_;
    visible_ = v;
    modal_ = v && modal;
    notifyForm(Prop::Visible);
    if (was == v || !loaded_) return;
    // A timer that only moves something on the screen stops while nobody can see it.
    // Walked by index, not over a copy: a timer made meanwhile would not break the walk.
    for (std::size_t i = 0; i < screenTimers_.size(); ++i) app_.host().timerChanged(*screenTimers_[i]);
}

}  // namespace platform::forms
