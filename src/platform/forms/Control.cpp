/*
 * Implements the property setters, text editing rules, list upkeep and event raising of the window
 * controls. A setter stores the new value first, then calls changed(), which passes the property
 * to the Form, and runs event handlers last, so a handler reads the new state. Several setters
 * return early on an equal value, which keeps handlers that write back from looping. Typing is
 * funnelled through setSelText, while setText and combo picks go through assignText; both paths
 * run the binding hook ahead of Change. Timers report to the App's host instead, once their window
 * is loaded.
 */
#include "platform/forms/Control.h"

#include <algorithm>

#include "platform/RuntimeError.h"
#include "platform/forms/App.h"
#include "platform/forms/Form.h"
#include "platform/text/Text.h"

namespace platform::forms {

namespace txt = platform::text;

// ---------------------------------------------------------------- Control

Control::Control(Form* owner, std::string name, int index)
    : form_(owner), name_(std::move(name)), index_(index) {
    // Registration runs while the derived object is not yet built, so registerControl must not
    // call kind() or another pure virtual on the pointer. The order it returns also seeds the tab
    // index, so tabbing follows creation order until setTabIndex is called.
    order_ = form_->registerControl(this);
    tabIndex_ = order_;
}

Control::~Control() { form_->unregisterControl(this); }

App& Control::app() const { return form_->app(); }

// The coordinates are left as they are and from now on count from the new container's corner, so a
// caller that wants the control to stay in place has to move it too.
void Control::setContainer(Control* container, int tabPage) {
    container_ = container;
    tabPage_ = tabPage;
    changed(Prop::TabPage);
}

void Control::move(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    changed(Prop::Geometry);
}

void Control::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    changed(Prop::Visible);
}

void Control::setEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    changed(Prop::Enabled);
    // Runs after enabled_ is stored, because Timer's override makes the host look at the timer
    // again and running() must already give the new answer.
    enabledChanged();
}

void Control::setBackColor(Color c) {
    if (c == backColor_) return;
    backColor_ = c;
    changed(Prop::Colors);
}

void Control::setForeColor(Color c) {
    if (c == foreColor_) return;
    foreColor_ = c;
    changed(Prop::Colors);
}

void Control::setFont(const Font& f) {
    if (f == font_) return;
    font_ = f;
    changed(Prop::Font);
}

void Control::setToolTipText(const std::string& t) {
    toolTip_ = t;
    changed(Prop::ToolTip);
}

void Control::setRightToLeft(bool b) {
    rightToLeft_ = b;
    changed(Prop::Style);
}

bool Control::shown() const {
    if (!form_->visible()) return false;
    // Climbs from the control to the window, testing each level's own flag and its page. A control
    // on page 1 of a TabStrip whose tab() is 0 is not shown, and neither is anything nested inside
    // it. A tabPage of -1 skips the page test.
    for (const Control* c = this; c; c = c->container_) {
        if (!c->visible_) return false;
        if (c->container_ && c->tabPage_ >= 0 && c->container_->kind() == Kind::TabStrip &&
            static_cast<const TabStrip*>(c->container_)->tab() != c->tabPage_)
            return false;
    }
    return true;
}

bool Control::effectivelyEnabled() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->enabled_) return false;
    return true;
}

bool Control::canFocus() const {
    return focusableKind() && form_->loaded() && shown() && effectivelyEnabled();
}

bool Control::hasFocus() const { return app().focused() == this; }

void Control::setFocus() { app().moveFocus(*this); }

void Control::changed(Prop p) { form_->notifyControl(*this, p); }

void Control::raise(const std::function<void()>& handler) {
    // Calling an empty std::function throws std::bad_function_call, so an event without a handler
    // has to be skipped here.
    if (handler) handler();
}

// ---------------------------------------------------------------- TextControl

void TextControl::assignText(std::string_view t, bool raiseChange) {
    // Equal text ends here, before dataChanged_ is set, so rewriting the same value does not mark
    // a bound box as edited.
    if (t == text_) return;
    text_.assign(t);  // in the box's own buffer: a save writes hundreds of boxes
    // A shorter text may end before the old caret, so the caret is pulled back to keep selStart_
    // within the text. At 0 nothing can be out of range and the characters need not be counted.
    if (selStart_ > 0) selStart_ = std::min(selStart_, txt::len(text_));
    selLength_ = 0;
    dataChanged_ = true;
    changed(Prop::Text);
    raise(bindingHook);
    if (raiseChange) raise(onChange);
}

void TextControl::setText(const std::string& t) {
    // Setting the text from code puts the caret at the start, as the old boxes did; a text
    // that is the same once cut to MaxLength changes nothing. No more bytes than MaxLength
    // are no more characters either.
    if (maxLength_ > 0 && t.size() > static_cast<std::size_t>(maxLength_) && txt::len(t) > maxLength_) {
        // The cut text fits the limit, so this recursion goes one level deep. With MaxLength 5,
        // "Grüße" has 7 bytes in UTF-8 but 5 characters: it passes the byte test, fails the
        // character test and is kept whole.
        setText(txt::left(t, maxLength_));
        return;
    }
    if (t == text_) return;
    // Reset before assignText, so that the hook and the Change handler already find the caret at
    // the start.
    selStart_ = 0;
    selLength_ = 0;
    assignText(t);
}

void TextControl::setMaxLength(int n) {
    // 0 means no limit, and negative values are stored as 0. Text already in the box is not
    // shortened; the limit applies to later setText, setSelText and typeChar calls.
    maxLength_ = std::max(0, n);
    changed(Prop::Style);
}

void TextControl::setLocked(bool b) {
    if (b == locked_) return;
    locked_ = b;
    changed(Prop::Locked);
}

void TextControl::setSelStart(int s) {
    int n = txt::len(text_);
    selStart_ = std::clamp(s, 0, n);
    // Moving the start drops the selection, so callers must set the start before the length, as
    // selectAll does.
    selLength_ = 0;
    changed(Prop::Selection);
}

void TextControl::setSelLength(int n) {
    // Relies on selStart_ never exceeding the text length; otherwise the upper bound would be
    // negative and std::clamp would get an invalid range.
    selLength_ = std::clamp(n, 0, txt::len(text_) - selStart_);
    changed(Prop::Selection);
}

void TextControl::selectAll() {
    setSelStart(0);
    setSelLength(txt::len(text_));
}

std::string TextControl::selText() const { return txt::sub(text_, selStart_, selLength_); }

void TextControl::setSelText(const std::string& t) {
    std::string ins = t;
    if (maxLength_ > 0) {
        // The selected characters are about to go, so their places count as free: with MaxLength
        // 10, 8 characters and 3 of them selected, room is 10 - (8 - 3) = 5. Where the text
        // already exceeds the limit room can be negative; then nothing is inserted, but the
        // selection is still removed.
        int room = maxLength_ - (txt::len(text_) - selLength_);
        if (room < txt::len(ins)) ins = txt::left(ins, std::max(0, room));
    }
    std::string next = txt::sub(text_, 0, selStart_) + ins + txt::sub(text_, selStart_ + selLength_);
    int caret = selStart_ + txt::len(ins);
    // Replacing a selected "a" with "a" leaves the text as it was: the caret moves behind it, but
    // there is no Change event and dataChanged_ stays untouched.
    if (next == text_) {
        selStart_ = caret;
        selLength_ = 0;
        changed(Prop::Selection);
        return;
    }
    text_ = std::move(next);
    selStart_ = caret;
    selLength_ = 0;
    dataChanged_ = true;
    changed(Prop::Text);
    raise(bindingHook);
    raise(onChange);
}

void TextControl::setAlignment(Align a) {
    alignment_ = a;
    changed(Prop::Style);
}

bool TextControl::typeChar(const std::string& ch) {
    if (!acceptsTyping()) return false;
    // Refuses the character before setSelText could cut it. With MaxLength 3 and "abc", typing
    // fails when nothing is selected (3 - 0 + 1 = 4) and succeeds with one character selected (3 -
    // 1 + 1 = 3).
    if (maxLength_ > 0 && txt::len(text_) - selLength_ + txt::len(ch) > maxLength_) return false;
    std::string before = text_;
    setSelText(ch);
    // Compared after the handlers have run, so a Change handler that puts the old text back makes
    // the result false.
    return text_ != before;
}

bool TextControl::typeBackspace() {
    if (!acceptsTyping()) return false;
    if (selLength_ == 0) {
        if (selStart_ == 0) return false;
        // Without a selection, the character before the caret is selected and then deleted like
        // any other selection: "abc" with the caret at 2 selects "b" and becomes "ac" with the
        // caret at 1.
        selStart_ -= 1;
        selLength_ = 1;
    }
    setSelText("");
    return true;
}

bool TextControl::typeDelete() {
    if (!acceptsTyping()) return false;
    if (selLength_ == 0) {
        if (selStart_ >= txt::len(text_)) return false;
        selLength_ = 1;
    }
    setSelText("");
    return true;
}

void TextControl::moveCaret(int key, bool shift) {
    int n = txt::len(text_);
    int anchor = selStart_;
    int caret = selStart_ + selLength_;
    switch (key) {
        case keys::Left:
            // Without Shift, a selection collapses to its left edge and the caret goes no further;
            // Right does the same at the right edge. With start 2 and length 3, Left gives 2 and
            // Right gives 5, while a bare caret at 2 goes to 1 or 3.
            caret = std::max(0, (shift ? caret : selStart_) - (shift || selLength_ == 0 ? 1 : 0));
            break;
        case keys::Right:
            caret = std::min(n, caret + (shift || selLength_ == 0 ? 1 : 0));
            break;
        case keys::Home:
            caret = 0;
            break;
        case keys::End:
            caret = n;
            break;
        default:
            return;
    }
    if (shift) {
        selStart_ = std::min(anchor, caret);
        selLength_ = std::abs(caret - anchor);
    } else {
        selStart_ = caret;
        selLength_ = 0;
    }
    changed(Prop::Selection);
}

TextBox::TextBox(Form* owner, std::string name, int index) : TextControl(owner, std::move(name), index) {}

// ---------------------------------------------------------------- Label

Label::Label(Form* owner, std::string name, int index) : Control(owner, std::move(name), index) {
    setBackColor(rgb(0xC0, 0xC0, 0xC0));
}

void Label::setCaption(const std::string& c) {
    if (c == caption_) return;
    caption_ = c;
    changed(Prop::Caption);
    raise(bindingHook);
    raise(onChange);
}

// ---------------------------------------------------------------- lists

const std::string& ListModel::list(int i) const {
    // The result is a reference, so an index off the list needs an empty string that outlives the
    // call.
    static const std::string empty;
    return i >= 0 && i < listCount() ? items_[i] : empty;
}

void ListModel::addItem(const std::string& item, int at) {
    // A negative or too large position appends. items_ and itemData_ must stay the same length,
    // since one index addresses both, so each insertion or removal is done on the two together.
    const int where = at < 0 || at > listCount() ? listCount() : at;
    items_.insert(items_.begin() + where, item);
    itemData_.insert(itemData_.begin() + where, 0);
    // Keeps the same item selected: with index 2 selected, inserting at 2 makes it 3, while
    // inserting at 3 leaves it. No Click is raised, as the choice itself has not changed.
    if (listIndex_ >= 0 && at >= 0 && at <= listIndex_) ++listIndex_;
    listChanged(Prop::List);
}

void ListModel::removeItem(int i) {
    if (i < 0 || i >= listCount()) throw RuntimeError("Invalid procedure call or argument");
    items_.erase(items_.begin() + i);
    itemData_.erase(itemData_.begin() + i);
    if (i == listIndex_)
        listIndex_ = -1;
    else if (i < listIndex_)
        --listIndex_;
    listChanged(Prop::List);
}

void ListModel::clearList() {
    items_.clear();
    itemData_.clear();
    listIndex_ = -1;
    listChanged(Prop::List);
}

void ListModel::setList(int i, const std::string& s) {
    if (i < 0) throw RuntimeError("Invalid procedure call or argument");
    // Writing past the end fills the gap with empty items: with 2 items, setting index 4 grows the
    // list to 5.
    while (i >= listCount()) {
        items_.emplace_back();
        itemData_.push_back(0);
    }
    items_[i] = s;
    listChanged(Prop::List);
}

void ListModel::selectItem(int i) {
    if (i < -1 || i >= listCount()) throw RuntimeError("Invalid property value");
    listIndex_ = i;
}

int ListModel::itemData(int i) const { return i >= 0 && i < listCount() ? itemData_[i] : 0; }

void ListModel::setItemData(int i, int v) {
    if (i < 0 || i >= listCount()) throw RuntimeError("Invalid procedure call or argument");
    itemData_[i] = v;
}

int ListModel::find(const std::string& item) const {
    // An exact, case-sensitive comparison; among duplicates the first one is found.
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

ComboBox::ComboBox(Form* owner, std::string name, int index) : TextControl(owner, std::move(name), index) {}

void ComboBox::clear() {
    clearList();
    assignText("");
}

void ComboBox::setListIndex(int i) {
    // Unlike ListBox, picking the item already selected is not filtered out, so Click comes again.
    // selectItem throws on a bad index before anything has changed.
    selectItem(i);
    changed(Prop::ListIndex);
    // A pick puts the item's text into the box without a Change event, then Click.
    assignText(i >= 0 ? std::string_view(list(i)) : std::string_view(), false);
    raise(onClick);
}

void ComboBox::setComboText(const std::string& t) {
    if (style() == DropdownList) {
        int i = find(t);
        // An empty text that is no item is let through with i at -1, which clears the selection.
        if (i < 0 && !t.empty()) throw RuntimeError("'Text' property is read-only");
        if (i != listIndex()) setListIndex(i);
        return;
    }
    // Set ahead of the text, so a Change handler sees the index that belongs to it, or -1 for free
    // text. Neither Click nor a ListIndex notice follows on this path.
    setListIndexRaw(find(t));
    setText(t);
}

ListBox::ListBox(Form* owner, std::string name, int index) : Control(owner, std::move(name), index) {}

void ListBox::setListIndex(int i) {
    if (i == listIndex()) return;
    selectItem(i);
    changed(Prop::ListIndex);
    raise(onClick);
}

// ---------------------------------------------------------------- pictures, frames, buttons

Image::Image(Form* owner, std::string name, int index) : Control(owner, std::move(name), index) {}

void Image::setPicture(const std::string& p) {
    if (p == picture_) return;
    picture_ = p;
    changed(Prop::Picture);
}

PictureBox::PictureBox(Form* owner, std::string name, int index) : Image(owner, std::move(name), index) {}

Frame::Frame(Form* owner, std::string name, int index) : Control(owner, std::move(name), index) {
    setBackColor(rgb(0xC0, 0xC0, 0xC0));
}

void Frame::setCaption(const std::string& c) {
    caption_ = c;
    changed(Prop::Caption);
}

CommandButton::CommandButton(Form* owner, std::string name, int index)
    : Control(owner, std::move(name), index) {
    setBackColor(colors::ButtonFace);
}

void CommandButton::setCaption(const std::string& c) {
    caption_ = c;
    changed(Prop::Caption);
}

void CommandButton::setDefault(bool b) {
    // The search covers the whole window whatever the container, unlike the grouping of option
    // buttons. Passing false clears just this button and can leave the window without a default.
    if (b)
        for (Control* c : form().controls())
            if (c != this && c->kind() == Kind::CommandButton)
                static_cast<CommandButton*>(c)->default_ = false;
    default_ = b;
    changed(Prop::Style);
}

void CommandButton::setCancel(bool b) {
    if (b)
        for (Control* c : form().controls())
            if (c != this && c->kind() == Kind::CommandButton)
                static_cast<CommandButton*>(c)->cancel_ = false;
    cancel_ = b;
}

void CommandButton::press() { raise(onClick); }

CheckBox::CheckBox(Form* owner, std::string name, int index) : Control(owner, std::move(name), index) {
    setBackColor(rgb(0xC0, 0xC0, 0xC0));
}

void CheckBox::setCaption(const std::string& c) {
    caption_ = c;
    changed(Prop::Caption);
}

void CheckBox::setValue(int v) {
    if (v < 0 || v > 2) throw RuntimeError("Invalid property value");
    if (v == value_) return;
    value_ = v;
    changed(Prop::Value);
    raise(onClick);
}

OptionButton::OptionButton(Form* owner, std::string name, int index)
    : Control(owner, std::move(name), index) {
    setBackColor(rgb(0xC0, 0xC0, 0xC0));
}

void OptionButton::setCaption(const std::string& c) {
    caption_ = c;
    changed(Prop::Caption);
}

void OptionButton::setValue(bool v) {
    if (v == value_) return;
    value_ = v;
    changed(Prop::Value);
    // Clearing an option ends here: the others keep their values and no Click is raised.
    if (!v) return;
    for (Control* c : form().controls())
        if (c != this && c->kind() == Kind::OptionButton && c->container() == container() &&
            c->tabPage() == tabPage()) {
            // The kind() test above is what makes this cast valid. Options form a group when both
            // container and tab page match, so two pages of one TabStrip hold independent groups.
            // The group is settled before Click runs.
            auto* o = static_cast<OptionButton*>(c);
            if (o->value_) {
                o->value_ = false;
                o->changed(Prop::Value);
            }
        }
    raise(onClick);
}

// ---------------------------------------------------------------- shapes, timers, bars

Shape::Shape(Form* owner, std::string name, int index) : Control(owner, std::move(name), index) {}

Line::Line(Form* owner, std::string name, int index) : Control(owner, std::move(name), index) {}

void Line::setPoints(int x1, int y1, int x2, int y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    // Needed besides move(), which stays silent when the bounding box is the same: turning
    // (0,0)-(10,10) into (0,10)-(10,0) flips the diagonal but keeps the box at 0, 0, 10, 10.
    changed(Prop::Geometry);
}

Timer::Timer(Form* owner, std::string name, int index) : Control(owner, std::move(name), index) {
    setVisible(false);
}

void Timer::setInterval(int ms) {
    if (ms < 0) throw RuntimeError("Invalid property value");
    if (ms == interval_) return;
    interval_ = ms;
    // Before the load the host is not told; windowLoaded reports the timer once, with whatever
    // settings it has by then.
    if (form().loaded()) app().host().timerChanged(*this);
}

bool Timer::running() const {
    return enabled() && interval_ > 0 && form().loaded() && (!onlyWhileVisible_ || form().visible());
}

void Timer::setOnlyWhileVisible(bool b) {
    if (b == onlyWhileVisible_) return;
    onlyWhileVisible_ = b;
    // The form's screenTimers_ must match the flag. The early return above keeps a repeated true
    // from adding the timer twice.
    if (b)
        form().screenTimers_.push_back(this);
    else
        std::erase(form().screenTimers_, this);
    if (form().loaded()) app().host().timerChanged(*this);
}

void Timer::windowLoaded() { app().host().timerChanged(*this); }

void Timer::enabledChanged() {
    if (form().loaded()) app().host().timerChanged(*this);
}

ProgressBar::ProgressBar(Form* owner, std::string name, int index) : Control(owner, std::move(name), index) {}

void ProgressBar::setRange(int min, int max) {
    min_ = min;
    max_ = max;
    // Pulls the value into the new range: 80 becomes 50 when the range shrinks to 0..50. Callers
    // must pass min no greater than max, as std::clamp requires.
    value_ = std::clamp(value_, min_, max_);
    changed(Prop::Value);
}

void ProgressBar::setValue(int v) {
    if (v < min_ || v > max_) throw RuntimeError("Invalid property value");
    value_ = v;
    changed(Prop::Value);
}

DatePicker::DatePicker(Form* owner, std::string name, int index) : Control(owner, std::move(name), index) {}

void DatePicker::setValue(const Date& d) {
    if (d == value_) return;
    value_ = d;
    changed(Prop::Value);
    raise(onChange);
}

TabStrip::TabStrip(Form* owner, std::string name, int index) : Control(owner, std::move(name), index) {
    setBackColor(rgb(0xC0, 0xC0, 0xC0));
}

void TabStrip::setTabs(int n) {
    captions_.resize(std::max(0, n));
    // Keeps the front page on an existing tab: cutting 5 tabs to 3 with tab 4 in front leaves tab
    // 2, without a click event. With no tabs left it rests at 0, although setTab(0) would then
    // throw.
    tab_ = std::clamp(tab_, 0, std::max(0, n - 1));
    changed(Prop::Caption);
}

const std::string& TabStrip::tabCaption(int i) const {
    if (i < 0 || i >= tabs()) throw RuntimeError("Invalid property value");
    return captions_[i];
}

void TabStrip::setTabCaption(int i, const std::string& c) {
    if (i < 0 || i >= tabs()) throw RuntimeError("Invalid property value");
    captions_[i] = c;
    changed(Prop::Caption);
}

void TabStrip::setTab(int i) {
    if (i < 0 || i >= tabs()) throw RuntimeError("Invalid property value");
    if (i == tab_) return;
    // Saved because tab_ is overwritten before the handlers run: onTabClick gets the old page as
    // its argument and can read the new one from tab().
    int previous = tab_;
    tab_ = i;
    changed(Prop::TabPage);
    if (onTabClick) onTabClick(previous);
    raise(onClick);
}

}  // namespace platform::forms
